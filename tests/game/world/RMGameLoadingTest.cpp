// Tests of a game start: the queue RMGame::Load builds, the scenario it chooses, the ground-cover types
// and the steps that do the least until their layers are built.
#include "game/RMLoadingTestSupport.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/ComposerLoadItem.h"
#include "game/world/EntityLoadItem.h"
#include "game/world/GlobalsLoadItem.h"
#include "game/world/MapLoadItem.h"
#include "game/world/NullLoadItem.h"
#include "game/world/OggConvertLoadItem.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/ScenarioLoadItem.h"
#include "game/world/SoundDesignerLoadItem.h"
#include "game/world/SoundGroupLoadItem.h"
#include "game/world/TextureLoadItem.h"
#include "game/world/UnitModeLoadItem.h"
#include "game/world/VectorMapLoadItem.h"
#include "platform/PlatformClock.h"
#include "support/HeadlessApplication.h"
#include "support/ImageFiles.h"
#include "support/TestPaths.h"
#include "tools/RMMapWriter.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Frames a game start of the test's folder takes at most, fades included.
constexpr int MaxFrames = 2000;

// Adds writers for the ground-cover and sound files to the loading fixture. They write into the
// test's own folder, so a test calls them before the load or step that reads the file.
class RMGameLoadingTest : public RMLoadingFixture
{
protected:
    void WriteGroundCover(const std::string& patches) const
    {
        // Patches go in unescaped under one root element. A second call writes the same path
        // again, which lets one test load two different lists in turn.
        m_folder.Write("resources/data/groundcover.xnt",
                       "<?xml version=\"1.0\"?>\n<groundcover>\n" + patches + "\n</groundcover>\n");
    }
    // The least sound design a game start loads: a GUI sound file without records.
    void WriteSoundDesign() const
    {
        m_folder.Write("resources/sounds/gui sounds.xnt", "<?xml version=\"1.0\"?>\n<guisounds></guisounds>\n");
        WriteQuietMusicAndAtmosphere();
    }
    static std::string Patch(const std::string& name, const std::string& style)
    {
        // The name is an attribute but the style is a child element. Neither is escaped, so both
        // must be plain text that XML allows.
        return "<gcpatch name=\"" + name + "\"><shaderstyle>" + style + "</shaderstyle></gcpatch>";
    }
};

TEST_F(RMGameLoadingTest, ShouldQueueTheTwelveStepsInOrderUnderTheRootWindow)
{
    // Load answers 0 without a root window or a screen, so this set-up has to come before it.
    PrepareLoadingScene();
    ASSERT_EQ(1u, Game().Load());
    RMEntityLoadingScene* scene = Game().GetLoadingScene();
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(1u, App()->GetRootWindow()->GetChildCount());
    EXPECT_EQ(scene, App()->GetRootWindow()->GetChildren().front());
    EXPECT_EQ(0.0f, scene->GetDepth());
    EXPECT_EQ("RMGameScene", scene->GetNextSceneClass());
    EXPECT_EQ("RMGameScene", scene->GetNextSceneType());
    const VX5RootWindow& root = *App()->GetRootWindow();
    // The scene is one unit high and as wide as the window's aspect ratio: a window of 1600 by 900
    // would give a width of about 1.78.
    EXPECT_FLOAT_EQ(root.GetWidth() / root.GetHeight(), scene->GetSize().x);
    EXPECT_EQ(1.0f, scene->GetSize().y);
    std::vector<std::string> kinds;
    // typeid on the dereferenced item gives the class the step was made as, so comparing the names
    // checks the kind and the order of the steps at once. The list has fourteen entries, the
    // twelve steps and the two empty ones around them.
    for (const auto& item : scene->GetQueue())
        kinds.push_back(typeid(*item).name());
    // The scene's set-up puts an empty step at the front and the closing step at the back.
    const std::vector<std::string> expected = {
        typeid(NullLoadItem).name(),      typeid(OggConvertLoadItem).name(), typeid(SoundDesignerLoadItem).name(),
        typeid(SoundGroupLoadItem).name(), typeid(ComposerLoadItem).name(),  typeid(EntityLoadItem).name(),
        typeid(EntityLoadItem).name(),     typeid(GlobalsLoadItem).name(),   typeid(VectorMapLoadItem).name(),
        typeid(MapLoadItem).name(),        typeid(ScenarioLoadItem).name(),  typeid(TextureLoadItem).name(),
        typeid(UnitModeLoadItem).name(),   typeid(NullLoadItem).name()};
    EXPECT_EQ(expected, kinds);
    // The cast is unchecked and rests on the order compared above: counting the empty step at the
    // front as 0, the scenario step stands at 10.
    EXPECT_EQ(L"resources\\campaign.xml", static_cast<const ScenarioLoadItem&>(*scene->GetQueue()[10]).GetPath());
    EXPECT_EQ(L"Strings::LoadingDone", scene->GetQueue().back()->GetTitle());
    EXPECT_TRUE(static_cast<bool>(g_pageLinkCallback));
}

// A scenario named on the command line with a map of its own name in its data folder is read on that map; the
// campaign keeps the campaign map.
struct ScenarioMapCase
{
    // The first entry is the program's own name, as in a real command line; a scenario, if there
    // is one, follows it.
    std::vector<std::wstring> arguments;
    // The path the map step is expected to show as its detail.
    std::wstring map;
};

class RMGameLoadingMapTest : public RMGameLoadingTest, public testing::WithParamInterface<ScenarioMapCase>
{
};

TEST_P(RMGameLoadingMapTest, ShouldQueueTheMapOfTheScenarioNamedWhenItHasOne)
{
    // An empty map file is enough, because the test looks at the queue and runs none of its steps.
    // The file is there in all three cases, so the last one also shows that its mere presence does
    // not displace the campaign map.
    m_folder.Write("resources/data/tutorial.map", "");
    App()->SetCommandLine(GetParam().arguments);
    PrepareLoadingScene();
    ASSERT_EQ(1u, Game().Load());
    RMEntityLoadingScene* scene = Game().GetLoadingScene();
    ASSERT_NE(nullptr, scene);
    // Place 9 is the map step, just before the scenario step at 10.
    EXPECT_EQ(GetParam().map, scene->GetQueue()[9]->GetDetail());
}

// The first case finds tutorial.map beside the named tutorial.xml. The second names other.xml, for
// which no map was written, and the third names no scenario; both fall back to the default map.
INSTANTIATE_TEST_SUITE_P(Scenarios, RMGameLoadingMapTest,
                         testing::Values(ScenarioMapCase{{L"quendral", L"resources/tutorial.xml"},
                                                         L"resources/data/tutorial.map"},
                                         ScenarioMapCase{{L"quendral", L"resources/other.xml"}, MapLoadItem::FileName},
                                         ScenarioMapCase{{L"quendral"}, MapLoadItem::FileName}));

TEST_F(RMGameLoadingTest, ShouldRefuseALayoutWithoutOneOfItsControls)
{
    PrepareLoadingScene();
    std::string layout = LoadingSceneLayout();
    const size_t name = layout.find("<name>Title</name>");
    // The 18 characters are the whole element, 6 for the opening tag, 5 for the name and 7 for the
    // closing tag. If the layout lost its title element, find would answer npos and replace would
    // throw std::out_of_range.
    layout.replace(name, 18, "<name>Other</name>");
    // The changed layout has to be on disk before Load, which reads it while it builds the scene.
    m_folder.Write("resources/entities/gui/scenes/loading scene.xnt", layout);
    try
    {
        Game().Load();
        // FAIL leaves the test at once, so the checks after the catch block run just when an
        // exception of the expected type was caught.
        FAIL() << "a layout without its title was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Loading scene control not found: Title", error.GetMessage());
    }
    // A load that throws must leave nothing half built: no loading scene in the game and no child
    // under the root window.
    EXPECT_EQ(nullptr, Game().GetLoadingScene());
    EXPECT_EQ(0u, App()->GetRootWindow()->GetChildCount());
}

TEST_F(RMGameLoadingTest, ShouldAnswerZeroWithoutARootWindow)
{
    EXPECT_EQ(0u, Game().Load());
    EXPECT_EQ(nullptr, Game().GetLoadingScene());
}

TEST_F(RMGameLoadingTest, ShouldAnswerZeroWithoutAScreen)
{
    // The qualified call runs the base class's Init and bypasses any override. The root window
    // exists afterwards, as the last check relies on, so the missing screen is what makes Load
    // answer 0.
    App()->VX5App::Init();
    m_folder.Write("resources/entities/gui/scenes/loading scene.xnt", LoadingSceneLayout());
    EXPECT_EQ(0u, Game().Load());
    EXPECT_EQ(nullptr, Game().GetLoadingScene());
    EXPECT_EQ(0u, App()->GetRootWindow()->GetChildCount());
}

// Writes the small set of files that every step of the queue can get through, then drives the root
// window frame by frame until the loading scene has given way to the game scene.
TEST_F(RMGameLoadingTest, ShouldRunTheWholeQueueToTheGameScene)
{
    PrepareLoadingScene();
    // The game scene's layout: plain windows under the names its set-up looks for, the selection
    // bar's icon group, and the types it makes.
    const auto window = [](const std::string& name)
    {
        return "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>" + name + "</name></guielement>";
    };
    std::string items;
    // The names come from the game scene's own list, so a window added there gets its layout
    // element here without a change to the test.
    for (const char* name : RMEntityGameScene::HudWindowNames)
        items += window(name);
    items += window("PauseIcon") + window("RolloverIcons");
    for (const char* name : {"BuildingLight", "UnitAttackLight", "UnitVisibleLight", "AlertBackground"})
        items += window(name);
    // These two are not plain windows: the alert text is a page and the selection icons are a
    // sprite group, each with a type of its own that is defined further down in the same layout.
    items += "<guielement><ent type=\"stringlist\">guipage, alerttext</ent><name>AlertText</name></guielement>";
    items += "<guielement><ent type=\"stringlist\">guispritegroup, selecticons</ent><name>SelectIcons</name></guielement>";
    m_folder.Write("resources/entities/gui/scenes/game scene.xnt",
                   "<?xml version=\"1.0\"?>\n<entity><class>RMGameScene</class><type>RMGameScene</type>"
                   "<guielement><ent type=\"stringlist\">guiscene, items</ent><name>Items</name></guielement>" +
                       window("Tooltip") +
                       "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Caption</name></guielement>"
                       "</entity>\n<entity><class>guiscene</class><type>items</type>" + items +
                       "</entity>\n<entity><class>guiwindow</class><type>part</type></entity>\n"
                       "<entity><class>guipage</class><type>text</type></entity>\n"
                       "<entity><class>guipage</class><type>alerttext</type></entity>\n"
                       // The context wheel's sprite groups.
                       "<entity><class>guispritegroup</class><type>contextwheelsprites</type></entity>\n"
                       "<entity><class>guispritegroup</class><type>contextwheelframesprites</type></entity>\n"
                       // The selection bar's icons and its ten buttons.
                       "<entity><class>guispritegroup</class><type>selecticons</type></entity>\n"
                       "<entity><class>guibutton</class><type>brigadeselportrait</type></entity>\n");
    // The rules step throws without its file, as the next test shows, and the queue would stop
    // there.
    WriteGlobals("<constwall1cost>500</constwall1cost>");
    // A map of no sections' content; the map step reads it one stage a frame.
    m_folder.Write("resources/data/Korthen_full.map", RMMapWriter().Write());
    // The scenario is written under the default campaign path, which is the one chosen when the
    // command line names none.
    m_folder.Write("resources/campaign.xml", "<scenario><gamephase>intro</gamephase></scenario>");
    // A vector map without layers.
    m_folder.Write("resources/data/strategymap.xml", "<?xml version=\"1.0\"?>\n<quendral:vectormap>\n</quendral:vectormap>\n");
    WriteSoundDesign();
    ASSERT_EQ(1u, Game().Load());
    PlatformFakeClock clock;
    // The clock can be set only after Load has made the scene. It is a local declared before the
    // loop, so it outlives the frames that use it.
    Game().GetLoadingScene()->SetClock(clock);
    // The scene is asked for afresh in each round because it goes away during one of the Think
    // calls. The frame limit turns a queue that hangs into a failed check below instead of an
    // endless test.
    for (int frame = 0; frame < MaxFrames && Game().GetLoadingScene() != nullptr; ++frame)
        App()->GetRootWindow()->Think(16.0f);
    EXPECT_EQ(nullptr, Game().GetLoadingScene());
    ASSERT_NE(nullptr, Game().GetGameScene());
    EXPECT_EQ(App()->GetRootWindow(), Game().GetGameScene()->GetParent()) << "the root window owns the game scene";
    EXPECT_NE(nullptr, App()->GetSoundDesigner());
}

TEST_F(RMGameLoadingTest, ShouldStopTheQueueAtTheRulesStepWithoutARulesFile)
{
    PrepareLoadingScene();
    // The sound designer step comes before the rules step and throws when its file is missing, so
    // the sound files are needed for the queue to get as far as the rules.
    WriteSoundDesign();
    ASSERT_EQ(1u, Game().Load());
    bool failed = false;
    for (int frame = 0; frame < MaxFrames && !failed && Game().GetLoadingScene() != nullptr; ++frame)
    {
        try
        {
            // An exception thrown by a step passes out through Think to the caller, and the flag
            // then ends the loop, so no frame runs after the error.
            App()->GetRootWindow()->Think(16.0f);
        }
        catch (const VX5Exception& error)
        {
            failed = true;
            EXPECT_EQ(L"Could not read the game rules file resources\\data\\globals.xnt.", error.GetMessage());
        }
    }
    // Without this check the test would also pass if the loop ran out of frames and no step had
    // thrown.
    EXPECT_TRUE(failed);
    EXPECT_EQ(nullptr, Game().GetGameScene());
}

struct ScenarioCase
{
    // The command line handed to the choice, program name first.
    std::vector<std::wstring> arguments;
    // The paths for which the file check answers yes. They are compared as exact strings, so a
    // slash and a backslash make different paths.
    std::set<std::wstring> campaignFiles;
    bool savedGame; // the saved-games folder holds "autosave.QuendralSaveGame"
    const wchar_t* expected; // "*" stands for the saved game's full path
};

class RMGameScenarioChoice : public RMLoadingFixture, public testing::WithParamInterface<ScenarioCase>
{
};

TEST_P(RMGameScenarioChoice, ShouldChooseTheCampaignFileOrTheSavedGame)
{
    // Campaign files are simulated by the predicate below, but saved games are looked for in a
    // real folder, so this one is made on disk.
    const fs::path saved = m_folder.Path() / "saves";
    fs::create_directories(saved);
    if (GetParam().savedGame)
        m_folder.Write("saves/autosave.QuendralSaveGame", "saved");
    const auto exists = [](const std::wstring& path) { return GetParam().campaignFiles.count(path) != 0; };
    const std::wstring chosen = RMGame::ChooseScenarioPath(GetParam().arguments, exists, saved.wstring());
    const std::wstring expected = std::wstring(GetParam().expected) == L"*"
                                      ? (saved / "autosave.QuendralSaveGame").wstring()
                                      : std::wstring(GetParam().expected);
    EXPECT_EQ(expected, chosen);
}

// With no file found the answer is still campaign.xml. The packed campaign.fi.gz is taken before
// campaign.fi. A save that nobody named does not displace the campaign, and a named file wins even
// if the check does not know it. In the sixth case "-x" is passed over and "autosave" becomes the
// save's full path; without that save, the last case gets the word back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMGameScenarioChoice,
    testing::Values(ScenarioCase{{L"quendral"}, {}, false, L"resources\\campaign.xml"},
                    ScenarioCase{{L"quendral"}, {L"resources\\campaign.xml.gz"}, false, L"resources\\campaign.xml.gz"},
                    ScenarioCase{{L"quendral"},
                                 {L"resources\\campaign.fi", L"resources/campaign.fi.gz"},
                                 false,
                                 L"resources/campaign.fi.gz"},
                    ScenarioCase{{L"quendral"}, {L"resources\\campaign.fi"}, true, L"resources\\campaign.fi"},
                    ScenarioCase{{L"quendral", L"mycampaign.xml"}, {L"resources\\campaign.fi"}, false, L"mycampaign.xml"},
                    ScenarioCase{{L"quendral", L"-x", L"autosave"}, {}, true, L"*"},
                    ScenarioCase{{L"quendral", L"autosave"}, {}, false, L"autosave"}));

TEST_F(RMGameLoadingTest, ShouldReadTheSampleGroundCoverWithItsCropIndex)
{
    // copy_file does not make missing folders, so the target folder has to exist first.
    fs::create_directories(m_folder.Path() / "resources/data");
    fs::copy_file(SampleGameDir() / "Resources/data/groundcover.xnt", m_folder.Path() / "resources/data/groundcover.xnt");
    Game().LoadGroundCover();
    ASSERT_EQ(3u, Game().GetGroundCoverTypes().size());
    const RMGroundCoverType& grass = *Game().GetGroundCoverTypes()[0];
    EXPECT_EQ("grass", grass.GetName());
    // Two clumps of two meshes each.
    ASSERT_EQ(2u, grass.objects.size());
    EXPECT_EQ(2u, grass.objects[0]->entries.size());
    EXPECT_EQ(2u, grass.objects[1]->entries.size());
    EXPECT_EQ(30.0f, grass.maxFadeEnd);
    EXPECT_EQ(RMGroundCoverType::StyleTrees, Game().GetGroundCoverTypes()[1]->GetShaderStyle());
    EXPECT_EQ(RMGroundCoverType::StyleCrops, Game().GetGroundCoverTypes()[2]->GetShaderStyle());
    // The index counts from 0 in the order of the file, so the crop type is the third and last of
    // the sample.
    EXPECT_EQ(2, RMGame::GetCropIndex());
}

TEST_F(RMGameLoadingTest, ShouldTakeTheLaterOfTwoCropTypesAndFindItAfreshByEveryLoad)
{
    // The name decides, not the style: the first patch has the crops style and the third the trees
    // style, yet the third one's place, 2, is the answer. The mixed case also shows that names and
    // styles are matched without regard to case.
    WriteGroundCover(Patch("cropsdense", "crops") + Patch("grass", "Basic") + Patch("CropsDense", "TREES"));
    Game().LoadGroundCover();
    EXPECT_EQ(3u, Game().GetGroundCoverTypes().size());
    EXPECT_EQ(2, RMGame::GetCropIndex()) << "the later one, found without case";
    EXPECT_EQ(1u, Game().GetGroundCoverTypes()[2]->GetShaderStyle());
    // The crop index is static and belongs to no single game object. The second list has no crop
    // type, so an index left over from the first load would show up as 2 instead of -1.
    WriteGroundCover(Patch("grass", "basic"));
    Game().LoadGroundCover();
    EXPECT_EQ(1u, Game().GetGroundCoverTypes().size());
    EXPECT_EQ(-1, RMGame::GetCropIndex()) << "found afresh by every load, so none here";
}

TEST_F(RMGameLoadingTest, ShouldReadTheGroundCoverInTheBraceFormToo)
{
    // In this form the types stand at the top without a root element, a line that starts with # is
    // a comment, and braces hold what child elements hold in XML. The second obj line gives just a
    // mesh name and leaves its numbers out.
    m_folder.Write("resources/data/groundcover.xnt", "# its types at the top\ngcpatch = @\n{\nshaderstyle = Trees\n"
                                                     "clump = @\n{\nspacing = 0.05\nobj = tuft, 1, 0.5, 2\nobj = bush\n}\n"
                                                     "numpatches = 1, 0, 2\n}\n");
    Game().LoadGroundCover();
    ASSERT_EQ(1u, Game().GetGroundCoverTypes().size());
    const RMGroundCoverType& type = *Game().GetGroundCoverTypes()[0];
    EXPECT_EQ(RMGroundCoverType::StyleTrees, type.GetShaderStyle());
    ASSERT_EQ(1u, type.objects.size());
    // The spacing is not kept as written: 0.05 in the file is 0.1 after the load.
    EXPECT_EQ(0.1f, type.objects[0]->spacing);
    ASSERT_EQ(2u, type.objects[0]->entries.size());
    EXPECT_EQ("bush", type.objects[0]->entries[1].meshName);
    // The three numbers of the file fill the first three places, a 0 included, and the fourth,
    // which is not given, is 1. The outer parentheses keep the macro from splitting the braces at
    // their commas.
    EXPECT_EQ((std::array<uint32_t, 4>{1, 0, 2, 1}), type.variantCounts);
}

TEST_F(RMGameLoadingTest, ShouldLeaveTheGroundCoverEmptyWithoutAFileOrPatches)
{
    // The first load puts one type in the list, so the empty list after the file is removed shows
    // that a load without a file also clears what was there.
    WriteGroundCover(Patch("grass", "basic"));
    Game().LoadGroundCover();
    fs::remove(m_folder.Path() / "resources/data/groundcover.xnt");
    Game().LoadGroundCover();
    EXPECT_TRUE(Game().GetGroundCoverTypes().empty());
    WriteGroundCover("<other/>");
    Game().LoadGroundCover();
    EXPECT_TRUE(Game().GetGroundCoverTypes().empty());
}

TEST_F(RMGameLoadingTest, ShouldRefuseAnUnknownShaderStyleWithTheTypeName)
{
    WriteGroundCover(Patch("moss", "glow"));
    try
    {
        Game().LoadGroundCover();
        // ADD_FAILURE records the failure and goes on, unlike FAIL, which would return from the
        // test.
        ADD_FAILURE() << "the style was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Unrecognized groundcover shader style (glow) in moss.", error.GetMessage());
    }
}

TEST_F(RMGameLoadingTest, ShouldFinishAnEntityStepWhosePatternMatchesNothingAtOnce)
{
    // The total is known as soon as the step is made, so a pattern without matches is done before
    // any call to Step or Run.
    EntityLoadItem item(App(), L"*.nothing");
    EXPECT_EQ(0u, item.GetTotal());
    EXPECT_TRUE(item.IsDone());
}

TEST_F(RMGameLoadingTest, ShouldReadTheEntityFilesBelowResources)
{
    m_folder.Write("Resources/Entities/a.xnt", "<entity><class>guiwindow</class><type>first</type></entity>\n");
    m_folder.Write("Resources/Entities/deeper/b.xnt", "<entity><class>guiwindow</class><type>second</type></entity>\n");
    // This file matches the pattern but lies outside the entities folder, so it must neither count
    // in the total nor define its type.
    m_folder.Write("outside.xnt", "<entity><class>guiwindow</class><type>third</type></entity>\n");
    EntityLoadItem item(App(), L"*.xnt");
    EXPECT_EQ(2u, item.GetTotal());
    EXPECT_FALSE(item.GetDetail().empty());
    float progress = 0.0f;
    // One call to Run does the work of the whole step: both files are read and the progress is at
    // 1 when it returns.
    EXPECT_EQ(1, item.Run(&progress));
    EXPECT_EQ(1.0f, progress);
    const VX5EntityManager& entities = *App()->GetEntityManager();
    EXPECT_NE(nullptr, entities.FindType({.className = "guiwindow", .typeName = "first"}, VX5EntityManager::AnyClass));
    EXPECT_NE(nullptr, entities.FindType({.className = "guiwindow", .typeName = "second"}, VX5EntityManager::AnyClass));
    EXPECT_EQ(nullptr, entities.FindType({.className = "guiwindow", .typeName = "third"}, VX5EntityManager::AnyClass));
}

// A texture of the hints file that must stay loaded ("allowcleanup" off) or may be released.
struct HintedTexture
{
    std::string file;
    bool allowCleanup;
};

// Sets up textures for the texture step. The hints make a texture known to the resource manager
// before its image is needed, so a test can write the image later, or write one that cannot be
// read.
class RMGameTextureStepTest : public RMGameLoadingTest
{
protected:
    // A device and a fresh resource manager holding the hints file's textures, in its order.
    void PrepareTextures(const std::vector<HintedTexture>& textures) const
    {
        // The retry test calls this once for each of its cases within one app, so the display is
        // attached just the first time.
        if (App()->GetDisplay() == nullptr)
            AttachHeadlessDisplay(*App(), 16, 16);
        // The old manager is replaced so that the textures of an earlier call are gone. The retry
        // test uses the step's work counter as an index into its own list, which fits only while
        // the manager holds that call's textures alone.
        App()->SetResourceManager(nullptr);
        auto* resources = new VX5ResourceManager();
        App()->SetResourceManager(resources);
        resources->Init(App());
        std::string hints = "<?xml version=\"1.0\"?>\n<texturehints>\n";
        for (const HintedTexture& texture : textures)
            hints += std::string("<hint><allowcleanup>") + (texture.allowCleanup ? "true" : "false") +
                     "</allowcleanup><filename>resources\\images\\" + texture.file + "</filename></hint>\n";
        m_folder.Write("resources/images/texturehints.xnt", hints + "</texturehints>\n");
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(resources->LoadTextureHints("resources\\images\\texturehints.xnt"));
    }
    void WriteImage(const std::string& file) const
    {
        m_folder.Write("resources/images/" + file, MakePNGFile(MakeSolidTexels(2, 2, 10, 20, 30, 255)));
    }
    void WriteUnreadableImage(const std::string& file) const
    {
        // The file exists but is no image, so the failure comes from reading it and not from a
        // missing file.
        m_folder.Write("resources/images/" + file, "not an image");
    }
    bool IsCached(const std::string& file) const
    {
        // FindTexture's answer is used directly, so the texture must already be known, through a
        // hint or an earlier GetTexture.
        return App()->GetResourceManager()->FindTexture("resources\\images\\" + file)->IsCached();
    }
    std::string LogText() const
    {
        const fs::path log = m_folder.Path() / "log.txt";
        // The log may not exist yet when nothing was written to it; that counts as empty text.
        return fs::exists(log) ? ReadWholeFile(log) : std::string();
    }
};

TEST_F(RMGameTextureStepTest, ShouldLoadOnlyTheTexturesThatMustStayOneResourceAStep)
{
    PrepareTextures({{"loose.png", true}, {"kept.png", false}});
    WriteImage("loose.png");
    WriteImage("kept.png");
    WriteImage("plain.png");
    // A texture that no hint names is passed over too.
    App()->GetResourceManager()->GetTexture("resources\\images\\plain.png", VX5ResourceManager::TextureNoCache)->Release();
    TextureLoadItem item(App());
    // Before its first step the step counts as done and names nothing.
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(L"", item.GetDetail());
    std::vector<std::wstring> details;
    std::vector<float> progresses;
    float progress = 0.0f;
    // The loop tests at its end because the step counts as done before its first call; a plain
    // while loop would run no step at all.
    do
    {
        EXPECT_EQ(1, item.Step(&progress));
        details.push_back(item.GetDetail());
        progresses.push_back(progress);
    } while (!item.IsDone());
    // The detail names the resource that comes next, not the one just handled. Step one passes
    // over loose.png and shows kept.png at 1/3, step two loads kept.png and shows plain.png at
    // 2/3, and step three passes over plain.png and leaves the detail empty at 1.
    EXPECT_EQ((std::vector<std::wstring>{L"resources\\images\\kept.png", L"resources\\images\\plain.png", L""}), details);
    EXPECT_EQ((std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}), progresses);
    EXPECT_TRUE(IsCached("kept.png"));
    EXPECT_FALSE(IsCached("loose.png"));
    EXPECT_FALSE(IsCached("plain.png"));
    // The step holds no use of what it loaded.
    EXPECT_EQ(0, App()->GetResourceManager()->FindTexture("resources\\images\\kept.png")->GetReferenceCount());
    EXPECT_EQ(0u, item.GetSkippedCount());
}

TEST_F(RMGameTextureStepTest, ShouldFinishAtOnceWithoutResources)
{
    PrepareTextures({});
    TextureLoadItem item(App());
    float progress = 0.0f;
    EXPECT_EQ(1, item.Step(&progress));
    EXPECT_TRUE(item.IsDone());
    // With no resources there is no share to work out, so the progress must be set to 1 outright.
    EXPECT_EQ(1.0f, progress);
}

TEST_F(RMGameTextureStepTest, ShouldRetryATextureThatCannotBeHadAndGiveUpAfterFiftyFramesInARow)
{
    struct Case
    {
        // For each kept texture, the frames in which its image cannot be read.
        std::vector<int> unreadableFrames;
        // How many steps answer 0, which means that the texture was not had and is tried again in
        // the next frame.
        int zeroAnswers;
        // How many textures the step gives up.
        uint32_t skipped;
    };
    // With 49 unreadable frames the 50th attempt succeeds. With 50, the 50th failure gives the
    // texture up and does not answer 0, so there are 49 zeros and one skip; 1000 ends the same
    // way. In the fifth case 30 and 30 add up to 60 failures, but neither texture reaches 50 by
    // itself. The last case gives 49 + 49 = 98 zeros and skips the first texture.
    const Case cases[] = {
        {{3}, 3, 0},
        {{49}, 49, 0},
        {{50}, 49, 1},
        {{1000}, 49, 1},
        // The count of failed frames starts again with each texture.
        {{30, 30}, 60, 0},
        {{50, 49}, 98, 1},
    };
    int caseNumber = 0;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(caseNumber);
        std::vector<HintedTexture> textures;
        for (size_t index = 0; index < test.unreadableFrames.size(); ++index)
        {
            // The case number keeps the names apart, since images made readable for an earlier
            // case stay in the folder.
            textures.push_back({"case" + std::to_string(caseNumber) + "_" + std::to_string(index) + ".png", false});
            WriteUnreadableImage(textures.back().file);
        }
        PrepareTextures(textures);

        TextureLoadItem item(App());
        int zeroAnswers = 0;
        int framesOnTexture = 0;
        float progress = 0.0f;
        // Frame 0 is let through because the step counts as done before it has run. The upper
        // limit ends the loop if the step should keep retrying for ever.
        for (int frame = 0; frame < 5000 && (frame == 0 || !item.IsDone()); ++frame)
        {
            const uint32_t place = item.GetWorkCounter();
            // The image becomes readable just before the attempt that follows the given number of
            // failures: with 3, frames 0 to 2 fail and frame 3 loads it.
            if (place < textures.size() && framesOnTexture == test.unreadableFrames[place])
                WriteImage(textures[place].file);
            const float before = progress;
            // Each load attempt is reported on the standard output, an unreadable image on the error output.
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const int32_t answer = item.Step(&progress);
            testing::internal::GetCapturedStderr();
            testing::internal::GetCapturedStdout();
            if (answer == 0)
            {
                ++zeroAnswers;
                // The step keeps its place and its progress.
                EXPECT_EQ(place, item.GetWorkCounter());
                EXPECT_EQ(before, progress);
                EXPECT_FALSE(item.IsDone());
            }
            // Counts the frames spent on the current texture and starts again at 0 once the work
            // counter has moved on, whether the texture was loaded or skipped.
            framesOnTexture = item.GetWorkCounter() == place ? framesOnTexture + 1 : 0;
        }
        EXPECT_TRUE(item.IsDone());
        EXPECT_EQ(1.0f, progress);
        EXPECT_EQ(test.zeroAnswers, zeroAnswers);
        EXPECT_EQ(test.skipped, item.GetSkippedCount());
        // In every case with a skip it is the first texture that is given up. Its name holds the
        // case number, so a line logged by an earlier case cannot match here.
        const std::string skippedLine =
            "Texture not loaded in 50 frames, skipped: resources\\images\\" + textures.front().file;
        EXPECT_EQ(test.skipped != 0, LogText().find(skippedLine) != std::string::npos) << LogText();
        ++caseNumber;
    }
}

TEST_F(RMGameLoadingTest, ShouldWalkTheScenarioStatesWithTheirTitles)
{
    m_folder.Write("resources/campaign.xml", "<scenario><difficulty>expert</difficulty></scenario>");
    ScenarioLoadItem item(App(), L"resources\\campaign.xml");
    std::vector<std::wstring> titles;
    float progress = 0.0f;
    while (!item.IsDone())
    {
        // The title is read before each step and so belongs to the state about to run. Four steps
        // give four titles, the second of them empty.
        titles.push_back(item.GetTitle());
        item.Step(&progress);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Strings::ParsingScenario", L"", L"Strings::LoadingScenario",
                                         L"Strings::CleaningScenario"}),
              titles);
    EXPECT_EQ(1.0f, progress);
    EXPECT_EQ(L"resources\\campaign.xml", item.GetDetail());
    // The difficulty set in the file has reached the game by the time the step is done.
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
}

TEST_F(RMGameLoadingTest, ShouldWalkTheBrigadeAndBuildingTypesForTheirMeshes)
{
    // The types are defined before the step is made, because its detail names the first one
    // straight away. The guiwindow type is passed over, so the work counter ends at 1 and not 2.
    DefineType("brigade", "legion");
    DefineType("guiwindow", "panel");
    UnitModeLoadItem item(App());
    EXPECT_FALSE(item.IsDone());
    EXPECT_EQ(L"legion", item.GetDetail());
    // The progress pointer may be null for a caller that does not need the value.
    EXPECT_EQ(1, item.Run(nullptr));
    EXPECT_EQ(1u, item.GetWorkCounter());
}

TEST_F(RMGameLoadingTest, ShouldMakeTheSoundDesignerOnce)
{
    WriteSoundDesign();
    SoundDesignerLoadItem item(App());
    EXPECT_FALSE(item.IsDone());
    float progress = 0.0f;
    EXPECT_EQ(1, item.Step(&progress));
    RMSoundDesigner* designer = App()->GetSoundDesigner();
    EXPECT_NE(nullptr, designer);
    EXPECT_TRUE(item.IsDone());
    // One more call after the step is done must keep the designer that is there; a second one
    // would show as a different pointer.
    item.Step(&progress);
    EXPECT_EQ(designer, App()->GetSoundDesigner());
}

TEST_F(RMGameLoadingTest, ShouldRefuseAGameStartWhoseSoundDesignDoesNotLoad)
{
    SoundDesignerLoadItem item(App());
    try
    {
        item.Step(nullptr);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Could not initialize sound designer.", error.GetMessage()) << "the GUI sound file is missing";
    }
    // The designer is already set in the app when the step throws, and it stays there with its
    // background caching off. The assertion guards the use of the pointer in the next check.
    ASSERT_NE(nullptr, App()->GetSoundDesigner());
    EXPECT_FALSE(App()->GetSoundDesigner()->IsBackgroundCaching());
}
} // namespace
