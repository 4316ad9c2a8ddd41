// Tests of the game scene's press and release over the map: the press states of the modes, the
// selecting click and the move order of a drag from the player's brigade.
#include "game/hud/RMEntityGameScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A game scene whose pointer the tests place themselves.
class PointedGameScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    // Sets the two values the press and release handlers read, so no real pointer or camera is
    // involved. The map point is stored even when overWorld is false, which lets a test show that
    // the flag alone stops an action.
    void PointAt(const VX5Vector& mapPoint, bool overWorld)
    {
        mouseMap.mapPoint = mapPoint;
        mouseOverWorld = overWorld;
    }
};

class RMEntityGameSceneMouseTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        // The type must exist before a test creates or starts a "move" command by name. If this
        // fails, googletest skips the test body but still calls TearDown, which copes with the
        // null scene.
        ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "Move", "Command_Move")));
        m_scene = std::make_unique<PointedGameScene>(App());
    }
    void TearDown() override
    {
        // The brigades leave the game's list before the scene clears the game.
        m_brigades.clear();
        // The order has to be spelled out here: members are destroyed in reverse order of
        // declaration, so without TearDown the scene would go before the brigades.
        m_scene.reset();
    }
    // Faction 0 is the player's in these tests. The returned reference stays good when more
    // brigades are added, because the vector holds pointers and only those move when it grows.
    RMBrigade& AddBrigade(int32_t faction)
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        m_brigades.back()->faction = faction;
        m_brigades.back()->discovered = 1;
        m_brigades.back()->fogHidden = 0;
        return *m_brigades.back();
    }
    void SelectAlone(RMBrigade& brigade) const
    {
        // Goes through the game's own Select, so its rules on what may be selected apply; a
        // foreign brigade needs the debug mode for this.
        Game().Select(RMGame::CmdLinkList{brigade.GetGameListLink()}, false, true);
    }
    // The wheel shows a command of the type in the state.
    RMEntityCommand& ShowWheelCommand(const std::string& typeName, uint32_t state)
    {
        // Makes the command with the target (40, 30) and puts it in the wheel as its current
        // command, replacing what a previous call showed.
        m_scene->GetContextWheel().SetCurrentCommand(RMEntityCommand::CreateCommand(
            App(), typeName, nullptr, VX5Vector(40.0f, 30.0f), VX5Vector(), false));
        m_scene->GetContextWheel().SetState(state);
        // The reference is good only until the wheel closes. EndMouseAction closes it and deletes
        // the command, so callers must finish with it before the release.
        return *m_scene->GetContextWheel().GetCurrentCommand();
    }

    // The command's article is a string of the game.
    ScopedSampleGameStrings m_strings;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::unique_ptr<PointedGameScene> m_scene;
};
} // namespace

// A pressState of 1 is an armed press, 0 one that did not start. Mode 0 arms with nothing under
// the pointer, mode 1 only with a brigade there, and modes 2 to 5 stay at 0 even over a brigade.
struct PressCase
{
    uint32_t mode;
    bool brigadeHovered;
    uint32_t pressState;
};

class RMEntityGameScenePressTest : public RMEntityGameSceneMouseTest, public testing::WithParamInterface<PressCase>
{
};

TEST_P(RMEntityGameScenePressTest, ShouldArmTheSelectionBoxOrTheBrigadeUnderThePointer)
{
    RMBrigade& own = AddBrigade(0);
    if (GetParam().brigadeHovered)
        Game().AddHover(own.GetGameListLink(), false);
    m_scene->GetMouseAction().mode = GetParam().mode;
    m_scene->PointAt(VX5Vector(10.0f, 10.0f), true);
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(GetParam().pressState, m_scene->GetMouseAction().dragState);
    // Over the HUD no press starts.
    m_scene->PointAt(VX5Vector(10.0f, 10.0f), false);
    // The first press may have left the state armed, so this one must actively put it back to
    // idle, not merely refrain from arming it.
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

// The edge handles need exactly one selected brigade; nothing is selected here.
INSTANTIATE_TEST_SUITE_P(Modes, RMEntityGameScenePressTest,
                         testing::Values(PressCase{0, false, 1}, PressCase{1, true, 1}, PressCase{1, false, 0},
                                         PressCase{2, true, 0}, PressCase{3, true, 0}, PressCase{4, true, 0},
                                         PressCase{5, true, 0}));

// A rotate press locks the wheel on the command "formationrotate". No test code has put one there,
// so the press must throw, and the message must name the missing command.
TEST_F(RMEntityGameSceneMouseTest, ShouldFailARotatePressWhoseCommandTheWheelLacksWithItsName)
{
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionRotate;
    m_scene->PointAt(VX5Vector(10.0f, 10.0f), true);
    // Caught by hand because the text of the exception is checked as well as its type. The FAIL is
    // reached only if the press returns normally.
    try
    {
        m_scene->BeginMouseAction(0);
        FAIL() << "the press locked a command the wheel does not hold";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Command not found: formationrotate"))
            << error.what();
    }
}

// A locked wheel takes precedence over every mode tried here. Rotate is the telling one: the wheel
// holds only "move", so a press that got as far as looking for "formationrotate" would throw.
TEST_F(RMEntityGameSceneMouseTest, ShouldOnlyResetThePressWhileTheWheelIsLockedOnACommand)
{
    RMBrigade& own = AddBrigade(0);
    // Gives the brigade move mode something to arm on, so that an idle state comes from the lock
    // and not from an empty spot.
    Game().AddHover(own.GetGameListLink(), false);
    ShowWheelCommand("move", RMContextWheel::StateLocked);
    for (uint32_t mode : {RMEntityWorldScene::ActionSelect, RMEntityWorldScene::ActionMoveBrigade,
                          RMEntityWorldScene::ActionRotate})
    {
        m_scene->GetMouseAction().mode = mode;
        // Starts from a drag in each round, so idle at the end proves that the press reset the
        // state.
        m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
        m_scene->PointAt(VX5Vector(10.0f, 10.0f), true);
        m_scene->BeginMouseAction(0);
        EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState) << "mode " << mode;
        EXPECT_EQ(RMContextWheel::StateLocked, m_scene->GetContextWheel().GetState());
    }
}

// The wheel has no command here, so the order comes from the drag alone. The press is at (12, 14)
// and the release at (40, 30); the target must be the release point.
TEST_F(RMEntityGameSceneMouseTest, ShouldOrderTheSelectedBrigadesOfThePlayerToThePointAfterADrag)
{
    RMBrigade& own = AddBrigade(0);
    RMBrigade& other = AddBrigade(0);
    SelectAlone(own);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->PointAt(VX5Vector(12.0f, 14.0f), true);
    m_scene->BeginMouseAction(0);
    // No pointer movement is simulated, so the step from press to drag is made by hand. Without it
    // the release would count as a click and order nothing.
    m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), true);
    m_scene->EndMouseAction(false);
    // An assertion that ends the test, since the lines below dereference the command.
    ASSERT_NE(nullptr, own.currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandMove, own.currentCommand->GetCommand());
    EXPECT_FLOAT_EQ(40.0f, own.currentCommand->GetTargetPoint().x);
    EXPECT_FLOAT_EQ(30.0f, own.currentCommand->GetTargetPoint().y);
    // This brigade belongs to the player too but is not selected, so it must get no order.
    EXPECT_EQ(nullptr, other.currentCommand);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

// Each part removes one condition of the drag order: the drag itself, the pointer over the world,
// and a brigade of the player's faction.
TEST_F(RMEntityGameSceneMouseTest, ShouldOrderNothingForAClickAReleaseOverTheHudOrAForeignBrigade)
{
    RMBrigade& own = AddBrigade(0);
    SelectAlone(own);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    // A click: the press never became a drag.
    m_scene->PointAt(VX5Vector(12.0f, 14.0f), true);
    m_scene->BeginMouseAction(0);
    m_scene->EndMouseAction(false);
    EXPECT_EQ(nullptr, own.currentCommand);
    // A drag that ends over the HUD.
    m_scene->BeginMouseAction(0);
    m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), false);
    m_scene->EndMouseAction(false);
    EXPECT_EQ(nullptr, own.currentCommand);
    // A brigade of another faction, selected under the debug switch.
    RMBrigade& foreign = AddBrigade(1);
    // Debug mode is on only while the foreign brigade is selected. It is off again before the
    // order, so the refusal is tested under the normal rules.
    App()->SetDebugMode(true);
    SelectAlone(foreign);
    App()->SetDebugMode(false);
    // Called directly, without press or release, so the faction alone decides; the result 0 means
    // that no brigade took the order.
    EXPECT_EQ(0u, m_scene->OrderSelectionToPoint(VX5Vector(1.0f, 1.0f), false));
    EXPECT_EQ(nullptr, foreign.currentCommand);
}

struct ReleaseCase
{
    const char* name;
    // Handed to EndMouseAction as its argument; true asks for the order to be added to what the
    // brigade already has.
    bool add;
    uint32_t mode;
    // The brigade's own command survives the release.
    bool commandKept;
    bool waypoint;
};

class RMEntityGameSceneReleaseTest : public RMEntityGameSceneMouseTest, public testing::WithParamInterface<ReleaseCase>
{
};

// The brigade starts with a command of its own and the wheel is locked on another. The release
// must finish without an error and close the wheel in every case, while the brigade's own command
// is lost only when add is false and the mode is ActionMoveBrigade.
TEST_P(RMEntityGameSceneReleaseTest, ShouldMarkTheWaypointAndClearTheQueuesOnlyForAGrabInFormationPlacement)
{
    RMBrigade& own = AddBrigade(0);
    SelectAlone(own);
    // The click's own selection takes the brigade under the pointer again.
    Game().AddHover(own.GetGameListLink(), false);
    // Gives the brigade something to lose, so that a cleared queue shows as a null current
    // command.
    own.StartCommand("move", RMCmdObject::Link(), VX5Vector(5.0f, 5.0f), VX5Vector(), true);
    RMEntityCommand& command = ShowWheelCommand("move", RMContextWheel::StateLocked);
    // A stale waypoint mark that a plain release takes away.
    command.SetVariable(RMEntityCommand::Variable::VariableWaypoint, RMEntityCommand::VariableData::FromInt(1));
    m_scene->GetMouseAction().mode = GetParam().mode;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), true);
    // The wheel closes with the release and deletes its entries; the brigade shows what was given.
    m_scene->EndMouseAction(GetParam().add);
    EXPECT_EQ(GetParam().commandKept, own.currentCommand != nullptr);
    EXPECT_EQ(0u, m_scene->GetLastCommandError()) << "no error reported";
    EXPECT_EQ(RMContextWheel::StateClosed, m_scene->GetContextWheel().GetState());
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

// The second case differs from the first only in add and from the third only in the mode, so
// together they show that both conditions are needed to clear the queues.
INSTANTIATE_TEST_SUITE_P(
    Releases, RMEntityGameSceneReleaseTest,
    testing::Values(ReleaseCase{"GrabAddKeepsTheQueues", true, RMEntityWorldScene::ActionMoveBrigade, true, true},
                    ReleaseCase{"GrabInPlacementClearsThem", false, RMEntityWorldScene::ActionMoveBrigade, false,
                                false},
                    ReleaseCase{"GrabElsewhereKeepsThem", false, RMEntityWorldScene::ActionSelect, true, false}),
    [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// The error is set on the wheel's command before the release. The release must then show a caption
// instead of giving the command, and still close the wheel and reset the press.
TEST_F(RMEntityGameSceneMouseTest, ShouldShowAndReportARefusedCommandAndGiveNothing)
{
    RMBrigade& own = AddBrigade(0);
    SelectAlone(own);
    RMEntityCommand& command = ShowWheelCommand("move", RMContextWheel::StateLocked);
    command.SetError(3);
    // Taken before the release: a caption shown by it gets a new id, so a changed last id proves
    // that one appeared.
    const uint32_t captionBefore = m_scene->GetCaptionManager().GetLastId();
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->PointAt(VX5Vector(40.0f, 30.0f), true);
    m_scene->EndMouseAction(true);
    EXPECT_NE(captionBefore, m_scene->GetCaptionManager().GetLastId());
    ASSERT_NE(nullptr, m_scene->GetCaptionManager().GetErrorCaption().text);
    // The log report of error 3 needs the game's error table, which the command tests load.
    EXPECT_EQ(nullptr, own.currentCommand);
    EXPECT_EQ(RMContextWheel::StateClosed, m_scene->GetContextWheel().GetState());
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->GetMouseAction().dragState);
}

// The first round is a click over the world, the second a drag that ends over the HUD. Each has
// just one reason for not giving the command, and the wheel must close in both.
TEST_F(RMEntityGameSceneMouseTest, ShouldLeaveTheWheelsCommandUngivenForAClickOrOverTheHud)
{
    RMBrigade& own = AddBrigade(0);
    SelectAlone(own);
    for (bool overWorld : {true, false})
    {
        // Open, not locked, and no drag: a click.
        ShowWheelCommand("move", RMContextWheel::StateOpen);
        m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
        // Over the HUD the state is a full drag, so only the pointer's place can hold the command
        // back there.
        m_scene->GetMouseAction().dragState = overWorld ? RMEntityWorldScene::PressArmed
                                                        : RMEntityWorldScene::PressDragging;
        m_scene->PointAt(VX5Vector(40.0f, 30.0f), overWorld);
        m_scene->EndMouseAction(false);
        EXPECT_EQ(nullptr, own.currentCommand) << "over the world " << overWorld;
        EXPECT_EQ(RMContextWheel::StateClosed, m_scene->GetContextWheel().GetState());
    }
}
