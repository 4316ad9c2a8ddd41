// Benchmark: the defend goal deciding the modes of its forces among 200 points of interest, and the defense manager scoring 50 candidate bases for a task.
#include "BenchAIWorld.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/world/RMGame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <list>

namespace
{
constexpr uint32_t PointsOfInterest = 200;
constexpr uint32_t OwnBrigades = 4;
constexpr uint32_t CandidateBases = 50;
// The figure to reach on one core: one mode decision within 100 microseconds.
constexpr double TargetSetModeUs = 100.0;

BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(true);
    return world;
}

// One SetMode of a goal whose land force of four watches a holding among 200 points: enemies in
// a ring half inside the reach, every fourth point an own brigade.
void BM_DefendSetMode(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    RMEntityFaction& own = world.Faction(0);
    RMBrigade& holding = world.Brigade(VX5Vector(), 0);
    auto* goal = new RMAIGoalDefend(&own, RMAIGoal::GoalLink(), RMAIGoal::ObjectLink(holding.gameListLink));
    goal->AddDefendTarget(RMAIGoal::ObjectLink(holding.gameListLink));
    for (uint32_t k = 0; k < OwnBrigades; ++k)
        goal->AddBrigade(&world.Brigade(VX5Vector(static_cast<float>(k) * 2.0f, 0.0f), 0));
    for (uint32_t k = 0; k < PointsOfInterest; ++k)
    {
        const float angle = static_cast<float>(k) * 0.0314f;
        const float reach = k % 2 == 0 ? 30.0f : 60.0f;
        RMBrigade& other = world.Brigade(VX5Vector(reach * std::cos(angle), reach * std::sin(angle)), k % 4 == 0 ? 0 : 1);
        goal->AddObjectPOI(RMAIGoal::ObjectLink(other.gameListLink), false, nullptr, nullptr);
    }
    for (auto _ : state)
    {
        goal->SetMode();
        benchmark::DoNotOptimize(goal->GetEnemyThreat(RMAIGoalDefend::ForceLand));
    }
    state.counters["us_per_setmode"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = TargetSetModeUs;
    goal->SetFinished(true);
    own.ThinkGoals();
    world.DropBrigades();
}
BENCHMARK(BM_DefendSetMode)->Unit(benchmark::kMicrosecond);

// The best base for a capture among the 50 bases of the faction that the map gives the target.
void BM_FindBestBase(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    RMEntityFaction& own = world.Faction(0);
    auto* manager = new RMAIGoalDefenseManager(&own);
    RMBrigade& target = world.Brigade(VX5Vector(), 1);
    manager->AddFactionTarget(RMAIGoal::ObjectLink(target.gameListLink));
    const RMAIGoal::POILink poi = manager->FindObjectPOI(static_cast<int32_t>(target.GetID()));
    poi->GetTargetData(true)->task = RMAIGoalDefenseManager::POITargetData::TaskCapture;
    for (uint32_t k = 0; k < CandidateBases; ++k)
    {
        RMBrigade& base = world.Brigade(VX5Vector(static_cast<float>(k), 10.0f), 0);
        target.bases[base.GetID()] = RMCmdObject::Base{1.0f, RMCmdObject::Link(base.gameListLink)};
        manager->AddFactionTarget(RMAIGoal::ObjectLink(base.gameListLink));
    }
    manager->RefreshPOIPositions();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->FindBestBase(poi).Get());
    target.bases.clear();
    manager->SetFinished(true);
    own.ThinkGoals();
    world.DropBrigades();
}
BENCHMARK(BM_FindBestBase)->Unit(benchmark::kMicrosecond);
} // namespace
