// Tests of the offense goal's planning pass: the points' offense items, the route to the target, the mode, the target plan, the non-combat plans, the choice of a plan and its scoring.
#include "game/factions/ai/RMAIGoalOffenseFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Cmd = RMEntityCommandType::RMCommand;
using Data = RMAIGoalOffense::POIOffenseData;
constexpr Cmd Move = RMEntityCommandType::CommandMove;
constexpr Cmd Capture = RMEntityCommandType::CommandCapture;

// The tests here put the points into the goal by hand with PointOf and then either call one step
// of the planning directly or run the pass with PlanUntil. Positions are offsets from the middle
// of the home region, so At(0, 0) is (-950, -950).
class RMAIGoalOffensePlanningTest : public RMAIOffenseWorld
{
protected:
    RMBrigade& Ours(uint32_t id, const VX5Vector& position = At(0, 0), uint32_t units = 10, bool fights = true)
    {
        return BrigadeOf(Own, id, position, units, fights);
    }
    // Without brigades the force is a new brigade with id 10, so that form suits one goal per
    // test. A test that makes several goals passes its own brigades with fresh ids.
    Offense& Against(Cmd command, const RMCmdObject& target, std::list<RMBrigade*> brigades = {})
    {
        if (brigades.empty())
            brigades.push_back(&Ours(10));
        return OffenseOn(ForceOf(brigades), command, target);
    }
    RMAIGoal::POILink PointOf(Offense& goal, const RMCmdObject& object)
    {
        // The point is entered directly, so a pass that begins at StageStartPlanning finds it
        // without the goal having searched around its force first.
        return goal.AddObjectPOI(Link(object), false, nullptr, nullptr);
    }
    // The planning pass from its start until the goal reaches the stage.
    bool PlanUntil(Offense& goal, int32_t stage)
    {
        // Setting the stage by hand skips the gathering and the watch, so even a canceled goal
        // plans. ThinkUntil looks at the stage after a think, so at least one frame runs before
        // the result can be true.
        goal.SetStage(Offense::StageStartPlanning);
        return ThinkUntil(goal, stage);
    }
};

// The rows share one goal and put their objects at the same place, so the category can depend on
// nothing but the object's owner, kind and condition. Points of earlier rows stay in the goal
// while later rows are classified.
TEST_F(RMAIGoalOffensePlanningTest, ShouldClassifyThePointsAroundTheForce)
{
    RMCity& target = CityOf(Player, 50, At(60, 0));
    struct Case
    {
        const char* name;
        // The object is made when its row is reached, not when the table is built, so a row's
        // object does not exist while earlier rows are checked.
        std::function<RMCmdObject&()> make;
        int32_t category;
    };
    // Ids from 100 up stay clear of the target (50) and the force's brigade (10).
    uint32_t next = 100;
    // The return type has to be written out: a deduced one would drop the reference and hand back
    // a copy of the city instead of the one in the world.
    const auto city = [&](int32_t owner, float walls) -> RMCmdObject&
    {
        RMCity& made = CityOf(owner, next++, At(10, 10));
        made.SetWalls(walls);
        return made;
    };
    // The pairs sit on the borders. Walls of 0.5 already make a city fortified and 0.49 do not; a
    // fort counts as fortified at stage 1.0, but not at 0.5 or 0.0.
    const std::vector<Case> cases = {
        {"a city of ours", [&]() -> RMCmdObject& { return city(Own, 1.0f); }, Data::CategoryOwn},
        {"an enemy city with walls of 0.5", [&]() -> RMCmdObject& { return city(Player, 0.5f); }, Data::CategoryFortified},
        {"an enemy city with lower walls", [&]() -> RMCmdObject& { return city(Player, 0.49f); }, Data::CategoryUndefended},
        {"an enemy fort that stands", [&]() -> RMCmdObject& { return FortOf(Player, next++, At(10, 10), 1.0f); },
         Data::CategoryFortified},
        {"an enemy fort being built", [&]() -> RMCmdObject& { return FortOf(Player, next++, At(10, 10), 0.5f); },
         Data::CategoryUndefended},
        {"an enemy fort not begun", [&]() -> RMCmdObject& { return FortOf(Player, next++, At(10, 10), 0.0f); },
         Data::CategoryUndefended},
        {"an enemy mine", [&]() -> RMCmdObject& { return MineOf(Player, next++, At(10, 10)); }, Data::CategoryUndefended},
        {"an enemy fighter", [&]() -> RMCmdObject& { return BrigadeOf(Player, next++, At(10, 10)); }, Data::CategoryFighter},
        {"an enemy that cannot fight", [&]() -> RMCmdObject& { return BrigadeOf(Player, next++, At(10, 10), 10, false); },
         Data::CategoryUndefended},
        {"a routing enemy fighter", [&]() -> RMCmdObject&
         {
             RMBrigade& brigade = BrigadeOf(Player, next++, At(10, 10));
             // The same brigade without this state is the CategoryFighter row above; routing alone
             // moves it to the undefended ones.
             brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
             return brigade;
         },
         Data::CategoryUndefended},
    };
    Offense& goal = Against(Capture, target);
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const RMAIGoal::POILink poi = PointOf(goal, row.make());
        // Points of earlier rows still carry their items, and classifying a point that has one
        // throws, as the end of the test shows. On the first row there is nothing to clear.
        goal.ClearOffenseData();
        ASSERT_EQ(Offense::AnswerDone, goal.ClassifyPOIs());
        // With false the call answers null for a point without an item, which the checks on the
        // target and on brigade 10 below rely on.
        const Data* data = Offense::GetOffenseData(poi, false);
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(row.category, data->category);
    }
    // Neither the target nor the force's own brigades get an item.
    EXPECT_EQ(nullptr, Offense::GetOffenseData(goal.GetTarget(), false));
    // Brigade 10 is the one Against made for the force. The goal has had a point for it since it
    // was made, so it is the item that is absent here, not the point.
    EXPECT_EQ(nullptr, Offense::GetOffenseData(goal.FindObjectPOI(10), false));
    // A second item of the kind is refused.
    EXPECT_EQ(L"Can't set POI user data. Data of same type already exists.",
              ThrownMessage([&] { goal.ClassifyPOIs(); }));
}

// A goal made from a force base has no task force yet. Both steps then answer AnswerGiveUp instead
// of reading a force that is not there.
TEST_F(RMAIGoalOffensePlanningTest, ShouldGiveUpClassifyingWithoutATaskForce)
{
    RMCity& target = CityOf(Player, 50, At(60, 0));
    RMCity& home = CityOf(Own, 51, At(-60, 0));
    // The constructor enters the goal into the faction's list, so the test keeps a reference and
    // deletes nothing.
    Offense& goal = *new Offense(&Computer(), {}, Link(home), Capture, Link(target));
    EXPECT_EQ(Offense::AnswerGiveUp, goal.ClassifyPOIs());
    EXPECT_EQ(Offense::AnswerGiveUp, goal.AnalyseRoute());
}

// All the enemies are in the goal during a single pass. The path finder's answer is the straight
// line from FinishRequests, which makes the distances to the samples easy to work out.
TEST_F(RMAIGoalOffensePlanningTest, ShouldMarkWhatReachesTheFirstStretchOfTheRoute)
{
    // The force goes from (0, 0) to (20, 0); the route is sampled at 0, 2, ... 18.
    Offense& goal = *new Offense(&Computer(), {}, ForceOf({&Ours(10)}), Move, At(20, 0));
    struct Case
    {
        const char* name;
        VX5Vector position;
        float radius;
        bool onRoute;
        float routePosition;
    };
    // A point is on the route when a sample lies closer than its radius, and its position is the
    // first such sample, not the nearest. For (14, 9) the sample at 8 is sqrt(36 + 81) = 10.8 away
    // and the one at 10 is sqrt(16 + 81) = 9.8 away, so the position is 10. At (0, 10) the
    // distance equals the radius, which is not enough.
    const std::vector<Case> cases = {
        {"exactly 10.0 from the route's start", At(0, 10), 10.0f, false, 0.0f},
        {"just inside 10.0", At(0, 9.5f), 10.0f, true, 0.0f},
        {"reaching the route at 10.0 along it", At(14, 9), 10.0f, true, 10.0f},
        {"close by, but with a short reach", At(0, 5), 0.0f, false, 0.0f},
    };
    std::vector<RMAIGoal::POILink> points;
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        RMBrigade& enemy = BrigadeOf(Player, next++, row.position);
        // The radius has to be in place before the pass runs, because the route step compares it
        // with the distances to the samples.
        enemy.radius = row.radius;
        points.push_back(PointOf(goal, enemy));
    }
    // StageMode comes after the route has been analysed, so the items are complete when the goal
    // gets there.
    ASSERT_TRUE(PlanUntil(goal, Offense::StageMode));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const Data* data = Offense::GetOffenseData(points[i], false);
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(cases[i].onRoute, data->onRoute);
        EXPECT_FLOAT_EQ(cases[i].routePosition, data->routePosition);
    }
    // The distance is kept for a point off the route too: the first enemy is 10.0 from the sample
    // at 0, which gives 100.
    EXPECT_FLOAT_EQ(100.0f, Offense::GetOffenseData(points[0], false)->routeDistanceSquared);
}

// The share of brigades near the target decides, not their average distance. Three of four (75
// percent) are too few and four of five (80 percent) are enough, so the border lies between the
// two.
TEST_F(RMAIGoalOffensePlanningTest, ShouldStandAtTheTargetWhenMostOfTheForceIsThere)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    struct Case
    {
        const char* name;
        std::vector<float> distances;
        bool atTarget;
    };
    // The second row tests two things at once: a brigade at exactly 4.0 is not counted as there,
    // and one of two is no sufficient share.
    const std::vector<Case> cases = {
        {"all within 4.0", {3.9f, 3.9f}, true},
        {"one of two at 4.0", {3.9f, 4.0f}, false},
        {"three of four", {1.0f, 1.0f, 1.0f, 9.0f}, false},
        {"four of five", {1.0f, 1.0f, 1.0f, 1.0f, 9.0f}, true},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::list<RMBrigade*> brigades;
        // The brigades stand on the line from the force's usual place to the city, so a distance
        // of 3.9 puts one at (26.1, 0).
        for (float distance : row.distances)
            brigades.push_back(&Ours(next++, At(30.0f - distance, 0)));
        Offense& goal = Against(Capture, city, brigades);
        // No think runs in this test, so the flag that IsForceAtTarget returns has to be brought
        // up to date by hand.
        goal.UpdateForceAtTarget();
        EXPECT_EQ(row.atTarget, goal.IsForceAtTarget());
    }
}

class RMAIGoalOffenseMode : public RMAIGoalOffensePlanningTest
{
protected:
    // An enemy of that threat 4.0 from the force (within its reach + 5.0).
    RMBrigade& EnemyOfThreat(uint32_t id, float threat)
    {
        // The entry is threat per unit and the enemy has ten units: for 401 the entry is 40.1 and
        // the sum 401. The table is shared, so a later call also changes what an earlier enemy of
        // that type is worth; the test drops each enemy before it makes the next.
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatLightMelee] = threat / 10.0f;
        return BrigadeOf(Player, id, At(4, 0));
    }
};

// The limit is exclusive: 400 is still engaged and 401 is not. In the earlier phase even 1000 is
// engaged. Each row then drops the enemy to see the goal return to ModeAttack.
TEST_F(RMAIGoalOffenseMode, ShouldHoldBackFromAThreatAboveFourHundredOnlyInTheLastPhase)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    struct Case
    {
        const char* name;
        float threat;
        RMGame::GamePhase phase;
        int32_t mode;
    };
    const std::vector<Case> cases = {
        {"threat 400 in the last phase", 400.0f, RMGame::GamePhase::Game, Offense::ModeEngage},
        {"threat 401 in the last phase", 401.0f, RMGame::GamePhase::Game, Offense::ModeHoldBack},
        {"threat 1000 in phase 4", 1000.0f, RMGame::GamePhase::SecondLeader, Offense::ModeEngage},
        {"a small threat", 5.0f, RMGame::GamePhase::Game, Offense::ModeEngage},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The phase takes part in the choice of the mode, so it is set before SetMode runs.
        Game().SetGamePhase(row.phase);
        RMBrigade& own = Ours(next++);
        RMBrigade& enemy = EnemyOfThreat(next++, row.threat);
        Offense& goal = Against(Capture, city, {&own});
        // The enemy is made known to the goal through its point; SetMode is called without a
        // search before it.
        PointOf(goal, enemy);
        goal.SetMode();
        EXPECT_EQ(row.mode, goal.GetMode());
        EXPECT_FLOAT_EQ(row.threat, goal.GetEnemyThreat());
        // Engaging hands the force to a combat goal; holding back takes it back.
        EXPECT_EQ(row.mode == Offense::ModeEngage, goal.GetCombatGoal().Get() != nullptr);
        EXPECT_EQ(row.mode == Offense::ModeEngage ? goal.GetCombatGoal().Get() : &goal,
                  goal.GetTaskForce(0)->GetGoal().Get());
        // With the enemy gone the next SetMode finds nobody to fight: the mode is ModeAttack
        // again, and a force that was lent to a combat goal belongs to the offense once more.
        DropBrigade(enemy);
        goal.SetMode();
        EXPECT_EQ(Offense::ModeAttack, goal.GetMode());
        EXPECT_EQ(&goal, goal.GetTaskForce(0)->GetGoal().Get());
    }
}

// Distance is one way to count; being inside the target or in contact with the force counts at any
// distance shown here. Surrendered brigades and brigades of the own faction do not count even at
// 1.0.
TEST_F(RMAIGoalOffenseMode, ShouldCountOnlyTheEnemiesThatMatter)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    struct Case
    {
        const char* name;
        // The force's own brigade is passed in because the contact of the engaged row is recorded
        // on it, not on the enemy.
        std::function<RMBrigade&(uint32_t, RMBrigade&)> make;
        bool counts;
    };
    // The near and far rows enclose the limit: 4.9 counts and 5.1 does not. The enemy inside the
    // target stands 60 away and the engaged one 40 away, so neither could count by distance.
    const std::vector<Case> cases = {
        {"within its reach + 5.0", [&](uint32_t id, RMBrigade&) -> RMBrigade& { return BrigadeOf(Player, id, At(4.9f, 0)); }, true},
        {"beyond its reach + 5.0", [&](uint32_t id, RMBrigade&) -> RMBrigade& { return BrigadeOf(Player, id, At(0, 5.1f)); }, false},
        {"inside the target", [&](uint32_t id, RMBrigade&) -> RMBrigade&
         {
             RMBrigade& brigade = BrigadeOf(Player, id, At(60, 0));
             Hold(city, brigade);
             return brigade;
         },
         true},
        {"engaged with the force", [&](uint32_t id, RMBrigade& own) -> RMBrigade&
         {
             RMBrigade& brigade = BrigadeOf(Player, id, At(0, 40));
             // The contacts are keyed by the enemy's id. An empty contact is enough for the enemy
             // to count.
             own.engagedBy[id] = RMBrigade::Contact{};
             return brigade;
         },
         true},
        {"surrendered close by", [&](uint32_t id, RMBrigade&) -> RMBrigade&
         {
             RMBrigade& brigade = BrigadeOf(Player, id, At(1, 0));
             brigade.SetCaptiveState(RMBrigade::CaptiveSurrendered);
             return brigade;
         },
         false},
        {"one of ours close by", [&](uint32_t id, RMBrigade&) -> RMBrigade& { return BrigadeOf(Own, id, At(1, 0)); }, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        RMBrigade& own = Ours(next++);
        Offense& goal = Against(Capture, city, {&own});
        RMBrigade& enemy = row.make(next++, own);
        PointOf(goal, enemy);
        goal.SetMode();
        EXPECT_EQ(row.counts, goal.GetEnemies().size() == 1);
        goal.Cancel();
        goal.SetMode();
        // The contact names the enemy by its id, so it is removed together with the brigade
        // dropped on the next line.
        own.engagedBy.clear();
        DropBrigade(enemy);
    }
}

// No enemy is near in these three cases. An active goal with a force would get ModeAttack here, so
// the result comes from the force or the status alone.
TEST_F(RMAIGoalOffenseMode, ShouldHoldBackWithoutAForceOrAnActiveTask)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    RMCity& home = CityOf(Own, 51, At(-60, 0));
    Offense& withoutForce = *new Offense(&Computer(), {}, Link(home), Capture, Link(city));
    withoutForce.SetMode();
    EXPECT_EQ(Offense::ModeHoldBack, withoutForce.GetMode());
    Offense& canceled = Against(Capture, city);
    canceled.Cancel();
    canceled.SetMode();
    EXPECT_EQ(Offense::ModeHoldBack, canceled.GetMode());
    RMBrigade& brigade = Ours(11);
    Offense& emptied = Against(Capture, city, {&brigade});
    // The brigade leaves after the goal was made, so the constructor saw a proper force and
    // SetMode meets one without brigades.
    emptied.GetTaskForce(0)->RemoveBrigade(brigade.GetID());
    emptied.SetMode();
    EXPECT_EQ(Offense::ModeHoldBack, emptied.GetMode());
}

// One run through the whole cycle: watch, search, planning, choice, the order to the group, and
// the end of the task when the city changes hands.
TEST_F(RMAIGoalOffensePlanningTest, ShouldPlanToTakeAnUndefendedPlayerCityAndCarryItOut)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    RMBrigade& first = Ours(10);
    RMBrigade& second = Ours(11, At(1, 0));
    FormUp(first);
    FormUp(second);
    Offense& goal = Against(Capture, city, {&first, &second});
    // Two brigades could be judged too weak for the city; with this flag the goal does not turn to
    // gathering before it plans.
    goal.SetDontReinforce(true);
    // The goal plans again once more than 0.3 days have passed since its last check. From day 0 to
    // day 1.0 that is already so.
    SetDay(1.0f);
    // The goal begins in StageMonitor and comes back to it after its search. Waiting for
    // StageMonitor alone would stop there, before any plan exists, so the start of the planning is
    // awaited first.
    ASSERT_TRUE(ThinkUntil(goal, Offense::StageStartPlanning));
    ASSERT_TRUE(ThinkUntil(goal, Offense::StageMonitor));
    ASSERT_EQ(1u, goal.GetActivePlans().size());
    const RMAIPlan& plan = *goal.GetActivePlans().front().Get();
    EXPECT_EQ("target capture", plan.GetName());
    EXPECT_EQ(Offense::TargetPlanKind, plan.GetKind());
    // The way from the first brigade at (0, 0) to the city is 30 long, and an attacking force
    // scores 5.0 over that length, about 0.167.
    EXPECT_FLOAT_EQ(5.0f / 30.0f, plan.GetScore());
    EXPECT_TRUE(goal.IsTargetPlanImplemented());
    // The force goes as one group under a new dummy, which carries the order.
    RMBrigade* leader = first.GetGroupLeader(0);
    ASSERT_NE(nullptr, leader);
    EXPECT_TRUE(leader->IsDummy());
    EXPECT_EQ(leader, second.GetGroupLeader(0));
    EXPECT_EQ("capture 50", Order(*leader));
    // The step's agent is the dummy leader, so the plan commands the group and not one of the two
    // brigades.
    EXPECT_EQ(leader, plan.GetSteps().front()->GetAgent()->GetBrigade());
    EXPECT_FLOAT_EQ(1.0f, goal.GetCheckDay());
    // Once the city is taken, the task is done.
    city.faction = Own;
    // The goal is back in its watch stage, where one think is enough to notice that the city now
    // belongs to the Wardens.
    goal.Think(0.0f);
    EXPECT_EQ(Offense::TaskCompleted, goal.GetTaskStatus());
}

// The same goal is planned twice, first active and then canceled. Canceling turns the target plan
// into a plan to withdraw.
TEST_F(RMAIGoalOffensePlanningTest, ShouldBesiegeAWalledCityAndWithdrawIntoItsBaseWhenHoldingBack)
{
    RMCity& walled = CityOf(Player, 50, At(30, 0));
    walled.SetWalls(1.0f);
    SiegeLeader(walled, 650, 20.0f);
    RMEntityFort& home = FortOf(Own, 51, At(-20, 0));
    Offense& goal = Against(Capture, walled);
    // The base gives the force a place to go to when it holds back; the second half expects
    // exactly this fort as the plan's target.
    goal.SetForceBase(Link(home));
    ASSERT_TRUE(PlanUntil(goal, Offense::StageNonCombatPlans));
    ASSERT_EQ(1u, goal.GetPendingPlans().size());
    // The city lies farther than 15 away: the force marches to its siege line first.
    EXPECT_EQ("move to siege", goal.GetPendingPlans().front()->GetName());
    EXPECT_EQ(Offense::TargetPlanKind, goal.GetPendingPlans().front()->GetKind());

    // The first pass left plans with the goal and with the target manager. Both are emptied so
    // that the second pass can be checked for a single pending plan.
    goal.DropScoredPlans();
    App()->GetAITargetManager()->RemoveGoalPlans(goal);
    goal.Cancel();
    ASSERT_TRUE(PlanUntil(goal, Offense::StageNonCombatPlans));
    ASSERT_EQ(1u, goal.GetPendingPlans().size());
    const RMAIPlan& withdraw = *goal.GetPendingPlans().front().Get();
    EXPECT_EQ("enter", withdraw.GetName());
    EXPECT_EQ(Offense::WithdrawPlanKind, withdraw.GetKind());
    // The step leads to the force base, not to the city, which is still the goal's target.
    EXPECT_EQ(&home, withdraw.GetSteps().front()->GetTarget()->GetObject().Get());
}

// Far enough away, the force first marches to a point 3.0 before the enemy: 30.0 gives a march of
// 27.0. At 10.0 no plan to move is made at all.
TEST_F(RMAIGoalOffensePlanningTest, ShouldApproachAnEnemyInTheOpenToThreeShortOfIt)
{
    struct Case
    {
        const char* name;
        float distance;
        RMGame::GamePhase phase;
        const char* plan;
        bool sprints;
    };
    const std::vector<Case> cases = {
        {"far, late in the campaign", 30.0f, RMGame::GamePhase::Game, "move to enemy", false},
        {"far, early in the campaign", 30.0f, RMGame::GamePhase::Prelude, "move to enemy", true},
        {"10.0 away", 10.0f, RMGame::GamePhase::Game, nullptr, false},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Game().SetGamePhase(row.phase);
        // Enemy and force share the second coordinate (40), so their distance lies wholly along x
        // and the check below can look at x alone.
        RMBrigade& enemy = BrigadeOf(Player, next++, At(row.distance, 40));
        Offense& goal = Against(RMEntityCommandType::CommandAttack, enemy, {&Ours(next++, At(0, 40))});
        ASSERT_TRUE(PlanUntil(goal, Offense::StageNonCombatPlans));
        // Without a plan there is no front element to read, so the row ends here.
        if (row.plan == nullptr)
        {
            EXPECT_TRUE(goal.GetPendingPlans().empty());
            continue;
        }
        ASSERT_EQ(1u, goal.GetPendingPlans().size());
        const RMAIPlan& plan = *goal.GetPendingPlans().front().Get();
        EXPECT_EQ(row.plan, plan.GetName());
        const RMAISubPlan& step = *plan.GetSteps().front();
        // Floats near 950 are about 0.00006 apart, so the difference of two such coordinates is
        // compared with a tolerance.
        EXPECT_NEAR(row.distance - 3.0f, step.GetTarget()->GetPos().x - At(0, 0).x, 0.001f);
        RMEntityCommand::VariableData value;
        // What differs between the phases is whether the command carries the sprint variable at
        // all; its value is not looked at.
        EXPECT_EQ(row.sprints, step.GetCommand()->FindVariable(RMEntityCommand::Variable::VariableSprint, value));
    }
}

// The limit is inclusive: the brigade at exactly 20.0 gets a plan and the one at 20.5 does not.
// Neither can fight, which makes them undefended points.
TEST_F(RMAIGoalOffensePlanningTest, ShouldMakeNonCombatPlansForUndefendedPlacesWithinTwentyOfTheForce)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    RMBrigade& atTwenty = BrigadeOf(Player, 20, At(0, 20), 10, false);
    RMBrigade& beyond = BrigadeOf(Player, 21, At(0, -20.5f), 10, false);
    Offense& goal = Against(Capture, city);
    PointOf(goal, atTwenty);
    PointOf(goal, beyond);
    ASSERT_TRUE(PlanUntil(goal, Offense::StageCollect));
    // The names are collected in the order of the pending plans, so the comparison also fixes that
    // the target plan comes first.
    std::vector<std::string> plans;
    for (const auto& plan : goal.GetPendingPlans())
        if (plan.Get() != nullptr)
            plans.push_back(plan->GetName() + " " +
                            std::to_string(plan->GetSteps().front()->GetTarget()->GetObject()->GetID()));
    EXPECT_EQ((std::vector<std::string>{"target capture 50", "attack noncombat 20"}), plans);
}

class RMAIGoalOffenseChoice : public RMAIGoalOffensePlanningTest
{
protected:
    // A plan of the goal scored as given, among the scored plans.
    RMAIGoal::PlanLink Scored(Offense& goal, float score)
    {
        // The steps depend on each other: the plan goes to the manager, one Update lets it be
        // scored, and CollectScoredPlans then takes it over into the goal's scored plans.
        const RMAIGoal::PlanLink plan =
            App()->GetAITargetManager()->AddPlan(new RMTestPlan(goal.GetSelf(), {1}, score), true);
        App()->GetAITargetManager()->Update(0.0f);
        goal.CollectScoredPlans();
        return plan;
    }
    RMAIGoal::PlanLink Active(Offense& goal, float score)
    {
        // This plan bypasses the scoring: its score is set by hand and it goes straight into the
        // active plans, as if an earlier pass had chosen it.
        const RMAIGoal::PlanLink plan = App()->GetAITargetManager()->AddPlan(new RMTestPlan(goal.GetSelf(), {1}), false);
        plan->SetScore(score);
        goal.GetActivePlans().push_back(plan);
        return plan;
    }
};

// A small gain does not displace a running plan. The best plan has to score more than the running
// score times 1.2.
TEST_F(RMAIGoalOffenseChoice, ShouldKeepTheRunningPlanUnlessTheBestScoresMoreThanOneAndAFifthTimesIt)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    struct Case
    {
        const char* name;
        float current;
        float best;
        bool kept;
    };
    // For 5.0 the border is 5.0 * 1.2 = 6.0: a best of 6.0 keeps the running plan and 6.01
    // replaces it. With 0 on both sides the best is not greater, so the running plan stays. A
    // negative running score gives way to 0.5.
    const std::vector<Case> cases = {
        {"best exactly 1.2 times", 5.0f, 6.0f, true},
        {"best above 1.2 times", 5.0f, 6.01f, false},
        {"a failed running plan", -1.0f, 0.5f, false},
        {"both scored 0", 0.0f, 0.0f, true},
    };
    uint32_t next = 100;
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        Offense& goal = Against(Capture, city, {&Ours(next++)});
        const RMAIGoal::PlanLink current = Active(goal, row.current);
        Scored(goal, row.best);
        goal.SetStage(Offense::StageChoose);
        // Early enough that the running plan is not pruned first.
        SetDay(0.1f);
        goal.Think(0.0f);
        EXPECT_EQ(Offense::StageMonitor, goal.GetStage());
        // The list is tested for being empty first, since reading its front is not allowed then.
        EXPECT_EQ(row.kept, !goal.GetActivePlans().empty() && goal.GetActivePlans().front().Get() == current.Get());
        // Both days are set to the present one whether or not the running plan was replaced.
        EXPECT_FLOAT_EQ(0.1f, goal.GetReplanDay());
        EXPECT_FLOAT_EQ(0.1f, goal.GetCheckDay());
    }
}

// There is no running plan to compare with here, and the plan with -0.5 is still not taken.
TEST_F(RMAIGoalOffenseChoice, ShouldNeverAdoptANegativeBestPlan)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    Offense& goal = Against(Capture, city);
    Scored(goal, -0.5f);
    goal.SetStage(Offense::StageChoose);
    goal.Think(0.0f);
    EXPECT_TRUE(goal.GetActivePlans().empty());
    EXPECT_FALSE(goal.IsTargetPlanImplemented());
}

TEST_F(RMAIGoalOffenseChoice, ShouldWaitForTheDeveloperWhenItIsTheWatchedGoal)
{
    RMCity& city = CityOf(Player, 50, At(60, 0));
    Offense& goal = Against(Capture, city);
    // The watched goal and the run mode are globals, so the end of the test puts both back for the
    // tests after it.
    RMDebuggedGoal = goal.GetSelf();
    struct Case
    {
        int32_t state;
        int32_t stage;
        int32_t stateAfter;
    };
    // Pausing holds the goal in StageChoose. A step or an act lets one choice through and then
    // falls back to the pause; play goes on without changing the mode.
    const std::vector<Case> cases = {
        {RMAIDebugPause, Offense::StageChoose, RMAIDebugPause},
        {RMAIDebugStep, Offense::StageMonitor, RMAIDebugPause},
        {RMAIDebugAct, Offense::StageMonitor, RMAIDebugPause},
        {RMAIDebugPlay, Offense::StageMonitor, RMAIDebugPlay},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.state);
        RMAIDebugRunMode = row.state;
        // Earlier rows may have moved the goal on to StageMonitor, so each row starts again at the
        // choice.
        goal.SetStage(Offense::StageChoose);
        goal.Think(0.0f);
        EXPECT_EQ(row.stage, goal.GetStage());
        EXPECT_EQ(row.stateAfter, RMAIDebugRunMode);
    }
    RMDebuggedGoal = RMAIGoal::GoalLink();
    RMAIDebugRunMode = RMAIDebugPlay;
}

// ScorePlan finds the goal through the plan it is given, so one plan can be scored again after the
// goal's status and mode have changed.
TEST_F(RMAIGoalOffensePlanningTest, ShouldScoreByModeAndRejectWhatItCannotCarryOut)
{
    RMCity& city = CityOf(Player, 50, At(30, 0));
    Offense& goal = Against(Capture, city);
    ASSERT_TRUE(PlanUntil(goal, Offense::StageCollect));
    ASSERT_FALSE(goal.GetPendingPlans().empty());
    RMAIPlan& plan = *goal.GetPendingPlans().front().Get();
    // Mode 0: 5.0 over the length of the way.
    ASSERT_EQ(Offense::AnswerDone, Offense::ScorePlan(&plan));
    EXPECT_FLOAT_EQ(5.0f / 30.0f, plan.GetScore());
    // A canceled task has no target plan to score.
    goal.Cancel();
    // The task is canceled but SetMode has not run yet, so the goal still scores as an attacker
    // and finds no task for the target plan. The earlier score is replaced by UnscoredScore.
    EXPECT_EQ(Offense::AnswerGiveUp, Offense::ScorePlan(&plan));
    EXPECT_FLOAT_EQ(RMAIPlan::UnscoredScore, plan.GetScore());
    // Holding back, every plan is worth 5.0.
    goal.SetMode();
    ASSERT_EQ(Offense::ModeHoldBack, goal.GetMode());
    ASSERT_EQ(Offense::AnswerDone, Offense::ScorePlan(&plan));
    EXPECT_FLOAT_EQ(5.0f, plan.GetScore());
    // A plan of another kind of goal is not scored.
    RMAIGoal& other = MakeGoal(RMAIGoal::GoalRaid);
    // Function and kind are the same as for an offense's plan. What differs is the goal behind it,
    // a raid, and that alone makes the scoring give up.
    RMAIPlan foreign(&Offense::ScorePlan, other.GetSelf(), "foreign", Offense::TargetPlanKind);
    EXPECT_EQ(Offense::AnswerGiveUp, Offense::ScorePlan(&foreign));
}
} // namespace
