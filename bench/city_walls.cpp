// Benchmark of the cities' wall objects and their turrets: 60 cities of 40 wall points each, their walls
// complete and standing with the sample's wall, tower and gate meshes and manned by the sample turret,
// brought in line with their unchanged wall level as every city update does; and one turret's target
// search among 50 hostile brigades in range. The figures to reach on one core: 5 µs a city, 50 µs a
// search.
#include "BenchUnitWorld.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatch.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr uint32_t Cities = 60;
constexpr uint32_t WallPoints = 40;
constexpr double TargetMicrosecondsPerCity = 5.0;
constexpr uint32_t Besiegers = 50;
constexpr double TargetMicrosecondsPerSearch = 50.0;

// The sample turret, its meshes and its skeleton, defined from the sample game's files.
void DefineSampleTurret(VX5EntityManager& entities)
{
    for (const char* file : {"meshes/turret base.xnt", "meshes/turret bow.xnt", "meshes/turret bones.xnt",
                             "buildings/turret.xnt"})
    {
        VX5XMLTree definition;
        definition.LoadFile((SampleGameDir() / "Resources/Entities" / file).wstring());
        VX5EntitySpec spec;
        entities.DefineTypeFromElement(definition, spec);
    }
}

class WalledCities
{
public:
    WalledCities() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        for (const char* file : {"city wall tall.xnt", "city wall tower.xnt", "city gate.xnt"})
        {
            VX5XMLTree definition;
            definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes" / file).wstring());
            VX5EntitySpec spec;
            entities->DefineTypeFromElement(definition, spec);
        }
        DefineSampleTurret(*entities);
        for (uint32_t k = 0; k < Cities; ++k)
        {
            auto city = std::make_unique<RMCity>(m_application.get());
            city->SetPosition(VX5Vector(static_cast<float>(k % 10) * 50.0f, static_cast<float>(k / 10) * 50.0f));
            for (uint32_t p = 0; p < WallPoints; ++p)
            {
                const float angle = static_cast<float>(p) * 2.0f * std::numbers::pi_v<float> / WallPoints;
                city->wallPoints.push_back(RMCity::WallPoint{10.0f * std::cos(angle), 10.0f * std::sin(angle), 0.0f, false});
            }
            city->ComputeRadius();
            city->CacheEntrances();
            city->SetWalls(1.0f);
            city->SetWallLevel(true);
            m_cities.push_back(std::move(city));
        }
    }
    ~WalledCities() { m_cities.clear(); }

    const std::vector<std::unique_ptr<RMCity>>& GetCities() const { return m_cities; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::vector<std::unique_ptr<RMCity>> m_cities;
};

void UnchangedWallsOfSixtyCities(benchmark::State& state)
{
    WalledCities cities;
    for (auto _ : state)
    {
        for (const std::unique_ptr<RMCity>& city : cities.GetCities())
            city->SetWallLevel(false);
        benchmark::ClobberMemory();
    }
    state.counters["target_us_per_city"] = TargetMicrosecondsPerCity;
    state.counters["seconds_per_city"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Cities,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/*
 A city of faction 2 keeps patch (0, 0), in which 50 brigades of faction 1 stand, one unit each, on
 a circle of radius 5 around its turret: all in range (60) and none near three quarters of it, so
 that every search looks at every brigade.
*/
class BesiegedTurret : public BenchUnitWorld
{
public:
    BesiegedTurret() : BenchUnitWorld(1, BenchSkeletonXML("benchbones", {"Idle"}), "benchbones", "", 20.0f)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constcitycatapultrange"))] = 60.0f;
        DefineSampleTurret(*Application().GetEntityManager());
        RMWorldPatch* patch = Game().FindGridCell(0, 0);
        m_city = std::make_unique<RMCity>(&Application());
        m_city->faction = 2;
        m_city->worldPatches = {patch};
        const VX5Vector centre(6.0f, 6.0f);
        for (uint32_t k = 0; k < Besiegers; ++k)
        {
            RMBrigade& brigade = AddBrigade(1);
            brigade.AssignID(0xFFFF, 0x20000);
            brigade.faction = 1;
            const float angle = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / Besiegers;
            const VX5Vector at(centre.x + 5.0f * std::cos(angle), centre.y + 5.0f * std::sin(angle));
            brigade.SetPosition(at);
            brigade.centre = at;
            brigade.radius = 1.0f;
            RMEntityUnit& unit = AddUnit(brigade);
            unit.SetPosition(at);
            unit.hitPoints = 20.0f;
            brigade.SetFlag(RMBrigade::FlagCached, true);
            patch->AddCmdObject(&brigade);
        }
        m_turret = RMEntityTurret::Create(Game(), {.className = "turret", .typeName = "smalltowerturret"});
        // The city is no entry of the game's lists here: a list of the benchmark's own links it.
        m_turret->Place(RMCmdObject::Link(m_owners.push_back(m_city.get())), centre, 0.0f,
                        std::numbers::pi_v<float>, VX5Vector(1.0f, 0.0f));
    }
    ~BesiegedTurret()
    {
        Game().GetTurrets().clear();
        m_owners.clear();
        m_city.reset();
    }

    RMEntityTurret& Turret() { return *m_turret.Get(); }

private:
    std::unique_ptr<RMCity> m_city;
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_owners{nullptr};
    RMEntityTurret::Link m_turret;
};

void TargetSearchAmongFiftyBesiegers(benchmark::State& state)
{
    BesiegedTurret world;
    RMEntityTurret& turret = world.Turret();
    for (auto _ : state)
    {
        turret.target = RMEntityTurret::UnitLink();
        turret.retargetTimer = 1.0f;
        turret.AcquireTarget();
        benchmark::DoNotOptimize(turret.target.Get());
    }
    if (turret.target.Get() == nullptr)
        state.SkipWithError("the turret found no target");
    state.counters["target_us_per_search"] = TargetMicrosecondsPerSearch;
}
} // namespace

BENCHMARK(UnchangedWallsOfSixtyCities)->Unit(benchmark::kMicrosecond);
BENCHMARK(TargetSearchAmongFiftyBesiegers)->Unit(benchmark::kMicrosecond);
