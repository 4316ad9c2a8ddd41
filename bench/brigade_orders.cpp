// Benchmark: one order (a march, a formation change alone and inside the rows of a group) carried out by a 50-brigade selection, and the rout of a cached 80-unit brigade holding two generals; the figures to beat are 1 ms for the order and 0.5 ms for the rout.
#include "BenchOrderWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMFormationManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t SelectionSize = 50;
constexpr uint32_t RoutUnits = 80;
// The rows of the selection that stands as a group.
constexpr uint32_t RowCount = 5;
constexpr double TargetOrderMicroseconds = 1000.0;
constexpr double TargetRoutMicroseconds = 500.0;
// Where the brigades stand, away from the map's edge.
const VX5Vector Origin(20.0f, 20.0f);

using World = BenchOrderWorld;

void ReportPerCall(benchmark::State& state, double targetUs)
{
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = targetUs;
}

// The order of the kind given to each brigade of the selection in turn, as the game scene does.
// An adopted order becomes the brigade's current command; the others are carried out at once.
void SelectionOrder(benchmark::State& state, const char* type, bool adopted)
{
    World world;
    std::vector<RMBrigade*> selection;
    for (uint32_t k = 0; k < SelectionSize; ++k)
        selection.push_back(&world.Brigade(Origin + VX5Vector(static_cast<float>(k % 10) * 8.0f, static_cast<float>(k / 10) * 8.0f), 10));
    const std::unique_ptr<RMEntityCommand> order = world.Order(type, Origin + VX5Vector(180.0f, 180.0f));
    // An order refused before it is carried out would time nothing.
    if (!selection.front()->ExecuteCommand(order.get()) || (adopted && selection.front()->currentCommand == nullptr))
    {
        state.SkipWithError("The selection's first brigade did not take the order.");
        return;
    }
    for (auto _ : state)
        for (RMBrigade* brigade : selection)
            benchmark::DoNotOptimize(brigade->ExecuteCommand(order.get()));
    ReportPerCall(state, TargetOrderMicroseconds);
}

void SelectionMarch(benchmark::State& state)
{
    SelectionOrder(state, "move", true);
}
BENCHMARK(SelectionMarch)->Unit(benchmark::kMicrosecond);

void SelectionFormationChange(benchmark::State& state)
{
    SelectionOrder(state, "formationcolumn", false);
}
BENCHMARK(SelectionFormationChange)->Unit(benchmark::kMicrosecond);

// The selection stands as one group: five rows of ten under a dummy leader. Each order changes
// every member's formation inside its row, column and line in turn, so that the rows push out,
// close up and the group is centred again.
void RowFormationChange(benchmark::State& state)
{
    using Slot = RMFormationManager::PosType;
    World world;
    // The group stands well inside the map.
    const VX5Vector centre = Origin + VX5Vector(60.0f, 60.0f);
    RMBrigade& leader = world.Brigade(centre, 0);
    leader.dummy = true;
    std::vector<RMBrigade*> members;
    RMBrigade* rowAhead = &leader;
    for (uint32_t row = 0; row < RowCount; ++row)
    {
        RMBrigade* rowStart = nullptr;
        RMBrigade* previous = nullptr;
        for (uint32_t column = 0; column < SelectionSize / RowCount; ++column)
        {
            const VX5Vector offset(static_cast<float>(column) * 8.0f - 36.0f, -static_cast<float>(row) * 8.0f);
            RMBrigade& member = world.Brigade(centre + offset, 10);
            member.formationManager.CopyFormation(Slot::GroupTarget, member.GetActualPosType(Slot::LocalTarget));
            member.formationManager.SetGroupOffset(Slot::GroupTarget, offset);
            if (previous == nullptr)
            {
                rowAhead->formationManager.Link(RMFormationManager::behind, 0, member.GetAnchorLink());
                rowStart = &member;
            }
            else
                previous->formationManager.Link(RMFormationManager::right, 0, member.GetAnchorLink());
            previous = &member;
            members.push_back(&member);
        }
        rowAhead = rowStart;
    }
    const std::unique_ptr<RMEntityCommand> orders[2] = {world.Order("formationcolumn", centre),
                                                        world.Order("formationline", centre)};
    uint32_t turn = 0;
    for (auto _ : state)
    {
        RMEntityCommand* order = orders[turn].get();
        turn ^= 1u;
        for (RMBrigade* member : members)
            benchmark::DoNotOptimize(member->ExecuteCommand(order));
    }
    ReportPerCall(state, TargetOrderMicroseconds);
}
BENCHMARK(RowFormationChange)->Unit(benchmark::kMicrosecond);

// A fresh cached brigade with its two generals each time; only the rout itself is timed.
void RoutOfACachedBrigadeWithTwoGenerals(benchmark::State& state)
{
    World world;
    const std::unique_ptr<RMEntityCommand> rout = world.Order("rout", VX5Vector());
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Forget();
        RMBrigade& brigade = world.Brigade(Origin, RoutUnits);
        for (int general = 0; general < 2; ++general)
        {
            RMBrigade& held = world.Brigade(Origin, 1, true);
            held.containerLink = brigade.GetGameListLink();
            brigade.contents.push_back(held.GetGameListLink());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(brigade.ExecuteCommand(rout.get()));
        state.PauseTiming();
        world.AdoptNewBrigades();
        state.ResumeTiming();
    }
    ReportPerCall(state, TargetRoutMicroseconds);
}
BENCHMARK(RoutOfACachedBrigadeWithTwoGenerals)->Unit(benchmark::kMicrosecond);
} // namespace
