// Benchmark of the cities' food step: 60 cities, each holding 20 eating brigades, step their food over a day in the prelude phase; the figure to reach on one core is all 60 within 0.2 ms (the routes of the trade nodes are not part of it yet: the route supply controls are still to come).
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Times one pass of UpdateSupplyNetwork over the cities of a Cityscape that is built once, before
// the loop. Nothing is reset between iterations, so each pass starts from the state the last one
// left. Cityscape owns the cities and brigades, while the game's list and the cities are given raw
// pointers to them, which fixes the order of its teardown.
constexpr uint32_t Cities = 60;
constexpr uint32_t BrigadesPerCity = 20;
constexpr double TargetMilliseconds = 0.2;

class Cityscape
{
public:
    Cityscape()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_type(std::make_unique<RMBrigadeType>(m_application.get(), nullptr))
    {
        m_application->SetGame(m_game);
        m_game->SetGamePhase(RMGame::GamePhase::Game);
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constunitsupplyconsumption"))] = 0.1f;
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constcitysupplyreduction"))] = 0.5f;
        for (uint32_t k = 0; k < Cities; ++k)
        {
            auto city = std::make_unique<RMCity>(m_application.get());
            city->SetPosition(VX5Vector(static_cast<float>(k % 10) * 50.0f, static_cast<float>(k / 10) * 50.0f));
            m_entries.push_back(m_game->GetCities().Add(city.get(), false));
            // Set once and not refilled between passes, so the stock has to last for the whole
            // run.
            city->cargo[RMCmdObject::CargoSupplies].amount = 1.0e6f;
            for (uint32_t b = 0; b < BrigadesPerCity; ++b)
            {
                // One type serves all 1,200 brigades, and its use count goes up once for each
                // instance made.
                m_type->IncrementUseCount();
                m_brigades.emplace_back(m_type->CreateInstance());
                m_brigades.back()->SetUnitCount(12);
                city->AddGeneral(m_brigades.back().get());
            }
            m_cities.push_back(std::move(city));
        }
    }
    // Brigades go first, while the cities they were added to still exist; then the handles are
    // removed from the game's list, and only then are the cities destroyed.
    ~Cityscape()
    {
        m_brigades.clear();
        for (const auto& entry : m_entries)
            m_game->GetCities().Remove(entry);
        m_cities.clear();
    }

    const std::vector<std::unique_ptr<RMCity>>& GetCities() const { return m_cities; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    // Declared before the brigades and after the application, so it is destroyed between them.
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_entries;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

void FoodStepOfSixtyCities(benchmark::State& state)
{
    Cityscape cityscape;
    for (auto _ : state)
    {
        for (const std::unique_ptr<RMCity>& city : cityscape.GetCities())
            city->UpdateSupplyNetwork(1.0f);
        // Makes the compiler treat memory as read here, so it cannot drop the updates' writes.
        benchmark::ClobberMemory();
    }
    state.counters["target_ms"] = TargetMilliseconds;
    // The inverted rate is time divided by passes, in seconds: 1,000 passes in 0.2 s give 0.0002,
    // which equals the target of 0.2 in milliseconds.
    state.counters["seconds_per_pass"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(FoodStepOfSixtyCities)->Unit(benchmark::kMicrosecond);
