// Benchmark: the AI's world model: a target-manager pass over 1,000 plans with 200 queued, the region search on a 100 x 100 region grid and position points.
#include "game/app/RMApp.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t OwnedPlans = 1000;
constexpr uint32_t QueuedPlans = 200;
constexpr uint32_t GridSide = 100;
constexpr float RegionSize = 10.0f;
// The figure to reach for one target-manager pass on one core: half a millisecond of a frame.
constexpr double TargetPassUs = 500.0;

// A goal that does nothing of its own.
class BenchGoal : public RMAIGoal
{
public:
    explicit BenchGoal(RMEntityFaction* faction) : RMAIGoal(faction, {}) {}
    void Think(float) override {}
    int32_t GetGoalType() const override { return GoalRaid; }
    void ResetPlanStage() override {}
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }
};

// Plans that wait: a pass asks each queued one and keeps it queued.
int32_t Wait(RMAIPlan*)
{
    return RMAIPlan::EvaluationPending;
}
int32_t Done(RMAIPlan* plan)
{
    plan->SetScore(1.0f);
    return 1;
}

// An application with its game, a target manager, a faction and a 100 x 100 grid of linked square
// regions.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_application->SetAITargetManager(new RMAITargetManager(m_application.get()));
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&m_prototype, RMEntityFactionPrototype::ClassKeyword);
        const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = "bench"};
        entities->DefineType(spec);
        m_game->GetFactions().emplace_back(
            static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
        m_faction = m_game->GetFactions().back().get();
        for (uint32_t row = 0; row < GridSide; ++row)
            for (uint32_t column = 0; column < GridSide; ++column)
            {
                auto region = std::make_unique<RMPathRegion>(nullptr, row * GridSide + column + 1);
                const float x0 = static_cast<float>(column) * RegionSize;
                const float y0 = static_cast<float>(row) * RegionSize;
                region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + RegionSize, y0),
                                    VX5Vector(x0 + RegionSize, y0 + RegionSize), VX5Vector(x0, y0 + RegionSize)});
                m_grid.push_back(m_game->AddPathRegion(std::move(region)));
            }
        for (uint32_t row = 0; row < GridSide; ++row)
            for (uint32_t column = 0; column < GridSide; ++column)
            {
                if (column + 1 < GridSide)
                    RMPathRegion::LinkEdges(Region(column, row), 1, Region(column + 1, row), 3);
                if (row + 1 < GridSide)
                    RMPathRegion::LinkEdges(Region(column, row), 2, Region(column, row + 1), 0);
            }
    }
    ~World() { m_game->GetFactions().clear(); }

    RMEntityFaction& Faction() { return *m_faction; }
    RMAITargetManager& Manager() { return *m_application->GetAITargetManager(); }
    RMPathRegion& Region(uint32_t column, uint32_t row) const { return *m_grid[row * GridSide + column]; }
    // A goal of its own for each measurement; the goal before it goes.
    BenchGoal& FreshGoal()
    {
        if (m_goal != nullptr)
        {
            m_goal->SetFinished(true);
            m_faction->ThinkGoals();
            Manager().Update(0.0f);
        }
        m_goal = new BenchGoal(m_faction);
        return *m_goal;
    }

private:
    RMEntityFactionPrototype m_prototype;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMEntityFaction* m_faction = nullptr;
    std::vector<RMPathRegion*> m_grid;
    BenchGoal* m_goal = nullptr;
};

World& SharedWorld()
{
    static World world;
    return world;
}

void ReportPerCall(benchmark::State& state, uint64_t calls, double targetUs = 0.0)
{
    // Seconds per call, inverted from a rate of calls in millions: microseconds per call.
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(calls) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (targetUs > 0.0)
        state.counters["target_us"] = targetUs;
}

// 1,000 owned plans, 200 of them queued and waiting: one pass each iteration.
void BM_TargetManagerPass(benchmark::State& state)
{
    World& world = SharedWorld();
    BenchGoal& goal = world.FreshGoal();
    for (uint32_t k = 0; k < OwnedPlans; ++k)
        world.Manager().AddPlan(new RMAIPlan(&Wait, goal.GetSelf(), "bench", 3), k < QueuedPlans);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Manager().Update(0.0f));
    ReportPerCall(state, state.iterations(), TargetPassUs);
}
BENCHMARK(BM_TargetManagerPass)->Unit(benchmark::kMicrosecond);

// The same 1,000 plans, the 200 queued ones evaluated to the end in one pass.
void BM_TargetManagerPassToTheEnd(benchmark::State& state)
{
    World& world = SharedWorld();
    BenchGoal& goal = world.FreshGoal();
    std::vector<RMAITargetManager::PlanLink> queued;
    for (uint32_t k = 0; k < OwnedPlans; ++k)
    {
        auto link = world.Manager().AddPlan(new RMAIPlan(&Done, goal.GetSelf(), "bench", 3), false);
        if (k < QueuedPlans)
            queued.push_back(link);
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const auto& link : queued)
            world.Manager().RequeuePlan(link);
        goal.GetPendingPlans().clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Manager().Update(0.0f));
    }
    ReportPerCall(state, state.iterations(), TargetPassUs);
}
BENCHMARK(BM_TargetManagerPassToTheEnd)->Unit(benchmark::kMicrosecond);

// One search step (six regions) from the grid's centre, the goal made afresh outside the timing.
void BM_RegionSearchStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchGoal& goal = world.FreshGoal();
        goal.AddRegion(&world.Region(GridSide / 2, GridSide / 2));
        state.ResumeTiming();
        goal.SearchRegions(50.0f, nullptr, nullptr);
    }
    ReportPerCall(state, state.iterations());
}
BENCHMARK(BM_RegionSearchStep)->Unit(benchmark::kMicrosecond);

// A whole search of range 50 from the grid's centre, step by step until nothing is open.
void BM_RegionSearchWhole(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchGoal& goal = world.FreshGoal();
        goal.AddRegion(&world.Region(GridSide / 2, GridSide / 2));
        state.ResumeTiming();
        while (!goal.GetOpenRegions().empty())
            goal.SearchRegions(50.0f, nullptr, nullptr);
    }
    ReportPerCall(state, state.iterations());
}
BENCHMARK(BM_RegionSearchWhole)->Unit(benchmark::kMicrosecond);

// 1,000 AddPOI calls at distinct positions spread over the grid, each on a goal of its own.
void BM_AddPOI(benchmark::State& state)
{
    World& world = SharedWorld();
    constexpr uint32_t Calls = 1000;
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchGoal& goal = world.FreshGoal();
        state.ResumeTiming();
        for (uint32_t k = 0; k < Calls; ++k)
        {
            RMPathRegion& region = world.Region(k % GridSide, (k / GridSide) % GridSide);
            const VX5Vector point = region.GetCenter() + VX5Vector(static_cast<float>(k % 7), 0.0f);
            benchmark::DoNotOptimize(goal.AddPOI(point, &region, false, nullptr, nullptr));
        }
    }
    ReportPerCall(state, state.iterations() * Calls);
}
BENCHMARK(BM_AddPOI)->Unit(benchmark::kMicrosecond);
} // namespace
