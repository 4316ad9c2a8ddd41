// Benchmark: narrowing a group of 12 brigades in three rows to a width shrinking step by step, as the path look-ahead does each update (figure to beat: 20 us a narrowing), and detaching a brigade from a group of 20.
#include "BenchBrigadeWorld.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t UnitsEach = 20;
constexpr double TargetMicrosecondsPerNarrowing = 20.0;

// A dummy leader and rows of brigades in box formations of 20, side by side about the axis, each
// row 0.25 behind the one ahead.
class GroupWorld : public BenchBrigadeWorld
{
public:
    GroupWorld(uint32_t rows, uint32_t columns)
    {
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>line</type>");
        m_box = std::make_unique<RMEntityFormationBoxType>(m_application.get(), node.get());
        leader = &AddBrigade(1, VX5Vector(), 0);
        leader->dummy = true;
        float y = 0.0f;
        for (uint32_t r = 0; r < rows; ++r)
        {
            grid.emplace_back();
            float depth = 0.0f;
            for (uint32_t c = 0; c < columns; ++c)
            {
                RMBrigade& brigade = AddBrigade(1, VX5Vector(), UnitsEach);
                m_box->IncrementUseCount();
                auto* formation = static_cast<RMEntityFormation*>(m_box->CreateEntity());
                formation->SetSize(UnitsEach);
                const float width = formation->GetWidth();
                depth = std::max(depth, formation->GetLength());
                brigade.formationManager.SetFormation(RMFormationManager::GroupTarget,
                                                      std::unique_ptr<RMEntityFormation>(formation));
                const float x = (static_cast<float>(c) - static_cast<float>(columns - 1) / 2.0f) * width;
                places.emplace_back(x, y);
                grid.back().push_back(&brigade);
            }
            y -= depth + 0.25f;
        }
        Relink();
    }
    ~GroupWorld() { m_brigades.clear(); }

    // The grid as built: links, places and group formations.
    void Relink()
    {
        size_t index = 0;
        RMBrigade* ahead = leader;
        for (const std::vector<RMBrigade*>& row : grid)
        {
            for (RMBrigade* brigade : row)
            {
                brigade->formationManager.ClearLinks(0);
                if (brigade->formationManager.GetFormation(RMFormationManager::GroupTarget) == nullptr)
                    brigade->formationManager.MoveFormation(RMFormationManager::GroupTarget,
                                                            RMFormationManager::LocalTarget);
                brigade->formationManager.SetGroupOffset(RMFormationManager::GroupTarget, places[index++]);
            }
        }
        leader->formationManager.ClearLinks(0);
        for (const std::vector<RMBrigade*>& row : grid)
        {
            ahead->formationManager.Link(RMFormationManager::behind, 0, row.front()->GetAnchorLink());
            for (size_t i = 1; i < row.size(); ++i)
                row[i - 1]->formationManager.Link(RMFormationManager::right, 0, row[i]->GetAnchorLink());
            ahead = row.front();
        }
    }

    RMBrigade* leader = nullptr;
    std::vector<std::vector<RMBrigade*>> grid;
    std::vector<VX5Vector> places;

private:
    std::unique_ptr<RMEntityFormationBoxType> m_box;
};

void NarrowGroupOf12StepByStep(benchmark::State& state)
{
    GroupWorld world(3, 4);
    world.leader->NarrowFormation(-1.0f);
    const float full = world.leader->groupWidth;
    float width = full;
    for (auto _ : state)
    {
        // Half a pace narrower each update, from the full width down to a single brigade's.
        width -= 0.5f;
        if (width < full / 8.0f)
            width = full;
        world.leader->NarrowFormation(width);
        benchmark::DoNotOptimize(world.leader->groupWidth);
    }
    state.counters["target_us"] = TargetMicrosecondsPerNarrowing;
}
BENCHMARK(NarrowGroupOf12StepByStep)->Unit(benchmark::kMicrosecond);

void DetachFromGroupOf20(benchmark::State& state)
{
    GroupWorld world(4, 5);
    RMBrigade* detached = world.grid[1][2];
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Relink();
        state.ResumeTiming();
        float shift = 0.0f;
        detached->DetachFromGroup(shift, true, false);
        benchmark::DoNotOptimize(shift);
    }
}
BENCHMARK(DetachFromGroupOf20)->Unit(benchmark::kMicrosecond);
} // namespace
