// Tests of the font manager: the registry's families and faces, its errors, families by name,
// sized fonts for descriptions, and descriptions read from definitions.
#include "vx5/VX5FontManager.h"

#include "support/FontTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VX5FontManagerTest : public testing::Test
{
protected:
    FontTestFolder m_fonts;
};

TEST_F(VX5FontManagerTest, ShouldReadTheFamiliesWithTheirFacesByStyle)
{
    VX5FontManager& fonts = m_fonts.Load(
        FontFamilyEntry("Body", FontFaceEntry("Regular", "Resources\\Fonts\\DejaVuSans.TTF") +
                                    FontFaceEntry("bolditalic", SansBoldFace,
                                                  "<embolden>0.5</embolden><transform><xx>1</xx><xy>0.25</xy>"
                                                  "</transform>")) +
        FontFamilyEntry("BODY", FontFaceEntry("bold", SansBoldFace)) + FontFamilyEntry("Title", ""));
    ASSERT_EQ(1u, fonts.GetFamilies().size()) << "names that differ in case are one family; one without faces none";
    VX5FontFamily* body = fonts.FindFamily("bOdY");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ("body", body->GetName());
    const VX5FontFace* regular = body->GetVariant(VX5FontFamily::Regular).GetFace();
    ASSERT_NE(nullptr, regular);
    EXPECT_TRUE(regular->IsLoaded());
    EXPECT_STREQ("DejaVu Sans", regular->GetFace()->family_name);
    EXPECT_EQ(nullptr, body->GetVariant(VX5FontFamily::Italic).GetFace());
    const VX5FontVariant& boldItalic = body->GetVariant(VX5FontFamily::BoldItalic);
    EXPECT_EQ(body->GetVariant(VX5FontFamily::Bold).GetFace(), boldItalic.GetFace()) << "one file, one face";
    EXPECT_FLOAT_EQ(0.5f, boldItalic.GetEmbolden());
    EXPECT_EQ((VX5FontVariant::Matrix{65536, 16384, 0, 65536}), boldItalic.GetTransform());
    EXPECT_EQ(2u, fonts.GetFaces().size());
    EXPECT_EQ(1u, fonts.GetFaces().count("resources\\fonts\\dejavusans.ttf")) << "specifications are lower-cased";
    EXPECT_EQ(nullptr, fonts.FindFamily("title"));
}

TEST_F(VX5FontManagerTest, ShouldOpenAFaceThatTwoFamiliesNameOnce)
{
    VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SerifFace)) +
                                         FontFamilyEntry("Day Roman", FontFaceEntry("regular", SerifFace)));
    ASSERT_EQ(1u, fonts.GetFaces().size());
    EXPECT_EQ(fonts.GetFamily("body").GetVariant(VX5FontFamily::Regular).GetFace(),
              fonts.GetFamily("DAY ROMAN").GetVariant(VX5FontFamily::Regular).GetFace());
}

TEST_F(VX5FontManagerTest, ShouldKeepWhatAnEarlierFaceOfTheStyleSetWhenALaterOneDoesNotSayIt)
{
    VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry(
        "Body", FontFaceEntry("regular", SansFace, "<embolden>0.25</embolden><transform><xy>0.2</xy></transform>") +
                    FontFaceEntry("regular", SerifFace, "<transform><yx>x</yx></transform>")));
    const VX5FontVariant& regular = fonts.GetFamily("body").GetVariant(VX5FontFamily::Regular);
    EXPECT_STREQ("DejaVu Serif", regular.GetFace()->GetFace()->family_name) << "the later face replaces";
    EXPECT_FLOAT_EQ(0.25f, regular.GetEmbolden());
    EXPECT_EQ((VX5FontVariant::Matrix{65536, 13107, 0, 65536}), regular.GetTransform())
        << "a member that does not read as a float keeps its value";
}

struct ErrorCase
{
    const char* registry;
    const char* error;
};

const ErrorCase Errors[] = {
    {"<?xml version='1.0'?>\n<fonts><family><name>Body</name></family></fonts>\n",
     "Font registry file does not contain root node 'fontregistry'"},
    {"<?xml version='1.0'?>\n<fontregistry><family>Body</family></fontregistry>\n",
     "Invalid data for font family in font registry"},
    {"<?xml version='1.0'?>\n<fontregistry><family><face/></family></fontregistry>\n",
     "Found a family with no name in the font registry"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><file>a.ttf</file></face></family>"
     "</fontregistry>\n",
     "Style name missing from body face"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>Bold</style></face></family>"
     "</fontregistry>\n",
     "File name missing from bold body face"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>semibold</style>"
     "<file>resources\\fonts\\dejavusans.ttf</file></face></family></fontregistry>\n",
     "'semibold' is not a valid style name for font family 'body'"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>Italic</style>"
     "<file>resources\\fonts\\dejavusans.ttf</file><transform>0.2</transform></face></family></fontregistry>\n",
     "Invalid data for transformation matrix of italic body face"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>Missing.TTF</file></face></family></fontregistry>\n",
     "Couldn't load font face: missing.ttf"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>resources\\fonts\\dejavusans.ttf|afm</file></face></family></fontregistry>\n",
     "Couldn't load font face: resources\\fonts\\dejavusans.ttf|afm"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>resources\\fonts\\dejavusans.ttf?1</file></face></family></fontregistry>\n",
     "Couldn't load font face: resources\\fonts\\dejavusans.ttf?1"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>resources\\fonts\\dejavusans.ttf?-1</file></face></family></fontregistry>\n",
     "Couldn't load font face: resources\\fonts\\dejavusans.ttf?-1"},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>resources\\fonts\\dejavusans.ttf?x</file></face></family></fontregistry>\n",
     "Bad lexical cast."},
    {"<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
     "<file>resources\\fonts\\fontregistry.xnt</file></face></family></fontregistry>\n",
     "Couldn't load font face: resources\\fonts\\fontregistry.xnt"},
};

class VX5FontManagerErrors : public VX5FontManagerTest, public testing::WithParamInterface<ErrorCase>
{
};

TEST_P(VX5FontManagerErrors, ShouldRefuseTheRegistry)
{
    EXPECT_EQ(GetParam().error, m_fonts.ErrorOf(GetParam().registry));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5FontManagerErrors, testing::ValuesIn(Errors));

TEST_F(VX5FontManagerTest, ShouldKeepTheFamiliesReadBeforeAFailure)
{
    m_fonts.ErrorOf("<?xml version='1.0'?>\n<fontregistry>" + FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)) +
                    FontFamilyEntry("Title", FontFaceEntry("heavy", SerifFace)) + "</fontregistry>");
    VX5FontManager& fonts = m_fonts.Application().GetFontManager();
    EXPECT_NE(nullptr, fonts.FindFamily("body"));
    EXPECT_NE(nullptr, fonts.FindFamily("title")) << "the family is made before its style is checked";
    EXPECT_EQ(2u, fonts.GetFaces().size());
}

TEST_F(VX5FontManagerTest, ShouldRefuseARegistryThatDoesNotOpen)
{
    TestApplication application(m_fonts.Folder().WideText());
    try
    {
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        FAIL();
    }
    catch (const VX5FontManagerException& error)
    {
        EXPECT_STREQ("Couldn't open font registry file", error.what());
        EXPECT_STREQ("VX5FontManagerException", error.GetTypeName());
    }
}

TEST_F(VX5FontManagerTest, ShouldNameTheFamilyAsAskedWhenItIsMissing)
{
    VX5FontManager& fonts = m_fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)));
    try
    {
        fonts.GetFamily("Caption");
        FAIL();
    }
    catch (const VX5FontManagerException& error)
    {
        EXPECT_STREQ("Couldn't find font family: Caption", error.what());
    }
}

TEST_F(VX5FontManagerTest, ShouldReadTheSampleGamesRegistryWithItsFaces)
{
    TestApplication application(SampleGameDir().wstring());
    VX5FontManager& fonts = application.GetFontManager();
    fonts.LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    for (const char* name : {"Body", "Title", "Day Roman"})
    {
        VX5FontFamily& family = fonts.GetFamily(name);
        for (uint32_t style = 0; style < VX5FontFamily::StyleCount; ++style)
        {
            const VX5FontDesc description(&family, 16, VX5ColourList(255, 255, 255, 255), 1.0f,
                                          style == VX5FontFamily::Bold || style == VX5FontFamily::BoldItalic,
                                          style >= VX5FontFamily::Italic, false, false);
            const VX5SizedFont& font = VX5FontManager::GetSizedFont(description);
            EXPECT_EQ(16u, font.GetPixelSize()) << name << " " << style;
            EXPECT_GT(font.GetAscender(), 0) << name << " " << style;
        }
    }
    EXPECT_GT(fonts.GetFamily("title").GetVariant(VX5FontFamily::Bold).GetEmbolden(), 0.0f);
}

class VX5FontManagerSizes : public VX5FontManagerTest
{
protected:
    void SetUp() override
    {
        m_manager = &m_fonts.Load(FontFamilyEntry(
            "Body", FontFaceEntry("regular", SansFace) + FontFaceEntry("bold", SansBoldFace) +
                        FontFaceEntry("bolditalic", SerifFace, "<transform><xy>0.2</xy></transform>")));
    }
    VX5FontDesc Description(int32_t emHeight, float factor, bool bold, bool italic)
    {
        return VX5FontDesc(&m_manager->GetFamily("body"), emHeight, VX5ColourList(255, 255, 255, 255), factor, bold,
                           italic, false, false);
    }

    VX5FontManager* m_manager = nullptr;
};

TEST_F(VX5FontManagerSizes, ShouldTruncateTheEmHeightTimesTheFactorToThePixelSize)
{
    EXPECT_EQ(18u, VX5FontManager::GetSizedFont(Description(12, 1.5f, false, false)).GetPixelSize());
    EXPECT_EQ(11u, VX5FontManager::GetSizedFont(Description(12, 0.99f, false, false)).GetPixelSize());
}

TEST_F(VX5FontManagerSizes, ShouldAnswerTheSameSizedFontForTheSameStyleAndSize)
{
    VX5SizedFont& first = VX5FontManager::GetSizedFont(Description(16, 1.0f, true, false));
    EXPECT_EQ(&first, &VX5FontManager::GetSizedFont(Description(8, 2.0f, true, false)));
    EXPECT_NE(&first, &VX5FontManager::GetSizedFont(Description(16, 1.0f, false, false)));
    EXPECT_EQ(&m_manager->GetFamily("body").GetVariant(VX5FontFamily::Bold), &first.GetVariant());
}

TEST_F(VX5FontManagerSizes, ShouldChooseTheVariantByBoldAndItalic)
{
    VX5FontFamily& body = m_manager->GetFamily("body");
    EXPECT_EQ(&body.GetVariant(VX5FontFamily::BoldItalic),
              &VX5FontManager::GetSizedFont(Description(16, 1.0f, true, true)).GetVariant());
    EXPECT_EQ(&body.GetVariant(VX5FontFamily::Regular),
              &VX5FontManager::GetSizedFont(Description(16, 1.0f, false, true)).GetVariant())
        << "a style without a face falls back to the regular one";
}

TEST_F(VX5FontManagerSizes, ShouldRefuseADescriptionWithoutAFamily)
{
    try
    {
        VX5FontManager::GetSizedFont(VX5FontDesc());
        FAIL();
    }
    catch (const VX5FontManagerException& error)
    {
        EXPECT_STREQ("Font description names no family", error.what());
    }
}

TEST_F(VX5FontManagerSizes, ShouldReadADescriptionFromADefinition)
{
    const ParsedDefinition definition = ParseDefinition(&m_fonts.Application(),
                                                "<text><family>BODY</family><size>1.5</size><emheight>20</emheight>"
                                                "<color>#00f</color><colour>0#f00,100#0f0</colour><bold>true</bold>"
                                                "<strikethrough>true</strikethrough></text>");
    const VX5FontDesc description = VX5FontManager::ReadFontDescription(&m_fonts.Application(), *definition.definition);
    EXPECT_EQ(&m_manager->GetFamily("body"), description.family);
    EXPECT_FLOAT_EQ(1.5f, description.sizeFactor);
    EXPECT_EQ(20, description.emHeight);
    VX5ColourList colours;
    colours.Parse(std::string("0#f00,100#0f0"));
    EXPECT_EQ(colours, description.colours) << "with both, only \"colour\" is read";
    EXPECT_TRUE(description.bold);
    EXPECT_FALSE(description.italic);
    EXPECT_FALSE(description.underline);
    EXPECT_TRUE(description.strikethrough);
}

TEST_F(VX5FontManagerSizes, ShouldReadTheDefaultsAndTheAmericanColourKey)
{
    const ParsedDefinition definition = ParseDefinition(&m_fonts.Application(), "<text><color>#00f</color></text>");
    const VX5FontDesc description = VX5FontManager::ReadFontDescription(&m_fonts.Application(), *definition.definition);
    EXPECT_EQ(nullptr, description.family);
    EXPECT_FLOAT_EQ(1.0f, description.sizeFactor);
    EXPECT_EQ(12, description.emHeight);
    EXPECT_EQ((VX5ColourList(0, 0, 255, 255)), description.colours);
    EXPECT_FALSE(description.bold || description.italic || description.underline || description.strikethrough);
}

TEST_F(VX5FontManagerSizes, ShouldRefuseADefinitionNamingAnUnknownFamily)
{
    const ParsedDefinition definition = ParseDefinition(&m_fonts.Application(), "<text><family>Caption</family></text>");
    EXPECT_THROW(VX5FontManager::ReadFontDescription(&m_fonts.Application(), *definition.definition),
                 VX5FontManagerException);
}
} // namespace
