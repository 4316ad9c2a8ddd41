// Benchmarks of what is painted on the ground: the selection overlay of 40 selected brigades of 25
// units each with 60 range rings (within 0.3 ms), 1,000 blood decal quads drawn through the
// 500-quad decal buffer, and a whole frame with that selection at blend 0.5 and 1.0 (within 8 ms).
#include "BenchWorldScene.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int BrigadeCount = 40;
constexpr int UnitsPerBrigade = 25;
constexpr int RingCount = 60;
constexpr uint32_t BloodDecalSlot = 45;

// The world application with 40 selected brigades of the player's, each of 25 units in view, and
// 60 of the player's cities whose supply rings show.
struct MarkedWorld : WorldApplication
{
    MarkedWorld()
    {
        RMGame& game = *application->GetGame();
        // The game's render camera, without the rest of a game's load.
        game.VX5Game::Prepare();
        application->GetShaderManager()->RegisterBuiltInParams(application.get());
        const auto player = static_cast<int32_t>(game.GetPlayerFaction());
        for (int b = 0; b < BrigadeCount; ++b)
        {
            auto brigade = std::make_unique<RMSelfTypedBrigade>(application.get());
            brigade->faction = player;
            brigade->discovered = 1;
            brigade->fogHidden = 0;
            for (int u = 0; u < UnitsPerBrigade; ++u)
            {
                RMEntityUnit* unit = units->At(
                    VX5Vector(100.0f + static_cast<float>(b), 100.0f + static_cast<float>(u) * 0.5f));
                unit->visible = 1;
                brigade->units.push_back(RMBrigade::UnitEntry{nullptr, unit});
            }
            brigade->SetSelectedFlag();
            game.GetSelection().push_back(game.FindCmdObjectById(brigade->GetID()));
            brigades.push_back(std::move(brigade));
        }
        for (int c = 0; c < RingCount; ++c)
        {
            cities.push_back(std::make_unique<RMCity>(application.get()));
            RMCity& city = *cities.back();
            city.SetPosition(VX5Vector(90.0f + static_cast<float>(c % 10) * 4.0f, 90.0f + static_cast<float>(c / 10) * 4.0f));
            city.faction = player;
            city.discovered = 1;
            city.fogHidden = 0;
            game.GetCities().Add(&city, false);
        }
    }
    ~MarkedWorld()
    {
        // The brigades leave the game's lists before the scene clears them; the cities go after.
        application->GetGame()->GetSelection().clear();
        brigades.clear();
        application->GetRootWindow()->DestroyAllChildren();
        cities.clear();
    }
    // Every ring fully shown, as under a mouse that has rested on them.
    void ShowRings() const
    {
        for (const std::unique_ptr<RMCity>& city : cities)
            city->hoverFade = 1.0f;
    }

    std::unique_ptr<RMPlacedUnits> units = std::make_unique<RMPlacedUnits>(application.get());
    std::vector<std::unique_ptr<RMBrigade>> brigades;
    std::vector<std::unique_ptr<RMCity>> cities;
};

void BM_GroundMarksSelectionOverlay(benchmark::State& state)
{
    MarkedWorld world;
    for (auto _ : state)
    {
        world.ShowRings();
        world.scene->DrawSelectionOverlay();
    }
}
BENCHMARK(BM_GroundMarksSelectionOverlay)->Unit(benchmark::kMicrosecond);

void BM_GroundMarksBloodDecals(benchmark::State& state)
{
    WorldApplication world;
    RMEntityWorldScene& scene = *world.scene;
    for (auto _ : state)
        scene.DrawQuadBatch(1000, scene.GetBloodDecalBuffer(), scene.GetShader(BloodDecalSlot));
}
BENCHMARK(BM_GroundMarksBloodDecals)->Unit(benchmark::kMicrosecond);

// The whole frame with the selection at blend percent (50 or 100), held there by the camera's zoom.
void BM_GroundMarksFrameAtBlend(benchmark::State& state)
{
    MarkedWorld world;
    const float blend = static_cast<float>(state.range(0)) / 100.0f;
    // The blend heads for (zoom - 45) / 15 and is 1 from zoom 60 on.
    world.application->GetGame()->GetStrategyCamera().SetZoom(blend < 1.0f ? 45.0f + 15.0f * blend : 61.0f);
    world.scene->SetStrategyMapBlend(blend);
    for (auto _ : state)
    {
        world.ShowRings();
        world.Frame();
    }
    state.counters["blend"] = world.scene->GetStrategyMapBlend();
}
BENCHMARK(BM_GroundMarksFrameAtBlend)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace
