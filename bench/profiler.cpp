// Benchmarks of the per-frame costs of the profiler and the clock.
#include "vx5/Core/VX5Clock.h"
#include "vx5/VX5Profiler.h"

#include "platform/PlatformClock.h"

#include <benchmark/benchmark.h>

// While recording is off a scope must cost no more than its state tests.
static void BM_ProfilerScopeWhileOff(benchmark::State& state)
{
    for (auto _ : state)
    {
        const VX5ProfilerScope scope("RMCity::GetRenderObjects", 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProfilerScopeWhileOff);

// While recording, each section costs one counter reading and one list entry; frames of a
// hundred sections approximate a real frame.
static void BM_ProfilerFrameOfHundredSections(benchmark::State& state)
{
    PlatformSteadyClock clock;
    VX5Profiler profiler(clock);
    profiler.SetEnabled(true);
    for (auto _ : state)
    {
        profiler.NextFrame();
        for (int i = 0; i < 100; ++i)
        {
            profiler.BeginSection("section", 1);
            profiler.EndSection();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ProfilerFrameOfHundredSections)->Iterations(2000);

static void BM_ClockGetSeconds(benchmark::State& state)
{
    const VX5Clock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.GetSeconds());
}
BENCHMARK(BM_ClockGetSeconds);
