// Benchmark of the buildings' meshes: 500 sample buildings in a row that a camera sweeps along, 50
// buildings entering the view and 50 leaving it each frame; those that enter make their meshes, those
// that leave release them. The figure to reach on one core: the 50 that enter within 1 ms of the
// 16.67 ms frame.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "support/GUITestApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr size_t BuildingCount = 500;
constexpr size_t EnteringPerFrame = 50;
constexpr double BudgetSeconds = 1.0e-3;

// An application with the sample game's texts, its building meshes, its banner and the plain
// building's type, and 500 plain buildings in a row.
struct BuildingRow
{
    BuildingRow() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        application->SetGame(new RMGame(application.get()));
        for (const char* file :
             {"Resources/Entities/meshes/building plain.xnt",
              "Resources/Entities/meshes/building plain low.xnt",
              "Resources/Entities/meshes/building ruins.xnt",
              "Resources/Entities/meshes/building scaffold.xnt",
              "Resources/Entities/meshes/building miniature.xnt", "Resources/Entities/meshes/banner flap.xnt",
              "Resources/Entities/meshes/banner bones.xnt",
              "Resources/Entities/buildings/plain building.xnt"})
            DefineEntityTypes(*application, ReadWholeFile(SampleGameDir() / file));
        VX5EntityManager& entities = *application->GetEntityManager();
        VX5EntityBaseType* type = entities.FindType({.className = "building", .typeName = "plainbuilding"},
                                                    RMEntityBuildingType::ClassId);
        for (size_t k = 0; k < BuildingCount; ++k)
        {
            buildings.emplace_back(static_cast<RMEntityBuilding*>(entities.CreateFromType(type)));
            buildings.back()->SetPlacement(static_cast<float>(k) * 10.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    ~BuildingRow() { buildings.clear(); }

    ScopedSampleGameStrings strings;
    TempFolder folder;
    std::unique_ptr<RMApp> application;
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
};

void BM_BuildingsEnteringTheView(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    BuildingRow row;
    size_t first = 0;
    double slowest = 0.0;
    for (auto _ : state)
    {
        // The view moves on by 50 buildings: the 50 behind it release their meshes (no time of
        // the budget), the 50 ahead of it make theirs.
        state.PauseTiming();
        for (size_t k = 0; k < EnteringPerFrame; ++k)
            row.buildings[(first + k) % BuildingCount]->FlushMeshes();
        first = (first + EnteringPerFrame) % BuildingCount;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (size_t k = 0; k < EnteringPerFrame; ++k)
            row.buildings[(first + k) % BuildingCount]->CacheMeshes(nullptr);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["slowest_frame_ms"] = slowest;
    // The part of the 1 ms that a frame's 50 buildings take: seconds per frame over the budget.
    state.counters["budget_share"] = benchmark::Counter(
        BudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_BuildingsEnteringTheView)->Unit(benchmark::kMicrosecond);

void BM_BuildingsLeavingTheView(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    BuildingRow row;
    size_t first = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t k = 0; k < EnteringPerFrame; ++k)
            row.buildings[(first + k) % BuildingCount]->CacheMeshes(nullptr);
        state.ResumeTiming();
        for (size_t k = 0; k < EnteringPerFrame; ++k)
            row.buildings[(first + k) % BuildingCount]->FlushMeshes();
        first = (first + EnteringPerFrame) % BuildingCount;
    }
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_BuildingsLeavingTheView)->Unit(benchmark::kMicrosecond);
} // namespace
