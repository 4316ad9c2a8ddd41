// Benchmark: the world places of formation points for the four kinds at group depths 1 to 3, plain, along a path and along a front line, beside a plain inline vector expression; the figure to reach is 40 ns a call (5,000 units x 5 calls well under 1 ms), with no allocation.
#include "BenchAllocationCount.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr double TargetNanosecondsPerCall = 40.0;
constexpr uint32_t Points = 64;

std::unique_ptr<VX5PathSegment> Straight(const VX5Vector& start, const VX5Vector& end)
{
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(start.x, start.y, end.x, end.y);
    return line;
}

// A running game with a group three levels deep: the dummy leader, the first brigade of its row
// behind it and that brigade's right neighbour. Depth 1 asks the leader, 2 the first brigade, 3
// its neighbour. The mode gives the leader a path (1) or a front line (2).
class Group
{
public:
    explicit Group(int64_t mode)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < 3; ++k)
        {
            m_type->IncrementUseCount();
            m_brigades.emplace_back(m_type->CreateInstance());
            RMBrigade& brigade = *m_brigades.back();
            brigade.pos = VX5Vector(10.0f, 10.0f);
            brigade.dir = VX5Vector(0.0f, 1.0f);
            brigade.goalPos = VX5Vector(20.0f, 20.0f);
            brigade.goalDir = VX5Vector(1.0f, 0.0f);
            brigade.followGroupCurrent = true;
            brigade.hasGoal = true;
            for (uint32_t slot = 0; slot < RMFormationManager::Slots; ++slot)
                brigade.formationManager.SetGroupOffset(slot, VX5Vector(1.5f * static_cast<float>(k), -2.0f));
        }
        m_brigades[0]->dummy = true;
        for (const uint32_t layer : {0u, 1u})
        {
            m_brigades[0]->formationManager.Link(RMFormationManager::behind, layer,
                                                 m_brigades[1]->GetAnchorLink());
            m_brigades[1]->formationManager.Link(RMFormationManager::right, layer,
                                                 m_brigades[2]->GetAnchorLink());
        }
        if (mode == 1)
        {
            m_brigades[0]->path = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 100.0f));
            m_brigades[0]->pathDistance = 20.0f;
        }
        else if (mode == 2)
            m_brigades[0]->frontLine = Straight(VX5Vector(0.0f, 0.0f), VX5Vector(100.0f, 0.0f));
    }
    const RMBrigade& AtDepth(int64_t depth) const { return *m_brigades[static_cast<size_t>(depth - 1)]; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

// Args: kind, group depth, mode (0 plain, 1 path, 2 front line). Each iteration places Points points.
void FormationPositions(benchmark::State& state)
{
    const uint32_t kind = static_cast<uint32_t>(state.range(0));
    Group group(state.range(2));
    const RMBrigade& brigade = group.AtDepth(state.range(1));
    const VX5Vector origin(5.0f, 5.0f);
    const VX5Vector facing(0.0f, -1.0f);
    size_t allocations = 0;
    for (auto _ : state)
    {
        const size_t before = BenchAllocationCount::Count();
        for (uint32_t k = 0; k < Points; ++k)
        {
            VX5Vector out;
            brigade.GetFormationPos(out, kind, 0, -0.5f * static_cast<float>(k % 8),
                                    0.4f * static_cast<float>(k), &origin, &facing);
            benchmark::DoNotOptimize(out);
        }
        allocations += BenchAllocationCount::Count() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    const double calls = static_cast<double>(state.iterations()) * Points;
    // Seconds per call, shown with its SI prefix (n for nanoseconds).
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_ns"] = TargetNanosecondsPerCall;
}
BENCHMARK(FormationPositions)->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3}, {0, 1, 2}});

// The peer: the same point as a plain inline vector expression, origin + f d + l side(d).
void InlineVectorExpression(benchmark::State& state)
{
    const VX5Vector origin(10.0f, 10.0f);
    const VX5Vector facing(0.0f, 1.0f);
    benchmark::DoNotOptimize(origin);
    for (auto _ : state)
        for (uint32_t k = 0; k < Points; ++k)
        {
            const float forward = -0.5f * static_cast<float>(k % 8);
            const float lateral = 0.4f * static_cast<float>(k);
            VX5Vector out(origin.x + forward * facing.x - lateral * facing.y,
                          origin.y + forward * facing.y + lateral * facing.x);
            benchmark::DoNotOptimize(out);
        }
    const double calls = static_cast<double>(state.iterations()) * Points;
    // Seconds per call, shown with its SI prefix (n for nanoseconds).
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(InlineVectorExpression);
} // namespace
