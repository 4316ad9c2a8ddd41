// Benchmark: a faction's brigade table of 5,000 brigades: filing them, removing them by id and walking the round-robin cursor over them.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 5000;
// The figure to reach per table operation: the whole AI shares a millisecond or two of a frame.
constexpr double TargetNs = 100.0;

// An application with its running game, a faction made through the entity manager and 5,000
// brigades in the game's brigade list, whose typed references the faction files.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&m_prototype, RMEntityFactionPrototype::ClassKeyword);
        const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = "bench"};
        entities->DefineType(spec);
        m_faction.reset(static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
        entities->RegisterPrototype(&m_brigadePrototype, RMBrigadePrototype::ClassKeyword);
        const VX5EntitySpec brigadeSpec{.className = RMBrigadePrototype::ClassKeyword, .typeName = "bench"};
        entities->DefineType(brigadeSpec);
        VX5EntityBaseType* brigadeType = entities->FindType(brigadeSpec, RMBrigadeType::ClassId);
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            // The game's brigade list takes each brigade as it is made.
            RMBrigade& brigade = *m_brigades.emplace_back(static_cast<RMBrigade*>(entities->CreateFromType(brigadeType)));
            brigade.AssignID(0xFFFF, 0x10000);
            m_links.push_back(brigade.gameListLink);
            m_ids.push_back(brigade.GetID());
        }
    }
    ~World()
    {
        m_faction.reset();
        m_links.clear();
        m_game->GetBrigades().clear();
        m_brigades.clear();
    }

    RMEntityFaction& Faction() { return *m_faction; }
    const std::vector<RMEntityFaction::BrigadeLink>& Links() const { return m_links; }
    const std::vector<uint32_t>& Ids() const { return m_ids; }

private:
    RMEntityFactionPrototype m_prototype;
    RMBrigadePrototype m_brigadePrototype;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMEntityFaction> m_faction;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<RMEntityFaction::BrigadeLink> m_links;
    std::vector<uint32_t> m_ids;
};

World& SharedWorld()
{
    static World world;
    return world;
}

void ReportPerOperation(benchmark::State& state, uint64_t operations)
{
    state.SetItemsProcessed(static_cast<int64_t>(operations));
    state.counters["ns_per_op"] = benchmark::Counter(static_cast<double>(operations),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
    state.counters["target_ns"] = TargetNs;
}

// Every brigade filed, then every one removed by its id in the order they were filed.
void AddAndRemoveFiveThousand(benchmark::State& state)
{
    World& world = SharedWorld();
    RMEntityFaction& faction = world.Faction();
    for (auto _ : state)
    {
        for (const RMEntityFaction::BrigadeLink& link : world.Links())
            faction.AddBrigade(link);
        for (uint32_t id : world.Ids())
            faction.RemoveBrigade(id);
        benchmark::DoNotOptimize(faction.GetBrigades().size());
    }
    ReportPerOperation(state, state.iterations() * 2ull * Brigades);
}
BENCHMARK(AddAndRemoveFiveThousand)->Unit(benchmark::kMicrosecond);

// Removal by id alone, from a full table, in an order unlike the filing order.
void RemoveByIdFromAFullTable(benchmark::State& state)
{
    World& world = SharedWorld();
    RMEntityFaction& faction = world.Faction();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const RMEntityFaction::BrigadeLink& link : world.Links())
            faction.AddBrigade(link);
        state.ResumeTiming();
        for (uint32_t k = 0; k < Brigades; ++k)
            faction.RemoveBrigade(world.Ids()[(k * 7919u) % Brigades]);
        benchmark::DoNotOptimize(faction.GetBrigades().size());
    }
    ReportPerOperation(state, state.iterations() * Brigades);
}
BENCHMARK(RemoveByIdFromAFullTable)->Unit(benchmark::kMicrosecond);

// The cursor once round the full table, reading each brigade it passes.
void CursorWalkOverFiveThousand(benchmark::State& state)
{
    World& world = SharedWorld();
    RMEntityFaction& faction = world.Faction();
    for (const RMEntityFaction::BrigadeLink& link : world.Links())
        faction.AddBrigade(link);
    for (auto _ : state)
    {
        for (uint32_t k = 0; k <= Brigades; ++k)
        {
            faction.AdvanceBrigadeCursor();
            const RMEntityFaction::BrigadeEntry* entry = faction.GetBrigadeCursorEntry();
            benchmark::DoNotOptimize(entry != nullptr ? entry->brigade.Get() : nullptr);
        }
    }
    ReportPerOperation(state, state.iterations() * (Brigades + 1ull));
    for (uint32_t id : world.Ids())
        faction.RemoveBrigade(id);
}
BENCHMARK(CursorWalkOverFiveThousand)->Unit(benchmark::kMicrosecond);
} // namespace
