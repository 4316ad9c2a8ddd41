// Tests of the links of the game's marked-up texts, the camera moves they ask for, the alerts, the discovery of map regions and the cancel action.
#include "game/world/RMGame.h"

#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/camera/CameraLogicActions.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMMapRegion.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// A city that notes how many scripts were running when the camera was sent to it.
class FocusingCity : public RMCity
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it; the
    // initialiser RMCity has for it is not used here.
    explicit FocusingCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    void JumpCameraTo() override
    {
        // The count is taken before the real jump. A 0 therefore means that no script had been
        // started when the camera was sent here.
        scriptsAtFocus = static_cast<int32_t>(GetApplication()->GetScriptManager().GetScripts().size());
        RMCity::JumpCameraTo();
    }
    // Stays -1 until the camera is sent here through JumpCameraTo, which sets it apart from a call
    // made with no scripts running.
    int32_t scriptsAtFocus = -1;
};

class RMGameLinksTest : public RMPatchWorldFixture
{
protected:
    RMGameLinksTest()
    {
        m_scene = std::make_unique<RMEntityGameScene>(App());
        // A zoom and an angle that differ from those of the close view, so that a jump that keeps
        // the view can be told from one that does not.
        Camera().SetZoom(300.0f);
        Camera().SetAngle(1.0f);
        m_city = std::make_unique<FocusingCity>(App());
        m_city->CheckIDConflict(7);
        m_city->SetScriptTag(L"rome");
        m_city->SetPosition(VX5Vector(5.0f, 5.0f));
        // The entry is kept because the city has to be taken out of the list by hand when the test
        // ends.
        m_cityEntry = Game().GetCities().Add(m_city.get(), true);
    }
    ~RMGameLinksTest() override
    {
        // The list refers to the city by pointer, so the entry has to go before the city is
        // destroyed.
        Game().GetCities().Remove(m_cityEntry);
        m_city.reset();
        m_scene.reset();
        // The fog switch is a global and one test turns it off; setting it here restores it even
        // when that test fails.
        g_fogOfWar = true;
    }

    CameraLogic& Camera() const { return Game().GetStrategyCamera(); }
    // The animated jump in the camera's jump slot: its target, zoom distance and angle.
    void ExpectJump(const VX5Vector& target, float zoom, float angle) const
    {
        // The cast is not checked at run time, so it relies on the jump slot holding nothing but
        // an ActionJump.
        const auto* jump = static_cast<const CameraLogic::ActionJump*>(Camera().GetAction(CameraLogic::SlotJump));
        // In a helper, ASSERT leaves only the helper and the calling test goes on. It still
        // prevents the null pointer from being used below.
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->GetTarget(), target);
        // The action keeps its zoom as an exponent of ZoomBase, so the power turns it back into a
        // distance. The tolerance grows with the zoom: for 300 it is 0.003.
        EXPECT_NEAR(std::pow(CameraLogic::ZoomBase, jump->GetTargetZoomLinear()), zoom, zoom * 1e-5f);
        // The remainder drops whole turns, so angles of 1 and 1 + 2 pi count as equal.
        EXPECT_NEAR(std::remainder(jump->GetTargetAngle() - angle, 2.0f * std::numbers::pi_v<float>), 0.0f, 1e-5f);
    }
    // The expected zoom and angle are the ones the fixture gave the camera.
    void ExpectKeptView(const VX5Vector& target) const { ExpectJump(target, 300.0f, 1.0f); }
    void ExpectCloseView(const VX5Vector& target) const { ExpectJump(target, 125.0f, 4.712389f); }
    bool HasJumped() const { return Camera().GetAction(CameraLogic::SlotJump) != nullptr; }
    static std::unique_ptr<VX5XMLTree> Anchor(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
    {
        auto anchor = std::make_unique<VX5XMLTree>(L"a");
        for (const auto& [name, value] : attributes)
            anchor->SetAttribute(name, new VX5XMLCData(value));
        return anchor;
    }
    std::vector<std::wstring> ScriptNames() const
    {
        std::vector<std::wstring> names;
        for (const VX5Script* script : App()->GetScriptManager().GetScripts())
            names.push_back(script->GetName());
        return names;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    std::unique_ptr<FocusingCity> m_city;
    VX5PtrListIterTypes::tracked_iterator<RMCity> m_cityEntry;
};

TEST_F(RMGameLinksTest, ShouldMoveTheCameraBeforeRunningTheScriptOfTheSameAnchor)
{
    // Both flags are needed for the city to count as seen, which is what lets the jump keep the
    // view.
    m_city->fogHidden = 0;
    m_city->discovered = 1;
    // The script is listed first on purpose: the order of the attributes does not decide the order
    // of the effects. Its wait keeps it in the manager's list, so that it can still be found after
    // the call.
    Game().AnchorCallback(*Anchor({{L"script", L"wait 1"}, {L"gototag", L"rome"}}));
    EXPECT_EQ(m_city->scriptsAtFocus, 0);
    ExpectKeptView(VX5Vector(5.0f, 5.0f));
    // The name a script gets when its anchor has no id.
    EXPECT_EQ(ScriptNames(), std::vector<std::wstring>{L"anchorscript"});
}

TEST_F(RMGameLinksTest, ShouldNameTheScriptByTheAnchorsId)
{
    Game().AnchorCallback(*Anchor({{L"script", L"wait 1"}, {L"id", L"intro"}}));
    EXPECT_EQ(ScriptNames(), std::vector<std::wstring>{L"intro"});
}

TEST_F(RMGameLinksTest, ShouldJumpWithTheCloseViewToWhatThePlayerHasNotSeen)
{
    Game().AnchorCallback(*Anchor({{L"gotoid", L"7"}}));
    ExpectCloseView(VX5Vector(5.0f, 5.0f));
    // A city that has not been seen is reached without its JumpCameraTo, so the count is still -1.
    // Only the seen case goes through the city itself.
    EXPECT_EQ(m_city->scriptsAtFocus, -1);

    m_city->fogHidden = 0;
    m_city->discovered = 1;
    // A jump that keeps the view takes zoom and angle from the camera, so they are set again to
    // make the expected values certain after the first jump.
    Camera().SetZoom(300.0f);
    Camera().SetAngle(1.0f);
    Game().GotoObjectById(7);
    ExpectKeptView(VX5Vector(5.0f, 5.0f));
}

TEST_F(RMGameLinksTest, ShouldJumpWithTheCloseViewToABrigadeInFog)
{
    RMSelfTypedBrigade brigade(App());
    brigade.CheckIDConflict(8);
    brigade.SetScriptTag(L"legion");
    brigade.SetPosition(VX5Vector(3.0f, 2.0f));
    // Having been discovered is not enough: a brigade that is now hidden by fog gets the close
    // view.
    brigade.fogHidden = 1;
    brigade.discovered = 1;

    Game().GotoObjectByTag(L"legion");
    ExpectCloseView(VX5Vector(3.0f, 2.0f));
    // The brigade lives on the stack, so the game's list has to let go of it before the test
    // returns.
    Game().GetBrigades().clear();
}

TEST_F(RMGameLinksTest, ShouldLeaveTheCameraForATagOrIdThatNamesNothing)
{
    // Both lookups fail without raising, unlike a position that lies on no patch.
    Game().AnchorCallback(*Anchor({{L"gototag", L"carthage"}, {L"gotoid", L"99"}}));
    EXPECT_FALSE(HasJumped());
}

TEST_F(RMGameLinksTest, ShouldFollowNoLinkWithoutAGameScene)
{
    m_scene.reset();
    // The tag names a real city and the script would run, so it is only the missing scene that
    // stops both.
    Game().AnchorCallback(*Anchor({{L"gototag", L"rome"}, {L"script", L"wait 1"}}));
    EXPECT_FALSE(HasJumped());
    EXPECT_TRUE(ScriptNames().empty());
}

TEST_F(RMGameLinksTest, ShouldKeepTheViewOnADiscoveredCellAndUseTheCloseViewElsewhere)
{
    // Cell (1, 2) of patch (1, 0): x 12.96 to 14.4, z 2.88 to 4.32.
    Patch(1, 0)->GetFog()[2 * 8 + 1] = 0;
    // The patch is 8 cells of 1.44 wide, so patch column 1 starts at x 11.52 and its cell 1 at
    // 12.96. Row 2 starts at z 2.88, which makes the cell index 2 * 8 + 1 = 17. The position 13.5,
    // 3.5 lies inside that cell.
    Game().AnchorCallback(*Anchor({{L"gotopos", L"13.5, 3.5"}}));
    ExpectKeptView(VX5Vector(13.5f, 3.5f));
    // The second argument asks for the close view even where the cell is discovered.
    Game().MoveCameraTo(VX5Vector(13.5f, 3.5f), true);
    ExpectCloseView(VX5Vector(13.5f, 3.5f));
    // Without that request the cell decides. x 20 is 8.48 into the patch, so it falls in column 5,
    // which is still undiscovered.
    Game().MoveCameraTo(VX5Vector(20.0f, 3.5f), false);
    ExpectCloseView(VX5Vector(20.0f, 3.5f));
}

TEST_F(RMGameLinksTest, ShouldRefuseAPositionThatDoesNotReadOrLiesOnNoPatch)
{
    try
    {
        // The semicolon stands where the comma should be, so the text does not read as two
        // numbers.
        Game().AnchorCallback(*Anchor({{L"gotopos", L"13.5; 3.5"}}));
        ADD_FAILURE() << "a position that does not read was taken";
    }
    catch (const VX5BadLexicalCast& error)
    {
        EXPECT_STREQ(error.what(), "Bad lexical cast.");
    }
    // This text reads well, but x 50 is outside the patches. The message prints both coordinates
    // with two decimals.
    EXPECT_EQ(ErrorOf([&] { Game().AnchorCallback(*Anchor({{L"gotopos", L"50, 3.25"}})); }),
              L"Error trying to move camera to pos (50.00, 3.25). Patch not found at that location");
    // Neither failure leaves a jump behind: the position is checked before the camera is touched.
    EXPECT_FALSE(HasJumped());
}

TEST_F(RMGameLinksTest, ShouldOpenTheQuestWindowOnTheNamedTaskAndTheArticle)
{
    const ScopedLanguageTables tables({VX5LanguageGameTable});
    const RMDialogHost host(*App(), *m_scene);
    VX5XMLTree quest(L"quest");
    quest.AddChild(new VX5XMLTree(L"ObjectiveFile", new VX5XMLCData(VX5ToWide(TestDataFile("quests/siege.xml")))));
    Game().GetQuestManager().Load(quest);
    RMQuestObjective& siege = *Game().GetQuestManager().GetObjectives().front();
    static constexpr std::string_view Article = "<p>The legions</p>";
    std::string legions = "Legions";
    VX5Language::FindTable(VX5LanguageGameTable).AddString(legions, Article.data(), Article.data() + Article.size(), true);

    // The part before the dot names the objective and the part after it the task. One anchor
    // carries both links and both windows open from the same call.
    Game().AnchorCallback(*Anchor({{L"questlog", L"siege.walls"}, {L"href", L"Legions"}}));
    EXPECT_TRUE(m_scene->GetDialogManager().IsDialogOpen(RMDialogManager::QuestSlot));
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &siege);
    EXPECT_EQ(RMQuestWindow::GetSelectedTask(), siege.GetTasks().front().get());
    // The dynamic cast gives null when the slot is empty or holds another kind of window, and the
    // next line catches both.
    const auto* pedia = dynamic_cast<const RMPediaWindow*>(host.Window(RMDialogManager::PediaSlot));
    ASSERT_NE(pedia, nullptr);
    EXPECT_EQ(pedia->GetHistory().GetCurrent(), VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Legions"));

    // An empty name opens the quest log on what it showed.
    Game().AnchorCallback(*Anchor({{L"questlog", L""}}));
    EXPECT_EQ(RMQuestWindow::GetSelectedObjective(), &siege);
    // The selection is static and points at an objective that belongs to this game, so it must not
    // outlast the test.
    RMQuestWindow::ResetSelection();
}

TEST_F(RMGameLinksTest, ShouldGiveEachQueuedCaptionTheNextIdAndItsOwnCopy)
{
    RMCaptionManager& captions = m_scene->GetCaptionManager();
    VX5XMLTree content(L"p", new VX5XMLCData(L"Raid"));
    captions.QueueCaption(content, 2.0);
    // The same tree is queued twice, so the ids show that they count captions and not different
    // contents.
    captions.QueueCaption(content, 0.1);
    const auto& queued = captions.GetQueuedCaptions();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued.front().id, 1u);
    EXPECT_EQ(queued.back().id, 2u);
    EXPECT_EQ(queued.back().duration, 0.1);
    EXPECT_EQ(queued.back().start, 0.0);
    // Each caption needs its own copy, because the content is a local of the caller and may be
    // gone by the time the caption is shown.
    EXPECT_NE(queued.front().text.get(), &content);
    EXPECT_EQ(queued.front().text->GetName(), L"p");
}

TEST_F(RMGameLinksTest, ShouldEndARunningCutsceneInsteadOfCancelling)
{
    const RMDialogHost host(*App(), *m_scene);
    m_scene->GetDialogManager().ToggleDialog(RMDialogManager::QuestSlot);
    // The long wait keeps the script running until the cancel action ends it.
    App()->GetScriptManager().RunScriptText(L"wait 100", L"cutscene");
    Game().OnCancelAndMenu();
    EXPECT_TRUE(ScriptNames().empty());
    EXPECT_TRUE(m_scene->GetDialogManager().AnyDialogOpen()) << "the cutscene ends, the scene is not asked";
    // With the cutscene gone, the same action now reaches the scene. One press thus ends the
    // cutscene and leaves the dialogs for the next.
    Game().OnCancelAndMenu();
    EXPECT_FALSE(m_scene->GetDialogManager().AnyDialogOpen()) << "the scene's Escape closes the dialogs";
}

// Region "Gallia": two spans on patches (0, 0) and (1, 0), one into patch column 3, which does
// not exist; the game string 1019 makes its log message.
class RMGameDiscoverRegionTest : public RMGameLinksTest
{
protected:
    RMGameDiscoverRegionTest() : m_tables({VX5LanguageGameTable})
    {
        // Static, because the names are handed over as plain character pointers, which have to
        // stay valid after this constructor returns. They are built once and used again by the
        // later tests.
        static std::vector<std::string> storage;
        static std::vector<const char*> names;
        if (names.empty())
        {
            for (uint32_t k = 1; k <= RMGame::RegionDiscoveredMessage; ++k)
                storage.push_back("String" + std::to_string(k));
            // The pointers are taken only after all the strings are stored, since a growing vector
            // moves its strings and would leave earlier pointers dangling.
            for (const std::string& name : storage)
                names.push_back(name.c_str());
        }
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table.RegisterNames(names, {});
        SetMessage("<p>Found <b id=\"region\"></b>. <a id=\"gotoanchor\">Look</a></p>");
        m_region.name = "Gallia";
        m_region.wideName = L"Gallia";
        m_region.centre = VX5Vector(12.5f, 7.25f);
        // A span is a row, its first column and its last column, both included. With 8 columns to
        // a patch, columns 6 to 9 of row 1 cross from patch 0 into patch 1, and column 24 falls in
        // patch column 3.
        m_region.cellSpans = {{1, 6, 9}, {2, 7, 7}, {0, 24, 25}};
        for (const VX5Vector& point : {VX5Vector(2.0f, 1.0f), VX5Vector(20.0f, 3.0f), VX5Vector(4.0f, 9.0f)})
            m_region.outline.AddPoint(point);
        m_region.objectives = {&m_objectives[0], &m_objectives[1]};
        m_objectives[0].SetRecord(&m_records[0]);
        m_objectives[1].SetRecord(&m_records[1]);
        // One objective starts undiscovered and the other discovered, so the tests can see that
        // the first is changed and the second is left as it was.
        m_records[1].discovered = true;
    }
    static void SetMessage(const char* text)
    {
        std::string name = "String" + std::to_string(RMGame::RegionDiscoveredMessage);
        VX5Language::FindTable(VX5LanguageGameTable).AddString(name, text, text + std::char_traits<char>::length(text), true);
    }
    uint8_t Fog(uint32_t column, uint32_t cell) const { return Patch(column, 0)->GetFog()[cell]; }

    ScopedLanguageTables m_tables;
    RMMapRegion m_region;
    RMQuestObjectiveData m_records[2];
    RMQuestObjective m_objectives[2];
};

TEST_F(RMGameDiscoverRegionTest, ShouldPostTheAlertAndTheLogMessageOfAFirstDiscovery)
{
    // Set beforehand so that the test can see the discovery clear it.
    m_scene->SetLabelRegion(&m_region);
    Game().DiscoverRegion(m_region);

    const auto& alerts = m_scene->GetCaptionManager().GetQueuedCaptions();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().duration, 4.0);
    const VX5XMLTree& alert = *alerts.front().text;
    EXPECT_EQ(alert.GetName(), L"p");
    EXPECT_EQ(*alert.GetAttribute(L"align")->GetText(), L"center");
    EXPECT_EQ(*alert.GetChildren().front()->AsDataAny()->GetText(), L"Gallia Discovered");
    EXPECT_EQ(m_scene->GetLabelRegion(), nullptr);

    ASSERT_EQ(m_scene->GetLogMessages().size(), 1u);
    const RMEntityGameScene::MessageLogItem& entry = m_scene->GetLogMessages().front();
    EXPECT_EQ(entry.sound, 4u);
    EXPECT_EQ(entry.continued, false);
    const VX5XMLTree* label = entry.message->FindChildByAttribute(L"region", true);
    ASSERT_NE(label, nullptr);
    // The name is looked for in the last child because the element marked "region" starts out
    // empty and the name is put into it.
    EXPECT_EQ(*label->GetChildren().back()->AsDataAny()->GetText(), L"Gallia");
    const VX5XMLTree* anchor = entry.message->FindChildByAttribute(L"gotoanchor", true);
    ASSERT_NE(anchor, nullptr);
    // The link is a script for the camera, built from the region's centre of 12.5 and 7.25. A
    // player who clicks it goes through the same anchor handling as the other links.
    EXPECT_EQ(*anchor->GetAttribute(L"script")->GetText(), L"cameramove -move 12.5 7.25 -zoom 3.0");

    EXPECT_EQ(Game().GetQuestManager().GetDiscoveredRegions(), std::vector<std::wstring>{L"Gallia"});
    EXPECT_TRUE(m_objectives[0].IsDiscovered());
    EXPECT_TRUE(m_objectives[1].IsDiscovered());
    EXPECT_TRUE(m_region.discovered);
}

TEST_F(RMGameDiscoverRegionTest, ShouldRevealTheSpansThatHaveAPatchAndGrowTheDiscoveredArea)
{
    Game().DiscoverRegion(m_region);

    // Row 1, columns 6 to 9: cells 14 and 15 of patch 0, then 8 and 9 of patch 1; row 2, column 7.
    for (const uint32_t cell : {14u, 15u, 23u})
        EXPECT_EQ(Fog(0, cell) & RMWorldPatch::Undiscovered, 0) << cell;
    // Only the one flag is tested, because the fog byte of a cell can hold other bits too. Cells
    // 13 and 10, checked next, lie just outside the two ends of the span and must stay
    // undiscovered.
    for (const uint32_t cell : {8u, 9u})
        EXPECT_EQ(Fog(1, cell) & RMWorldPatch::Undiscovered, 0) << cell;
    EXPECT_NE(Fog(0, 13) & RMWorldPatch::Undiscovered, 0);
    EXPECT_NE(Fog(1, 10) & RMWorldPatch::Undiscovered, 0);
    // The corners are taken axis by axis over the outline points and need not be points
    // themselves: the maximum takes its 20 from the second point and its 9 from the third.
    EXPECT_EQ(Game().GetDiscoveredMinimum(), VX5Vector(2.0f, 1.0f));
    EXPECT_EQ(Game().GetDiscoveredMaximum(), VX5Vector(20.0f, 9.0f));
}

TEST_F(RMGameDiscoverRegionTest, ShouldPostNothingForARegionDiscoveredBefore)
{
    m_region.discovered = true;
    Game().DiscoverRegion(m_region);
    EXPECT_TRUE(m_scene->GetCaptionManager().GetQueuedCaptions().empty());
    EXPECT_TRUE(m_scene->GetLogMessages().empty());
    EXPECT_TRUE(Game().GetQuestManager().GetDiscoveredRegions().empty());
    // The cells are revealed even so; being discovered before holds back only the alert, the log
    // message and the word to the quests.
    EXPECT_EQ(Fog(0, 14) & RMWorldPatch::Undiscovered, 0);
}

TEST_F(RMGameDiscoverRegionTest, ShouldRevealNothingWithFogOfWarOff)
{
    g_fogOfWar = false;
    Game().DiscoverRegion(m_region);
    EXPECT_EQ(m_scene->GetCaptionManager().GetQueuedCaptions().size(), 1u);
    EXPECT_NE(Fog(0, 14) & RMWorldPatch::Undiscovered, 0);
    // The starting value of the minimum, high enough for the first outline point to lower it. With
    // the fog off the outline is not added to the discovered area.
    EXPECT_EQ(Game().GetDiscoveredMinimum(), VX5Vector(5000.0f, 5000.0f));
}

TEST_F(RMGameDiscoverRegionTest, ShouldPostAMessageWithoutTheMarkedElementsAllTheSame)
{
    SetMessage("<p>A new land.</p>");
    Game().DiscoverRegion(m_region);
    ASSERT_EQ(m_scene->GetLogMessages().size(), 1u);
    // The message has no marked element, so the region's name and the camera link have nowhere to
    // go. Its paragraph keeps its single text child and is posted as it is.
    EXPECT_EQ(m_scene->GetLogMessages().front().message->FindChild(L"p", false)->GetChildren().size(), 1u);
}

TEST_F(RMGameDiscoverRegionTest, ShouldTellTheQuestsWithoutAGameScene)
{
    // Only the alert and the log need the scene. The quests and the region's own flag must be
    // updated without it.
    m_scene.reset();
    Game().DiscoverRegion(m_region);
    EXPECT_EQ(Game().GetQuestManager().GetDiscoveredRegions(), std::vector<std::wstring>{L"Gallia"});
    EXPECT_TRUE(m_region.discovered);
}
} // namespace
