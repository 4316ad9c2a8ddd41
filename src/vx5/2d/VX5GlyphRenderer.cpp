// VX5GlyphRenderer: span rasterisation of glyph outlines, gradient colouring and decorations.
#include "vx5/2d/VX5GlyphRenderer.h"

#include "vx5/3d/VX5Raster.h"
#include "vx5/VX5ColourList.h"
#include "vx5/VX5FontManagerException.h"
#include "vx5/VX5GlyphOutline.h"
#include "vx5/VX5SizedFont.h"

#include <algorithm>

namespace
{
// The row writers below fill these bytes in the order blue, green, red, alpha.
constexpr int32_t BytesPerTexel = 4;
} // namespace

VX5GlyphRenderer::VX5GlyphRenderer(const VX5RasterRegion& target, int32_t pageWidth, int32_t pageHeight,
                                   int32_t scrollX, int32_t scrollY)
    : m_target(target), m_pageWidth(pageWidth), m_pageHeight(pageHeight), m_scrollX(scrollX), m_scrollY(scrollY)
{
    // DIRECT makes FreeType hand over spans through gray_spans instead of filling a bitmap, and
    // CLIP makes it honour clip_box, which DrawGlyph sets for each glyph. user carries the address
    // of this object, which DrawSpans casts back, so the parameters belong to this object at this
    // address.
    m_params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    m_params.gray_spans = &VX5GlyphRenderer::DrawSpans;
    m_params.user = this;
}

void VX5GlyphRenderer::Clear() const
{
    VX5ClearRect(m_target);
}

bool VX5GlyphRenderer::IsVisible(int32_t penX, int32_t advance, int32_t baseline, int32_t lineAscent,
                                 int32_t lineDescent) const
{
    // In 64 bits: positions near the ends of the 32-bit range must not wrap into view.
    const int64_t x = penX;
    const int64_t y = baseline;
    // The line's ascent and descent, not the glyph's own height, give the vertical extent; the
    // descent is negative below the baseline. Touching the page edge counts as visible: with
    // scroll x 100 and page width 200, a pen at 300 is drawn and one at 301 is not.
    return !(x > static_cast<int64_t>(m_scrollX) + m_pageWidth || x + advance < m_scrollX ||
             y - lineAscent > static_cast<int64_t>(m_scrollY) + m_pageHeight || y - lineDescent < m_scrollY);
}

void VX5GlyphRenderer::DrawGlyph(VX5GlyphOutline& glyph, int32_t penX, int32_t baseline, int32_t lineAscent,
                                 int32_t lineDescent, const VX5ColourList& colours)
{
    if (!IsVisible(penX, glyph.GetAdvance(), baseline, lineAscent, lineDescent))
        return;
    // The span callback receives only the user pointer, so what DrawRow needs is put into members
    // before Render is called.
    m_penX = penX;
    m_baseline = baseline;
    m_lineAscent = lineAscent;
    m_lineDescent = lineDescent;
    m_colours = &colours;
    // The rasteriser skips whatever lies outside the texture: columns penX − scroll x + x and rows
    // baseline − y − scroll y within the region (maxima exclusive).
    const FT_Pos originX = static_cast<FT_Pos>(penX) - m_scrollX;
    // Outline y grows upward and rows grow downward, so row 0 is y = originY, the last y inside.
    // With originY 50 and height 64 the box runs from −13 to 51 exclusive, and y = −13 lands on
    // row 63.
    const FT_Pos originY = static_cast<FT_Pos>(baseline) - m_scrollY;
    m_params.clip_box.xMin = -originX;
    m_params.clip_box.xMax = static_cast<FT_Pos>(m_target.width) - originX;
    m_params.clip_box.yMin = originY - m_target.height + 1;
    m_params.clip_box.yMax = originY + 1;
    const FT_Error error = glyph.Render(m_params);
    // The list belongs to the caller, so the pointer is dropped once rendering ends, before a
    // failure can throw.
    m_colours = nullptr;
    if (error != 0)
        VX5_THROW(VX5FontManagerException, "Could not render glyph.");
}

// Static because FreeType calls it through a plain function pointer; user leads back to the
// object.
void VX5GlyphRenderer::DrawSpans(int y, int count, const FT_Span* spans, void* user)
{
    static_cast<const VX5GlyphRenderer*>(user)->DrawRow(y, count, spans);
}

void VX5GlyphRenderer::DrawRow(int32_t y, int32_t count, const FT_Span* spans) const
{
    const int64_t row = static_cast<int64_t>(m_baseline) - y - m_scrollY;
    if (row < 0 || row >= m_target.height || m_colours == nullptr)
        return;
    // One sample serves the whole row, as the colour depends on the height within the line and not
    // on the column.
    const VX5ColourList::Colour colour = m_colours->Sample(m_lineAscent, m_lineDescent, y);
    const int64_t origin = static_cast<int64_t>(m_penX) - m_scrollX;
    for (int32_t k = 0; k < count; ++k)
    {
        // Each span is cut to the texture's columns. With origin −3, a span at x = 0 of length 5
        // covers columns −3 to 1 and writes just 0 and 1.
        const int64_t first = std::max<int64_t>(origin + spans[k].x, 0);
        const int64_t end = std::min<int64_t>(origin + spans[k].x + spans[k].len, m_target.width);
        for (int64_t column = first; column < end; ++column)
        {
            uint8_t* texel = m_target.Texel(static_cast<int32_t>(column), static_cast<int32_t>(row), BytesPerTexel);
            texel[0] = colour.blue;
            texel[1] = colour.green;
            texel[2] = colour.red;
            // The colour is replaced but the coverage is merged by OR, so a glyph overlapping an
            // earlier one cannot lower the alpha already there: 128 with 64 gives 192. On an alpha
            // of 0 the result is the coverage itself.
            texel[3] = static_cast<uint8_t>(texel[3] | spans[k].coverage);
        }
    }
}

void VX5GlyphRenderer::DrawRule(int32_t penX, int32_t baseline, int32_t advance, int32_t position, int32_t thickness,
                                int32_t lineAscent, int32_t lineDescent, const VX5ColourList& colours) const
{
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(penX) - m_scrollX, 0);
    // The last column is included, so a rule covers advance + 1 columns before clipping: from
    // column 5 with advance 10 it fills 5 to 15.
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(penX) - m_scrollX + advance, m_target.width - 1);
    if (first > last || thickness < 0)
        return;
    // Only the rows inside the texture: row = baseline − y − scroll y from 0 to height − 1.
    const int64_t origin = static_cast<int64_t>(baseline) - m_scrollY;
    // Clamping both ends beforehand bounds the loop by the texture height, however large position
    // or thickness is. Both ends are drawn: position −2 and thickness 1 at origin 20 fill rows 22
    // and 23, and thickness 0 still gives one row.
    const int64_t top = std::min<int64_t>(position, origin);
    const int64_t bottom = std::max<int64_t>(static_cast<int64_t>(position) - thickness, origin - m_target.height + 1);
    for (int64_t y = top; y >= bottom; --y)
    {
        const int64_t row = origin - y;
        // Sampled with the same ascent, descent and y as glyph rows, so a gradient runs on
        // unbroken from the glyphs into the rule.
        VX5ColourList::Colour colour = colours.Sample(lineAscent, lineDescent, static_cast<int32_t>(y));
        // A rule has no soft edges: its alpha overwrites what is there instead of being merged as
        // in DrawRow.
        colour.alpha = 255;
        for (int64_t column = first; column <= last; ++column)
        {
            uint8_t* texel = m_target.Texel(static_cast<int32_t>(column), static_cast<int32_t>(row), BytesPerTexel);
            texel[0] = colour.blue;
            texel[1] = colour.green;
            texel[2] = colour.red;
            texel[3] = colour.alpha;
        }
    }
}

void VX5GlyphRenderer::DrawUnderline(const VX5SizedFont& font, int32_t penX, int32_t baseline, int32_t advance,
                                     int32_t lineAscent, int32_t lineDescent, const VX5ColourList& colours) const
{
    // No visibility test is needed first, since DrawRule cuts columns and rows to the texture
    // itself.
    DrawRule(penX, baseline, advance, font.GetUnderlinePosition(), font.GetUnderlineThickness(), lineAscent,
             lineDescent, colours);
}

void VX5GlyphRenderer::DrawStrike(const VX5SizedFont& font, int32_t penX, int32_t baseline, int32_t advance,
                                  int32_t lineAscent, int32_t lineDescent, const VX5ColourList& colours) const
{
    // The strike has its own position but shares the underline's thickness, so both rules of a
    // font are equally heavy.
    DrawRule(penX, baseline, advance, font.GetStrikePosition(), font.GetUnderlineThickness(), lineAscent,
             lineDescent, colours);
}
