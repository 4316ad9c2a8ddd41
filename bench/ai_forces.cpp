// Benchmark: the combat influence of 200 points of interest on 100 points and the influence of a 30-brigade task force.
#include "BenchAIWorld.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t InfluencePOIs = 200;
constexpr uint32_t InfluencePoints = 100;
constexpr uint32_t ForceBrigades = 30;
// Figures to reach on one core.
constexpr double TargetInfluencePassUs = 1000.0;

// Brigades weigh in fully up to 2 beyond their reach and fade out by 10.
class BenchGoal : public BenchAIGoal
{
public:
    explicit BenchGoal(RMEntityFaction* faction) : BenchAIGoal(faction)
    {
        constants[ConstFriendlyBrigadeDist] = 10.0f;
        constants[ConstEnemyBrigadeDist] = 10.0f;
    }
};

BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(false);
    return world;
}

void Report(benchmark::State& state, double targetUs)
{
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = targetUs;
}

void EndGoal(BenchAIWorld& world, RMAIGoal& goal)
{
    goal.SetFinished(true);
    world.Faction(0).ThinkGoals();
}

void BM_CombatInfluencePass(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    auto* goal = new BenchGoal(&world.Faction(0));
    std::vector<RMAIGoal::POILink> pois;
    for (uint32_t k = 0; k < InfluencePOIs; ++k)
    {
        RMBrigade& brigade =
            world.Brigade(VX5Vector(static_cast<float>(k % 20) * 5.0f, static_cast<float>(k / 20) * 5.0f), k % 2);
        pois.push_back(goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr));
    }
    std::vector<VX5Vector> points;
    for (uint32_t k = 0; k < InfluencePoints; ++k)
        points.emplace_back(static_cast<float>(k % 10) * 10.0f, static_cast<float>(k / 10) * 5.0f);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const VX5Vector& point : points)
            for (const RMAIGoal::POILink& poi : pois)
                sum += RMAIGoal::CalcCombatInfluence(*goal, nullptr, point, *poi->GetObject().Get(), poi->GetPos());
        benchmark::DoNotOptimize(sum);
    }
    Report(state, TargetInfluencePassUs);
    EndGoal(world, *goal);
    world.DropBrigades();
}
BENCHMARK(BM_CombatInfluencePass)->Unit(benchmark::kMicrosecond);

void BM_TaskForceInfluence(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    std::list<RMBrigade*> brigades;
    for (uint32_t k = 0; k < ForceBrigades; ++k)
        brigades.push_back(&world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 0.0f), 0));
    const RMEntityFaction::TaskForceLink force = world.Faction(0).MakeTaskForce(L"", brigades, VX5Vector());
    for (auto _ : state)
    {
        const RMAIStrength strength = force->GetInfluence(RMAIGoal::GetGameThreatTable(), RMFactionTaskForce::SideBoth);
        benchmark::DoNotOptimize(strength);
    }
    Report(state, 0.0);
    world.Faction(0).RemoveTaskForce(force);
    world.DropBrigades();
}
BENCHMARK(BM_TaskForceInfluence)->Unit(benchmark::kMicrosecond);

} // namespace
