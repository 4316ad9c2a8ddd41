// Tests of the rout goal's plans: the refuges it offers, the first flight's direction test and its enemy exception, the route blocks, targets given up, the reach of its search and the retreat walk through the path regions.
#include "game/factions/ai/RMAIGoalRoutFixture.h"

#include "game/factions/ai/RMAIGoalDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class RMAIGoalRoutPlansTest : public RMAIGoalRoutWorld
{
protected:
    // A plan of one move step to the point for the goal's brigade, scored by the goal's function
    // until it answers; the answer.
    int32_t ScoreMoveTo(Rout& goal, const VX5Vector& point, float* score = nullptr)
    {
        const RMAIGoal::POILink target = goal.AddPOI(point, &Home(), true, nullptr, nullptr);
        RMAIPlan plan(&Rout::ScoreRetreat, goal.GetSelf(), "test", 0);
        plan.AddStep(new RMAISubPlan(goal.GetAgentPOI(), target, Command("move", point).release(), false,
                                     Rout::StepRange));
        int32_t answer = RMAIPlan::EvaluationPending;
        for (int frame = 0; frame < 10 && answer == RMAIPlan::EvaluationPending; ++frame)
        {
            answer = Rout::ScoreRetreat(&plan);
            FinishRequests();
        }
        if (score != nullptr)
            *score = plan.GetScore();
        return answer;
    }
    // The goal thinks up to the scoring, so that its enemy list is built.
    void UpToScoring(Rout& goal) { ASSERT_LE(RunUntil(goal, Rout::StageWaitScores), 60u); }
    bool DebugSaid(const std::string& text) const
    {
        const std::vector<std::string>& lines = DebugOutput().Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The names and target ids of the plans waiting for their scores.
TEST_F(RMAIGoalRoutPlansTest, ShouldOfferHomeForceBaseAndEveryOtherOwnCityButNoEnemyCity)
{
    RMCity& home = OwnCity(500, At(8.0f, 0.0f));
    RMCity& base = OwnCity(501, At(-8.0f, 0.0f));
    RMCity& enemyCity = AddCity(504);
    enemyCity.faction = Enemy();
    enemyCity.SetPosition(At(0.0f, -8.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home, &base);
    Know(goal, OwnCity(502, At(0.0f, 8.0f)));
    Know(goal, enemyCity);
    UpToScoring(goal);
    std::vector<std::string> names;
    for (const RMAIGoal::PlanLink& plan : goal.GetPendingPlans())
        if (plan.Get() != nullptr)
            names.push_back(plan->GetName() + " " +
                            std::to_string(plan->GetSteps().front()->GetTarget()->GetObject()->GetID()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"forcebase 501", "home 500", "safehouse 502"}), names);
}

TEST_F(RMAIGoalRoutPlansTest, ShouldRejectFirstFlightsAgainstTheInitialDirectionOnlyOnTheFirstPlan)
{
    RMCity& east = OwnCity(500, At(12.0f, 0.0f));
    RMCity& west = OwnCity(501, At(-6.0f, 0.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade);
    Know(goal, east);
    Know(goal, west);
    goal.SetInitialRoutDirection(VX5Vector(1.0f, 0.0f));
    RMDebuggedGoal = goal.GetSelf();
    Plan(goal);
    // The nearer city lies the wrong way for the first flight.
    EXPECT_EQ(east.GetID(), ActiveTarget(goal));
    EXPECT_TRUE(DebugSaid("\tFailed (Init Dir Dot: -"));
    EXPECT_FALSE(goal.IsFirstPlan());

    // Later plans go either way: the nearer one wins now.
    Plan(goal);
    EXPECT_EQ(west.GetID(), ActiveTarget(goal));
}

TEST_F(RMAIGoalRoutPlansTest, ShouldCountOnlyEnemiesAwayFromTheBrigadeAsBlockersOfTheFirstFlight)
{
    struct Case
    {
        float gap;
        bool blocksFirst;
    };
    uint32_t id = 10;
    for (const Case& test : {Case{1.5f, false}, Case{2.0f, true}, Case{6.0f, true}})
    {
        SCOPED_TRACE(test.gap);
        const VX5Vector origin = At(-40.0f, static_cast<float>(id) * 4.0f - 40.0f);
        // A refuge to the west, so that a first plan is carried out.
        RMCity& refuge = OwnCity(500 + id, origin + VX5Vector(-10.0f, 0.0f));
        RMBrigade& brigade = Fleeing(++id, origin);
        RMBrigade& enemy = Raider(++id, origin + VX5Vector(0.0f, test.gap));
        Rout& goal = MakeRout(brigade);
        Know(goal, refuge);
        UpToScoring(goal);
        const auto listed = [&goal, &enemy]
        {
            return std::any_of(goal.GetEnemies().begin(), goal.GetEnemies().end(),
                               [&enemy](const RMAIGoal::POILink& poi) { return RMAIBrigadeOf(poi) == &enemy; });
        };
        EXPECT_EQ(test.blocksFirst, listed());
        ASSERT_LE(RunUntil(goal, Rout::StageWatch), 60u);
        ASSERT_FALSE(goal.IsFirstPlan());
        // Once the first plan is done every enemy counts.
        goal.SetStage(Rout::StageBuildPlans);
        Frame(goal);
        EXPECT_TRUE(listed());
        enemy.SetCaptiveState(RMBrigade::CaptiveSurrendered);
        brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
        goal.Think(0.0f);
    }
}

TEST_F(RMAIGoalRoutPlansTest, ShouldScoreABlockByWhereItLiesOnTheRouteAndNeverPenaliseOneAtTheStart)
{
    struct Case
    {
        const char* name;
        float enemyAlong; // where the enemy stands beside the route
        int32_t answer;
        float blockTerm;
        float maxBlockDist = 60.0f;
    };
    // The route runs 40 east; an enemy 3 beside it comes within reach (4) of it from about 2.65
    // before it is abreast, so the first whole distance of the block is the next one after that.
    const Case cases[] = {
        {"no enemy", -1.0f, 1, 0.0f},
        {"a block at the start", 2.0f, 1, 0.0f},
        {"a block before the least distance", 8.0f, 2, 0.0f},
        {"a block on the scale", 32.0f, 1, (30.0f - 10.0f) / 50.0f * 4.0f},
        {"a scale without width", 32.0f, 1, 0.0f, 10.0f},
    };
    uint32_t id = 10;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RoutConstants constants;
        constants.maxBlockDist = test.maxBlockDist;
        SetConstants(constants);
        const VX5Vector origin = At(-45.0f, static_cast<float>(id) * 4.0f - 45.0f);
        RMBrigade& brigade = Fleeing(++id, origin);
        RMBrigade* enemy =
            test.enemyAlong >= 0.0f ? &Raider(++id, origin + VX5Vector(test.enemyAlong, -3.0f)) : nullptr;
        Rout& goal = MakeRout(brigade);
        UpToScoring(goal);
        ASSERT_EQ(enemy != nullptr ? 1u : 0u, goal.GetEnemies().size());
        float score = 0.0f;
        EXPECT_EQ(test.answer, ScoreMoveTo(goal, origin + VX5Vector(40.0f, 0.0f), &score));
        if (test.answer == 1)
        {
            // The target term of a place 40 away is the whole move rank.
            EXPECT_NEAR(test.blockTerm + 1.0f, score, 1e-4f);
        }
        if (enemy != nullptr)
            enemy->SetCaptiveState(RMBrigade::CaptiveSurrendered);
        brigade.SetCaptiveState(RMBrigade::CaptiveNormal);
        goal.Think(0.0f);
    }
}

TEST_F(RMAIGoalRoutPlansTest, ShouldRankTheTargetsAndFailDeadOnesAndTriedOnes)
{
    RMCity& home = OwnCity(500, At(30.0f, 0.0f));
    RMCity& base = OwnCity(501, At(-30.0f, 0.0f));
    RMCity& city = OwnCity(502, At(0.0f, 30.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade, &home, &base);
    Know(goal, city);
    struct Case
    {
        const char* name;
        RMAIGoal::POILink target;
        float score;
    };
    const Case cases[] = {
        {"home", goal.GetHomePOI(), 12.0f},
        {"force base", goal.GetForceBasePOI(), 6.0f},
        {"city", goal.FindObjectPOI(502), 10.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        RMAIPlan plan(&Rout::ScoreRetreat, goal.GetSelf(), test.name, 0);
        plan.AddStep(new RMAISubPlan(goal.GetAgentPOI(), test.target, nullptr, false, Rout::StepRange));
        int32_t answer = RMAIPlan::EvaluationPending;
        for (int frame = 0; frame < 10 && answer == RMAIPlan::EvaluationPending; ++frame)
        {
            answer = Rout::ScoreRetreat(&plan);
            FinishRequests();
        }
        EXPECT_EQ(1, answer);
        // 30 away: no bonus for nearness.
        EXPECT_NEAR(test.score, plan.GetScore(), 1e-4f);
        Rout::GetRoutData(test.target, true)->tried = true;
        EXPECT_EQ(2, Rout::ScoreRetreat(&plan)) << "tried";
    }
    RMAIPlan dead(&Rout::ScoreRetreat, goal.GetSelf(), "dead", 0);
    dead.AddStep(new RMAISubPlan(RMAIGoal::POILink(), goal.GetHomePOI(), nullptr, false, Rout::StepRange));
    EXPECT_EQ(2, Rout::ScoreRetreat(&dead));
    EXPECT_EQ(RMAIPlan::UnscoredScore, dead.GetScore());
    RMAIPlan orphan(&Rout::ScoreRetreat, MakeGoal().GetSelf(), "other goal", 0);
    EXPECT_EQ(2, Rout::ScoreRetreat(&orphan));
    EXPECT_EQ(2, Rout::ScoreRetreat(nullptr));
}

TEST_F(RMAIGoalRoutPlansTest, ShouldNeverChooseATargetAgainOnceItLeftItForAnother)
{
    RMCity& first = OwnCity(500, At(6.0f, 0.0f));
    RMCity& second = OwnCity(501, At(0.0f, 16.0f));
    RMBrigade& brigade = Fleeing(10, At(0.0f, 0.0f));
    Rout& goal = MakeRout(brigade);
    Know(goal, first);
    Know(goal, second);
    Plan(goal);
    ASSERT_EQ(first.GetID(), ActiveTarget(goal));

    // Nearer the second city now, the brigade heads there and gives the first up.
    brigade.SetPosition(At(0.0f, 12.0f));
    Plan(goal);
    ASSERT_EQ(second.GetID(), ActiveTarget(goal));
    const Rout::POIRoutData* data = Rout::GetRoutData(goal.FindObjectPOI(500), false);
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->tried);
    EXPECT_EQ(nullptr, Rout::GetRoutData(goal.FindObjectPOI(501), false));

    // Back beside the first, it still keeps to the second.
    brigade.SetPosition(At(5.0f, 0.0f));
    Plan(goal);
    EXPECT_EQ(second.GetID(), ActiveTarget(goal));
}

TEST_F(RMAIGoalRoutPlansTest, ShouldSearchOnlyItsOwnRegionWithoutRoutConstants)
{
    for (const float range : {0.0f, 50.0f})
    {
        SCOPED_TRACE(range);
        // A grid of its own each time: a region offers its first city only.
        MakeGrid(3, 1);
        RMAIGoal::ResetAllConstants();
        if (range > 0.0f)
            SetConstants(RoutConstants{});
        RMCity& near = AddCity(range > 0.0f ? 510u : 500u);
        near.faction = Own();
        near.SetRegion(&Region(0, 0));
        Region(0, 0).GetCities().push_back(&near);
        near.SetPosition(VX5Vector(3.0f, 3.0f));
        RMCity& far = AddCity(range > 0.0f ? 511u : 501u);
        far.faction = Own();
        far.SetRegion(&Region(2, 0));
        Region(2, 0).GetCities().push_back(&far);
        far.SetPosition(VX5Vector(25.0f, 5.0f));
        RMBrigade& brigade = PlaceBrigade(range > 0.0f ? 21u : 20u, Region(0, 0));
        brigade.faction = Own();
        brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
        Rout& goal = MakeRout(brigade);
        EXPECT_TRUE(goal.FindObjectPOI(static_cast<int32_t>(near.GetID())).IsValid());
        EXPECT_EQ(range > 0.0f, goal.FindObjectPOI(static_cast<int32_t>(far.GetID())).IsValid());
        EXPECT_EQ(range > 0.0f ? 3u : 1u, goal.GetVisitedRegions().size());
    }
}

// The grid's regions are 10 wide; the walk starts at (5, 5) and crosses an edge at every multiple of 10.
TEST_F(RMAIGoalRoutPlansTest, ShouldWalkTheRetreatThroughCorridorsAndBestFacingEdgesUntilTwentyOn)
{
    struct Case
    {
        const char* name;
        uint32_t columns;
        uint32_t rows;
        VX5Vector direction;
        int32_t closedColumn; // the closed region's column and row, -1 for none
        uint32_t closedRow;
        VX5Vector end;
        uint32_t endRegion;
    };
    const VX5Vector east(1.0f, 0.0f);
    const Case cases[] = {
        {"into a dead end", 3, 1, east, -1, 0, VX5Vector(29.5f, 5.0f), 3},
        {"twenty on", 5, 1, east, -1, 0, VX5Vector(30.1f, 5.0f), 4},
        {"short of a closed region", 5, 1, east, 2, 0, VX5Vector(19.5f, 5.0f), 2},
        // Through the corridor of region 2 up to (11, 10.1), on into region 4's dead end.
        {"round a corridor's bend", 2, 2, east, 0, 1, VX5Vector(12.660166f, 19.507607f), 4},
        {"without a way on", 1, 1, VX5Vector(0.0f, 1.0f), -1, 0, VX5Vector(5.0f, 9.5f), 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        MakeGrid(test.columns, test.rows);
        if (test.closedColumn >= 0)
            Region(static_cast<uint32_t>(test.closedColumn), test.closedRow)
                .SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagClosed);
        RMPathRegion* region = &Region(0, 0);
        const VX5Vector end = Rout::FindRetreatPoint(VX5Vector(5.0f, 5.0f), region, test.direction);
        EXPECT_NEAR(test.end.x, end.x, 1e-3f);
        EXPECT_NEAR(test.end.y, end.y, 1e-3f);
        ASSERT_NE(nullptr, region);
        EXPECT_EQ(test.endRegion, region->GetID());
    }
}
} // namespace
