// Benchmark: making and destroying 2,000 brigades of the sample's kinds in a running game; the figure to reach is 50 us a brigade made and destroyed.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 2000;
constexpr double TargetMicrosecondsPerBrigade = 50.0;

// An application with its running game and one brigade type per sample kind (plain, general,
// worker, catapult, sheep, migrant, caravan, trireme, escort, slave), each with an article whose
// name and tooltip the game's string table holds.
class Army
{
public:
    Army() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        for (const char* name : {"Brigade_Bench", "Brigade_Bench::NAME", "Brigade_Bench::TOOLTIP"})
        {
            std::string key = name;
            strings.AddString(key, name, name + std::strlen(name), true);
        }
        for (int32_t subclass = 0; subclass < 10; ++subclass)
        {
            auto type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
            type->subclass = subclass;
            type->article = strings.FindIndex("Brigade_Bench");
            type->consts[RMBrigadeType::ConstInitiative] = static_cast<float>(subclass % 5);
            type->consts[RMBrigadeType::ConstMeleeDamagePerDay] = subclass % 2 == 0 ? 1.0f : 0.0f;
            m_types.push_back(std::move(type));
        }
    }

    RMBrigadeType& Type(uint32_t k) { return *m_types[k % m_types.size()]; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::vector<std::unique_ptr<RMBrigadeType>> m_types;
};

void MakeAndDestroyTwoThousandBrigades(benchmark::State& state)
{
    Army army;
    std::vector<std::unique_ptr<RMBrigade>> made;
    made.reserve(Brigades);
    for (auto _ : state)
    {
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            RMBrigadeType& type = army.Type(k);
            type.IncrementUseCount();
            made.emplace_back(type.CreateInstance());
        }
        benchmark::DoNotOptimize(made.back().get());
        made.clear();
    }
    // Seconds per brigade made and destroyed (shown with its SI prefix: "u" for microseconds).
    state.counters["per_brigade"] = benchmark::Counter(static_cast<double>(state.iterations()) * Brigades,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us_per_brigade"] = TargetMicrosecondsPerBrigade;
    state.SetItemsProcessed(state.iterations() * Brigades);
}
BENCHMARK(MakeAndDestroyTwoThousandBrigades)->Unit(benchmark::kMillisecond);
} // namespace
