// Tests of face file specifications and of opening faces.
#include "vx5/VX5FontFace.h"

#include "support/FontTestSupport.h"
#include "vx5/VX5FontManagerException.h"

#include <gtest/gtest.h>

namespace
{
struct SpecCase
{
    const char* specification;
    const char* faceFile;
    const char* metricsFile;
    const char* faceIndex;
    bool hasFaceIndex;
};

const SpecCase Specs[] = {
    {"fonts\\body.ttf", "fonts\\body.ttf", "", "", false},
    {"fonts\\body.pfb|afm", "fonts\\body.pfb", "fonts\\body.afm", "", false},
    {"set.ttc?1", "set.ttc", "", "1", true},
    {"set.ttc?x", "set.ttc", "", "x", true},
    {"body.pfb|afm?2", "body.pfb", "body.afm", "2", true},
    {"body.pfb|?2", "body.pfb", "", "2", true},
    {"body", "body.", "", "", false},
    {"a|b.ttf", "a|b.ttf", "", "", false},
    {"a?1.ttf", "a?1.ttf", "", "", false},
    {"x.pfb|afm?", "x.pfb", "x.afm", "", true},
    {"fonts.d\\body", "fonts.d\\body", "", "", false},
};

class VX5FontFileSpecSplit : public testing::TestWithParam<SpecCase>
{
};

TEST_P(VX5FontFileSpecSplit, ShouldSplitTheSpecificationIntoItsFiles)
{
    const VX5FontFileSpec parts = VX5FontFileSpec::Split(GetParam().specification);
    EXPECT_EQ(GetParam().faceFile, parts.faceFile);
    EXPECT_EQ(GetParam().metricsFile, parts.metricsFile);
    EXPECT_EQ(GetParam().faceIndex, parts.faceIndex);
    EXPECT_EQ(GetParam().hasFaceIndex, parts.hasFaceIndex);
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5FontFileSpecSplit, testing::ValuesIn(Specs));

class VX5FontFaceTest : public testing::Test
{
protected:
    void SetUp() override { m_fonts.Load(""); }
    FontTestFolder m_fonts;
};

TEST_F(VX5FontFaceTest, ShouldOpenTheFaceWhateverTheCaseAndSeparatorOfItsPath)
{
    VX5FontFace face(&m_fonts.Application());
    face.Load("resources/fonts/dejavusans.ttf");
    ASSERT_TRUE(face.IsLoaded());
    EXPECT_STREQ("Book", face.GetFace()->style_name);
    EXPECT_EQ(2048, face.GetFace()->units_per_EM);
}

TEST_F(VX5FontFaceTest, ShouldReadTheUnscaledXHeight)
{
    VX5FontFace face(&m_fonts.Application());
    face.Load(SansFace);
    FT_Face peer = nullptr;
    ASSERT_EQ(0, FT_New_Face(VX5FreeTypeLibrary::Instance().GetHandle(), m_fonts.FacePath("DejaVuSans.ttf").c_str(),
                             0, &peer));
    ASSERT_EQ(0, FT_Load_Char(peer, 'x', FT_LOAD_NO_SCALE));
    EXPECT_EQ(peer->glyph->metrics.height, face.GetXHeight());
    EXPECT_GT(face.GetXHeight(), 1000);
    FT_Done_Face(peer);
}

TEST_F(VX5FontFaceTest, ShouldOpenTheFirstFaceOfAFileWithIndexZero)
{
    VX5FontFace face(&m_fonts.Application());
    face.Load(std::string(SansFace) + "?0");
    EXPECT_TRUE(face.IsLoaded());
}

TEST_F(VX5FontFaceTest, ShouldStayUnloadedAfterAFailure)
{
    VX5FontFace face(&m_fonts.Application());
    EXPECT_THROW(face.Load("resources\\fonts\\none.ttf"), VX5FontManagerException);
    EXPECT_FALSE(face.IsLoaded());
    EXPECT_EQ(0, face.GetXHeight());
}

TEST(VX5FontFaceWithoutFiles, ShouldRefuseToLoadWithoutAFileManager)
{
    VX5FontFace face(nullptr);
    EXPECT_THROW(face.Load("a.ttf"), VX5FontManagerException);
}
} // namespace
