// Benchmark: the terrain engine's choice of the visible patches and its layered draw of them on the
// headless device, over a world of 64 x 64 patches made through the map records.
#include "support/ShaderTestApplication.h"
#include "support/TerrainTestMap.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5ResourceManager.h"
#include "platform/PlatformGraphicsDevice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// 64 x 64 patches of 9 x 9 samples 10 apart (80 units a side); the camera stands 1500 units up
// over the world's centre and looks down at 45 degrees, so that far more than 50 patches lie
// under its footprint.
struct TerrainWorld
{
    TerrainWorld()
    {
        app.Init();
        TerrainTestMap::WriteEngineFiles(app);
        app.GetResourceManager()->CreateSharedVB(4u * 1024 * 1024);
        app.GetResourceManager()->CreateSharedIB(1u << 20);
        TerrainTestMap::Options options;
        options.samples = 9;
        options.patchesU = 64;
        options.patchesV = 64;
        options.height = [](uint32_t i, uint32_t j) { return static_cast<int32_t>((i * 7 + j * 3) % 200); };
        map = std::make_unique<TerrainTestMap>(&app, engine, options);
        engine.Init(&app);
        camera.SetFieldOfView(1.2f);
        camera.SetPosition(VX5Vector3D(2560.0f, 1500.0f, 2560.0f));
        camera.LookAt(4060.0f, 0.0f, 2560.0f);
        camera.Update();
        engine.SetCamera(&camera);
    }
    ~TerrainWorld() { map.reset(); }

    // What the world scene does for its terrain pass: the visible patches' vertex maps and buffers.
    void CacheVisible()
    {
        for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        {
            VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
            if (patch->GetVertexMaps().empty())
                patch->BuildVertexStreams();
            patch->CacheDeviceObjects(false, engine.GetDefaultShader());
        }
    }

    ShaderTestApplication app;
    VX5TerrainEngine engine;
    VX5Camera camera;
    std::unique_ptr<TerrainTestMap> map;
};

void UpdateVisibility(benchmark::State& state)
{
    TerrainWorld world;
    for (auto _ : state)
    {
        world.engine.UpdateVisibility(false);
        benchmark::DoNotOptimize(world.engine.GetVisibleCount());
    }
    state.counters["visible"] = static_cast<double>(world.engine.GetVisibleCount());
    state.counters["patches"] = static_cast<double>(world.engine.GetPatchCount());
}
BENCHMARK(UpdateVisibility)->Unit(benchmark::kMicrosecond);

void Draw(benchmark::State& state)
{
    TerrainWorld world;
    world.engine.UpdateVisibility(false);
    world.CacheVisible();
    world.app.Device().BeginScene();
    for (auto _ : state)
    {
        // The headless device keeps a log of every call: it is emptied outside the timing.
        state.PauseTiming();
        world.app.Device().GetCallLog().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.engine.Draw(nullptr, 0));
    }
    world.app.Device().EndScene();
    state.counters["visible"] = static_cast<double>(world.engine.GetVisibleCount());
}
BENCHMARK(Draw)->Unit(benchmark::kMicrosecond);
} // namespace
