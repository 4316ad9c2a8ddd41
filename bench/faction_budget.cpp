// Benchmark: a faction's books with 40 cities, 200 buildings, 500 brigades and 8 alliances: the daily budget, the recruit count and the food cap.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Cities = 40;
constexpr uint32_t Buildings = 200;
constexpr uint32_t Brigades = 500;
constexpr uint32_t Alliances = 8;
// The figure to reach per budget: every change of a holding reruns it at once.
constexpr double TargetUs = 50.0;

// Writes into the global rule table, so a value outlasts the world that set it until
// RMResetGameRules runs in the destructor. The index is used as it comes, so the name must be one
// the table knows.
void SetRule(const char* name, float value)
{
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
}

// An application with its running game and nine factions; the first holds the cities, buildings
// (of every paying kind in turn) and brigades, and is allied with the eight others.
class World
{
public:
    World()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_buildingType(m_application.get(), nullptr)
    {
        // From here the world keeps m_game only as a plain pointer for access and does not delete
        // it itself.
        m_application->SetGame(m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&m_prototype, RMEntityFactionPrototype::ClassKeyword);
        // The bound is inclusive: k runs from 0 to 8, which makes nine factions, each with a type
        // name of its own, bench0 to bench8.
        for (uint32_t k = 0; k <= Alliances; ++k)
        {
            const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword,
                                     .typeName = "bench" + std::to_string(k)};
            entities->DefineType(spec);
            m_game->GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
            // The index equals the position in the game's list, so the faction that Faction()
            // takes from position 1 is also number 1 in the holdings' faction fields below.
            m_game->GetFactions().back()->SetIndex(k);
        }
        // Faction 0 is the migrants', whose food is never capped; the books' faction is 1.
        RMEntityFaction& faction = Faction();
        SetRule("constincomepercitypopperday", 0.5f);
        SetRule("constwall1cost", 3.0f);
        SetRule("constvillaincomeperday", 4.0f);
        SetRule("constmineincomeperday", 1.0f);
        SetRule("constfortcostperday", 2.0f);
        SetRule("constshrineincomeperday", 2.0f);
        SetRule("constoutpostcostperday", 1.0f);
        SetRule("constunitsupplyconsumption", 0.001f);
        for (uint32_t k = 0; k < Cities; ++k)
        {
            RMCity& city = *m_cities.emplace_back(std::make_unique<RMCity>(m_application.get()));
            city.AssignID(0xFFFF, 0x10000);
            city.faction = 1;
            // Populations run from 200 to 239 and walls cycle through 0, 1 and 2, so the cities do
            // not all bring the same figures to the budget: 14 have no walls, 13 have level 1 and
            // 13 have level 2.
            city.SetPopulation(200 + static_cast<int32_t>(k));
            city.SetWalls(static_cast<float>(k % 3));
            // The handle from the game's list is kept because two others need it: the faction
            // files the city by it, and the destructor takes the city out of the list with it.
            m_cityEntries.push_back(m_game->GetCities().Add(&city, false));
            faction.AddCity(m_cityEntries.back());
        }
        // This type is a member of the world, not one defined through the entity manager, so the
        // world takes a use of it itself before the first building is made on it.
        m_buildingType.IncrementUseCount();
        for (uint32_t k = 0; k < Buildings; ++k)
        {
            RMEntityBuilding& building = *m_buildings.emplace_back(MakeBuilding(k));
            building.AssignID(0xFFFF, 0x20000);
            building.faction = 1;
            building.SetStage(2.0f);
            m_buildingEntries.push_back(m_game->GetBuildings().Add(&building, false));
            faction.AddBuilding(m_buildingEntries.back());
        }
        entities->RegisterPrototype(&m_brigadePrototype, RMBrigadePrototype::ClassKeyword);
        const VX5EntitySpec brigadeSpec{.className = RMBrigadePrototype::ClassKeyword, .typeName = "bench"};
        entities->DefineType(brigadeSpec);
        VX5EntityBaseType* brigadeType = entities->FindType(brigadeSpec, RMBrigadeType::ClassId);
        // Set on the type, which all 500 brigades are created from, so one write gives each of
        // them its daily cost.
        static_cast<RMBrigadeType*>(brigadeType)->consts[RMBrigadeType::ConstCostPerDay] = 0.01f;
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            RMBrigade& brigade = *m_brigades.emplace_back(static_cast<RMBrigade*>(entities->CreateFromType(brigadeType)));
            brigade.AssignID(0xFFFF, 0x30000);
            brigade.faction = 1;
            // No Add to a game list here, unlike the cities and buildings: the brigade already
            // carries its link to the game's brigade list, and the faction files that link.
            faction.AddBrigade(brigade.gameListLink);
        }
        faction.AddBaseIncome(100000);
        // With nine factions the size check ends this loop at 8, so it makes seven alliances, with
        // 2 to 8. Faction 1 cannot ally with itself, and the call after the loop adds faction 0 as
        // the eighth.
        for (uint32_t k = 2; k <= Alliances + 1 && k < m_game->GetFactions().size(); ++k)
            faction.SetAlliance(k, 10, 0.0f, 0);
        faction.SetAlliance(0, 10, 0.0f, 0);
        // Counted last, once every city, building and brigade is filed.
        faction.RecountRecruits();
    }
    ~World()
    {
        // The order matters. The factions go first, since they hold the handles and links filed
        // above; then the game's lists let go of the objects, which are still alive; only then are
        // the objects themselves destroyed. Freeing the cities or buildings earlier would leave
        // the lists pointing at dead objects.
        m_game->GetFactions().clear();
        for (const auto& entry : m_cityEntries)
            m_game->GetCities().Remove(entry);
        for (const auto& entry : m_buildingEntries)
            m_game->GetBuildings().Remove(entry);
        m_game->GetBrigades().clear();
        m_brigades.clear();
        m_buildings.clear();
        m_cities.clear();
        // Puts the global rule table back, undoing the SetRule calls of the constructor.
        RMResetGameRules();
    }

    RMEntityFaction& Faction() { return *m_game->GetFactions()[1]; }
    const std::vector<std::unique_ptr<RMEntityBuilding>>& GetBuildings() const { return m_buildings; }
    const std::vector<std::unique_ptr<RMCity>>& GetCities() const { return m_cities; }

private:
    // The six kinds take turns by k. 200 is 33 rounds of six and two more, so there are 34 farms,
    // 34 villas and 33 of each other kind.
    std::unique_ptr<RMEntityBuilding> MakeBuilding(uint32_t k)
    {
        switch (k % 6)
        {
        case 0:
            return std::make_unique<RMEntityFarm>(&m_buildingType);
        case 1:
            return std::make_unique<RMEntityVilla>(&m_buildingType);
        case 2:
            return std::make_unique<RMEntityMine>(&m_buildingType);
        case 3:
            return std::make_unique<RMEntityFort>(&m_buildingType);
        case 4:
            return std::make_unique<RMEntityShrine>(&m_buildingType);
        default:
            return std::make_unique<RMEntityOutpost>(&m_buildingType);
        }
    }

    // Members are destroyed in reverse order, so the prototypes, declared first, outlive the
    // application whose entity manager they were registered with. The building type likewise comes
    // after the application it is built on and before the buildings that use it.
    RMEntityFactionPrototype m_prototype;
    RMBrigadePrototype m_brigadePrototype;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMEntityBuildingType m_buildingType;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

// Built on first use and shared by the three benchmarks, so the costly set-up is not repeated when
// the library calls a benchmark function again to settle its iteration count. Whatever one
// benchmark changes is still there for the next.
World& SharedWorld()
{
    static World world;
    return world;
}

void UpdateIncome(benchmark::State& state)
{
    RMEntityFaction& faction = SharedWorld().Faction();
    for (auto _ : state)
    {
        // Nothing changes between passes, so each one works the same books out anew. Reading the
        // expenses afterwards keeps the result in use.
        faction.UpdateIncome();
        benchmark::DoNotOptimize(faction.GetDailyExpenses());
    }
    state.counters["target_us"] = TargetUs;
}
BENCHMARK(UpdateIncome)->Unit(benchmark::kMicrosecond);

void RecountRecruits(benchmark::State& state)
{
    RMEntityFaction& faction = SharedWorld().Faction();
    for (auto _ : state)
    {
        // The brigades stay as filed, so each pass counts the same 500 again.
        faction.RecountRecruits();
        benchmark::DoNotOptimize(faction.GetHomeRecruitsUsed());
    }
}
BENCHMARK(RecountRecruits)->Unit(benchmark::kMicrosecond);

// Every holding restocked above the cap, then capped.
void CapFoodStocks(benchmark::State& state)
{
    World& world = SharedWorld();
    RMEntityFaction& faction = world.Faction();
    for (auto _ : state)
    {
        // Capping changes the stocks, so without a refill only the first pass would have anything
        // to cut. The refill brings the total to 300,000, from 40 cities at 5,000 and 200
        // buildings at 500, and is kept out of the timing.
        state.PauseTiming();
        for (const auto& city : world.GetCities())
            city->cargo[RMCmdObject::CargoSupplies].amount = 5000.0f;
        for (const auto& building : world.GetBuildings())
            building->cargo[RMCmdObject::CargoSupplies].amount = 500.0f;
        state.ResumeTiming();
        faction.CapFoodStocks();
        benchmark::DoNotOptimize(faction.GetFoodTotal());
    }
}
BENCHMARK(CapFoodStocks)->Unit(benchmark::kMicrosecond);
} // namespace
