// Benchmark: the preview of an aimed move each frame while the brigade's preview path is held, and the filling of the 3000 outline vertices of the staging arrays on the CPU; to beat: 0.2 ms for the fill.
#include "BenchOrderWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
constexpr double TargetFillMicroseconds = 200.0;

// A scene made by code, without a display.
class PreviewScene : public RMEntityWorldScene
{
public:
    explicit PreviewScene(VX5App* application) : RMEntityWorldScene(application) {}
};

// The world in debug mode, so that its brigades preview paths as the player's do.
class PreviewWorld : public BenchOrderWorld
{
public:
    PreviewWorld() : BenchOrderWorld({"move"}), m_scene(Application())
    {
        Application()->SetDebugMode(true);
    }
    RMEntityWorldScene& Scene() { return m_scene; }

private:
    PreviewScene m_scene;
};

void PreviewWithHeldPath(benchmark::State& state)
{
    PreviewWorld world;
    RMBrigade& brigade = world.Brigade(VX5Vector(10.0f, 10.0f), 20);
    brigade.goalPos = brigade.pos;
    const std::unique_ptr<RMEntityCommand> move = world.Order("move", VX5Vector(60.0f, 40.0f));
    move->SetTargetChosen(true);
    move->SetTargetDir(VX5Vector(0.0f, 1.0f));
    // The first frame asks for the path; the frames after keep it.
    brigade.PreviewCommand(world.Scene(), move.get(), 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(brigade.PreviewCommand(world.Scene(), move.get(), 1.0f));
    state.counters["held_requests"] = static_cast<double>(move->GetPathRequests(static_cast<int32_t>(brigade.GetID())).size());
}
BENCHMARK(PreviewWithHeldPath)->Unit(benchmark::kMicrosecond);

// The aimed outline written again and again until the staging arrays' 3000 vertices are full.
void FillOutlineStaging(benchmark::State& state)
{
    PreviewWorld world;
    RMBrigade& brigade = world.Brigade(VX5Vector(10.0f, 10.0f), 40);
    brigade.ResetTargetFormations(false);
    const std::unique_ptr<RMEntityCommand> move = world.Order("move", VX5Vector(60.0f, 40.0f));
    move->SetTargetChosen(true);
    move->SetTargetDir(VX5Vector(0.0f, 1.0f));
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    uint32_t written = 0;
    for (auto _ : state)
    {
        RMBrigade::OutlineWriter writer{staging.vertices.data(), RMBrigade::OutlineVertexLimit, staging.indices.data(),
                                        RMBrigade::OutlineIndexLimit};
        for (uint32_t before = 1; writer.vertexCount != before;)
        {
            before = writer.vertexCount;
            brigade.FillCommandOutlines(writer, *move);
        }
        written = writer.vertexCount;
        benchmark::DoNotOptimize(staging.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(written);
    state.counters["target_us"] = TargetFillMicroseconds;
}
BENCHMARK(FillOutlineStaging)->Unit(benchmark::kMicrosecond);
} // namespace
