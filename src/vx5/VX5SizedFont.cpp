// VX5SizedFont: metrics of a style at a pixel size, glyph indices, kerning and the glyph cache.
#include "vx5/VX5SizedFont.h"

#include "vx5/VX5FontFace.h"
#include "vx5/VX5FontManagerException.h"
#include "vx5/VX5FontVariant.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
// truncate(value), held within the 32-bit range (and 0 for not a number), so that a face with
// absurd global metrics cannot make the conversion undefined.
int32_t Truncate(double value)
{
    // Not-a-number is the one value unequal to itself; it would slip through both range tests
    // below and make the cast undefined.
    if (!(value == value))
        return 0;
    const double cut = std::trunc(value);
    if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(cut);
}

// A 16.16 or 26.6 FreeType value shifted right (arithmetically) and held within 32 bits.
int32_t Shifted(FT_Pos value, int32_t bits)
{
    // The shift rounds down where Truncate alone cuts toward zero: -96 in 26.6, or -1.5 pixels,
    // gives -2.
    return Truncate(static_cast<double>(value >> bits));
}
} // namespace

VX5SizedFont::VX5SizedFont(VX5FontVariant& variant, uint32_t pixelSize) : m_variant(variant), m_pixelSize(pixelSize)
{
    const FT_Face face = SelectSize();
    const float unitsPerEm = static_cast<float>(face->units_per_EM);
    // Pixels per font unit: 16 pixels over 2048 units is 1/128, so an ascender of 1900 units
    // becomes 14. With no units per em the metrics are zero instead of a division by zero.
    const float yScale = unitsPerEm > 0.0f ? static_cast<float>(face->size->metrics.y_ppem) / unitsPerEm : 0.0f;
    const float xScale = unitsPerEm > 0.0f ? static_cast<float>(face->size->metrics.x_ppem) / unitsPerEm : 0.0f;

    m_bounds.top = Truncate(static_cast<float>(face->bbox.yMax) * yScale);
    m_bounds.right = Truncate(static_cast<float>(face->bbox.xMax) * xScale);
    m_bounds.bottom = Truncate(static_cast<float>(face->bbox.yMin) * yScale);
    m_bounds.left = Truncate(static_cast<float>(face->bbox.xMin) * xScale);
    m_ascender = Truncate(static_cast<float>(face->ascender) * yScale);
    m_descender = Truncate(static_cast<float>(face->descender) * yScale);

    // A copy, because ExtendBounds moves m_bounds while the corners are still being read. All four
    // are needed, as a slant or turn can push any of them outermost; the box only grows, so the
    // untransformed one stays inside.
    const Bounds box = m_bounds;
    ExtendBounds(box.left, box.top);
    ExtendBounds(box.right, box.top);
    ExtendBounds(box.left, box.bottom);
    ExtendBounds(box.right, box.bottom);

    // The x of 1 is one 65536th of a pixel: only the matrix's y members move the metrics.
    m_ascender = Shifted(variant.Transform(FT_Vector{1, static_cast<FT_Pos>(m_ascender) * 65536}).y, 16);
    m_descender = Shifted(variant.Transform(FT_Vector{1, static_cast<FT_Pos>(m_descender) * 65536}).y, 16);

    // In double precision: 0.04 as a float is just below 0.04, so 25 px of it stays below a pixel.
    m_strength = Truncate(static_cast<double>(pixelSize) * static_cast<double>(variant.GetEmbolden()) * 64.0);
    // Added after the corners, just as GetGlyph emboldens after transforming. Only whole pixels
    // count: a strength of 63 adds nothing, 64 adds one.
    m_bounds.top += m_strength >> 6;
    m_bounds.right += m_strength >> 6;
}

FT_Face VX5SizedFont::SelectSize() const
{
    const FT_Face face = m_variant.GetFace()->GetFace();
    // Width 0 tells FreeType to use the height for both. Another sized font of the same face may
    // have set its own size since the last call, so the size is set anew each time.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0)
        VX5_THROW(VX5FontManagerException, "Couldn't set font to pixel size " + std::to_string(m_pixelSize));
    return face;
}

void VX5SizedFont::ExtendBounds(int32_t x, int32_t y)
{
    // Pixels go in as 16.16 so that fractions survive the matrix: if x gains a quarter of y, (10,
    // 12) comes out with x 13.
    const FT_Vector point =
        m_variant.Transform(FT_Vector{static_cast<FT_Pos>(x) * 65536, static_cast<FT_Pos>(y) * 65536});
    const int32_t px = Shifted(point.x, 16);
    const int32_t py = Shifted(point.y, 16);
    if (px < m_bounds.left)
        m_bounds.left = px;
    else if (px > m_bounds.right)
        m_bounds.right = px;
    if (py < m_bounds.bottom)
        m_bounds.bottom = py;
    else if (py > m_bounds.top)
        m_bounds.top = py;
}

uint32_t VX5SizedFont::GetGlyphIndex(uint32_t character) const
{
    // The character map does not depend on the size, so none is selected.
    return FT_Get_Char_Index(m_variant.GetFace()->GetFace(), character);
}

int32_t VX5SizedFont::GetKerning(uint32_t left, uint32_t right) const
{
    const FT_Face face = SelectSize();
    FT_Vector kerning = {};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &kerning) != 0)
        VX5_THROW(VX5FontManagerException,
                  "Couldn't get kerning between char " + std::to_string(left) + " and " + std::to_string(right));
    return Shifted(kerning.x, 6);
}

VX5GlyphOutline& VX5SizedFont::GetGlyph(uint32_t index)
{
    const auto cached = m_glyphs.find(index);
    if (cached != m_glyphs.end())
        return *cached->second;

    const FT_Face face = SelectSize();
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        VX5_THROW(VX5FontManagerException, "Couldn't load outline for char " + std::to_string(index));
    FT_GlyphSlot slot = face->glyph;
    FT_Matrix matrix = m_variant.GetTransform().ToFreeType();
    // Works in place on the face's slot, which the next load refills, so a cached glyph is
    // transformed just once. The advance is not part of the outline and stays as loaded.
    FT_Outline_Transform(&slot->outline, &matrix);
    FT_Outline_Embolden(&slot->outline, m_strength);
    auto glyph = std::make_unique<VX5GlyphOutline>(slot->outline, Shifted(slot->advance.x, 6));
    // Taken before the move empties the pointer; the glyph itself stays put as the map grows.
    VX5GlyphOutline& result = *glyph;
    m_glyphs.emplace(index, std::move(glyph));
    return result;
}

int32_t VX5SizedFont::GetLineHeight() const
{
    return Shifted(SelectSize()->size->metrics.height, 6);
}

int32_t VX5SizedFont::ScaleToPixels(int32_t fontUnits) const
{
    const FT_Face face = SelectSize();
    // FT_MulFix yields 26.6 pixels: at 16 pixels and 2048 units per em the scale is 0.5, so -200
    // units give -100, which shifts down to -2.
    return Shifted(FT_MulFix(fontUnits, face->size->metrics.y_scale), 6);
}

int32_t VX5SizedFont::GetUnderlinePosition() const
{
    return ScaleToPixels(m_variant.GetFace()->GetFace()->underline_position);
}

int32_t VX5SizedFont::GetUnderlineThickness() const
{
    return ScaleToPixels(m_variant.GetFace()->GetFace()->underline_thickness);
}

int32_t VX5SizedFont::GetStrikePosition() const
{
    // At that same scale an x-height of 1000 units is halved to 500, becomes 250 in 26.6 and ends
    // as 3 pixels.
    return ScaleToPixels(m_variant.GetFace()->GetXHeight() / 2);
}
