// Benchmark of a whole frame's lists: the world scene's visible lists (MakeVisibleLists) and the render
// objects of everything in them (GetRenderObjects) for 500, 1,000 and 5,000 props, half as many
// buildings and 2,000 or 5,000 units spread over the land, seen from three camera poses: low over the
// ground, higher and looking farther, and high above it. Units carry a one-triangle mesh of one of
// eight types and are filed into the unit lists by their distance; props carry a one-triangle mesh.
// Figure to reach on one core: 1,000 props, 500 buildings and 2,000 units within 1.5 ms a frame.
#include "BenchFrameWorld.h"
#include "vx5/3d/VX5Camera.h"

#include <benchmark/benchmark.h>

namespace
{
// Where the camera stands and what it looks at (world x, y, z; the map's v, height, u).
struct CameraPose
{
    VX5Vector3D eye;
    VX5Vector3D target;
};
const CameraPose Poses[] = {{{150.0f, 15.0f, 100.0f}, {150.0f, 0.0f, 130.0f}},
                            {{150.0f, 60.0f, 60.0f}, {150.0f, 0.0f, 150.0f}},
                            {{150.0f, 200.0f, 140.0f}, {150.0f, 0.0f, 150.0f}}};

// The world with the camera at a pose and the frame's lists.
struct FrameWorld : BenchFrameWorld
{
    using BenchFrameWorld::BenchFrameWorld;

    void PlaceCamera(const CameraPose& pose) const
    {
        VX5Camera& camera = *application->GetGame()->GetCamera();
        camera.SetAspectRatio(640.0f / 480.0f);
        camera.SetNearDistance(0.5f);
        camera.SetPosition(pose.eye);
        camera.LookAt(pose.target.x, pose.target.y, pose.target.z);
        camera.Update();
    }
    // The frame's lists, as the in-game scene's think empties them and the scene fills them.
    void ListFrame() const
    {
        scene->ClearRenderLists();
        scene->MakeVisibleLists(16.0f);
        scene->GetRenderObjects();
    }
};

// Arguments: props (buildings are half as many), units, camera pose.
void FrameLists(benchmark::State& state)
{
    FrameWorld world(state.range(0), state.range(1));
    world.PlaceCamera(Poses[state.range(2)]);
    world.ListFrame();
    for (auto _ : state)
        world.ListFrame();
    state.counters["filed"] = world.FiledObjects();
    state.counters["target_us"] = 1500;
}
BENCHMARK(FrameLists)
    ->ArgsProduct({{500, 1000, 5000}, {2000, 5000}, {0, 1, 2}})
    ->ArgNames({"props", "units", "pose"})
    ->Unit(benchmark::kMicrosecond);
} // namespace
