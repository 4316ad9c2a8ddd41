// Benchmark: one frame's render collection of a dense 3-D view (60 cities under wall work with 40 wall points each, 500 buildings under construction) and of the strategic map, beside a straightforward instanced-draw baseline that writes one instance matrix per item; the figures to reach are 2 ms a frame for the collection on one core and at most one heap allocation per item, counted by this program's own global operator new.
#include "BenchAllocationCount.h"
#include "BenchWorldScene.h"

#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "support/LayeredMeshDefinition.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Cities = 60;
constexpr double TargetAllocationsPerItem = 1.0;
constexpr uint32_t WallPoints = 40;
constexpr uint32_t Buildings = 500;
constexpr double TargetMicrosecondsPerFrame = 2000.0;

// The world scene's application with the cities and buildings in view at the resource level of
// the view asked for (1 the 3-D view, 2 the strategic map).
class RenderWorld
{
public:
    explicit RenderWorld(uint32_t level)
    {
        RMApp& application = *m_world.application;
        for (const auto& [name, layers] : {std::pair<const char*, uint32_t>{"model", 8}, {"far", 2}, {"scaffold", 1},
                                           {"mini", 1}, {"WallScaffold_1A", 1}, {"WallScaffold_1B", 1}})
            Define(LayeredMeshDefinition(name, layers));
        const std::unique_ptr<VX5ConfigNode> keys = VX5ConfigNode::FromXMLText(
            &application, "<buildingstage><meshlayer>3</meshlayer></buildingstage>"
                          "<buildingstage><meshlayer>7</meshlayer></buildingstage>"
                          "<buildingmesh type=\"stringlist\">objectmesh, model</buildingmesh>"
                          "<buildingmeshlow type=\"stringlist\">objectmesh, far</buildingmeshlow>"
                          "<scaffoldmesh type=\"stringlist\">objectmesh, scaffold</scaffoldmesh>"
                          "<miniaturemesh type=\"stringlist\">objectmesh, mini</miniaturemesh>");
        m_type = std::make_unique<RMEntityBuildingType>(&application, keys.get());
        m_world.scene->SetStrategyMapBlend(level == 2 ? 1.0f : 0.0f);
        for (uint32_t k = 0; k < Buildings; ++k)
        {
            m_type->IncrementUseCount();
            m_buildings.emplace_back(static_cast<RMEntityBuilding*>(m_type->CreateEntity()));
            RMEntityBuilding& building = *m_buildings.back();
            building.SetPlacement(static_cast<float>(k % 25) * 6.0f, static_cast<float>(k / 25) * 6.0f, 0.0f, 0.0f);
            building.stage = 0.5f + static_cast<float>(k % 3) * 0.5f;
            Show(building, level);
            building.CacheMeshes(nullptr);
        }
        for (uint32_t c = 0; c < Cities; ++c)
        {
            auto city = std::make_unique<RMCity>(&application);
            city->AssignID(0, 5000 + c);
            city->SetPosition(VX5Vector(static_cast<float>(c % 10) * 20.0f, static_cast<float>(c / 10) * 20.0f));
            for (uint32_t p = 0; p < WallPoints; ++p)
            {
                const float a = 6.2831853f * static_cast<float>(p) / static_cast<float>(WallPoints);
                city->wallPoints.push_back({6.0f * std::cos(a), 6.0f * std::sin(a), 0.0f, false});
            }
            city->CacheEntrances();
            city->walls = 0.5f;
            Show(*city, level);
            m_cities.push_back(std::move(city));
        }
    }
    ~RenderWorld() { m_world.scene->ClearRenderLists(); }

    // The frame's collection: the lists emptied, then every holding's render objects; answers the
    // items filed.
    size_t Frame() const
    {
        RMEntityWorldScene& scene = *m_world.scene;
        scene.ClearRenderLists();
        for (const std::unique_ptr<RMCity>& city : m_cities)
            city->GetRenderObjects(scene);
        for (const std::unique_ptr<RMEntityBuilding>& building : m_buildings)
            building->GetRenderObjects(scene);
        size_t items = 0;
        for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
            items += scene.GetRenderList(slot).GetCount();
        return items;
    }

private:
    template <class T> static void Show(T& holding, uint32_t level)
    {
        holding.discovered = 1;
        holding.fogHidden = 0;
        holding.viewState = 1;
        holding.viewLevel = level;
    }
    void Define(const std::string& definition) const
    {
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(m_world.application.get(), definition);
        root->FirstChild("entity");
        m_world.application->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    }

    WorldApplication m_world;
    std::unique_ptr<RMEntityBuildingType> m_type;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<std::unique_ptr<RMCity>> m_cities;
};

void Collect(benchmark::State& state, uint32_t level)
{
    RenderWorld world(level);
    size_t items = world.Frame();
    const uint64_t before = BenchAllocationCount::Count();
    for (auto _ : state)
    {
        items = world.Frame();
        benchmark::DoNotOptimize(items);
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double allocations = static_cast<double>(BenchAllocationCount::Count() - before) / frames;
    state.counters["items_per_frame"] = static_cast<double>(items);
    state.counters["allocations_per_frame"] = allocations;
    state.counters["allocations_per_item"] = items > 0 ? allocations / static_cast<double>(items) : 0.0;
    state.counters["target_allocations_per_item"] = TargetAllocationsPerItem;
    state.counters["target_us_per_frame"] = TargetMicrosecondsPerFrame;
}

void RenderItemsOfADense3DView(benchmark::State& state)
{
    Collect(state, 1);
}
BENCHMARK(RenderItemsOfADense3DView)->Unit(benchmark::kMicrosecond);

void RenderItemsOnTheStrategicMap(benchmark::State& state)
{
    Collect(state, 2);
}
BENCHMARK(RenderItemsOnTheStrategicMap)->Unit(benchmark::kMicrosecond);

// The baseline: the same number of items as the dense view written as instance matrices into one
// reused array, as an instanced draw would take them.
void InstancedDrawBaseline(benchmark::State& state)
{
    const size_t items = RenderWorld(1).Frame();
    std::vector<VX5Matrix> instances(items);
    for (auto _ : state)
    {
        for (size_t k = 0; k < items; ++k)
        {
            VX5Matrix& m = instances[k];
            m = VX5Matrix::RotationY(static_cast<float>(k) * 0.01f);
            m.m[3][0] = static_cast<float>(k);
        }
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["items_per_frame"] = static_cast<double>(items);
}
BENCHMARK(InstancedDrawBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
