// Benchmark: the movement step of 10,000 units a frame, 250 brigades of 40 in box formations, half of them marching and half pressed in melee against a brigade of the other side; and one relaxation pass of a collision system of 40 discs.
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t PatchesPerSide = 10;
constexpr uint32_t Brigades = 250;
constexpr uint32_t UnitsPerBrigade = 40;
constexpr uint32_t BrigadesPerRow = 16;
constexpr float BrigadeSpacing = 7.0f;
constexpr float MarchSpeed = 3.0f;
constexpr uint32_t TurnFrames = 150;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("marchbones", {"Idle", "IdleCombat", "Walk", "WalkCombat", "Run", "RunCombat", "Shuffle",
                                           "ShuffleCombat"});
}

// Brigades in rows on one land region, the odd pairs facing each other in contact.
class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "marchbones", "", 20.0f)
    {
        for (uint32_t b = 0; b < Brigades; ++b)
        {
            RMBrigade& brigade = AddBrigade(UnitsPerBrigade);
            const bool melee = (b / BrigadesPerRow) % 2 == 1;
            // In a melee row each odd brigade faces the even one before it, their fronts 0.6 apart.
            const bool facingBack = melee && b % 2 == 1;
            const uint32_t column = b % BrigadesPerRow;
            const float x = melee ? 8.0f + 12.0f * static_cast<float>(column / 2) + (facingBack ? 0.6f : 0.0f)
                                  : 30.0f + 4.5f * static_cast<float>(column);
            const float y = 4.0f + static_cast<float>(b / BrigadesPerRow) * BrigadeSpacing;
            brigade.faction = static_cast<int32_t>(b % 2);
            StandBrigade(brigade, VX5Vector(x, y), facingBack ? VX5Vector(-1.0f, 0.0f) : VX5Vector(1.0f, 0.0f));
            brigade.enemyNear = melee;
            for (uint32_t k = 0; k < UnitsPerBrigade; ++k)
            {
                RMEntityUnit& unit = AddUnit(brigade);
                unit.formationSlot = k;
                unit.hitPoints = 20.0f;
                unit.SetPosition(unit.GetFormationSlotWorldPos() + VX5Vector(-0.5f, 0.2f));
                unit.combatStance = melee ? 1 : 0;
                unit.StampUpdateTime();
            }
            m_marching.push_back(!melee);
        }
    }

    // The marching brigades walk on by one frame's step, turning about every 150 frames.
    void NextFrame()
    {
        AdvanceClock();
        const bool turn = ++m_frame % TurnFrames == 0;
        for (size_t b = 0; b < GetBrigades().size(); ++b)
            if (m_marching[b])
                MarchOneFrame(*GetBrigades()[b], MarchSpeed, turn);
    }

private:
    std::vector<bool> m_marching;
    uint32_t m_frame = 0;
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The movement step of every unit for one frame (the action each asked for is what it is given;
// the action step, timed by the unit update's benchmark, is left out).
void BM_UnitMovementStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.NextFrame();
        world.ForEachUnit([](RMEntityUnit& unit) {
            const RMUnitAction* shown = unit.nextAction != nullptr ? unit.nextAction : unit.currentAction;
            benchmark::DoNotOptimize(unit.UpdateMovement(shown != nullptr ? shown->type : RMUnitAction::Idle));
            unit.StampUpdateTime();
        });
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Brigades * UnitsPerBrigade);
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
