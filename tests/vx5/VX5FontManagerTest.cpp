// Tests of the font registry: families, their faces by style, and the registry's errors.
#include "vx5/VX5FontManager.h"

#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr const char* Path = "resources/fonts/fontregistry.xnt";

class VX5FontManagerTest : public testing::Test
{
protected:
    void Load(const std::string& registry)
    {
        m_folder.Write(Path, registry);
        m_application = std::make_unique<TestApplication>(m_folder.WideText());
        m_application->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    }
    std::string ErrorOf(const std::string& registry)
    {
        try
        {
            Load(registry);
        }
        catch (const VX5FontManagerException& error)
        {
            return error.what();
        }
        return "no error";
    }
    const VX5FontManager& Fonts() { return m_application->GetFontManager(); }

    TempFolder m_folder;
    std::unique_ptr<TestApplication> m_application;
};

TEST_F(VX5FontManagerTest, ShouldReadTheFamiliesWithTheirFacesByStyle)
{
    Load("<?xml version='1.0'?>\n<fontregistry>\n"
         "<family><name>Body</name>\n"
         "  <face><style>Regular</style><file>Fonts/Body.TTF</file></face>\n"
         "  <face><style>bolditalic</style><file>body-bi.ttf|afm?2</file><embolden>0.5</embolden>\n"
         "    <transform><xx>1</xx><xy>0.25</xy></transform></face>\n"
         "</family>\n"
         "<family><name>BODY</name><face><style>bold</style><file>b.ttf</file></face></family>\n"
         "<family><name>Title</name></family>\n"
         "</fontregistry>\n");
    ASSERT_EQ(2u, Fonts().GetFamilies().size()) << "names that differ in case are one family";
    const VX5FontManager::Family* body = Fonts().FindFamily("bOdY");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ("fonts/body.ttf", body->variants[VX5FontManager::Regular].faceFile);
    EXPECT_EQ("b.ttf", body->variants[VX5FontManager::Bold].faceFile);
    EXPECT_EQ("", body->variants[VX5FontManager::Italic].faceFile);
    const VX5FontManager::Variant& boldItalic = body->variants[VX5FontManager::BoldItalic];
    EXPECT_EQ("body-bi.ttf|afm?2", boldItalic.faceFile);
    EXPECT_FLOAT_EQ(0.5f, boldItalic.embolden);
    EXPECT_EQ(65536, boldItalic.transform[0]);
    EXPECT_EQ(16384, boldItalic.transform[1]);
    EXPECT_EQ(0, boldItalic.transform[2]);
    EXPECT_EQ(65536, boldItalic.transform[3]);
    EXPECT_NE(nullptr, Fonts().FindFamily("title"));
    EXPECT_EQ(nullptr, Fonts().FindFamily("caption"));
}

struct ErrorCase
{
    const char* registry;
    const char* error;
};

const ErrorCase Errors[] = {
    {"<?xml version='1.0'?>\n<fonts><family><name>Body</name></family></fonts>\n",
     "Font registry file does not contain root node 'fontregistry'"},
    {"<?xml version='1.0'?>\n<fontregistry><family><face/></family></fontregistry>\n",
     "Found a family with no name in the font registry"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><file>a.ttf</file></face></family>"
     "</fontregistry>\n",
     "Style name missing from body face"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>Bold</style></face></family>"
     "</fontregistry>\n",
     "File name missing from bold body face"},
    {"<?xml "
     "version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>heavy</style><file>a.ttf</file>"
     "</face></family></fontregistry>\n",
     "'heavy' is not a valid style name for font family 'body'"},
};

class VX5FontManagerErrors : public VX5FontManagerTest, public testing::WithParamInterface<ErrorCase>
{
};

TEST_P(VX5FontManagerErrors, ShouldRefuseTheRegistry)
{
    EXPECT_EQ(GetParam().error, ErrorOf(GetParam().registry));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5FontManagerErrors, testing::ValuesIn(Errors));

TEST_F(VX5FontManagerTest, ShouldRefuseARegistryThatDoesNotOpen)
{
    TestApplication application(m_folder.WideText());
    try
    {
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        FAIL();
    }
    catch (const VX5FontManagerException& error)
    {
        EXPECT_STREQ("Couldn't open font registry file", error.what());
    }
}

TEST_F(VX5FontManagerTest, ShouldReadTheSampleGamesRegistry)
{
    Load(ReadWholeFile(SampleGameDir() / "Resources/fonts/fontregistry.xnt"));
    EXPECT_NE(nullptr, Fonts().FindFamily("Body"));
    EXPECT_NE(nullptr, Fonts().FindFamily("Title"));
}
} // namespace
