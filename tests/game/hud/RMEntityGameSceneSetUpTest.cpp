// Tests of the game scene on the sample game's layout: its type, its set-up with the HUD windows, bindings and
// portraits, the missing-window errors, Escape, the HUD handlers, the think's order and its small
// rules (drag threshold, pause pulse, billboard axes, particles, trade routes).
#include "game/hud/RMEntityGameScene.h"

#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/frontend/RMFrontEndLayouts.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/hud/RMEntityGameSceneType.h"
#include "game/scene/ShaderSlot.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Runs the game scene headless on an edited copy of the sample layout and checks its set-up, its
// HUD handlers and its think. The fixture prepares files and a terrain engine, a test loads the
// layout, and adding the scene under the root window runs the set-up, so command line, title scene
// and layout have to be in place before that. From then on tests call handlers or Think directly
// and read the state back from the scene, the game and the global GUI update flags. The
// parameterised tests of the scene's static helpers use no fixture and pass plain values.
constexpr const char* LayoutPath = "resources/entities/gui/scenes/game scene.xnt";

// Reads in binary so that pictures and layout text come through byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A running game on a headless display with the sample game's game-scene layout and pictures in
// the loose files, the world scene's shaders, and a terrain engine.
class RMGameSceneFixture : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        PrepareWorldScene({"GUIBasic.shd", "GUI Textured.shd", "ContextWheel.shd", "PortraitButton.shd",
                           "GUITextShadow.shd", "MiniMapIcons.shd"});
        // A fatal assertion inside PrepareWorldScene only leaves that function, so the set-up has
        // to ask here whether to go on.
        if (HasFatalFailure())
            return;
        const fs::path sample = SampleGameDir() / "Resources";
        for (const fs::directory_entry& image : fs::directory_iterator(sample / "images" / "gui"))
            m_folder.Write("resources/images/gui/" + image.path().filename().string(), ReadText(image.path()));
        m_folder.Write("resources/entities/gui/scenes/world scene.xnt",
                       ReadText(sample / "Entities" / "gui" / "scenes" / "world scene.xnt"));
        // The fonts come with the sample's font registry, which the tests do not load.
        Layout() = ReadText(sample / "Entities" / "gui" / "scenes" / "game scene.xnt");
        // The 7 is the length of the closing tag: for "<font>A</font>" at 0 the closing tag is
        // found at 7, and 7 + 7 - 0 removes all 14 characters. The search then starts over until
        // no font element is left.
        for (size_t at = Layout().find("<font>"); at != std::string::npos; at = Layout().find("<font>"))
            Layout().erase(at, Layout().find("</font>", at) + 7 - at);
        // The pictures are drawn by the on-display tests; here plain windows stand in for them.
        for (size_t at = Layout().find("guisprite, "); at != std::string::npos; at = Layout().find("guisprite, "))
            Layout().replace(at, 11, "guiwindow, ");
        // The old and new text are both 17 characters long, and the new one does not contain the
        // old, so the loop ends once each match is replaced.
        for (size_t at = Layout().find("<class>guisprite<"); at != std::string::npos;
             at = Layout().find("<class>guisprite<"))
            Layout().replace(at, 17, "<class>guiwindow<");
        // The search text has no closing bracket, so an opening tag with attributes is found too.
        // The 16 is the length of "</normalmeshent>", which removes the element with its contents.
        for (size_t at = Layout().find("<normalmeshent"); at != std::string::npos; at = Layout().find("<normalmeshent"))
            Layout().erase(at, Layout().find("</normalmeshent>", at) + 16 - at);
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        // The flags are global and outlive a test, so bits left by an earlier one would otherwise
        // show up in the checks here.
        g_GUIUpdateFlags = 0;
    }
    static std::string& Layout()
    {
        // One string is shared by all tests of the process. SetUp assigns it afresh before
        // editing, so changes do not pile up from test to test.
        static std::string layout;
        return layout;
    }
    // The layout with the window of that name renamed, so that the scene does not find it.
    static std::string Without(const std::string& name)
    {
        // Works on a copy, which leaves the shared layout whole for later use.
        std::string layout = Layout();
        // Matching the complete name element keeps longer names out: "Tooltip" does not hit
        // "TooltipBackground". The window itself stays in the layout with its class and place, and
        // just the lookup by name fails.
        const std::string element = "<name>" + name + "</name>";
        const size_t at = layout.find(element);
        // A name missing from the layout is reported here, since the unchanged text returned would
        // make a missing-window test fail for a less obvious reason.
        EXPECT_NE(std::string::npos, at) << name;
        if (at != std::string::npos)
            layout.replace(at, element.size(), "<name>Renamed" + name + "</name>");
        return layout;
    }
    void LoadLayout(const std::string& layout) const
    {
        // The file must be written before the entity manager reads it two steps below. Both paths
        // name the same loose file, one with forward slashes and one with backslashes.
        m_folder.Write(LayoutPath, layout);
        VX5EntityManager& entities = *App()->GetEntityManager();
        entities.LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\scenes\\world scene.xnt"));
        entities.LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\scenes\\game scene.xnt"));
    }
    // A scene of the loaded type, width x 1, added under the root window: its set-up runs.
    RMEntityGameScene& AddScene(float width = 1.3333f)
    {
        auto* type = static_cast<RMEntityGameSceneType*>(App()->GetEntityManager()->FindType(
            {"RMGameScene", "RMGameScene"}, RMEntityGameScene::ClassId));
        EXPECT_NE(nullptr, type);
        auto* scene = static_cast<RMEntityGameScene*>(App()->GetEntityManager()->CreateFromType(type));
        // The size has to be set before the scene is added, because the set-up runs inside
        // AddChild and the number of portrait slots follows from the width.
        scene->SetSize(width, 1.0f);
        // When the set-up throws, this assignment does not happen and the exception goes on to the
        // test.
        m_result = Root().AddChild(scene, std::string(), 0.0f);
        return *scene;
    }
    // Writes the shared layout over whatever was loaded before, so a test with a changed layout
    // calls LoadLayout and AddScene itself.
    RMEntityGameScene& AddSampleScene(float width = 1.3333f)
    {
        LoadLayout(Layout());
        RMEntityGameScene& scene = AddScene(width);
        EXPECT_EQ(1u, m_result);
        return scene;
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    // Asks the input manager by callback name, so it tells that something is registered under the
    // name, not who registered it.
    bool Registered(const char* name) const
    {
        return App()->GetInputManager().GetCallbackCount(name) > 0;
    }

    uint32_t m_result = 0;
    // The pause icon's text and the key names it shows come from the sample's tables.
    ScopedSampleGameStrings m_strings;
};

// ---- Type and set-up

TEST_F(RMGameSceneFixture, ShouldAnswerTheGameSceneWorldSceneSceneAndWindowClassIds)
{
    LoadLayout(Layout());
    // The lookup asks for the base class id, so it is the dynamic cast below that proves the
    // concrete type.
    VX5EntityBaseType* type =
        App()->GetEntityManager()->FindType({"RMGameScene", "RMGameScene"}, VX5EntityBaseType::ClassId);
    ASSERT_NE(nullptr, dynamic_cast<RMEntityGameSceneType*>(type));
    for (uint32_t id : {VX5FourCC("GMSN"), VX5FourCC("WDSN"), VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("UNKN")})
        EXPECT_TRUE(type->IsKindOf(id)) << id;
    // An id outside the chain guards against an answer of true to everything.
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("GBTN")));
    EXPECT_TRUE(type->CacheResources(0));
    EXPECT_TRUE(type->ReleaseResources());
}

TEST_F(RMGameSceneFixture, ShouldSetUpTheSampleLayoutWithEveryHudWindowAndTheGamePaused)
{
    RMEntityGameScene& scene = AddSampleScene();
    EXPECT_EQ(&scene, Game().GetGameScene());
    // The loop runs to HudSlotCount, so a slot added to the enumeration is checked without a
    // change here, and a failure prints the window's name.
    for (uint32_t slot = 0; slot < RMEntityGameScene::HudSlotCount; ++slot)
        EXPECT_NE(nullptr, scene.GetHudWindow(static_cast<RMEntityGameScene::HudSlot>(slot)))
            << RMEntityGameScene::HudWindowNames[slot];
    EXPECT_TRUE(scene.GetHudInput(RMEntityGameScene::HudCamNorth).IsBound());
    EXPECT_TRUE(scene.GetHudInput(RMEntityGameScene::HudEscMenu).IsBound());
    // The Diplomacy window exists, as the loop above has shown, yet it has no input bound to it.
    EXPECT_FALSE(scene.GetHudInput(RMEntityGameScene::HudDiplomacy).IsBound());
    EXPECT_FALSE(scene.GetHudWindow(RMEntityGameScene::HudScrollPortraitsUp)->IsVisible());
    EXPECT_TRUE(scene.GetHudWindow(RMEntityGameScene::HudCamNorth)->IsVisible());
    EXPECT_EQ(33u, scene.GetPortraitSlotCount());
    // With 33 slots the last index is 32; its button shows that the slots were filled right to the
    // end.
    EXPECT_NE(nullptr, scene.GetPortraitSlots()[32].GetButton());
    // Command slots are not numbered from the top left: index 6 is the top left button and index 2
    // the bottom right one.
    EXPECT_EQ("CommandTopLeft", scene.GetCommandSlot(6).GetButtonName());
    EXPECT_EQ("CommandBottomRight", scene.GetCommandSlot(2).GetButtonName());
    for (const char* key : {"QuickSave", "SlowTime", "StepTime", "PauseTime", "JumpKing", "JumpCapital"})
        EXPECT_TRUE(Registered(key)) << key;
    // A program started with arguments (the tests have none) goes into the game paused.
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    EXPECT_TRUE(Game().IsQuestRefreshPending());
    EXPECT_EQ(0u, g_GUIUpdateFlags) << "the set-up's first think refreshed the HUD";
    EXPECT_EQ(30.0f, scene.GetNewsTimer()) << "the first think caps the timer";
    EXPECT_EQ(0.0f, scene.GetMapRegionTimer()) << "the first think looks the region up at once";
}

// Panels that nothing fills yet (the tooltip, the alert panel) stay hidden over the map, and the quest
// tracker's background fades out while the cursor is away from the tracker, covering only its laid-out
// part: with nothing tracked, a strip of its margins.
TEST_F(RMGameSceneFixture, ShouldKeepTheEmptyPanelsHiddenAndFadeTheTrackerBackgroundOut)
{
    RMEntityGameScene& scene = AddSampleScene();
    // The tooltip windows are looked up on the scene itself, the alert and tracker windows under
    // this one.
    VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    ASSERT_NE(nullptr, items);
    for (const char* name : {"Tooltip", "TooltipBackground"})
    {
        const VX5EntityGUIWindow* window = scene.FindChild(name, VX5EntityBaseType::ClassId, false);
        ASSERT_NE(nullptr, window) << name;
        EXPECT_FALSE(window->IsVisible()) << name;
    }
    for (const char* name : {"AlertBackground", "AlertText"})
    {
        const VX5EntityGUIWindow* window = items->FindChild(name, VX5EntityBaseType::ClassId, false);
        ASSERT_NE(nullptr, window) << name;
        EXPECT_FALSE(window->IsVisible()) << name;
    }

    VX5EntityGUIWindow* panel = items->FindChild("QuestTracker", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIWindow* background = items->FindChild("QuestTrackerBackground", VX5EntityBaseType::ClassId, false);
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, background);
    // The background is put into a half-faded state by hand, so that one step of the fade can be
    // measured.
    background->SetVisible(true);
    background->SetAlpha(0.5f);
    Game().GetGameTime().Advance(100.0f);
    // The fade runs at 1 a second, so a step is the frame time in seconds: at 100 milliseconds
    // alpha goes from 0.5 to 0.4.
    const float step = Game().GetGameTime().GetFrameTime() / 1000.0f;
    // With a step of zero the check after it would hold even if nothing faded.
    ASSERT_GT(step, 0.0f);
    Game().GetQuestManager().UpdateTrackerHover();
    EXPECT_NEAR(0.5f - step, background->GetAlpha(), 1e-5f);
    EXPECT_TRUE(background->IsVisible());
    // The background reaches 0.0125 past the panel on each side, hence 0.025 more in width. The
    // height is compared with 0.025 alone, the two margins with no tracked quest between them.
    EXPECT_NEAR(panel->GetPosition().x - 0.0125f, background->GetPosition().x, 1e-5f);
    EXPECT_NEAR(panel->GetPosition().y - 0.0125f, background->GetPosition().y, 1e-5f);
    EXPECT_NEAR(panel->GetSize().x + 0.025f, background->GetSize().x, 1e-5f);
    EXPECT_NEAR(0.025f, background->GetSize().y, 1e-5f);
    // The limit of 100 frames turns a fade that does not end into a failure instead of an endless
    // loop.
    for (int frame = 0; frame < 100 && background->IsVisible(); ++frame)
        Game().GetQuestManager().UpdateTrackerHover();
    EXPECT_FALSE(background->IsVisible());
    EXPECT_EQ(0.0f, background->GetAlpha());
}

struct PortraitCase
{
    float width;
    uint32_t slots;
};

class RMPortraitCountTest : public testing::TestWithParam<PortraitCase>
{
};

TEST_P(RMPortraitCountTest, ShouldGiveThreeRowsOfTheColumnsTheSidePanelsLeave)
{
    // The function is static and takes only the width, so no scene is needed.
    EXPECT_EQ(GetParam().slots, RMEntityGameScene::PortraitSlotCountFor(GetParam().width));
}

// The counts are multiples of three: 33 is 3 rows of 11 columns, and 54 is 3 rows of 18. A wider
// screen adds columns, not rows.
INSTANTIATE_TEST_SUITE_P(Widths, RMPortraitCountTest,
                         testing::Values(PortraitCase{1.3333f, 33}, PortraitCase{1.7778f, 54},
                                         // Too narrow for one column: still one column of three.
                                         PortraitCase{0.6f, 3}, PortraitCase{0.0f, 3}));

// The message is compared whole, and it need not contain the window's name: EscMenu is reported as
// "Menu" and GeneralPool as "Generals".
struct MissingCase
{
    const char* window;
    const char* message;
};

class RMGameSceneMissingWindowTest : public RMGameSceneFixture, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(RMGameSceneMissingWindowTest, ShouldStopTheSetUpNamingTheWindow)
{
    LoadLayout(Without(GetParam().window));
    try
    {
        // AddSampleScene would not do here, as it writes the full layout back over the one with
        // the renamed window.
        AddScene();
        // Reached only when the set-up did not throw. FAIL records the failure and returns, so it
        // does not end up in the handler below.
        FAIL() << "a layout without " << GetParam().window << " was set up";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(VX5ToWide(GetParam().message), error.GetMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RMGameSceneMissingWindowTest,
    testing::Values(MissingCase{"Items", "Game scene window not found: Items."},
                    MissingCase{"PauseIcon", "Game scene window not found: PauseIcon."},
                    MissingCase{"RolloverIcons", "Game scene window not found: RolloverIcons."},
                    MissingCase{"Tooltip", "Game scene window not found: Tooltip."},
                    MissingCase{"CamNorth", "CamNorth button not found."},
                    MissingCase{"HistoryBack", "CamHistoryBack button not found."},
                    MissingCase{"EscMenu", "Menu button not found."},
                    MissingCase{"GeneralPool", "Generals button not found."},
                    MissingCase{"DecreaseStockpile", "DecreaseStockpile button not found."}));

TEST_F(RMGameSceneFixture, ShouldBindNothingWithoutTheFirstButton)
{
    LoadLayout(Without("CamNorth"));
    EXPECT_THROW(AddScene(), VX5Exception);
    // CamNorth is bound first, and its absence ends the binding, so ZoomAll's key stays free
    // although its window is there.
    EXPECT_FALSE(Registered("CamNorth"));
    EXPECT_FALSE(Registered("CamZoomAll"));
}

TEST_F(RMGameSceneFixture, ShouldBindEveryOtherButtonWithoutTheLastOne)
{
    LoadLayout(Without("DecreaseStockpile"));
    EXPECT_THROW(AddScene(), VX5Exception);
    // Bindings made before the error stay registered; the exception does not take them back.
    for (const char* key : {"CamNorth", "CamZoomAll", "SelectKing", "JumpCapital", "CancelAndMenu", "Assets"})
        EXPECT_TRUE(Registered(key)) << key;
    EXPECT_FALSE(Registered("QuickSave")) << "the steps after the bindings do not run";
}

// Started without arguments, the program shows the start-up menu over the game: opaque at once,
// nothing to save yet, the clock left alone.
TEST_F(RMGameSceneFixture, ShouldOpenTheStartUpMenuWhenTheProgramHasNoArguments)
{
    const ScopedSampleGameStrings strings;
    RMDefineHeadlessTitleScene(*App());
    // The first entry is the program's own name and does not count as an argument. It is set
    // before the scene is added, because the set-up decides about the menu.
    App()->SetCommandLine({L"quendral"});
    AddSampleScene();
    auto* menu = dynamic_cast<RMTitleSceneWindow*>(Root().FindChildOfClass(typeid(RMTitleSceneWindow), false));
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->IsStartMenu());
    EXPECT_TRUE(menu->IsModal());
    EXPECT_FLOAT_EQ(1.0f, menu->GetAlpha());
    // The start-up menu must not hold the clock through the system pause.
    EXPECT_FALSE(Game().GetGameTime().IsSystemPaused());
}

TEST_F(RMGameSceneFixture, ShouldOpenNoMenuWhenTheProgramHasArguments)
{
    const ScopedSampleGameStrings strings;
    // The title scene is defined here too, so that the missing menu is owed to the argument and
    // not to a type that could not be found.
    RMDefineHeadlessTitleScene(*App());
    App()->SetCommandLine({L"quendral", L"resources/campaign.xml"});
    AddSampleScene();
    EXPECT_EQ(nullptr, Root().FindChildOfClass(typeid(RMTitleSceneWindow), false));
}

// ---- Escape

TEST_F(RMGameSceneFixture, ShouldEscapeInItsOrderOfPrecedence)
{
    const ScopedSampleGameStrings strings;
    RMDefineHeadlessTitleScene(*App());
    RMEntityGameScene& scene = AddSampleScene();
    // A dialog open: closed, nothing else.
    App()->GetEntityManager()->DefineType({.className = "RMGeneralPool", .typeName = "RMGeneralPool"});
    scene.GetDialogManager().ToggleDialog(RMDialogManager::GeneralPoolSlot);
    // The long wait keeps the script running through the first Escape, so that finding it
    // afterwards proves that one press does one thing.
    App()->GetScriptManager().RunScriptText(L"wait 100000", L"tutorial");
    scene.CancelAndMenu();
    EXPECT_FALSE(scene.GetDialogManager().AnyDialogOpen());
    ASSERT_NE(App()->GetScriptManager().ScriptsEnd(), App()->GetScriptManager().FindScript(L"tutorial"));
    // The tutorial script: stopped.
    scene.CancelAndMenu();
    EXPECT_EQ(App()->GetScriptManager().ScriptsEnd(), App()->GetScriptManager().FindScript(L"tutorial"));
    // Nothing open, nothing selected: the title menu opens; with it open, Escape does nothing.
    const size_t children = Root().GetChildCount();
    scene.CancelAndMenu();
    // The menu is counted as one more child of the root window. The same count after the next
    // press shows that Escape neither opened a second menu nor closed this one.
    EXPECT_EQ(children + 1, Root().GetChildCount());
    scene.CancelAndMenu();
    EXPECT_EQ(children + 1, Root().GetChildCount());
}

// ---- HUD handlers

TEST_F(RMGameSceneFixture, ShouldScrollThePortraitsDownAndUpButNotAboveTheFirstRow)
{
    RMEntityGameScene& scene = AddSampleScene();
    // At the top the scroll stays at 0, but the handler still sets bit 2 of the update flags.
    scene.OnScrollPortraitsUp();
    EXPECT_EQ(0.0f, scene.GetPortraitScroll());
    EXPECT_EQ(2u, g_GUIUpdateFlags & 2u);
    scene.OnScrollPortraitsDown();
    scene.OnScrollPortraitsDown();
    scene.OnScrollPortraitsUp();
    // Two rows down and one up leave 1, so the scroll counts in rows.
    EXPECT_EQ(1.0f, scene.GetPortraitScroll());
}

TEST_F(RMGameSceneFixture, ShouldTogglePauseAndOpenThePediaAtTheLastTooltipsArticle)
{
    RMEntityGameScene& scene = AddSampleScene();
    // The state before is remembered, so the test holds whichever way the scene came up.
    const bool paused = Game().GetGameTime().IsPaused();
    scene.OnPause();
    EXPECT_NE(paused, Game().GetGameTime().IsPaused());
    // The encyclopedia of the sample game, with its fonts.
    const RMDialogHost host(*App(), scene);
    scene.OnPediaKey();
    const auto* pedia = dynamic_cast<const RMPediaWindow*>(host.Window(RMDialogManager::PediaSlot));
    ASSERT_NE(nullptr, pedia);
    EXPECT_EQ(0u, pedia->GetHistory().GetCurrent()) << "no tooltip shown yet: the home article";
    // The index is looked up by name, so the test does not depend on where the article stands in
    // the string table.
    const uint32_t article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("PediaVale");
    scene.GetShownTooltip().value = article;
    scene.OnPediaKey();
    // Read through the pointer taken after the first press: the second press moves the open window
    // to the article and does not close it or make another.
    EXPECT_EQ(article, pedia->GetHistory().GetCurrent());
}

TEST_F(RMGameSceneFixture, ShouldShowThePauseIconWithTheBoundKeyOnlyWhilePaused)
{
    RMEntityGameScene& scene = AddSampleScene();
    // The text can be read only from the page layout class, so a layout with another kind of
    // window for the icon fails at the assertion below.
    auto* icon = dynamic_cast<VX5EntityGUIPageLayout*>(
        scene.FindChild("Items", VX5EntityBaseType::ClassId, false)->FindChild("PauseIcon", VX5EntityBaseType::ClassId, false));
    ASSERT_NE(nullptr, icon);
    // The scene comes up paused already, so this asks for a pause during a pause, and the icon has
    // to be right all the same.
    Game().SetPaused(true);
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_TRUE(icon->IsDisabled());
    EXPECT_NE(std::wstring::npos, icon->GetText().find(L"Paused: ")) << VX5ToNarrow(icon->GetText());
    EXPECT_NE(std::wstring::npos, icon->GetText().find(L"</key-placeholder>")) << "the placeholder names its key";
    Game().SetPaused(false);
    EXPECT_FALSE(icon->IsVisible());
    EXPECT_FALSE(Game().GetGameTime().IsPaused());
}

struct ZoomCase
{
    float width;
    float distance;
};

class RMZoomAllTest : public testing::TestWithParam<ZoomCase>
{
};

TEST_P(RMZoomAllTest, ShouldViewTheWholeMapFromItsCentreAtLeast125Away)
{
    VX5Vector centre;
    // The map starts at (10, 20), not at the origin, so a centre worked out from the size alone
    // would be wrong. For width 200 the centre is (110, 40).
    const float distance =
        RMEntityGameScene::ZoomAllView(VX5Vector(10.0f, 20.0f), VX5Vector(10.0f + GetParam().width, 60.0f), centre);
    EXPECT_FLOAT_EQ(GetParam().distance, distance);
    EXPECT_FLOAT_EQ(10.0f + GetParam().width / 2.0f, centre.x);
    EXPECT_FLOAT_EQ(40.0f, centre.y);
}

// Width 200 gives 220, which is 1.1 times the width. Width 100 would give 110 and is raised to
// 125, as is an empty width.
INSTANTIATE_TEST_SUITE_P(Maps, RMZoomAllTest,
                         testing::Values(ZoomCase{100.0f, 125.0f}, ZoomCase{200.0f, 220.0f}, ZoomCase{0.0f, 125.0f}));

// ---- The think

TEST_F(RMGameSceneFixture, ShouldThinkItsStepsInOrderInsideItsProfilerSection)
{
    RMEntityGameScene& scene = AddSampleScene();
    // Profiles a single think and returns the tree of sections it opened.
    const VX5ProfilerSection* frame = RMProfileOneFrame([&] { scene.Think(16.0f); });
    ASSERT_NE(nullptr, frame);
    // A single top section means that no step ran outside the think's own section.
    ASSERT_EQ(1u, frame->children.size());
    const VX5ProfilerSection& think = frame->children.front();
    EXPECT_EQ("RMEntityGameScene::Think", think.name);
    Texts steps;
    for (const VX5ProfilerSection& step : think.children)
        steps.push_back(step.name);
    // The sample game has a vector map.
    const Texts expected{"RMEntityWorldScene::Think", "RMEntityGameScene::DoHighlight",
                         "brigadeupdate",             "citythink",
                         "buildingthink",             "particlethink",
                         "RMEntityWorldScene::GetRenderObjects",
                         "fogupdate",                 "vectormapupdate",
                         "fogpatches"};
    Texts own = steps;
    // Without a vector map its step is missing, so the name is put in at index 8, right after
    // "fogupdate", and the same expected list serves both cases.
    if (Game().GetVectorMap() == nullptr)
        own.insert(own.begin() + 8, "vectormapupdate");
    EXPECT_EQ(expected, own);
}

TEST_F(RMGameSceneFixture, ShouldTurnAPressIntoADragOnlyPastTheThreshold)
{
    RMEntityGameScene& scene = AddSampleScene();
    // The drag distance is measured in the scene's own coordinates, so the cursor is converted
    // first. The tests then move the start of the press and leave the cursor where it is.
    const VX5Vector local = scene.ScreenToLocal(App()->GetCursorManager().GetCursorPosition());
    RMEntityWorldScene::MouseAction& action = scene.GetMouseAction();
    action.mode = 0;
    // State 1 is a press that is not yet a drag; state 2 is the drag.
    action.dragState = 1;
    action.start = VX5Vector(local.x + 0.0075f, local.y);
    scene.Think(16.0f);
    EXPECT_EQ(1u, action.dragState) << "5.6e-05 is within the threshold";
    // The squared distance is compared: 0.0075 squared is 0.000056 and stays a press, while 0.0085
    // squared is about 0.000072 and becomes a drag.
    action.start = VX5Vector(local.x + 0.0085f, local.y);
    scene.Think(16.0f);
    EXPECT_EQ(2u, action.dragState);
}

// A trade route that counts its updates and animation steps.
class CountingRoute : public RMTradeRoute
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it itself.
    explicit CountingRoute(RMApp* application) : RMWorldObject(application), RMTradeRoute(application) {}
    void Update() override
    {
        // The override does not call the base class, so the route only counts and does none of its
        // usual work.
        ++updates;
        if (tally != nullptr)
            ++*tally;
    }
    void Animate() override { ++animations; }
    uint32_t updates = 0;
    uint32_t animations = 0;
    // Counted also after the route has gone.
    uint32_t* tally = nullptr;
};

TEST_F(RMGameSceneFixture, ShouldUpdateAndAnimateEveryInitializingTradeRouteEachFrame)
{
    RMEntityGameScene& scene = AddSampleScene();
    std::vector<CountingRoute*> routes;
    // The 25 routes are more than the 20 at which stale routes start to wait, which shows that
    // this limit does not hold back routes still being made.
    for (int k = 0; k < 25; ++k)
    {
        // A route enters the game's route list as it is made.
        auto route = std::make_unique<CountingRoute>(App());
        // The plain pointer is kept before ownership moves to the game, as the unique pointer is
        // empty afterwards.
        routes.push_back(route.get());
        Game().AdoptTradeRoute(std::move(route));
    }
    scene.Think(16.0f);
    for (const CountingRoute* route : routes)
    {
        EXPECT_EQ(1u, route->updates);
        EXPECT_EQ(1u, route->animations);
    }
}

TEST_F(RMGameSceneFixture, ShouldHaveTheObjectsOfAPatchWhoseSightChangedWorkOutTheirFogAgain)
{
    RMEntityGameScene& scene = AddSampleScene();
    RMWorldPatchType type(nullptr, nullptr);
    RMWorldPatch* changed = Game().AddWorldPatch(type.CreateInstance());
    std::unique_ptr<RMWorldPatch> other = type.CreateInstance();
    // The second patch gets a grid position of its own, so the two do not claim the same cell.
    other->SetGridPosition(1, 0);
    RMWorldPatch* unchanged = Game().AddWorldPatch(std::move(other));
    RMSelfTypedBrigade onChanged(App());
    RMSelfTypedBrigade onUnchanged(App());
    changed->AddCmdObject(&onChanged);
    unchanged->AddCmdObject(&onUnchanged);
    // Cleared after the brigades were put on their patches, so that a mark left by that step is
    // not taken for the work of the think.
    onChanged.fogDirty = 0;
    onUnchanged.fogDirty = 0;
    // The player's sight changed on one patch only, which queued it for the upload.
    Game().MarkPatchDirty(changed);

    scene.Think(16.0f);
    EXPECT_EQ(1, onChanged.fogDirty);
    EXPECT_EQ(0, onUnchanged.fogDirty);
    // The think also uses up the request: the patch is clean again and the queue is empty, so the
    // next frame does not repeat the work.
    EXPECT_FALSE(changed->IsDirty());
    EXPECT_TRUE(Game().GetDirtyPatchQueue().patches.empty());
    // The brigades are local to the test while the patches belong to the game, so they are taken
    // off before they are destroyed.
    changed->RemoveCmdObject(&onChanged);
    unchanged->RemoveCmdObject(&onUnchanged);
}

// The game clock runs a day a second from here.
void RunClock(RMGame& game)
{
    // The set-up leaves the game paused, so the clock has to be released before Advance can count
    // days. At 1000 milliseconds a day, Advance(1500) is a day and a half.
    game.SetPaused(false);
    game.GetGameTime().SetMsecInDay(1000.0f);
}

TEST_F(RMGameSceneFixture, ShouldUpdateARouteToBeDeletedOnceAndThenUnlinkIt)
{
    RMEntityGameScene& scene = AddSampleScene();
    uint32_t updates = 0;
    auto route = std::make_unique<CountingRoute>(App());
    // The think removes the route, so its own counter cannot be read afterwards; the tally in the
    // test outlives it.
    route->tally = &updates;
    route->state = RMTradeRoute::StateDelete;
    Game().AdoptTradeRoute(std::move(route));
    RunClock(Game());
    Game().GetGameTime().Advance(1500.0f);
    scene.Think(16.0f);
    // One update and an empty list together show that the route is still updated in the pass that
    // removes it.
    EXPECT_EQ(1u, updates);
    EXPECT_TRUE(Game().GetTradeRoutes().empty());
}

struct StaleRouteCase
{
    int initializing;
    uint32_t staleUpdates;
};

class RMGameSceneStaleRouteTest : public RMGameSceneFixture, public testing::WithParamInterface<StaleRouteCase>
{
};

// Routes out of view wait: more than half a day only while fewer than 20 routes in view or being
// made came before them in the pass, more than a day in any case.
TEST_P(RMGameSceneStaleRouteTest, ShouldUpdateAStaleRouteOutOfViewOnlyBelowTheLimitAndAnOldOneAlways)
{
    RMEntityGameScene& scene = AddSampleScene();
    // These routes keep the state they are made with and are adopted first, so they are counted
    // before the pass reaches the two below.
    for (int k = 0; k < GetParam().initializing; ++k)
        Game().AdoptTradeRoute(std::make_unique<CountingRoute>(App()));
    auto stale = std::make_unique<CountingRoute>(App());
    auto old = std::make_unique<CountingRoute>(App());
    // References are taken before the move, since the pointers are empty once the game owns the
    // routes.
    CountingRoute& staleRoute = *stale;
    CountingRoute& oldRoute = *old;
    stale->state = RMTradeRoute::StateActive;
    old->state = RMTradeRoute::StateActive;
    Game().AdoptTradeRoute(std::move(stale));
    Game().AdoptTradeRoute(std::move(old));
    RunClock(Game());
    Game().GetGameTime().Advance(400.0f);
    // Stamping in between gives the two routes different ages: 800 milliseconds for this one, and
    // 400 + 800 = 1200 for the other.
    staleRoute.StampUpdateTime();
    Game().GetGameTime().Advance(800.0f);
    scene.Think(16.0f);
    EXPECT_EQ(GetParam().staleUpdates, staleRoute.updates) << "0.8 days since its update";
    EXPECT_EQ(1u, oldRoute.updates) << "1.2 days since its update";
    // Neither route is in view or being made, so an update must not bring an animation step with
    // it.
    EXPECT_EQ(0u, staleRoute.animations + oldRoute.animations);
}

// The pair 19 and 20 marks the edge: with 19 routes before it the stale route is still updated,
// with 20 it waits.
INSTANTIATE_TEST_SUITE_P(Passes, RMGameSceneStaleRouteTest,
                         testing::Values(StaleRouteCase{0, 1}, StaleRouteCase{19, 1}, StaleRouteCase{20, 0},
                                         StaleRouteCase{25, 0}));

TEST_F(RMGameSceneFixture, ShouldFadeTheMessageLogBackgroundInUnderTheCursorAndOutAfter)
{
    RMEntityGameScene& scene = AddSampleScene();
    VX5EntityGUIWindow* background = scene.FindChild("MessageLogBackground", VX5EntityBaseType::ClassId, true);
    ASSERT_NE(nullptr, background);
    // Here a plain window stands in for the picture, which the set-up's colour step leaves as it is;
    // the sample's starts hidden like this.
    background->SetVisible(false);
    // The point is given in the window's own coordinates and converted, so it lies inside wherever
    // the layout places the log.
    App()->GetCursorManager().SetCursorPosition(background->LocalToScreen(VX5Vector(0.25f, 0.125f)));
    for (int frame = 0; frame < 5; ++frame)
        scene.Think(50.0f);
    // Five frames of 50 milliseconds are 0.25 seconds, which at 2 a second makes 0.5.
    EXPECT_NEAR(0.5f, background->GetAlpha(), 1e-4f) << "2 a second";
    EXPECT_TRUE(background->IsVisible());
    // A negative height puts the cursor just above the window. The next five frames take 0.25 off,
    // from 0.5 to 0.25.
    App()->GetCursorManager().SetCursorPosition(background->LocalToScreen(VX5Vector(0.25f, -0.1f)));
    for (int frame = 0; frame < 5; ++frame)
        scene.Think(50.0f);
    EXPECT_NEAR(0.25f, background->GetAlpha(), 1e-4f) << "1 a second";
    EXPECT_TRUE(background->IsVisible());
    // Five frames would take off the remaining 0.25; the sixth covers rounding, so that alpha ends
    // at exactly 0 and the window is hidden.
    for (int frame = 0; frame < 6; ++frame)
        scene.Think(50.0f);
    EXPECT_EQ(0.0f, background->GetAlpha());
    EXPECT_FALSE(background->IsVisible());
}

// ---- Small rules of the think

struct PulseCase
{
    double seconds;
    float grey;
};

class RMPausePulseTest : public testing::TestWithParam<PulseCase>
{
};

TEST_P(RMPausePulseTest, ShouldSwingBetweenHalfAndFullGreyEveryHalfSecond)
{
    // The time goes in as an argument, so the pulse can be checked without a running clock.
    EXPECT_FLOAT_EQ(GetParam().grey, RMEntityGameScene::PausePulse(GetParam().seconds));
}

// The rows cover one full swing: up from 0.5 to 1.0 in the first quarter of a second and back by
// the half second, where the next swing begins.
INSTANTIATE_TEST_SUITE_P(Times, RMPausePulseTest,
                         testing::Values(PulseCase{0.0, 0.5f}, PulseCase{0.125, 0.75f}, PulseCase{0.25, 1.0f},
                                         PulseCase{0.375, 0.75f}, PulseCase{0.5, 0.5f}));

TEST_F(RMGameSceneFixture, ShouldPulseThePauseButtonWhilePausedAndRestoreItAfter)
{
    RMEntityGameScene& scene = AddSampleScene();
    VX5EntityGUIWindow* pause = scene.GetHudWindow(RMEntityGameScene::HudPause);
    Game().SetPaused(true);
    scene.Think(16.0f);
    // The clock is not advanced between the think and this line, so both work out the grey from
    // the same time.
    const float grey = RMEntityGameScene::PausePulse(Game().GetGameTime().GetRealSeconds());
    EXPECT_FLOAT_EQ(grey, pause->GetColour()[0]);
    Game().SetPaused(false);
    scene.Think(16.0f);
    // All four channels are compared, so no trace of the grey may stay on the button once the game
    // runs.
    EXPECT_EQ((std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}), pause->GetColour());
}

struct AxesCase
{
    VX5Vector3D view;
    VX5Vector3D right;
    VX5Vector3D up;
};

class RMBillboardAxesTest : public testing::TestWithParam<AxesCase>
{
};

TEST_P(RMBillboardAxesTest, ShouldGiveUnitAxesAcrossAndUpTheView)
{
    VX5Vector3D right;
    VX5Vector3D up;
    // The axes come back through the two reference arguments, and the view goes in with length 1
    // in all the rows below.
    RMEntityGameScene::BillboardAxes(GetParam().view, right, up);
    EXPECT_NEAR(GetParam().right.x, right.x, 1e-5f);
    EXPECT_NEAR(GetParam().right.y, right.y, 1e-5f);
    EXPECT_NEAR(GetParam().right.z, right.z, 1e-5f);
    EXPECT_NEAR(GetParam().up.x, up.x, 1e-5f);
    EXPECT_NEAR(GetParam().up.y, up.y, 1e-5f);
    EXPECT_NEAR(GetParam().up.z, up.z, 1e-5f);
}

// In each row up is the cross product of view and right, and right lies level. The second row
// looks straight down, where a cross product with the vertical would be zero, so right has to come
// out as the x axis all the same. In the third, 0.70710678 is one over the square root of two, a
// view tilted 45 degrees down.
INSTANTIATE_TEST_SUITE_P(
    Views, RMBillboardAxesTest,
    testing::Values(AxesCase{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
                    AxesCase{{0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                    AxesCase{{0.0f, -0.70710678f, 0.70710678f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.70710678f, 0.70710678f}}));

} // namespace
