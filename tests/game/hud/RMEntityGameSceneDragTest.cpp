// Tests of the mouse on the map: the cursor rules, the formation handles and the drag of brigades.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMCursorIds.h"
#include "game/RMLoadedGameBins.h"
#include "game/brigades/RMBrigadeFixture.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace
{
using Inputs = RMEntityGameScene::CursorInputs;
using PosType = RMFormationManager::PosType;

// One row of the cursor table: a full set of inputs and the choice expected from them. The rows
// need no scene or world, because the choice is made from the inputs alone.
struct CursorCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    Inputs in;
    int32_t cursor;
    bool spritesShown;
};

// Every field that could pick a cursor of its own is set against the rule under test.
Inputs Busy()
{
    // Left as it is, this set yields RMCursorAttack, as the WheelCommandsOwnCursor row shows. A
    // row that expects another cursor therefore proves that its change outranks the wheel
    // command's own cursor.
    Inputs in;
    in.wheelState = RMContextWheel::StateHint;
    in.wheelCommand = true;
    // The move code matters to the drag rows: with it a drag shows RMCursorMoveBrigade, while the
    // same drag with code 5 falls through to RMCursorAttack.
    in.wheelCommandCode = RMEntityCommandType::CommandMove;
    in.wheelCommandCursor = RMCursorAttack;
    in.overMap = true;
    return in;
}
// Takes the inputs by value, so a row edits its own copy and the base set stays the same for the
// next row.
template <class Change> Inputs With(Inputs in, Change change)
{
    change(in);
    return in;
}

class RMEntityGameSceneCursorTest : public testing::TestWithParam<CursorCase>
{
};

TEST_P(RMEntityGameSceneCursorTest, ShouldTakeTheFirstRuleThatApplies)
{
    const RMEntityGameScene::CursorChoice choice = RMEntityGameScene::ChooseCursor(GetParam().in);
    EXPECT_EQ(GetParam().cursor, choice.cursor);
    // Checked apart from the cursor because the two are independent: a dragged resize handle keeps
    // its cursor but hides the sprites, while an open wheel with a refused command has
    // RMCursorNone and still shows them.
    EXPECT_EQ(GetParam().spritesShown, choice.spritesShown);
}

// The rows follow the order of the rules, and several also set an input of a later rule to show
// which wins. CameraActionFirst has a height of 600, which alone would give the open hand, yet the
// pan cursor is expected. Heights 500.5 and 500.0 pin the limit as strictly above 500.
// ClosedWheelErrorIgnored shows that with wheelState 0 neither the error nor the command's own
// cursor counts, which leaves RMCursorNormal.
INSTANTIATE_TEST_SUITE_P(
    Rules, RMEntityGameSceneCursorTest,
    testing::Values(
        CursorCase{"CameraActionFirst", With(Busy(), [](Inputs& in) { in.actionCursor = RMCursorPanUp; in.cameraHeight = 600.0f; }),
                   RMCursorPanUp, true},
        CursorCase{"HighCameraOpenHand", With(Busy(), [](Inputs& in) { in.cameraHeight = 500.5f; in.wheelCommandError = true; }),
                   RMCursorOpenHand, true},
        CursorCase{"PanHeightItselfIsNotAbove", With(Busy(), [](Inputs& in) { in.cameraHeight = 500.0f; }), RMCursorAttack, true},
        CursorCase{"WheelDraggingHidesTheCursor", With(Busy(), [](Inputs& in) { in.wheelState = RMContextWheel::StateOpen; in.wheelCommandError = true; }),
                   RMCursorNone, true},
        CursorCase{"RefusedCommandIllegal", With(Busy(), [](Inputs& in) { in.wheelCommandError = true; in.mode = 1; in.dragState = 2; }),
                   RMCursorIllegal, true},
        CursorCase{"ClosedWheelErrorIgnored", With(Busy(), [](Inputs& in) { in.wheelState = 0; in.wheelCommandError = true; }),
                   RMCursorNormal, true},
        CursorCase{"MoveDrag", With(Busy(), [](Inputs& in) { in.mode = 1; in.dragState = 2; }), RMCursorMoveBrigade, true},
        CursorCase{"DragWithoutMoveFallsThrough", With(Busy(), [](Inputs& in) { in.mode = 1; in.dragState = 2; in.wheelCommandCode = 5; }),
                   RMCursorAttack, true},
        CursorCase{"OwnSelectedBrigadeUnderThePointer", With(Busy(), [](Inputs& in) { in.mode = 1; in.ownSelectedBrigadeHighlighted = true; in.wheelCommandCode = 5; }),
                   RMCursorMoveBrigade, true},
        CursorCase{"ResizeHandleShown", With(Busy(), [](Inputs& in) { in.mode = 2; }), RMCursorResizeBrigade, true},
        CursorCase{"ResizeHandleDraggedHidden", With(Busy(), [](Inputs& in) { in.mode = 5; in.dragState = 2; }),
                   RMCursorResizeBrigade, false},
        CursorCase{"RotateHandle", With(Busy(), [](Inputs& in) { in.mode = 7; }), RMCursorRotateBrigade, true},
        CursorCase{"WheelCommandsOwnCursor", Busy(), RMCursorAttack, true},
        CursorCase{"PortraitDropOffHud", With(Inputs{}, [](Inputs& in) { in.dropCursor = RMCursorBoardShip; }), RMCursorBoardShip, true},
        CursorCase{"PortraitDropIgnoredOverTheMap", With(Inputs{}, [](Inputs& in) { in.dropCursor = RMCursorBoardShip; in.overMap = true; }),
                   RMCursorNormal, true},
        CursorCase{"Otherwise", Inputs{}, RMCursorNormal, true}),
    [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

// A game scene whose pointer the tests place themselves.
class PointedGameScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    // Sets the map point and the over-world mark together, so that a test can aim at a place
    // without a mouse event or a camera to pick through.
    void PointAt(const VX5Vector& mapPoint)
    {
        mouseMap.mapPoint = mapPoint;
        mouseOverWorld = true;
    }
    // The brigades on show, as the visible pass would list them.
    void Show(std::vector<RMBrigade*> brigades) { visibleBrigades = std::move(brigades); }
};

// Base of the drag, preview, join and outline tests. It adds the command types, a dummy brigade
// type and the scene to the brigade fixture, and offers helpers to place and select brigades.
class RMEntityGameSceneDragTest : public RMBrigadeFixture
{
protected:
    void SetUp() override
    {
        // The wheel's commands are later created by the lower-case type name, such as "move", so
        // these types must exist before a test asks for one. Each name gets its text before the
        // definition that refers to it.
        for (const auto& [type, command] : {std::pair{"formationresizenumcols", "FormationResizeNumCols"},
                                            std::pair{"formationresizenumrows", "FormationResizeNumRows"},
                                            std::pair{"move", "Move"}})
        {
            AddString(type);
            ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition(type, command, type)));
        }
        // The preview and join tests expect the scene to produce leaders for which IsDummy holds,
        // so this type is defined before the scene is made.
        DefineType("brigade", "dummy");
        m_scene = std::make_unique<PointedGameScene>(App());
    }
    // The scene was built on App(), so it is released here, before the base fixture and what it
    // holds are destroyed.
    void TearDown() override { m_scene.reset(); }
    // The entry's text is its own name.
    static void AddString(const char* name)
    {
        std::string key = name;
        // The text is passed as a begin and end pointer without the terminating zero: for "move"
        // the end is name + 4.
        VX5Language::FindTable(VX5LanguageGameTable)
            .AddString(key, name, name + std::char_traits<char>::length(name), true);
    }
    // A brigade at the position facing along the direction, with a line of that width and depth
    // in its current and local-target slots.
    RMBrigade& Placed(const VX5Vector& position, const VX5Vector& direction, float width = 10.0f, float depth = 4.0f)
    {
        // The type's line is what a preview group lays the brigade out in; a group is as fast as
        // its slowest member.
        RMBrigadeType& type = KeptType("<formation>Line formationbox line</formation>");
        // Brigades placed here share the speeds 6 and 12, so the slowest member of a preview group
        // never changes the group's pace in these tests.
        type.LoadConstants(*VX5ConfigNode::FromXMLText(
            App(), "<constwalkspeed>6</constwalkspeed><construnspeed>12</construnspeed>"));
        RMBrigade& brigade = BrigadeOf(type);
        // The join test for a foreign brigade overrides this with faction 1, and the outline tests
        // count on 0 being the player's faction.
        brigade.faction = 0;
        brigade.SetPosition(position);
        brigade.SetDirection(direction);
        // The goal equals the place and the facing, so a new brigade has nowhere left to go until
        // a test gives it a command.
        brigade.goalPos = position;
        brigade.goalDir = direction;
        auto* line = dynamic_cast<RMEntityFormationType*>(EntityType("formationbox", "line"));
        for (uint32_t slot : {PosType::Current, PosType::LocalTarget})
        {
            // Each slot gets a formation of its own, because the brigade takes ownership of what
            // is moved into it. Both have the same measurements, so the current and the
            // local-target slot give the same geometry at the start.
            std::unique_ptr<RMEntityFormation> formation(line->CreateFormation(1));
            formation->SetMeasurements(width, depth, 1.0f, 1.0f);
            brigade.SetFormation(std::move(formation), slot);
        }
        return brigade;
    }
    // Selects through the game's own selection call. The default for wholeGroups lets a test pick
    // one member of a linked group and leave the others out, which the test of a partly selected
    // group depends on.
    void Select(std::initializer_list<RMBrigade*> brigades, bool wholeGroups = false)
    {
        RMGame::CmdLinkList links;
        for (RMBrigade* brigade : brigades)
            links.push_back(brigade->GetGameListLink());
        Game().Select(links, false, wholeGroups);
    }

    // Owned by the fixture and alive only between SetUp and TearDown.
    std::unique_ptr<PointedGameScene> m_scene;
};

// Compares each axis with a tolerance of 0.0001. A mismatch is recorded without ending the test,
// and the text tells which vector was wrong.
void ExpectNear(const VX5Vector& expected, const VX5Vector& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
}
} // namespace

TEST_F(RMEntityGameSceneDragTest, ShouldResizeColumnsFromTheMiddleSidewaysAndRowsFromFrontAndBack)
{
    const RMBrigade& brigade = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    // Six entries, so that the modes 2 to 5 serve directly as indices; entries 0 and 1 stay
    // unused.
    VX5Vector point[6];
    VX5Vector direction[6];
    for (uint32_t mode = 2; mode <= 5; ++mode)
        ASSERT_TRUE(RMEntityGameScene::ResizeHandle(brigade, mode, PosType::LocalTarget, point[mode], direction[mode]));
    VX5Vector unused;
    // Modes 1 and 7 belong to moving and rotating in the cursor table, so they have no resize
    // handle and the call must refuse them.
    EXPECT_FALSE(RMEntityGameScene::ResizeHandle(brigade, 1, PosType::LocalTarget, unused, unused));
    EXPECT_FALSE(RMEntityGameScene::ResizeHandle(brigade, 7, PosType::LocalTarget, unused, unused));

    // The two column handles: one point, opposite directions across the facing.
    ExpectNear(point[2], point[3], "column handles' point");
    ExpectNear(direction[3] * -1.0f, direction[2], "column handles' directions");
    // A zero dot product means the handle pulls straight across the facing. With the facing (0, 1)
    // the two column directions lie along the x axis, one each way.
    EXPECT_NEAR(0.0f, direction[3].Dot(brigade.GetDirection()), 1e-4f);
    EXPECT_NEAR(1.0f, direction[3].LengthSquared(), 1e-4f);
    // The row handles: the front pushes forward, the back one depth behind it pushes back.
    ExpectNear(brigade.GetDirection(), direction[5], "front handle");
    ExpectNear(brigade.GetDirection() * -1.0f, direction[4], "back handle");
    EXPECT_NEAR(4.0f, std::sqrt(VX5Vector::DistanceSquared(point[5], point[4])), 1e-4f);
    // The distance alone would also be 4 if the back handle stood in front. The negative
    // projection on the facing proves that it lies behind.
    EXPECT_NEAR(-4.0f, (point[4] - point[5]).Dot(brigade.GetDirection()), 1e-4f);
    // The column handles stand half way back.
    ExpectNear((point[4] + point[5]) * 0.5f, point[2], "column handles half way");
}

// Follows a press on a handle into the wheel's command: first a row command that is already shown
// gets its point and direction, then a column handle makes the wheel change to another command
// type.
TEST_F(RMEntityGameSceneDragTest, ShouldSeedAResizeCommandOfTheWheelForOneSelectedBrigade)
{
    RMBrigade& brigade = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    Select({&brigade});
    RMContextWheel& wheel = m_scene->GetContextWheel();
    wheel.SetCurrentCommand(
        RMEntityCommand::CreateCommand(App(), "formationresizenumrows", nullptr, VX5Vector(), VX5Vector(), false));
    wheel.SetState(RMContextWheel::StateOpen);
    // The back handle changes rows, so the formationresizenumrows command already in the wheel
    // fits it and is filled in.
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionResizeBack;
    m_scene->PointAt(VX5Vector(20.0f, 10.0f));
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMContextWheel::StateLocked, wheel.GetState());
    VX5Vector point;
    VX5Vector direction;
    // The expected values come from the same static function as the geometry test uses, so this
    // test checks only that they reach the command unchanged.
    RMEntityGameScene::ResizeHandle(brigade, RMEntityWorldScene::ActionResizeBack, PosType::LocalTarget, point,
                                    direction);
    const RMEntityCommand& command = *wheel.GetCurrentCommand();
    const auto resizePoint = command.GetVariableValue(RMEntityCommand::Variable::VariableResizePt);
    const auto resizeDir = command.GetVariableValue(RMEntityCommand::Variable::VariableResizeDir);
    EXPECT_FLOAT_EQ(point.x, resizePoint.GetFloat(0));
    EXPECT_FLOAT_EQ(point.y, resizePoint.GetFloat(1));
    EXPECT_FLOAT_EQ(direction.x, resizeDir.GetFloat(0));
    EXPECT_FLOAT_EQ(direction.y, resizeDir.GetFloat(1));
    EXPECT_TRUE(command.IsShown());

    // The column handles lock their own command, which the wheel makes for them.
    wheel.SetState(RMContextWheel::StateHint);
    // The wheel still holds the row command from the first half. A column handle does not fit it,
    // so the press has to put a formationresizenumcols command in its place, which the last check
    // confirms by type name.
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionResizeLeft;
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMContextWheel::StateLocked, wheel.GetState());
    ASSERT_NE(nullptr, wheel.GetCurrentCommand());
    EXPECT_EQ("formationresizenumcols", wheel.GetCurrentCommand()->GetType()->GetSpec().typeName);
}

// A pointer position with the expected answer: whether it turns the brigade at all and, if so, by
// which angle in radians.
struct RotateCase
{
    VX5Vector pointer;
    bool turned;
    // For a pointer in the dead zone this is 99, the value the test puts in beforehand, which
    // shows that the output was left untouched.
    float angle;
};

class RMEntityGameSceneRotateTest : public testing::TestWithParam<RotateCase>
{
};

// The pivot is (1, 2) and the reference (1, 0). A pointer at x 1.54 is 0.54 away and is ignored,
// while 1.56 is 0.56 away and counts, so the edge of the dead zone lies between them. The sign
// falls towards +y: the pointer (1, 5) is offset by (0, 3) and gives minus a quarter turn, (1, -1)
// gives plus a quarter turn, and (-3, 2), straight behind, gives plus half a turn.
TEST_P(RMEntityGameSceneRotateTest, ShouldMeasureTheAngleOutsideTheDeadZoneOnly)
{
    float angle = 99.0f;
    EXPECT_EQ(GetParam().turned, RMEntityGameScene::RotateAngle(VX5Vector(1.0f, 2.0f), VX5Vector(1.0f, 0.0f),
                                                                 GetParam().pointer, angle));
    EXPECT_NEAR(GetParam().angle, angle, 1e-4f);
}

// The pivot (1, 2), the reference east; the side normal points north (+y).
INSTANTIATE_TEST_SUITE_P(Pointers, RMEntityGameSceneRotateTest,
                         testing::Values(RotateCase{VX5Vector(1.54f, 2.0f), false, 99.0f},
                                         RotateCase{VX5Vector(1.0f, 1.46f), false, 99.0f},
                                         RotateCase{VX5Vector(1.56f, 2.0f), true, 0.0f},
                                         RotateCase{VX5Vector(1.0f, 5.0f), true, -std::numbers::pi_v<float> / 2.0f},
                                         RotateCase{VX5Vector(1.0f, -1.0f), true, std::numbers::pi_v<float> / 2.0f},
                                         RotateCase{VX5Vector(-3.0f, 2.0f), true, std::numbers::pi_v<float>}));

// One hovered brigade that is not selected yet: starting the drag selects it and takes the offset
// and the direction from the brigade itself.
TEST_F(RMEntityGameSceneDragTest, ShouldStartTheDragOfOneBrigadeFromItsFrontAndSelectIt)
{
    RMBrigade& brigade = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    Game().AddHover(brigade.GetGameListLink(), false);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->GetMouseAction().pressMap = VX5Vector(21.0f, 8.0f);
    // A global that outlives the test. It is cleared so that the final check for 0xff sees only
    // the bits set by the start of the drag.
    g_GUIUpdateFlags = 0;
    m_scene->StartFormationDrag();
    EXPECT_TRUE(brigade.IsSelected());
    EXPECT_EQ(RMEntityWorldScene::PressDragging, m_scene->GetMouseAction().dragState);
    VX5Vector front;
    brigade.GetFormationPos(front, PosType::Current, 0, 0.0f, 0.0f, nullptr, nullptr);
    // The offset is the front minus the pressed point, so pointer plus offset gives the front
    // again at the moment of the press and the formation does not jump to the pointer.
    ExpectNear(front - VX5Vector(21.0f, 8.0f), m_scene->GetMouseAction().dragOffset, "offset");
    ExpectNear(brigade.GetDirection(), m_scene->GetMouseAction().formationDrag, "direction");
    EXPECT_EQ(0xffu, g_GUIUpdateFlags);
}

// Brigades without a common leader have no single front or facing to start from, so the drag
// begins with a zero offset and the fixed direction (0, -1), although the two face (0, 1) and (1,
// 0).
TEST_F(RMEntityGameSceneDragTest, ShouldStartTheDragOfSeveralLooseBrigadesFromNowhereFacingNorth)
{
    RMBrigade& first = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& second = Placed(VX5Vector(40.0f, 10.0f), VX5Vector(1.0f, 0.0f));
    Select({&first, &second});
    Game().AddHover(second.GetGameListLink(), false);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->GetMouseAction().pressMap = VX5Vector(41.0f, 8.0f);
    // A leftover from an earlier drag. Being non-zero, it proves that the start of the drag clears
    // the offset.
    m_scene->GetMouseAction().dragOffset = VX5Vector(3.0f, 3.0f);
    m_scene->StartFormationDrag();
    ExpectNear(VX5Vector(0.0f, 0.0f), m_scene->GetMouseAction().dragOffset, "offset");
    ExpectNear(VX5Vector(0.0f, -1.0f), m_scene->GetMouseAction().formationDrag, "direction");
    EXPECT_TRUE(first.IsSelected());
}

// With no hovered brigade the call changes nothing: the press stays armed and the brigade, though
// it exists, is not selected.
TEST_F(RMEntityGameSceneDragTest, ShouldStartNoDragWithoutABrigadeUnderThePointer)
{
    RMBrigade& brigade = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressArmed;
    m_scene->StartFormationDrag();
    EXPECT_EQ(RMEntityWorldScene::PressArmed, m_scene->GetMouseAction().dragState);
    EXPECT_FALSE(brigade.IsSelected());
}

// The group is a chain from the dummy leader through the first member to the second. A drag that
// starts on a member must use the leader's place and facing instead of the member's own.
TEST_F(RMEntityGameSceneDragTest, ShouldStartTheDragOfAWholeGroupFromItsLeadersPreviewPlace)
{
    RMBrigade& leader = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    leader.dummy = true;
    RMBrigade& first = Placed(VX5Vector(50.0f, 50.0f), VX5Vector(1.0f, 0.0f));
    RMBrigade& second = Placed(VX5Vector(60.0f, 50.0f), VX5Vector(1.0f, 0.0f));
    // The second argument picks the set of links: 0 is the real group and 1 the preview group, the
    // same numbers that GetGroupLeader takes elsewhere in these tests.
    leader.formationManager.Link(RMFormationManager::right, 0, first.GetAnchorLink());
    first.formationManager.Link(RMFormationManager::right, 0, second.GetAnchorLink());
    // The hovered member is not selected yet: the press takes its whole group.
    Game().AddHover(first.GetGameListLink(), false);
    m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    m_scene->GetMouseAction().pressMap = VX5Vector(51.0f, 48.0f);
    m_scene->StartFormationDrag();
    ASSERT_TRUE(first.IsSelected());
    // The second brigade was neither hovered nor selected, so only the group link can have brought
    // it into the selection.
    ASSERT_TRUE(second.IsSelected());
    ASSERT_EQ(&leader, Game().GetSelectedGroupLeader(0));
    VX5Vector place;
    VX5Vector facing;
    // Read with 1, the preview group, and only after the drag has started.
    leader.GetFormationPos(place, PosType::Current, 1, 0.0f, 0.0f, nullptr, nullptr);
    leader.GetFormationDir(facing, PosType::Current, 1, 0.0f, 0.0f, nullptr);
    ExpectNear(place - VX5Vector(51.0f, 48.0f), m_scene->GetMouseAction().dragOffset, "offset");
    ExpectNear(facing, m_scene->GetMouseAction().formationDrag, "direction");
    // The members face (1, 0), so this shows that the direction really comes from the leader.
    ExpectNear(VX5Vector(0.0f, 1.0f), facing, "the leader's facing");
}

// ---- The preview of the wheel's command

class RMEntityGameScenePreviewTest : public RMEntityGameSceneDragTest
{
protected:
    // Open land under the whole test world, the region of every brigade so far.
    RMPathRegion* OpenLand()
    {
        // Adds a square region from -100 to 200 on both axes and puts the brigades that exist at
        // this moment into it. Call it after placing the brigades, since a later one gets no
        // region here.
        auto land = std::make_unique<RMPathRegion>(nullptr, 1);
        land->SetFlags(RMPathRegion::FlagLand);
        land->SetOutline({VX5Vector(-100.0f, -100.0f), VX5Vector(200.0f, -100.0f), VX5Vector(200.0f, 200.0f),
                          VX5Vector(-100.0f, 200.0f)});
        // The game takes the region over; the plain pointer is kept only to assign it and to
        // return it.
        RMPathRegion* open = Game().AddPathRegion(std::move(land));
        for (RMBrigade* brigade : Game().GetBrigades())
            brigade->SetRegion(open);
        return open;
    }
    // Puts a move to (80, 80) into the wheel and opens it. The reference returned is to the
    // wheel's current command, so fetch it anew once another command has been set.
    RMEntityCommand& ShowMove()
    {
        RMContextWheel& wheel = m_scene->GetContextWheel();
        wheel.SetCurrentCommand(RMEntityCommand::CreateCommand(App(), "move", nullptr, VX5Vector(80.0f, 80.0f),
                                                               VX5Vector(), false));
        wheel.SetState(RMContextWheel::StateOpen);
        return *wheel.GetCurrentCommand();
    }
};

// Three loose brigades stand at x 0, 20 and 40. The preview must bind them under one new dummy,
// which takes the place of the brigade nearest the middle of the group's layout.
TEST_F(RMEntityGameScenePreviewTest, ShouldLeadLooseBrigadesMovedTogetherByADummyAtTheMostCentralOne)
{
    RMBrigade& west = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& middle = Placed(VX5Vector(20.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& east = Placed(VX5Vector(40.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    Select({&west, &middle, &east});
    ShowMove();
    m_scene->PreviewWheelCommand();
    const RMBrigade* dummy = m_scene->GetPreviewDummy();
    ASSERT_NE(nullptr, dummy);
    EXPECT_TRUE(dummy->IsDummy());
    for (RMBrigade* member : {&west, &middle, &east})
        EXPECT_EQ(dummy, member->GetGroupLeader(1));
    // The most central brigade is worked out from the offsets in the preview group instead of
    // being taken for the one named middle, because the layout may order the brigades differently
    // from the map.
    RMBrigade* centre = nullptr;
    float nearest = 1e9f;
    for (RMBrigade* member : {&west, &middle, &east})
        if (const float offset = member->GetGroupOffset(RMFormationManager::Preview).Length(); offset < nearest)
        {
            nearest = offset;
            centre = member;
        }
    ASSERT_NE(nullptr, centre);
    ExpectNear(centre->GetWorldPosition(), dummy->GetWorldPosition(), "dummy's place");
    // Three brigades and their dummy are on show.
    EXPECT_EQ(4u, Game().GetPreviewList().size());
    // The move is allowed, so the preview must leave the command without an error.
    EXPECT_EQ(0u, m_scene->GetContextWheel().GetCurrentCommand()->GetError());
}

// The outline of a move of several brigades: each member's outline at the aim, and the bracket band
// round each row of the preview group, from the brigade that begins it.
TEST_F(RMEntityGameScenePreviewTest, ShouldOutlineAMovedPreviewGroupWithTheBracketBandOfItsRow)
{
    RMBrigade& west = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& middle = Placed(VX5Vector(20.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& east = Placed(VX5Vector(40.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    Select({&west, &middle, &east});
    RMEntityCommand& move = ShowMove();
    move.SetTargetChosen(true);
    move.SetTargetDir(VX5Vector(0.0f, 1.0f));
    m_scene->PreviewWheelCommand();
    ASSERT_NE(nullptr, m_scene->GetPreviewDummy());
    const VX5Vector origin = move.GetTargetPoint();
    const VX5Vector facing(0.0f, 1.0f);

    // One staging buffer is shared by every outline built in this test.
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    const auto writer = [&]
    {
        // Each call starts again at the beginning of the staging buffer with fresh counts, so a
        // part built alone overwrites the one before. Only the counts are kept from those parts,
        // and the combined outline must be built last because its indices are read afterwards.
        return RMBrigade::OutlineWriter{staging.vertices.data(), RMBrigade::OutlineVertexLimit,
                                        staging.indices.data(), RMBrigade::OutlineIndexLimit};
    };
    // What each part writes on its own.
    uint32_t outlines = 0;
    uint32_t brackets = 0;
    uint32_t rowStarts = 0;
    for (RMBrigade* member : {&west, &middle, &east})
    {
        RMBrigade::OutlineWriter alone = writer();
        ASSERT_TRUE(member->BuildFormationOutline(alone, PosType::Preview, 1, 1, false, 0.0f, 0.0f, &origin,
                                                  &facing));
        outlines += alone.vertexCount;
        // Only the brigade that begins a row carries the row's bracket band, so the band is
        // counted once per row and not once per member.
        if (member->IsRowStart(1))
        {
            ++rowStarts;
            RMBrigade::OutlineWriter band = writer();
            ASSERT_TRUE(member->BuildRowBrackets(band, PosType::Preview, 1, &origin, &facing));
            brackets += band.vertexCount;
        }
    }
    // Without these two checks the comparison of sums could pass with no bracket drawn at all.
    EXPECT_GE(rowStarts, 1u);
    EXPECT_GT(brackets, 0u);

    RMBrigade::OutlineWriter all = writer();
    // Called on one member but expected to write the outlines of the whole preview group into the
    // one writer.
    EXPECT_TRUE(west.FillCommandOutlines(all, move));
    EXPECT_EQ(outlines + brackets, all.vertexCount);
    // Several outlines share one vertex range, so the indices of a later part have to be shifted
    // by the vertices already written. An index at or past the total would point at no vertex of
    // this outline.
    for (uint32_t i = 0; i < all.indexCount; ++i)
        ASSERT_LT(staging.indices[i], all.vertexCount) << "index " << i;
}

// Brigades moved out of a holder together are previewed from the holder, facing south, and the
// holder keeps its contents as they were.
TEST_F(RMEntityGameScenePreviewTest, ShouldPlaceThePreviewGroupAtTheHolderOfItsMostCentralBrigade)
{
    RMBrigade& holder = Placed(VX5Vector(60.0f, 70.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& west = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& middle = Placed(VX5Vector(20.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& east = Placed(VX5Vector(40.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    // Only the brigades' own links are set; the holder's contents list is left alone. Its size is
    // taken next, so any entry added or removed by the preview would show.
    for (RMBrigade* held : {&west, &middle, &east})
        held->containerLink = holder.GetGameListLink();
    const size_t contents = holder.contents.size();
    Select({&west, &middle, &east});
    ShowMove();
    m_scene->PreviewWheelCommand();
    const RMBrigade* dummy = m_scene->GetPreviewDummy();
    ASSERT_NE(nullptr, dummy);
    // The central brigade stands at (0, 0), (20, 0) or (40, 0), so a dummy at (60, 70) can only
    // have taken the holder's place.
    ExpectNear(holder.GetWorldPosition(), dummy->GetWorldPosition(), "dummy's place");
    ExpectNear(VX5Vector(0.0f, -1.0f), dummy->GetDirection(), "dummy's facing");
    ExpectNear(dummy->GetWorldPosition(), dummy->goalPos, "dummy's goal");
    EXPECT_EQ(contents, holder.contents.size());
    // The dummy copies the holder's place but must not become one of the things held.
    EXPECT_FALSE(dummy->containerLink.IsValid());
}

TEST_F(RMEntityGameScenePreviewTest, ShouldReplaceTheLastFramesDummyWhenThePreviewRunsAgain)
{
    RMBrigade& west = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& east = Placed(VX5Vector(40.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    Select({&west, &east});
    ShowMove();
    m_scene->PreviewWheelCommand();
    ASSERT_NE(nullptr, m_scene->GetPreviewDummy());
    // A tracked link turns invalid when its brigade is destroyed, so the test can ask about the
    // old dummy without touching a dead pointer.
    const RMFormationOwner::TrackedLink first = m_scene->GetPreviewDummy()->GetAnchorLink();
    m_scene->PreviewWheelCommand();
    EXPECT_FALSE(first.IsValid()) << "the first frame's dummy is gone";
    ASSERT_NE(nullptr, m_scene->GetPreviewDummy());
    // Two brigades and one dummy. A higher count would mean that entries of the first run had been
    // left in the list.
    EXPECT_EQ(3u, Game().GetPreviewList().size());
    // Without a selection nothing is on show and the join state is back to nothing.
    g_joinOffset = 5.0f;
    // The join state is global, so it is filled with non-zero values first to prove that a preview
    // without a selection resets it.
    g_joinFormationSlot = 2;
    Game().ClearSelection();
    m_scene->PreviewWheelCommand();
    EXPECT_EQ(nullptr, m_scene->GetPreviewDummy());
    EXPECT_TRUE(Game().GetPreviewList().empty());
    EXPECT_EQ(0.0f, g_joinOffset);
    EXPECT_EQ(0, g_joinFormationSlot);
    // Accepts both forms of standing alone in the preview: leading oneself or having no leader.
    // Any other leader fails.
    EXPECT_EQ(nullptr, west.GetGroupLeader(1) == &west ? nullptr : west.GetGroupLeader(1));
}

// The real group has two members but only one is selected, together with a loose brigade and the
// group's dummy. Such a move is refused through the command's error, with no exception and no
// preview dummy left behind.
TEST_F(RMEntityGameScenePreviewTest, ShouldRefuseTheMoveOfAGroupSelectedInPartInsteadOfThrowing)
{
    RMBrigade& leader = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    leader.dummy = true;
    RMBrigade& first = Placed(VX5Vector(10.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& second = Placed(VX5Vector(20.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& loose = Placed(VX5Vector(60.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    leader.formationManager.Link(RMFormationManager::right, 0, first.GetAnchorLink());
    first.formationManager.Link(RMFormationManager::right, 0, second.GetAnchorLink());
    // Members of a group stand in the group's formation.
    for (RMBrigade* member : {&first, &second})
        member->formationManager.MoveFormation(PosType::GroupTarget, PosType::LocalTarget);
    // The second member is left out on purpose; this is what makes the group selected only in
    // part.
    Select({&first, &loose});
    // The dummy stands first in the selection, as a group's portrait puts it there.
    leader.SetSelectedFlag();
    // The selected flag was set just before, so the flag and the selection list agree about the
    // dummy.
    Game().GetSelection().push_front(leader.GetGameListLink());
    RMEntityCommand& command = ShowMove();
    EXPECT_NO_THROW(m_scene->PreviewWheelCommand());
    EXPECT_EQ(50u, command.GetError());
    EXPECT_EQ(nullptr, m_scene->GetPreviewDummy());
}

// Follows a preview group into a real one. Once the move is given, the dummy leads the real group
// and the scene gives it up, so the next preview must not destroy it.
TEST_F(RMEntityGameScenePreviewTest, ShouldHandThePreviewGroupsDummyToTheGameWhenTheMoveIsGiven)
{
    RMSetLoadedGameBins(Game());
    RMBrigade& west = Placed(VX5Vector(10.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& east = Placed(VX5Vector(40.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    // Made after both brigades, so that both are given the region.
    RMPathRegion* land = OpenLand();
    Select({&west, &east});
    RMEntityCommand& command = ShowMove();
    m_scene->PreviewWheelCommand();
    ASSERT_NE(nullptr, m_scene->GetPreviewDummy());
    // This world has no map patches to find the region by: the dummy stands in the land already.
    const_cast<RMBrigade*>(m_scene->GetPreviewDummy())->SetRegion(land);
    m_scene->RunSceneCommand(&command);
    EXPECT_EQ(nullptr, m_scene->GetPreviewDummy()) << "the scene no longer owns the group's leader";
    // Index 0 asks for the leader in the real group; until the command ran, the dummy led only the
    // preview group.
    RMBrigade* leader = west.GetGroupLeader(0);
    ASSERT_TRUE(leader != nullptr && leader->IsDummy());
    // The game owns the dummy; this game is never cleared.
    const std::unique_ptr<RMBrigade> made(leader);
    // Turns invalid if the next preview destroys the leader, as it does with a dummy the scene
    // still owns.
    const RMFormationOwner::TrackedLink kept = leader->GetAnchorLink();
    m_scene->PreviewWheelCommand();
    EXPECT_TRUE(kept.IsValid()) << "the next preview left the real group's leader alone";
    EXPECT_EQ(leader, east.GetGroupLeader(0));
}

// ---- Joining a line by a drag

class RMEntityGameSceneJoinTest : public RMEntityGameScenePreviewTest
{
protected:
    // The base set-up comes first because the globals and the bins are loaded into the game it
    // prepares. The join state is emptied last, so that nothing from an earlier test counts as a
    // candidate.
    void SetUp() override
    {
        RMEntityGameScenePreviewTest::SetUp();
        // The game finds its dummy type with its globals.
        WriteGlobals("");
        ASSERT_EQ(1u, Game().LoadGlobals());
        RMSetLoadedGameBins(Game());
        ResetJoinState();
    }
    void TearDown() override
    {
        // Empties the global candidate link before the scene and the brigades go, so that it does
        // not carry over into the next test.
        ResetJoinState();
        RMEntityGameScenePreviewTest::TearDown();
    }
    // These four globals describe one join together and are always reset as a set.
    static void ResetJoinState()
    {
        g_joinCandidate = RMBrigade::Link();
        g_joinOffset = 0.0f;
        g_joinSide = 0;
        g_joinFormationSlot = 0;
    }
    // The join state that the drag's preview would leave: the candidate's right flank.
    static void JoinTo(RMBrigade& candidate)
    {
        g_joinCandidate = candidate.gameListLink;
        g_joinSide = RMFormationManager::right;
        g_joinOffset = 0.0f;
        // The local target is also the slot that the search for a candidate reports for a brigade
        // alone.
        g_joinFormationSlot = PosType::LocalTarget;
    }
    // A brigade dragged with the wheel's "Move" shown, previewed alone as the wheel would.
    RMEntityCommand& Dragged(RMBrigade& brigade)
    {
        Select({&brigade});
        RMEntityCommand& command = ShowMove();
        // Takes the place of the wheel's preview pass, which the join tests do not run.
        brigade.ResetTargetFormations(false);
        return command;
    }
};

TEST_F(RMEntityGameSceneJoinTest, ShouldFindTheNearestLineThatTheBrigadeMayJoinWithinReach)
{
    RMBrigade& dragged = Placed(VX5Vector(50.0f, 50.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& near = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& far = Placed(VX5Vector(30.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& foreign = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    foreign.faction = 1;
    // The foreign brigade comes first and stands on the same spot as the near one, so only the
    // check of the faction, not the order of the list, can make the near one win.
    m_scene->Show({&foreign, &far, &near});
    // A point on the near brigade's place.
    const VX5Vector point = near.pos;
    float distance = 0.0f;
    float along = 0.0f;
    uint32_t side = 0;
    // Asks the near brigade directly for the distance, the place along the side and the side
    // itself, which gives the values the search should store.
    ASSERT_TRUE(dragged.FindFormationSide(near, PosType::LocalTarget, point, distance, along, side));
    // Makes sure that the chosen point is within one unit of the line before the search is
    // expected to find it.
    ASSERT_LE(distance, 1.0f);

    dragged.FindLineJoinCandidate(*m_scene, point);
    EXPECT_EQ(&near, g_joinCandidate.Get()) << "the foreign brigade on the same place is passed over";
    EXPECT_EQ(static_cast<int32_t>(side), g_joinSide);
    // Compared exactly, without a tolerance, since both values come from the same calculation on
    // the same input.
    EXPECT_EQ(along, g_joinOffset);
    EXPECT_EQ(static_cast<int32_t>(PosType::LocalTarget), g_joinFormationSlot) << "a brigade alone";

    // Far from every line the state is emptied.
    dragged.FindLineJoinCandidate(*m_scene, VX5Vector(15.0f, 40.0f));
    // The first search left a candidate behind, so this shows that a search without a result
    // clears the old one.
    EXPECT_EQ(nullptr, g_joinCandidate.Get());
    EXPECT_EQ(0, g_joinFormationSlot);
}

// The conditions for a join. A working join has one selected brigade, the command "move", a
// candidate and an open wheel; each row breaks one of them.
struct JoinGuardCase
{
    // Used only in failure messages, so it may contain spaces, unlike the names that end up in
    // test names.
    const char* name;
    bool secondSelected;
    const char* command;
    bool candidate;
    bool wheelOpen;
};

class RMEntityGameSceneJoinGuardTest : public RMEntityGameSceneJoinTest,
                                       public testing::WithParamInterface<JoinGuardCase>
{
};

TEST_P(RMEntityGameSceneJoinGuardTest, ShouldJoinNothingUnlessOneBrigadeIsMovedNextToALine)
{
    const JoinGuardCase& row = GetParam();
    RMBrigade& line = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    // The two are 11 apart and each line is 10 wide, which leaves a gap of 1 between them.
    RMBrigade& dragged = Placed(VX5Vector(11.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& other = Placed(VX5Vector(40.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    OpenLand();
    Dragged(dragged);
    if (row.secondSelected)
        Select({&dragged, &other});
    RMContextWheel& wheel = m_scene->GetContextWheel();
    // Replaces the move made by Dragged, so that the row decides the command. The wheel's state is
    // set afterwards for the same reason.
    wheel.SetCurrentCommand(RMEntityCommand::CreateCommand(App(), row.command, nullptr, VX5Vector(80.0f, 80.0f),
                                                           VX5Vector(), false));
    wheel.SetState(row.wheelOpen ? RMContextWheel::StateOpen : RMContextWheel::StateClosed);
    if (row.candidate)
        JoinTo(line);

    m_scene->JoinLineOnMove();

    // A brigade outside any group is its own leader, so this proves that neither brigade was
    // linked to the other.
    EXPECT_EQ(&dragged, dragged.GetGroupLeader(1)) << row.name;
    EXPECT_EQ(&line, line.GetGroupLeader(1)) << row.name;
    EXPECT_EQ(0u, wheel.GetCurrentCommand()->GetError()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Guards, RMEntityGameSceneJoinGuardTest,
                         testing::Values(JoinGuardCase{"two selected", true, "move", true, true},
                                         JoinGuardCase{"another command", false, "formationresizenumcols", true, true},
                                         JoinGuardCase{"no candidate", false, "move", false, true},
                                         JoinGuardCase{"wheel closed", false, "move", true, false}));

// The same join on two grounds. With no region under the brigades the group is still formed, but
// the move carries error 1 and the leader's target counts as blocked.
struct JoinCase
{
    const char* name;
    bool land;
    uint32_t error;
};

class RMEntityGameSceneLoneJoinTest : public RMEntityGameSceneJoinTest, public testing::WithParamInterface<JoinCase>
{
};

// Neither brigade has a leader yet, so the join must create a dummy and place both under it in the
// preview group.
TEST_P(RMEntityGameSceneLoneJoinTest, ShouldLeadTheJoinedLineByANewDummyAtTheCandidatesPlace)
{
    const JoinCase& row = GetParam();
    RMBrigade& line = Placed(VX5Vector(20.0f, 20.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& dragged = Placed(VX5Vector(31.0f, 20.0f), VX5Vector(0.0f, 1.0f));
    if (row.land)
        OpenLand();
    RMEntityCommand& command = Dragged(dragged);
    JoinTo(line);

    m_scene->JoinLineOnMove();

    RMBrigade* leader = dragged.GetGroupLeader(1);
    ASSERT_TRUE(leader != nullptr && leader->IsDummy()) << row.name;
    // The game owns the dummy; this game is never cleared.
    const std::unique_ptr<RMBrigade> made(leader);
    EXPECT_EQ(leader, line.GetGroupLeader(1)) << row.name << ": both lines under it";
    // The new leader has to be in the preview list like its members.
    EXPECT_TRUE(leader->HasFlag(RMWorldObject::FlagPreviewList)) << row.name;
    ExpectNear(line.GetDirection(), leader->GetDirection(), "the dummy faces the candidate's way");
    // The wheel's move was made for (80, 80), so the join must have changed the aim to the dummy's
    // place.
    ExpectNear(leader->pos, command.GetTargetOffset(), "the move aims at the dummy");
    EXPECT_EQ(row.error, command.GetError()) << row.name;
    // The error on the command and the block on the formation must agree, otherwise the two would
    // tell different stories about the same ground.
    EXPECT_EQ(row.error != 0, leader->GetFormationManager().IsTargetBlocked()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Grounds, RMEntityGameSceneLoneJoinTest,
                         testing::Values(JoinCase{"open land", true, 0}, JoinCase{"off the map", false, 1}));

// The line already has a dummy leader in the preview, so the dragged brigade joins that group and
// no new dummy is made.
TEST_F(RMEntityGameSceneJoinTest, ShouldRecentreAJoinedGroupThatADummyLeadsAlready)
{
    RMBrigade& leader = Placed(VX5Vector(20.0f, 20.0f), VX5Vector(0.0f, 1.0f));
    leader.dummy = true;
    RMBrigade& line = Placed(VX5Vector(20.0f, 20.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& dragged = Placed(VX5Vector(31.0f, 20.0f), VX5Vector(0.0f, 1.0f));
    OpenLand();
    RMEntityCommand& command = Dragged(dragged);
    // The group is on show in the preview already.
    leader.formationManager.Link(RMFormationManager::right, 1, line.GetAnchorLink());
    leader.AddToPreviewList();
    line.ResetTargetFormations(false);
    // Linked once more because the line's target formations were reset in between; the test needs
    // the preview link in place when the join starts.
    leader.formationManager.Link(RMFormationManager::right, 1, line.GetAnchorLink());
    // Counted just before the join, so a second dummy would raise the number by one.
    const size_t brigades = Game().GetBrigades().size();
    JoinTo(line);

    m_scene->JoinLineOnMove();

    EXPECT_EQ(&leader, dragged.GetGroupLeader(1));
    EXPECT_EQ(brigades, Game().GetBrigades().size()) << "no second dummy";
    EXPECT_EQ(0u, command.GetError());
}

// ---- The formation outlines

struct OutlineCase
{
    // Becomes the suffix of the test's name, so only letters, digits and underscores are allowed.
    const char* name;
    bool selected;
    bool held;
    // The leader's current command: 0 none, else its command number.
    uint32_t leaderCommand;
    // With 0 no command is put into the wheel at all, and targetChosen then has no effect.
    uint32_t wheelState;
    bool targetChosen;
    uint32_t dragState;
    bool outlined;
};

class RMEntityGameSceneOutlineTest : public RMEntityGameScenePreviewTest, public testing::WithParamInterface<OutlineCase>
{
};

// Sets up one brigade as the row says, beside a second one of the same faction that is never
// selected, and checks whether exactly the first is asked to be outlined.
TEST_P(RMEntityGameSceneOutlineTest, ShouldOutlineTheSelectedBrigadesOfThePlayerThatStandOrMove)
{
    RMEntityFaction& player = AIAddFaction(*App(), Game(), "player");
    RMBrigade& brigade = Placed(VX5Vector(20.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    RMBrigade& other = Placed(VX5Vector(40.0f, 10.0f), VX5Vector(0.0f, 1.0f));
    // The faction lists its brigades by id.
    brigade.CheckIDConflict(101);
    other.CheckIDConflict(102);
    player.AddBrigade(brigade.gameListLink);
    player.AddBrigade(other.gameListLink);
    RMBrigade& holder = Placed(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f));
    if (GetParam().held)
        brigade.containerLink = holder.GetGameListLink();
    if (GetParam().selected)
        Select({&brigade});
    if (GetParam().leaderCommand == RMEntityCommandType::CommandMove)
        brigade.StartCommand("move", RMCmdObject::Link(), VX5Vector(60.0f, 60.0f), VX5Vector(0.0f, 1.0f), true);
    else if (GetParam().leaderCommand != 0)
    {
        brigade.StartCommand("formationresizenumcols", RMCmdObject::Link(), VX5Vector(), VX5Vector(0.0f, 1.0f), true);
        // Guards the set-up: if the command had not started, this row would be the same as a
        // selected brigade that stands still.
        ASSERT_NE(nullptr, brigade.currentCommand);
    }
    if (GetParam().wheelState != 0)
        ShowMove().SetTargetChosen(GetParam().targetChosen);
    // Comes after ShowMove, which opens the wheel, so that the state of the row has the last word,
    // for example StateLocked.
    m_scene->GetContextWheel().SetState(GetParam().wheelState);
    m_scene->GetMouseAction().dragState = GetParam().dragState;
    std::vector<RMEntityGameScene::OutlineRequest> requests;
    m_scene->CollectFormationOutlines(requests);
    // The second brigade belongs to the player too, so a count above one would mean that the
    // selection was ignored.
    ASSERT_EQ(GetParam().outlined ? 1u : 0u, requests.size());
    if (GetParam().outlined)
    {
        EXPECT_EQ(&brigade, requests[0].brigade);
        EXPECT_EQ(static_cast<uint32_t>(PosType::LocalTarget), requests[0].slot);
        EXPECT_EQ(1u, requests[0].outlineKind);
    }
}

// WheelOpen and WheelTargetChosen differ only in the chosen target: once it is chosen, the
// standing outline is dropped. In the same way Held differs from SelectedStanding only in the
// container link.
INSTANTIATE_TEST_SUITE_P(
    Brigades, RMEntityGameSceneOutlineTest,
    testing::Values(OutlineCase{"SelectedStanding", true, false, 0, 0, false, 0, true},
                    OutlineCase{"SelectedMoving", true, false, RMEntityCommandType::CommandMove, 0, false, 0, true},
                    OutlineCase{"SelectedBusyWithAnotherCommand", true, false,
                                RMEntityCommandType::CommandFormationResizeNumCols, 0, false, 0, false},
                    OutlineCase{"NotSelected", false, false, 0, 0, false, 0, false},
                    OutlineCase{"Held", true, true, 0, 0, false, 0, false},
                    OutlineCase{"WheelLocked", true, false, 0, RMContextWheel::StateLocked, false, 0, false},
                    OutlineCase{"WheelTargetChosen", true, false, 0, RMContextWheel::StateOpen, true, 0, false},
                    OutlineCase{"WheelOpen", true, false, 0, RMContextWheel::StateOpen, false, 0, true},
                    OutlineCase{"WhileDragging", true, false, 0, 0, false, 2, false}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

// Asks for 1000 outlines in a batch too small for them and checks that it stops at a whole
// outline, inside both buffers.
TEST_F(RMEntityGameScenePreviewTest, ShouldStopTheOutlineBatchAtItsRoom)
{
    std::vector<RMEntityGameScene::OutlineRequest> requests;
    std::vector<RMBrigade*> brigades;
    for (int k = 0; k < 10; ++k)
        brigades.push_back(&Placed(VX5Vector(20.0f * static_cast<float>(k), 10.0f), VX5Vector(0.0f, 1.0f)));
    // Each brigade asked for many times over: far more outlines than the batch holds.
    for (int k = 0; k < 1000; ++k)
    {
        RMEntityGameScene::OutlineRequest request;
        request.brigade = brigades[static_cast<size_t>(k % 10)];
        request.slot = PosType::LocalTarget;
        requests.push_back(request);
    }
    // One guard element past the room on each side shows that nothing is written beyond it.
    constexpr uint32_t VertexRoom = 3000;
    constexpr uint32_t IndexRoom = 8000;
    std::vector<RMBrigade::OutlineVertex> vertices(VertexRoom + 1);
    // The guard value 0xabcd is 43981, far above the 3000 vertices there is room for, so no valid
    // index can be mistaken for it.
    std::vector<uint16_t> indices(IndexRoom + 1, 0xabcd);
    vertices[VertexRoom].colour = 0x12345678;
    uint32_t indexCount = 0;
    const uint32_t vertexCount = RMEntityGameScene::BuildOutlineBatch(requests, vertices.data(), VertexRoom,
                                                                      indices.data(), IndexRoom, indexCount);
    EXPECT_GT(vertexCount, 0u);
    EXPECT_LE(vertexCount, VertexRoom);
    EXPECT_LE(indexCount, IndexRoom);
    // The indices form triangles, so a remainder would mean that the batch was cut off inside one.
    EXPECT_EQ(0u, indexCount % 3);
    EXPECT_EQ(0x12345678u, vertices[VertexRoom].colour);
    EXPECT_EQ(0xabcd, indices[IndexRoom]);
    for (uint32_t i = 0; i < indexCount; ++i)
        ASSERT_LT(indices[i], vertexCount) << "index " << i;
    // A thousand outlines do not fit: the batch stopped full.
    uint32_t oneIndexCount = 0;
    // Measures a single outline. This overwrites the start of both buffers, so the checks of the
    // full batch have to come before it.
    const uint32_t one = RMEntityGameScene::BuildOutlineBatch({requests[0]}, vertices.data(), VertexRoom,
                                                              indices.data(), IndexRoom, oneIndexCount);
    ASSERT_GT(one, 0u);
    EXPECT_GT(1000u * one, vertexCount);
    // The brigades have equal lines, so one outline stands for any of them. The batch was really
    // full if one more would pass a limit: at 100 vertices each, for instance, it would have to
    // hold more than 2900, or be just as close to the limit of the indices.
    EXPECT_TRUE(vertexCount + one > VertexRoom || indexCount + oneIndexCount > IndexRoom);
}
