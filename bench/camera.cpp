// Benchmark: the strategy camera's placement over a steep hill, one step of a camera path flight, and loading
// a cubic path.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicPath.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/TerrainTestMap.h"
#include "vx5/2d/VX5PathData.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<VX5PathSegment> ZoomPath()
{
    std::unique_ptr<VX5PathSegment> head;
    VX5ParsePathData("M 4 3 C 30 12 300 400 800 1300 L 1000 1700", &VX5AppendPathData, &head);
    return head;
}

// A path of 40 points on a cubic uniform curve, with linear timings of a minute.
VX5XMLTree CubicPath()
{
    std::string curve = "<CameraPath><degree>3</degree><type>uniform</type>";
    for (int32_t i = 0; i < 40; ++i)
        curve += "<weight>1</weight>";
    for (int32_t i = 0; i < 40; ++i)
        curve += "<point>" + std::to_string(600 + 5 * i) + " " + std::to_string(600 + (i % 7) * 9) + " " +
                 std::to_string(40 + (i % 5) * 10) + "</point>";
    curve += "</CameraPath>";
    const std::string target =
        "<TargetPath><degree>1</degree><type>uniform</type><weight>1</weight><weight>1</weight>"
        "<point>700 700 0</point><point>720 720 0</point></TargetPath>";
    const std::string timing = "<degree>1</degree><type>uniform</type><weight>1</weight><weight>1</weight>"
                               "<point>0 0</point><point>60000 1</point>";
    return VX5XMLTree("<path>" + curve + target + "<CameraIPO>" + timing + "</CameraIPO><TargetIPO>" +
                          timing + "</TargetIPO></path>",
                      false);
}

void LoadCubicPath(benchmark::State& state)
{
    const VX5XMLTree document = CubicPath();
    CameraLogic camera;
    for (auto _ : state)
        camera.LoadCameraPath(document);
}
BENCHMARK(LoadCubicPath)->Unit(benchmark::kMillisecond);

void FlightStep(benchmark::State& state)
{
    CameraLogic camera;
    camera.SetZoomPath(ZoomPath());
    camera.LoadCameraPath(CubicPath());
    CameraLogic::Action* flight = camera.GetAction(CameraLogic::SlotPath);
    for (auto _ : state)
    {
        // Microsecond steps: the flight never reaches its end here.
        flight->LateUpdate(0.001f, nullptr);
        benchmark::DoNotOptimize(camera.GetFocus());
    }
}
BENCHMARK(FlightStep)->Unit(benchmark::kMicrosecond);

// The camera 5 units behind the top of a hill that rises 250 units over two cells: the terrain
// test finds it at once, and the search runs all its passes.
void UpdateCameraOverSteepHill(benchmark::State& state)
{
    TempFolder folder;
    auto application = std::make_unique<RMApp>(nullptr);
    RMSetUpLoadingApplication(*application, folder.Path());
    auto* game = new RMGame(application.get());
    application->SetGame(game);
    AttachHeadlessDisplay(*application, 640, 480);
    application->VX5App::Init();
    game->VX5Game::Prepare();
    auto engine = std::make_unique<VX5TerrainEngine>();
    TerrainTestMap::Options options;
    options.samples = 9;
    options.patchesU = 4;
    options.patchesV = 4;
    options.height = [](uint32_t i, uint32_t j)
    {
        const int32_t di = static_cast<int32_t>(i) - 16;
        const int32_t dj = static_cast<int32_t>(j) - 16;
        return std::max(250 - 125 * std::max(std::abs(di), std::abs(dj)), 0);
    };
    auto map = std::make_unique<TerrainTestMap>(application.get(), *engine, options);
    game->SetTerrainEngine(std::move(engine));
    CameraLogic& camera = game->GetStrategyCamera();
    camera.SetZoomPath(ZoomPath());
    camera.SetFocus(VX5Vector(160.0f, 160.0f));
    camera.SetAngle(0.0f);
    for (auto _ : state)
    {
        camera.SetZoomLinear(1.0f);
        camera.UpdateCamera(0.0f, nullptr);
    }
    state.counters["linear zoom"] = camera.GetZoomLinear();
    // The map's patch types go first, while the engine still holds the patches.
    map.reset();
    application.reset();
}
BENCHMARK(UpdateCameraOverSteepHill)->Unit(benchmark::kMicrosecond);
} // namespace
