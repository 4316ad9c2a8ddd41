// Benchmark of the cities' wall objects: 60 cities of 40 wall points each, their walls complete and
// standing with the sample's wall, tower and gate meshes, brought in line with their unchanged wall
// level as every city update does. The figure to reach on one core: 5 µs a city.
#include "game/app/RMApp.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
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
} // namespace

BENCHMARK(UnchangedWallsOfSixtyCities)->Unit(benchmark::kMicrosecond);
