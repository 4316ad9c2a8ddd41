// Benchmark: one frame's content markers of 500 holdings on the strategy map, each filing its column (two brigades on average, a general in every other one) into the world scene's two miniature passes; the figure to reach is 0.1 ms a frame.
#include "BenchWorldScene.h"

#include "game/settlements/RMCity.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t Holdings = 500;
constexpr double TargetMicrosecondsPerFrame = 100.0;

const char* const MarkerMesh =
    "<entity><class>objectmesh</class><type>marker</type><numfaces>1</numfaces>"
    "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
    "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>";

// The world scene's application with the content marker mesh and 500 cities in view on the map,
// on a 25 x 20 grid, holding one or two other brigades and, every other one, a general.
class MarkerWorld
{
public:
    MarkerWorld() : m_definition(ParseDefinition(m_world.application.get(), MarkerMesh))
    {
        RMApp& application = *m_world.application;
        m_meshType = std::make_unique<VX5EntityObjectMeshType>(&application, m_definition.definition);
        m_meshType->IncrementUseCount();
        application.GetGame()->SetContentMarkerMesh(std::unique_ptr<VX5EntityBase>(m_meshType->CreateEntity()));
        m_world.scene->SetStrategyMapBlend(1.0f);
        for (uint32_t k = 0; k < Holdings; ++k)
        {
            auto city = std::make_unique<RMCity>(&application);
            city->AssignID(0, 1000 + k);
            city->SetPosition(VX5Vector(static_cast<float>(k % 25) * 8.0f, static_cast<float>(k / 25) * 8.0f));
            city->contentCounts[0] = k % 2;
            city->contentCounts[2] = 1 + (k / 2) % 2;
            city->discovered = 1;
            city->fogHidden = 0;
            city->viewState = 2;
            city->viewLevel = 2;
            m_cities.push_back(std::move(city));
        }
    }
    ~MarkerWorld()
    {
        m_world.scene->ClearRenderLists();
        m_cities.clear();
        m_world.application->GetGame()->SetContentMarkerMesh(nullptr);
    }

    // The frame's filing: the lists emptied, then every holding's render objects.
    size_t Frame() const
    {
        RMEntityWorldScene& scene = *m_world.scene;
        scene.ClearRenderLists();
        for (const std::unique_ptr<RMCity>& city : m_cities)
            city->GetRenderObjects(scene);
        return scene.GetRenderList(23).GetCount() + scene.GetRenderList(24).GetCount();
    }

private:
    WorldApplication m_world;
    ParsedDefinition m_definition;
    std::unique_ptr<VX5EntityObjectMeshType> m_meshType;
    std::vector<std::unique_ptr<RMCity>> m_cities;
};

void ContentMarkersOfFiveHundredHoldings(benchmark::State& state)
{
    MarkerWorld world;
    size_t items = 0;
    for (auto _ : state)
    {
        items = world.Frame();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items_per_frame"] = static_cast<double>(items);
    state.counters["target_us_per_frame"] = TargetMicrosecondsPerFrame;
}
BENCHMARK(ContentMarkersOfFiveHundredHoldings)->Unit(benchmark::kMicrosecond);
} // namespace
