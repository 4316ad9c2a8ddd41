// Tests of VX5EntityManager over the sample game folder, mounted as start-up mounts it, with the
// engine's built-in prototypes.
#include "vx5/Entities/VX5EntityManager.h"

#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
VX5EntitySpec Spec(const std::string& className, const std::string& typeName)
{
    return VX5EntitySpec{.className = className, .typeName = typeName};
}

// The sample game's loose files as "DFLT" and its entity archive as "ENTS", and the built-in
// prototypes.
class VX5EntityManagerSampleGame : public testing::Test
{
protected:
    // Runs before each test, so each one has its own application and manager, and no types or use
    // counts carry over. Mounting defines no types; the tests load the definitions themselves.
    VX5EntityManagerSampleGame()
    {
        MountSampleGame(m_application);
    }

    VX5EntityManager& Manager() { return m_application.Entities(); }

    // Both members exist before the constructor body runs, so the capture is already active while
    // the folder is mounted. The exact text expected in ShouldLoadTwoSampleFilesOneByOne therefore
    // also relies on mounting writing nothing.
    TestApplication m_application;
    ScopedDebugCapture m_debug;
};

struct SampleTypeCase
{
    const char* className;
    const char* typeName;
    // May be the type's own id or that of a base: "guiframe" is asked for as "GSPG" and
    // "guibutton" once as "GUIE".
    const char* classId; // one the type must be of
};

// Adds parameters to the existing fixture through WithParamInterface. TestWithParam could not be
// used, because it derives from testing::Test too and would bring in that base a second time.
class VX5EntityManagerSampleGameTypes : public VX5EntityManagerSampleGame,
                                        public testing::WithParamInterface<SampleTypeCase>
{
};

// Packs the ids of the table at run time with the first character in the top byte, as VX5FourCC
// does: "TPCH" gives 0x54504348. The text must have four characters; a shorter one could be read
// past its end.
uint32_t IdOf(const char* text)
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}
} // namespace

TEST_P(VX5EntityManagerSampleGameTypes, ShouldMakeEntitiesOfTheSampleTypesByClassAndTypeName)
{
    const SampleTypeCase& c = GetParam();
    // Stops the test here if loading fails, because AddEntity would otherwise throw about a
    // missing type and hide the real cause.
    ASSERT_TRUE(Manager().LoadAllEntityFiles());
    // This also checks the class: AddEntity throws when the type does not answer the id, so a
    // result is proof of both the names and the class.
    const std::unique_ptr<VX5EntityBase> entity(
        Manager().AddEntity(Spec(c.className, c.typeName), IdOf(c.classId)));
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(Spec(c.className, c.typeName), entity->GetType()->GetSpec());
    EXPECT_EQ(1, entity->GetType()->GetUseCount());
}

// The rows pair the definitions with ids from different levels of the class chain. "UNKN" for the
// cursor is the weakest check, since the base of all types answers it, while "LFTM" or "GINP"
// accepts only that kind of type.
INSTANTIATE_TEST_SUITE_P(Definitions, VX5EntityManagerSampleGameTypes,
                         testing::Values(SampleTypeCase{"guiscene", "welcomescene", "SCNE"},
                                         SampleTypeCase{"guiscene", "titlescene", "WIND"},
                                         SampleTypeCase{"guiwindow", "titlemenupanel", "WIND"},
                                         SampleTypeCase{"guiwindow", "cursor", "UNKN"},
                                         SampleTypeCase{"guibutton", "menubutton", "GUIE"},
                                         SampleTypeCase{"guibutton", "smallbutton", "GBTN"},
                                         SampleTypeCase{"guiframe", "menuframe", "GSPG"},
                                         SampleTypeCase{"guimessagebox", "messagebox", "SCNE"},
                                         SampleTypeCase{"guiinputbox", "namebox", "MSBX"},
                                         SampleTypeCase{"console", "console", "SCNE"},
                                         SampleTypeCase{"guiinput", "welcomename", "GINP"},
                                         SampleTypeCase{"terrainpatch", "meadow", "TPCH"},
                                         SampleTypeCase{"objectmesh", "bannerpole", "MESH"},
                                         SampleTypeCase{"loftmesh", "townwall", "LFTM"},
                                         SampleTypeCase{"skeleton", "bannerbones", "SKEL"},
                                         SampleTypeCase{"morphmesh", "bannerflap", "MORM"}));

TEST_F(VX5EntityManagerSampleGame, ShouldRefuseAnEntityOfTheWrongClass)
{
    ASSERT_TRUE(Manager().LoadAllEntityFiles());
    // The two ways of adding refuse differently: by class and type name the call throws, and by
    // type name alone it answers null.
    EXPECT_THROW(Manager().AddEntity(Spec("guibutton", "menubutton"), VX5FourCC("SCNE")), VX5Exception);
    EXPECT_EQ(nullptr, Manager().AddEntityByTypeName("cursor", VX5FourCC("SCNE")));
    // The same name with a class that the cursor does have. It shows that the null above came from
    // the class and not from a missing type.
    const std::unique_ptr<VX5EntityBase> cursor(Manager().AddEntityByTypeName("cursor", VX5FourCC("WIND")));
    EXPECT_NE(nullptr, cursor);
}

TEST_F(VX5EntityManagerSampleGame, ShouldResolveTheVariablesOfASampleScene)
{
    ASSERT_TRUE(Manager().LoadAllEntityFiles());
    const std::unique_ptr<VX5EntityBase> scene(
        Manager().AddEntity(Spec("guiscene", "titlescene"), VX5FourCC("WIND")));
    ASSERT_NE(nullptr, scene);
    float value = 0.0f;
    // The path is accepted both as "Vars." and, below, as "Self.Vars." in front of the variable
    // name.
    EXPECT_EQ(1u, scene->ResolveVariableText("Vars.menuleft", &value, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(0.35f, value);
    // a variable may use one defined before it
    EXPECT_EQ(1u, scene->ResolveVariableText("Self.Vars.menuwidth", &value, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(0.3f, value);
}

// The loading scene is of the game's own class now; the engine reads the other scenes and the cursor.
TEST_F(VX5EntityManagerSampleGame, ShouldLoadTwoSampleFilesOneByOne)
{
    // Only these two files are loaded, so the test also shows that each of them can be read
    // without the rest of the folder.
    Manager().LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\scenes\\title scene.xnt"));
    Manager().LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\gui elements\\cursor.xnt"));
    EXPECT_NE(nullptr, Manager().FindType(Spec("guiscene", "titlescene"), VX5FourCC("WIND")));
    EXPECT_NE(nullptr, Manager().FindType(Spec("guiwindow", "cursor"), VX5FourCC("WIND")));
    // The paths are repeated with their backslashes and blanks, and each load adds one complete
    // line. The comparison is exact, so any other notice while loading would fail it.
    EXPECT_EQ("Parsing Config File resources\\entities\\gui\\scenes\\title scene.xnt ...Done\n"
              "Parsing Config File resources\\entities\\gui\\gui elements\\cursor.xnt ...Done\n",
              m_debug.Text());
}

TEST_F(VX5EntityManagerSampleGame, ShouldReloadTheSampleTypesWithoutAddingAny)
{
    ASSERT_TRUE(Manager().LoadAllEntityFiles());
    // The files are unchanged between the load and the reload, so the definitions must be matched
    // to the existing types and the number of types must stay the same.
    const size_t count = Manager().GetTypes().size();
    EXPECT_TRUE(Manager().ReloadAllTypes());
    EXPECT_EQ(count, Manager().GetTypes().size());
}
