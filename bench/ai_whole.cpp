// Benchmark: the whole AI of a generated campaign, six computer factions of 10 to 30 task forces each holding their ground among 50 to 200 points of interest (the player's brigades, some surrendered), their plans scored by the target manager frame after frame; beside it the same campaign with every queued plan scored within its frame.
#include "BenchAIWorld.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/world/RMGameTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace
{
// Faction 0 is the player's, whose brigades the others watch; 1 to 6 are the computer's.
constexpr uint32_t ComputerFactions = 6;
constexpr uint32_t BrigadesPerForce = 2;
// The forces' spots on a grid, each with its ring of the player's brigades.
constexpr uint32_t SpotsPerRow = 13;
constexpr float SpotSpacing = 70.0f;
constexpr float RingRadius = 25.0f;
// One brigade of a ring in this many has surrendered and is worth a plan to its goal (470 in all).
constexpr uint32_t SurrenderedEvery = 40;
// The game clock runs a day in this many seconds of frames.
constexpr float SecondsPerDay = 20.0f;
// Figures to beat: the mean and the worst frame of the factions' think with the manager's pass.
constexpr double TargetMeanUs = 2000.0;
constexpr double TargetWorstUs = 5000.0;

// The frames of one run. The sanitized build only shows that the run works, in a few of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t Frames = 150;
#else
constexpr uint32_t Frames = 10000;
#endif

// Computer faction k (1 to 6) has 10 + 4 (k - 1) task forces of two brigades, each a hold-ground
// goal on a spot of its own, 70 from the next, that knows the 50 + 30 (k - 1) brigades of the
// player in a ring 25 about it: beyond the reach that makes it fight, close enough to be kept in
// mind; the surrendered among them are worth a plan.
struct Campaign
{
    explicit Campaign(BenchAIWorld& world) : world(world)
    {
        world.Game().SetGamePhase(RMGame::GamePhase::Game);
        // Every run starts the campaign on its first day, whatever the run before left on the clock.
        world.Game().GetGameTime().SetDay(0.0f);
        float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalHoldGround);
        constants[RMAIGoalHoldGround::ConstEvalPlanDays] = 2.0f;
        constants[RMAIGoalHoldGround::ConstEvalPlanDaysDelta] = 0.25f;
        uint32_t spot = 0;
        for (uint32_t faction = 1; faction <= ComputerFactions; ++faction)
        {
            const uint32_t forces = 10 + 4 * (faction - 1);
            const uint32_t known = 50 + 30 * (faction - 1);
            for (uint32_t f = 0; f < forces; ++f, ++spot)
            {
                const VX5Vector at(static_cast<float>(spot % SpotsPerRow) * SpotSpacing - 450.0f,
                                   static_cast<float>(spot / SpotsPerRow) * SpotSpacing - 450.0f);
                std::list<RMBrigade*> own;
                for (uint32_t b = 0; b < BrigadesPerForce; ++b)
                    own.push_back(&world.Brigade(at + VX5Vector(static_cast<float>(b) * 2.0f, 0.0f), faction));
                const auto force = world.Faction(faction).MakeTaskForce(L"", own, at);
                RMAIGoalHoldGround& goal = *RMAIGoalHoldGround::Create(&world.Faction(faction), force);
                for (uint32_t k = 0; k < known; ++k)
                {
                    const float angle = 6.2832f * static_cast<float>(k) / static_cast<float>(known);
                    const VX5Vector where = at + VX5Vector(RingRadius * std::cos(angle), RingRadius * std::sin(angle));
                    RMBrigade& enemy = world.Brigade(where, 0);
                    if (k % SurrenderedEvery == 0)
                        enemy.SetCaptiveState(RMBrigade::CaptiveSurrendered);
                    enemy.goalPos = where;
                    goal.AddObjectPOI(RMAIGoal::ObjectLink(enemy.gameListLink), false, nullptr, nullptr);
                }
            }
        }
    }
    ~Campaign()
    {
        for (uint32_t faction = 1; faction <= ComputerFactions; ++faction)
        {
            for (RMAIGoal* goal : world.Faction(faction).GetGoals())
                goal->SetFinished(true);
            world.Faction(faction).ThinkGoals();
            while (!world.Faction(faction).GetTaskForces().empty())
                world.Faction(faction).RemoveTaskForce(world.Faction(faction).GetTaskForces().front()->GetSelf());
        }
        world.DropDummyLeaders();
        world.DropBrigades();
    }

    // One frame: the game clock on, the manager's pass (until its queue is empty when drain),
    // every computer faction's goals; the microseconds of CPU time of the manager and the goals.
    double Frame(float frameSeconds, bool drain)
    {
        RMGameTime& clock = world.Game().GetGameTime();
        clock.SetDay(clock.GetDay() + frameSeconds / SecondsPerDay);
        RMAITargetManager& manager = *world.Game().GetApp()->GetAITargetManager();
        const double start = ThreadMicroseconds();
        manager.Update(frameSeconds);
        for (uint32_t pass = 0; drain && !manager.GetQueue().empty() && pass < 1000; ++pass)
            manager.Update(frameSeconds);
        for (uint32_t faction = 1; faction <= ComputerFactions; ++faction)
            world.Faction(faction).ThinkGoals();
        const double us = ThreadMicroseconds() - start;
        world.FinishRequests();
        return us;
    }

    // What the goals hold after the run: their points and routes, and the plans of the manager.
    void CountHeld(benchmark::State& state) const
    {
        size_t points = 0;
        size_t routes = 0;
        for (uint32_t faction = 1; faction <= ComputerFactions; ++faction)
            for (const RMAIGoal* goal : world.Faction(faction).GetGoals())
                for (const RMAIPointOfInterest* poi : goal->GetPOIs())
                {
                    ++points;
                    routes += poi->GetRoutes(false).size() + poi->GetRoutes(true).size();
                }
        const size_t plans = world.Game().GetApp()->GetAITargetManager()->GetPlans().size();
        state.counters["held_points"] = static_cast<double>(points);
        state.counters["held_routes"] = static_cast<double>(routes);
        state.counters["held_plans"] = static_cast<double>(plans);
        // The objects alone, not what they point to: a floor of the memory held.
        state.counters["held_kib_floor"] = static_cast<double>(points * sizeof(RMAIPointOfInterest) +
                                                                routes * sizeof(RMPOIRoute) +
                                                                plans * sizeof(RMAIPlan)) /
                                           1024.0;
    }

    BenchAIWorld& world;
};

BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(true, ComputerFactions + 1, true);
    return world;
}

// The factions' think and the manager's pass over the frames at the frame rate (range 0); with
// range 1 set, every queued plan is scored within its frame.
void BM_WholeAI(benchmark::State& state)
{
    const float frameSeconds = 1.0f / static_cast<float>(state.range(0));
    const bool drain = state.range(1) != 0;
    const uint32_t frames = Frames;
    double totalUs = 0.0;
    double worstUs = 0.0;
    size_t mostQueued = 0;
    for (auto _ : state)
    {
        Campaign campaign(SharedWorld());
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            const double us = campaign.Frame(frameSeconds, drain);
            totalUs += us;
            worstUs = std::max(worstUs, us);
            mostQueued = std::max(mostQueued, SharedWorld().Game().GetApp()->GetAITargetManager()->GetQueue().size());
        }
        state.PauseTiming();
        campaign.CountHeld(state);
        state.ResumeTiming();
    }
    state.counters["mean_frame_us"] = totalUs / (static_cast<double>(frames) * static_cast<double>(state.iterations()));
    state.counters["worst_frame_us"] = worstUs;
    state.counters["most_queued_plans"] = static_cast<double>(mostQueued);
    state.counters["target_mean_us"] = TargetMeanUs;
    state.counters["target_worst_us"] = TargetWorstUs;
}
BENCHMARK(BM_WholeAI)
    ->ArgNames({"fps", "drained"})
    ->Args({60, 0})
    ->Args({30, 0})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace
