// Benchmark: the game's update of a campaign at scale, 1,000 brigades of 10 units (10,000 units) on a map of 64 x 64
// patches, half of them marching and half pressed in melee against a brigade of the other side: a frame of the
// brigade scheduler thinking every brigade with its units (their actions, movement and collision), the free units and
// the path finder's step (the marching rows ask for no paths: the requests' own rate is the path search benchmark's);
// the figure to reach is 8 ms of one core a frame. Beside it that game's state saved, against 100 ms.
#include "BenchSavedGameWorld.h"
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace
{
constexpr uint32_t PatchesPerSide = 64;
constexpr uint32_t Brigades = 1000;
constexpr uint32_t UnitsPerBrigade = 10;
constexpr double TargetFrameMs = 8.0;
constexpr double TargetSaveMs = 100.0;
// Hit points that outlast any run, so that every frame fights with all 10,000 units.
constexpr float LastingHitPoints = 1.0e9f;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("scalebones", {"Idle", "IdleCombat", "Walk", "WalkCombat", "Run", "RunCombat", "Shuffle",
                                           "ShuffleCombat", "AttackMelee", "", "", "Dead"});
}

// The battle rows of the unit benchmarks at the campaign's scale, every bin of the scheduler a pass of one frame: the
// most a frame can ask of the brigades.
class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "scalebones", "", LastingHitPoints)
    {
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
        for (uint32_t b = 0; b < Brigades; ++b)
        {
            RMBrigade& brigade = AddBattleBrigade(UnitsPerBrigade, 0.6f);
            // Each its own id, as in a game: the scheduler's bins know their brigades by it.
            brigade.AssignID(0xFFFF, 0x10000);
            AddBattleUnits(brigade, b, UnitsPerBrigade, LastingHitPoints);
            brigade.UpdateMode();
        }
    }

    // One frame of the game's update.
    void Update()
    {
        NextBattleFrame();
        Game().GetPathFinder()->UpdateRequests(FrameMilliseconds);
        Game().GetBrigadeScheduler().Update();
        Game().UpdateFreeUnits();
    }
};

World& SharedWorld()
{
    static World world;
    return world;
}

void BM_CampaignFrame(benchmark::State& state)
{
    World& world = SharedWorld();
    for (auto _ : state)
        world.Update();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Brigades * UnitsPerBrigade);
    size_t standing = 0;
    for (const RMEntityUnit* unit : world.GetUnits())
        standing += unit->hitPoints > 0.0f ? 1 : 0;
    state.counters["units_standing"] = static_cast<double>(standing);
    state.counters["target_ms"] = TargetFrameMs;
}
BENCHMARK(BM_CampaignFrame)->Unit(benchmark::kMillisecond);

void BM_CampaignSave(benchmark::State& state)
{
    World& world = SharedWorld();
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = BenchSavedState(world.Game(), false).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["target_ms"] = TargetSaveMs;
}
BENCHMARK(BM_CampaignSave)->Unit(benchmark::kMillisecond);
} // namespace
