// Benchmark: one frame of the script manager with many blocked scripts, and reading a long script text.
#include "platform/PlatformClock.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
class IdleHost : public VX5ScriptHost
{
public:
    VX5App* GetApplication() override { return nullptr; }
    void SetDebugMode(bool) override {}
    void SetQuitFlag() override {}
    void OnDeviceReset() override {}
    void ReloadShaders() override {}
    bool HasGame() const override { return false; }
    VX5ScriptWindows* GetScriptWindows() override { return nullptr; }
};

// A frame costs a profiler section and a name per running script; with the profiler off the
// sections cost one state test each.
void ThinkWithBlockedScripts(benchmark::State& state)
{
    PlatformFakeClock clock;
    VX5Profiler profiler(clock);
    IdleHost host;
    VX5ScriptManager manager(host, profiler);
    for (int64_t i = 0; i < state.range(0); ++i)
        manager.RunScriptText(L"delay 1e30; echo never",
                              L"quest objective " + std::to_wstring(i) + L"@complete");
    for (auto _ : state)
        manager.Think(16.0f, 16.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ThinkWithBlockedScripts)->Arg(100)->Arg(1000);

void ReadScriptText(benchmark::State& state)
{
    IdleHost host;
    VX5ScriptManager manager(host);
    std::wstring text;
    for (int i = 0; i < 1000; ++i)
        text += L"echo \"line " + std::to_wstring(i) + L"; still the line\"; delay 10\n";
    for (auto _ : state)
    {
        VX5Script script(&manager);
        manager.ReadScriptText(script, text);
        benchmark::DoNotOptimize(script.GetCommands().size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(ReadScriptText);
} // namespace
