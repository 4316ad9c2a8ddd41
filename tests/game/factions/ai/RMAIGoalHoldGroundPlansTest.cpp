// Tests of the hold-ground goal's plans: the shared non-combat and entering plans, its own builders, their scores and carrying out an entering plan.
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/RMFactionBooksFixture.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Goal = RMAIGoalHoldGround;

/*
 The Wardens (the computer) hold ground in the home region with one melee brigade, id 10, at its
 middle; the Raiders are the player. A third faction, the Nameless, is another computer faction.
 The hold-ground constants give the route influence two days in steps of a quarter.
*/
class RMAIGoalHoldGroundPlansTest : public RMAICombatWorld
{
protected:
    // The command types for the plans are defined before a goal is made. Each pair is a type name
    // and its command; CommandOf returns the type name, so a food pick-up reads as movesupplyrange
    // in the tests and not as pickupcargo.
    RMAIGoalHoldGroundPlansTest()
    {
        for (const auto& [type, command] : std::vector<std::pair<const char*, const char*>>{
                 {"movesupplyrange", "pickupcargo"}, {"destruct", "destruct"}, {"enter", "enter"},
                 {"camp", "camp"}, {"movenear", "movenear"}, {"joingoal", "joingoal"}})
            RMDefineCommandType(*App(), RMCommandDefinition(type, command, "Command_AI"));
        nameless = &AddFaction("Nameless");
        Game().SetPlayerFaction("Raiders");
        // The constants belong to the goal kind, not to one goal, so these values hold for each
        // hold-ground goal made in the test. Two days in steps of 0.25 give the 8 route samples
        // that the paced scoring tests count with.
        float* constants = GetKindConstants(RMAIGoal::GoalHoldGround);
        constants[Goal::ConstEvalPlanDays] = 2.0f;
        constants[Goal::ConstEvalPlanDaysDelta] = 0.25f;
        constants[Goal::ConstHavenBonus] = 6.0f;
        own = &Friend(10, At(0.0f, 0.0f));
    }

    RMBrigade& Friend(uint32_t id, const VX5Vector& at)
    {
        RMBrigade& brigade = Fighter(id, at);
        brigade.faction = static_cast<int32_t>(Wardens().GetIndex());
        return brigade;
    }

    static float* GetKindConstants(int32_t type) { return RMAIGoal::GetKindConstants(type); }

    // The hold-ground goal of a task force of the brigades, its leader settled.
    Goal& HoldGround(const std::list<RMBrigade*>& brigades)
    {
        Goal& goal = *Goal::Create(&Wardens(), Force(brigades));
        // The leader is settled before the stance. No points of interest have been added yet, so a
        // test that adds some and wants its stance from them has to call UpdateStance again.
        goal.UpdateGroup();
        goal.UpdateStance();
        return goal;
    }
    Goal& HoldGround() { return HoldGround({own}); }

    RMAIGoal::POILink POIOf(Goal& goal, RMCmdObject& object)
    {
        object.region = &Home();
        return goal.AddObjectPOI(Link(object), false, nullptr, nullptr);
    }
    template <class T> T& Building(uint32_t id, RMEntityFaction& faction, const VX5Vector& at, float stage = 1.0f)
    {
        auto made = std::make_unique<RMBooksBuilding<T>>(App());
        T& building = *made;
        building.CheckIDConflict(id);
        building.faction = static_cast<int32_t>(faction.GetIndex());
        building.SetStage(stage);
        building.position = at;
        // The entrance lies apart from the position by 2, so the tests can tell which of the two a
        // plan measures from or heads for.
        building.entrance = at + VX5Vector(0.0f, 2.0f);
        building.region = &Home();
        // The game's list gets a bare pointer while the buildings vector owns the object. The
        // handle is kept because DropBuildings needs it to take the entry out again.
        entries.push_back(Game().GetBuildings().Add(&building, false));
        buildings.push_back(std::move(made));
        return building;
    }

    // The names of the goal's plans waiting for their scores, in the order they were made.
    static std::vector<std::string> PlanNames(Goal& goal)
    {
        std::vector<std::string> names;
        for (const auto& plan : goal.GetPendingPlans())
            if (plan.Get() != nullptr)
                names.push_back(plan->GetName());
        return names;
    }
    static RMAIPlan* LastPlan(Goal& goal)
    {
        return goal.GetPendingPlans().empty() ? nullptr : goal.GetPendingPlans().back().Get();
    }
    static std::string CommandOf(const RMAISubPlan& step)
    {
        // A step without a command gives an empty name, so an expectation fails on the text
        // instead of following a null pointer.
        return step.GetCommand() != nullptr ? step.GetCommand()->GetType()->GetSpec().typeName : "";
    }
    // The plan's evaluation, the path requests answered, until it gives an answer.
    int32_t Evaluate(RMAIPlan& plan)
    {
        // Twenty rounds are the limit, so a plan that never settles comes back as pending and
        // fails the expectation instead of hanging the test. Of the other answers, the tests
        // expect 1 for a plan that got its score and 2 for one that was turned down.
        for (int frame = 0; frame < 20; ++frame)
        {
            const int32_t answer = Goal::EvaluatePlan(&plan);
            if (answer != RMAIPlan::EvaluationPending)
                return answer;
            FinishRequests();
        }
        return RMAIPlan::EvaluationPending;
    }

    // The buildings leave the game's list, then go.
    void DropBuildings()
    {
        // The entries leave before the objects are freed, because the list holds pointers to them.
        for (const auto& entry : entries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        entries.clear();
        buildings.clear();
    }
    // The goal is done with and its task force goes, so that the next case starts afresh.
    void EndCase(Goal& goal)
    {
        // Removes the force that own belongs to, so it fits cases in which own is part of the
        // goal's force. The brigade itself stays and serves the next case; other brigades and
        // forces have to be removed by the test.
        goal.SetFinished(true);
        Wardens().RemoveTaskForce(own->taskForce);
        DropBuildings();
    }

    ~RMAIGoalHoldGroundPlansTest() override
    {
        // The factions are cleared while the buildings still stand. DropBuildings has to run here
        // too: the vector would free the buildings right after this body, before the base class
        // goes, and leave the game's list with dead pointers.
        Game().GetFactions().clear();
        DropBuildings();
    }

    RMEntityFaction* nameless = nullptr;
    RMBrigade* own = nullptr;
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> entries;
};

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldMakeTheNonCombatPlanOfTheFirstRowThatFitsTheTarget)
{
    // The cases reach the fixture's helpers through the test itself.
    using F = std::remove_reference_t<decltype(*this)>;
    // The target is a function because the clean-up after each row destroys the target, so the
    // next row has to build its own.
    struct Case
    {
        const char* what;
        std::function<RMCmdObject&(F&)> target;
        int32_t flags;
        const char* plan;
    };
    const auto raider = [](F& test, uint32_t id) -> RMBrigade&
    {
        RMBrigade& brigade = test.Fighter(id, At(3.0f, 0.0f));
        brigade.faction = static_cast<int32_t>(test.Raiders().GetIndex());
        return brigade;
    };
    const auto surrendered = [raider](F& test) -> RMCmdObject&
    {
        RMBrigade& brigade = raider(test, 20);
        brigade.SetCaptiveState(RMBrigade::CaptiveSurrendered);
        return brigade;
    };
    // Makes a target function for one burn level. The cargo capacity is set on the type of own and
    // is not reset, so the rows after the farms run with it as well.
    const auto farm = [](float burnt)
    {
        return [burnt](F& test) -> RMCmdObject&
        {
            test.TypeOf(*test.own).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
            auto& made = test.Building<RMEntityFarm>(30, test.Wardens(), At(5.0f, 0.0f));
            made.burnlevel = burnt;
            return made;
        };
    };
    // Several rows differ in one condition only. A sheep is captured even under PlanNoAttack,
    // while a surrendered brigade is then left alone. A farm burnt 0.74 still gives food and one
    // burnt 0.75 does not. The same broken morale draws an attack on the player's fighter but none
    // on that of another computer faction, and the mines follow the same split.
    const std::vector<Case> cases = {
        {"a surrendered player brigade", surrendered, 0, "execute noncombat"},
        {"a surrendered brigade without attacks", surrendered, Goal::PlanNoAttack, ""},
        {"a surrendered brigade without brigade targets", surrendered, Goal::PlanNoCapture, ""},
        {"a sheep",
         [raider](F& test) -> RMCmdObject&
         {
             RMBrigade& sheep = raider(test, 20);
             test.TypeOf(sheep).subclass = RMBrigadeType::SubclassSheep;
             return sheep;
         },
         Goal::PlanNoAttack, "capture sheep"},
        {"a brigade that cannot fight",
         [](F& test) -> RMCmdObject&
         {
             RMBrigade& brigade = test.Plain(20, At(3.0f, 0.0f));
             brigade.faction = static_cast<int32_t>(test.Raiders().GetIndex());
             return brigade;
         },
         0, "attack noncombat"},
        {"a broken fighter",
         [raider](F& test) -> RMCmdObject&
         {
             RMBrigade& brigade = raider(test, 20);
             brigade.morale = 0.05f;
             return brigade;
         },
         0, "attack noncombat"},
        {"a fighter in good heart", [raider](F& test) -> RMCmdObject& { return raider(test, 20); }, 0, ""},
        {"a broken fighter of another computer faction",
         [](F& test) -> RMCmdObject&
         {
             RMBrigade& brigade = test.Fighter(20, At(3.0f, 0.0f));
             brigade.faction = static_cast<int32_t>(test.nameless->GetIndex());
             brigade.morale = 0.05f;
             return brigade;
         },
         0, ""},
        {"a caravan without a route",
         [raider](F& test) -> RMCmdObject&
         {
             RMBrigade& caravan = raider(test, 20);
             test.TypeOf(caravan).subclass = RMBrigadeType::SubclassCaravan;
             return caravan;
         },
         0, ""},
        {"a farm burnt 0.74", farm(0.74f), 0, "pickup food"},
        {"a farm burnt 0.75", farm(0.75f), 0, ""},
        {"a player shrine",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityShrine>(30, test.Raiders(), At(5.0f, 0.0f)); },
         0, "capture shrine"},
        {"a player shrine without captures",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityShrine>(30, test.Raiders(), At(5.0f, 0.0f)); },
         Goal::PlanNoCapture, ""},
        {"a player mine",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityMine>(30, test.Raiders(), At(5.0f, 0.0f)); }, 0,
         "capture mine"},
        {"a computer faction's mine",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityMine>(30, *test.nameless, At(5.0f, 0.0f)); }, 0,
         ""},
        {"a player outpost",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityOutpost>(30, test.Raiders(), At(5.0f, 0.0f)); },
         0, "destroy outpost"},
        {"a ruined player outpost",
         [](F& test) -> RMCmdObject&
         { return test.Building<RMEntityOutpost>(30, test.Raiders(), At(5.0f, 0.0f), 0.0f); },
         0, ""},
        {"a player fort",
         [](F& test) -> RMCmdObject& { return test.Building<RMEntityFort>(30, test.Raiders(), At(5.0f, 0.0f)); }, 0,
         ""},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        RMCmdObject& target = row.target(*this);
        Goal& goal = HoldGround();
        const RMAIGoal::POILink poi = POIOf(goal, target);
        // The call returns true whether or not a plan came out of it, so the list of plan names is
        // what tells the rows apart.
        ASSERT_TRUE(goal.MakeNonCombatPlan(own->taskForce, poi, row.flags, &Goal::EvaluatePlan));
        const std::vector<std::string> made = PlanNames(goal);
        if (row.plan[0] == '\0')
        {
            EXPECT_TRUE(made.empty());
        }
        else
        {
            ASSERT_EQ(std::vector<std::string>{row.plan}, made);
            const RMAIPlan& plan = *LastPlan(goal);
            EXPECT_EQ(RMAIGoal::NonCombatPlanKind, plan.GetKind());
            ASSERT_EQ(1u, plan.GetSteps().size());
            const RMAISubPlan& step = *plan.GetSteps().front();
            EXPECT_EQ(3.0f, step.GetRange());
            EXPECT_EQ(poi.Get(), step.GetTarget().Get());
            EXPECT_EQ(&target, step.GetCommand()->GetTarget().Get());
            // Brigades are met where they stand, holdings at their entrance.
            const VX5Vector expected = target.GetKind() == RMWorldObject::KindBrigade ? VX5Vector()
                                                                                      : VX5Vector(0.0f, 2.0f);
            // The offset is counted from the target: a building at 5 with its entrance 2 further
            // on gives (0, 2), not a place in the world.
            EXPECT_EQ(expected, step.GetCommand()->GetTargetOffset());
        }
        // Read before EndCase, which frees a building target; afterwards only a brigade may still
        // be touched, and it is dropped there.
        const bool brigade = target.GetKind() == RMWorldObject::KindBrigade;
        EndCase(goal);
        if (brigade)
            DropBrigade(static_cast<RMBrigade&>(target));
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldRefuseANonCombatPlanWithoutTaskForceOrLeader)
{
    Goal& goal = HoldGround();
    EXPECT_EQ(L"Taskforce is invalid. Cannot make non-combat plan.",
              ThrownMessage([&] { goal.MakeNonCombatPlan({}, {}, 0, &Goal::EvaluatePlan); }));
    // The force holds a land brigade only, so with PlanWaterForce its water side, number 1, has no
    // leader. The first call fails earlier, on the empty task force.
    EXPECT_EQ(L"Cannot make non-combat plan. Leader is not valid. Force Type: 1",
              ThrownMessage([&]
                            { goal.MakeNonCombatPlan(own->taskForce, {}, Goal::PlanWaterForce, &Goal::EvaluatePlan); }));
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldEnterAsOneForceOnlyFromFartherThanTen)
{
    struct Case
    {
        float distance;
        size_t steps;
        bool forceAgent;
    };
    // The distance runs to the entrance: own stands level with it, exactly 10 away in the first
    // row. Measured to the fort's position it would be the root of 104, about 10.2, and the row
    // would already enter as one force. The second brigade is 11 away there and does not tip the
    // choice.
    for (const Case& row : {Case{10.0f, 2, false}, Case{10.1f, 1, true}})
    {
        SCOPED_TRACE(row.distance);
        auto& fort = Building<RMEntityFort>(30, Wardens(), At(0.0f, 0.0f));
        // The entrance lies 2 beyond the fort's position.
        own->SetPosition(At(row.distance, 2.0f));
        own->pos = own->GetWorldPosition();
        RMBrigade& second = Friend(11, At(row.distance + 1.0f, 2.0f));
        Goal& goal = HoldGround({own, &second});
        RMAIGoal::PlanLink plan;
        goal.MakeEnterPlan(&plan, own->taskForce, POIOf(goal, fort), 0, &Goal::EvaluatePlan, 0);
        ASSERT_NE(nullptr, plan.Get());
        EXPECT_EQ("enter", plan->GetName());
        ASSERT_EQ(row.steps, plan->GetSteps().size());
        for (const auto& step : plan->GetSteps())
        {
            EXPECT_EQ("enter", CommandOf(*step));
            EXPECT_EQ(row.forceAgent, !step->GetAgentMembers().empty());
        }
        EndCase(goal);
        DropBrigade(second);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldJoinAFriendCloserThanFiveAndCloseUpOnOneFartherAway)
{
    struct Case
    {
        float distance;
        const char* plan;
        const char* command;
    };
    for (const Case& row : {Case{4.9f, "join goal", "joingoal"}, Case{5.0f, "move to group", "movenear"}})
    {
        SCOPED_TRACE(row.distance);
        RMBrigade& friend1 = Friend(20, At(row.distance, 0.0f));
        RMBrigade& friend2 = Friend(21, At(row.distance + 3.0f, 0.0f));
        // A friend's goal position equals its position here, so the distance is the same by
        // either.
        friend1.goalPos = friend1.pos;
        friend2.goalPos = friend2.pos;
        Force({&friend1, &friend2});
        Goal& goal = HoldGround();
        POIOf(goal, friend1);
        POIOf(goal, friend2);
        // The first friend stands at the row's distance and the second 3 beyond, at 7.9 in the
        // first row. The nearer one becomes the target, and at exactly 5.0 the force closes up
        // instead of joining.
        goal.MakeJoinPlans();
        // Two brigades of one task force give one candidate.
        ASSERT_EQ(std::vector<std::string>{row.plan}, PlanNames(goal));
        const RMAISubPlan& step = *LastPlan(goal)->GetSteps().front();
        EXPECT_EQ(row.command, CommandOf(step));
        EXPECT_EQ(&friend1, step.GetCommand()->GetTarget().Get());
        EXPECT_EQ(Goal::StepRange, step.GetRange());
        EXPECT_EQ(goal.GetLeader().Get(), step.GetAgent().Get());
        EndCase(goal);
        // EndCase removes only the force of own; the friends' force has to go before its brigades
        // are dropped.
        Wardens().RemoveTaskForce(friend1.taskForce);
        DropBrigade(friend1);
        DropBrigade(friend2);
    }
}

// A join is carried out by the goal itself: no brigade takes the command. The force goes over to the friend's task
// force when that force's goal takes it, and the goal ends; without a goal on the friend's force nothing moves.
TEST_F(RMAIGoalHoldGroundPlansTest, ShouldCarryOutAJoinPlanByMovingItsForceIntoTheFriendsTaskForce)
{
    struct Case
    {
        const char* name;
        bool friendHasGoal;
    };
    for (const Case& row : {Case{"the friend's goal takes the force", true}, Case{"the friend's force has no goal", false}})
    {
        SCOPED_TRACE(row.name);
        RMBrigade& other = Friend(20, At(3.0f, 0.0f));
        other.goalPos = other.pos;
        Goal& friendsGoal = HoldGround({&other});
        Goal& goal = HoldGround();
        const RMFactionTaskForce* ownForce = own->taskForce.Get();
        POIOf(goal, other);
        goal.MakeJoinPlans();
        ASSERT_EQ(std::vector<std::string>{"join goal"}, PlanNames(goal));
        // The goal is detached only after the plan was made, so the missing goal shows when the
        // plan is carried out and not while it is built.
        if (!row.friendHasGoal)
            other.taskForce->DetachGoal();

        EXPECT_EQ(row.friendHasGoal, goal.ImplementPlan(goal.GetPendingPlans().back()));
        EXPECT_EQ("", Order(*own));
        EXPECT_EQ(row.friendHasGoal, goal.IsPlanComplete());
        EXPECT_EQ(row.friendHasGoal ? other.taskForce.Get() : ownForce, own->taskForce.Get());
        if (row.friendHasGoal)
        {
            EXPECT_TRUE(other.taskForce->HasBrigade(own->GetID()));
        }

        friendsGoal.SetFinished(true);
        goal.SetFinished(true);
        // After a join both brigades share one force, which must be removed once and not twice.
        if (own->taskForce.Get() != other.taskForce.Get())
            Wardens().RemoveTaskForce(own->taskForce);
        Wardens().RemoveTaskForce(other.taskForce);
        DropBrigade(other);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldChooseItsStanceFromTheFriendsAndHoldingsAround)
{
    using F = std::remove_reference_t<decltype(*this)>;
    struct Case
    {
        const char* what;
        std::function<void(F&, Goal&)> around;
        int32_t stance;
    };
    // Builds the surroundings for one distance: a force of one brigade, like that of own, entered
    // as a point of interest. The limit for joining lies between 14 and 16.
    const auto friendAt = [](float distance)
    {
        return [distance](F& test, Goal& goal)
        {
            RMBrigade& other = test.Friend(20, At(distance, 0.0f));
            test.Force({&other});
            test.POIOf(goal, other);
        };
    };
    const std::vector<Case> cases = {
        {"nothing around", [](F&, Goal&) {}, Goal::StanceHold},
        {"a friend's force as large 14 away", friendAt(14.0f), Goal::StanceJoin},
        {"a friend's force as large 16 away", friendAt(16.0f), Goal::StanceHold},
        {"an unarmed force beside its own fort",
         [](F& test, Goal& goal)
         {
             test.TypeOf(*test.own).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
             test.POIOf(goal, test.Building<RMEntityFort>(30, test.Wardens(), At(5.0f, 0.0f)));
         },
         Goal::StanceRetreat},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        // An earlier row may have disarmed the type, so the damage is put back before the goal is
        // made.
        TypeOf(*own).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        Goal& goal = HoldGround();
        row.around(*this, goal);
        goal.UpdateStance();
        EXPECT_EQ(row.stance, goal.GetStance());
        // Finds the friend by its id 20. Rows without one give a null pointer, which the cast
        // passes on, and skip this clean-up.
        if (RMBrigade* other = dynamic_cast<RMBrigade*>(Game().FindCmdObjectById(20).Get()))
        {
            Wardens().RemoveTaskForce(other->taskForce);
            DropBrigade(*other);
        }
        EndCase(goal);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldNotJoinAForceWhoseGoalRefusesIt)
{
    RMBrigade& other = Friend(20, At(3.0f, 0.0f));
    Goal& refusing = *Goal::Create(&Wardens(), Force({&other}));
    // A rebel force joins only rebels.
    own->SetCaptiveState(RMBrigade::CaptiveRebel);
    Goal& goal = HoldGround();
    POIOf(goal, other);
    EXPECT_FALSE(refusing.AcceptsJoin(&goal));
    // The friend is 3 away, close enough to join by the limit of 5, so the refusal alone keeps the
    // list empty; no move to the group is made in its stead either.
    goal.MakeJoinPlans();
    EXPECT_TRUE(PlanNames(goal).empty());
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldWeighRetreatingEnemiesByTheirDistance)
{
    struct Case
    {
        float distance;
        float weight;
    };
    // The weight falls with the distance, an enemy at 2 counting almost four times as much as one
    // at 10, and stops at 1, so an enemy on the very spot still gives a finite weight.
    for (const Case& row : {Case{10.0f, 0.125f}, Case{2.0f, 0.4671f}, Case{0.1f, 1.0f}, Case{0.0f, 1.0f}})
        EXPECT_NEAR(row.weight, Goal::RetreatWeight(row.distance), 1e-4f) << row.distance;
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldRetreatAwayFromEnemiesOnOneSideOnly)
{
    Goal& goal = HoldGround();
    RMBrigade& east = Fighter(20, At(6.0f, 0.0f));
    east.faction = static_cast<int32_t>(Raiders().GetIndex());
    POIOf(goal, east);
    goal.MakeRetreatPlan();
    ASSERT_EQ(std::vector<std::string>{"retreat"}, PlanNames(goal));
    const RMEntityCommand& command = *LastPlan(goal)->GetSteps().front()->GetCommand();
    // Without a target the offset is a place in the world: from the middle of the home region the
    // force goes 10 west, away from the enemy in the east. The vector's y holds the world's z.
    EXPECT_EQ(nullptr, command.GetTarget().Get());
    EXPECT_NEAR(HomeX - 10.0f, command.GetTargetOffset().x, 1e-3f);
    EXPECT_NEAR(HomeZ, command.GetTargetOffset().y, 1e-3f);

    // A second enemy as near on the other side leaves no way out.
    RMBrigade& west = Fighter(21, At(-6.0f, 0.0f));
    west.faction = east.faction;
    POIOf(goal, west);
    // The first retreat plan is still pending, so the count before the call is compared instead of
    // looking for an empty list. Both enemies are 6 away in opposite directions, so their equal
    // weights cancel out.
    const size_t before = goal.GetPendingPlans().size();
    goal.MakeRetreatPlan();
    EXPECT_EQ(before, goal.GetPendingPlans().size());
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldNotRetreatOutOfEveryRegion)
{
    // Five from the home region's western border, with the enemy to the east.
    own->SetPosition(At(-45.0f, 0.0f));
    own->pos = own->GetWorldPosition();
    Goal& goal = HoldGround();
    // The enemy is 6 to the east of the force, as in the test before. A retreat of 10 would end at
    // -55, beyond the border at -50, so no plan is made.
    RMBrigade& east = Fighter(20, At(-39.0f, 0.0f));
    east.faction = static_cast<int32_t>(Raiders().GetIndex());
    POIOf(goal, east);
    goal.MakeRetreatPlan();
    EXPECT_TRUE(PlanNames(goal).empty());
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldCampOnlyALandForceAfterSixQuietDays)
{
    struct Case
    {
        float quietDays;
        bool camps;
    };
    // On day 10 the last threat lies on day 4 for six quiet days and on day 3.9 for 6.1; exactly
    // six is not enough.
    for (const Case& row : {Case{6.0f, false}, Case{6.1f, true}})
    {
        SCOPED_TRACE(row.quietDays);
        Goal& goal = HoldGround();
        SetDay(10.0f);
        goal.SetLastThreatDay(10.0f - row.quietDays);
        goal.MakeCampPlan();
        EXPECT_EQ(row.camps, !PlanNames(goal).empty());
        EndCase(goal);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldScoreACampOnlyAfterFourQuietDays)
{
    struct Case
    {
        float quietDays;
        int32_t answer;
        float score;
    };
    for (const Case& row : {Case{4.0f, 1, 4.0f}, Case{3.9f, 2, 0.0f}})
    {
        SCOPED_TRACE(row.quietDays);
        Goal& goal = HoldGround();
        SetDay(20.0f);
        goal.SetLastThreatDay(0.0f);
        goal.MakeCampPlan();
        RMAIPlan* plan = LastPlan(goal);
        ASSERT_NE(nullptr, plan);
        // The plan is made after 20 quiet days and the threat moved nearer only then, because
        // MakeCampPlan would refuse at four days. This way the scoring meets its own limit, which
        // four days reach and 3.9 do not.
        goal.SetLastThreatDay(20.0f - row.quietDays);
        EXPECT_EQ(row.answer, Evaluate(*plan));
        // The tracing test finds the same 4 after 20 quiet days, so the score does not grow with
        // the length of the quiet.
        EXPECT_NEAR(row.score, plan->GetScore(), 1e-4f);
        EndCase(goal);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldTraceTheScoringOfTheWatchedGoal)
{
    Goal& goal = HoldGround();
    SetDay(20.0f);
    goal.SetLastThreatDay(0.0f);
    goal.MakeCampPlan();
    RMAIPlan* plan = LastPlan(goal);
    ASSERT_NE(nullptr, plan);
    // The watched goal is global: it is set for this one evaluation and emptied straight after, so
    // that later scoring is not traced as well.
    RMDebuggedGoal = goal.GetSelf();
    EXPECT_EQ(1, Evaluate(*plan));
    RMDebuggedGoal = {};
    const std::string text = DebugOutput().Text();
    EXPECT_NE(std::string::npos, text.find("Plan: " + std::to_string(plan->GetGoalPlanNumber()) + " camp\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\t=4.00\n")) << text;
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldScoreAFoodPickUpByThePickUpRowAndTheFoodThere)
{
    TypeOf(*own).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
    auto& farm = Building<RMEntityFarm>(30, Wardens(), At(5.0f, 0.0f));
    farm.cargo[RMCmdObject::CargoSupplies].amount = 50.0f;
    Goal& goal = HoldGround();
    goal.MakeNonCombatPlan(own->taskForce, POIOf(goal, farm), 0, &Goal::EvaluatePlan);
    RMAIPlan* plan = LastPlan(goal);
    ASSERT_NE(nullptr, plan);
    ASSERT_EQ("movesupplyrange", CommandOf(*plan->GetSteps().front()));
    // The hunger of the force, and 5 x 50 / 100 for the food there.
    const float hunger = 5.0f * std::max(0.0f, 12.0f - goal.GetFoodDays()) / 12.0f;
    // With food for 6 days the hunger is 5 x 6 / 12 = 2.5 and the score 5; from 12 days on the
    // hunger is 0 and only the farm's 2.5 is left.
    EXPECT_EQ(1, Evaluate(*plan));
    EXPECT_NEAR(hunger + 2.5f, plan->GetScore(), 1e-4f);
    // The amount drops after the plan was scored. The second evaluation goes by the amount of that
    // moment, and 9 is too little for the plan to stand.
    farm.cargo[RMCmdObject::CargoSupplies].amount = 9.0f;
    EXPECT_EQ(2, Evaluate(*plan));
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldMakeAMoveWithoutDirectionThatFailsWhereItStands)
{
    Goal& goal = HoldGround();
    goal.MakeMovePlan();
    // The plan exists but has an empty name, so the list holds one empty text and differs from a
    // list without plans.
    ASSERT_EQ(std::vector<std::string>{""}, PlanNames(goal));
    RMAIPlan& plan = *LastPlan(goal);
    // No enemy is known, so there is no side to face and the direction stays zero; the evaluation
    // turns such a plan down.
    EXPECT_EQ(VX5Vector(), plan.GetSteps().front()->GetCommand()->GetTargetDir());
    EXPECT_EQ(2, Evaluate(plan));
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldNotTurnAForceThatFacesTheEnemyAlready)
{
    struct Case
    {
        VX5Vector heading;
        bool plans;
    };
    for (const Case& row : {Case{VX5Vector(1.0f, 0.0f), false}, Case{VX5Vector(0.0f, 1.0f), true}})
    {
        // The enemy stands to the east. Heading (1, 0) faces it already; heading (0, 1) is a
        // quarter turn off and gets a plan that turns to (1, 0).
        own->dir = row.heading;
        Goal& goal = HoldGround();
        RMBrigade& enemy = Fighter(20, At(8.0f, 0.0f));
        enemy.faction = static_cast<int32_t>(Raiders().GetIndex());
        POIOf(goal, enemy);
        // One enemy standing on the leader is left out rather than spoiling the sum.
        RMBrigade& onTop = Fighter(21, At(0.0f, 0.0f));
        onTop.faction = enemy.faction;
        POIOf(goal, onTop);
        goal.MakeMovePlan();
        EXPECT_EQ(row.plans, !PlanNames(goal).empty()) << row.heading.x;
        if (row.plans)
        {
            const VX5Vector& turn = LastPlan(goal)->GetSteps().front()->GetCommand()->GetTargetDir();
            EXPECT_NEAR(1.0f, turn.x, 1e-4f);
            EXPECT_NEAR(0.0f, turn.y, 1e-4f);
        }
        EndCase(goal);
        DropBrigade(enemy);
        DropBrigade(onTop);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldSeekShelterOnlyFromTheThirdPhaseInFinishedHoldings)
{
    struct Case
    {
        RMGame::GamePhase phase;
        float fortStage;
        bool shelters;
    };
    // The first two rows differ in the phase only, the last two in the stage only: a fort at 0.99
    // is not finished yet and gives no shelter.
    for (const Case& row : {Case{RMGame::GamePhase::Prelude, 1.0f, false},
                            Case{RMGame::GamePhase::FirstLeader, 1.0f, true},
                            Case{RMGame::GamePhase::FirstLeader, 0.99f, false}})
    {
        SCOPED_TRACE(row.fortStage);
        Game().SetGamePhase(row.phase);
        auto& fort = Building<RMEntityFort>(30, Wardens(), At(10.0f, 0.0f), row.fortStage);
        Goal& goal = HoldGround();
        const RMAIGoal::POILink poi = POIOf(goal, fort);
        goal.MakeSafehousePlans();
        EXPECT_EQ(row.shelters, !PlanNames(goal).empty());
        if (row.shelters)
        {
            const RMAISubPlan& step = *LastPlan(goal)->GetSteps().front();
            EXPECT_EQ("enter", CommandOf(step));
            EXPECT_EQ(poi.Get(), step.GetTarget().Get());
        }
        EndCase(goal);
    }
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldSeekShelterOnlyWhereAHoldingHasAWayInFromTheForce)
{
    Game().SetGamePhase(RMGame::GamePhase::FirstLeader);
    // A city without exits has no way in; the fort beside it has.
    RMCity& city = AddCity(31);
    city.faction = static_cast<int32_t>(Wardens().GetIndex());
    // City and fort lie 10 from the force on opposite sides, so distance cannot be what decides.
    // The city is also the first point of interest, and it has to be passed over without an
    // exception.
    city.SetPosition(At(-10.0f, 0.0f));
    auto& fort = Building<RMEntityFort>(30, Wardens(), At(10.0f, 0.0f), 1.0f);
    Goal& goal = HoldGround();
    POIOf(goal, city);
    const RMAIGoal::POILink shelter = POIOf(goal, fort);
    EXPECT_NO_THROW(goal.MakeSafehousePlans());
    ASSERT_EQ(1u, PlanNames(goal).size());
    EXPECT_EQ(shelter.Get(), LastPlan(goal)->GetSteps().front()->GetTarget().Get());
    EndCase(goal);
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldEndOnceAnEnteringPlanIsCarriedOut)
{
    auto& fort = Building<RMEntityFort>(30, Wardens(), At(20.0f, 0.0f));
    Game().SetGamePhase(RMGame::GamePhase::Game);
    Goal& goal = HoldGround();
    POIOf(goal, fort);
    goal.MakeSafehousePlans();
    ASSERT_FALSE(goal.GetPendingPlans().empty());
    ASSERT_TRUE(goal.ImplementPlan(goal.GetPendingPlans().back()));
    // Unlike a join, entering is handed to the brigade as an order. The goal then lets the force
    // go: its land slot is empty and the brigade belongs to no task force, while the order to
    // enter the fort stays with it.
    EXPECT_TRUE(goal.IsPlanComplete());
    EXPECT_EQ(nullptr, goal.GetTaskForce(0).Get());
    EXPECT_EQ(nullptr, own->taskForce.Get());
    EXPECT_EQ("enter " + std::to_string(fort.GetID()), Order(*own));
}

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldLetALoneBrigadeLeadItselfAndTurnToWaterWithAShip)
{
    Goal& goal = HoldGround();
    EXPECT_EQ(own, goal.GetLeader()->GetObject().Get());
    EXPECT_EQ(0, goal.GetForce());
    RMBrigade& ship = Ship(40, At(1.0f, 0.0f));
    // The ship is added to the task force directly, so the goal still has its old leader and side
    // until UpdateGroup runs again.
    own->taskForce->AddBrigade(BrigadeLink(ship));
    EXPECT_TRUE(goal.UpdateGroup());
    EXPECT_EQ(1, goal.GetForce());
    EXPECT_EQ(&ship, goal.GetLeader()->GetObject().Get());
    EXPECT_EQ(goal.GetLeader().Get(), goal.GetTaskForce(1)->GetLeader(1).Get());
}
} // namespace

TEST_F(RMAIGoalHoldGroundPlansTest, ShouldBoardEachLandBrigadeOnTheNearestFreeShip)
{
    struct Case
    {
        const char* what;
        bool firstShipLoaded;
        int32_t result;
        std::vector<uint32_t> boarded;
    };
    // The brigade own stands at 0 and is served first: ship 41 at 2 beats ship 40 at 9. The second
    // brigade at 8 then takes ship 40, one away. The ids are therefore in the order of the
    // brigades, not of the ships.
    const std::vector<Case> cases = {
        {"two ships for two brigades", false, 1, {41, 40}},
        {"a ship that holds something is passed over", true, 2, {41}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        // The second ship lies nearer the first brigade.
        RMBrigade& far = Ship(40, At(9.0f, 0.0f));
        RMBrigade& near = Ship(41, At(2.0f, 0.0f));
        RMBrigade& second = Friend(11, At(8.0f, 0.0f));
        RMBrigade& cargo = Plain(12, At(9.0f, 0.0f));
        if (row.firstShipLoaded)
            Hold(far, cargo);
        Goal& goal = HoldGround({own, &second, &far, &near});
        RMAIGoal::PlanLink plan;
        // The answer is 1 when both brigades find a ship and 2 when one is left over; even then
        // the plan keeps the step of the brigade that did.
        EXPECT_EQ(row.result, goal.MakeBoardingPlan(own->taskForce, &plan, &Goal::EvaluatePlan, 1));
        ASSERT_NE(nullptr, plan.Get());
        EXPECT_EQ("boarding", plan->GetName());
        std::vector<uint32_t> boarded;
        for (const auto& step : plan->GetSteps())
        {
            EXPECT_EQ("enter", CommandOf(*step));
            EXPECT_EQ(12.0f, step->GetRange());
            boarded.push_back(step->GetCommand()->GetTarget()->GetID());
        }
        EXPECT_EQ(row.boarded, boarded);
        if (row.firstShipLoaded)
        {
            // The hold is undone on both sides, the ship's contents and the cargo's link, before
            // the two are dropped, so neither refers to a brigade that is gone.
            far.contents.clear();
            cargo.containerLink = {};
        }
        EndCase(goal);
        for (RMBrigade* brigade : {&far, &near, &second, &cargo})
            DropBrigade(*brigade);
    }
}

// Ships landing on a shore edge of a water region beside a land region.
class RMAIShipLandingTest : public RMAIGoalHoldGroundPlansTest
{
protected:
    // Two rectangles share the line y = 0, with the water above it and the land below. Both
    // outlines turn the same way, so the shared line is edge 0 of the water, from corner 0 to 1,
    // and edge 2 of the land, from corner 2 to 3, in the opposite direction.
    RMPathRegion& Shore(float length)
    {
        auto water = std::make_unique<RMPathRegion>(nullptr, 7001);
        water->SetFlags(RMPathRegion::FlagWater);
        water->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(length, 0.0f), VX5Vector(length, 10.0f),
                           VX5Vector(0.0f, 10.0f)});
        auto land = std::make_unique<RMPathRegion>(nullptr, 7002);
        land->SetFlags(RMPathRegion::FlagLand);
        land->SetOutline({VX5Vector(0.0f, -10.0f), VX5Vector(length, -10.0f), VX5Vector(length, 0.0f),
                          VX5Vector(0.0f, 0.0f)});
        RMPathRegion& sea = *Game().AddPathRegion(std::move(water));
        RMPathRegion& ground = *Game().AddPathRegion(std::move(land));
        RMPathRegion::LinkEdges(sea, 0, ground, 2);
        return sea;
    }
};

TEST_F(RMAIShipLandingTest, ShouldSpreadTheShipsAlongTheShoreByTheSpacingOfTheEdge)
{
    struct Case
    {
        float length;
        float spacing;
        uint32_t firstId;
    };
    // On the edge of 8 the spacing of 1 puts the first ship at 0.5, the second between 1.6 and 1.8
    // and the third between 2.7 and 3.1.
    for (const Case& row : {Case{8.0f, 1.0f, 40}, Case{20.0f, 2.0f, 50}})
    {
        SCOPED_TRACE(row.length);
        EXPECT_FLOAT_EQ(row.spacing, RMAIGoal::LandingSpacing(row.length, 3));
        RMPathRegion& sea = Shore(row.length);
        std::list<RMBrigade*> ships;
        for (uint32_t k = 0; k < 3; ++k)
            ships.push_back(&Ship(row.firstId + k, VX5Vector(0.5f, 5.0f)));
        Goal& goal = HoldGround(ships);
        ASSERT_EQ(1, goal.FindShipLanding(ships.front()->taskForce, VX5Vector(), &sea, 0, &Goal::EvaluatePlan, 1));
        RMAIPlan* plan = LastPlan(goal);
        ASSERT_NE(nullptr, plan);
        EXPECT_EQ("landing", plan->GetName());
        ASSERT_EQ(3u, plan->GetSteps().size());
        std::vector<float> offsets;
        for (const auto& step : plan->GetSteps())
        {
            const RMEntityCommand& command = *step->GetCommand();
            EXPECT_EQ(nullptr, command.GetTarget().Get());
            // Just off the shore, inside the water, facing the land.
            EXPECT_GT(command.GetTargetOffset().y, 0.0f);
            EXPECT_LE(command.GetTargetOffset().y, 0.45f + 1e-4f);
            EXPECT_LT(command.GetTargetDir().y, -0.9f);
            offsets.push_back(command.GetTargetOffset().x);
        }
        // The first at half a spacing from the edge's start, each next one a spacing and a gap on.
        EXPECT_NEAR(row.spacing / 2.0f, offsets[0], 1e-4f);
        for (size_t k = 1; k < offsets.size(); ++k)
        {
            EXPECT_GE(offsets[k] - offsets[k - 1], row.spacing + 0.1f - 1e-4f);
            EXPECT_LE(offsets[k] - offsets[k - 1], row.spacing + 0.3f + 1e-4f);
        }
        // EndCase does not fit here: it removes the force of own, and own is in no task force in
        // this test.
        goal.SetFinished(true);
        for (RMBrigade* ship : ships)
            DropBrigade(*ship);
    }
}

TEST_F(RMAIShipLandingTest, ShouldRefuseAShoreWithoutLand)
{
    auto water = std::make_unique<RMPathRegion>(nullptr, 7003);
    water->SetFlags(RMPathRegion::FlagWater);
    water->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(5.0f, 0.0f), VX5Vector(5.0f, 5.0f)});
    // No edge of this region is linked to a neighbour, so the search for land finds nothing.
    RMPathRegion& sea = *Game().AddPathRegion(std::move(water));
    RMBrigade& ship = Ship(40, VX5Vector(1.0f, 1.0f));
    Goal& goal = HoldGround({&ship});
    EXPECT_EQ(L"Error finding landing edge for region 7003",
              ThrownMessage([&] { goal.FindShipLanding(ship.taskForce, VX5Vector(), &sea, 0, &Goal::EvaluatePlan, 1); }));
    // A land force has no ship to land.
    Goal& landed = HoldGround();
    // The same region made the call above throw, so the answer 2 shows that the missing ship is
    // noticed before the shore is looked at.
    EXPECT_EQ(2, landed.FindShipLanding(own->taskForce, VX5Vector(), &sea, 0, &Goal::EvaluatePlan, 1));
}

// Scoring at the target manager's pace: more plans than one frame's scoring work covers are scored
// over several passes, each pass within its work, and every plan as it scores on its own.
class RMAIGoalHoldGroundPacedScoringTest : public RMAIGoalHoldGroundPlansTest
{
protected:
    // Together with the leader these make 31 points. With 8 samples for each, a plan costs 248
    // units of work, and the 60 plans 14880.
    static constexpr uint32_t Enemies = 30;
    static constexpr size_t Plans = 60;
    // Eight samples of the route over the goal's points: the force's leader and the enemies.
    static constexpr uint32_t WorkPerPlan = 8 * (Enemies + 1);

    // The goal's pending camp plans, with the force among enemies that give each route a threat.
    std::vector<RMAIPlan*> CampPlans(Goal& goal, size_t count)
    {
        // A block of six columns and five rows: brigade 108 stands at 6 to the east and 1 up, from
        // 4 + 8 % 6 and 8 / 6 in whole numbers.
        for (uint32_t k = 0; k < Enemies; ++k)
            POIOf(goal, Fighter(100 + k, At(4.0f + static_cast<float>(k % 6), static_cast<float>(k / 6))));
        SetDay(20.0f);
        goal.SetLastThreatDay(0.0f);
        std::vector<RMAIPlan*> plans;
        for (size_t p = 0; p < count; ++p)
        {
            goal.MakeCampPlan();
            plans.push_back(LastPlan(goal));
        }
        return plans;
    }
    // Passes of the manager, the path requests answered after each, until its queue is empty.
    void ScoreQueued()
    {
        for (int pass = 0; pass < 20 && !Manager().GetQueue().empty(); ++pass)
        {
            Manager().Update(0.0f);
            FinishRequests();
        }
    }
    static size_t CountEvaluated(const std::vector<RMAIPlan*>& plans)
    {
        return static_cast<size_t>(std::count_if(plans.begin(), plans.end(),
                                                 [](const RMAIPlan* plan)
                                                 { return plan->GetState() == RMAIPlan::StateEvaluated; }));
    }
};

TEST_F(RMAIGoalHoldGroundPacedScoringTest, ShouldScoreThePlansBeyondAFramesWorkInLaterPasses)
{
    Goal& goal = HoldGround();
    const std::vector<RMAIPlan*> plans = CampPlans(goal, Plans);
    // WorkPerPlan is reckoned with this number of points, so the test stops here if the goal knows
    // more or fewer.
    ASSERT_EQ(Enemies + 1, goal.GetPOIs().size());
    std::vector<size_t> scoredPerPass;
    for (int pass = 0; pass < 20 && !Manager().GetQueue().empty(); ++pass)
    {
        const size_t before = CountEvaluated(plans);
        Manager().Update(0.0f);
        FinishRequests();
        scoredPerPass.push_back(CountEvaluated(plans) - before);
    }
    EXPECT_TRUE(Manager().GetQueue().empty());
    EXPECT_EQ(Plans, CountEvaluated(plans));
    // A pass scores what its work covers and one plan more, that takes what is left.
    const size_t mostPerPass = RMAITargetManager::ScoringWorkPerFrame / WorkPerPlan + 1;
    // Passes that scored nothing are left out of the count; two that did score show that the work
    // was spread.
    EXPECT_GE(std::count_if(scoredPerPass.begin(), scoredPerPass.end(), [](size_t n) { return n > 0; }), 2);
    for (const size_t scored : scoredPerPass)
        EXPECT_LE(scored, mostPerPass);
    // Each plan, scored again alone in a fresh frame, has the score it was given at its turn.
    for (RMAIPlan* plan : plans)
    {
        const float paced = plan->GetScore();
        // The queue is empty by now, so this pass renews the frame's work and the plan has all of
        // it to itself.
        Manager().Update(0.0f);
        EXPECT_EQ(1, Evaluate(*plan));
        EXPECT_FLOAT_EQ(paced, plan->GetScore());
    }
    EndCase(goal);
}

TEST_F(RMAIGoalHoldGroundPacedScoringTest, ShouldWaitWhenTheFramesWorkIsSpentAndScoreInTheNext)
{
    Goal& goal = HoldGround();
    RMAIPlan* plan = CampPlans(goal, 1).front();
    ScoreQueued();
    ASSERT_EQ(RMAIPlan::StateEvaluated, plan->GetState());
    const float alone = plan->GetScore();
    // Renews the work, so that the whole amount can be taken in the next line and the plan finds
    // nothing left.
    Manager().Update(0.0f);
    ASSERT_TRUE(Manager().TakeScoringWork(RMAITargetManager::ScoringWorkPerFrame));
    EXPECT_EQ(RMAIPlan::EvaluationPending, Goal::EvaluatePlan(plan));
    Manager().Update(0.0f);
    EXPECT_EQ(1, Evaluate(*plan));
    EXPECT_FLOAT_EQ(alone, plan->GetScore());
    // One plan's 248 units are gone, although Evaluate may ask several times while the path
    // requests are answered; the work is taken once.
    EXPECT_EQ(RMAITargetManager::ScoringWorkPerFrame - WorkPerPlan, Manager().GetScoringWorkLeft());
    EndCase(goal);
}
