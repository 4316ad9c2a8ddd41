// Benchmark of the farm's and the fort's updates: 100 sample farms of 20 crop fields each, burning, and
// 20 sample forts with garrison food to eat, each updated over a frame's game time with the clock
// running. The figures to reach on one core: 20 us per farm update and 50 us per fort update; the
// mean of each and its share of the figure are reported. The forts stand without turrets.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "support/GUITestApplication.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr size_t FarmCount = 100;
constexpr size_t FieldsPerFarm = 20;
constexpr size_t FortCount = 20;
constexpr double FarmTargetMicros = 20.0;
constexpr double FortTargetMicros = 50.0;

// A running game past the prelude with the sample game's farm and fort, in the game's building list.
struct Countryside
{
    Countryside() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        game = new RMGame(application.get());
        application->SetGame(game);
        game->SetGamePhase(RMGame::GamePhase::FirstLeader);
        // The buffs first: a burning farm shows its fire buff.
        DefineEntityTypes(*application, ReadWholeFile(SampleGameDir() / "Resources/Entities/buffs/buffs.xnt"));
        DefineEntityTypes(*application, ReadWholeFile(SampleGameDir() / "Resources/Entities/buildings/kinds.xnt"));
        VX5EntityManager& entities = *application->GetEntityManager();
        VX5EntityBaseType* farmType =
            entities.FindType({.className = "farm", .typeName = "farmstead"}, RMEntityBuildingType::ClassId);
        VX5EntityBaseType* fortType =
            entities.FindType({.className = "fort", .typeName = "hillfort"}, RMEntityBuildingType::ClassId);
        for (size_t k = 0; k < FarmCount + FortCount; ++k)
        {
            const bool farm = k < FarmCount;
            buildings.emplace_back(static_cast<RMEntityBuilding*>(entities.CreateFromType(farm ? farmType : fortType)));
            RMEntityBuilding& building = *buildings.back();
            building.CheckIDConflict(0x30000 + static_cast<uint32_t>(k));
            building.SetPlacement(static_cast<float>(k % 12) * 20.0f, static_cast<float>(k / 12) * 20.0f, 0.0f, 0.0f);
            building.cargo[RMCmdObject::CargoSupplies].amount = 500.0f;
            if (auto* asFarm = dynamic_cast<RMEntityFarm*>(&building))
            {
                asFarm->cropFields.resize(FieldsPerFarm);
                asFarm->burnlevel = 0.3f;
                asFarm->activeburnlevel = 0.5f;
                farms.push_back(asFarm);
            }
            else
                forts.push_back(static_cast<RMEntityFort*>(&building));
            entries.push_back(game->GetBuildings().Add(&building, false));
        }
    }
    ~Countryside()
    {
        for (const auto& entry : entries)
            game->GetBuildings().Remove(entry);
        buildings.clear();
    }

    ScopedSampleGameStrings strings;
    TempFolder folder;
    std::unique_ptr<RMApp> application;
    RMGame* game = nullptr;
    std::vector<std::unique_ptr<RMEntityBuilding>> buildings;
    std::vector<RMEntityFarm*> farms;
    std::vector<RMEntityFort*> forts;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> entries;
};

// Updates each of the objects once a frame and reports the mean microseconds of one update against the figure.
template <class T>
void UpdateEach(benchmark::State& state, Countryside& land, const std::vector<T*>& objects, double targetMicros)
{
    double total = 0.0;
    size_t updates = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        land.game->GetGameTime().Advance(16.0f);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (T* object : objects)
        {
            object->Update();
            object->StampUpdateTime();
        }
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        updates += objects.size();
    }
    const double mean = updates == 0 ? 0.0 : total / static_cast<double>(updates);
    state.counters["mean_update_us"] = mean;
    state.counters["target_us"] = targetMicros;
    state.counters["target_share"] = mean / targetMicros;
}

void BM_FarmUpdate(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    Countryside land;
    UpdateEach(state, land, land.farms, FarmTargetMicros);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_FarmUpdate)->Unit(benchmark::kMicrosecond);

void BM_FortUpdate(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    Countryside land;
    UpdateEach(state, land, land.forts, FortTargetMicros);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_FortUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
