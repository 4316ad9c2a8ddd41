// Tests of RMAIGoalCombat: making it, its enemies, the stage cycle, scoring, assignment by enemy and by agent, the orders it gives, and its saved keys.
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "support/ThrownMessage.h"
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Goal = RMAIGoalCombat;

class RMAIGoalCombatTest : public RMAICombatWorld
{
};

TEST_F(RMAIGoalCombatTest, ShouldRefuseADeadTaskForceBeforeAnyGoalIsMade)
{
    const size_t before = Wardens().GetGoals().size();
    RMTestGoal& parent = MakeGoal();
    EXPECT_EQ(L"Error creating Combat goal. Taskforce is not valid.",
              ThrownMessage([&] { Goal::Create(&Wardens(), parent.GetSelf(), {}, {}); }));
    // The count was taken before the parent was made, so one more goal is the parent itself. The
    // refused Create must leave no half-made combat goal in the faction.
    EXPECT_EQ(before + 1, Wardens().GetGoals().size()) << "only the parent";
}

TEST_F(RMAIGoalCombatTest, ShouldTakeCommandOfTheTaskForceAndMakeAPointForEachLiveEnemy)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0));
    RMBrigade& gone = Fighter(21, At(12, 0));
    const auto force = Force({&own});
    // The links are made while both brigades live. Dropping one afterwards leaves an empty link in
    // the list, which Create has to skip rather than make a point for.
    std::list<RMAIGoal::BrigadeLink> enemies = Links({&enemy, &gone});
    DropBrigade(gone);
    RMTestGoal& parent = MakeGoal();
    Goal& goal = *Goal::Create(&Wardens(), parent.GetSelf(), force, enemies);
    EXPECT_EQ(goal.GetId(), force->GetGoal()->GetId());
    ASSERT_EQ(1u, goal.GetEnemies().size());
    EXPECT_EQ(&enemy, goal.GetEnemies().front()->GetObject().Get());
    EXPECT_TRUE(goal.GetEnemyCanFight());
    EXPECT_EQ(Goal::StageWaiting, goal.GetStage());
    EXPECT_EQ(9, goal.GetGoalType());
    EXPECT_EQ(force.Get(), goal.GetTaskForce(1).Get()) << "whatever force is asked";
}

TEST_F(RMAIGoalCombatTest, ShouldGiveTheTaskForceUpWhenItGoes)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    const auto force = Force({&own});
    Goal& goal = Combat(force, {&Fighter(20, At(10, 0))});
    // The think that follows deletes the finished goal, so the reference must not be used after
    // it; only the task force is looked at from there on.
    goal.SetFinished(true);
    Wardens().Think(0.0f);
    // Given up, the task force is goal-less and so gets a hold-ground goal in the same think.
    ASSERT_NE(nullptr, force->GetGoal().Get());
    EXPECT_EQ(RMAIGoal::GoalHoldGround, force->GetGoal()->GetGoalType());
}

// One row per reason the goal waits in stage 10 and commands nothing.
struct IdleCase
{
    const char* name;
    // Changes one thing about the world, the force or the goal after the goal has been built in
    // working order, so each row has a single reason to wait.
    std::function<void(RMAICombatWorld&, RMFactionTaskForce::Link&, Goal&)> make;
};

// The two names are made public here because the lambdas of the rows stand outside the class and
// could not reach protected members.
class RMAIGoalCombatIdle : public RMAIGoalCombatTest, public testing::WithParamInterface<IdleCase>
{
public:
    using RMAIGoalCombatTest::MakeGoal;
    using RMAIGoalCombatTest::Wardens;
};

TEST_P(RMAIGoalCombatIdle, ShouldWaitInStageTenAndCommandNothing)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    auto force = Force({&own});
    Goal& goal = Combat(force, {&Fighter(20, At(10, 0))});
    GetParam().make(*this, force, goal);
    // A new goal already stands in the waiting stage, so without this reset the test would pass
    // without the goal doing anything. The reset puts it at stage 0, from where it must find its
    // own way back to waiting.
    goal.ResetPlanStage();
    // Path requests are finished after each think, so a goal that did go on planning would not be
    // held up by an unanswered route and would have time to give an order.
    for (int frame = 0; frame < 30; ++frame)
    {
        goal.Think(0.0f);
        FinishRequests();
    }
    EXPECT_EQ(Goal::StageWaiting, goal.GetStage());
    EXPECT_EQ("", Order(own));
}

// The lambdas get the world by its base class and cast it back, which holds because the test
// passes itself. The last argument turns each row's name into the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RMAIGoalCombatIdle,
    testing::Values(IdleCase{"NoEnemies", [](RMAICombatWorld&, RMFactionTaskForce::Link&, Goal& goal)
                             { goal.SetEnemies({}); }},
                    IdleCase{"TaskForceGone", [](RMAICombatWorld& world, RMFactionTaskForce::Link& force, Goal&)
                             { static_cast<RMAIGoalCombatIdle&>(world).Wardens().RemoveTaskForce(force); }},
                    IdleCase{"TaskForceTakenBack", [](RMAICombatWorld& world, RMFactionTaskForce::Link& force, Goal&)
                             { force->SetGoal(static_cast<RMAIGoalCombatIdle&>(world).MakeGoal().GetSelf()); }}),
    [](const testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

TEST_F(RMAIGoalCombatTest, ShouldDropAllEnemiesWhenNoneAreListedAgain)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    Goal& goal = Combat(Force({&own}), {&Fighter(20, At(10, 0))});
    // An empty list means that there are no enemies, not that nothing has changed: the one listed
    // before must go.
    goal.SetEnemies({});
    EXPECT_TRUE(goal.GetEnemies().empty());
    goal.ResetPlanStage();
    // A single think is enough: with no enemies, stage 0 leads straight to waiting.
    goal.Think(0.0f);
    EXPECT_EQ(Goal::StageWaiting, goal.GetStage());
}

TEST_F(RMAIGoalCombatTest, ShouldFailWithoutALiveParentUnlessFinished)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMTestGoal& parent = MakeGoal();
    // Made with Create directly, because the test needs to keep hold of the parent in order to
    // finish it.
    Goal& goal = *Goal::Create(&Wardens(), parent.GetSelf(), Force({&own}), Links({&Fighter(20, At(10, 0))}));
    parent.SetFinished(true);
    // The faction deletes the finished parent, then stops the combat goal whose think fails.
    Wardens().Think(0.0f);
    EXPECT_TRUE(goal.IsFinished());
    // The goal is finished but not yet deleted, as the faction has not thought again, so it can
    // still be called directly. Being finished does not spare it the parent check; only the
    // finished stage set below does.
    EXPECT_EQ(L"Combat goal parent should always be valid.", ThrownMessage([&] { goal.Think(0.0f); }));
    goal.SetStage(Goal::StageFinished);
    EXPECT_EQ(L"(nothing thrown)", ThrownMessage([&] { goal.Think(0.0f); }));
}

TEST_F(RMAIGoalCombatTest, ShouldRunTheStagesInTheirCycleAndOrderAMeleeBrigadeToAttack)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0));
    Goal& goal = Combat(Force({&own}), {&enemy});
    goal.ResetPlanStage();
    std::vector<int32_t> stages{goal.GetStage()};
    // Ends as soon as the goal is waiting again. The limit of 40 frames only keeps a goal that is
    // stuck in some stage from looping forever; the comparison of the stages then fails and shows
    // where it stopped.
    for (int frame = 0; frame < 40 && goal.GetStage() != Goal::StageWaiting; ++frame)
    {
        goal.Think(0.0f);
        FinishRequests();
        // A stage that lasts several thinks is noted once. Stages are read between thinks, so one
        // passed through inside a single think would not appear.
        if (goal.GetStage() != stages.back())
            stages.push_back(goal.GetStage());
    }
    // The numbers are not in rising order: stage 2 comes after 4, and 8 does not occur on this
    // path.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 3, 4, 2, 5, 6, 7, 9, 10}), stages);
    EXPECT_EQ("attack 20", Order(own));
    EXPECT_FALSE(Sprints(own));
    const auto* record = Record(goal, own);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(Goal::TaskAttack, record->task);
    // The enemy stands 10 along the x axis from the brigade, so the way in is (1, 0), and for a
    // melee attack the point to go to is the enemy's own centre.
    EXPECT_NEAR(1.0f, record->approachDirection.x, 1e-5f) << record->approachDirection.y << " target "
                                                          << (record->target.Get() != nullptr);
    EXPECT_EQ(enemy.centre, record->point);
}

TEST_F(RMAIGoalCombatTest, ShouldPlanAgainAfterADayAndEvaluateAgainAfterThree)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    Goal& goal = Combat(Force({&own}), {&Fighter(20, At(10, 0))});
    SetDay(1.0f);
    Fight(goal);
    const float evaluated = goal.GetLastEvaluationDay();
    // One and a half days after the round of day 1: more than the one day between plans, less than
    // the three between evaluations, so only planning is due.
    SetDay(2.5f);
    goal.Think(0.0f);
    EXPECT_EQ(Goal::StagePlanning, goal.GetStage());
    EXPECT_FLOAT_EQ(2.5f, goal.GetLastPlanningDay());
    // The planning round is run to its end first, so that the next think starts from waiting.
    ThinkUntil(goal, Goal::StageWaiting);
    // By now a new plan is due as well: with an evaluation on day 1 this is day 4.5, two days
    // after the last plan. The evaluation must take precedence.
    SetDay(evaluated + 3.5f);
    goal.Think(0.0f);
    EXPECT_EQ(Goal::StageEvaluate, goal.GetStage());
}

// ScoreEnemyForAgent: one row per rule of the score.
struct ScoreCase
{
    const char* name;
    std::function<void(RMAICombatWorld&, RMBrigade& agent, RMBrigade& enemy)> make;
    // What ScoreEnemyForAgent returns, which is separate from whether it files the pair: the
    // harmless enemy gives 1 with nothing filed, while contact with another enemy and a blocked
    // route give 2.
    int32_t answer;
    // Negative: nothing filed.
    float score;
};

class RMAIGoalCombatScore : public RMAIGoalCombatTest, public testing::WithParamInterface<ScoreCase>
{
};

TEST_P(RMAIGoalCombatScore, ShouldScoreThePairAndFileItInBothLists)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(20, 0));
    // Runs before the goal is built, so the changed brigades and types are in place when the goal
    // makes its points.
    GetParam().make(*this, own, enemy);
    Goal& goal = Combat(Force({&own}), {&enemy});
    const RMAIGoal::POILink agent = goal.FindObjectPOI(10);
    const RMAIGoal::POILink target = goal.FindObjectPOI(20);
    // The route is requested, the pending requests are finished, and it is requested again, so
    // that the scoring has a path length to work with and does not meet a route still unanswered.
    agent->GetRoute(target, false).RequestPath(Game(), 2.0f);
    FinishRequests();
    agent->GetRoute(target, false).RequestPath(Game(), 2.0f);
    // This row cannot do its work in its own function, because the mark lives in the agent's
    // record, which needs the goal's point. The mark is kept under the enemy's brigade id, 20;
    // passing true makes the record if there is none.
    if (std::string(GetParam().name) == "BlockedRoute")
        Goal::AgentData(agent, true)->enemyPaths[20] = true;
    EXPECT_EQ(GetParam().answer, goal.ScoreEnemyForAgent(agent, target));
    const auto* record = Goal::AgentData(agent, false);
    if (GetParam().score < 0.0f)
    {
        // With nothing filed the agent may have no record at all, so a null record is as good as
        // an empty list.
        EXPECT_TRUE(record == nullptr || record->candidateEnemies.empty());
        return;
    }
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(1u, record->candidateEnemies.size());
    // The tolerance of 0.001 is wider than the route's share of about 0.0001, so in the rows with
    // a route the threat and the fixed part decide the result.
    EXPECT_NEAR(GetParam().score, record->candidateEnemies.front().score, 1e-3f);
    ASSERT_EQ(1u, Goal::EnemyData(target, false)->candidateAgents.size());
}

// The route is 20 long: 10 L(2, 15, 20) is about 0.0001; equal threats give 4 L(1, 3, 1).
const float RouteScore = 10.0f * VX5LogisticFalloff(20.0f, 2.0f, 15.0f);
// The two brigades are made alike, so the threat ratio that goes into the falloff is 1.
const float EvenThreat = 4.0f * VX5LogisticFalloff(1.0f, 1.0f, 3.0f);

// A score is the sum of a route part, a threat part and a fixed part. An enemy already engaged
// gets the full 10 in place of the route part, and the archer row expects 7.5 where the melee rows
// expect 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, RMAIGoalCombatScore,
    testing::Values(
        ScoreCase{"MeleeOnly", [](RMAICombatWorld&, RMBrigade&, RMBrigade&) {}, 1, RouteScore + EvenThreat + 2.0f},
        ScoreCase{"Engaged",
                  [](RMAICombatWorld&, RMBrigade& agent, RMBrigade& enemy)
                  { agent.engagedBy[enemy.GetID()] = RMBrigade::Contact{enemy.gameListLink, 0.0f}; },
                  1, 10.0f + EvenThreat + 2.0f},
        ScoreCase{"InContactWithAnother", [](RMAICombatWorld&, RMBrigade& agent, RMBrigade&) { agent.meleeTimer = 0.0f; },
                  2, -1.0f},
        ScoreCase{"BlockedRoute", [](RMAICombatWorld&, RMBrigade&, RMBrigade&) {}, 2, -1.0f},
        ScoreCase{"HarmlessEnemyWhileEnemiesFight",
                  [](RMAICombatWorld&, RMBrigade&, RMBrigade& enemy) { enemy.SetUnitCount(0); }, 1, -1.0f},
        ScoreCase{"ArcherWithMissileDefence",
                  [](RMAICombatWorld& world, RMBrigade& agent, RMBrigade&)
                  {
                      // The constants belong to the type, not to the brigade, so the change
                      // reaches each brigade of that type.
                      auto& type = static_cast<RMAIGoalCombatScore&>(world).TypeOf(agent);
                      type.consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
                      type.consts[RMBrigadeType::ConstMissileDefence] = 0.25f;
                  },
                  1, RouteScore + EvenThreat + 7.5f}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST_F(RMAIGoalCombatTest, ShouldKeepCandidatesBestFirstAndEqualScoresInTheOrderTheyCame)
{
    Goal::CandidateList list;
    RMAIGoal::POILink none;
    // The list grows as 1, then 3 1, then 3 1 1, then 3 2 1 1. Empty links will do, since only the
    // scores are read back.
    Goal::InsertCandidate(list, 1.0f, none);
    Goal::InsertCandidate(list, 3.0f, none);
    Goal::InsertCandidate(list, 1.0f, none);
    Goal::InsertCandidate(list, 2.0f, none);
    std::vector<float> scores;
    for (const auto& entry : list)
        scores.push_back(entry.score);
    EXPECT_EQ((std::vector<float>{3.0f, 2.0f, 1.0f, 1.0f}), scores);
}

TEST_F(RMAIGoalCombatTest, ShouldSendTwoMeleeBrigadesAtOneEnemyFromDirectionsSixtyDegreesApart)
{
    RMBrigade& first = Fighter(10, At(0, 0));
    RMBrigade& second = Fighter(11, At(0, 1));
    RMBrigade& enemy = Fighter(20, At(10, 0), 5);
    Goal& goal = Combat(Force({&first, &second}), {&enemy});
    Fight(goal);
    const auto* a = Record(goal, first);
    const auto* b = Record(goal, second);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    ASSERT_EQ(Goal::TaskAttack, a->task);
    ASSERT_EQ(Goal::TaskAttack, b->task);
    // For two unit vectors the dot product is the cosine of the angle between them, and cos 60
    // degrees is 0.5. The tolerance allows an error of a little over one degree.
    EXPECT_NEAR(0.5f, a->approachDirection.Dot(b->approachDirection), 0.02f);
    // The enemy's record must list both attackers, since the spreading of later approaches goes by
    // that list.
    EXPECT_EQ(2u, Goal::EnemyData(goal.FindObjectPOI(20), false)->attackers.size());
}

TEST_F(RMAIGoalCombatTest, ShouldFindNoApproachWhenBothSidesAreTakenWithinSixtyDegrees)
{
    RMBrigade& enemy = Fighter(20, At(10, 0));
    std::list<RMBrigade*> attackers{&Fighter(10, At(0, 0)), &Fighter(11, At(0, 2)), &Fighter(12, At(0, -2))};
    Goal& goal = Combat(Force(attackers), {&enemy});
    const RMAIGoal::POILink target = goal.FindObjectPOI(20);
    const VX5Vector along(1.0f, 0.0f);
    // acos(-1) is pi, so this is 60 degrees in radians.
    const float turn = static_cast<float>(std::acos(-1.0) / 3.0);
    // One direction straight along x and one turned 60 degrees to each side, so an agent that also
    // comes along x finds its own line and both alternatives taken.
    const std::vector<VX5Vector> taken{along, VX5Vector(std::cos(turn), std::sin(turn)),
                                       VX5Vector(std::cos(-turn), std::sin(-turn))};
    auto slot = taken.begin();
    for (RMBrigade* attacker : attackers)
    {
        const RMAIGoal::POILink agent = goal.FindObjectPOI(static_cast<int32_t>(attacker->GetID()));
        // The tasks are written by hand instead of planned, on both sides: the agent's record
        // holds the direction and the enemy's record lists the agent. The slot moves on with each
        // attacker, so there must be at least as many directions as attackers.
        Goal::AgentData(agent, true)->SetTask(Goal::TaskAttack, target, enemy.centre, *slot++);
        Goal::EnemyData(target, true)->AddAttacker(agent);
    }
    // A default vector is the answer when no direction is free, so a caller has to test for it
    // before using the result as a direction.
    EXPECT_EQ(VX5Vector(), goal.SpreadApproach(target, along, 0.5f));
    // With only the first attacker one side is free.
    Goal::EnemyData(target, false)->attackers.resize(1);
    // Only the enemy's list is shortened; the other two agents keep their tasks. That is enough to
    // free their directions, and the result is a proper direction of length 1.
    EXPECT_TRUE(goal.SpreadApproach(target, along, 0.5f).IsUnitLength());
}

TEST_F(RMAIGoalCombatTest, ShouldShootFromRangeAtAStrongerEnemyThatCannotShootBack)
{
    RMBrigade& archer = Archer(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0), 2);
    Goal& goal = Combat(Force({&archer}), {&enemy});
    Fight(goal);
    const auto* record = Record(goal, archer);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(Goal::TaskRange, record->task);
    EXPECT_EQ("attackrange 20", Order(archer));
    EXPECT_TRUE(Sprints(archer));
    // At a distance of 10 the enemy is already in range, so the archer's point is where it stands
    // and it shoots without moving.
    EXPECT_EQ(archer.centre, record->point);
}

TEST_F(RMAIGoalCombatTest, ShouldMoveToAFiringSpotWhenOutOfRange)
{
    RMBrigade& archer = Archer(10, At(0, 0), 5.0f);
    RMBrigade& enemy = Fighter(20, At(20, 0), 2);
    Goal& goal = Combat(Force({&archer}), {&enemy});
    Fight(goal);
    const auto* record = Record(goal, archer);
    ASSERT_NE(nullptr, record);
    // Out of range the brigade is first sent to its spot with a plain move; the shooting order has
    // to wait until it is there.
    EXPECT_EQ("move", Order(archer));
    // The nearest spot of the near half circle lies straight back towards the archer.
    EXPECT_NEAR(HomeX + 15.0f, record->point.x, 1e-3f);
    EXPECT_NEAR(HomeZ, record->point.y, 1e-3f);
}

// What a melee brigade is ordered to do with an enemy that does not fight back.
struct SeizureCase
{
    const char* name;
    std::function<void(RMAICombatWorld&, RMBrigade& enemy)> make;
    const char* order;
};

class RMAIGoalCombatSeizure : public RMAIGoalCombatTest, public testing::WithParamInterface<SeizureCase>
{
};

TEST_P(RMAIGoalCombatSeizure, ShouldSeizeRatherThanAttack)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0));
    // Applied before the goal is made, so the goal meets an enemy that is harmless or has
    // surrendered from the start.
    GetParam().make(*this, enemy);
    Goal& goal = Combat(Force({&own}), {&enemy});
    Fight(goal);
    EXPECT_EQ(GetParam().order, Order(own));
}

// Neither enemy may draw an attack order: sheep without melee damage are captured, and a brigade
// that has surrendered is executed.
INSTANTIATE_TEST_SUITE_P(
    Enemies, RMAIGoalCombatSeizure,
    testing::Values(SeizureCase{"Sheep",
                                [](RMAICombatWorld& world, RMBrigade& enemy)
                                {
                                    auto& type = static_cast<RMAIGoalCombatSeizure&>(world).TypeOf(enemy);
                                    type.subclass = RMBrigadeType::SubclassSheep;
                                    type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
                                },
                                "capture 20"},
                    SeizureCase{"Surrendered",
                                [](RMAICombatWorld&, RMBrigade& enemy)
                                { enemy.SetCaptiveState(RMBrigade::CaptiveSurrendered); },
                                "execute 20"}),
    [](const testing::TestParamInfo<SeizureCase>& info) { return info.param.name; });

TEST_F(RMAIGoalCombatTest, ShouldGiveABrigadeWithoutMoraleNoOrderAgainstAnEnemyThatFights)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    own.morale = 0.0f;
    Goal& goal = Combat(Force({&own}), {&Fighter(20, At(10, 0))});
    Fight(goal);
    EXPECT_EQ("", Order(own));
    // The agent still gets a record, with the hold task, so having no order is a decision of the
    // plan and not a brigade that was left out.
    EXPECT_EQ(Goal::TaskHold, Record(goal, own)->task);
}

TEST_F(RMAIGoalCombatTest, ShouldNeverSendAGeneralToFightButMergeItIntoTheBestLandBrigade)
{
    RMBrigade& general = Threatening(General(10, At(0, 0)));
    // Only a general that can fight may merge.
    TypeOf(general).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    RMBrigade& near = Fighter(11, At(2, 0));
    // The two fighters are made alike and stand 2 and 8 from the general, so the distance decides
    // and brigade 11 is expected.
    RMBrigade& far = Fighter(12, At(8, 0));
    RMBrigade& enemy = Fighter(20, At(30, 0), 5);
    Goal& goal = Combat(Force({&general, &near, &far}), {&enemy});
    Fight(goal);
    EXPECT_EQ(Goal::TaskMergeGeneral, Record(goal, general)->task);
    EXPECT_EQ("merge 11", Order(general));
}

TEST_F(RMAIGoalCombatTest, ShouldRefuseAMergeForABrigadeThatIsNoGeneral)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    Goal& goal = Combat(Force({&own}), {&Fighter(20, At(10, 0))});
    const RMAIGoal::POILink agent = goal.FindObjectPOI(10);
    // The task is set by hand, with the brigade as its own target, because planning gives it to
    // generals only. MakePlan checks this again when it turns the task into an order.
    Goal::AgentData(agent, true)->SetTask(Goal::TaskMergeGeneral, agent, own.centre, VX5Vector());
    EXPECT_EQ(L"Error in combat goal. Non-general is assigned merge general task.",
              ThrownMessage([&] { goal.MakePlan(agent); }));
}

TEST_F(RMAIGoalCombatTest, ShouldReleaseTheAttackersOfAnEnemyNoLongerListed)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0));
    RMBrigade& other = Fighter(21, At(10, 5));
    Goal& goal = Combat(Force({&own}), {&enemy});
    Fight(goal);
    ASSERT_EQ(Goal::TaskAttack, Record(goal, own)->task);
    // The new list replaces the old one at once. No think comes between this call and the checks,
    // so SetEnemies itself must free the attacker and empty its target, or the brigade would go on
    // against an enemy the goal no longer knows.
    goal.SetEnemies(Links({&other}));
    EXPECT_EQ(Goal::TaskHold, Record(goal, own)->task);
    EXPECT_EQ(nullptr, Record(goal, own)->target.Get());
    ASSERT_EQ(1u, goal.GetEnemies().size());
    EXPECT_EQ(&other, goal.GetEnemies().front()->GetObject().Get());
}

TEST_F(RMAIGoalCombatTest, ShouldWriteOneDebugLinePerAgent)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMTestGoal& parent = MakeGoal();
    Goal& goal = *Goal::Create(&Wardens(), parent.GetSelf(), Force({&own}), Links({&Fighter(20, At(10, 0))}));
    std::string text;
    goal.GetDebugText(text);
    // The parts are the goal's id, its parent's id, then for the agent the point's id, the
    // brigade's id and type, and its task. No think has run, so the agent still holds and its
    // numbers are zero.
    const std::string expected = std::to_string(goal.GetId()) + " - Combat (Parent: " + std::to_string(parent.GetId()) +
                                 ")\n\n\t" + std::to_string(goal.FindObjectPOI(10)->GetId()) + " (10, " +
                                 own.GetTypeName() + ") - hold: 0 (0), (0.00, 0.00)";
    EXPECT_EQ(expected, text);
}

class RMAIGoalCombatSave : public RMAIGoalCombatTest
{
protected:
    // The goal is deleted and the ids of its points given back.
    void ForgetGoal(Goal& goal)
    {
        // The ids are copied first, because the think below deletes the goal and its points can no
        // longer be read afterwards. They are released so that the saved points can take the same
        // ids when they are loaded.
        std::vector<uint32_t> ids;
        for (const RMAIPointOfInterest* poi : goal.GetPOIs())
            ids.push_back(poi->GetId());
        goal.SetFinished(true);
        Wardens().Think(0.0f);
        for (uint32_t id : ids)
            Wardens().ReleaseId(id);
    }
    // The element is on its own once written: it can be loaded after the goal it came from is
    // gone.
    std::unique_ptr<VX5XMLTree> Saved(const Goal& goal) const
    {
        auto element = std::make_unique<VX5XMLTree>(L"combatgoal");
        goal.Save(*element);
        return element;
    }
};

TEST_F(RMAIGoalCombatSave, ShouldLoadTheTaskForceAndEnemiesAndWaitUntilItsFirstEvaluation)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    const auto force = Force({&own});
    Goal& original = Combat(force, {&Fighter(20, At(10, 0))});
    const auto element = Saved(original);
    // Fetched while the goal still lives. The parent is not finished, so it survives the think
    // that deletes the goal and can be given to the loaded one.
    RMAIGoal* parent = original.GetParent().Get();
    // The saved goal goes first, and its point ids with it, as in a game loaded afresh.
    ForgetGoal(original);
    // Made with the plain constructor instead of Create, since the task force and the enemies have
    // to come from the saved element.
    auto* loaded = new Goal(&Wardens(), parent->GetSelf());
    loaded->Load(*element);
    // The think that deleted the old goal left the force to the faction, which gives an idle force
    // a hold-ground goal, so loading has to take command back.
    EXPECT_EQ(loaded->GetId(), force->GetGoal()->GetId());
    ASSERT_EQ(1u, loaded->GetEnemies().size());
    EXPECT_EQ(20u, loaded->GetEnemies().front()->GetObject()->GetID());
    // Day 0.9 is short of both the one day for a plan and the three for an evaluation, so the goal
    // keeps waiting. Day 3.1 is past the three days, and the evaluation comes first.
    SetDay(0.9f);
    loaded->Think(0.0f);
    EXPECT_EQ(Goal::StageWaiting, loaded->GetStage());
    SetDay(3.1f);
    loaded->Think(0.0f);
    EXPECT_EQ(Goal::StageEvaluate, loaded->GetStage());
}

TEST_F(RMAIGoalCombatSave, ShouldRefuseAnEnemyIdWithoutAPoint)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    Goal& original = Combat(Force({&own}), {&Fighter(20, At(10, 0))});
    const auto element = Saved(original);
    uint32_t stray = 77;
    // Added behind the valid enemy that was saved, so one good id is followed by one that no
    // brigade has. Loading must stop with an error that names the id and not pass over it.
    VX5Serializer<uint32_t>().Bind(stray)->SaveChild(L"enemy", *element);
    RMAIGoal* parent = original.GetParent().Get();
    ForgetGoal(original);
    auto* loaded = new Goal(&Wardens(), parent->GetSelf());
    EXPECT_EQ(L"Error loading combat goal enemy. ID 77 was not found or is not a brigade.",
              ThrownMessage([&] { loaded->Load(*element); }));
}
} // namespace
