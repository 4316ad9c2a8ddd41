// Tests of action control: queueing actions, the time advance, the state loop's switches and transitions, synchronised actions, mode changes, handing the state over and the sound filters.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitActionTestSupport.h"
#include "game/units/RMUnitScriptedAction.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Adds one shortcut to the inherited fixture. The tests queue an action with SetAction, or place
// the unit straight into one with Play, then move time with StepAction and read the unit's action
// and state fields.
class RMEntityUnitActionsTest : public RMUnitActionFixture
{
protected:
    // Puts the unit into the action of the type in its mode.
    static void Play(RMEntityUnit& unit, int32_t type) { unit.ChangeMode(unit.modeIndex, type); }
};

// Runs the call and hands back the text of a VX5Exception. If nothing is raised, the later find
// returns npos and the expectation fails, so the tests need no separate check that something was
// thrown. Exceptions of other types pass through and fail the test by themselves.
template <class F> std::string MessageOf(F&& call)
{
    try
    {
        call();
    }
    catch (const VX5Exception& error)
    {
        return error.what();
    }
    return "";
}

TEST_F(RMEntityUnitActionsTest, ShouldStartInItsIdleWithItsSkeletonStoppedAndRegistered)
{
    RMEntityUnit& unit = BonesUnit();
    ASSERT_NE(nullptr, unit.skeleton);
    EXPECT_EQ(RMUnitAction::Idle, unit.currentAction->type);
    EXPECT_EQ(0u, unit.currentState);
    EXPECT_EQ(1u, unit.nextState);
    EXPECT_EQ(1u, unit.currentAction->users.count(unit.GetID()));
    EXPECT_FLOAT_EQ(StateBlend, unit.GetStateDuration(0));
    // Index 99 gets 0.05 rather than StateBlend, so asking for the duration of such a high state
    // yields a usable number instead of a failure.
    EXPECT_FLOAT_EQ(0.05f, unit.GetStateDuration(99));
}

// Queueing writes only nextAction. The running action gives way later, in the state loop, which is
// why currentAction must still be the same pointer after SetAction has returned true.
TEST_F(RMEntityUnitActionsTest, ShouldQueueAnActionWithoutTouchingTheCurrentOneAndRefuseAMissingOne)
{
    RMEntityUnit& unit = BonesUnit();
    RMUnitAction* idle = unit.currentAction;
    EXPECT_TRUE(unit.SetAction(RMUnitAction::Walk));
    EXPECT_EQ(idle, unit.currentAction);
    EXPECT_EQ(Action(unit, RMUnitAction::Walk), unit.nextAction);
    // The queued type without a variant or force is kept as it is.
    unit.nextAction = nullptr;
    EXPECT_TRUE(unit.SetAction(RMUnitAction::Run));
    RMUnitAction* run = unit.nextAction;
    EXPECT_TRUE(unit.SetAction(RMUnitAction::Run));
    EXPECT_EQ(run, unit.nextAction);
    // Camp is not among the actions of this unit type. SetAction raises for it instead of
    // returning false, and the text carries mode, unit type, current action, both stances and the
    // move value.
    const std::string message = MessageOf([&] { unit.SetAction(RMUnitAction::Camp); });
    EXPECT_NE(std::string::npos,
              message.find("New unit action does not exist.\nMode: 0, Action: Camp, Unit Type: soldier\nCur Action: "
                           "Idle, Stance: NC, Brigade Stance: NC, Move: 0"))
        << message;
}

TEST_F(RMEntityUnitActionsTest, ShouldChangeNothingAtAZeroStep)
{
    RMEntityUnit& unit = BonesUnit();
    unit.SetAction(RMUnitAction::Walk);
    // The queued walk makes this a real check: with work pending, a step of no length must still
    // neither start the walk nor move the state.
    StepAction(unit, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, unit.stateTime);
    EXPECT_EQ(0u, unit.currentState);
}

// One case of the time advance: how the unit is set up, and its state time after 0.05 days.
struct TimeAdvanceCase
{
    const char* name;
    // Gets the application's current frame counter so that a case can stamp the partner as already
    // updated in this frame.
    std::function<void(RMEntityUnit& unit, RMEntityUnit& other, uint32_t frame)> setUp;
    float expected;
};

// Each row starts at state time 0 and steps 0.05 days, so the expected value shows the pace
// directly: 0.05 is the plain pace, 0.10 twice, 0.15 three times, and 0 means the unit is held.
TEST_F(RMEntityUnitActionsTest, ShouldAdvanceTheActionTimeByTheFirstCaseThatApplies)
{
    const auto walk = [](RMEntityUnit& unit, RMEntityUnit&, uint32_t) { Play(unit, RMUnitAction::Walk); };
    // Both units play the same walk, with the partner at 0.15 while the unit is at 0. A plain step
    // would reach 0.05 and full catching up 0.15, but the limit of twice the pace stops the unit
    // at 0.10.
    const auto partnerAhead = [](RMEntityUnit& unit, RMEntityUnit& other, uint32_t frame) {
        Play(unit, RMUnitAction::Walk);
        Play(other, RMUnitAction::Walk);
        other.stateTime = 0.15f;
        other.lastUpdateFrame = frame;
    };
    const TimeAdvanceCase cases[] = {
        {"plain", walk, 0.05f},
        {"at the animation speed",
         [](RMEntityUnit& unit, RMEntityUnit&, uint32_t) {
             Play(unit, RMUnitAction::Walk);
             unit.animationSpeed = 2.0f;
         },
         0.10f},
        {"standing into moving at three times the pace",
         [](RMEntityUnit& unit, RMEntityUnit&, uint32_t) { unit.SetAction(RMUnitAction::Walk); }, 0.15f},
        {"a single state held", [](RMEntityUnit& unit, RMEntityUnit&, uint32_t) { Play(unit, RMUnitAction::Dead); },
         0.0f},
        {"following a partner ahead at most twice the pace", partnerAhead, 0.10f},
        {"catching up no further than the partner",
         [&](RMEntityUnit& unit, RMEntityUnit& other, uint32_t frame) {
             partnerAhead(unit, other, frame);
             // Overrides the 0.15 set by partnerAhead. Twice the pace would reach 0.10, past the
             // partner, so the advance is cut at 0.07.
             other.stateTime = 0.07f;
         },
         0.07f},
        {"waiting for a partner behind in a non-looping action",
         [](RMEntityUnit& unit, RMEntityUnit& other, uint32_t frame) {
             Play(unit, RMUnitAction::AttackMelee);
             Play(other, RMUnitAction::AttackMelee);
             // Puts the unit at state 10 while the partner has only begun the same blow. As the
             // blow does not loop, the unit cannot meet the partner by going round again, so its
             // time stands still.
             unit.currentState = 10;
             other.lastUpdateFrame = frame;
         },
         0.0f},
    };
    for (const TimeAdvanceCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        RMEntityUnit& unit = BonesUnit();
        RMEntityUnit& other = BonesUnit();
        row.setUp(unit, other, App()->GetFrameCounter());
        StepAction(unit, 0.05f);
        EXPECT_NEAR(row.expected, unit.stateTime, 1e-4f);
        // Units of one row would otherwise still be playing the same actions as those of the next
        // and could act as their partners. The references unit and other must not be used after
        // this call.
        Game().ClearUnits();
    }
}

// Going from idle to walk passes through an action of its own, found by its type and the type it
// leads to. The first step enters it and keeps the walk queued; the second reaches the walk.
TEST_F(RMEntityUnitActionsTest, ShouldPlayTheTransitionBeforeTheQueuedAction)
{
    RMEntityUnit& unit = BonesUnit();
    RMUnitAction* idle = unit.currentAction;
    unit.SetAction(RMUnitAction::Walk);
    StepAction(unit, 0.1f);
    EXPECT_EQ(Action(unit, RMUnitAction::Idle, RMUnitAction::Walk), unit.currentAction);
    EXPECT_EQ(7u, unit.currentState);
    EXPECT_EQ(8u, unit.nextState);
    EXPECT_EQ(Action(unit, RMUnitAction::Walk), unit.nextAction);
    EXPECT_EQ(nullptr, unit.blendFromAction);
    // During the transition the unit stays registered with the idle, although currentAction has
    // already moved on. Its registration is with the walk once that is running.
    EXPECT_EQ(1u, idle->users.count(unit.GetID()));
    StepAction(unit, 0.1f);
    EXPECT_EQ(Action(unit, RMUnitAction::Walk), unit.currentAction);
    // The walk covers states 2 to 4, and the test accepts any of them as the one it is entered at.
    EXPECT_GE(unit.currentState, 2u);
    EXPECT_LE(unit.currentState, 4u);
    EXPECT_EQ(1u, unit.currentAction->users.count(unit.GetID()));
}

TEST_F(RMEntityUnitActionsTest, ShouldRaiseWhenATransitionLeadsIntoAMissingAction)
{
    RMEntityUnitType& type = Type(SkeletonKey("runbones"), false);
    RMEntityUnit& unit = BonesUnit(&type);
    // The added walk announces a run with the variant fast, which this type does not have. Such a
    // gap shows only when the action ends and its target is looked up.
    RMUnitAction& broken = type.GetMode(0)->AddAction(RMUnitAction::Walk, "", RMUnitAction::Run, "fast");
    broken.firststate = 2;
    broken.laststate = 3;
    // The fields are set by hand to put the unit at the end of the broken action, between its
    // states 2 and 3, so that the next step crosses into the missing target.
    unit.currentAction = &broken;
    unit.nextAction = &broken;
    unit.currentState = 2;
    unit.nextState = 3;
    unit.stateDuration = StateBlend;
    const std::string message = MessageOf([&] { StepAction(unit, 0.15f); });
    EXPECT_NE(std::string::npos, message.find("Unit transition target action does not exist. soldier, Mode: foot, "
                                              "Action: Walk (), Next Action: Run (fast)"))
        << message;
    // The queue is already empty when the exception arrives, so code that catches it must not
    // expect nextAction to be set.
    EXPECT_EQ(nullptr, unit.nextAction);
}

// A loop may be left at a state in its middle: the walk runs from 2 to 4 and is left at 3. A blow
// is not cut short: after 0.25 it is still playing at state 10, and only a further 0.1 brings the
// idle.
TEST_F(RMEntityUnitActionsTest, ShouldLeaveALoopingActionAtTheNextBoundaryAndRunANonLoopingOneToItsEnd)
{
    RMEntityUnit& walker = BonesUnit();
    Play(walker, RMUnitAction::Walk);
    walker.SetAction(RMUnitAction::Run);
    // Ends just inside the blend out of the walk, which it leaves from its middle state.
    StepAction(walker, 0.205f);
    EXPECT_EQ(Action(walker, RMUnitAction::Run), walker.currentAction);
    EXPECT_EQ(Action(walker, RMUnitAction::Walk), walker.blendFromAction);
    // State 3 belongs to the walk although currentAction is already the run, because the blend
    // still starts from the pose being left.
    EXPECT_EQ(3u, walker.currentState);

    RMEntityUnit& fighter = BonesUnit();
    Play(fighter, RMUnitAction::AttackMelee);
    fighter.SetAction(RMUnitAction::Idle);
    StepAction(fighter, 0.25f);
    EXPECT_EQ(Action(fighter, RMUnitAction::AttackMelee), fighter.currentAction);
    EXPECT_EQ(10u, fighter.currentState);
    StepAction(fighter, 0.1f);
    EXPECT_EQ(Action(fighter, RMUnitAction::Idle), fighter.currentAction);
}

// Both types of action get a second variant, so the walker has an alternative too. That its
// nextAction never moves shows that the draw depends on the action type and not on whether
// variants exist.
TEST_F(RMEntityUnitActionsTest, ShouldDrawANewVariantOnEachRepeatOnlyForTypesThatAskForIt)
{
    RMEntityUnitType& type = BonesType("<action actiontype=\"Idle\" variant=\"calm\"><firststate>0</firststate>"
                                       "<laststate>1</laststate></action>"
                                       "<action actiontype=\"Walk\" variant=\"slow\"><firststate>2</firststate>"
                                       "<laststate>4</laststate></action>");
    // A fixed seed makes the sequence of draws repeatable, so the outcome does not vary from run
    // to run.
    VX5SRand(7);
    RMEntityUnit& idler = BonesUnit(&type);
    RMEntityUnit& walker = BonesUnit(&type);
    Play(walker, RMUnitAction::Walk);
    RMUnitAction* walk = walker.currentAction;
    bool idleChanged = false;
    for (int update = 0; update < 60; ++update)
    {
        RMUnitAction* before = idler.nextAction;
        // One advance of the clock serves both units. Each is stamped after its update, so the
        // next update measures 0.1 days again and not the time since the start.
        AdvanceDays(0.1f);
        idler.UpdateAction();
        walker.UpdateAction();
        idler.StampUpdateTime();
        walker.StampUpdateTime();
        // Compared with the value just before this update and remembered, because a later draw may
        // well return to the first variant.
        idleChanged = idleChanged || idler.nextAction != before;
        EXPECT_EQ(walk, walker.nextAction);
    }
    EXPECT_TRUE(idleChanged);
}

// The scripted action replaces what the state loop would have chosen, without a call to SetAction.
// The unit owns the record and lets go of it when the action has ended.
TEST_F(RMEntityUnitActionsTest, ShouldTakeOverTheNextStatesWithAScriptedActionAndDropItAtItsEnd)
{
    RMEntityUnit& unit = BonesUnit();
    unit.scriptedAction = std::make_unique<RMUnitScriptedAction>();
    unit.scriptedAction->action = Action(unit, RMUnitAction::AttackMelee);
    StepAction(unit, 0.25f);
    EXPECT_EQ(Action(unit, RMUnitAction::AttackMelee), unit.currentAction);
    // The limit of four steps makes a script that is never dropped fail at the expectation below
    // instead of looping without end.
    for (int update = 0; update < 4 && unit.scriptedAction != nullptr; ++update)
        StepAction(unit, 0.1f);
    EXPECT_EQ(nullptr, unit.scriptedAction);
}

TEST_F(RMEntityUnitActionsTest, ShouldScheduleASynchronisedActionWithItsLeadAndTravelTime)
{
    RMEntityUnit& unit = BonesUnit();
    Play(unit, RMUnitAction::AttackMelee);
    unit.currentState = 10;
    // The parameter works both ways: it brings in the lead of 0.2 and returns the full time until
    // the blow, 0.2 + 0.1 + 0.25 = 0.55.
    float time = 0.2f;
    ASSERT_TRUE(unit.SyncAction(nullptr, RMUnitAction::AttackMelee, "", RMUnitAction::None, "", VX5Vector(8.0f, 5.0f),
                                VX5Vector(1.0f, 0.0f), time));
    // Travel 3 / 30, and two thirds of the action's 3.0 x 1.25 / 10 still to play.
    EXPECT_NEAR(0.2f + 0.1f + 0.25f, time, 1e-5f);
    ASSERT_NE(nullptr, unit.actionSync);
    EXPECT_FLOAT_EQ(time, unit.actionSync->time);
    EXPECT_FLOAT_EQ(8.0f, unit.actionSync->point[0]);
    float again = 0.0f;
    // The walk would be playable here, so the refusal comes from the record that is still pending.
    // A second request neither replaces it nor touches the caller's time.
    EXPECT_FALSE(unit.SyncAction(nullptr, RMUnitAction::Walk, "", RMUnitAction::None, "", unit.position,
                                 VX5Vector(1.0f, 0.0f), again));
    EXPECT_FLOAT_EQ(0.0f, again);
}

// SyncAction answers false for requests it cannot meet, in contrast to SetAction, which raises for
// a missing action. A caller may go on with its time value, since a refusal leaves it as it was.
TEST_F(RMEntityUnitActionsTest, ShouldRefuseASyncThatCannotBePlayedWithoutRecordingIt)
{
    struct Case
    {
        const char* name;
        int32_t action;
        VX5Vector direction;
        float time;
    };
    // In the second row the point lies 3 away, which takes 3 / 30 = 0.1 to travel, and 1.95 + 0.1
    // = 2.05 is over the limit. The third direction has length 0.5, though the other values are
    // acceptable.
    const Case cases[] = {
        {"a missing action", RMUnitAction::Camp, VX5Vector(1.0f, 0.0f), 0.0f},
        {"a total above 2.0", RMUnitAction::Walk, VX5Vector(1.0f, 0.0f), 1.95f},
        {"a direction off unit length", RMUnitAction::Walk, VX5Vector(0.5f, 0.0f), 0.0f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        RMEntityUnit& unit = BonesUnit();
        float time = row.time;
        EXPECT_FALSE(unit.SyncAction(nullptr, row.action, "", RMUnitAction::None, "", VX5Vector(8.0f, 5.0f),
                                     row.direction, time));
        EXPECT_EQ(nullptr, unit.actionSync);
        EXPECT_FLOAT_EQ(row.time, time);
    }
}

TEST_F(RMEntityUnitActionsTest, ShouldCutTheBlendAndSwitchIntoThePendingSync)
{
    RMEntityUnit& unit = BonesUnit();
    Play(unit, RMUnitAction::Walk);
    RMUnitAction* walk = unit.currentAction;
    float time = 0.0f;
    // The point is the unit's own position and the lead is 0, so there is no travel to wait for
    // and the switch is due at the next step.
    ASSERT_TRUE(unit.SyncAction(nullptr, RMUnitAction::AttackMelee, "", RMUnitAction::None, "", unit.position,
                                VX5Vector(0.0f, 1.0f), time));
    StepAction(unit, 0.05f);
    EXPECT_EQ(Action(unit, RMUnitAction::AttackMelee), unit.currentAction);
    EXPECT_EQ(unit.currentAction, unit.nextAction);
    EXPECT_EQ(walk, unit.blendFromAction);
    EXPECT_EQ(9u, unit.nextState);
    // The registration moves from the walk to the blow in the same step as the switch, although
    // the blend out of the walk is still running.
    EXPECT_EQ(0u, walk->users.count(unit.GetID()));
    EXPECT_EQ(1u, unit.currentAction->users.count(unit.GetID()));
    // The record stays until the update cycle sees it played.
    EXPECT_NE(nullptr, unit.actionSync);
}

// The record outlives the switch it causes, so the state loop must know that it has been used.
// Otherwise the unit would be pulled back into the blow each time it left it.
TEST_F(RMEntityUnitActionsTest, ShouldSwitchIntoAPendingSyncOnlyOnce)
{
    RMEntityUnit& unit = BonesUnit();
    Play(unit, RMUnitAction::Walk);
    float time = 0.0f;
    ASSERT_TRUE(unit.SyncAction(nullptr, RMUnitAction::AttackMelee, "", RMUnitAction::None, "", unit.position,
                                VX5Vector(0.0f, 1.0f), time));
    StepAction(unit, 0.05f);
    ASSERT_EQ(Action(unit, RMUnitAction::AttackMelee), unit.currentAction);
    // Once the blow has played, the unit goes on to what it was asked next and stays with it.
    unit.SetAction(RMUnitAction::Idle);
    // Stops as soon as the idle is reached. The limit of 100 steps only bounds a failure, which
    // the assertion below then reports.
    for (int update = 0; update < 100 && unit.currentAction != Action(unit, RMUnitAction::Idle); ++update)
        StepAction(unit, 0.05f);
    ASSERT_EQ(Action(unit, RMUnitAction::Idle), unit.currentAction);
    for (int update = 0; update < 5; ++update)
    {
        StepAction(unit, 0.05f);
        EXPECT_EQ(Action(unit, RMUnitAction::Idle), unit.currentAction) << "switched into it again, " << update;
    }
}

TEST_F(RMEntityUnitActionsTest, ShouldRaiseWhenThePendingSyncNamesNoActionOfTheMode)
{
    RMEntityUnit& unit = BonesUnit();
    Play(unit, RMUnitAction::Walk);
    // Made by hand because SyncAction refuses a missing action and would leave no record. The next
    // action's type is left unset, which the message prints as Undefined.
    unit.actionSync = std::make_unique<RMUnitActionSync>();
    unit.actionSync->actionType = RMUnitAction::Camp;
    const std::string message = MessageOf([&] { StepAction(unit, 0.05f); });
    EXPECT_NE(std::string::npos, message.find("Sync action does not exist for unit type (soldier) in mode (foot): "
                                              "Camp - , Undefined - "))
        << message;
}

// Checks three calls: one with a mode the type lacks, one that carries the running action over,
// and one naming an action the new mode does not have.
TEST_F(RMEntityUnitActionsTest, ShouldChangeModeWithItsActionMappedAndItsStateReset)
{
    RMEntityUnitType& type = BonesType("", "<mode><id>routing</id>" + SkeletonKey("runbones") + "</mode>");
    RMEntityUnit& unit = BonesUnit(&type);
    Play(unit, RMUnitAction::Walk);
    RMUnitAction* footWalk = unit.currentAction;
    // Mode 7 does not exist here, and the call is ignored without raising.
    unit.ChangeMode(7, RMUnitAction::None);
    EXPECT_EQ(0, unit.modeIndex);

    // These fields are moved off their resting values first, so the expectations below prove a
    // reset and not merely a starting value.
    unit.moveBehaviour = RMEntityUnit::BehaviourClose;
    unit.combatStance = 1;
    unit.actionSync = std::make_unique<RMUnitActionSync>();
    unit.stateTime = 0.05f;
    // With None as the action type, the type being played is looked up in the new mode. The walk
    // of mode 0 thus becomes the walk of mode 2, a different object, and starts over at its first
    // states 2 and 3.
    unit.ChangeMode(2, RMUnitAction::None);
    EXPECT_EQ(2, unit.modeIndex);
    EXPECT_EQ(RMEntityUnit::BehaviourFollow, unit.moveBehaviour);
    EXPECT_EQ(0, unit.combatStance);
    EXPECT_EQ(nullptr, unit.actionSync);
    EXPECT_EQ(type.FindModeAction(2, RMUnitAction::Walk, "", RMUnitAction::None, ""), unit.currentAction);
    EXPECT_EQ(unit.currentAction, unit.nextAction);
    EXPECT_EQ(2u, unit.currentState);
    EXPECT_EQ(3u, unit.nextState);
    EXPECT_FLOAT_EQ(0.0f, unit.stateTime);
    EXPECT_EQ(0u, footWalk->users.count(unit.GetID()));
    EXPECT_EQ(1u, unit.currentAction->users.count(unit.GetID()));
    // Four states is the size of the runbones skeleton, so the unit has taken the new mode's
    // skeleton and not just its actions.
    EXPECT_EQ(4u, unit.GetSkeletonStateCount());

    const std::string message = MessageOf([&] { unit.ChangeMode(2, RMUnitAction::AttackMelee); });
    EXPECT_NE(std::string::npos, message.find("Given unit action does not exist in new mode. Mode: 2, Action: "
                                              "AttackMelee, Unit Type: soldier"))
        << message;
}

// A unit of another type receives only the position, because action pointers and state numbers
// have meaning only within the type they came from.
TEST_F(RMEntityUnitActionsTest, ShouldHandItsActionStateOnlyToAUnitOfTheSameType)
{
    RMEntityUnit& unit = BonesUnit();
    Play(unit, RMUnitAction::Walk);
    unit.currentState = 3;
    unit.nextState = 4;
    unit.stateTime = 0.04f;
    unit.hitPoints = 12.0f;
    unit.SetPosition(VX5Vector(7.0f, 6.0f));

    RMEntityUnit& same = BonesUnit();
    same.hitPoints = 20.0f;
    unit.CopyStateTo(same);
    EXPECT_EQ(VX5Vector(7.0f, 6.0f), same.position);
    EXPECT_FLOAT_EQ(12.0f, same.hitPoints);
    EXPECT_EQ(unit.currentAction, same.currentAction);
    EXPECT_EQ(3u, same.currentState);
    EXPECT_EQ(4u, same.nextState);
    EXPECT_FLOAT_EQ(0.04f, same.stateTime);
    // The copy is registered as a user as well, so the receiving unit counts for the shared action
    // just like the giver.
    EXPECT_EQ(1u, unit.currentAction->users.count(same.GetID()));

    RMEntityUnit& other = BonesUnit(&BonesType());
    other.hitPoints = 5.0f;
    unit.CopyStateTo(other);
    EXPECT_EQ(VX5Vector(7.0f, 6.0f), other.position);
    EXPECT_FLOAT_EQ(5.0f, other.hitPoints);
    EXPECT_EQ(RMUnitAction::Idle, other.currentAction->type);
    EXPECT_EQ(0u, other.currentState);
}

TEST(RMEntityUnitSoundFilterTest, ShouldFireTriggersAndGroupsByTheirDrawsAndConditions)
{
    struct Draw
    {
        float probability;
        float draw;
        bool strict;
        bool fires;
    };
    // Without strict a draw equal to the probability still fires, with strict it must lie below:
    // 0.5 against 0.5 fires in the first case only. At probability 0 a draw of exactly 0 therefore
    // fires unless strict is set.
    const Draw draws[] = {
        {1.0f, 0.999f, false, true}, {1.0f, 0.999f, true, true}, {0.5f, 0.5f, false, true},
        {0.5f, 0.5f, true, false},   {0.5f, 0.499f, true, true}, {0.0f, 0.0f, false, true},
        {0.0f, 0.0f, true, false},   {0.3f, 0.6f, false, false},
    };
    for (const Draw& row : draws)
        EXPECT_EQ(row.fires, RMEntityUnit::SoundDrawPasses(row.probability, row.draw, row.strict))
            << row.probability << " " << row.draw << " " << row.strict;

    struct Conditions
    {
        uint32_t flags;
        uint32_t notFlags;
        uint32_t conditions;
        bool passes;
    };
    const uint32_t shortGrass = RMEntityUnit::GroundKindSoundFlags(1);
    // The rows fit one rule: flags is 0 or shares at least one bit with the conditions, and
    // notFlags shares none. In the last row 0x3 matches flags through 0x1 but is refused for 0x2.
    const Conditions conditions[] = {
        {0, 0, 0, true},
        {shortGrass, 0, shortGrass, true},
        {shortGrass, 0, RMEntityUnit::GroundKindSoundFlags(5), false},
        {0, shortGrass, shortGrass, false},
        {0, shortGrass, shortGrass << 1, true},
        {shortGrass | 0x1, 0x2, 0x1, true},
        {shortGrass | 0x1, 0x2, 0x3, false},
    };
    for (const Conditions& row : conditions)
        EXPECT_EQ(row.passes, RMEntityUnit::SoundConditionsPass(row.flags, row.notFlags, row.conditions))
            << row.flags << " " << row.notFlags << " " << row.conditions;
}
} // namespace
