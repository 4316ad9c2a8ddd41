// Benchmarks of the strategic vector map: the think and draw of the sample game's map, all its
// layers in view, at zoom 50, 200 and 500 (target: each within 0.5 ms), the fog overlay rewritten
// for a whole 64 x 64-patch world (target: within 5 ms), and the control mesh rebuilt from 3,333
// triangles (target: within 1 ms).
#include "BenchWorldScene.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "support/ImageFiles.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"
#include "vx5/files/VX5FileReference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The world application with the sample game's map document, its textures, the map shaders, the
// label plane, the sample font and a control mesh of 3,333 triangles in one layer of a city.
struct MapWorld : WorldApplication
{
    static constexpr uint32_t ControlTriangles = 3333;
    static constexpr uint32_t CityId = 4097;

    MapWorld()
    {
        const std::filesystem::path shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        for (const char* name :
             {"maptext.shd", "mapspritesmonofog.shd", "mapobjectsclr.shd", "mapspritesclr.shd", "mapcontrolmesh.shd"})
            folder.Write(std::string("resources/shaders/") + name, ReadWholeFile(shaders / name));
        for (const char* image : {"mapbackground.png", "mapdetail.png", "maptable.png", "mapland.png", "mapbrush.png",
                                  "mapsprites.tga"})
            folder.Write(std::string("resources/images/map/") + image,
                         ReadWholeFile(SampleGameDir() / "Resources/images/map" / image));
        folder.Write("resources/data/strategymap.xml", ReadWholeFile(SampleGameDir() / "Resources/data/strategymap.xml"));
        folder.Write("resources/fonts/DejaVuSerif.ttf", ReadWholeFile(SampleGameDir() / "Resources/fonts/DejaVuSerif.ttf"));
        folder.Write("resources/fonts/fontregistry.xnt",
                     "<?xml version='1.0'?>\n<fontregistry><family><name>Body</name><face><style>regular</style>"
                     "<file>resources\\fonts\\DejaVuSerif.ttf</file></face></family></fontregistry>\n");
        application->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        folder.Write("resources/entities/maptextplane.xnt",
                     ReadWholeFile(SampleGameDir() / "Resources/Entities/meshes/map text plane.xnt"));
        folder.Write("resources/entities/mapmesh.xnt", ControlMesh());
        for (const char* file : {"resources\\entities\\maptextplane.xnt", "resources\\entities\\mapmesh.xnt"})
            application->GetEntityManager()->LoadEntityFile(VX5FileReference(file));
        RMGame& game = *application->GetGame();
        game.GetVectorMap()->Load("resources\\data\\strategymap.xml");
        city = std::make_unique<RMCity>(application.get());
        city->CheckIDConflict(CityId);
        cityEntry = game.GetCities().Add(city.get(), false);
        game.GetControlLayers() = {{0, CityId}};
        scene->SetStrategyMapBlend(1.0f);
        // The campaign's land, from patch (44, 44) to the far edge of (75, 75).
        game.GetVectorMap()->SetVisibleRect({500.0f, 500.0f, 880.0f, 880.0f});
    }
    ~MapWorld()
    {
        application->GetGame()->GetCities().Remove(cityEntry);
    }
    // One layer of 3,333 triangles over the campaign's land, each its own three vertices.
    static std::string ControlMesh()
    {
        std::string indices;
        std::string positions;
        for (uint32_t k = 0; k < ControlTriangles; ++k)
        {
            const float x = 510.0f + static_cast<float>(k % 60) * 6.0f;
            const float y = -(510.0f + static_cast<float>(k / 60) * 6.0f);
            indices += std::to_string(3 * k) + ", " + std::to_string(3 * k + 1) + ", " + std::to_string(3 * k + 2) + ", ";
            positions += std::to_string(x) + ", " + std::to_string(y) + ", 0, " + std::to_string(x + 5.0f) + ", " +
                         std::to_string(y) + ", 0, " + std::to_string(x) + ", " + std::to_string(y - 5.0f) + ", 0, ";
        }
        indices.resize(indices.size() - 2);
        positions.resize(positions.size() - 2);
        return "<?xml version=\"1.0\"?>\n<entity><class>objectmesh</class><type>MapMeshLayers</type><numfaces>" +
               std::to_string(ControlTriangles) + "</numfaces><indices type=\"short\" numvals=\"" +
               std::to_string(3 * ControlTriangles) + "\">" + indices + "</indices><numvertices>" +
               std::to_string(3 * ControlTriangles) + "</numvertices><layer type=\"stringlist\">0, " +
               std::to_string(ControlTriangles) +
               ", 0, 0, 0, 0</layer><vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" "
               "type=\"float\" numvals=\"" +
               std::to_string(9 * ControlTriangles) + "\">" + positions + "</vertexmap></entity>\n";
    }

    std::unique_ptr<RMCity> city;
    RMSpatialObjectList<RMCity>::Handle cityEntry;
};

MapWorld& World()
{
    static MapWorld world;
    return world;
}

void ThinkAndRenderMap(benchmark::State& state)
{
    MapWorld& world = World();
    RMGame& game = *world.application->GetGame();
    game.GetStrategyCamera().SetZoom(static_cast<float>(state.range(0)));
    RMVectorMap& map = *game.GetVectorMap();
    map.UpdateControlMesh();
    // The labels laid out over the first frames, as they are once the player has zoomed there.
    for (int frame = 0; frame < 4; ++frame)
        map.Think(16.0f);
    // The draws of one frame, so that a map that draws nothing is not timed as a fast one.
    PlatformGraphicsCallLog& log =
        static_cast<PlatformHeadlessGraphicsDevice*>(world.application->GetDisplay()->GetDevice())->GetCallLog();
    log.Clear();
    map.RenderMap();
    const auto draws = std::count_if(log.GetRecords().begin(), log.GetRecords().end(), [](const auto& record) {
        return record.call == PlatformGraphicsCall::DrawPrimitive ||
               record.call == PlatformGraphicsCall::DrawIndexedPrimitive;
    });
    if (draws == 0)
    {
        state.SkipWithError("the map drew nothing");
        return;
    }
    // The device's record of every call is a test's, not a frame's, cost.
    log.SetEnabled(false);
    for (auto _ : state)
    {
        map.Think(16.0f);
        map.RenderMap();
    }
    log.SetEnabled(true);
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["target_us"] = 500;
}
BENCHMARK(ThinkAndRenderMap)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void UpdateWholeFogOverlay(benchmark::State& state)
{
    MapWorld& world = World();
    RMGame& game = *world.application->GetGame();
    // A 64 x 64-patch world whose texels all lie inside the overlay.
    if (game.GetWorldPatches().size() < 64u * 64u)
    {
        for (uint16_t row = 7; row < 7 + 64; ++row)
            for (uint16_t column = 14; column < 14 + 64; ++column)
            {
                RMWorldPatch* patch = game.AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, column, row));
                patch->GetFog().fill((row + column) % 3 == 0 ? RMWorldPatch::Fogged : 0);
            }
        game.LinkWorldPatchNeighbours();
    }
    RMVectorMap& map = *game.GetVectorMap();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const auto& [key, patch] : game.GetWorldPatches())
            game.MarkPatchDirty(patch.get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(map.UpdateFogOverlay());
        state.PauseTiming();
        game.GetDirtyPatchQueue() = {};
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(UpdateWholeFogOverlay)->Unit(benchmark::kMillisecond);

void UpdateControlMeshOf3333Triangles(benchmark::State& state)
{
    RMVectorMap& map = *World().application->GetGame()->GetVectorMap();
    for (auto _ : state)
        map.UpdateControlMesh();
    state.counters["target_ms"] = 1;
}
BENCHMARK(UpdateControlMeshOf3333Triangles)->Unit(benchmark::kMicrosecond);
} // namespace
