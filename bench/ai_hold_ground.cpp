// Benchmark: a hold-ground goal among 100 points of interest from its first decision to its plan choice, its plans scored by the target manager over the frames; one fill of a siege line from 30 candidates.
#include "BenchAIWorld.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t PointsOfInterest = 100;
constexpr uint32_t OwnBrigades = 4;
// Figure to reach on one core: no frame of the goal and the target manager above half a millisecond.
constexpr double TargetFrameUs = 500.0;

// An application with its game, a path finder, the AI target manager, the plans' command types, two factions and one
// large land region where every brigade stands.
BenchAIWorld& SharedWorld()
{
    static BenchAIWorld world(true);
    return world;
}

// From the first decision (stage 1) to the plan choice: the frames it takes and the slowest
// frame, each frame the goal's think and one pass of the target manager.
void BM_HoldGroundDecision(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalHoldGround);
    constants[RMAIGoalHoldGround::ConstEvalPlanDays] = 2.0f;
    constants[RMAIGoalHoldGround::ConstEvalPlanDaysDelta] = 0.25f;
    world.Game().SetGamePhase(RMGame::GamePhase::Game);
    double frames = 0.0;
    double slowestUs = 0.0;
    for (auto _ : state)
    {
        std::list<RMBrigade*> own;
        for (uint32_t k = 0; k < OwnBrigades; ++k)
            own.push_back(&world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 0.0f), 0));
        const auto force = world.Faction(0).MakeTaskForce(L"", own, VX5Vector());
        RMAIGoalHoldGround& goal = *RMAIGoalHoldGround::Create(&world.Faction(0), force);
        // Enemies in a ring beyond reach, every fourth one surrendered and worth a plan.
        for (uint32_t k = 0; k < PointsOfInterest; ++k)
        {
            const float angle = static_cast<float>(k) * 0.0628f;
            RMBrigade& other = world.Brigade(VX5Vector(40.0f * std::cos(angle), 40.0f * std::sin(angle)), 1);
            if (k % 4 == 0)
                other.SetCaptiveState(RMBrigade::CaptiveSurrendered);
            goal.AddObjectPOI(RMAIGoal::ObjectLink(other.gameListLink), false, nullptr, nullptr);
        }
        goal.UpdateGroup();
        goal.SetStage(RMAIGoalHoldGround::StageDecide);
        frames += world.ThinkUntilChosen(goal, RMAIGoalHoldGround::StageChoose, slowestUs);
        goal.SetFinished(true);
        world.Faction(0).ThinkGoals();
        world.Faction(0).RemoveTaskForce(force);
        world.DropBrigades();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["target_frame_us"] = TargetFrameUs;
}
BENCHMARK(BM_HoldGroundDecision)->Unit(benchmark::kMillisecond)->Iterations(3);

// Figure to reach on one core: one fill of a siege line from 30 candidates within 0.2 ms.
constexpr double TargetSiegeFillUs = 200.0;
constexpr uint32_t SiegeCandidates = 30;

// One full fill of a siege line: 30 ranked candidates of one to three siege widths, a path that
// takes about two thirds of them.
void BM_SiegeLineFill(benchmark::State& state)
{
    std::list<RMAIGoal::SiegeCandidate> ranked;
    float widths = 0.0f;
    for (uint32_t k = 0; k < SiegeCandidates; ++k)
    {
        const float width = 1.2f * static_cast<float>(1 + k % 3);
        ranked.push_back({RMAIGoal::POILink(), static_cast<float>(SiegeCandidates - k), width});
        widths += width;
    }
    size_t taken = 0;
    for (auto _ : state)
    {
        std::list<RMAIGoal::SiegeCandidate> candidates = ranked;
        std::list<RMAIGoal::POILink> line;
        RMAIGoal::FillSiegeLine(candidates, line, 0.0f, widths * 2.0f / 3.0f);
        taken = line.size();
        benchmark::DoNotOptimize(line);
    }
    state.counters["taken"] = static_cast<double>(taken);
    state.counters["target_fill_us"] = TargetSiegeFillUs;
}
BENCHMARK(BM_SiegeLineFill)->Unit(benchmark::kMicrosecond);
} // namespace
