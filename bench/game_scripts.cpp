// Benchmark: one frame of 200 running game scripts blocked in "wait", and a saved game's 5,000 waiting lines read back and written again.
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
constexpr uint32_t Scripts = 200;
constexpr uint32_t SavedLines = 5000;
constexpr float FrameMs = 1000.0f / 60.0f;
// Targets on one core: the frame of 200 scripts within 0.2 ms, the 5,000 lines within 20 ms.
constexpr double FrameBudgetMs = 0.2;
constexpr double LinesBudgetMs = 20.0;

// An application with its running game, whose script manager has the game's commands.
class Running
{
public:
    Running() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
    }

    RMGame& Game() { return *m_game; }
    VX5ScriptManager& Manager() { return m_application->GetScriptManager(); }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};

void ThinkTwoHundredWaitingScripts(benchmark::State& state)
{
    Running running;
    for (uint32_t k = 0; k < Scripts; ++k)
        running.Manager().RunScriptText(L"wait 1000000", L"waiting " + std::to_wstring(k));
    running.Game().GetGameTime().Advance(FrameMs);
    for (auto _ : state)
        running.Manager().Think(FrameMs, running.Game().GetGameTime().GetScaledFrameTime());
    if (running.Manager().GetScripts().size() != Scripts)
        state.SkipWithError("a script stopped waiting");
    state.counters["budget_ms"] = FrameBudgetMs;
    state.SetItemsProcessed(state.iterations() * Scripts);
}
BENCHMARK(ThinkTwoHundredWaitingScripts)->Unit(benchmark::kMicrosecond);

void ReadAndWriteFiveThousandWaitingLines(benchmark::State& state)
{
    Running running;
    std::wstring saved;
    for (uint32_t k = 0; k < SavedLines; ++k)
        saved += L"wait " + std::to_wstring(k % 97 + 1) + L".5\n";
    std::wstring written;
    for (auto _ : state)
    {
        VX5Script script(&running.Manager());
        running.Manager().ReadScriptLines(script, saved);
        running.Manager().WriteScriptText(script, written);
        benchmark::DoNotOptimize(written.size());
    }
    if (written != saved)
        state.SkipWithError("the lines did not write back as they were read");
    state.counters["budget_ms"] = LinesBudgetMs;
    state.SetItemsProcessed(state.iterations() * SavedLines);
}
BENCHMARK(ReadAndWriteFiveThousandWaitingLines)->Unit(benchmark::kMillisecond);
} // namespace
