// Benchmark: the frames of the manage-sheep goal over 200 spawn points, ten looked at a frame, one flock made
// at the end of each pass.
#include "BenchAIWorld.h"
#include "game/app/RMGamePrototypes.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalManageSheep.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
constexpr uint32_t SpawnPoints = 200;
// Figure to reach on one core: no frame of the goal above one millisecond (the whole AI has five).
constexpr double TargetFrameUs = 1000.0;

// Defines a type from its definition keys (XML text).
void Define(RMApp& application, const std::string& keys)
{
    const std::unique_ptr<VX5ConfigNode> root =
        VX5ConfigNode::FromXMLText(&application, "<entity>" + keys + "</entity>");
    root->FirstChild("entity");
    application.GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
}

// The sheep type of three units that walk, with its formations, and the goal's rules.
void DefineSheep(RMApp& application, RMGame& game)
{
    RMRegisterGamePrototypes(*application.GetEntityManager());
    for (std::string key : {"Brigade_Flock", "Brigade_Flock::NAME", "Brigade_Flock::TOOLTIP"})
    {
        const char* text = "Flock";
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, text, text + 5, true);
    }
    Define(application, "<class>unit</class><type>flockmember</type>");
    for (const char* formation : {"Open", "Camp"})
        Define(application, std::string("<class>formationbox</class><type>") + formation + "</type>");
    Define(application,
           "<class>brigade</class><type>sheep</type><article>Brigade_Flock</article>"
           "<defaultformation>Open</defaultformation><formation>Open formationbox Open</formation>"
           "<formation>Camp formationbox Camp</formation><unit>flockmember, 1, 0, 1.0</unit>"
           "<basenumunits>3</basenumunits>");
    auto* sheep = static_cast<RMBrigadeType*>(application.GetEntityManager()->FindType(
        {.className = "brigade", .typeName = "sheep"}, RMBrigadeType::ClassId));
    sheep->consts[RMBrigadeType::ConstWalkSpeed] = 3.0f;
    sheep->consts[RMBrigadeType::ConstRunSpeed] = 5.0f;
    for (int32_t level = 0; level <= 4; ++level)
        game.GetBrigadeScheduler().SetBin(level, 1u);
    const std::unique_ptr<VX5ConfigNode> rules = VX5ConfigNode::FromXMLText(
        &application, "<aiconst goaltype=\"managesheep\"><maxsheepbrigades>4</maxsheepbrigades></aiconst>");
    rules->FirstChild("aiconst");
    RMAIGoal::LoadTypeConstants(*rules->CurrentChild());
}

// Takes every brigade out of the game and deletes it, as the game does with its world.
void DeleteBrigades(RMGame& game)
{
    auto& brigades = game.GetBrigades();
    while (!brigades.empty())
    {
        RMBrigade* brigade = *brigades.begin();
        if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
            game.GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
        brigades.erase(brigades.begin());
        delete brigade;
    }
}

void BM_SheepGoalFrames(benchmark::State& state)
{
    BenchAIWorld world(false);
    RMApp& application = *world.Game().GetApp();
    DefineSheep(application, world.Game());
    // Without a terrain every position lies in the one patch, which holds the land region.
    RMWorldPatchType patchType(nullptr, nullptr);
    std::unique_ptr<RMWorldPatch> patch = patchType.CreateInstance();
    patch->GetPathRegions().push_back(world.Game().GetPathRegions().front().get());
    world.Game().AddWorldPatch(std::move(patch));
    auto& goal = *new RMAIGoalManageSheep(&world.Faction(0));
    // Spawn points 20 apart, every one rested, so each pass weighs them all.
    for (uint32_t k = 0; k < SpawnPoints; ++k)
    {
        RMAIGoalManageSheep::SpawnPoint point;
        point.position = VX5Vector(-400.0f + 20.0f * static_cast<float>(k % 40),
                                   -400.0f + 20.0f * static_cast<float>(k / 40));
        point.lastSpawnDay = -200.0f - static_cast<float>(k % 7);
        goal.GetSpawnPoints().push_back(point);
    }
    double slowestUs = 0.0;
    double slowestFlockUs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state)
    {
        // One pass: twenty frames, the last of which makes a flock.
        const size_t flocks = goal.GetSheep().size();
        for (uint32_t frame = 0; frame < SpawnPoints / RMAIGoalManageSheep::SpawnPointsPerFrame; ++frame)
        {
            const auto start = std::chrono::steady_clock::now();
            goal.Think(0.0f);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            slowestUs = std::max(slowestUs, us);
            if (goal.GetSheep().size() > flocks)
                slowestFlockUs = std::max(slowestFlockUs, us);
            ++frames;
        }
        // Below the most flocks again, and every spawn point rested.
        // Meanwhile no spawn point has rested, so the goal drops its flocks without making more
        // and stops at the start of a pass.
        state.PauseTiming();
        for (RMAIGoalManageSheep::SpawnPoint& point : goal.GetSpawnPoints())
            point.lastSpawnDay = 0.0f;
        for (const auto& link : goal.GetSheep())
            if (RMBrigade* flock = link.Get())
                flock->deleted = true;
        while (!goal.GetSheep().empty() || goal.GetScanIndex() != 0)
            goal.Think(0.0f);
        for (RMAIGoalManageSheep::SpawnPoint& point : goal.GetSpawnPoints())
            point.lastSpawnDay = -200.0f - static_cast<float>(&point - goal.GetSpawnPoints().data()) * 0.001f;
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["slowest_flock_frame_us"] = slowestFlockUs;
    state.counters["target_frame_us"] = TargetFrameUs;
    goal.SetFinished(true);
    world.Faction(0).ThinkGoals();
    DeleteBrigades(world.Game());
    RMAIGoal::ResetAllConstants();
}
BENCHMARK(BM_SheepGoalFrames)->Unit(benchmark::kMicrosecond);
} // namespace
