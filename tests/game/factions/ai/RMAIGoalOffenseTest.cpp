// Tests of the offense goal: its forms and their checks, its slots, when its task is done, when it goes on, gathering, its reinforcements, the link to the defense manager, and saving and loading.
#include "game/factions/ai/RMAIGoalOffenseFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "support/ThrownMessage.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;
constexpr Cmd Move = RMEntityCommandType::CommandMove;
constexpr Cmd Attack = RMEntityCommandType::CommandAttack;
constexpr Cmd Capture = RMEntityCommandType::CommandCapture;
constexpr Cmd Enter = RMEntityCommandType::CommandEnter;
constexpr Cmd Siege = RMEntityCommandType::CommandSiege;
constexpr Cmd Construct = RMEntityCommandType::CommandConstruct;

class RMAIGoalOffenseTest : public RMAIOffenseWorld
{
protected:
    RMBrigade& Ours(uint32_t id, const VX5Vector& position = At(0, 0), uint32_t units = 10, bool fights = true)
    {
        return BrigadeOf(Own, id, position, units, fights);
    }
    // An offense of one own fighter (id 10, unless the test gives its own) against the object.
    Offense& OffenseAgainst(Cmd command, const RMCmdObject& target, RMBrigade* brigade = nullptr)
    {
        return OffenseOn(ForceOf({brigade != nullptr ? brigade : &Ours(10)}), command, target);
    }
    // The tests compare this count before and after a refused constructor, to see that no
    // half-made goal stays in the faction.
    size_t GoalCount()
    {
        return static_cast<size_t>(std::distance(Computer().GetGoals().begin(), Computer().GetGoals().end()));
    }
};

// The constructor checks its arguments before it enters the goal into the faction, so a throw
// leaves the faction's list as it was.
TEST_F(RMAIGoalOffenseTest, ShouldRefuseBadArgumentsBeforeJoiningTheFaction)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    const auto force = ForceOf({&Ours(10)});
    // One dead link serves as target in some rows and as force base in others.
    const RMAIGoal::ObjectLink none;
    const RMAIGoal::ObjectLink target = Link(city);
    const RMAIGoal::ObjectLink base = Link(CityOf(Own, 60));
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const wchar_t* message;
    };
    // The type of the third argument picks the form: a task force link for a force that exists, an
    // object link for a base. This is why the dead task force is written as a TaskForceLink and
    // the dead base as an ObjectLink.
    const std::vector<Case> cases = {
        {"task force, dead target", [&] { new Offense(&Computer(), {}, force, Capture, none); },
         L"Error creating offense goal. Target object is not valid."},
        {"dead task force", [&] { new Offense(&Computer(), {}, RMAIGoal::TaskForceLink(), Capture, target); },
         L"Error creating offense goal. Taskforce is not valid."},
        {"dead task force, position", [&] { new Offense(&Computer(), {}, RMAIGoal::TaskForceLink(), Move, At(1, 1)); },
         L"Error creating offense goal. Taskforce is not valid."},
        {"force base, dead target", [&] { new Offense(&Computer(), {}, base, Capture, none); },
         L"Error creating offense goal. Target object is not valid."},
        {"dead force base", [&] { new Offense(&Computer(), {}, none, Capture, target); },
         L"Error creating offense goal. Force base must be defined if no task force is given."},
        {"dead force base, position", [&] { new Offense(&Computer(), {}, none, Move, At(1, 1)); },
         L"Error creating offense goal. Force base must be defined if no task force is given."},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const size_t before = GoalCount();
        EXPECT_EQ(row.message, ThrownMessage(row.make));
        EXPECT_EQ(before, GoalCount());
    }
}

// Four forms are compared: a force against an object, a force to a position, a base without a
// force, and the bare goal that Load fills afterwards.
TEST_F(RMAIGoalOffenseTest, ShouldStartEachFormInItsStageWithItsTargetAndForce)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& base = CityOf(Own, 60, At(-20, 0));
    const auto force = ForceOf({&Ours(10)});
    Offense& withForce = OffenseOn(force, Capture, city);
    EXPECT_EQ(Offense::StageMonitor, withForce.GetStage());
    EXPECT_EQ(&city, withForce.GetTarget()->GetObject().Get());
    // The link runs both ways: the goal knows its force, and the force names the goal that leads
    // it.
    EXPECT_EQ(&withForce, force->GetGoal().Get());
    EXPECT_NE(nullptr, withForce.FindObjectPOI(10).Get());
    EXPECT_EQ(Offense::TaskActive, withForce.GetTaskStatus());

    Offense& atPosition = *new Offense(&Computer(), {}, ForceOf({&Ours(11)}), Move, At(5, 5));
    EXPECT_EQ(Offense::StageMonitor, atPosition.GetStage());
    // A position target is a point without an object, so code that reads the target's object has
    // to expect null.
    EXPECT_EQ(nullptr, atPosition.GetTarget()->GetObject().Get());
    EXPECT_EQ(At(5, 5), atPosition.GetTarget()->GetPos());

    Offense& fromBase = *new Offense(&Computer(), {}, Link(base), Capture, Link(city));
    // Without a force there is nothing to watch yet, so this form begins with gathering.
    EXPECT_EQ(Offense::StageGather, fromBase.GetStage());
    EXPECT_EQ(&base, fromBase.GetForceBase().Get());
    EXPECT_EQ(&base, fromBase.GetForceBasePOI()->GetObject().Get());
    EXPECT_EQ(nullptr, fromBase.GetTaskForce(0).Get());

    // The bare form has no target, and its command is a siege until a saved command replaces it.
    Offense& loading = *new Offense(&Computer());
    EXPECT_EQ(Offense::StageMonitor, loading.GetStage());
    EXPECT_EQ(Siege, loading.GetCommand());
    EXPECT_EQ(nullptr, loading.GetTarget().Get());
}

TEST_F(RMAIGoalOffenseTest, ShouldAnswerItsSlots)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    const auto force = ForceOf({&Ours(10)});
    Offense& goal = OffenseOn(force, Capture, city);
    EXPECT_EQ(RMAIGoal::GoalOffense, goal.GetGoalType());
    EXPECT_EQ(force.Get(), goal.GetTaskForce(0).Get());
    // An offense leads a single force, in slot 0; asking for slot 1 gives a null link.
    EXPECT_EQ(nullptr, goal.GetTaskForce(1).Get());
    EXPECT_TRUE(goal.IsInterruptible(nullptr));
    goal.SetDontInterrupt(true);
    EXPECT_FALSE(goal.IsInterruptible(nullptr));
    goal.ResetPlanStage();
    EXPECT_EQ(Offense::StageStartPlanning, goal.GetStage());
    // The loop counts through the stage values, so it depends on their order: the planning stages
    // have to lie together from StageClassify to StageChoose.
    for (int32_t stage = Offense::StageGather; stage <= Offense::StageSearch; ++stage)
    {
        goal.SetStage(stage);
        EXPECT_EQ(stage >= Offense::StageClassify && stage <= Offense::StageChoose, goal.IsPlanning()) << stage;
        EXPECT_EQ(stage == Offense::StageFinished, goal.IsPlanComplete()) << stage;
    }
    const RMAIGoal::POILink own = goal.FindObjectPOI(10);
    const RMAIGoal::POILink other = goal.GetTarget();
    // OwnsObject takes a pointer to a link that is not const, hence the casts. The force's brigade
    // is owned; the target, although it has a point in the same goal, is not.
    EXPECT_TRUE(goal.OwnsObject(const_cast<RMAIGoal::POILink*>(&own)));
    EXPECT_FALSE(goal.OwnsObject(const_cast<RMAIGoal::POILink*>(&other)));
}

// Canceling changes the status and nothing more: the goal is not finished until its watch stage
// decides so. A task that was completed keeps that status.
TEST_F(RMAIGoalOffenseTest, ShouldCancelOnlyAnActiveTaskAndLeaveTheEndToItsWatch)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Offense& goal = OffenseAgainst(Capture, city);
    goal.Cancel();
    EXPECT_EQ(Offense::TaskCanceled, goal.GetTaskStatus());
    EXPECT_FALSE(goal.IsFinished());

    Offense& done = OffenseAgainst(Capture, city, &Ours(11));
    // The city changes hands after the goal was made, so the next think in the watch stage finds
    // the capture done.
    city.faction = Own;
    done.SetStage(Offense::StageMonitor);
    done.Think(0.0f);
    ASSERT_EQ(Offense::TaskCompleted, done.GetTaskStatus());
    done.Cancel();
    EXPECT_EQ(Offense::TaskCompleted, done.GetTaskStatus());
}

// The question is put to IsTaskComplete directly, without a think, so the answer comes from the
// command and the state of its target.
TEST_F(RMAIGoalOffenseTest, ShouldTellWhenTheTaskIsDoneByCommand)
{
    struct Case
    {
        const char* name;
        Cmd command;
        // The target is built when its row is reached; goal and force are then made for it with
        // fresh ids.
        std::function<RMCmdObject&()> target;
        bool complete;
    };
    uint32_t next = 100;
    // The written return type keeps the reference to the city in the world; a deduced one would
    // return a copy.
    const auto city = [&](int32_t owner, float walls, float hitPoints) -> RMCmdObject&
    {
        RMCity& made = CityOf(owner, next++, At(30, 0));
        made.SetWalls(walls);
        made.SetHitPoints(hitPoints);
        return made;
    };
    // The measure depends on command and target. A siege looks at the hit points, so standing
    // walls do not matter once these are 0. Construction looks at the walls of a city (0.99 is not
    // done, 1.0 is) and at the stage of other buildings: 2.0 completes a mine, while a fort is
    // done at 1.0.
    const std::vector<Case> cases = {
        {"move to a brigade in the open", Move, [&]() -> RMCmdObject& { return BrigadeOf(Player, next++, At(9, 9)); }, false},
        {"move to a brigade in a city", Move,
         [&]() -> RMCmdObject&
         {
             RMBrigade& brigade = BrigadeOf(Player, next++, At(9, 9));
             // The brigade is put into a city, and that alone turns the move to it from open to
             // complete; its position is the same as in the row above.
             Hold(city(Player, 0.0f, 1.0f), brigade);
             return brigade;
         },
         true},
        {"capture an enemy city", Capture, [&]() -> RMCmdObject& { return city(Player, 0.0f, 1.0f); }, false},
        {"capture a city of ours", Capture, [&]() -> RMCmdObject& { return city(Own, 0.0f, 1.0f); }, true},
        {"siege a standing city", Siege, [&]() -> RMCmdObject& { return city(Player, 1.0f, 1.0f); }, false},
        {"siege a city without hit points", Siege, [&]() -> RMCmdObject& { return city(Player, 1.0f, 0.0f); }, true},
        {"siege a ruined fort", Siege,
         [&]() -> RMCmdObject&
         {
             RMEntityFort& fort = FortOf(Player, next++, At(30, 0));
             fort.SetHitPoints(0.0f);
             return fort;
         },
         true},
        {"construct walls short of whole", Construct, [&]() -> RMCmdObject& { return city(Own, 0.99f, 1.0f); }, false},
        {"construct walls whole", Construct, [&]() -> RMCmdObject& { return city(Own, 1.0f, 1.0f); }, true},
        {"construct a mine at stage 1.5", Construct, [&]() -> RMCmdObject& { return MineOf(Own, next++, At(30, 0), 1.5f); },
         false},
        {"construct a mine at stage 2.0", Construct, [&]() -> RMCmdObject& { return MineOf(Own, next++, At(30, 0), 2.0f); },
         true},
        {"construct a fort at stage 1.0", Construct, [&]() -> RMCmdObject& { return FortOf(Own, next++, At(30, 0), 1.0f); },
         true},
        {"construct a fort at stage 0.5", Construct, [&]() -> RMCmdObject& { return FortOf(Own, next++, At(30, 0), 0.5f); },
         false},
        {"enter a city the force is outside", Enter, [&]() -> RMCmdObject& { return city(Own, 0.0f, 1.0f); }, false},
        {"attack", Attack, [&]() -> RMCmdObject& { return BrigadeOf(Player, next++, At(9, 9)); }, false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        RMCmdObject& target = row.target();
        Offense& goal = OffenseAgainst(row.command, target, &Ours(next++));
        EXPECT_EQ(row.complete, goal.IsTaskComplete());
    }
}

// Entering is complete when the whole force is inside, so one of two brigades is not enough.
TEST_F(RMAIGoalOffenseTest, ShouldTellAnEnteredPlaceAndARefusedTargetApart)
{
    RMCity& home = CityOf(Own, 50, At(30, 0));
    RMBrigade& first = Ours(10);
    RMBrigade& second = Ours(11);
    Offense& entering = OffenseOn(ForceOf({&first, &second}), Enter, home);
    Hold(home, first);
    EXPECT_FALSE(entering.IsTaskComplete());
    Hold(home, second);
    EXPECT_TRUE(entering.IsTaskComplete());

    RMBrigade& notAPlace = BrigadeOf(Player, 20, At(9, 9));
    // The constructor accepts a brigade as the target of a siege. The mismatch shows when the goal
    // is asked whether it is complete, and then it throws.
    Offense& siege = OffenseAgainst(Siege, notAPlace, &Ours(12));
    EXPECT_EQ(L"Target of siege goal is not valid.", ThrownMessage([&] { siege.IsTaskComplete(); }));
    Offense& construct = OffenseAgainst(Construct, notAPlace, &Ours(13));
    EXPECT_EQ(L"Target of construct goal is not valid.", ThrownMessage([&] { construct.IsTaskComplete(); }));
    // A target that went is no target: the task is over, whatever the command.
    DropBrigade(notAPlace);
    // The same two goals threw a moment ago. A target that is gone is thus noticed before its kind
    // is checked.
    EXPECT_TRUE(siege.IsTaskComplete());
    EXPECT_TRUE(construct.IsTaskComplete());
}

// A move can be over before it starts: when no land force can stand at its target, the goal counts
// as complete instead of trying for ever.
TEST_F(RMAIGoalOffenseTest, ShouldCompleteAMoveToAPlaceNoLandForceCanStandOn)
{
    Offense& open = *new Offense(&Computer(), {}, ForceOf({&Ours(10)}), Move, At(5, 5));
    EXPECT_FALSE(open.IsTaskComplete());
    // A place in open water.
    MakeGrid(1, 1, RMPathRegion::FlagWater);
    // The grid has a single region and it is water, so its centre is a place the force could not
    // stand on.
    Offense& afloat = *new Offense(&Computer(), {}, ForceOf({&Ours(11)}), Move, Region(0, 0).GetCenter());
    EXPECT_TRUE(afloat.IsTaskComplete());
    // A place outside every region is refused before the goal is made.
    const size_t before = GoalCount();
    // The force is made inside the call and stays in the faction; it is the number of goals that
    // must not change.
    EXPECT_EQ(L"Error creating offense goal. No region at (5000.00, 5000.00).",
              ThrownMessage([&] { new Offense(&Computer(), {}, ForceOf({&Ours(14)}), Move, VX5Vector(5000.0f, 5000.0f)); }));
    EXPECT_EQ(before, GoalCount());
    // A reinforcement whose goal went has nothing left to deliver to.
    RMAIGoal& parent = MakeGoal(RMAIGoal::GoalDefend);
    // The parent link makes this goal depend on another one: it is open while the parent exists
    // and complete once the parent has been removed from the faction.
    Offense& walking = *new Offense(&Computer(), parent.GetSelf(), ForceOf({&Ours(12)}), Move, At(5, 5));
    walking.SetReinforcement(true);
    EXPECT_FALSE(walking.IsTaskComplete());
    Computer().RemoveGoal(parent.GetSelf());
    EXPECT_TRUE(walking.IsTaskComplete());
}

class RMAIGoalOffenseWatch : public RMAIGoalOffenseTest
{
protected:
    // One think in the watch stage: whether the goal went on.
    static bool GoesOn(Offense& goal)
    {
        // The stage is set by hand so that the one think is spent in the watch. Any stage other
        // than StageFinished counts as going on, be it a search, planning or more watching.
        goal.SetStage(Offense::StageMonitor);
        goal.Think(0.0f);
        return goal.GetStage() != Offense::StageFinished;
    }
};

// An active task needs a force or a reinforcement under way. A canceled one goes on only while the
// force is out in the open with a live target, and a canceled enter does not go on even then.
TEST_F(RMAIGoalOffenseWatch, ShouldGoOnWhileTheTaskIsActiveOrTheForceStillHasWorkThere)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& home = CityOf(Own, 51, At(-30, 0));
    struct Case
    {
        const char* name;
        std::function<Offense&()> make;
        bool goesOn;
    };
    uint32_t next = 100;
    const std::vector<Case> cases = {
        {"active with a force", [&]() -> Offense& { return OffenseAgainst(Capture, city, &Ours(next++)); }, true},
        {"canceled, the force out at a live target", [&]() -> Offense&
         {
             Offense& goal = OffenseAgainst(Capture, city, &Ours(next++));
             goal.Cancel();
             return goal;
         },
         true},
        {"canceled, the whole force inside one place", [&]() -> Offense&
         {
             RMBrigade& brigade = Ours(next++);
             Offense& goal = OffenseAgainst(Capture, city, &brigade);
             // The force is inside its own city, not at the target. Being wholly inside one place
             // is what ends the canceled goal.
             Hold(home, brigade);
             goal.Cancel();
             return goal;
         },
         false},
        {"canceled enter", [&]() -> Offense&
         {
             Offense& goal = OffenseAgainst(Enter, home, &Ours(next++));
             goal.Cancel();
             return goal;
         },
         false},
        {"active with an empty force", [&]() -> Offense&
         {
             RMBrigade& brigade = Ours(next++);
             Offense& goal = OffenseAgainst(Capture, city, &brigade);
             // The force is emptied after the goal was made, which is how a goal looks once its
             // last brigade is gone.
             goal.GetTaskForce(0)->RemoveBrigade(brigade.GetID());
             return goal;
         },
         false},
        {"active without a force, a reinforcement on its way", [&]() -> Offense&
         {
             Offense& goal = *new Offense(&Computer(), {}, Link(home), Capture, Link(city));
             RMBrigade& far = Ours(next++, At(40, 40));
             // This point lies outside the home region, which ends at -900, so the reinforcement
             // is still far from where it is needed.
             far.SetPosition(VX5Vector(-800.0f, -800.0f));
             // The brigade's own destination is moved along with it, so that it does not still
             // point to where the brigade was made.
             far.goalPos = far.GetWorldPosition();
             goal.AddReinforcement({BrigadeLink(far)});
             return goal;
         },
         true},
        {"active without a force or a reinforcement", [&]() -> Offense&
         { return *new Offense(&Computer(), {}, Link(home), Capture, Link(city)); },
         false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Offense& goal = row.make();
        // Going to gather would count as going on as well. With the flag set that way is closed,
        // and the result rests on what the row describes.
        goal.SetDontReinforce(true);
        EXPECT_EQ(row.goesOn, GoesOn(goal));
    }
}

// The wait is counted from the last gathering and has to be longer than 2.0 days: exactly 2.0 does
// not start a new one, 2.01 does.
TEST_F(RMAIGoalOffenseWatch, ShouldGatherAgainTwoDaysOnWhileTheForceIsTooWeak)
{
    // A city of strength 15 against a force of 1.
    RMCity& city = CityOf(Player, 50, At(30, 0));
    city.SetHitPoints(300.0f);
    struct Case
    {
        const char* name;
        float day;
        bool dontReinforce;
        bool gathers;
    };
    const std::vector<Case> cases = {
        {"2.0 days on", 2.0f, false, false},
        {"2.01 days on", 2.01f, false, true},
        {"2.01 days on, told not to reinforce", 2.01f, true, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // A single unit is far below the 22.5 (1.5 times 15) that the city calls for, so the force
        // stays too weak in all the rows.
        Offense& goal = OffenseAgainst(Capture, city, &Ours(next++, At(0, 0), 1));
        goal.SetDontReinforce(row.dontReinforce);
        // With the last gathering on day 0, the day set on the next line is also the time that has
        // passed.
        goal.SetGatherDay(0.0f);
        SetDay(row.day);
        goal.SetStage(Offense::StageMonitor);
        goal.Think(0.0f);
        EXPECT_EQ(row.gathers, goal.GetStage() == Offense::StageGather);
    }
}

// Two triggers lead out of the watch: a force that is away from where it last searched, and the
// time since the last check. The test takes them one after the other.
TEST_F(RMAIGoalOffenseWatch, ShouldSearchAroundAMovedForceThenReplanWhenIdle)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMBrigade& brigade = Ours(10);
    Offense& goal = OffenseAgainst(Capture, city, &brigade);
    goal.SetDontReinforce(true);
    goal.Think(0.0f);
    // The force has not searched anywhere yet, so the very first think already starts a search.
    EXPECT_EQ(Offense::StageSearch, goal.GetStage());
    // The search ends back in the watch. The force stands where it searched, so the time is what
    // counts from here on.
    EXPECT_TRUE(ThinkUntil(goal, Offense::StageMonitor));
    // Idle, it plans again once 0.3 days have passed since its last check.
    SetDay(0.3f);
    // Exactly 0.3 days after the check on day 0 is not enough; 0.31 is. The start of the planning
    // also sets the check day, so the wait begins anew.
    goal.Think(0.0f);
    EXPECT_EQ(Offense::StageMonitor, goal.GetStage());
    SetDay(0.31f);
    goal.Think(0.0f);
    EXPECT_EQ(Offense::StageStartPlanning, goal.GetStage());
    EXPECT_FLOAT_EQ(0.31f, goal.GetCheckDay());
    // A force that moved more than 5.0 is searched around again; one outside every region fails.
    goal.SetStage(Offense::StageMonitor);
    // The last search was made around (0, 0), so 5.1 is just beyond the limit. The day has not
    // changed since the last check, so the idle time cannot be what moves the goal.
    brigade.SetPosition(At(5.1f, 0));
    goal.Think(0.0f);
    EXPECT_EQ(Offense::StageSearch, goal.GetStage());
    goal.SetStage(Offense::StageMonitor);
    brigade.SetPosition(VX5Vector(5000.0f, 5000.0f));
    // The search needs the region the force is in. Without one the think throws instead of
    // skipping the search.
    EXPECT_EQ(L"Region not found at (5000.00, 5000.00) for Land force.", ThrownMessage([&] { goal.Think(0.0f); }));
}

// With reinforcements switched off, the gathering stage is reduced to one question: can the force
// at hand do the task?
TEST_F(RMAIGoalOffenseTest, ShouldGatherOrCheckTheForceCanDoTheTask)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& fortify = CityOf(Own, 51, At(-30, 0));
    struct Case
    {
        const char* name;
        Cmd command;
        RMCmdObject* target;
        bool fights;
        int32_t stage;
    };
    // A capture needs at least one fighter, and without it the goal ends. Construction accepts
    // brigades that cannot fight.
    const std::vector<Case> cases = {
        {"fighters for a capture", Capture, &city, true, Offense::StageMonitor},
        {"no fighter for a capture", Capture, &city, false, Offense::StageFinished},
        {"plain brigades for construction", Construct, &fortify, false, Offense::StageMonitor},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Offense& goal = OffenseAgainst(row.command, *row.target, &Ours(next++, At(0, 0), 10, row.fights));
        goal.SetDontReinforce(true);
        // A goal that is given a force starts in the watch, so the gathering stage has to be set.
        // The goal made from a base further down is already in it.
        goal.SetStage(Offense::StageGather);
        goal.Think(0.0f);
        EXPECT_EQ(row.stage, goal.GetStage());
        EXPECT_TRUE(goal.GetReinforcements().empty());
    }
    // With no force and no leave to call one, there is nothing to wait for, and the goal finishes
    // in its first think.
    Offense& alone = *new Offense(&Computer(), {}, Link(fortify), Capture, Link(city));
    alone.SetDontReinforce(true);
    alone.Think(0.0f);
    EXPECT_EQ(Offense::StageFinished, alone.GetStage());
}

// A brigade joins the force if there is one. If not, it founds a new one at the base, and the goal
// takes the lead of that force at once.
TEST_F(RMAIGoalOffenseTest, ShouldTakeBrigadesIntoItsForceOrFoundOneAtItsBase)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& home = CityOf(Own, 51, At(-30, 0));
    Offense& withForce = OffenseAgainst(Capture, city);
    RMBrigade& joining = Ours(11);
    withForce.AddBrigade(&joining);
    EXPECT_TRUE(withForce.GetTaskForce(0)->HasBrigade(11));

    Offense& fromBase = *new Offense(&Computer(), {}, Link(home), Capture, Link(city));
    RMBrigade& founding = Ours(12);
    fromBase.AddBrigade(&founding);
    ASSERT_NE(nullptr, fromBase.GetTaskForce(0).Get());
    EXPECT_TRUE(fromBase.GetTaskForce(0)->HasBrigade(12));
    EXPECT_EQ(&fromBase, fromBase.GetTaskForce(0)->GetGoal().Get());

    // The bare goal has neither a force to join nor a base to found one at, so the brigade is
    // refused with an error.
    Offense& loading = *new Offense(&Computer());
    EXPECT_EQ(L"Error recieving offense reinforcements. Neither forcebase nor taskforce are defined.",
              ThrownMessage([&] { loading.AddBrigade(&Ours(13)); }));
}

// The places are tried in an order: the target when the force is there, then the force itself,
// then the base. A goal with none of these throws.
TEST_F(RMAIGoalOffenseTest, ShouldRallyReinforcementsAtTheTargetTheForceOrTheBase)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& home = CityOf(Own, 51, At(-30, 0));
    RMBrigade& brigade = Ours(10, At(29, 0));
    Offense& goal = OffenseAgainst(Capture, city, &brigade);
    // The brigade stands 1.0 from the city, yet the goal still names the force. The flag has not
    // been worked out yet, and GetReinforcementPOI does not do it.
    EXPECT_EQ(goal.FindObjectPOI(10).Get(), goal.GetReinforcementPOI().Get());
    // After this call the flag says the force has arrived, and the rallying point changes to the
    // target without anything having moved.
    goal.UpdateForceAtTarget();
    ASSERT_TRUE(goal.IsForceAtTarget());
    EXPECT_EQ(goal.GetTarget().Get(), goal.GetReinforcementPOI().Get());

    Offense& fromBase = *new Offense(&Computer(), {}, Link(home), Capture, Link(city));
    EXPECT_EQ(fromBase.GetForceBasePOI().Get(), fromBase.GetReinforcementPOI().Get());
    Offense& loading = *new Offense(&Computer());
    EXPECT_EQ(L"Error return offense reinforcement pos. Neither taskforce or forcebase are defined.",
              ThrownMessage([&] { loading.GetReinforcementPOI(); }));
}

// Strength is one condition of several: the limit on the number of brigades, the command and the
// status can each make the answer no, however weak the force is.
TEST_F(RMAIGoalOffenseTest, ShouldNeedMoreForcesWhileTheTargetOutweighsTheForce)
{
    // The city's hit points (300 / 20.0) make a target strength of 15: a force needs more than 22.5.
    RMCity& city = CityOf(Player, 50, At(30, 0));
    city.SetHitPoints(300.0f);
    RMCity& walls = CityOf(Own, 51, At(-30, 0));
    struct Case
    {
        const char* name;
        Cmd command;
        RMCmdObject* target;
        uint32_t unitsEach;
        uint32_t brigades;
        bool needs;
    };
    // Each unit adds 1.0 here: 22 units fall short of 22.5 and 23 exceed it. Four brigades of one
    // unit reach only 4.0, but four is the most the offense may have, so it asks for no more.
    const std::vector<Case> cases = {
        {"weaker than 1.5 times the target", Capture, &city, 22, 1, true},
        {"above 1.5 times the target", Capture, &city, 23, 1, false},
        {"weak but at the most brigades", Capture, &city, 1, 4, false},
        {"a move never", Move, &city, 1, 1, false},
        {"a construction with a force", Construct, &walls, 1, 1, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::list<RMBrigade*> brigades;
        for (uint32_t i = 0; i < row.brigades; ++i)
            brigades.push_back(&Ours(next++, At(0, 0), row.unitsEach));
        Offense& goal = OffenseOn(ForceOf(brigades), row.command, *row.target);
        // The strength of 15 belongs to the enemy city; the row with the own city has a target
        // without that expectation.
        if (row.target == &city)
            EXPECT_FLOAT_EQ(15.0f, goal.CalcTargetThreat());
        EXPECT_EQ(row.needs, goal.NeedsMoreForces());
    }
    Offense& canceled = OffenseAgainst(Capture, city, &Ours(next++, At(0, 0), 1));
    canceled.Cancel();
    EXPECT_FALSE(canceled.NeedsMoreForces());
    // Without any force the answer is yes, as long as the task is active.
    Offense& unarmed = *new Offense(&Computer(), {}, Link(walls), Capture, Link(city));
    EXPECT_TRUE(unarmed.NeedsMoreForces());
}

// Several things have to come together: the command takes a city, the city is the player's, the
// goal is active and it is not itself a reinforcement. Each of the later rows breaks one of them.
TEST_F(RMAIGoalOffenseTest, ShouldWantReinforcementsOnlyToTakeAPlayerCity)
{
    RMCity& playerCity = CityOf(Player, 50, At(30, 0));
    RMCity& nobodysCity = CityOf(Nobody, 51, At(30, 10));
    RMBrigade& playerBrigade = BrigadeOf(Player, 52, At(9, 9));
    struct Case
    {
        const char* name;
        Cmd command;
        RMCmdObject* target;
        bool reinforcement;
        bool wants;
    };
    const std::vector<Case> cases = {
        {"capture a player city", Capture, &playerCity, false, true},
        {"siege a player city", Siege, &playerCity, false, true},
        {"move to a player city", Move, &playerCity, false, false},
        {"capture a city of nobody", Capture, &nobodysCity, false, false},
        {"capture a player brigade", Capture, &playerBrigade, false, false},
        {"a reinforcement capturing a player city", Capture, &playerCity, true, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Offense& goal = OffenseAgainst(row.command, *row.target, &Ours(next++));
        goal.SetReinforcement(row.reinforcement);
        EXPECT_EQ(row.wants, goal.WantsReinforcements());
    }
    Offense& canceled = OffenseAgainst(Capture, playerCity, &Ours(next++));
    canceled.Cancel();
    EXPECT_FALSE(canceled.WantsReinforcements());
}

// A new target sets the check day and the replan day back to 0, so the goal no longer waits.
// Setting the target it already has leaves both alone.
TEST_F(RMAIGoalOffenseTest, ShouldMoveItsTargetAndPlanAgainAtOnce)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& other = CityOf(Player, 51, At(30, 20));
    Offense& goal = OffenseAgainst(Capture, city);
    goal.SetCheckDay(3.0f);
    goal.SetReplanDay(3.0f);
    // This is the same city as before, so the days stay at 3.0. Without that exception, repeating
    // an order would start the planning anew each time.
    goal.SetTargetObject(Link(city));
    EXPECT_FLOAT_EQ(3.0f, goal.GetCheckDay());
    goal.SetTargetObject(Link(other));
    EXPECT_EQ(&other, goal.GetTarget()->GetObject().Get());
    EXPECT_FLOAT_EQ(0.0f, goal.GetCheckDay());
    EXPECT_FLOAT_EQ(0.0f, goal.GetReplanDay());

    goal.SetTargetPosition(At(10, 10));
    // The pointer shows whether the point itself was kept; a comparison of positions could not
    // tell a kept point from a new one.
    const RMAIPointOfInterest* place = goal.GetTarget().Get();
    EXPECT_EQ(At(10, 10), place->GetPos());
    goal.SetCheckDay(3.0f);
    // A shift of 0.4 is too small to count: point and days stay. The 0.6 further down, measured
    // from the unchanged (10, 10), makes a new point and plans again.
    goal.SetTargetPosition(At(10.4f, 10));
    EXPECT_EQ(place, goal.GetTarget().Get());
    EXPECT_FLOAT_EQ(3.0f, goal.GetCheckDay());
    goal.SetTargetPosition(At(10.6f, 10));
    EXPECT_NE(place, goal.GetTarget().Get());
    EXPECT_FLOAT_EQ(0.0f, goal.GetCheckDay());
}

// The target, the force base and the force's own brigades are kept for what they are. Other
// objects have to be near the force and out in the open.
TEST_F(RMAIGoalOffenseTest, ShouldKeepOnlyThePointsItStillNeeds)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    // At 60 away (3600 squared) this city is far outside the range of 1000.0 squared, so it is
    // kept as the force base and not for being near.
    RMCity& home = CityOf(Own, 51, At(-60, 0));
    // The force stands at (0, 0): 31.0 squared is 961 and 31.7 squared about 1005, one on each
    // side of 1000.0.
    RMBrigade& near = BrigadeOf(Player, 20, At(31.0f, 0));
    RMBrigade& far = BrigadeOf(Player, 21, At(31.7f, 0));
    RMBrigade& held = BrigadeOf(Player, 22, At(5, 0));
    Hold(city, held);
    Offense& goal = OffenseAgainst(Capture, city);
    goal.SetForceBase(Link(home));
    const auto keeps = [&goal, this](const RMCmdObject& object)
    { return goal.KeepPOI(goal.AddObjectPOI(Link(object), false, nullptr, nullptr)); };
    EXPECT_TRUE(keeps(city));
    EXPECT_TRUE(keeps(home));
    EXPECT_TRUE(goal.KeepPOI(goal.FindObjectPOI(10)));
    // 31.0 away is within 1000.0 squared of the force; 31.7 is not.
    EXPECT_TRUE(keeps(near));
    EXPECT_FALSE(keeps(far));
    // The held brigade is only 5.0 from the force. Being inside a city is what rules it out, both
    // here and when the goal is asked whether it wants a point for it.
    EXPECT_FALSE(keeps(held));
    // A plain position without an object is not kept, although it lies right beside the force.
    EXPECT_FALSE(goal.KeepPOI(goal.AddPOI(At(1, 1), &Home(), true, nullptr, nullptr)));
    EXPECT_FALSE(goal.WantsObjectPOI(Link(held)));
    EXPECT_TRUE(goal.WantsObjectPOI(Link(near)));
    // KeepPOI and WantsObjectPOI differ for the force's own brigades: an existing point is kept,
    // but none is asked for.
    EXPECT_FALSE(goal.WantsObjectPOI(Link(*dynamic_cast<RMBrigade*>(goal.FindObjectPOI(10)->GetObject().Get()))));
    EXPECT_EQ(L"Error setting offense force base. Force base must be a city or fort.",
              ThrownMessage([&] { goal.SetForceBase(Link(near)); }));
}

class RMAIGoalOffenseLink : public RMAIGoalOffenseTest
{
};

// A script may give an offense to a faction without a defense manager: there is nothing to link
// to, and the goal stays as it ran (its saved game loads).
TEST_F(RMAIGoalOffenseLink, ShouldStayUnlinkedInAFactionWithoutADefenseManager)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Offense& goal = OffenseAgainst(Capture, city);
    EXPECT_NO_THROW(goal.LinkToFaction());
    EXPECT_EQ(nullptr, goal.GetParent().Get());
}

// Linking has four effects that belong together: the record names the goal, its status changes,
// the manager becomes the goal's parent, and the goal joins the primary offensives. When something
// keeps the goal out, none of them happens.
TEST_F(RMAIGoalOffenseLink, ShouldTakeTheTargetRecordUnlessAFlagOrItsStatusKeepsItOut)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    struct Case
    {
        const char* name;
        bool dontLink;
        bool reinforcement;
        bool canceled;
        bool links;
    };
    const std::vector<Case> cases = {
        {"active", false, false, false, true},
        {"dontlink", true, false, false, false},
        {"reinforcement", false, true, false, false},
        {"canceled", false, false, true, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The primary offensives are shared by all managers. Without the reset, the entry of an
        // earlier row would spoil the count below.
        Manager::ResetSharedState();
        Manager& manager = MakeManager();
        Target& record = TargetOf(manager, city);
        // The record starts from a known status, so that both a change and its absence can be
        // seen.
        record.status = Target::StatusIdle;
        Offense& goal = OffenseAgainst(Capture, city, &Ours(next++));
        // Flags and status are set before the link is tried, since LinkToFaction reads them at
        // that moment.
        goal.SetDontLink(row.dontLink);
        goal.SetReinforcement(row.reinforcement);
        if (row.canceled)
            goal.Cancel();
        goal.LinkToFaction();
        EXPECT_EQ(row.links, record.goal.Get() == &goal);
        EXPECT_EQ(row.links ? Target::StatusGoalRuns : Target::StatusIdle, record.status);
        EXPECT_EQ(row.links ? &manager : nullptr, goal.GetParent().Get());
        EXPECT_EQ(row.links ? 1u : 0u, Manager::GetPrimaryOffensives().size());
        // The next row makes its own manager, so this one is taken out of the faction and the
        // faction's link to it is emptied.
        Computer().RemoveGoal(manager.GetSelf());
        Computer().SetDefenseManager({});
    }
}

// A record holds one goal at a time. The second offense against the same city throws, and the
// record still names the first.
TEST_F(RMAIGoalOffenseLink, ShouldRefuseATargetThatHasAnotherGoal)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Manager& manager = MakeManager();
    Target& record = TargetOf(manager, city);
    Offense& first = OffenseAgainst(Capture, city);
    first.LinkToFaction();
    Offense& second = OffenseAgainst(Capture, city, &Ours(11));
    // The text holds the ids of both goals, which are given out at run time, so it is put together
    // here.
    const std::wstring expected = L"Error linking offense goal (" + std::to_wstring(second.GetId()) +
                                  L") to faction (Wardens). Target (50) already has goal " +
                                  std::to_wstring(first.GetId()) + L".";
    EXPECT_EQ(expected, ThrownMessage([&] { second.LinkToFaction(); }));
    EXPECT_EQ(&first, record.goal.Get());
}

class RMAIGoalOffenseSave : public RMAIGoalOffenseTest
{
protected:
    std::unique_ptr<VX5XMLTree> Saved(const Offense& goal) const
    {
        auto element = std::make_unique<VX5XMLTree>(L"aigoal");
        goal.Save(*element);
        return element;
    }
    // The goal is deleted and the ids of its points (and of its combat goal's) given back.
    void ForgetGoal(RMAIGoal& goal)
    {
        // The ids are noted first, because the points go away with their goals. They are released
        // afterwards so that a loaded goal can use the same ids again.
        std::vector<uint32_t> ids;
        // The cast needs the goal to be an offense, which holds for the goals these tests pass in.
        // It may have no combat goal, hence the null check.
        for (RMAIGoal* each : {&goal, static_cast<Offense&>(goal).GetCombatGoal().Get()})
            if (each != nullptr)
                for (const RMAIPointOfInterest* poi : each->GetPOIs())
                    ids.push_back(poi->GetId());
        // The combat goal is found through the offense, so it has to be removed while the offense
        // still exists.
        if (RMAIGoal* combat = static_cast<Offense&>(goal).GetCombatGoal().Get())
            Computer().RemoveGoal(combat->GetSelf());
        Computer().RemoveGoal(goal.GetSelf());
        for (uint32_t id : ids)
            Computer().ReleaseId(id);
    }
    // A copy of the element without its children of that name.
    static std::unique_ptr<VX5XMLTree> Without(const VX5XMLTree& element, const std::wstring& key)
    {
        // The children are cloned, so the saved element stays whole and can serve for several
        // rows. Children that are not trees have no name to compare and are copied as well.
        auto copy = std::make_unique<VX5XMLTree>(L"aigoal");
        for (VX5XMLElement* child : element.GetChildren())
            if (const VX5XMLTree* tree = child->AsTree(); tree == nullptr || tree->GetName() != key)
                copy->AddChild(child->Clone());
        return copy;
    }
    static std::wstring ChildText(const VX5XMLTree& element, const wchar_t* key)
    {
        // The text stays empty when there is no such child, so a value that was not saved does not
        // stop the test.
        std::wstring text;
        VX5XMLChildIterator child(element, key);
        if (!child.AtEnd())
            VX5Serializer<std::wstring>().Bind(text)->LoadFrom(child.Current());
        return text;
    }
};

// The goal is saved, deleted and loaded into a new one, while the task force, the cities and the
// enemy live on. The loaded goal has to find them again by their ids.
TEST_F(RMAIGoalOffenseSave, ShouldKeepItsKeysFlagsTaskForceAndCombatGoal)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMCity& home = CityOf(Own, 51, At(-30, 0));
    RMBrigade& enemy = BrigadeOf(Player, 20, At(3, 0));
    const auto force = ForceOf({&Ours(10)});
    Offense& original = OffenseOn(force, Capture, city);
    original.SetForceBase(Link(home));
    original.SetDontReinforce(true);
    original.SetAlwaysSprint(true);
    original.SetDontLink(true);
    // The goal is canceled before the save so that a status other than the preset is written, and
    // one that the load must bring back.
    original.Cancel();
    original.AddObjectPOI(Link(enemy), false, nullptr, nullptr);
    // The enemy close by hands the force to a combat goal.
    original.SetMode();
    ASSERT_NE(nullptr, original.GetCombatGoal().Get());
    const auto element = Saved(original);
    EXPECT_EQ(L"Capture", ChildText(*element, L"command"));
    EXPECT_EQ(L"canceled", ChildText(*element, L"taskstatus"));
    // A flag that was not set is not written. On loading, its absence leaves the flag at false, as
    // checked further down.
    EXPECT_TRUE(VX5XMLChildIterator(*element, L"dontinterrupt").AtEnd());
    // The original has to go first: its points hold the ids that the saved element names.
    ForgetGoal(original);

    Manager& manager = MakeManager();
    auto* loaded = new Offense(&Computer());
    loaded->Load(*element);
    EXPECT_EQ(Capture, loaded->GetCommand());
    EXPECT_EQ(Offense::TaskCanceled, loaded->GetTaskStatus());
    EXPECT_EQ(&city, loaded->GetTarget()->GetObject().Get());
    EXPECT_EQ(&home, loaded->GetForceBase().Get());
    EXPECT_TRUE(loaded->GetDontReinforce());
    EXPECT_TRUE(loaded->GetAlwaysSprint());
    EXPECT_TRUE(loaded->GetDontLink());
    EXPECT_FALSE(loaded->GetDontInterrupt());
    EXPECT_FALSE(loaded->IsReinforcement());
    // This is the very force that existed before, not a new one with the same brigades.
    EXPECT_EQ(force.Get(), loaded->GetTaskForce(0).Get());
    // The loaded goal stands in its watch stage and goes on from there.
    EXPECT_EQ(Offense::StageMonitor, loaded->GetStage());
    auto* loadedCombat = dynamic_cast<RMAIGoalCombat*>(loaded->GetCombatGoal().Get());
    ASSERT_NE(nullptr, loadedCombat);
    EXPECT_EQ(loaded, loadedCombat->GetParent().Get());
    ASSERT_EQ(1u, loadedCombat->GetEnemies().size());
    EXPECT_EQ(20u, loadedCombat->GetEnemies().front()->GetObject()->GetID());
    // The force was lent to the combat goal when the offense was saved. After loading it belongs
    // to the loaded combat goal again, not to the offense.
    EXPECT_EQ(loadedCombat, force->GetGoal().Get());
    // A canceled goal is not linked, so the manager's parentage is not taken.
    EXPECT_EQ(nullptr, loaded->GetParent().Get());
    (void)manager;
}

// One saved element is loaded twice, once with true to leave the link out and once with the
// default. Each loaded goal is forgotten before the next, because both use the same ids.
TEST_F(RMAIGoalOffenseSave, ShouldLinkALoadedGoalUnlessTheLoadSaysNot)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    const auto force = ForceOf({&Ours(10)});
    Offense& original = OffenseOn(force, Capture, city);
    const auto element = Saved(original);
    ForgetGoal(original);
    auto* unlinked = new Offense(&Computer());
    unlinked->Load(*element, true);
    EXPECT_EQ(nullptr, unlinked->GetParent().Get());
    ForgetGoal(*unlinked);
    auto* alone = new Offense(&Computer());
    EXPECT_NO_THROW(alone->Load(*element)) << "a faction without a defense manager loads it unlinked";
    EXPECT_EQ(nullptr, alone->GetParent().Get());
    ForgetGoal(*alone);
}

// Each row replaces one key of a good save by a bad value, so that the error can come from nothing
// else.
TEST_F(RMAIGoalOffenseSave, ShouldRefuseBadSavedValues)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Offense& original = OffenseAgainst(Capture, city);
    const auto element = Saved(original);
    ForgetGoal(original);
    struct Case
    {
        const char* name;
        const wchar_t* key;
        std::wstring value;
        std::wstring message;
    };
    // The force base is saved as the id of a point, so its row needs no text; the loop below makes
    // the point.
    const std::vector<Case> cases = {
        {"a force base point without an object", L"forcebase", L"", L"Error loading offense goal. Force base POI is not an object."},
        {"an unknown command", L"command", L"fly", L"Unknown offense goal command: fly"},
        {"an unknown status", L"taskstatus", L"paused", L"Unknown offense task status: paused"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The old child is taken out first, so the bad value is the only one of its name that the
        // load can find.
        const auto changed = Without(*element, row.key);
        auto* loading = new Offense(&Computer());
        if (std::wstring(row.key) == L"forcebase")
        {
            // A position point, saved with the goal, that the force base names.
            uint32_t id = loading->AddPOI(At(2, 2), &Home(), false, nullptr, nullptr)->GetId();
            VX5Serializer<uint32_t>().Bind(id)->SaveChild(row.key, *changed);
        }
        else
        {
            std::wstring value = row.value;
            VX5Serializer<std::wstring>().Bind(value)->SaveChild(row.key, *changed);
        }
        EXPECT_EQ(row.message, ThrownMessage([&] { loading->Load(*changed, true); }));
        // The constructor had already entered this goal into the faction when Load threw, so it is
        // removed like any other.
        ForgetGoal(*loading);
    }
}

// Keys that are absent leave the values of the bare goal in place: a siege, with an active task.
// The saved goal was a capture, so the siege cannot come from the save.
TEST_F(RMAIGoalOffenseSave, ShouldKeepTheSiegePresetWithoutASavedCommand)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Offense& original = OffenseAgainst(Capture, city);
    const auto element = Saved(original);
    ForgetGoal(original);
    // The inner copy lives until the end of this statement, long enough for the outer call to
    // clone from it.
    const auto bare = Without(*Without(*element, L"command"), L"taskstatus");
    auto* loaded = new Offense(&Computer());
    loaded->Load(*bare, true);
    EXPECT_EQ(Siege, loaded->GetCommand());
    EXPECT_EQ(Offense::TaskActive, loaded->GetTaskStatus());
}

TEST_F(RMAIGoalOffenseTest, ShouldDescribeItselfForTheDebugView)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMBrigade& enemy = BrigadeOf(Player, 20, At(3, 0));
    Offense& goal = OffenseAgainst(Capture, city);
    goal.AddObjectPOI(Link(enemy), false, nullptr, nullptr);
    // The enemy stands 3.0 from the force, so the goal engages. That gives the text its mode 1 and
    // the 20 in the list of enemies.
    goal.SetMode();
    std::string text;
    goal.GetDebugText(text);
    const auto* entity = dynamic_cast<const VX5EntityBase*>(&city);
    // The type name comes from the city itself, so the expected text does not depend on how the
    // world names its cities.
    const std::string cityType = entity != nullptr ? entity->GetType()->GetSpec().typeName : "";
    // There is no manager, so the parent is shown as 0. The force is 30 from the city and thus not
    // at the target (N), and the A stands for the active task.
    const std::string expected = std::to_string(goal.GetId()) + " - Offense (Parent: 0)\n\nTarget: 50 - " + cityType +
                                 "\nCmd: Capture\nMode: 1, AtTarget: N, Completed: A\nEnemies: 20, \n";
    EXPECT_EQ(expected, text);
}
} // namespace
