// Benchmark: the whole update of 10,000 units in 250 brigades in box formations, half marching and half locked in melee between facing brigades, and 1,000 missiles in flight a frame.
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t PatchesPerSide = 10;
constexpr uint32_t Units = 10000;
constexpr uint32_t UnitsPerBrigade = 40;
constexpr uint32_t Missiles = 1000;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("benchbones", {"Idle", "IdleCombat", "Walk", "Shuffle", "ShuffleCombat", "AttackMelee",
                                           "DefendMelee", "AttackRange", "Dying", "Dead"}) +
           "<entity><class>missile</class><type>benchjavelin</type></entity>";
}

// The battle rows of brigades in box formations on one land region, the melee rows' front ranks a
// blow apart, each unit there with the nearest unit of the other brigade not yet taken as its melee
// target.
class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "benchbones", "<meleerange>0.3</meleerange>", 1.0e6f)
    {
        for (uint32_t b = 0; b < Units / UnitsPerBrigade; ++b)
        {
            RMBrigade& brigade = AddBattleBrigade(UnitsPerBrigade, 0.25f);
            const bool melee = InMeleeRow(b);
            for (uint32_t k = 0; k < UnitsPerBrigade; ++k)
            {
                RMEntityUnit& unit = AddUnit(brigade);
                unit.formationSlot = k;
                unit.SetPosition(unit.GetFormationSlotWorldPos());
                unit.facing = brigade.dir;
                unit.combatStance = melee ? 1 : 0;
                unit.ChangeMode(0, melee ? RMUnitAction::IdleCombat : RMUnitAction::Walk);
                unit.StampUpdateTime();
            }
            if (melee && b % 2 == 1)
                Engage(*GetBrigades()[b - 1], brigade);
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

private:
    // The two brigades take each other as their enemy, and each unit of the first and the nearest
    // free unit of the second take each other as melee targets, with their brigades: without the
    // enemy or the target's brigade a unit lets its target go in its first update.
    static void Engage(RMBrigade& first, RMBrigade& second)
    {
        first.enemy = second.gameListLink;
        second.enemy = first.gameListLink;
        std::vector<RMEntityUnit*> free;
        for (const RMBrigade::UnitEntry& entry : second.units)
            free.push_back(entry.Live());
        for (const RMBrigade::UnitEntry& entry : first.units)
        {
            RMEntityUnit& a = *entry.Live();
            const auto nearest =
                std::min_element(free.begin(), free.end(),
                                 [&a](const RMEntityUnit* p, const RMEntityUnit* q)
                                 {
                                     return VX5Vector::DistanceSquared(a.position, p->position) <
                                            VX5Vector::DistanceSquared(a.position, q->position);
                                 });
            RMEntityUnit& b = **nearest;
            free.erase(nearest);
            a.SetMeleeTarget(b.unitListLink, b.brigadeLink);
            b.SetMeleeTarget(a.unitListLink, a.brigadeLink);
            a.meleeDistance = b.meleeDistance = VX5Vector::Distance(a.position, b.position);
            a.meleeDirection = VX5Vector::DirectionTo(a.position, b.position);
            b.meleeDirection = a.meleeDirection * -1.0f;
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
        world.NextBattleFrame();
        world.ForEachUnit(
            [](RMEntityUnit& unit)
            {
                unit.Update();
                unit.StampUpdateTime();
            });
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Units);
    // The units still fighting at the end: the melee rows hold their targets.
    size_t fighting = 0;
    for (const RMEntityUnit* unit : world.GetUnits())
        fighting += unit->meleeTarget.Get() != nullptr ? 1 : 0;
    state.counters["units_in_melee"] = static_cast<double>(fighting);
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
