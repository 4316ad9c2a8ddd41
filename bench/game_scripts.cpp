// Benchmark: one frame of 200 running game scripts blocked in "wait", a saved game's 5,000 waiting lines read back and written again, and one frame of a script of 100 "addnewstag" lines.
#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"
#include "game/world/RMTagBase.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5ScriptManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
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
constexpr uint32_t NewsLines = 100;
// Target on one core: the 100 news lines within 2 ms, look-ups and mark-up included.
constexpr double NewsBudgetMs = 2.0;

// An application with its running game, whose script manager has the game's commands.
class Running
{
public:
    Running() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
    }

    RMGame& Game() { return *m_game; }
    RMApp* Application() { return m_application.get(); }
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
// A news page in the game's table, filed as the language file files one: the page text, with its
// title and command under the page's name; and the news tag's title format.
constexpr const char* NewsNames[] = {
    "COMMAND",  "Formatting",           "NewsBench",          "TITLE",
    "tagevent", "Formatting::tagevent", "NewsBench::COMMAND", "NewsBench::TITLE"};
struct NewsText
{
    const char* name;
    const char* text;
};
constexpr NewsText NewsTexts[] = {
    {"NewsBench", "<p>Scouts report <b>riders</b> on the fell road.</p>"},
    {"NewsBench::TITLE", "Scouts return"},
    {"NewsBench::COMMAND", "Read the report"},
    {"Formatting::tagevent", "News: %TEXT%"},
};

void OneFrameOfAHundredNewsLines(benchmark::State& state)
{
    Running running;
    VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    strings.RegisterNames(NewsNames, VX5MakeNameCodes(NewsNames));
    for (const NewsText& entry : NewsTexts)
    {
        std::string key = entry.name;
        strings.AddString(key, entry.text, entry.text + std::char_traits<char>::length(entry.text), true);
    }
    RMEntityGameScene scene(running.Application());
    std::wstring text;
    for (uint32_t k = 0; k < NewsLines; ++k)
        text += L"addnewstag string:NewsBench " + std::to_wstring(k % 8) + L" -page NewsBench -lifespan 2\n";
    size_t posted = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The last frame's tags go before the notices they show.
        for (const auto& tag : scene.GetTags())
            scene.RemoveTag(*tag);
        scene.UpdateTags(0.0f);
        running.Game().GetNotices().clear();
        running.Manager().RunScriptText(text, L"news");
        state.ResumeTiming();
        running.Manager().Think(FrameMs, FrameMs);
        posted = running.Game().GetNotices().size();
    }
    if (posted != NewsLines || !running.Manager().GetScripts().empty())
        state.SkipWithError("the frame did not post every news line");
    state.counters["tags"] = static_cast<double>(scene.GetTags().size());
    state.counters["budget_ms"] = NewsBudgetMs;
    state.SetItemsProcessed(state.iterations() * NewsLines);
}
BENCHMARK(OneFrameOfAHundredNewsLines)->Unit(benchmark::kMicrosecond);
} // namespace
