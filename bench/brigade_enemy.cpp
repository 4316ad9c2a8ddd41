// Benchmark: a brigade's enemy step searching its near regions holding 10, 50 and 200 brigades (the
// figure to beat is 10 us per search at 200), and the goal of each member of a 20-member group
// following its leader (2 us per member).
#include "BenchBrigadeWorld.h"
#include "BenchPatchGrid.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMWorldPatchType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double TargetMicrosecondsPerSearch = 10.0;
constexpr double TargetMicrosecondsPerMember = 2.0;
constexpr uint32_t GroupMembers = 20;
// The map: 16 x 16 patches of 32 units, all land, on 33 x 33 terrain samples.
constexpr uint32_t Patches = 16;
constexpr float PatchSize = 32.0f;
constexpr uint32_t TerrainSamples = 33;

// The brigade world on a flat map of land patches, so that places on the ground can be tested.
class World : public BenchBrigadeWorld
{
public:
    World() : m_patchType(nullptr, nullptr)
    {
        BenchAddFlatPatchGrid(*m_game, m_patchType, TerrainSamples,
                              PatchSize * static_cast<float>(Patches) / static_cast<float>(TerrainSamples - 1), Patches);
        m_land = BenchAddLandRegion(*m_game, PatchSize, Patches);
    }
    RMPathRegion& Land() const { return *m_land; }

    // A brigade of the faction on the land, seen by everyone, standing still facing +y.
    RMBrigade& Stand(int32_t faction, const VX5Vector& at)
    {
        RMBrigade& brigade = AddBrigade(faction, at, 20);
        brigade.SetRegion(m_land);
        brigade.fogHidden = 0;
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.goalDir = brigade.dir;
        return brigade;
    }

private:
    RMWorldPatchType m_patchType;
    RMPathRegion* m_land = nullptr;
};

// The searcher at the centre of the map; the others of the enemy side on a spiral around it from
// 5.0 out, all in its one near region, so that the nearest is within its melee reach.
void EnemySearch(benchmark::State& state)
{
    World world;
    const VX5Vector centre(256.0f, 256.0f);
    RMBrigade& searcher = world.Stand(0, centre);
    searcher.nearRegions = {&world.Land()};
    searcher.meleeTimer = 10.0f;
    const auto neighbours = static_cast<uint32_t>(state.range(0));
    for (uint32_t k = 0; k < neighbours; ++k)
    {
        const float angle = static_cast<float>(k) * 2.4f;
        const float distance = 5.0f + static_cast<float>(k) * 0.2f;
        RMBrigade& other = world.Stand(1, centre + VX5Vector(std::cos(angle), std::sin(angle)) * distance);
        world.Land().AddBrigade(other.gameListLink);
    }

    for (auto _ : state)
    {
        // Past the search period, so that every step searches.
        searcher.enemySearchTimer = 1.0f;
        searcher.UpdateEnemy();
        benchmark::DoNotOptimize(searcher.enemy.Get());
    }
    if (searcher.enemy.Get() == nullptr)
        state.SkipWithError("the search found no enemy");
    state.counters["target_us"] = TargetMicrosecondsPerSearch;
}
BENCHMARK(EnemySearch)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// A dummy leader marching north with its members in a column behind it, each 2.0 behind the one
// before; one iteration updates the goal of every member.
void GroupGoals(benchmark::State& state)
{
    World world;
    RMBrigade& leader = world.Stand(0, VX5Vector(256.0f, 200.0f));
    leader.dummy = true;
    leader.goalPos = VX5Vector(256.0f, 300.0f);
    std::vector<RMBrigade*> members;
    for (uint32_t k = 0; k < GroupMembers; ++k)
    {
        RMBrigade& member = world.Stand(0, VX5Vector(256.0f, 196.0f - 2.0f * static_cast<float>(k)));
        const RMBrigade& ahead = members.empty() ? leader : *members.back();
        member.formationManager.Link(RMFormationManager::front, 0, ahead.GetAnchorLink());
        const VX5Vector offset(0.0f, -2.0f * static_cast<float>(k + 1));
        member.formationManager.SetGroupOffset(RMFormationManager::LocalTarget, offset);
        member.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, offset);
        members.push_back(&member);
    }

    for (auto _ : state)
        for (RMBrigade* member : members)
        {
            member->UpdateGoal();
            benchmark::DoNotOptimize(member->goalPos);
        }
    state.counters["members"] = GroupMembers;
    state.counters["us_per_member"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * GroupMembers,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.counters["target_us_per_member"] = TargetMicrosecondsPerMember;
}
BENCHMARK(GroupGoals)->Unit(benchmark::kMicrosecond);
} // namespace
