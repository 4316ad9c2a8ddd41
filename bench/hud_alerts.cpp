// Benchmark: the HUD's per-frame alert and tooltip work on a game scene made by code: the alert tracker's frame
// with 10, 100 and 1,000 supply alerts (target: 1,000 at or under 0.2 ms), the tooltip's provider chain and
// box with the same record as the frame before (target: at or under 20 us), and the minimap's refresh with
// 300 alert icons (target: at or under 0.1 ms).
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformDebugOutput.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5CursorManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr double TrackerTargetMs = 0.2;
constexpr double TooltipTargetUs = 20.0;
constexpr double MiniMapTargetMs = 0.1;
constexpr float FrameSeconds = 1.0f / 60.0f;

class IdleBrigade : public RMBrigade
{
public:
    IdleBrigade(RMApp* application, RMBrigadeType* type) : RMWorldObject(application), RMBrigade(type) {}
};

/*
 A game on one world patch with a game scene made by code: "Items" with a "Pause" button, the
 tooltip's page and background, the minimap's icon group and the sample game's texts; the player's
 brigades stand in a grid over the map, each hungry, so that every one keeps its supply alert.
*/
class HudWorld
{
public:
    explicit HudWorld(uint32_t brigades)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        PlatformSetDebugSink([](const std::string&) {});
        RMSetUpLoadingApplication(*m_application, SampleGameDir());
        AttachHeadlessRendering(*m_application, 1024, 768);
        m_application->VX5App::Init();
        m_application->RegisterShaderParams();
        m_application->SetGame(m_game);
        m_game->GetGameTime().SetMsecInDay(9863.014f);
        m_game->SetMapBounds(VX5Vector(0.0f, 0.0f), VX5Vector(1000.0f, 1000.0f));
        m_region.id = 1;
        m_game->AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0))->SetMapRegion(&m_region);
        m_scene = std::make_unique<RMEntityGameScene>(m_application.get());
        m_scene->SetSize(1.3333f, 1.0f);
        auto* items = new VX5EntityGUIWindow(m_application.get());
        m_scene->AddChild(items, "Items", 0.0f);
        items->SetRect(0.0f, 0.0f, 1.3333f, 1.0f);
        auto* pause = new VX5EntityGUIWindow(m_application.get());
        items->AddChild(pause, "Pause", 0.0f);
        pause->SetRect(0.5f, 0.5f, 0.05f, 0.05f);
        m_scene->SetHudWindow(RMEntityGameScene::HudPause, pause);
        VX5EntityManager& entities = *m_application->GetEntityManager();
        entities.DefineType({.className = "guipage", .typeName = "benchtooltip"});
        entities.DefineType({.className = "guispritegroup", .typeName = "benchicons"});
        m_scene->AddChild(dynamic_cast<VX5EntityGUIWindow*>(entities.AddEntity(
                              {.className = "guipage", .typeName = "benchtooltip"}, VX5EntityGUIPageLayoutType::ClassId)),
                          "Tooltip", 0.0f);
        m_scene->AddChild(new VX5EntityGUIWindow(m_application.get()), "TooltipBackground", 0.0f);
        items->AddChild(dynamic_cast<VX5EntityGUIWindow*>(entities.AddEntity(
                            {.className = "guispritegroup", .typeName = "benchicons"},
                            VX5EntityGUISpriteGroupType::ClassId)),
                        "MiniMapIcons", 0.0f);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < brigades; ++k)
        {
            m_type->IncrementUseCount();
            m_brigades.push_back(std::make_unique<IdleBrigade>(m_application.get(), m_type.get()));
            RMBrigade& brigade = *m_brigades.back();
            brigade.AssignID(0xFFFF, 0x10000);
            brigade.centre = VX5Vector(20.0f + 30.0f * static_cast<float>(k % 32), 20.0f + 30.0f * static_cast<float>(k / 32));
            m_scene->GetAlertManager().TrackSupplyObject(brigade.GetGameListLink());
        }
    }
    ~HudWorld()
    {
        m_scene->GetAlertManager().Reset();
        m_scene.reset();
        m_brigades.clear();
    }
    RMEntityGameScene& Scene() { return *m_scene; }
    RMApp& Application() { return *m_application; }

private:
    // The tooltip's texts come from the sample game's language file.
    ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMMapRegion m_region;
    std::unique_ptr<RMEntityGameScene> m_scene;
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

void AlertTrackerFrame(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    HudWorld world(count);
    RMAlertManager& alerts = world.Scene().GetAlertManager();
    for (auto _ : state)
        alerts.UpdateTracker(VX5Vector(0.0f, 0.0f), FrameSeconds);
    if (alerts.GetTracked(RMAlertManager::SupplyLight).size() != count)
        state.SkipWithError("alerts went during the frames");
    state.counters["target_ms_at_1000"] = TrackerTargetMs;
}
BENCHMARK(AlertTrackerFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void TooltipUnchangedRecord(benchmark::State& state)
{
    HudWorld world(0);
    // The scene has no parent: its points are screen points.
    world.Application().GetCursorManager().SetCursorPosition(VX5Vector(0.52f, 0.52f));
    world.Scene().UpdateTooltipFor(FrameSeconds);
    world.Scene().UpdateTooltipFor(FrameSeconds);
    for (auto _ : state)
        world.Scene().UpdateTooltipFor(FrameSeconds);
    if (world.Scene().GetShownTooltip().text.IsEmpty())
        state.SkipWithError("the Pause button's tooltip was not shown");
    state.counters["target_us"] = TooltipTargetUs;
}
BENCHMARK(TooltipUnchangedRecord)->Unit(benchmark::kMicrosecond);

void MiniMapWithIcons(benchmark::State& state)
{
    HudWorld world(300);
    for (auto _ : state)
        world.Scene().UpdateMiniMap();
    state.counters["target_ms"] = MiniMapTargetMs;
}
BENCHMARK(MiniMapWithIcons)->Unit(benchmark::kMicrosecond);
} // namespace
