// Benchmark: an offense goal's planning pass (classification to plan choice) among 200 points of interest, its plans scored by the target manager over the frames.
#include "BenchAIWorld.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/world/RMGame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <list>

namespace
{
constexpr uint32_t PointsOfInterest = 200;
constexpr uint32_t OwnBrigades = 4;
// Figure to reach on one core: no frame of the pass (the goal and the target manager) above half a millisecond.
constexpr double TargetFrameUs = 500.0;

BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(true);
    return world;
}

// From the start of the planning (stage 1) to the plan choice: the frames it takes and the slowest frame, each frame
// the goal's think and one pass of the target manager. The force (of faction 1) marches on a brigade of the player
// (faction 0) 60 away; behind it, on a half circle of radius 15, stand player brigades that cannot fight, each worth
// a non-combat plan.
void BM_OffensePlanningPass(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalOffense);
    constants[RMAIGoalOffense::ConstEvalPlanDays] = 2.0f;
    constants[RMAIGoalOffense::ConstEvalPlanDaysDelta] = 0.25f;
    constants[RMAIGoalOffense::ConstMaxBrigades] = 8.0f;
    world.Game().SetGamePhase(RMGame::GamePhase::Game);
    double frames = 0.0;
    double slowestUs = 0.0;
    for (auto _ : state)
    {
        std::list<RMBrigade*> own;
        // Every brigade has an id of its own: the goal knows objects by id.
        uint32_t id = 1;
        for (uint32_t k = 0; k < OwnBrigades; ++k)
        {
            own.push_back(&world.Brigade(VX5Vector(0.0f, static_cast<float>(k) * 2.0f), 1));
            own.back()->CheckIDConflict(id++);
        }
        const auto force = world.Faction(1).MakeTaskForce(L"", own, VX5Vector());
        RMBrigade& target = world.Brigade(VX5Vector(60.0f, 0.0f), 0);
        target.CheckIDConflict(id++);
        auto& goal = *new RMAIGoalOffense(&world.Faction(1), {}, force, RMEntityCommandType::CommandAttack,
                                          RMAIGoal::ObjectLink(target.gameListLink));
        goal.SetDontReinforce(true);
        for (uint32_t k = 0; k < PointsOfInterest; ++k)
        {
            const float angle = 1.5708f + static_cast<float>(k) * (3.1416f / static_cast<float>(PointsOfInterest));
            RMBrigade& other = world.Brigade(VX5Vector(15.0f * std::cos(angle), 15.0f * std::sin(angle)), 0);
            other.CheckIDConflict(id++);
            static_cast<RMSelfTypedBrigade&>(other).OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
            goal.AddObjectPOI(RMAIGoal::ObjectLink(other.gameListLink), false, nullptr, nullptr);
        }
        goal.SetStage(RMAIGoalOffense::StageStartPlanning);
        frames += world.ThinkUntilChosen(goal, RMAIGoalOffense::StageChoose, slowestUs);
        goal.SetFinished(true);
        world.Faction(1).ThinkGoals();
        world.Faction(1).RemoveTaskForce(force);
        world.DropBrigades();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["target_frame_us"] = TargetFrameUs;
}
BENCHMARK(BM_OffensePlanningPass)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
