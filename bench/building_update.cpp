// Benchmark of the building update: 500 sample buildings of the game's building list updated by the
// building scheduler's count bin, a full pass of all 500 a frame, with the clock running so that
// their fire, stage checks and stage-buff timers run. The figure to reach on one core: a full pass
// within 2 ms; the mean and the 99th percentile of one building's update are reported.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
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
#include <string>
#include <vector>

namespace
{
constexpr size_t BuildingCount = 500;
constexpr double BudgetSeconds = 2.0e-3;

// A running game with the sample game's plain building type and 500 such buildings in its list,
// spread over a grid, each in the scheduler's count bin.
struct BuildingField
{
    BuildingField() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        game = new RMGame(application.get());
        application->SetGame(game);
        DefineEntityTypes(*application, ReadWholeFile(SampleGameDir() / "Resources/Entities/buildings/plain building.xnt"));
        VX5EntityManager& entities = *application->GetEntityManager();
        VX5EntityBaseType* type = entities.FindType({.className = "building", .typeName = "plainbuilding"},
                                                    RMEntityBuildingType::ClassId);
        scheduler.SetCountBin(0, static_cast<uint32_t>(BuildingCount));
        for (size_t k = 0; k < BuildingCount; ++k)
        {
            buildings.emplace_back(static_cast<RMEntityBuilding*>(entities.CreateFromType(type)));
            RMEntityBuilding& building = *buildings.back();
            building.CheckIDConflict(0x30000 + static_cast<uint32_t>(k));
            building.SetPlacement(static_cast<float>(k % 25) * 20.0f, static_cast<float>(k / 25) * 20.0f, 0.0f, 0.0f);
            building.daysUnattacked = static_cast<float>(k % 3);
            building.activeburnlevel = 0.5f;
            entries.push_back(game->GetBuildings().Add(&building, false));
            scheduler.Add(0, entries.back());
        }
    }
    ~BuildingField()
    {
        for (const auto& entry : entries)
            game->GetBuildings().Remove(entry);
        buildings.clear();
    }

    ScopedSampleGameStrings strings;
    TempFolder folder;
    std::unique_ptr<RMApp> application;
    RMGame* game = nullptr;
    RMObjectScheduler<RMEntityBuilding> scheduler{application.get(), nullptr};
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> entries;
};

void BM_BuildingSchedulerFullPass(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    BuildingField field;
    std::vector<double> perBuilding;
    for (auto _ : state)
    {
        state.PauseTiming();
        field.game->GetGameTime().Advance(16.0f);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        field.scheduler.Update();
        perBuilding.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() /
                              static_cast<double>(BuildingCount));
    }
    std::sort(perBuilding.begin(), perBuilding.end());
    double sum = 0.0;
    for (const double value : perBuilding)
        sum += value;
    state.counters["mean_update_us"] = perBuilding.empty() ? 0.0 : sum / static_cast<double>(perBuilding.size());
    state.counters["p99_update_us"] =
        perBuilding.empty() ? 0.0 : perBuilding[std::min(perBuilding.size() - 1, perBuilding.size() * 99 / 100)];
    // The part of the 2 ms that a full pass takes: seconds per pass over the budget.
    state.counters["budget_share"] = benchmark::Counter(
        BudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_BuildingSchedulerFullPass)->Unit(benchmark::kMicrosecond);
} // namespace
