// Benchmark: the whole update of 10,000 units in 250 brigades, half marching and half locked in melee pairs, and 1,000 missiles in flight a frame.
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t PatchesPerSide = 4;
constexpr uint32_t Units = 10000;
constexpr uint32_t UnitsPerBrigade = 40;
constexpr uint32_t Missiles = 1000;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("benchbones", {"Idle", "IdleCombat", "Walk", "Shuffle", "ShuffleCombat", "AttackMelee",
                                           "DefendMelee", "AttackRange", "Dying", "Dead"}) +
           "<entity><class>missile</class><type>benchjavelin</type></entity>";
}

// Brigades of two factions side by side on one land region: the even brigades march, the odd ones
// stand in pairs of enemies a blow apart, each unit's melee target the one facing it.
class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "benchbones", "<meleerange>0.3</meleerange>", 1.0e6f)
    {
        RMBrigade* brigade = nullptr;
        for (uint32_t k = 0; k < Units; ++k)
        {
            if (k % UnitsPerBrigade == 0)
            {
                brigade = &AddBrigade(UnitsPerBrigade);
                brigade->faction = static_cast<int32_t>(GetBrigades().size() % 2);
            }
            RMEntityUnit& unit = AddUnit(*brigade);
            const bool melee = (GetBrigades().size() % 4) >= 2;
            const float x = 1.0f + static_cast<float>(k % 100) * 0.4f;
            const float y = 1.0f + static_cast<float>(k / 100) * 0.4f + (melee && k % 2 == 1 ? -0.15f : 0.0f);
            unit.SetPosition(VX5Vector(x, y));
            unit.ChangeMode(0, melee ? RMUnitAction::IdleCombat : RMUnitAction::Walk);
            unit.StampUpdateTime();
        }
        // Pairs of enemies face each other 0.25 apart across two neighbouring melee brigades.
        const std::vector<RMEntityUnit*>& units = GetUnits();
        for (uint32_t k = 0; k + UnitsPerBrigade < Units; ++k)
        {
            RMEntityUnit& a = *units[k];
            RMEntityUnit& b = *units[k + UnitsPerBrigade];
            if ((k / UnitsPerBrigade) % 4 != 2)
                continue;
            b.SetPosition(a.position + VX5Vector(0.25f, 0.0f));
            a.meleeTarget = b.unitListLink;
            b.meleeTarget = a.unitListLink;
            a.meleeDistance = b.meleeDistance = 0.25f;
            a.meleeDirection = a.facing = VX5Vector(1.0f, 0.0f);
            b.meleeDirection = b.facing = VX5Vector(-1.0f, 0.0f);
        }
    }

    // Keeps the missile list at its count, each new missile thrown across the map.
    void RefillMissiles()
    {
        RMGame& game = Game();
        uint32_t count = 0;
        for (auto it = game.GetMissiles().begin(); it != game.GetMissiles().end(); ++it)
            ++count;
        for (; count < Missiles; ++count)
        {
            VX5EntityBase* entity = Application().GetEntityManager()->AddEntityFromSpec(
                VX5EntitySpec{.className = "missile", .typeName = "benchjavelin"}, VX5FourCC("MISL"));
            auto* missile = dynamic_cast<RMEntityMissile*>(entity);
            missile->listLink = game.AddMissile(missile);
            const float x = 2.0f + static_cast<float>(count % 40);
            missile->Launch(VX5Vector3D(x, 2.0f, 1.0f), Land(), VX5Vector3D(x, 30.0f, 0.2f), 50.0f,
                            count % 2 == 0 ? RMEntityMissile::Contact : RMEntityMissile::TimedImpact);
        }
    }
};

World& SharedWorld()
{
    static World world;
    return world;
}

// The whole update of every unit for one frame, as the brigades run it.
void BM_UnitCombatUpdate(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        world.AdvanceClock();
        for (RMEntityUnit* unit : world.GetUnits())
        {
            unit->Update();
            unit->StampUpdateTime();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
}
BENCHMARK(BM_UnitCombatUpdate)->Unit(benchmark::kMillisecond);

// One missile step of a frame over 1,000 missiles in flight (finished ones replaced between frames).
void BM_MissileStep(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
    {
        state.PauseTiming();
        world.RefillMissiles();
        state.ResumeTiming();
        RMEntityMissile::AdvanceAll(world.Game(), BenchUnitWorld::FrameDays);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Missiles);
}
BENCHMARK(BM_MissileStep)->Unit(benchmark::kMicrosecond);
} // namespace
