// VX5SizedFont: one style of a font family at one pixel size, with its metrics and glyphs.
#pragma once

#include "vx5/VX5FreeTypeLibrary.h"
#include "vx5/VX5GlyphOutline.h"

#include <cstdint>
#include <map>
#include <memory>

class VX5FontVariant;

/*
 A font variant (a family's style) at one pixel size: its scaled metrics and the outlines of the
 glyphs asked of it so far. Made once per variant and size by VX5FontVariant::GetSizedFont and
 kept as long as the family, so references to it stay valid for the font manager's life.

 Every size of a variant shares one FreeType face; each operation whose answer depends on the
 size sets the face to this size first. Metrics are whole pixels with y up from the baseline.
 Text runs on the main thread only; nothing is locked.
*/
class VX5SizedFont
{
public:
    // The bounding box of the size, y up: top is the largest y, bottom the smallest.
    struct Bounds
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;

        bool operator==(const Bounds&) const = default;
    };

    // Computes the metrics of variant at pixelSize: the face's bounding box, ascender and
    // descender scaled to the size and passed through the variant's transformation, and the
    // emboldening strength, which widens the box's top and right. The variant must have a face.
    VX5SizedFont(VX5FontVariant& variant, uint32_t pixelSize);
    VX5SizedFont(const VX5SizedFont&) = delete;
    VX5SizedFont& operator=(const VX5SizedFont&) = delete;

    VX5FontVariant& GetVariant() const { return m_variant; }
    uint32_t GetPixelSize() const { return m_pixelSize; }
    // Emboldening strength in 26.6 fixed point (1/64 pixel).
    int32_t GetStrength() const { return m_strength; }
    const Bounds& GetBounds() const { return m_bounds; }
    int32_t GetAscender() const { return m_ascender; }
    // Negative below the baseline.
    int32_t GetDescender() const { return m_descender; }

    // The glyph index of a character (a UTF-16 code unit, or any code point); 0 when the face
    // has no glyph for it.
    uint32_t GetGlyphIndex(uint32_t character) const;
    // The horizontal kerning between two glyph indices in whole pixels (grid-fitted). Raises
    // VX5FontManagerException "Couldn't get kerning between char <left> and <right>".
    int32_t GetKerning(uint32_t left, uint32_t right) const;
    // The glyph of that index, loaded, transformed and emboldened on the first request and cached
    // from then on. Raises VX5FontManagerException "Couldn't load outline for char <index>".
    VX5GlyphOutline& GetGlyph(uint32_t index);
    // The distance from one baseline to the next, in pixels.
    int32_t GetLineHeight() const;
    // The underline's position (pixels above the baseline; negative below) and thickness.
    int32_t GetUnderlinePosition() const;
    int32_t GetUnderlineThickness() const;
    // Half the x-height above the baseline; a strikethrough is as thick as an underline.
    int32_t GetStrikePosition() const;

    // Widens the bounding box to hold the point (x, y), in whole pixels, after the variant's
    // transformation.
    void ExtendBounds(int32_t x, int32_t y);

private:
    // The face, set to this size.
    FT_Face SelectSize() const;
    // FreeType's vertical scale of this size (16.16), applied to a value in font units and cut to
    // whole pixels.
    int32_t ScaleToPixels(int32_t fontUnits) const;

    VX5FontVariant& m_variant;
    int32_t m_strength = 0;
    uint32_t m_pixelSize;
    Bounds m_bounds;
    int32_t m_ascender = 0;
    int32_t m_descender = 0;
    std::map<uint32_t, std::unique_ptr<VX5GlyphOutline>> m_glyphs;
};
