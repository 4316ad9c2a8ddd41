// Benchmark: the route threat over 200 watched brigades with 10 samples, the route block scan along a 200-long route against 100 brigades, and a 20-against-20 combat goal from its making to every agent commanded.
#include "BenchAIWorld.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t WatchedBrigades = 200;
constexpr uint32_t BlockingBrigades = 100;
constexpr uint32_t Fighters = 20;
constexpr float RouteLength = 200.0f;
// Figures to reach on one core: a route threat within a millisecond, no combat frame above half.
constexpr double TargetThreatUs = 1000.0;
constexpr double TargetFrameUs = 500.0;
constexpr float DayPerFrame = 0.01f;

using BenchGoal = BenchAIGoal;

// An application with its game, a path finder, the fight's command types, two factions and one
// large land region where every brigade stands.
BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(false);
    return world;
}

void ReportPerCall(benchmark::State& state, double targetUs)
{
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = targetUs;
}

void BM_RouteThreat(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    auto* goal = new BenchGoal(&world.Faction(0));
    for (uint32_t k = 0; k < WatchedBrigades; ++k)
    {
        RMBrigade& brigade = world.Brigade(VX5Vector(static_cast<float>(k % 20) * 5.0f, static_cast<float>(k / 20) * 5.0f), 1);
        goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr);
    }
    VX5LineSegment path;
    path.SetPoints(0.0f, 0.0f, 40.0f, 0.0f);
    for (auto _ : state)
    {
        float result = 0.0f;
        RMAIGoal::CalcRouteThreat(*goal, &result, VX5Vector(), VX5Vector(1, 0), &path, nullptr, 10.0f, 1.0f,
                                  &RMAIGoal::CalcPOIInfluence, 0.0f);
        benchmark::DoNotOptimize(result);
    }
    ReportPerCall(state, TargetThreatUs);
    goal->SetFinished(true);
    world.Faction(0).ThinkGoals();
}
BENCHMARK(BM_RouteThreat)->Unit(benchmark::kMicrosecond);

void BM_RouteBlock(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    auto* goal = new BenchGoal(&world.Faction(0));
    std::list<RMAIGoal::POILink> listed;
    // Far beside the route, so that the scan runs its whole length.
    for (uint32_t k = 0; k < BlockingBrigades; ++k)
    {
        RMBrigade& brigade = world.Brigade(VX5Vector(static_cast<float>(k) * 2.0f, 50.0f), 1);
        listed.push_back(goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr));
    }
    VX5LineSegment path;
    path.SetPoints(0.0f, 0.0f, RouteLength, 0.0f);
    for (auto _ : state)
    {
        float result = 0.0f;
        RMAIGoal::FindRouteBlock(*goal, &result, &path, 1.0f, listed, {});
        benchmark::DoNotOptimize(result);
    }
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    goal->SetFinished(true);
    world.Faction(0).ThinkGoals();
}
BENCHMARK(BM_RouteBlock)->Unit(benchmark::kMicrosecond);

// From Create to every agent holding a command: the frames it takes and the slowest frame, of the
// first fight (the program's first, when nothing the goal allocates has been touched yet) and of
// the fights after it.
void BM_CombatTwentyAgainstTwenty(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    double frames = 0.0;
    double firstSlowestUs = 0.0;
    double slowestUs = 0.0;
    bool first = true;
    for (auto _ : state)
    {
        std::list<RMBrigade*> own;
        std::list<RMAIGoal::BrigadeLink> enemies;
        for (uint32_t k = 0; k < Fighters; ++k)
        {
            own.push_back(&world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 0.0f), 0));
            enemies.push_back(RMAIGoal::BrigadeLink(world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 20.0f), 1).gameListLink));
        }
        auto* parent = new BenchGoal(&world.Faction(0));
        const auto force = world.Faction(0).MakeTaskForce(L"", own, VX5Vector());
        RMAIGoalCombat& goal = *RMAIGoalCombat::Create(&world.Faction(0), parent->GetSelf(), force, enemies);
        goal.ResetPlanStage();
        uint32_t frame = 0;
        const auto commanded = [&own] {
            for (const RMBrigade* brigade : own)
                if (brigade->currentCommand == nullptr)
                    return false;
            return true;
        };
        while (!commanded() && frame < 5000)
        {
            // The clock runs on, a hundredth of a day a frame, so that the goal plans again.
            world.Game().GetGameTime().SetDay(static_cast<float>(frame) * DayPerFrame);
            const double start = ThreadMicroseconds();
            goal.Think(0.0f);
            const double us = ThreadMicroseconds() - start;
            double& slowest = first ? firstSlowestUs : slowestUs;
            slowest = std::max(slowest, us);
            world.FinishRequests();
            ++frame;
        }
        frames += frame;
        first = false;
        goal.SetFinished(true);
        parent->SetFinished(true);
        world.Faction(0).ThinkGoals();
        world.Faction(0).RemoveTaskForce(force);
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["first_slowest_frame_us"] = firstSlowestUs;
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["target_frame_us"] = TargetFrameUs;
}
BENCHMARK(BM_CombatTwentyAgainstTwenty)->Unit(benchmark::kMillisecond)->Iterations(4);
} // namespace
