// Benchmark: the city's panel work of one frame on a headless 16/9 scene: the banner points of 60 cities of 50 wall points each,
// as the HUD places every banner, and the ten status lines of a selected city from the sample game's texts.
// Targets on one core: the 60 anchors at or under 0.2 ms, the ten lines at or under 50 us.
#include "BenchHudScene.h"
#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/3d/VX5Camera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double AnchorsTargetUs = 200.0;
constexpr double LinesTargetUs = 50.0;
constexpr uint32_t Cities = 60;
constexpr uint32_t WallPoints = 50;
constexpr float SceneWidth = 1.7778f;

/*
 Sixty walled cities of the player in a band ahead of a camera 40 up, each with 50 wall points on
 a ring of radius 4 around it, held by another faction so that every status line has something to
 tell; the scene is in the 3-D view.
*/
class CityPanelWorld
{
public:
    CityPanelWorld() : m_hud(SceneWidth, 1280, 720)
    {
        m_game->VX5Game::Prepare();
        VX5Camera& camera = *m_game->GetCamera();
        camera.SetAspectRatio(SceneWidth);
        camera.SetNearDistance(0.5f);
        camera.SetPosition(VX5Vector3D(100.0f, 40.0f, 60.0f));
        camera.LookAt(100.0f, 0.0f, 130.0f);
        camera.Update();
        for (uint32_t k = 0; k < Cities; ++k)
        {
            auto city = std::make_unique<RMCity>(m_application.get());
            city->AssignID(0xFFFF, 0x10000);
            city->name = L"Tarsa";
            city->SetPosition(VX5Vector(100.0f + static_cast<float>(k % 10) * 12.0f,
                                        40.0f + static_cast<float>(k / 10) * 24.0f));
            for (uint32_t p = 0; p < WallPoints; ++p)
            {
                const float angle = 6.2831853f * static_cast<float>(p) / static_cast<float>(WallPoints);
                city->wallPoints.push_back(RMCity::WallPoint{4.0f * std::cos(angle), 4.0f * std::sin(angle), 0.5f, false});
            }
            city->ComputeRadius();
            city->SetWalls(1.0f);
            city->faction = 0;
            city->captorFaction = static_cast<int32_t>(m_game->GetPlayerFaction());
            city->garrison = 12;
            city->unrest = 3.0f;
            city->cargo[RMCmdObject::CargoSupplies].amount = 40.0f;
            m_entries.push_back(m_game->GetCities().Add(city.get(), false));
            m_cities.push_back(std::move(city));
        }
    }
    ~CityPanelWorld()
    {
        m_scene.reset();
        for (auto& entry : m_entries)
            if (entry.IsValid())
                m_game->GetCities().Remove(entry);
        m_cities.clear();
    }
    // Every city's banner corner, summed so that none is left out.
    float PlaceBanners() const
    {
        float sum = 0.0f;
        VX5Vector corner;
        for (const auto& city : m_cities)
        {
            city->GetScreenAnchor(corner, *m_scene, false, true, VX5Vector(0.2f, 0.05f), nullptr);
            sum += corner.x + corner.y;
        }
        return sum;
    }
    // The ten lines of the first city, as its details panel asks for them.
    size_t TellLines() const
    {
        size_t length = 0;
        for (uint32_t line = 0; line < RMCity::StatusLineCount; ++line)
            length += m_cities.front()->BuildStatusText(line).Expand().size();
        return length;
    }

private:
    // The lines' texts come from the sample game's language file.
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    std::unique_ptr<RMApp>& m_application = m_hud.application;
    RMGame*& m_game = m_hud.game;
    std::unique_ptr<RMEntityGameScene>& m_scene = m_hud.scene;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_entries;
};

void CityPanelsSixtyBanners(benchmark::State& state)
{
    CityPanelWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.PlaceBanners());
    state.counters["target_us"] = AnchorsTargetUs;
}
void CityPanelsTenStatusLines(benchmark::State& state)
{
    CityPanelWorld world;
    if (world.TellLines() == 0)
        state.SkipWithError("the city told no status line");
    for (auto _ : state)
        benchmark::DoNotOptimize(world.TellLines());
    state.counters["target_us"] = LinesTargetUs;
}
BENCHMARK(CityPanelsSixtyBanners)->Unit(benchmark::kMicrosecond);
BENCHMARK(CityPanelsTenStatusLines)->Unit(benchmark::kMicrosecond);
} // namespace
