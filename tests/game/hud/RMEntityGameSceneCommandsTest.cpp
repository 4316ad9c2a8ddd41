// Tests of the command grid on the sample game's command definitions: the nine cells the front selected
// object's menu fills, their buttons kept while a cell names the same command, the click that gives
// a command or explains a refusal, the scene's dispatch of the chosen command and the message-log
// report of a refusal.
#include "game/hud/RMEntityGameScene.h"

#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/units/RMEntityFormation.h"
#include "vx5/2d/VX5LineSegment.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMFormationManager.h"
#include "game/units/RMPathRegion.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Adds nothing to the shared fixture but gives these tests their own suite name and the
// parameterized fixtures below a common base. The tests read two records that the fixture keeps:
// m_sounds for sounds played, and m_executed for commands given, written as "brigade:command".
class RMEntityGameSceneCommandsTest : public RMGameSceneCommandsFixture
{
};

// ---- The grid's cells

struct CellCase
{
    // Cells count from the bottom left, three to a row: slot = 3 * row + column, so 0 to 2 are the
    // bottom row and 6 to 8 the top one.
    uint32_t slot;
    // Expected top left corner of the button in scene units, where y grows downwards.
    float x;
    float y;
};

// Needs no scene or game, because CommandButtonPosition is static and works from the scene width
// and the slot alone.
class RMCommandButtonPositionTest : public testing::TestWithParam<CellCase>
{
};

TEST_P(RMCommandButtonPositionTest, ShouldPlaceTheCellByItsColumnFromTheLeftAndItsRowFromTheBottom)
{
    // A 4/3 scene.
    const VX5Vector corner = RMEntityGameScene::CommandButtonPosition(4.0f / 3.0f, GetParam().slot);
    EXPECT_NEAR(GetParam().x, corner.x, 1e-6f);
    EXPECT_NEAR(GetParam().y, corner.y, 1e-6f);
}

// Columns and rows are both 0.05625 apart. Slot 6 is column 0, row 2: x stays at 1.1536458 and y
// is 0.93125 - 2 * 0.05625 = 0.81875. Slot 4 is one step right of and one step above slot 0.
INSTANTIATE_TEST_SUITE_P(Cells, RMCommandButtonPositionTest,
                         testing::Values(CellCase{6, 1.1536458f, 0.81875f}, CellCase{0, 1.1536458f, 0.93125f},
                                         CellCase{4, 1.2098958f, 0.875f}, CellCase{8, 1.2661458f, 0.81875f},
                                         CellCase{2, 1.2661458f, 0.93125f}));

// Covers the whole path from selection to grid: one brigade is selected, SetContextCommands reads
// its menu, and each cell is checked for command, visibility, button and error.
TEST_F(RMEntityGameSceneCommandsTest, ShouldFillTheNineCellsOfTheMainPageForOneSelectedBrigade)
{
    RMRecordingBrigade& brigade = Brigade("A");
    Select({&brigade});
    m_scene->SetContextCommands();
    // Indexed by slot, so the first line here is the bottom row on the screen. An empty string
    // stands for a cell the menu leaves without a command.
    const std::array<const char*, 9> expected{"centercameraselect", "lockcameraselect", "selecthomecity",
                                              "formationmenu",      "",                 "",
                                              "stop",               "run",              "camp"};
    for (uint32_t slot = 0; slot < 9; ++slot)
    {
        EXPECT_EQ(expected[slot], SlotType(slot)) << slot;
        // A non-empty expected name means the cell must be visible; cells 4 and 5 have an empty
        // one and must stay hidden.
        EXPECT_EQ(expected[slot][0] != '\0', Shown(slot)) << slot;
    }
    const VX5EntityGUIButton& topLeft = *m_scene->GetCommandSlot(6).GetButton();
    EXPECT_EQ(m_items, topLeft.GetParent());
    EXPECT_NEAR(RMEntityGameScene::CommandButtonPosition(SceneWidth, 6).x, topLeft.GetPosition().x, 1e-6f);
    EXPECT_NEAR(0.81875f, topLeft.GetPosition().y, 1e-5f);
    // With buttons 0.05 wide and cells 0.05625 apart, a gap of 0.00625 is left between neighbours.
    EXPECT_NEAR(0.05f, topLeft.GetSize().x, 1e-6f);
    EXPECT_FALSE(m_scene->GetCommandSlot(0).GetButton()->IsDisabled()) << "one object selected";
    EXPECT_TRUE(m_scene->GetCommandSlot(2).GetButton()->IsDisabled()) << "no home city";
    // A refused command still fills its cell. The error number stays on the command and its button
    // is disabled, so a click can explain the refusal.
    EXPECT_EQ(51u, m_scene->GetCommandSlot(2).GetCommand()->GetError());
    // Each cell's command is shown as the front object's.
    for (const uint32_t slot : {0u, 2u, 6u})
    {
        EXPECT_EQ(&brigade, m_scene->GetCommandSlot(slot).GetCommand()->GetOwner().Get()) << slot;
        EXPECT_TRUE(m_scene->GetCommandSlot(slot).GetCommand()->IsShown()) << slot;
    }
}

// SetContextCommands is meant to be called again and again, so an unchanged cell has to keep the
// same command and button objects. Pointers are compared here, not names, because a rebuilt
// command would have the same name.
TEST_F(RMEntityGameSceneCommandsTest, ShouldKeepACellsCommandAndButtonWhileItNamesTheSameCommand)
{
    RMRecordingBrigade& brigade = Brigade("A");
    Select({&brigade});
    m_scene->SetContextCommands();
    const RMEntityCommand* stop = m_scene->GetCommandSlot(6).GetCommand();
    const VX5EntityGUIButton* stopButton = m_scene->GetCommandSlot(6).GetButton();
    const RMEntityCommand* centre = m_scene->GetCommandSlot(0).GetCommand();
    const size_t children = m_items->GetChildren().size();
    // The type's use count would also reveal a command that was created for the cell and then
    // dropped, which comparing pointers alone would miss.
    const uint32_t uses = stop->GetType()->GetUseCount();
    m_scene->SetContextCommands();
    EXPECT_EQ(stop, m_scene->GetCommandSlot(6).GetCommand());
    EXPECT_EQ(stopButton, m_scene->GetCommandSlot(6).GetButton());
    EXPECT_EQ(uses, stop->GetType()->GetUseCount()) << "no command made for an unchanged cell";
    EXPECT_EQ(children, m_items->GetChildren().size());

    // The formation page names other commands in most cells; each such cell gets a new command
    // and button, and the old button leaves "Items".
    m_scene->SetCommandPage(2);
    // Changing the page only records the choice; the cells take their new commands when
    // SetContextCommands next runs.
    m_scene->SetContextCommands();
    EXPECT_EQ("formationcolumn", SlotType(6));
    EXPECT_EQ("formationring", SlotType(0));
    EXPECT_NE(centre, m_scene->GetCommandSlot(0).GetCommand());
    // All nine cells of the formation page have a command, so a replaced button that was left
    // behind would push the count above nine.
    EXPECT_EQ(9u, m_items->GetChildren().size()) << "one button per cell, the replaced ones gone";
}

// The grid is filled once from the player's own brigade, so there is something to hide and keep
// when the selection no longer offers a menu.
TEST_F(RMEntityGameSceneCommandsTest, ShouldHideButKeepTheCellsWithoutACommandableObjectOfThePlayer)
{
    RMRecordingBrigade& own = Brigade("A");
    RMRecordingBrigade& foreign = Brigade("W", 0);
    Select({&own});
    m_scene->SetContextCommands();
    const RMEntityCommand* stop = m_scene->GetCommandSlot(6).GetCommand();
    // Tries an empty selection, then one with only a foreign brigade. The second round starts with
    // hidden cells, so it shows that a foreign object does not bring them back.
    for (const auto& selection : {std::vector<RMCmdObject*>{}, std::vector<RMCmdObject*>{&foreign}})
    {
        // The selection list is appended to directly, so the earlier selection has to be cleared
        // first or the player's own brigade would stay in front.
        Game().ClearSelection();
        for (RMCmdObject* object : selection)
            Game().GetSelection().push_back(object->GetGameListLink());
        m_scene->SetContextCommands();
        for (uint32_t slot = 0; slot < 9; ++slot)
            EXPECT_FALSE(Shown(slot)) << slot;
        EXPECT_EQ(stop, m_scene->GetCommandSlot(6).GetCommand()) << "the cells keep their commands";
    }
}

// Whose menu the grid shows: a brigade in a city shows the city's (its build menu in the cell of
// the brigade's "stop"), a brigade of a group in the same city its own.
struct OwnerCase
{
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool inCity;
    bool grouped;
    // The command expected in the top left cell. It tells the menus apart: a brigade has "stop"
    // there and a city "buildmenu".
    const char* cell6;
};

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class RMEntityGameSceneMenuOwnerTest : public RMEntityGameSceneCommandsTest,
                                       public testing::WithParamInterface<OwnerCase>
{
};

TEST_P(RMEntityGameSceneMenuOwnerTest, ShouldShowTheContainersMenuUnlessTheBrigadeIsInAGroup)
{
    RMRecordingBrigade& brigade = Brigade("A");
    if (GetParam().grouped)
        Row(Brigade("L"), {&brigade});
    // The link to the city is set directly, which puts the brigade inside it without running the
    // game's own way of entering.
    if (GetParam().inCity)
        brigade.containerLink = City().GetGameListLink();
    Select({&brigade});
    m_scene->SetContextCommands();
    EXPECT_TRUE(Shown(6));
    EXPECT_EQ(GetParam().cell6, SlotType(6));
}

// The last two rows differ only in the group, so together they show that being grouped is what
// brings back the brigade's own menu inside a city.
INSTANTIATE_TEST_SUITE_P(Owners, RMEntityGameSceneMenuOwnerTest,
                         testing::Values(OwnerCase{"Alone", false, false, "stop"},
                                         OwnerCase{"InCity", true, false, "buildmenu"},
                                         OwnerCase{"GroupedInCity", true, true, "stop"}),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityGameSceneCommandsTest, ShouldRaiseForACellThatNamesACommandTheGameDoesNotKnow)
{
    RMRecordingBrigade& brigade = Brigade("A");
    // Gives the brigade a menu made by the test, which SetContextCommands reads in place of the
    // usual one.
    brigade.menu.emplace();
    // The arguments are the cell, the command's name and its error number, with 0 for an allowed
    // command.
    brigade.menu->Set(4, "nosuchcommand", 0);
    Select({&brigade});
    // The exception is caught by hand because its text matters too: it has to name the unknown
    // command. FAIL covers the case where nothing is thrown.
    try
    {
        m_scene->SetContextCommands();
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Unrecognized context command: nosuchcommand"))
            << error.what();
    }
}

// The menu record is the source and the cell's command a copy of it. The cell keeps its command
// object between calls, so error and variables must be copied again on each call or the button
// would show an old state.
TEST_F(RMEntityGameSceneCommandsTest, ShouldCopyTheRecordsErrorAndVariablesIntoTheCommandEveryFrame)
{
    RMRecordingBrigade& brigade = Brigade("A");
    brigade.menu.emplace();
    brigade.menu->Set(4, "move", 4);
    const auto sprint = RMEntityCommandType::VariableSprint;
    (*brigade.menu)[4].variables[sprint] = RMEntityCommandType::RMCommandVariableData::FromInt(1);
    Select({&brigade});
    m_scene->SetContextCommands();
    // This reference is used again after the second refresh. It stays valid because the cell still
    // names "move" and so keeps its command object.
    const RMEntityCommand& command = *m_scene->GetCommandSlot(4).GetCommand();
    EXPECT_EQ(4u, command.GetError());
    EXPECT_EQ(1, command.GetVariableValue(sprint).GetInt());
    EXPECT_TRUE(m_scene->GetCommandSlot(4).GetButton()->IsDisabled());
    // Only the error changes, from 4 to 0. The button must become usable again although the cell
    // is not rebuilt.
    brigade.menu->Set(4, "move", 0);
    m_scene->SetContextCommands();
    EXPECT_EQ(0u, command.GetError()) << "the same command, refreshed";
    EXPECT_FALSE(m_scene->GetCommandSlot(4).GetButton()->IsDisabled());
}

// ---- Choosing a cell

TEST_F(RMEntityGameSceneCommandsTest, ShouldExplainARefusedCommandWithANewCaptionEachClickAndOneLogLine)
{
    RMRecordingBrigade& a = Brigade("A");
    RMRecordingBrigade& b = Brigade("B");
    // Centring the camera needs exactly one selected object, so selecting two makes cell 0 a
    // refused command.
    Select({&a, &b});
    m_scene->SetContextCommands();
    RMCommandSlot& centre = m_scene->GetCommandSlot(0);
    ASSERT_EQ(51u, centre.GetCommand()->GetError()) << "two objects selected";

    centre.Activate();
    // The id is copied before the second click, since that click replaces the error caption.
    const uint32_t firstId = m_scene->GetCaptionManager().GetErrorCaption().id;
    centre.Activate();
    const RMCaptionManager::Caption& caption = m_scene->GetCaptionManager().GetErrorCaption();
    EXPECT_EQ(firstId + 1, caption.id) << "a new caption restarts its display";
    ASSERT_NE(nullptr, caption.text);
    EXPECT_NE(std::string::npos, TextOf(*caption.text).find(GameString("CmdErrUnknown::ERRMSG")));
    // Each of the two clicks plays sound 15 for the refusal, even though only one line is logged.
    EXPECT_EQ((std::vector<int32_t>{15, 15}), m_sounds);
    ASSERT_EQ(1u, m_scene->GetLogMessages().size()) << "the same refusal is logged once";
    // The log line uses the error's TOOLTIP text, while the caption above uses its ERRMSG text.
    EXPECT_NE(std::string::npos,
              TextOf(*m_scene->GetLogMessages()[0].message).find(GameString("CmdErrUnknown::TOOLTIP")));
    EXPECT_EQ(51u, m_scene->GetLastCommandError());
    EXPECT_TRUE(m_executed.empty());
}

TEST_F(RMEntityGameSceneCommandsTest, ShouldDoNothingForAHiddenCellOrOneWithoutCommand)
{
    RMRecordingBrigade& brigade = Brigade("A");
    // Nothing has filled the grid yet, so this cell has no command at all. The cell clicked later
    // has a command but is hidden.
    m_scene->GetCommandSlot(4).Activate();
    Select({&brigade});
    m_scene->SetContextCommands();
    Game().ClearSelection();
    m_scene->SetContextCommands();
    ASSERT_NE(nullptr, m_scene->GetCommandSlot(6).GetCommand()) << "hidden, not emptied";
    m_scene->GetCommandSlot(6).Activate();
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_TRUE(m_executed.empty());
    // Caption ids count up from 0, so a last id of 0 means neither click made a caption.
    EXPECT_EQ(0u, m_scene->GetCaptionManager().GetLastId());
}

// The accepted path: the click plays sound 0, not the refusal's 15, and the command reaches the
// selected brigade exactly once.
TEST_F(RMEntityGameSceneCommandsTest, ShouldGiveAnAllowedCommandToTheSelectionWithTheButtonSound)
{
    RMRecordingBrigade& a = Brigade("A");
    // A brigade on the move may be stopped.
    a.SetCurrentCommand(Make("move").release());
    Select({&a});
    m_scene->SetContextCommands();
    m_scene->GetCommandSlot(6).Activate();
    EXPECT_EQ((std::vector<int32_t>{0}), m_sounds);
    EXPECT_EQ((std::vector<std::string>{"A:stop"}), m_executed);
}

TEST_F(RMEntityGameSceneCommandsTest, ShouldAnswerOnlyForAPointOnTheVisibleButton)
{
    RMRecordingBrigade& a = Brigade("A");
    Select({&a});
    m_scene->SetContextCommands();
    const RMCommandSlot& slot = m_scene->GetCommandSlot(6);
    const VX5Vector corner = RMEntityGameScene::CommandButtonPosition(SceneWidth, 6);
    // Half the button's size of 0.05 is 0.025, so this point is the middle of the button.
    EXPECT_TRUE(slot.ContainsPoint(VX5Vector(corner.x + 0.025f, corner.y + 0.025f)));
    // Just left of the button at the same height. The cell is in the leftmost column, so no other
    // cell lies there.
    EXPECT_FALSE(slot.ContainsPoint(VX5Vector(corner.x - 0.01f, corner.y + 0.025f)));
    slot.GetButton()->SetVisible(false);
    EXPECT_FALSE(slot.ContainsPoint(VX5Vector(corner.x + 0.025f, corner.y + 0.025f)));
}

// ---- The scene's dispatch

struct DispatchCase
{
    const char* command;
    // The page expected after the command. The test starts on page 3, so 1 means the dispatch went
    // back to the main page.
    uint32_t page;
    // The exact value expected in g_GUIUpdateFlags; 0 means the command asks for no refresh of the
    // panels.
    uint32_t flags;
    // The expected orders in the order given, as "brigade:command". An empty list means the scene
    // handled the command without passing it to a brigade.
    std::vector<std::string> executed;
};

class RMEntityGameSceneDispatchTest : public RMEntityGameSceneCommandsTest,
                                      public testing::WithParamInterface<DispatchCase>
{
};

// Two brigades A and B of the group of the dummy L are selected, L is not.
TEST_P(RMEntityGameSceneDispatchTest, ShouldGiveEachCommandToWhomItsKindSays)
{
    RMRecordingBrigade& leader = Brigade("L");
    RMRecordingBrigade& a = Brigade("A");
    RMRecordingBrigade& b = Brigade("B");
    Row(leader, {&a, &b});
    Select({&a, &b});
    m_scene->SetCommandPage(3);
    const std::unique_ptr<RMEntityCommand> command = Make(GetParam().command);
    // A result of 1 says the scene took care of the command; for a null command it is 0.
    EXPECT_EQ(1, m_scene->RunSceneCommand(command.get()));
    EXPECT_EQ(GetParam().page, m_scene->GetCommandPage());
    EXPECT_EQ(GetParam().flags, g_GUIUpdateFlags);
    EXPECT_EQ(GetParam().executed, m_executed);
}

// Three kinds of command show here. "stop" and "formationline" go to each selected brigade, "move"
// and "attack" go once to the group's leader although it is not selected, and the page commands go
// to nobody. "selectcontainer" finds no container around A and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, RMEntityGameSceneDispatchTest,
    testing::Values(DispatchCase{"cancel", 1, 0, {}}, DispatchCase{"stop", 1, 0, {"A:stop", "B:stop"}},
                    DispatchCase{"formationline", 1, 0, {"A:formationline", "B:formationline"}},
                    DispatchCase{"move", 1, 0xff, {"L:move"}}, DispatchCase{"attack", 1, 0xff, {"L:attack"}},
                    DispatchCase{"formationmenu", 2, 0xff, {}}, DispatchCase{"formationadvanced", 3, 0xff, {}},
                    DispatchCase{"formationback", 1, 1, {}}, DispatchCase{"selectcontainer", 1, 0, {}}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.command); });

// Mixes a grouped pair with a lone brigade. A and B share one order given to their leader, and C
// gets its own, so three selected brigades lead to two orders.
TEST_F(RMEntityGameSceneCommandsTest, ShouldAddTheLeaderToTheSelectionWhenTheGroupIssueReachesIt)
{
    RMRecordingBrigade& leader = Brigade("L");
    RMRecordingBrigade& a = Brigade("A");
    RMRecordingBrigade& b = Brigade("B");
    RMRecordingBrigade& alone = Brigade("C");
    Row(leader, {&a, &b});
    Select({&a, &b, &alone});
    const std::unique_ptr<RMEntityCommand> move = Make("move");
    m_scene->RunSceneCommand(move.get());
    EXPECT_EQ((std::vector<std::string>{"L:move", "C:move"}), m_executed);
    EXPECT_NE(0, leader.selected);
    // The three brigades selected at the start plus the leader that the group order added.
    EXPECT_EQ(4u, Game().CountSelected(0));
}

TEST_F(RMEntityGameSceneCommandsTest, ShouldLeaveNullToTheCallerAndTheCentringToTheWorldScene)
{
    EXPECT_EQ(0, m_scene->RunSceneCommand(nullptr));
    // Page 2 serves as a marker: had the command gone on to the common dispatch, the page would
    // now be 1.
    m_scene->SetCommandPage(2);
    const std::unique_ptr<RMEntityCommand> centre = Make("centercameraselect");
    EXPECT_EQ(1, m_scene->RunSceneCommand(centre.get()));
    EXPECT_EQ(2u, m_scene->GetCommandPage()) << "the world scene took it before the page was reset";
}

// Goes through the cells, not RunSceneCommand, to show that click, page change and refill work
// together. SetContextCommands has to run between two clicks, because until then the cells still
// hold the commands of the page before.
TEST_F(RMEntityGameSceneCommandsTest, ShouldOpenTheFormationPageAndComeBackToTheMainPage)
{
    RMRecordingBrigade& a = Brigade("A");
    Select({&a});
    m_scene->SetContextCommands();
    m_scene->GetCommandSlot(3).Activate();
    ASSERT_EQ(2u, m_scene->GetCommandPage());
    m_scene->SetContextCommands();
    ASSERT_EQ("formationback", SlotType(2));
    m_scene->GetCommandSlot(2).Activate();
    EXPECT_EQ(1u, m_scene->GetCommandPage());
    m_scene->SetContextCommands();
    EXPECT_EQ("selecthomecity", SlotType(2));
}

TEST_F(RMEntityGameSceneCommandsTest, ShouldSelectTheHomeCityOfTheFrontBrigade)
{
    RMRecordingBrigade& a = Brigade("A");
    RMCity& home = City();
    a.home = home.GetGameListLink();
    Select({&a});
    const std::unique_ptr<RMEntityCommand> command = Make("selecthomecity");
    m_scene->RunSceneCommand(command.get());
    // The city replaces the brigade in the selection; it is not added beside it.
    ASSERT_EQ(1u, Game().CountSelected(0));
    EXPECT_EQ(&home, Game().GetFirstSelectedOfKind(0));
}

// ---- The formation hand-over

class RMEntityGameSceneHandOverTest : public RMEntityGameSceneCommandsTest
{
protected:
    // Registers the formation type that the Formation helper looks up, so it has to run before the
    // first formation is made.
    RMEntityGameSceneHandOverTest()
    {
        Define("<entity><class>formationbox</class><type>handoverline</type></entity>");
    }
    // Creates a formation, hands it to the brigade's manager in the given slot and returns a plain
    // pointer for comparing later. The manager owns it, so the pointer must not be followed once
    // the slot has been cleared.
    RMEntityFormation* Formation(RMBrigade& brigade, uint32_t slot)
    {
        auto* type = dynamic_cast<RMEntityFormationType*>(
            Entities().FindType({.className = "formationbox", .typeName = "handoverline"}, VX5EntityManager::AnyClass));
        // An ASSERT cannot be used here, because it returns without a value and this helper
        // returns a pointer.
        EXPECT_NE(nullptr, type);
        std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(1));
        RMEntityFormation* made = formation.get();
        brigade.GetFormationManager().SetFormation(slot, std::move(formation));
        return made;
    }
    // Puts the object on the preview list, which ApplyPreviewFormations works through in the order
    // of marking.
    void Mark(RMCmdObject& object) { Game().GetPreviewList().push_back(object.GetGameListLink()); }
    // The preview group of a dummy leader with the brigades in a row to its right.
    static void PreviewRow(RMBrigade& leader, std::initializer_list<RMBrigade*> members)
    {
        leader.dummy = true;
        RMBrigade* left = &leader;
        for (RMBrigade* member : members)
        {
            // Each member is linked to the right of the one before, on layer 1, which holds the
            // preview grouping; layer 0 holds the real one. For D with A and B this gives D to A,
            // then A to B.
            left->GetFormationManager().Link(RMFormationManager::right, 1, member->GetAnchorLink());
            left = member;
        }
    }
};

// S stands alone and P in the preview group of the dummy D; S and P are marked, each with a previewed
// formation in slot 3 and its offset.
TEST_F(RMEntityGameSceneHandOverTest, ShouldMakeThePreviewedGroupsAndFormationsTheRealOnesInThreePasses)
{
    RMRecordingBrigade& s = Brigade("S");
    RMRecordingBrigade& leader = Brigade("D");
    RMRecordingBrigade& p = Brigade("P");
    leader.dummy = true;
    // Only the preview layer is linked, so P joins a real group only if the hand-over copies the
    // links.
    leader.GetFormationManager().Link(RMFormationManager::right, 1, p.GetAnchorLink());
    RMFormationManager& alone = s.GetFormationManager();
    RMFormationManager& grouped = p.GetFormationManager();
    // The formations in slots 0 and 2 and the offsets below are leftovers from earlier; the test
    // shows that they are cleared and not mixed with the new ones.
    Formation(s, 0);
    Formation(s, 2);
    RMEntityFormation* aloneShown = Formation(s, 3);
    alone.SetGroupOffset(1, VX5Vector(5.0f, 5.0f));
    alone.SetGroupOffset(2, VX5Vector(6.0f, 6.0f));
    alone.SetGroupOffset(3, VX5Vector(1.0f, 2.0f));
    Formation(p, 0);
    Formation(p, 1);
    RMEntityFormation* groupShown = Formation(p, 3);
    grouped.SetGroupOffset(1, VX5Vector(7.0f, 7.0f));
    grouped.SetGroupOffset(3, VX5Vector(3.0f, 4.0f));
    Mark(s);
    Mark(p);
    // What P's real group is when the first formation is arranged.
    std::vector<bool> linkedAtArrange;
    // Runs when S is arranged. S was marked before P, so copying links and arranging brigade by
    // brigade would find P still unlinked here and record false.
    s.onArrange = [&] { linkedAtArrange.push_back(grouped.IsLinked(RMFormationManager::left, 0)); };
    const std::unique_ptr<RMEntityCommand> move = Make("move");

    m_scene->ApplyPreviewFormations(*move);

    EXPECT_EQ((std::vector<bool>{true}), linkedAtArrange) << "every group copied before any formation moves";
    EXPECT_EQ((std::vector<std::string>{"arrange S forced", "arrange P forced"}), m_executed);
    EXPECT_EQ(aloneShown, alone.GetFormation(1));
    for (uint32_t slot : {0u, 2u, 3u})
        EXPECT_EQ(nullptr, alone.GetFormation(slot)) << slot;
    // Outside a group an offset has no meaning, so S's previewed (1, 2) is dropped, while P's (3,
    // 4) moves along with its formation to slot 2.
    EXPECT_EQ(VX5Vector(), alone.GetGroupOffset(1));
    EXPECT_EQ(VX5Vector(), alone.GetGroupOffset(2));
    EXPECT_EQ(groupShown, grouped.GetFormation(2));
    for (uint32_t slot : {0u, 1u, 3u})
        EXPECT_EQ(nullptr, grouped.GetFormation(slot)) << slot;
    EXPECT_EQ(VX5Vector(3.0f, 4.0f), grouped.GetGroupOffset(2));
    EXPECT_EQ(VX5Vector(), grouped.GetGroupOffset(1));
    EXPECT_EQ(&leader, p.GetGroupLeader(0)) << "the preview group is the real one";
    EXPECT_TRUE(grouped.IsGroupChanged());
    EXPECT_TRUE(alone.IsGroupChanged()) << "its links are copied too";
}

// A whole group previewing a move as one: the order keeps it one group under its dummy.
TEST_F(RMEntityGameSceneHandOverTest, ShouldKeepAWholeGroupTogetherWhenItsMoveIsGiven)
{
    RMRecordingBrigade& leader = Brigade("D");
    RMRecordingBrigade& a = Brigade("A");
    RMRecordingBrigade& b = Brigade("B");
    leader.dummy = true;
    leader.GetFormationManager().Link(RMFormationManager::right, 0, a.GetAnchorLink());
    a.GetFormationManager().Link(RMFormationManager::right, 0, b.GetAnchorLink());
    auto land = std::make_unique<RMPathRegion>(nullptr, 1);
    land->SetFlags(RMPathRegion::FlagLand);
    // A square of land around the origin, because measuring the group looks up the region its
    // leader stands in.
    land->SetOutline({VX5Vector(-50.0f, -50.0f), VX5Vector(50.0f, -50.0f), VX5Vector(50.0f, 50.0f),
                      VX5Vector(-50.0f, 50.0f)});
    leader.SetRegion(Game().AddPathRegion(std::move(land)));
    // The group given the order works out its speeds from its members'.
    for (RMRecordingBrigade* member : {&a, &b})
    {
        member->OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        member->OwnType().consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        Formation(*member, RMFormationManager::GroupTarget);
    }
    leader.ResetTargetFormations(false);
    // An ASSERT, because the hand-over below would prove nothing if the preview grouping had not
    // been set up.
    ASSERT_EQ(&leader, b.GetGroupLeader(1)) << "the preview grouping starts as the group";
    const std::unique_ptr<RMEntityCommand> move = Make("move");

    m_scene->ApplyPreviewFormations(*move);

    for (RMRecordingBrigade* member : {&a, &b})
    {
        EXPECT_EQ(&leader, member->GetGroupLeader(0));
        EXPECT_NE(nullptr, member->GetFormationManager().GetFormation(RMFormationManager::GroupTarget));
    }
    EXPECT_TRUE(leader.IsGroupRoot(0));
}

// A marked dummy leader goes to its previewed place unless that is where it stands; a selected one
// given a command that changes what it does leaves its command's aim where it was.
struct LeaderShiftCase
{
    // Contains spaces, so it serves only as text in failure messages; the suite uses GoogleTest's
    // numbered names.
    const char* name;
    VX5Vector offset;
    bool selected;
    const char* command;
    // Whether the target point of the leader's current command is expected to change when the
    // leader is moved.
    bool aimFollows;
};

class RMEntityGameSceneLeaderShiftTest : public RMEntityGameSceneHandOverTest,
                                         public testing::WithParamInterface<LeaderShiftCase>
{
};

TEST_P(RMEntityGameSceneLeaderShiftTest, ShouldMoveAMarkedDummyLeaderByItsPreviewOffset)
{
    const LeaderShiftCase& row = GetParam();
    const VX5Vector start(10.0f, 10.0f);
    const VX5Vector aim(1.0f, 1.0f);
    RMRecordingBrigade& leader = Brigade("D");
    leader.dummy = true;
    leader.SetPosition(start);
    leader.SetDirection(VX5Vector(0.0f, 1.0f));
    auto land = std::make_unique<RMPathRegion>(nullptr, 1);
    land->SetFlags(RMPathRegion::FlagLand);
    // The square holds both the start at (10, 10) and the place 2 units away, so the leader stays
    // on land.
    land->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(50.0f, 0.0f), VX5Vector(50.0f, 50.0f), VX5Vector(0.0f, 50.0f)});
    leader.SetRegion(Game().AddPathRegion(std::move(land)));
    Formation(leader, 0);
    Formation(leader, 1);
    leader.GetFormationManager().SetGroupOffset(3, row.offset);
    leader.SetCurrentCommand(Make("move").release());
    // The aim is set after the command is in place and before the hand-over, so a later difference
    // can only come from the shift.
    leader.currentCommand->SetTargetOffset(aim);
    if (row.selected)
        leader.SetSelectedFlag();
    Mark(leader);

    // The temporary command lives until the end of this statement, which covers the whole call.
    m_scene->ApplyPreviewFormations(*Make(row.command));

    // Only the distance is compared, so the check does not depend on how the offset is turned to
    // the leader's facing. An offset of (0, 2) must move it by 2.
    EXPECT_NEAR(row.offset.Length(), (leader.pos - start).Length(), 1e-4f) << row.name;
    EXPECT_EQ(row.aimFollows, (leader.currentCommand->GetTargetPoint() - aim).Length() > 1e-3f) << row.name;
}

// The sample's "move" changes the active command.
INSTANTIATE_TEST_SUITE_P(Leaders, RMEntityGameSceneLeaderShiftTest,
                         testing::Values(LeaderShiftCase{"a zero offset", VX5Vector(), false, "move", false},
                                         LeaderShiftCase{"selected, changing its command", VX5Vector(0.0f, 2.0f),
                                                         true, "move", false},
                                         LeaderShiftCase{"not selected", VX5Vector(0.0f, 2.0f), false, "move",
                                                         true}));

// Uses a failure to make the order of the passes visible: measuring the leader throws, and what
// was recorded before the throw shows how far the work had got.
TEST_F(RMEntityGameSceneHandOverTest, ShouldMeasureEachGroupOnlyAfterEveryFormationMoved)
{
    RMRecordingBrigade& leader = Brigade("D");
    RMRecordingBrigade& a = Brigade("A");
    RMRecordingBrigade& b = Brigade("B");
    PreviewRow(leader, {&a, &b});
    Formation(a, 3);
    Formation(b, 3);
    Mark(a);
    // The leader is marked between its members on purpose. If measuring came in the same pass as
    // moving, the exception would stop the work after A and B would not be recorded.
    Mark(leader);
    Mark(b);

    // The leader stands nowhere on a map: its region is not found once it is measured.
    EXPECT_THROW(m_scene->ApplyPreviewFormations(*Make("move")), VX5Exception);
    EXPECT_EQ((std::vector<std::string>{"arrange A forced", "arrange B forced"}), m_executed)
        << "both formations moved before the leader, marked between them, was measured";
}

TEST_F(RMEntityGameSceneHandOverTest, ShouldGiveASiegeRowTheFactionOfItsFirstMember)
{
    RMRecordingBrigade& row = Brigade("D", 0);
    RMRecordingBrigade& member = Brigade("A");
    PreviewRow(row, {&member});
    // The front line is what makes this dummy a siege row.
    row.frontLine = std::make_unique<VX5LineSegment>();
    // An offset like this would move an ordinary dummy leader; for a siege row it must have no
    // effect.
    row.GetFormationManager().SetGroupOffset(3, VX5Vector(0.0f, 5.0f));
    Mark(row);

    m_scene->ApplyPreviewFormations(*Make("move"));

    // The row was made with faction 0 and takes over the faction of A, the first brigade linked to
    // its right.
    EXPECT_EQ(static_cast<int32_t>(RaidersIndex), row.GetControllingFaction());
    EXPECT_TRUE(m_executed.empty()) << "a siege row is neither moved nor measured";
}

// ---- Leaving the groups for a preview

class RMEntityGameSceneDetachTest : public RMEntityGameSceneHandOverTest
{
protected:
    // The group of D with A and B in a row, each in its group formation.
    RMEntityGameSceneDetachTest() : d(Brigade("D")), a(Brigade("A")), b(Brigade("B"))
    {
        d.dummy = true;
        // The group, and its preview group as a preview that is under way holds it.
        for (uint32_t layer : {0u, 1u})
        {
            d.GetFormationManager().Link(RMFormationManager::right, layer, a.GetAnchorLink());
            a.GetFormationManager().Link(RMFormationManager::right, layer, b.GetAnchorLink());
        }
        for (RMBrigade* marked : {&d, &a, &b})
            marked->AddToPreviewList();
        Formation(a, 2);
        Formation(b, 2);
        a.GetFormationManager().SetGroupOffset(2, VX5Vector(-1.0f, 0.0f));
        b.GetFormationManager().SetGroupOffset(2, VX5Vector(1.0f, 0.0f));
    }
    // References bound in the initializer list, since they cannot be set in the constructor's
    // body.
    RMRecordingBrigade& d;
    RMRecordingBrigade& a;
    RMRecordingBrigade& b;
};

struct DetachCase
{
    const char* name;
    // Passed on to DetachSelectedFromGroups. When true, a group whose brigades are all selected is
    // left together.
    bool wholeGroupCheck;
    bool selectAll;
    bool aLeaves;
    bool bLeaves;
};

class RMEntityGameSceneDetachTableTest : public RMEntityGameSceneDetachTest,
                                         public testing::WithParamInterface<DetachCase>
{
};

// Runs on the preview layer only. Taking a brigade out for a preview must not change the real
// group, because the preview may still be given up.
TEST_P(RMEntityGameSceneDetachTableTest, ShouldTakeTheSelectedBrigadesOutOfTheirGroups)
{
    const DetachCase& row = GetParam();
    if (row.selectAll)
        Select({&d, &a, &b});
    else
        Select({&a});

    m_scene->DetachSelectedFromGroups(row.wholeGroupCheck);

    EXPECT_EQ(row.aLeaves, !a.IsInGroup(1)) << row.name;
    EXPECT_EQ(row.bLeaves, !b.IsInGroup(1)) << row.name;
    EXPECT_TRUE(a.IsInGroup(0) && b.IsInGroup(0)) << row.name << ": the real group waits for the command";
}

// The check makes no difference when only A is selected: A leaves and B stays. With the whole
// group selected it decides everything: both stay when it is on, both leave when it is off.
INSTANTIATE_TEST_SUITE_P(Selections, RMEntityGameSceneDetachTableTest,
                         testing::Values(DetachCase{"part, checked", true, false, true, false},
                                         DetachCase{"part, unchecked", false, false, true, false},
                                         DetachCase{"whole group, checked", true, true, false, false},
                                         DetachCase{"whole group, unchecked", false, true, true, true}));

// Selects a brigade without a group and a city together. Both must be skipped without an error,
// and the group nobody selected must stay whole.
TEST_F(RMEntityGameSceneDetachTest, ShouldPassOverBrigadesOutsideAGroupAndObjectsThatAreNoBrigades)
{
    RMRecordingBrigade& alone = Brigade("S");
    RMCity& city = City();
    Select({&alone, &city});
    EXPECT_NO_THROW(m_scene->DetachSelectedFromGroups(false));
    EXPECT_TRUE(a.IsInGroup(1));
    EXPECT_TRUE(b.IsInGroup(1));
}

// ---- The log report

TEST_F(RMEntityGameSceneCommandsTest, ShouldLogARefusalOncePerChangeOfError)
{
    m_scene->ReportCommandError(51);
    m_scene->ReportCommandError(51);
    ASSERT_EQ(1u, m_scene->GetLogMessages().size());
    EXPECT_EQ(17u, m_scene->GetLogMessages()[0].sound) << "the line plays no sound";
    m_scene->AddLogMessage(std::make_unique<VX5XMLTree>(), 0, false);
    m_scene->ReportCommandError(51);
    // The three lines are the first refusal, the unrelated line and the refusal logged again.
    EXPECT_EQ(3u, m_scene->GetLogMessages().size()) << "another line in between logs it again";
    EXPECT_EQ(51u, m_scene->GetLastCommandError());
}

TEST_F(RMEntityGameSceneCommandsTest, ShouldLogNothingForAnErrorWithoutText)
{
    m_scene->ReportCommandError(51);
    // An error number that has no text. The report ends before it adds a line or replaces the
    // remembered error.
    m_scene->ReportCommandError(0x7f);
    EXPECT_EQ(1u, m_scene->GetLogMessages().size());
    EXPECT_EQ(51u, m_scene->GetLastCommandError()) << "the last reported error stays";
}
} // namespace
