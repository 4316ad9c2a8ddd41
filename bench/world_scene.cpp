// Benchmarks of the world scene: CacheResources with everything in place (every frame pays it; it
// should stay below 1 µs), one think of an empty game, a path ribbon along a 1,000-unit curved
// path (below 300 µs), and the whole frame of an empty game (think, render objects, the
// render-to-texture passes and the screen pass) in each blend band, with its draw calls; and the
// hover highlight of a frame with 500 brigades, 500 buildings and 200 cities in view (within
// 0.5 ms), and a drag box over that frame collecting its 250 boxes; and the debug overlays of every
// overlay flag with the debug text over that frame (within 4 ms).
#include "BenchWorldScene.h"
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMPathMesh.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlate.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
void BM_WorldSceneCacheResources(benchmark::State& state)
{
    WorldApplication world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.scene->CacheResources());
}
BENCHMARK(BM_WorldSceneCacheResources)->Unit(benchmark::kNanosecond);

void BM_WorldSceneThinkEmptyGame(benchmark::State& state)
{
    WorldApplication world;
    for (auto _ : state)
        world.scene->Think(16.0f);
}
BENCHMARK(BM_WorldSceneThinkEmptyGame)->Unit(benchmark::kMicrosecond);

// The frame at blend = argument / 100: the passes' CPU time over the headless device, and its
// draw calls as a counter.
void BM_WorldSceneFrameByBlend(benchmark::State& state)
{
    WorldApplication world;
    // The game's render camera, without the rest of a game's load: the passes draw from it.
    world.application->GetGame()->VX5Game::Prepare();
    world.application->GetShaderManager()->RegisterBuiltInParams(world.application.get());
    RMEntityWorldScene& scene = *world.scene;
    const auto frame = [&world] { world.Frame(); };
    scene.SetStrategyMapBlend(static_cast<float>(state.range(0)) / 100.0f);
    auto& log = static_cast<PlatformHeadlessGraphicsDevice*>(world.application->GetDisplay()->GetDevice())->GetCallLog();
    log.Clear();
    frame();
    double draws = 0.0;
    for (const PlatformGraphicsCallRecord& record : log.GetRecords())
        draws += record.call == PlatformGraphicsCall::DrawPrimitive ||
                         record.call == PlatformGraphicsCall::DrawIndexedPrimitive
                     ? 1.0
                     : 0.0;
    log.SetEnabled(false);
    for (auto _ : state)
        frame();
    state.counters["draws"] = draws;
}
BENCHMARK(BM_WorldSceneFrameByBlend)->Arg(0)->Arg(20)->Arg(40)->Arg(60)->Arg(90)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PathMeshBuildCurvedPath(benchmark::State& state)
{
    HeadlessApplication application;
    application.Init();
    // Four arcs of 250 units about circles of radius 4: curved all the way, stepped every 0.25.
    std::unique_ptr<VX5PathSegment> path;
    VX5PathSegment* last = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        auto arc = std::make_unique<VX5ArcSegment>();
        arc->SetFromAngles(VX5Vector(0.0f, 0.0f), 4.0f, 0.0f, 250.0f / 4.0f, false);
        arc->pathOffset = 250.0f * static_cast<float>(i);
        VX5PathSegment* segment = arc.release();
        if (last == nullptr)
            path.reset(segment);
        else
        {
            last->next = segment;
            segment->prev = last;
        }
        last = segment;
    }
    RMPathMesh ribbon(&application);
    const RMPathMesh::ColourGradient gradient{{0.0f, VX5Colour(0.0f, 0.0f, 1.0f, 1.0f)},
                                              {1000.0f, VX5Colour(1.0f, 0.0f, 0.0f, 1.0f)}};
    for (auto _ : state)
    {
        ribbon.Build(path.get(), 0.0f, 0.5f, 2, gradient);
        benchmark::DoNotOptimize(ribbon.GetTriangleCount());
    }
}
BENCHMARK(BM_PathMeshBuildCurvedPath)->Unit(benchmark::kMicrosecond);

// 500 brigades of one unit each, 500 plain buildings and 200 cities spread over the view ahead of a
// low camera, and the cursor over the middle of the screen.
struct CrowdedWorld : WorldApplication
{
    CrowdedWorld()
    {
        // The game's render camera, without the rest of a game's load.
        application->GetGame()->VX5Game::Prepare();
        VX5Camera& camera = *application->GetGame()->GetCamera();
        camera.SetAspectRatio(640.0f / 480.0f);
        camera.SetNearDistance(0.5f);
        camera.SetPosition(VX5Vector3D(100.0f, 15.0f, 100.0f));
        camera.LookAt(100.0f, 0.0f, 130.0f);
        camera.Update();
        for (int i = 0; i < 500; ++i)
        {
            const VX5Vector point(110.0f + static_cast<float>(i / 25), 90.0f + static_cast<float>(i % 25) * 0.8f);
            auto brigade = std::make_unique<RMSelfTypedBrigade>(application.get());
            brigade->discovered = 1;
            brigade->fogHidden = 0;
            brigade->centre = point;
            brigade->radius = 1.0f;
            brigade->units.push_back(RMBrigade::UnitEntry{nullptr, units->At(point)});
            brigades.push_back(std::move(brigade));
        }
        for (int i = 0; i < 200; ++i)
        {
            cities.push_back(std::make_unique<RMCity>(application.get()));
            cities.back()->SetPosition(VX5Vector(112.0f + static_cast<float>(i / 20), 92.0f + static_cast<float>(i % 20)));
            cities.back()->discovered = 1;
            cities.back()->fogHidden = 0;
            application->GetGame()->GetCities().Add(cities.back().get(), false);
        }
        buildingType->IncrementUseCount();
        for (int i = 0; i < 500; ++i)
        {
            buildings.emplace_back(static_cast<RMEntityBuilding*>(buildingType->CreateEntity()));
            buildings.back()->position =
                VX5Vector(111.0f + static_cast<float>(i / 25), 91.0f + static_cast<float>(i % 25) * 0.75f);
            buildings.back()->discovered = 1;
            application->GetGame()->GetBuildings().Add(buildings.back().get(), false);
        }
        // The cursor's window, which the highlight asks to be shown.
        VX5RootWindow& root = *application->GetRootWindow();
        if (root.FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
            root.AddChild(new VX5EntityGUIWindow(application.get()), "Cursor", 0.0f);
        application->GetCursorManager().SetCursorPosition(VX5Vector(0.0f, 0.0f));
        scene->Think(16.0f);
        // Listed in the view, as the scene's visible pass of a full frame would have them.
        for (const auto& building : buildings)
            building->viewState = 1;
    }
    ~CrowdedWorld()
    {
        // The brigades leave the game's list before the scene clears the game's lists; the cities
        // and buildings go after.
        brigades.clear();
        application->GetRootWindow()->DestroyAllChildren();
        cities.clear();
        buildings.clear();
    }
    std::unique_ptr<RMPlacedUnits> units = std::make_unique<RMPlacedUnits>(application.get());
    std::vector<std::unique_ptr<RMBrigade>> brigades;
    std::vector<std::unique_ptr<RMCity>> cities;
    // A plain building type of half a unit's reach, which its buildings outlive.
    std::unique_ptr<VX5ConfigNode> buildingKeys =
        VX5ConfigNode::FromXMLText(application.get(), "<blockradius>0.5</blockradius>");
    std::unique_ptr<RMEntityBuildingType> buildingType =
        std::make_unique<RMEntityBuildingType>(application.get(), buildingKeys.get());
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
};

void BM_WorldSceneHoverHighlight(benchmark::State& state)
{
    CrowdedWorld world;
    for (auto _ : state)
        world.scene->DoHighlight();
}
BENCHMARK(BM_WorldSceneHoverHighlight)->Unit(benchmark::kMicrosecond);

// A drag box over the whole view of the crowded frame: the brigades' units fill the 250 boxes the
// drag collects at most, which are projected and tested against the box.
void BM_WorldSceneDragBox(benchmark::State& state)
{
    CrowdedWorld world;
    RMEntityWorldScene::MouseAction& action = world.scene->GetMouseAction();
    action.mode = RMEntityWorldScene::ActionSelect;
    action.dragState = RMEntityWorldScene::PressDragging;
    action.start = world.scene->ScreenToLocal(VX5Vector(-1.0f, 1.0f));
    world.application->GetCursorManager().SetCursorPosition(VX5Vector(1.0f, -1.0f));
    RMGame& game = *world.application->GetGame();
    // Every brigade ahead lies within the camera's view distance.
    game.GetTerrainEngine()->SetVisibilityDistance(1000.0f);
    world.scene->DoHighlight();
    if (game.GetHover().size() < 2 || !game.GetHover().front()->IsKindOf(RMWorldObject::KindBrigade))
    {
        state.SkipWithError("the drag box took no brigades");
        return;
    }
    for (auto _ : state)
        world.scene->DoHighlight();
    state.counters["highlighted"] = static_cast<double>(game.GetHover().size());
}
BENCHMARK(BM_WorldSceneDragBox)->Unit(benchmark::kMicrosecond);

// A plate of its own origin and radius.
class BenchPlate : public RMPressurePlate
{
public:
    BenchPlate(const VX5Vector& origin, int number) : RMPressurePlate(L"plate " + std::to_wstring(number)), m_origin(origin)
    {
    }
    VX5Vector GetOrigin() const override { return m_origin; }
    float GetRadius() const override { return 2.0f; }

private:
    VX5Vector m_origin;
};

// Every overlay flag over the crowded frame, with a 600-point boundary and 400 pressure plates,
// then the debug text: the CPU time of the overlays over the headless device.
void BM_WorldSceneDebugOverlays(benchmark::State& state)
{
    CrowdedWorld world;
    world.folder.Write("resources/shaders/NodeLines.shd",
                       "<shader><method><pass><culling>none</culling></pass></method></shader>");
    RMGame& game = *world.application->GetGame();
    auto boundary = std::make_unique<VX5StaticPoly>(600);
    for (uint32_t i = 0; i < 600; ++i)
        boundary->SetPoint(i, VX5Vector(100.0f + static_cast<float>(i % 30), 100.0f + static_cast<float>(i / 30)));
    game.SetLoadedBoundary(std::move(boundary));
    for (int i = 0; i < 400; ++i)
        game.GetPressurePlates().AddPlate(
            std::make_unique<BenchPlate>(VX5Vector(100.0f + static_cast<float>(i % 20), 110.0f + static_cast<float>(i / 20)), i));
    RMEntityWorldScene& scene = *world.scene;
    scene.SetStrategyMapBlend(0.0f);
    scene.SetDrawFlags(DrawGrid | DrawSupplyGrid | DrawAudioEnv | DrawAudioUnits | DrawAudioBuildings |
                       DrawUnitForces | DrawAIActions | DrawFrustum | DrawPressurePlates | DrawSiegeLines |
                       DrawRaidRoutes | DrawShadowMap | DrawBoundary);
    static_cast<PlatformHeadlessGraphicsDevice*>(world.application->GetDisplay()->GetDevice())
        ->GetCallLog()
        .SetEnabled(false);
    for (auto _ : state)
    {
        scene.DrawDebugOverlays();
        scene.DrawDebugInfo();
    }
}
BENCHMARK(BM_WorldSceneDebugOverlays)->Unit(benchmark::kMicrosecond);

} // namespace
