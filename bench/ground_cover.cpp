// Benchmarks of the ground cover: generating the sample game's three types' patch meshes from its
// tufts (target: all three within 50 ms), a later start that finds them in the user's cache
// (target: within 5 ms), the world scene's DrawGroundCover2 over 50 visible patches of 16 instances
// each with their bone uploads through the sample's own ground-cover shaders, and the water draw's choice and staging of 500 regions (each in
// microseconds; with the rest of the frame within 8 ms).
#include "BenchWorldScene.h"
#include "game/scene/RMGroundCover.h"
#include "game/scene/RMGroundCoverCache.h"
#include "game/scene/RMGroundCoverInstance.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/scene/RMWaterSelection.h"
#include "game/scene/RMWaterSurface.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The world application with the sample's ground-cover definitions and meshes, its generated patches
// kept quiet.
struct GroundCoverWorld : WorldApplication
{
    GroundCoverWorld()
    {
        PlatformSetDebugSink([](const std::string&) {});
        for (const char* mesh : {"gctuft", "gctuftlong", "gcflower", "gcbush", "gccroprow"})
        {
            VX5XMLTree definition;
            definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes/groundcover" / (std::string(mesh) + ".xnt")).wstring());
            VX5EntitySpec spec;
            application->GetEntityManager()->DefineTypeFromElement(definition, spec);
        }
        std::ifstream in(SampleGameDir() / "Resources/data/groundcover.xnt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        folder.Write("resources/data/groundcover.xnt", text.str());
        for (const char* image : {"grass.dds", "clover.dds", "earth.dds"})
        {
            std::ifstream texture(SampleGameDir() / "Resources/images/terrain" / image, std::ios::binary);
            std::ostringstream bytes;
            bytes << texture.rdbuf();
            folder.Write(std::string("resources/images/terrain/") + image, bytes.str());
        }
    }
    ~GroundCoverWorld() { PlatformSetDebugSink({}); }

    // The sample's own shaders of the ground-cover slots (7 to 12) in place of the flat passes, so that
    // the draw sets the constants and bones those shaders take.
    void UseSampleGroundCoverShaders()
    {
        const auto files = ShaderSlot::ChooseFiles(application->GetSettings());
        for (uint32_t slot = FirstGroundCoverSlot; slot <= LastGroundCoverSlot; ++slot)
        {
            std::ifstream in(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders" / files[slot],
                             std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            folder.Write(std::string("resources/shaders/") + files[slot], text.str());
        }
        // The engine's own parameters (Position, TexClr and the rest), which those shaders bind; the
        // scene has read its slots' flat passes already.
        VX5ShaderManager& shaders = *application->GetShaderManager();
        if (!shaders.RegisterBuiltInParams(application.get()))
            throw std::runtime_error("the shader manager took no built-in parameters");
        shaders.ReloadShaders();
    }
    static constexpr uint32_t FirstGroundCoverSlot = 7;
    static constexpr uint32_t LastGroundCoverSlot = 12;

    // The sample's types read afresh, as a new game load does.
    RMGame& FreshTypes() const
    {
        RMGame& game = *application->GetGame();
        game.LoadGroundCover();
        return game;
    }
};

void GenerateSampleTypes(benchmark::State& state)
{
    GroundCoverWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        RMGame& game = world.FreshTypes();
        state.ResumeTiming();
        // No cache: each patch is generated and defined anew under its own anonymous name.
        for (const auto& type : game.GetGroundCoverTypes())
            RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    }
    state.SetLabel("target: within 50 ms");
}
BENCHMARK(GenerateSampleTypes)->Unit(benchmark::kMillisecond)->Iterations(10);

void FindCachedSampleTypes(benchmark::State& state)
{
    GroundCoverWorld world;
    const RMGroundCoverCache cache(world.folder.Path() / "cache");
    for (const auto& type : world.FreshTypes().GetGroundCoverTypes())
        RMGroundCover(*type, cache).BuildAllPatchMeshes(nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        RMGame& game = world.FreshTypes();
        state.ResumeTiming();
        // A later start: the cached definitions read and every patch found under its cache name.
        cache.LoadDefinitions(*world.application->GetEntityManager());
        for (const auto& type : game.GetGroundCoverTypes())
            RMGroundCover(*type, cache).BuildAllPatchMeshes(nullptr);
    }
    state.SetLabel("target: within 5 ms");
}
BENCHMARK(FindCachedSampleTypes)->Unit(benchmark::kMillisecond)->Iterations(20);

void DrawGroundCover(benchmark::State& state)
{
    GroundCoverWorld world;
    world.UseSampleGroundCoverShaders();
    RMGame& game = world.FreshTypes();
    world.scene->CacheResources();
    std::vector<RMGroundCoverInstance> instances(50 * 16);
    for (size_t k = 0; k < instances.size(); ++k)
    {
        instances[k].patchIndex = static_cast<uint8_t>(k % 8);
        instances[k].column = static_cast<int32_t>(k % 40) * 8;
        instances[k].row = static_cast<int32_t>(k / 40) * 8;
        instances[k].flags = RMGroundCoverInstance::ReflectFlag;
    }
    std::vector<RMGroundCoverInstance*>& list = world.scene->GroundCoverList(0, 0);
    for (RMGroundCoverInstance& instance : instances)
        list.push_back(&instance);
    // The game's camera, which the fade distances are measured from.
    if (game.GetCamera() == nullptr && !game.VX5Game::Prepare())
    {
        state.SkipWithError("the game has no camera");
        return;
    }
    game.GetCamera()->SetPosition(VX5Vector3D(10.0f, 5.0f, 10.0f));
    // The draws of one call, so that a draw that gives up early is not timed as a fast one.
    PlatformGraphicsCallLog& log =
        static_cast<PlatformHeadlessGraphicsDevice*>(world.application->GetDisplay()->GetDevice())->GetCallLog();
    log.Clear();
    world.scene->DrawGroundCover2(nullptr, 0);
    const auto draws = std::count_if(log.GetRecords().begin(), log.GetRecords().end(), [](const auto& record)
                                     { return record.call == PlatformGraphicsCall::DrawIndexedPrimitive; });
    if (draws == 0)
    {
        state.SkipWithError("the ground cover drew nothing");
        return;
    }
    // The device's record of every call is a test's, not a frame's, cost.
    log.SetEnabled(false);
    for (auto _ : state)
        world.scene->DrawGroundCover2(nullptr, 0);
    log.SetEnabled(true);
    state.counters["draws"] = static_cast<double>(draws);
    state.SetLabel("50 patches x 16 instances, the sample's slot shaders; the frame's target: within 8 ms");
}
BENCHMARK(DrawGroundCover)->Unit(benchmark::kMicrosecond);

void ChooseWater(benchmark::State& state)
{
    std::vector<RMWaterSurface> surfaces(500);
    for (size_t k = 0; k < surfaces.size(); ++k)
    {
        const float x = static_cast<float>(k % 25) * 4.0f;
        const float z = static_cast<float>(k / 25) * 4.0f;
        for (const auto& [dx, dz] : {std::pair{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 3.0f}, {3.0f, 0.0f}, {3.0f, 3.0f}, {0.0f, 3.0f}})
            surfaces[k].triangles.push_back({x + dx, 0.0f, z + dz, 0xFF2060C0});
        for (const auto& [u, v] : {std::pair{z, x}, {z, x + 3.0f}, {z + 3.0f, x + 3.0f}, {z + 3.0f, x}})
            surfaces[k].outline.AddPoint(VX5Vector(u, v));
    }
    std::vector<RMWaterVertex> staging(RMWaterSelection<RMWaterSurface>::VertexBudget);
    const VX5Vector focus(40.0f, 50.0f);
    for (auto _ : state)
    {
        // The water draw's own work before its one draw call: the choice and the staging.
        RMWaterSelection<RMWaterSurface> chosen;
        for (const RMWaterSurface& surface : surfaces)
            chosen.Offer(surface.DistanceTo(focus), static_cast<uint32_t>(surface.triangles.size()), &surface);
        uint32_t total = 0;
        chosen.ForEachNearestFirst([&](const RMWaterSurface* water, uint32_t count) {
            std::copy_n(water->triangles.begin(), count, staging.begin() + total);
            total += count;
        });
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel("500 regions; the frame's target: within 8 ms");
}
BENCHMARK(ChooseWater)->Unit(benchmark::kMicrosecond);
} // namespace
