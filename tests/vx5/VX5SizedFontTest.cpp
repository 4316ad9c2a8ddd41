// Tests of sized fonts: their metrics against FreeType's own numbers for the same face and size,
// emboldening and transformation, glyphs, kerning, line height and decorations.
#include "vx5/VX5SizedFont.h"

#include "support/FontTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/VX5FontManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// FreeType's own view of a face file, opened apart from the font manager.
class PeerFace
{
public:
    // A width of 0 tells FreeType to use the height for both directions. The face is a separate
    // FT_Face, so setting its size leaves the size of the manager's own face alone.
    PeerFace(const std::string& path, uint32_t pixelSize)
    {
        EXPECT_EQ(0, FT_New_Face(VX5FreeTypeLibrary::Instance().GetHandle(), path.c_str(), 0, &m_face));
        EXPECT_EQ(0, FT_Set_Pixel_Sizes(m_face, 0, pixelSize));
    }
    ~PeerFace() { FT_Done_Face(m_face); }
    // The destructor releases m_face, so a copy would release the same face twice.
    PeerFace(const PeerFace&) = delete;
    PeerFace& operator=(const PeerFace&) = delete;
    FT_Face operator->() const { return m_face; }
    FT_Face Get() const { return m_face; }

    // A font-unit value at this size, as the sized font scales it: y_ppem / units per em in
    // single precision, then truncated.
    int32_t ScaledY(FT_Short units) const
    {
        // Truncation goes towards zero, which matters for values below the baseline: -4.7 pixels
        // becomes -4, where a shift or floor would give -5.
        return static_cast<int32_t>(std::trunc(static_cast<float>(units) * YScale()));
    }
    int32_t ScaledX(FT_Short units) const
    {
        return static_cast<int32_t>(std::trunc(static_cast<float>(units) * XScale()));
    }

private:
    float YScale() const
    {
        // Pixels per font unit: 20 pixels over a 1000-unit em gives 0.02, so 800 units scale to 16
        // pixels.
        return static_cast<float>(m_face->size->metrics.y_ppem) / static_cast<float>(m_face->units_per_EM);
    }
    float XScale() const
    {
        return static_cast<float>(m_face->size->metrics.x_ppem) / static_cast<float>(m_face->units_per_EM);
    }
    FT_Face m_face = nullptr;
};

struct MetricsCase
{
    const char* file;
    uint32_t pixelSize;
};

class VX5SizedFontMetrics : public testing::TestWithParam<MetricsCase>
{
protected:
    FontTestFolder m_fonts;
};

// Asks the same questions of a sized font, reached through a font description, and of a PeerFace
// opened on the same file at the same size. No expected number is written out, so any face and
// size can be added to the list of cases.
TEST_P(VX5SizedFontMetrics, ShouldScaleTheFacesMetricsAsFreeTypeDoes)
{
    const std::string file = GetParam().file;
    VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", "resources\\fonts\\" + file)));
    const VX5FontDesc description(&fonts.GetFamily("body"), static_cast<int32_t>(GetParam().pixelSize),
                                  VX5ColourList(255, 255, 255, 255), 1.0f, false, false, false, false);
    VX5SizedFont& font = VX5FontManager::GetSizedFont(description);
    const PeerFace peer(m_fonts.FacePath(file), GetParam().pixelSize);

    EXPECT_EQ(GetParam().pixelSize, font.GetPixelSize());
    EXPECT_EQ(0, font.GetStrength());
    EXPECT_EQ(peer.ScaledY(peer->ascender), font.GetAscender());
    EXPECT_EQ(peer.ScaledY(peer->descender), font.GetDescender());
    // Bounds lists left, top, right, bottom with y pointing up, so yMax comes second and yMin
    // last.
    EXPECT_EQ((VX5SizedFont::Bounds{peer.ScaledX(static_cast<FT_Short>(peer->bbox.xMin)),
                                    peer.ScaledY(static_cast<FT_Short>(peer->bbox.yMax)),
                                    peer.ScaledX(static_cast<FT_Short>(peer->bbox.xMax)),
                                    peer.ScaledY(static_cast<FT_Short>(peer->bbox.yMin))}),
              font.GetBounds());
    // FreeType rounds its own scaled ascender and descender outwards to whole pixels.
    EXPECT_NEAR(static_cast<double>(peer->size->metrics.ascender) / 64.0, font.GetAscender(), 1.0);
    EXPECT_NEAR(static_cast<double>(peer->size->metrics.descender) / 64.0, font.GetDescender(), 1.0);
    // FreeType's scaled metrics count 64ths of a pixel, so the shift by 6 leaves whole pixels,
    // rounded down.
    EXPECT_EQ(peer->size->metrics.height >> 6, font.GetLineHeight());
    // The position is in font units, and multiplying by y_scale turns it into 64ths of a pixel.
    // Being negative below the baseline, it rounds away from zero here, unlike ScaledY: -96 >> 6
    // is -2, not -1.
    EXPECT_EQ(FT_MulFix(peer->underline_position, peer->size->metrics.y_scale) >> 6, font.GetUnderlinePosition());
    EXPECT_EQ(FT_MulFix(peer->underline_thickness, peer->size->metrics.y_scale) >> 6, font.GetUnderlineThickness());

    // Mixes letters that commonly kern with V, punctuation, a blank, whose outline has no points,
    // and a character beyond ASCII.
    for (const char32_t character : std::u32string(U"AVWaxy.,;1 \u00e9"))
    {
        const uint32_t index = font.GetGlyphIndex(static_cast<uint32_t>(character));
        EXPECT_EQ(FT_Get_Char_Index(peer.Get(), character), index);
        // Fills the peer's single glyph slot, which the advance and outline checks below read; a
        // failed load must therefore end the test.
        ASSERT_EQ(0, FT_Load_Glyph(peer.Get(), index, FT_LOAD_DEFAULT));
        const VX5GlyphOutline& glyph = font.GetGlyph(index);
        EXPECT_EQ(peer->glyph->advance.x >> 6, glyph.GetAdvance()) << static_cast<uint32_t>(character);
        EXPECT_EQ(peer->glyph->outline.n_points, glyph.GetOutline().n_points);
        FT_Vector kerning = {};
        const uint32_t v = FT_Get_Char_Index(peer.Get(), 'V');
        ASSERT_EQ(0, FT_Get_Kerning(peer.Get(), index, v, FT_KERNING_DEFAULT, &kerning));
        EXPECT_EQ(kerning.x >> 6, font.GetKerning(index, v));
    }
}

// The 1-pixel case is the extreme one: a metric shorter than the em truncates to 0 there.
INSTANTIATE_TEST_SUITE_P(Sizes, VX5SizedFontMetrics,
                         testing::Values(MetricsCase{"DejaVuSans.ttf", 1}, MetricsCase{"DejaVuSans.ttf", 8},
                                         MetricsCase{"DejaVuSans.ttf", 12}, MetricsCase{"DejaVuSans.ttf", 16},
                                         MetricsCase{"DejaVuSans-Bold.ttf", 25},
                                         MetricsCase{"DejaVuSerif.ttf", 40},
                                         MetricsCase{"DejaVuSerif.ttf", 13}));

class VX5SizedFontTest : public testing::Test
{
protected:
    // Loads a family with one regular face, putting extra into that face's registry entry as
    // further elements. Each call loads the fonts again, so the tests copy plain values out of one
    // font before asking for the next, and do not use the earlier reference afterwards.
    VX5SizedFont& Font(const std::string& extra, uint32_t pixelSize, const char* face = SansFace)
    {
        VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", face, extra)));
        return fonts.GetFamily("body").GetVariant(VX5FontFamily::Regular).GetSizedFont(pixelSize);
    }
    FontTestFolder m_fonts;
};

// The strength counts 64ths of a pixel, while growth is the whole pixels by which the box gets
// larger.
struct StrengthCase
{
    const char* embolden;
    uint32_t pixelSize;
    int32_t strength;
    int32_t growth;
};

class VX5SizedFontStrength : public VX5SizedFontTest, public testing::WithParamInterface<StrengthCase>
{
};

// Compares the same face with and without emboldening. The growth shows only at the top and right;
// the left and bottom edges must stay, as the glyph's origin does not move.
TEST_P(VX5SizedFontStrength, ShouldEmboldenByThePixelSizeTimesTheFactor)
{
    const VX5SizedFont::Bounds plain = Font("", GetParam().pixelSize).GetBounds();
    const VX5SizedFont& bold =
        Font(std::string("<embolden>") + GetParam().embolden + "</embolden>", GetParam().pixelSize);
    EXPECT_EQ(GetParam().strength, bold.GetStrength());
    EXPECT_EQ(plain.top + GetParam().growth, bold.GetBounds().top);
    EXPECT_EQ(plain.right + GetParam().growth, bold.GetBounds().right);
    EXPECT_EQ(plain.left, bold.GetBounds().left);
    EXPECT_EQ(plain.bottom, bold.GetBounds().bottom);
}

// Strength is size times factor times 64, truncated: 16 x 0.125 x 64 is 128, which is 2 whole
// pixels. 0.04 has no exact binary form, so 25 x 0.04 x 64 ends just under 64, giving strength 63
// and no growth. 3 x 0.5 x 64 is 96, one and a half pixels, of which 1 counts.
INSTANTIATE_TEST_SUITE_P(Factors, VX5SizedFontStrength,
                         testing::Values(StrengthCase{"0.125", 16, 128, 2}, StrengthCase{"0.04", 25, 63, 0},
                                         StrengthCase{"0", 16, 0, 0}, StrengthCase{"0.5", 3, 96, 1}));

TEST_F(VX5SizedFontTest, ShouldWidenTheBoxAndMoveTheMetricsByTheTransformation)
{
    const VX5SizedFont::Bounds plain = Font("", 20).GetBounds();
    const int32_t ascender = Font("", 20).GetAscender();
    const VX5SizedFont& slanted = Font("<transform><xy>0.5</xy></transform>", 20);
    // x' = x + 0.5 y: the top right corner moves right, the bottom left corner moves left.
    EXPECT_EQ(plain.right + plain.top / 2, slanted.GetBounds().right);
    // The bottom is negative and the box must still enclose the slanted corner, so the half rounds
    // down: -5 gives -3, where integer division would give -2.
    EXPECT_EQ(plain.left + static_cast<int32_t>(std::floor(plain.bottom / 2.0)), slanted.GetBounds().left);
    EXPECT_EQ(plain.top, slanted.GetBounds().top);
    EXPECT_EQ(ascender, slanted.GetAscender());

    // The doubling applies to values already truncated to pixels: an ascender of 18.6 counts as 18
    // and becomes 36, not 37.
    const VX5SizedFont& tall = Font("<transform><yy>2</yy></transform>", 20);
    EXPECT_EQ(ascender * 2, tall.GetAscender());
    EXPECT_EQ(plain.top * 2, tall.GetBounds().top);
    EXPECT_EQ(plain.bottom * 2, tall.GetBounds().bottom);
}

TEST_F(VX5SizedFontTest, ShouldExtendTheBoundsByATransformedPoint)
{
    VX5SizedFont& font = Font("<transform><xx>2</xx></transform>", 10);
    const VX5SizedFont::Bounds before = font.GetBounds();
    // The point is given untransformed: x 100 passes through the xx factor of 2 and lands at 200.
    font.ExtendBounds(100, 0);
    EXPECT_EQ(200, font.GetBounds().right);
    // Becomes (-200, 1000) and pushes out two edges at once. Bounds only grow, and neither point
    // lies below the old bottom, so that edge must not change.
    font.ExtendBounds(-100, 1000);
    EXPECT_EQ(-200, font.GetBounds().left);
    EXPECT_EQ(1000, font.GetBounds().top);
    EXPECT_EQ(before.bottom, font.GetBounds().bottom);
}

TEST_F(VX5SizedFontTest, ShouldCacheEachGlyphOnce)
{
    VX5SizedFont& font = Font("", 16);
    const uint32_t index = font.GetGlyphIndex('g');
    // Compares addresses, not contents: a second request must return the very same cached object.
    EXPECT_EQ(&font.GetGlyph(index), &font.GetGlyph(index));
    EXPECT_NE(&font.GetGlyph(index), &font.GetGlyph(font.GetGlyphIndex('h')));
}

TEST_F(VX5SizedFontTest, ShouldEmboldenAndSlantTheCachedOutline)
{
    VX5SizedFont& font = Font("", 16);
    FT_BBox plainBox;
    // Outline boxes are in 64ths of a pixel. The plain box is measured before the second Font call
    // loads the fonts again.
    FT_Outline_Get_CBox(&font.GetGlyph(font.GetGlyphIndex('l')).GetOutline(), &plainBox);
    VX5SizedFont& bold = Font("<embolden>0.125</embolden><transform><xy>0.25</xy></transform>", 16);
    FT_BBox boldBox;
    FT_Outline_Get_CBox(&bold.GetGlyph(bold.GetGlyphIndex('l')).GetOutline(), &boldBox);
    // Emboldening by 0.125 at 16 pixels adds 2 pixels, or 2 * 64 here, and the slant must add
    // something on top, hence strictly greater.
    EXPECT_GT(boldBox.xMax - boldBox.xMin, plainBox.xMax - plainBox.xMin + 2 * 64)
        << "two pixels wider and slanted by a quarter of its height";
    EXPECT_GE(boldBox.yMax, plainBox.yMax + 64);
}

TEST_F(VX5SizedFontTest, ShouldRefuseAGlyphIndexTheFaceDoesNotHave)
{
    VX5SizedFont& font = Font("", 16);
    try
    {
        // Far beyond the glyphs of the face. The number in the message is this glyph index,
        // although the text calls it a char.
        font.GetGlyph(1000000);
        FAIL();
    }
    catch (const VX5FontManagerException& error)
    {
        EXPECT_STREQ("Couldn't load outline for char 1000000", error.what());
    }
}

TEST_F(VX5SizedFontTest, ShouldPutTheStrikethroughAtHalfTheXHeight)
{
    VX5SizedFont& font = Font("", 32);
    const VX5FontFace& face = *font.GetVariant().GetFace();
    // The scale belongs to the size currently set on the shared face. It is the one for 32 pixels
    // because this test asks for no other size.
    const FT_Fixed scale = face.GetFace()->size->metrics.y_scale;
    // The x-height is halved in font units, before scaling, so the expected value has to round in
    // the same order.
    EXPECT_EQ(FT_MulFix(face.GetXHeight() / 2, scale) >> 6, font.GetStrikePosition());
    EXPECT_NEAR(8, font.GetStrikePosition(), 1) << "about a quarter of the size";
}

// Both sizes come from one variant and so share one face, which holds a single current size.
// Asking small, large, then small again would expose an answer taken at whatever size the face was
// left at.
TEST_F(VX5SizedFontTest, ShouldSetTheFacesSizeBeforeEachSizeDependentAnswer)
{
    VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)));
    VX5FontVariant& variant = fonts.GetFamily("body").GetVariant(VX5FontFamily::Regular);
    VX5SizedFont& small = variant.GetSizedFont(10);
    VX5SizedFont& large = variant.GetSizedFont(40);
    const int32_t smallHeight = small.GetLineHeight();
    // The sizes differ by a factor of 4; asking for more than 3 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(large.GetLineHeight(), 3 * smallHeight);
    EXPECT_EQ(smallHeight, small.GetLineHeight());
    const int32_t advance = small.GetGlyph(small.GetGlyphIndex('m')).GetAdvance();
    EXPECT_GT(large.GetGlyph(large.GetGlyphIndex('m')).GetAdvance(), 3 * advance);
}
} // namespace

namespace
{
// Uses a small face with a known kerning pair, so that fixed numbers can stand beside FreeType's
// own answer. Without them, a kerning of 0 on both sides would pass unnoticed.
TEST(VX5SizedFontKerning, ShouldKernThePairsOfTheFacesKerningTable)
{
    FontTestFolder fonts;
    fonts.Folder().Write("resources/fonts/tiny.ttf", ReadWholeFile(TestDataDir() / "fonts/tiny.ttf"));
    VX5FontManager& manager = fonts.Load(FontFamilyEntry("Tiny", FontFaceEntry("regular", "resources\\fonts\\tiny.ttf")));
    VX5SizedFont& font = manager.GetFamily("tiny").GetVariant(VX5FontFamily::Regular).GetSizedFont(20);
    const uint32_t a = font.GetGlyphIndex('A');
    const uint32_t v = font.GetGlyphIndex('V');
    const PeerFace peer(fonts.FacePath("tiny.ttf"), 20);
    FT_Vector kerning = {};
    ASSERT_EQ(0, FT_Get_Kerning(peer.Get(), a, v, FT_KERNING_DEFAULT, &kerning));
    EXPECT_EQ(kerning.x >> 6, font.GetKerning(a, v));
    // -300 units at 20 pixels are -6 pixels. In its grid-fitted mode FreeType shrinks kerning
    // below 25 pixels per em, here by 20/25 to -4.8, and then rounds to -5.
    EXPECT_EQ(-5, font.GetKerning(a, v)) << "-300 of 1000 units at 20 px, grid-fitted";
    // Kerning belongs to an ordered pair: the entry for A then V says nothing about V then A.
    EXPECT_EQ(0, font.GetKerning(v, a));
    EXPECT_EQ(12, font.GetGlyph(a).GetAdvance());
    EXPECT_EQ(16, font.GetAscender());
    EXPECT_EQ(-4, font.GetDescender());
}
} // namespace
