// Benchmark: a death pile dropped among 1,000 piles (the pile index search of the safe-spot choice; figure to reach 50 us) and a rout brigade made from a cached brigade of 80 units, each with a mount linked to it (0.5 ms).
#include "BenchPatchGrid.h"
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPilePrototype.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/units/RMEntityFormationBoxPrototype.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t LyingPiles = 1000;
constexpr uint32_t RoutUnits = 80;
constexpr double TargetMicrosecondsPerPile = 50.0;
constexpr double TargetMillisecondsPerRout = 0.5;

// A running game on 16 x 16 flat patches of 32 units under one land region, with a brigade type
// of a line formation for every kind, its unit type and the supply pile type.
class Field
{
public:
    Field() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())), m_patchType(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&m_brigades, RMBrigadePrototype::ClassKeyword);
        entities->RegisterPrototype(&m_units, RMEntityUnitPrototype::ClassKeyword);
        entities->RegisterPrototype(&m_piles, RMEntityCargoPilePrototype::ClassKeyword);
        entities->RegisterPrototype(&m_boxes, RMEntityFormationBoxPrototype::ClassKeyword);
        BenchAddFlatPatchGrid(*m_game, m_patchType, 33, 16.0f, 16);
        BenchAddLandRegion(*m_game, 32.0f, 16);
        BenchDefineEntities(*m_application,
                            "<entity><class>unit</class><type>rider</type><mode><id>foot</id>"
                            "<action actiontype=\"Idle\"/></mode></entity>"
                            "<entity><class>unit</class><type>horse</type><mode><id>foot</id>"
                            "<action actiontype=\"Idle\"/></mode></entity>"
                            "<entity><class>formationbox</class><type>line</type></entity>"
                            "<entity><class>cargopile</class><type>supplybagpile</type>"
                            "<autodestruct>true</autodestruct></entity>");
        const VX5EntitySpec spec{.className = "brigade", .typeName = "horsemen"};
        entities->DefineType(spec);
        m_type = static_cast<RMBrigadeType*>(entities->FindType(spec, RMBrigadeType::ClassId));
        m_rider = static_cast<RMEntityUnitType*>(
            entities->FindType({.className = "unit", .typeName = "rider"}, RMEntityUnitType::ClassId));
        m_horse = static_cast<RMEntityUnitType*>(
            entities->FindType({.className = "unit", .typeName = "horse"}, RMEntityUnitType::ClassId));
        m_type->unit = {{m_rider, 0, 0, 1.0f}};
        m_type->formation.fill(
            entities->FindType({.className = "formationbox", .typeName = "line"}, VX5EntityBaseType::ClassId));
        m_type->basenumunits = RoutUnits;
    }
    ~Field()
    {
        m_made.clear();
        m_game->ClearUnits();
    }

    // A brigade of the type at the point with count units, cached, each rider with a horse.
    RMBrigade& Horsemen(const VX5Vector& at, uint32_t count)
    {
        m_type->IncrementUseCount();
        RMBrigade& brigade = Adopt(m_type->CreateInstance());
        brigade.SetPosition(at);
        brigade.UpdateRegion();
        brigade.InitUnits();
        brigade.RecruitUnits(count);
        brigade.Cache();
        for (RMBrigade::UnitEntry& entry : brigade.units)
        {
            auto* horse = new RMEntityUnit(m_horse);
            horse->brigadeLink = brigade.gameListLink;
            entry.Live()->linkedUnits.push_back(RMLinkedUnit{horse->unitListLink, nullptr});
        }
        return brigade;
    }
    RMBrigade& Adopt(RMBrigade* brigade)
    {
        m_made.emplace_back(brigade);
        return *brigade;
    }
    void PileAt(const VX5Vector& point)
    {
        auto* pile = static_cast<RMEntityCargoPile*>(m_application->GetEntityManager()->AddEntityFromSpec(
            {.className = "cargopile", .typeName = "supplybagpile"}, RMEntityCargoPileType::ClassId));
        pile->SetPlacement(point.x, point.y, 0.0f, 0.0f);
        m_game->AddCargoPile(pile, true);
    }
    RMGame& Game() const { return *m_game; }

private:
    RMBrigadePrototype m_brigades;
    RMEntityUnitPrototype m_units;
    RMEntityCargoPilePrototype m_piles;
    RMEntityFormationBoxPrototype m_boxes;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    RMBrigadeType* m_type = nullptr;
    RMEntityUnitType* m_rider = nullptr;
    RMEntityUnitType* m_horse = nullptr;
    std::vector<std::unique_ptr<RMBrigade>> m_made;
};

// One pile dropped by a brigade that stands among 1,000 piles, most spots around it taken.
void DropDeathPileAmongAThousandPiles(benchmark::State& state)
{
    Field field;
    // A 32 x 32 grid of piles 0.5 apart around the brigade at (256, 256), less what fits the count.
    uint32_t laid = 0;
    for (uint32_t row = 0; row < 32 && laid < LyingPiles; ++row)
        for (uint32_t column = 0; column < 32 && laid < LyingPiles; ++column, ++laid)
            field.PileAt(VX5Vector(248.0f + 0.5f * static_cast<float>(column), 248.0f + 0.5f * static_cast<float>(row)));
    RMBrigade& brigade = field.Horsemen(VX5Vector(256.0f, 256.0f), 0);
    brigade.centre = brigade.pos;
    for (auto _ : state)
    {
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
        brigade.DropDeathPile();
        state.PauseTiming();
        // The new pile leaves both lists again, so that every drop searches the same field.
        auto& piles = field.Game().GetCargoPiles();
        auto last = piles.begin();
        for (auto entry = piles.begin(); entry != piles.end(); ++entry)
            last = entry;
        RMEntityCargoPile* pile = *last;
        field.Game().GetDeathPiles().Remove(pile->GetListLink());
        piles.erase(last);
        delete pile;
        state.ResumeTiming();
    }
    state.counters["target_us_per_pile"] = TargetMicrosecondsPerPile;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DropDeathPileAmongAThousandPiles)->Unit(benchmark::kMicrosecond);

// A rout brigade made from a cached brigade of 80 riders, each with its horse.
void CreateRoutBrigadeOfEightyMountedUnits(benchmark::State& state)
{
    Field field;
    for (auto _ : state)
    {
        state.PauseTiming();
        RMBrigade& breaking = field.Horsemen(VX5Vector(100.0f, 100.0f), RoutUnits);
        state.ResumeTiming();
        RMBrigade::Link rout = breaking.CreateRoutBrigade();
        benchmark::DoNotOptimize(rout.Get());
        state.PauseTiming();
        field.Adopt(rout.Get());
        state.ResumeTiming();
    }
    state.counters["target_ms_per_rout"] = TargetMillisecondsPerRout;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CreateRoutBrigadeOfEightyMountedUnits)->Iterations(200)->Unit(benchmark::kMillisecond);
} // namespace
