// Benchmark: the frame in which a rout goal is made, its region search of range 50 run to its end on a 100 x 100 region grid holding 200 brigades and cities.
#include "BenchAIWorld.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t RoutGridSide = 100;
constexpr float RoutRegionSize = 10.0f;
constexpr uint32_t RoutObjects = 200;
constexpr float RoutSearchRange = 50.0f;
// Figure to reach on one core: the whole making of the goal within a millisecond of the AI's 5.
constexpr double TargetRoutCreateUs = 1000.0;
constexpr double AIFrameBudgetUs = 5000.0;

// The AI world with a grid of linked square land regions; the objects stand on the grid's middle
// part, in range of the search, a third of them the fleeing side's own and the rest enemies.
class RoutWorld
{
public:
    RoutWorld() : m_world(false)
    {
        RMGame& game = m_world.Game();
        for (uint32_t row = 0; row < RoutGridSide; ++row)
            for (uint32_t column = 0; column < RoutGridSide; ++column)
            {
                auto region = std::make_unique<RMPathRegion>(nullptr, 1000 + row * RoutGridSide + column);
                region->SetFlags(RMPathRegion::FlagLand);
                const float x0 = static_cast<float>(column) * RoutRegionSize;
                const float y0 = static_cast<float>(row) * RoutRegionSize;
                region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + RoutRegionSize, y0),
                                    VX5Vector(x0 + RoutRegionSize, y0 + RoutRegionSize),
                                    VX5Vector(x0, y0 + RoutRegionSize)});
                m_grid.push_back(game.AddPathRegion(std::move(region)));
            }
        for (uint32_t row = 0; row < RoutGridSide; ++row)
            for (uint32_t column = 0; column < RoutGridSide; ++column)
            {
                if (column + 1 < RoutGridSide)
                    RMPathRegion::LinkEdges(Region(column, row), 1, Region(column + 1, row), 3);
                if (row + 1 < RoutGridSide)
                    RMPathRegion::LinkEdges(Region(column, row), 2, Region(column, row + 1), 0);
            }
        const uint32_t middle = RoutGridSide / 2;
        for (uint32_t k = 0; k < RoutObjects; ++k)
        {
            RMPathRegion& region = Region(middle - 4 + k % 9, middle - 4 + (k / 9) % 9);
            RMBrigade& brigade = m_world.Brigade(region.GetCenter() + VX5Vector(static_cast<float>(k % 3), 0.0f),
                                                 k % 3 == 0 ? 0u : 1u);
            Place(brigade, region, 100 + k);
        }
        m_fleeing = &m_world.Brigade(Region(middle, middle).GetCenter(), 0);
        Place(*m_fleeing, Region(middle, middle), 99);
        float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalRout);
        constants[RMAIGoalRout::ConstSearchRange] = RoutSearchRange;
    }

    BenchAIWorld& World() { return m_world; }
    RMBrigade& Fleeing() { return *m_fleeing; }
    RMPathRegion& Region(uint32_t column, uint32_t row) const { return *m_grid[row * RoutGridSide + column]; }

private:
    // Each with an id of its own, as the goal knows objects by id.
    void Place(RMBrigade& brigade, RMPathRegion& region, uint32_t id)
    {
        brigade.CheckIDConflict(id);
        brigade.region = &region;
        region.GetBrigades().push_back(RMPathRegion::WorldObjectLink(brigade.gameListLink));
    }

    BenchAIWorld m_world;
    std::vector<RMPathRegion*> m_grid;
    RMBrigade* m_fleeing = nullptr;
};

RoutWorld& SharedRoutWorld()
{
    static RoutWorld world;
    return world;
}

// The frame of the rout command: the goal made for the fleeing brigade with everything it knows
// from its search. The goal and its task force go outside the timing.
void BM_RoutGoalCreate(benchmark::State& state)
{
    RoutWorld& world = SharedRoutWorld();
    RMEntityFaction& own = world.World().Faction(0);
    RMBrigade& fleeing = world.Fleeing();
    fleeing.SetCaptiveState(RMBrigade::CaptiveRouting);
    const RMAIGoal::BrigadeLink link = fleeing.gameListLink;
    double slowestUs = 0.0;
    size_t points = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        RMAIGoalRout* goal = RMAIGoalRout::Create(&own, {}, link, fleeing.GetID(), {}, {});
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        slowestUs = std::max(slowestUs, us);
        state.PauseTiming();
        points = goal->GetPOIs().size();
        const RMAIGoal::TaskForceLink force = goal->GetTaskForceLink();
        goal->SetFinished(true);
        own.ThinkGoals();
        own.RemoveTaskForce(force);
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["target_frame_us"] = TargetRoutCreateUs;
    state.counters["ai_budget_us"] = AIFrameBudgetUs;
}
BENCHMARK(BM_RoutGoalCreate)->Unit(benchmark::kMicrosecond);
} // namespace
