// VX5GlyphRenderer: glyphs and text decorations drawn into a locked 32-bit page texture.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/VX5FreeTypeLibrary.h"

#include FT_IMAGE_H

#include <cstdint>

class VX5ColourList;
class VX5GlyphOutline;
class VX5SizedFont;

/*
 The drawing half of a page layout's render pass. It is given the locked level of the page's
 texture (A8R8G8B8: bytes blue, green, red, alpha in memory), the page size and the scroll
 position, and then draws at positions in text coordinates, which it maps to texture pixels by
 subtracting the scroll position: a pen position (x, baseline) in text coordinates is texture
 pixel (x − scroll x, baseline − scroll y). A height y above the baseline (glyph coordinates, the
 band from y to y + 1) lands on texture row baseline − y − scroll y, so the row of the baseline
 itself holds the band just above it.

 Glyph outlines are rasterised by FreeType's anti-aliasing rasteriser straight into the texture
 (no glyph bitmaps), coloured per row from a colour list sampled over the line's height (the
 list's alpha is not used: a texel's alpha becomes its alpha OR the coverage, so overlapping
 glyphs keep the larger coverage bits). Underlines and strikethroughs overwrite whole texels with
 the sampled colour, fully opaque. Nothing is ever written outside the region, and glyphs whose
 cell lies outside the visible page are not rasterised at all.

 Lives for one render pass; does not own the texels. Main thread only.
*/
class VX5GlyphRenderer
{
public:
    // target.format must be A8R8G8B8; any other region is drawn into as if it were (the page
    // texture is always made in that format).
    VX5GlyphRenderer(const VX5RasterRegion& target, int32_t pageWidth, int32_t pageHeight, int32_t scrollX,
                     int32_t scrollY);
    VX5GlyphRenderer(const VX5GlyphRenderer&) = delete;
    VX5GlyphRenderer& operator=(const VX5GlyphRenderer&) = delete;

    // Zeroes every texel of the region (fully transparent black).
    void Clear() const;

    // Whether a glyph cell at the pen (text coordinates) meets the visible page: not when the pen
    // lies right of the page, the advance ends left of it, or the line (baseline − ascent to
    // baseline − descent) lies below or above it.
    bool IsVisible(int32_t penX, int32_t advance, int32_t baseline, int32_t lineAscent, int32_t lineDescent) const;

    // Rasterises the glyph with its origin at the pen (text coordinates), coloured by colours
    // sampled between the line's ascent (top) and descent (bottom), when its cell is visible.
    // Raises VX5FontManagerException "Could not render glyph." when FreeType fails.
    void DrawGlyph(VX5GlyphOutline& glyph, int32_t penX, int32_t baseline, int32_t lineAscent, int32_t lineDescent,
                   const VX5ColourList& colours);

    // A rule of thickness + 1 rows from position (pixels above the baseline) downwards, from
    // column penX through penX + advance inclusive, each row's colour sampled at its height with
    // alpha 255, overwriting the texels.
    void DrawRule(int32_t penX, int32_t baseline, int32_t advance, int32_t position, int32_t thickness,
                  int32_t lineAscent, int32_t lineDescent, const VX5ColourList& colours) const;
    // DrawRule at the font's underline position and thickness.
    void DrawUnderline(const VX5SizedFont& font, int32_t penX, int32_t baseline, int32_t advance, int32_t lineAscent,
                       int32_t lineDescent, const VX5ColourList& colours) const;
    // DrawRule at the font's strikethrough position with the underline's thickness.
    void DrawStrike(const VX5SizedFont& font, int32_t penX, int32_t baseline, int32_t advance, int32_t lineAscent,
                    int32_t lineDescent, const VX5ColourList& colours) const;

    const VX5RasterRegion& GetTarget() const { return m_target; }

private:
    // FreeType's span callback: row y (glyph coordinates, up from the baseline) of the glyph
    // being drawn; user is the renderer.
    static void DrawSpans(int y, int count, const FT_Span* spans, void* user);
    void DrawRow(int32_t y, int32_t count, const FT_Span* spans) const;

    VX5RasterRegion m_target;
    int32_t m_pageWidth;
    int32_t m_pageHeight;
    int32_t m_scrollX;
    int32_t m_scrollY;
    FT_Raster_Params m_params = {};

    // The glyph being drawn.
    int32_t m_penX = 0;
    int32_t m_baseline = 0;
    int32_t m_lineAscent = 0;
    int32_t m_lineDescent = 0;
    const VX5ColourList* m_colours = nullptr;
};
