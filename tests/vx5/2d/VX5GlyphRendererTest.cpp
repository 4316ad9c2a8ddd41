// Tests of the glyph renderer: coverage against FreeType's own bitmaps of the same glyphs,
// gradients, the OR of overlapping coverage, culling and clipping, and the decorations.
#include "vx5/2d/VX5GlyphRenderer.h"

#include "support/FontTestSupport.h"
#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/VX5ColourList.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A page of texels with padded rows; the padding is filled with a marker that must survive.
class Page
{
public:
    // The marker is neither 0 nor 255, so a stray clear or a stray opaque write into the padding
    // shows up in PaddingIntact.
    static constexpr uint8_t Padding = 0xA5;

    // The whole buffer starts as marker bytes and then only the visible texels are zeroed, which
    // leaves 12 marker bytes at the end of each row. A width of 40 gives a pitch of 172 with 160
    // visible bytes. The region points into m_bytes, so the vector must not be resized after
    // construction.
    Page(int32_t width, int32_t height) : m_bytes(static_cast<size_t>(height) * (width * 4 + 12), Padding)
    {
        m_region.width = width;
        m_region.height = height;
        m_region.pitch = width * 4 + 12;
        m_region.format = VX5Colour::FormatA8R8G8B8;
        m_region.bits = m_bytes.data();
        for (int32_t y = 0; y < height; ++y)
            std::memset(m_region.Texel(0, y, 4), 0, static_cast<size_t>(width) * 4);
    }
    const VX5RasterRegion& Region() const { return m_region; }
    const uint8_t* Texel(int32_t x, int32_t y) const { return m_region.Texel(x, y, 4); }
    // A8R8G8B8 texels lie in memory as blue, green, red, alpha, so the alpha is byte 3 and the
    // tests read red at 2 and blue at 0.
    uint8_t Alpha(int32_t x, int32_t y) const { return Texel(x, y)[3]; }
    // Compares the bytes from width * 4 up to the pitch in every row, which is where a write past
    // the right edge would land first.
    bool PaddingIntact() const
    {
        for (int32_t y = 0; y < m_region.height; ++y)
            for (int32_t k = m_region.width * 4; k < m_region.pitch; ++k)
                if (m_bytes[static_cast<size_t>(y) * m_region.pitch + k] != Padding)
                    return false;
        return true;
    }
    // Counts by alpha alone: a texel with a colour but zero alpha does not count as covered.
    int32_t CountCovered() const
    {
        int32_t covered = 0;
        for (int32_t y = 0; y < m_region.height; ++y)
            for (int32_t x = 0; x < m_region.width; ++x)
                covered += Alpha(x, y) != 0 ? 1 : 0;
        return covered;
    }

private:
    std::vector<uint8_t> m_bytes;
    VX5RasterRegion m_region;
};

class VX5GlyphRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)));
        // The size of 16 must match the one PeerBitmap sets, or the two renderings could not be
        // compared.
        m_font = &fonts.GetFamily("body").GetVariant(VX5FontFamily::Regular).GetSizedFont(16);
    }
    VX5GlyphOutline& Glyph(char32_t character) { return m_font->GetGlyph(m_font->GetGlyphIndex(character)); }
    // FreeType's own bitmap of the character at 16 px, rendered from a separate load.
    FT_GlyphSlot PeerBitmap(char32_t character)
    {
        // This is the face the sized font itself uses. The load overwrites the face's single glyph
        // slot, so the returned slot holds good only until the next load on that face, and the
        // tests draw with the renderer first. The checks are EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        const FT_Face face = m_font->GetVariant().GetFace()->GetFace();
        // A width of 0 tells FreeType to use the height for both, so the glyph is scaled to 16 by
        // 16 pixels per em.
        EXPECT_EQ(0, FT_Set_Pixel_Sizes(face, 0, 16));
        EXPECT_EQ(0, FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_DEFAULT));
        EXPECT_EQ(0, FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL));
        return face->glyph;
    }

    FontTestFolder m_fonts;
    VX5SizedFont* m_font = nullptr;
    const VX5ColourList m_white{255, 255, 255, 255};
};

class VX5GlyphRendererCoverage : public VX5GlyphRendererTest, public testing::WithParamInterface<char32_t>
{
};

TEST_P(VX5GlyphRendererCoverage, ShouldCoverTheTexelsAsFreeTypesOwnBitmap)
{
    Page page(40, 40);
    VX5GlyphRenderer renderer(page.Region(), 40, 40, 0, 0);
    const int32_t penX = 10;
    const int32_t baseline = 25;
    renderer.DrawGlyph(Glyph(GetParam()), penX, baseline, m_font->GetAscender(), m_font->GetDescender(), m_white);

    const FT_GlyphSlot peer = PeerBitmap(GetParam());
    const FT_Bitmap& bitmap = peer->bitmap;
    // An empty bitmap would make every expected texel 0 and leave nothing to compare.
    ASSERT_GT(bitmap.rows, 0u);
    int64_t expectedSum = 0;
    int64_t sum = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
        {
            // Texture row "baseline" holds the band just above the baseline, FreeType's bitmap
            // row bitmap_top − 1 above it: the page sits one row lower than the bitmap.
            const int32_t column = x - penX - peer->bitmap_left;
            // With a bitmap_top of 12 and the baseline at 25, bitmap row 0 falls on page row 14
            // and bitmap row 11, the last one above the baseline, on page row 25.
            const int32_t row = y - (baseline - peer->bitmap_top + 1);
            uint8_t expected = 0;
            if (column >= 0 && row >= 0 && column < static_cast<int32_t>(bitmap.width) &&
                row < static_cast<int32_t>(bitmap.rows))
                expected = bitmap.buffer[row * bitmap.pitch + column];
            // FreeType's bitmap renderer first moves the outline to the bitmap's origin, and its
            // rasteriser then rounds some edge texels a few levels apart from the spans of the
            // outline in place (FT_Outline_Render alone gives the same spans as ours).
            ASSERT_NEAR(expected, page.Alpha(x, y), 16) << "at " << x << ", " << y;
            expectedSum += expected;
            sum += page.Alpha(x, y);
            if (page.Alpha(x, y) != 0)
            {
                // The colour is stored in full wherever there is coverage and is not scaled by it:
                // an edge texel with an alpha of 40 still holds pure white.
                EXPECT_EQ(0xFFFFFFu, static_cast<uint32_t>(page.Texel(x, y)[0] | page.Texel(x, y)[1] << 8 |
                                                           page.Texel(x, y)[2] << 16));
            }
        }
    // About eight fully covered texels' worth of alpha, which proves that the glyph has ink at
    // all.
    EXPECT_GT(expectedSum, 2000);
    // The tolerance of 16 per texel would let through a glyph that is slightly too light or too
    // heavy everywhere. Holding the sums within one percent rules that out.
    EXPECT_NEAR(static_cast<double>(expectedSum), static_cast<double>(sum), static_cast<double>(expectedSum) / 100.0);
    EXPECT_TRUE(page.PaddingIntact());
}

// The spans of FreeType's own rasteriser for the outline in place, gathered by row and column.
struct SpanImage
{
    // Holds rows for y from 32 down to −31 and columns for x from −16 to 47, so the outline has to
    // stay within that range, as these 16 px glyphs do.
    uint8_t texels[64][64] = {};
    // FreeType calls this with the spans of one scanline, y counted upwards from the baseline. The
    // offsets mirror the pen at (16, 32) used in the test: a span at y = 0 and x = 3 lands in row
    // 32 from column 19.
    static void Gather(int y, int count, const FT_Span* spans, void* user)
    {
        auto* image = static_cast<SpanImage*>(user);
        for (int k = 0; k < count; ++k)
            for (int x = spans[k].x; x < spans[k].x + spans[k].len; ++x)
                image->texels[32 - y][x + 16] = spans[k].coverage;
    }
};

TEST_P(VX5GlyphRendererCoverage, ShouldWriteFreeTypesSpansExactlyInPlace)
{
    Page page(64, 64);
    VX5GlyphRenderer renderer(page.Region(), 64, 64, 0, 0);
    VX5GlyphOutline& glyph = Glyph(GetParam());
    renderer.DrawGlyph(glyph, 16, 32, m_font->GetAscender(), m_font->GetDescender(), m_white);
    SpanImage peer;
    FT_Raster_Params params = {};
    // The direct flag makes the rasteriser hand its spans to gray_spans and write no bitmap, so no
    // target has to be set. It works only together with the anti-aliasing flag.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    params.gray_spans = &SpanImage::Gather;
    params.user = &peer;
    // Renders the same outline object that was drawn above, so a difference can come only from how
    // the renderer places and stores the spans. That is why the comparison below allows no
    // tolerance.
    ASSERT_EQ(0, glyph.Render(params));
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(peer.texels[y][x], page.Alpha(x, y)) << "at " << x << ", " << y;
}

// Both parameterised tests run for each of the six characters, which makes twelve tests. The set
// includes a descender, a wide letter and an accent above a letter.
INSTANTIATE_TEST_SUITE_P(Characters, VX5GlyphRendererCoverage,
                         testing::Values(U'A', U'g', U'W', U'@', U'\u00e9', U'1'));

TEST_F(VX5GlyphRendererTest, ShouldShadeEachLineFromTheTopOfItsAscentToTheBottomOfItsDescent)
{
    Page page(30, 40);
    VX5ColourList gradient;
    gradient.Parse(std::string("0#ffffff,100#000000"));
    VX5GlyphRenderer renderer(page.Region(), 30, 40, 0, 0);
    const int32_t ascent = 20;
    const int32_t descent = -10;
    // The ascent and descent are passed in and not taken from the font, so the gradient must span
    // exactly these 30 units: height 20 is row 5 and height −10 is row 35.
    renderer.DrawGlyph(Glyph(U'l'), 5, 25, ascent, descent, gradient);
    // Row r is y = 25 − r above the baseline.
    for (int32_t row = 0; row < 40; ++row)
        for (int32_t x = 0; x < 30; ++x)
        {
            if (page.Alpha(x, row) == 0)
                continue;
            // Samples the same gradient at the height of the row, so this checks which height and
            // line extent the renderer uses, not the colour arithmetic of the gradient. The
            // direction is checked separately at the end.
            const VX5ColourList::Colour expected = gradient.Sample(ascent, descent, 25 - row);
            EXPECT_EQ(expected.red, page.Texel(x, row)[2]) << row;
            EXPECT_EQ(expected.blue, page.Texel(x, row)[0]) << row;
        }
    // Looks for the leftmost covered column in row 24, one unit above the baseline, because the
    // left bearing of the glyph is not known here.
    int32_t stem = 0;
    while (stem < 30 && page.Alpha(stem, 24) == 0)
        ++stem;
    ASSERT_LT(stem, 30);
    // Row 15 is height 10, a third of the way down from 20 to −10, and row 24 is height 1, almost
    // two thirds down. White at the top must therefore leave the upper texel lighter.
    EXPECT_GT(page.Texel(stem, 15)[2], page.Texel(stem, 24)[2]) << "lighter at the top";
}

TEST_F(VX5GlyphRendererTest, ShouldTakeTheAlphaFromCoverageAloneAndCombineOverlapsByOr)
{
    // One page holds the glyph at pen 5, one the same glyph at pen 6 and one both, so the third
    // can be checked against the first two texel by texel.
    Page once(30, 30);
    Page twice(30, 30);
    const VX5ColourList half(255, 0, 0, 128);
    VX5GlyphRenderer first(once.Region(), 30, 30, 0, 0);
    first.DrawGlyph(Glyph(U'o'), 5, 20, 15, -4, half);
    Page shifted(30, 30);
    VX5GlyphRenderer other(shifted.Region(), 30, 30, 0, 0);
    other.DrawGlyph(Glyph(U'o'), 6, 20, 15, -4, half);
    VX5GlyphRenderer both(twice.Region(), 30, 30, 0, 0);
    both.DrawGlyph(Glyph(U'o'), 5, 20, 15, -4, half);
    both.DrawGlyph(Glyph(U'o'), 6, 20, 15, -4, half);
    bool sawPartial = false;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
        {
            // The OR differs from a sum and from a maximum: 0x90 and 0x30 give 0xB0, where the sum
            // is 0xC0 and the maximum 0x90.
            EXPECT_EQ(once.Alpha(x, y) | shifted.Alpha(x, y), twice.Alpha(x, y));
            // With only 0 and 255 an OR could not be told from a maximum, so at least one texel
            // has to be partly covered.
            sawPartial = sawPartial || (once.Alpha(x, y) != 0 && once.Alpha(x, y) != 255);
        }
    EXPECT_TRUE(sawPartial) << "the colour's alpha of 128 is not used";
}

TEST_F(VX5GlyphRendererTest, ShouldNotRasteriseAGlyphLeftOfTheScrolledPage)
{
    Page page(30, 30);
    // The last two arguments are the scroll offset, which is taken off the pen and the baseline.
    // This page shows the pen positions 100 to 129.
    VX5GlyphRenderer renderer(page.Region(), 30, 30, 100, 0);
    renderer.DrawGlyph(Glyph(U'M'), 80, 20, 15, -4, m_white);
    EXPECT_EQ(0, page.CountCovered());
    EXPECT_FALSE(renderer.IsVisible(80, Glyph(U'M').GetAdvance(), 20, 15, -4));
    // Starts five columns left of the page, but its advance reaches past 100, so part of it can
    // show.
    EXPECT_TRUE(renderer.IsVisible(95, Glyph(U'M').GetAdvance(), 20, 15, -4));
    EXPECT_FALSE(renderer.IsVisible(131, 10, 20, 15, -4)) << "right of the page";
    // The line's top is at 60 − 15 = 45, past the last row, 29. In the next check the line's
    // bottom is at −5 + 4 = −1, just above row 0.
    EXPECT_FALSE(renderer.IsVisible(100, 10, 60, 15, -4)) << "below the page";
    EXPECT_FALSE(renderer.IsVisible(100, 10, -5, 15, -4)) << "above the page";
}

TEST_F(VX5GlyphRendererTest, ShouldCutAGlyphThatStraddlesTheLeftEdgeAtColumnZero)
{
    Page whole(40, 30);
    VX5GlyphRenderer unscrolled(whole.Region(), 40, 30, 0, 0);
    unscrolled.DrawGlyph(Glyph(U'M'), 10, 20, 15, -4, m_white);
    Page cut(40, 30);
    // The scroll of 15 puts the pen at column −5, so column x here is column x + 15 of the
    // unscrolled page, and only 40 − 15 = 25 columns have a counterpart.
    VX5GlyphRenderer scrolled(cut.Region(), 40, 30, 15, 0);
    scrolled.DrawGlyph(Glyph(U'M'), 10, 20, 15, -4, m_white);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 25; ++x)
            ASSERT_EQ(whole.Alpha(x + 15, y), cut.Alpha(x, y)) << x << ", " << y;
    // Two empty pages would also match, so some of the glyph must have survived the cut.
    EXPECT_GT(cut.CountCovered(), 0);
    EXPECT_TRUE(cut.PaddingIntact());
}

TEST_F(VX5GlyphRendererTest, ShouldClipAGlyphAtTheBottomAndRightOfTheTexture)
{
    Page page(12, 10);
    VX5GlyphRenderer renderer(page.Region(), 12, 10, 0, 0);
    // The baseline at 12 lies below the last row, 9, and the wide letter runs past column 11, so a
    // single draw is cut on both sides. A span not cut at the right would overwrite the padding.
    renderer.DrawGlyph(Glyph(U'W'), 4, 12, 15, -4, m_white);
    EXPECT_GT(page.CountCovered(), 0);
    EXPECT_TRUE(page.PaddingIntact());
}

TEST_F(VX5GlyphRendererTest, ShouldDrawAnOpaqueUnderlineAcrossTheAdvance)
{
    Page page(30, 30);
    const VX5ColourList half(0, 255, 0, 128);
    VX5GlyphRenderer renderer(page.Region(), 30, 30, 0, 0);
    // The arguments start with pen, baseline, width, position and thickness. The top row is the
    // baseline less the position, 20 + 2 = 22, and both extents include their end: thickness 1
    // fills rows 22 and 23, and width 10 fills columns 5 to 15.
    renderer.DrawRule(5, 20, 10, -2, 1, 15, -4, half);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
        {
            const bool inside = (y == 22 || y == 23) && x >= 5 && x <= 15;
            const uint8_t* texel = page.Texel(x, y);
            // The alpha is 255 although the colour carries 128: a rule is opaque, as its coverage
            // is full.
            EXPECT_EQ(inside ? 255 : 0, texel[3]) << x << ", " << y;
            EXPECT_EQ(inside ? 255 : 0, texel[1]) << x << ", " << y;
        }
}

TEST_F(VX5GlyphRendererTest, ShouldCutAScrolledRuleToTheTexture)
{
    Page page(10, 10);
    VX5GlyphRenderer renderer(page.Region(), 10, 10, 3, 5);
    // With the scroll of 5 the baseline falls on row 5, and position 100 lifts the rule to rows
    // −95 to −90, so nothing of it remains.
    renderer.DrawRule(0, 10, 5, 100, 5, 15, -4, m_white);
    EXPECT_EQ(0, page.CountCovered()) << "a rule above the texture";
    // Rows 0 to 9 are the heights 9 down to 0 above the baseline; columns 0 to 9 the pen's −3 to 6.
    renderer.DrawRule(0, 14, 20, 20, 1000000, 15, -4, m_white);
    // The top edge is at row 14 − 5 − 20 = −11 and the thickness carries it far past the bottom,
    // so the rule fills all ten rows and all ten columns.
    EXPECT_EQ(100, page.CountCovered());
    EXPECT_TRUE(page.PaddingIntact());
}

TEST_F(VX5GlyphRendererTest, ShouldPlaceUnderlineAndStrikethroughByTheFontsMetrics)
{
    Page underlined(30, 40);
    VX5GlyphRenderer first(underlined.Region(), 30, 40, 0, 0);
    first.DrawUnderline(*m_font, 0, 20, 10, 15, -4, m_white);
    // The first row of the rule is the baseline less the font's position, and the row above it
    // must stay empty. Column 5 is in the middle of the rule's 0 to 10.
    EXPECT_EQ(255, underlined.Alpha(5, 20 - m_font->GetUnderlinePosition()));
    EXPECT_EQ(0, underlined.Alpha(5, 20 - m_font->GetUnderlinePosition() - 1));
    Page struck(30, 40);
    VX5GlyphRenderer second(struck.Region(), 30, 40, 0, 0);
    second.DrawStrike(*m_font, 0, 20, 10, 15, -4, m_white);
    EXPECT_EQ(255, struck.Alpha(5, 20 - m_font->GetStrikePosition()));
    EXPECT_EQ(0, struck.Alpha(5, 20 - m_font->GetStrikePosition() - 1));
    // A width of 10 covers 11 columns and a thickness of t covers t + 1 rows. The strikethrough
    // takes its thickness from the underline's metric.
    EXPECT_EQ(11 * (m_font->GetUnderlineThickness() + 1), struck.CountCovered());
}

TEST_F(VX5GlyphRendererTest, ShouldClearEveryTexelButNotThePadding)
{
    Page page(8, 8);
    VX5GlyphRenderer renderer(page.Region(), 8, 8, 0, 0);
    // Fills rows 4 to 7 across all eight columns, up to the one next to the padding, so Clear has
    // covered texels to remove there.
    renderer.DrawRule(0, 4, 7, 0, 3, 4, -4, m_white);
    EXPECT_GT(page.CountCovered(), 0);
    renderer.Clear();
    EXPECT_EQ(0, page.CountCovered());
    EXPECT_TRUE(page.PaddingIntact());
}
} // namespace
