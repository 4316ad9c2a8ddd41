// Benchmark: the combat influence of 200 points of interest on 100 points, the influence of a 30-brigade task force, and forming 20 agents into a new group under a dummy leader.
#include "BenchAIWorld.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace
{
// The three benchmarks share one world, so each has to hand it back without its goal or task force
// and without its brigades before the next one starts. Setup and teardown stay outside the timed
// loops. Forming a group changes the agents it works on, so that benchmark also undoes its result
// in every iteration, with the clock paused. Report turns the iteration count into time per
// iteration and puts the target beside it.
constexpr uint32_t InfluencePOIs = 200;
constexpr uint32_t InfluencePoints = 100;
constexpr uint32_t ForceBrigades = 30;
constexpr uint32_t GroupAgents = 20;
// Figures to reach on one core.
constexpr double TargetInfluencePassUs = 1000.0;
constexpr double TargetImplementGroupUs = 200.0;

// Brigades weigh in fully up to 2 beyond their reach and fade out by 10; new groups are led by
// dummies the world makes.
class BenchGoal : public BenchAIGoal
{
public:
    explicit BenchGoal(RMEntityFaction* faction) : BenchAIGoal(faction)
    {
        constants[ConstFriendlyBrigadeDist] = 10.0f;
        constants[ConstEnemyBrigadeDist] = 10.0f;
    }
    RMBrigade* MakeGroupLeader(const RMBrigade& first) override
    {
        // Only the group benchmark sets the world; for the influence benchmark this stays null and
        // no leader can be made.
        if (world == nullptr)
            return nullptr;
        RMBrigade& dummy = world->Brigade(first.pos, static_cast<uint32_t>(first.faction));
        dummy.dummy = true;
        dummy.SetUnitCount(0);
        return &dummy;
    }

    // Not owned. It has to be set before ImplementGroup is called, since new leaders come from it.
    BenchAIWorld* world = nullptr;
};

BenchAIWorld& SharedWorld()
{
    // Built on the first call and kept until the program ends, so whatever one benchmark leaves
    // behind is there for the next.
    static BenchAIWorld world(false);
    return world;
}

void Report(benchmark::State& state, double targetUs)
{
    // The inverted rate is elapsed time divided by iterations/1e6, which gives microseconds per
    // iteration: 2000 iterations in 0.5 s make 0.002 / 0.5 = 0.004, inverted 250.
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = targetUs;
}

void EndGoal(BenchAIWorld& world, RMAIGoal& goal)
{
    // The flag must be set before the faction thinks, and the goal must belong to faction 0, the
    // only one run here. Callers do not touch the goal afterwards and drop the brigades only after
    // this.
    goal.SetFinished(true);
    world.Faction(0).ThinkGoals();
}

void BM_CombatInfluencePass(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    auto* goal = new BenchGoal(&world.Faction(0));
    std::vector<RMAIGoal::POILink> pois;
    for (uint32_t k = 0; k < InfluencePOIs; ++k)
    {
        // A grid of 20 columns and 10 rows, 5 apart: k = 47 stands at (35, 10) for faction 1. As
        // 20 is even, the factions alternate by column.
        RMBrigade& brigade =
            world.Brigade(VX5Vector(static_cast<float>(k % 20) * 5.0f, static_cast<float>(k / 20) * 5.0f), k % 2);
        pois.push_back(goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr));
    }
    std::vector<VX5Vector> points;
    // Ten by ten points over the same area, each on the position of a faction 0 brigade: k = 37
    // gives (70, 15), where brigade 74 stands.
    for (uint32_t k = 0; k < InfluencePoints; ++k)
        points.emplace_back(static_cast<float>(k % 10) * 10.0f, static_cast<float>(k / 10) * 5.0f);
    // One iteration is the whole pass of 100 x 200 = 20000 influence calls, and the reported time
    // is for all of them.
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const VX5Vector& point : points)
            for (const RMAIGoal::POILink& poi : pois)
                sum += RMAIGoal::CalcCombatInfluence(*goal, nullptr, point, *poi->GetObject().Get(), poi->GetPos());
        benchmark::DoNotOptimize(sum);
    }
    Report(state, TargetInfluencePassUs);
    EndGoal(world, *goal);
    world.DropBrigades();
}
BENCHMARK(BM_CombatInfluencePass)->Unit(benchmark::kMicrosecond);

void BM_TaskForceInfluence(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    std::list<RMBrigade*> brigades;
    for (uint32_t k = 0; k < ForceBrigades; ++k)
        brigades.push_back(&world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 0.0f), 0));
    const RMEntityFaction::TaskForceLink force = world.Faction(0).MakeTaskForce(L"", brigades, VX5Vector());
    for (auto _ : state)
    {
        const RMAIStrength strength = force->GetInfluence(RMAIGoal::GetGameThreatTable(), RMFactionTaskForce::SideBoth);
        benchmark::DoNotOptimize(strength);
    }
    // Zero means that no target is set for this benchmark.
    Report(state, 0.0);
    world.Faction(0).RemoveTaskForce(force);
    world.DropBrigades();
}
BENCHMARK(BM_TaskForceInfluence)->Unit(benchmark::kMicrosecond);

// Twenty loose brigades of one line formation made into one group under a new dummy at a free
// position; the group is taken apart again outside the timing.
void BM_ImplementGroupOfTwenty(benchmark::State& state)
{
    BenchAIWorld& world = SharedWorld();
    RMApp& application = *world.Game().GetApp();
    const ParsedDefinition definition =
        ParseDefinition(&application, "<entity><class>formationbox</class><type>line</type></entity>");
    // The brigade types below keep a pointer to this local, so it has to live until the brigades
    // are dropped at the end.
    RMEntityFormationBoxType line(&application, definition.definition);
    auto* goal = new BenchGoal(&world.Faction(0));
    goal->world = &world;
    std::list<RMAIGoal::POILink> agents;
    for (uint32_t k = 0; k < GroupAgents; ++k)
    {
        RMBrigade& brigade = world.Brigade(VX5Vector(static_cast<float>(k) * 3.0f, 0.0f), 0);
        auto& typed = static_cast<RMSelfTypedBrigade&>(brigade);
        // The slot filled here and the default formation index must stay the same number.
        typed.OwnType().formation[1] = &line;
        typed.OwnType().defaultformation = 1;
        typed.OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        typed.OwnType().consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        agents.push_back(goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr));
    }
    // The group's place lies in a land region of its own, given with the point.
    auto open = std::make_unique<RMPathRegion>(nullptr, 2);
    open->SetFlags(RMPathRegion::FlagLand);
    open->SetOutline({VX5Vector(0, 0), VX5Vector(100, 0), VX5Vector(100, 100), VX5Vector(0, 100)});
    // The pointer is empty after the move, so the region is used through the returned pointer from
    // here on.
    RMPathRegion* region = world.Game().AddPathRegion(std::move(open));
    const RMAIGoal::POILink place = goal->AddPOI(VX5Vector(30.0f, 30.0f), region, false, nullptr, nullptr);
    for (auto _ : state)
    {
        const RMAIGoal::POILink leaderPOI = goal->ImplementGroup(place, agents, 0.0f);
        // Pausing before the result is checked keeps both the check and the undoing out of the
        // reported time.
        state.PauseTiming();
        auto* leader = leaderPOI.Get() != nullptr ? leaderPOI->GetBrigade() : nullptr;
        if (leader == nullptr)
        {
            // SkipWithError does not leave the loop by itself, hence the break; the teardown below
            // still runs.
            state.SkipWithError("no group was formed");
            break;
        }
        std::list<RMBrigade::Link> members;
        // The group is dissolved while its leader still exists, which frees the same agents for
        // the next iteration. The leader goes last because its ID is still needed; otherwise one
        // more dummy would stay in the faction per iteration.
        leader->DissolveGroup(0, members, false);
        goal->DeletePOI(leaderPOI);
        world.Faction(0).RemoveBrigade(leader->GetID());
        state.ResumeTiming();
    }
    Report(state, TargetImplementGroupUs);
    EndGoal(world, *goal);
    world.DropBrigades();
}
BENCHMARK(BM_ImplementGroupOfTwenty)->Unit(benchmark::kMicrosecond);
} // namespace
