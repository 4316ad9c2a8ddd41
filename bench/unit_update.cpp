// Benchmark: the action step and the whole update cycle of 10,000 units of mixed actions a frame, each in a brigade of 100 standing on open land.
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
constexpr uint32_t PatchesPerSide = 4;
constexpr uint32_t Units = 10000;
constexpr uint32_t UnitsPerBrigade = 100;

// The brigades with their units in a grid on open land, of mixed actions.
class World : public BenchUnitWorld
{
public:
    World()
        // A blow's end asks for combat idle, so the skeleton has one; the movement step of a unit
        // turning on the spot asks for a shuffle.
        : BenchUnitWorld(PatchesPerSide,
                         BenchSkeletonXML("benchbones", {"Idle", "", "IdleCombat", "Walk", "", "", "Run", "",
                                                         "AttackMelee", "", "", "Dead", "Shuffle"}),
                         "benchbones", "", 20.0f)
    {
        const int32_t actions[] = {RMUnitAction::Idle, RMUnitAction::Walk, RMUnitAction::Run, RMUnitAction::AttackMelee};
        RMBrigade* brigade = nullptr;
        for (uint32_t k = 0; k < Units; ++k)
        {
            if (k % UnitsPerBrigade == 0)
                brigade = &AddBrigade(UnitsPerBrigade);
            RMEntityUnit& unit = AddUnit(*brigade);
            const float x = 1.0f + static_cast<float>(k % 100) * 0.4f;
            const float y = 1.0f + static_cast<float>(k / 100) * 0.4f;
            unit.SetPosition(VX5Vector(x, y));
            unit.ChangeMode(0, actions[k % 4]);
            // Every other unit is asked for another action, so switches and transitions play.
            if (k % 2 == 0)
                unit.SetAction(actions[(k + 1) % 4]);
            unit.StampUpdateTime();
        }
    }
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The action step of every unit for one frame.
void BM_UnitActionStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.AdvanceClock();
        // The action step alone reads little of each record: the walk asks for none ahead.
        for (RMEntityUnit* unit : world.GetUnits())
        {
            // As the update cycle marks it before its action step, so phase partners are found.
            unit->lastUpdateFrame = world.Frame();
            unit->UpdateAction();
            unit->StampUpdateTime();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
}
BENCHMARK(BM_UnitActionStep)->Unit(benchmark::kMillisecond);

// The whole update cycle of every unit for one frame, as the brigades run it.
void BM_UnitUpdateCycle(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.AdvanceClock();
        world.ForEachUnit(
            [](RMEntityUnit& unit)
            {
                unit.Update();
                unit.StampUpdateTime();
            });
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
}
BENCHMARK(BM_UnitUpdateCycle)->Unit(benchmark::kMillisecond);
} // namespace
