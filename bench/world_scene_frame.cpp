// Benchmark of the world scene's whole frame (the world think, the render objects, the render-to-texture
// passes and the screen pass) over a map of 64 x 64 terrain patches made through the map records, with
// 1,000 props, 500 buildings and 2,000 units in 200 brigades strewn over the 300 x 300 units around the
// map's centre, the strategy camera over the centre at zoom 20, 40 and 60 (the sample's camera file) and
// the blend set directly in each of its bands. The sample game's shaders, images, screen and map planes
// and plain building are used; props carry a one-triangle mesh, units a square.
// On the headless device: CPU time a frame, with the draw calls, the bytes uploaded (buffer ranges and
// shader constants) and the objects filed per frame. Figure to reach on one core: 8 ms a frame.
// On the OpenGL device through Mesa's llvmpipe under a virtual display of our own (Xvfb, started when
// no display is named) at 800 x 600: frames a second, with 60 as the aim.
#include "BenchFrameWorld.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMEntityGameScene.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/DDSSamples.h"
#include "support/GUITestApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TerrainTestMap.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5FileReference.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t PatchSamples = 9;
constexpr float PatchSpacing = 10.0f;
constexpr uint32_t Patches = 64;
constexpr float MapSide = PatchSpacing * static_cast<float>((PatchSamples - 1) * Patches);
constexpr float CrowdSide = 300.0f;
constexpr int64_t Props = 1000;
constexpr uint32_t Brigades = 200;
constexpr uint32_t UnitsPerBrigade = 10;
constexpr int WarmUpFrames = 125;
// The sample's plain building with its meshes and banner.
constexpr const char* SampleBuildingFiles[] = {
    "meshes/building plain.xnt", "meshes/building plain low.xnt", "meshes/building ruins.xnt",
    "meshes/building scaffold.xnt", "meshes/building miniature.xnt", "meshes/banner flap.xnt",
    "meshes/banner bones.xnt", "buildings/plain building.xnt"};
// The sample's meshes of the scene's screen plane and strategy-map planes.
constexpr const char* SamplePlaneFiles[] = {"shadow plane.xnt", "map plane.xnt", "map background plane.xnt"};

// The OpenGL device in a window of 800 x 600 on the display named by DISPLAY, with the resource and
// shader managers.
void AttachOpenGLScreen(VX5App& application)
{
    auto* display = new VX5Display(&application);
    application.SetDisplay(display);
    display->Create(std::make_unique<PlatformSDLWindow>(), 800, 600, 0, 0, false);
    if (display->GetDevice() == nullptr || display->GetDevice()->IsHeadless())
        throw std::runtime_error("The OpenGL device could not be made.");
    auto* resources = new VX5ResourceManager();
    application.SetResourceManager(resources);
    resources->Init(&application);
    application.SetShaderManager(new VX5ShaderManager(&application));
}

// A virtual display of this program's own (Xvfb on a free display number), named by DISPLAY while it
// lives, when no display is named already.
class PrivateVirtualDisplay
{
public:
    PrivateVirtualDisplay()
    {
        if (HasDisplay())
            return;
        int ready[2];
        if (pipe(ready) != 0)
            throw std::runtime_error("No pipe for the virtual display.");
        m_server = fork();
        if (m_server == 0)
        {
            // The server goes with this program, however it ends, and keeps its output to itself.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (m_server < 0 || number.empty())
        {
            Stop();
            throw std::runtime_error("The virtual display did not start (is Xvfb installed?).");
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        m_named = true;
    }
    ~PrivateVirtualDisplay() { Stop(); }
    PrivateVirtualDisplay(const PrivateVirtualDisplay&) = delete;
    PrivateVirtualDisplay& operator=(const PrivateVirtualDisplay&) = delete;

private:
    void Stop()
    {
        if (m_named)
            unsetenv("DISPLAY");
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
        m_server = -1;
    }

    pid_t m_server = -1;
    bool m_named = false;
};

// What the scene reads as it is added: the sample game's shaders in place of the flat ones of the slots,
// its images, planes, plain building and camera file; and the terrain engine's colour map, one white
// texel a quarter.
void WriteSampleFiles(WorldApplication& world)
{
    const std::filesystem::path shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
    for (const std::filesystem::directory_entry& shader : std::filesystem::directory_iterator(shaders))
        world.folder.Write("resources/shaders/" + shader.path().filename().string(), ReadWholeFile(shader.path()));
    const std::filesystem::path images = SampleGameDir() / "Resources/images";
    for (const std::filesystem::directory_entry& image : std::filesystem::recursive_directory_iterator(images))
        if (image.is_regular_file())
            world.folder.Write("resources/images/" + std::filesystem::relative(image.path(), images).generic_string(),
                               ReadWholeFile(image.path()));
    for (const char* file : SamplePlaneFiles)
    {
        world.folder.Write(std::string("resources/entities/") + file,
                           ReadWholeFile(SampleGameDir() / "Resources/Entities/meshes" / file));
        const std::string path = std::string("resources\\entities\\") + file;
        world.application->GetEntityManager()->LoadEntityFile(VX5FileReference(std::wstring(path.begin(), path.end())));
    }
    for (const char* file : SampleBuildingFiles)
        DefineEntityTypes(*world.application, ReadWholeFile(SampleGameDir() / "Resources/Entities" / file));
    world.folder.Write("resources/data/camera.xnt", ReadWholeFile(SampleGameDir() / "Resources/data/camera.xnt"));
    world.folder.Write("resources/images/terrain/terrainclr.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
}

const VX5EntitySpec SampleBuilding{.className = "building", .typeName = "plainbuilding"};
const BenchLand Crowd{VX5Vector((MapSide - CrowdSide) / 2.0f, (MapSide - CrowdSide) / 2.0f), CrowdSide};

// The crowded world over the big map, its camera over the centre (the sample's texts loaded, which its
// buildings name).
struct FullFrameWorld : BenchFrameWorld
{
    explicit FullFrameWorld(const std::function<void(VX5App&)>& attachScreen = AttachBenchHeadlessScreen)
        : BenchFrameWorld(Props, 0, Crowd, WorldApplicationSetup{attachScreen, WriteSampleFiles}, &SampleBuilding)
    {
        RMGame& game = *application->GetGame();
        TerrainTestMap::Options options;
        options.samples = PatchSamples;
        options.spacing = PatchSpacing;
        options.patchesU = Patches;
        options.patchesV = Patches;
        // Gentle slopes, so that the sun lights some sides and not others.
        options.height = [](uint32_t i, uint32_t j) { return static_cast<int32_t>((i * 7 + j * 3) % 4); };
        map = std::make_unique<TerrainTestMap>(application.get(), *game.GetTerrainEngine(), options);
        game.GetTerrainEngine()->Init(application.get());
        // As the scene gives it when it is added over a loaded map.
        game.GetTerrainEngine()->SetCamera(game.GetCamera());
        AddBrigades();
        CameraLogic& camera = game.GetStrategyCamera();
        camera.SetFocus(VX5Vector(MapSide / 2.0f, MapSide / 2.0f));
        camera.SetAngle(0.0f);
    }

    // Brigades of ten units each in a row at their centres, cached, found and in sight.
    void AddBrigades()
    {
        for (uint32_t b = 0; b < Brigades; ++b)
        {
            const VX5Vector at = Crowd.RandomPoint(random);
            std::vector<VX5Vector> points;
            for (uint32_t u = 0; u < UnitsPerBrigade; ++u)
                points.emplace_back(at.x + 0.6f * static_cast<float>(u), at.y);
            parts.MadeBrigade(at, points);
        }
    }
    // The camera at the zoom, placed at once.
    void Zoom(float zoom) const
    {
        CameraLogic& camera = application->GetGame()->GetStrategyCamera();
        camera.SetZoom(zoom);
        camera.UpdateCamera(0.0f, scene);
    }
    // One frame at the blend, between the device's scene calls, shown when present is asked.
    void DrawFrame(float blend, bool present) const
    {
        PlatformGraphicsDevice& device = *application->GetDisplay()->GetDevice();
        scene->SetStrategyMapBlend(blend);
        device.BeginScene();
        device.Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, 0xFF000000u, 1.0f, 0);
        Frame();
        device.EndScene();
        if (present)
            application->GetDisplay()->PresentDevice();
    }

    std::unique_ptr<TerrainTestMap> map;
    // The game's scene as the buildings ask for it when they come into view, to make their meshes for its
    // shaders: a stand-in made by code, never shown (the game's own needs the whole HUD), whose shaders
    // are none, so that the meshes are made for no shader in particular.
    RMEntityGameScene gameScene{application.get()};
    // Gone before the scene clears the game's lists, with their units.
    RMBrigadeSceneParts parts{application.get(), 6.0f};
};

// Arguments: zoom, blend in hundredths. The think may move the blend a little towards the zoom's
// own before the passes read it; the counter "blend" is the one the frame drew at.
void WorldSceneFrame(benchmark::State& state)
{
    const ScopedSampleGameStrings strings;
    FullFrameWorld world;
    const float blend = static_cast<float>(state.range(1)) / 100.0f;
    world.Zoom(static_cast<float>(state.range(0)));
    auto& device = *static_cast<PlatformHeadlessGraphicsDevice*>(world.application->GetDisplay()->GetDevice());
    PlatformGraphicsCallLog& log = device.GetCallLog();
    // The first frames load the shaders, cache the meshes and fade the props in (two seconds of
    // frames); the next is a steady one, counted.
    log.SetEnabled(false);
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        world.DrawFrame(blend, false);
    log.SetEnabled(true);
    log.Clear();
    const uint64_t uploadedBefore = device.GetUploadedBytes();
    world.DrawFrame(blend, false);
    double draws = 0.0;
    for (const PlatformGraphicsCallRecord& record : log.GetRecords())
        if (record.call == PlatformGraphicsCall::DrawPrimitive || record.call == PlatformGraphicsCall::DrawIndexedPrimitive)
            draws += 1.0;
    const double uploaded = static_cast<double>(device.GetUploadedBytes() - uploadedBefore);
    const double drawnAt = world.scene->GetStrategyMapBlend();
    const double filed = world.FiledObjects();
    log.SetEnabled(false);
    log.Clear();
    for (auto _ : state)
        world.DrawFrame(blend, false);
    state.counters["draws"] = draws;
    state.counters["uploaded_bytes"] = uploaded;
    state.counters["filed"] = filed;
    state.counters["blend"] = drawnAt;
    state.counters["target_us"] = 8000;
}
// Zoom 20 lies below the blend's start (always 0); zoom 40 in the blend's zooms; zoom 60 at its top.
BENCHMARK(WorldSceneFrame)
    ->ArgNames({"zoom", "blend"})
    ->Args({20, 0})
    ->Args({40, 0})
    ->Args({40, 30})
    ->Args({40, 60})
    ->Args({40, 90})
    ->Args({60, 90})
    ->Args({60, 100})
    ->Unit(benchmark::kMicrosecond);

// Not in a sanitized build, which only shows that the benchmarks run: there the leaks the system's window
// and OpenGL libraries leave behind cannot be told from ours (the scene's code runs there headless above).
#if !defined(__SANITIZE_ADDRESS__)
// The same frame on the OpenGL device, shown each time: real time, frames a second.
void WorldSceneFrameOnOpenGL(benchmark::State& state)
{
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    const PrivateVirtualDisplay display;
    const ScopedSampleGameStrings strings;
    FullFrameWorld world(AttachOpenGLScreen);
    const float blend = static_cast<float>(state.range(1)) / 100.0f;
    world.Zoom(static_cast<float>(state.range(0)));
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        world.DrawFrame(blend, true);
    for (auto _ : state)
        world.DrawFrame(blend, true);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["target_fps"] = 60;
}
BENCHMARK(WorldSceneFrameOnOpenGL)
    ->ArgNames({"zoom", "blend"})
    ->Args({20, 0})
    ->Args({40, 0})
    ->Args({60, 100})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
#endif
} // namespace
