// Benchmark: one frame's render objects of 3,000 visible units (300 cached brigades of 10 in view of the
// 3-D camera) filed into the world scene's render lists, with the heap allocations a frame makes after
// the first, and the outline band of a 60-unit formation written against the 3,000-index budget; the
// figures to reach are 1 ms a frame with no allocation after the first frame, and 50 us an outline.
#include "BenchAllocationCount.h"
#include "BenchWorldScene.h"

#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/units/RMEntityFormationType.h"
#include "vx5/3d/VX5Camera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 300;
constexpr uint32_t UnitsPerBrigade = 10;
constexpr double TargetMicrosecondsPerFrame = 1000.0;
constexpr double TargetMicrosecondsPerOutline = 50.0;

// The world scene's application with 300 brigades of 10 units made by hand on a 20 x 15 grid 2 apart,
// each unit seen, under a camera that looks down on them.
class UnitField
{
public:
    UnitField() : m_parts(m_world.application.get(), 6.0f)
    {
        RMGame& game = *m_world.application->GetGame();
        game.VX5Game::Prepare();
        RMBrigadeSceneParts::PlaceCamera(*game.GetCamera(), VX5Vector3D(20.0f, 40.0f, -20.0f),
                                         VX5Vector3D(20.0f, 0.0f, 15.0f));
        m_world.application->GetSettings().unitShaderLODDist = 30.0f;
        for (uint32_t b = 0; b < Brigades; ++b)
        {
            const VX5Vector at(2.0f * static_cast<float>(b / 20), 2.0f * static_cast<float>(b % 20));
            std::vector<VX5Vector> points;
            for (uint32_t u = 0; u < UnitsPerBrigade; ++u)
                points.emplace_back(at.x + 0.15f * static_cast<float>(u), at.y);
            RMSelfTypedBrigade& brigade = m_parts.MadeBrigade(at, points);
            brigade.viewState = 1;
            brigade.viewLevel = 1;
            for (const RMBrigade::UnitEntry& entry : brigade.units)
                entry.Live()->visible = 1;
            m_brigades.push_back(&brigade);
        }
    }

    // The frame's render objects of every brigade; answers the items filed.
    size_t Frame() const
    {
        RMEntityWorldScene& scene = *m_world.scene;
        scene.ClearRenderLists();
        for (RMBrigade* brigade : m_brigades)
            brigade->GetRenderObjects(scene);
        size_t items = 0;
        for (uint32_t slot = 0; slot < RMEntityWorldScene::ShaderSlotCount; ++slot)
            items += scene.GetRenderList(slot).GetCount();
        return items;
    }

private:
    WorldApplication m_world;
    RMBrigadeSceneParts m_parts;
    std::vector<RMBrigade*> m_brigades;
};

void RenderObjectsOfThreeThousandUnits(benchmark::State& state)
{
    UnitField field;
    size_t items = field.Frame();
    const uint64_t before = BenchAllocationCount::Count();
    for (auto _ : state)
    {
        items = field.Frame();
        benchmark::DoNotOptimize(items);
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["items_per_frame"] = static_cast<double>(items);
    state.counters["allocations_per_frame"] = static_cast<double>(BenchAllocationCount::Count() - before) / frames;
    state.counters["target_us_per_frame"] = TargetMicrosecondsPerFrame;
}
BENCHMARK(RenderObjectsOfThreeThousandUnits)->Unit(benchmark::kMicrosecond);

void OutlineOfASixtyUnitFormation(benchmark::State& state)
{
    WorldApplication world;
    RMBrigadeSceneParts parts(world.application.get(), 6.0f);
    RMSelfTypedBrigade& brigade = parts.Brigade(0, VX5Vector(10.0f, 10.0f), 60);
    auto* line = dynamic_cast<RMEntityFormationType*>(brigade.OwnType().formation[1]);
    std::unique_ptr<RMEntityFormation> formation(line->CreateFormation(60));
    formation->SetMeasurements(12.0f, 3.0f, 1.0f, 1.0f);
    brigade.SetFormation(std::move(formation), RMFormationManager::Current);
    std::vector<RMBrigade::OutlineVertex> vertices(RMBrigade::OutlineVertexLimit);
    std::vector<uint16_t> indices(3000);
    uint32_t written = 0;
    for (auto _ : state)
    {
        RMBrigade::OutlineWriter writer{vertices.data(), static_cast<uint32_t>(vertices.size()), indices.data(),
                                        static_cast<uint32_t>(indices.size())};
        benchmark::DoNotOptimize(brigade.BuildFormationOutline(writer, RMFormationManager::Current, 0, 1, true, 0.0f,
                                                               0.0f, nullptr, nullptr));
        written = writer.indexCount;
    }
    state.counters["indices"] = written;
    state.counters["target_us"] = TargetMicrosecondsPerOutline;
}
BENCHMARK(OutlineOfASixtyUnitFormation)->Unit(benchmark::kMicrosecond);
} // namespace
