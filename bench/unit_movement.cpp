// Benchmark: the movement step of 10,000 units a frame, 250 brigades of 40 in box formations, half of them marching and half pressed in melee against a brigade of the other side; and one relaxation pass of a collision system of 40 discs.
#include "BenchAllocationCount.h"
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t PatchesPerSide = 10;
constexpr uint32_t Brigades = 250;
constexpr uint32_t UnitsPerBrigade = 40;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("marchbones", {"Idle", "IdleCombat", "Walk", "WalkCombat", "Run", "RunCombat", "Shuffle",
                                           "ShuffleCombat"});
}

// The battle rows of brigades on one land region, the melee rows' fronts 0.6 apart.
class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "marchbones", "", 20.0f)
    {
        for (uint32_t b = 0; b < Brigades; ++b)
        {
            RMBrigade& brigade = AddBattleBrigade(UnitsPerBrigade, 0.6f);
            AddBattleUnits(brigade, b, UnitsPerBrigade, 20.0f);
        }
    }
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The movement step of every unit for one frame. The action step, timed by the unit update's
// benchmark, is left out; in its stead the action each unit asked for becomes its current one, as
// the action step would make it, so that a marching unit walks on the next frame instead of being
// asked back to the action it stood in before (which would make it walk every other frame only).
void BM_UnitMovementStep(benchmark::State& state)
{
    World& world = SharedWorld();
    uint64_t allocations = 0;
    for (auto _ : state)
    {
        world.NextBattleFrame();
        const uint64_t before = BenchAllocationCount::Count();
        world.ForEachUnit(
            [](RMEntityUnit& unit)
            {
                const RMUnitAction* shown = unit.currentAction;
                benchmark::DoNotOptimize(
                    unit.UpdateMovement(shown != nullptr ? shown->type : RMUnitAction::Idle));
                if (unit.nextAction != nullptr)
                    unit.currentAction = unit.nextAction;
                unit.StampUpdateTime();
            });
        allocations += BenchAllocationCount::Count() - before;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Brigades * UnitsPerBrigade);
    // Counted over this run's frames only. The first frame and the first turn about allocate (the
    // first keys of each action's players, as the units first walk and turn). Later, the only
    // allocation is a world patch's unit-cell table made afresh: the patch frees it when its last
    // unit leaves, so a brigade marching back into a patch it emptied makes it again (10 patches
    // every 300 frames here, about 0.033 a frame).
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_UnitMovementStep)->Unit(benchmark::kMillisecond);

// One relaxation pass of a system of 40 discs gathering about one point, without regions.
void BM_CollisionRelaxation(benchmark::State& state)
{
    RMCollisionSystem system(nullptr);
    for (uint32_t k = 0; k < UnitsPerBrigade; ++k)
        system
            .AddObject(k + 1, VX5Vector(static_cast<float>(k % 8) * 0.5f, static_cast<float>(k / 8) * 0.5f), nullptr,
                       0.3f, 1, 0)
            .AddTarget(RMCollisionObject::FormTag, VX5Vector(2.0f, 1.0f), 1.0f, 2.0f);
    for (auto _ : state)
    {
        system.SetState(RMCollisionSystem::StateActive);
        system.Relax(1.0f);
        benchmark::DoNotOptimize(system.GetObjects().begin()->second.position);
    }
}
BENCHMARK(BM_CollisionRelaxation)->Unit(benchmark::kMicrosecond);
} // namespace
