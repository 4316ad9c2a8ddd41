// Benchmark: matching the units of a cached brigade to its formation positions (UpdateFormationPositions) for 10, 40 and 200 units scattered about their formation, and caching a brigade of 40 riders, each with the horse linked to him, out of its collision objects (Cache; the release between iterations is not timed). The figures to beat: 0.1 ms for the 200-unit assignment and for the 40-rider cache.
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityUnit.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace
{
constexpr uint32_t PatchesPerSide = 4;
constexpr uint32_t Riders = 40;
constexpr double TargetMilliseconds = 0.1;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("cachebones", {"Idle"}) +
           "<entity><class>unit</class><type>benchhorse</type><mode><id>foot</id><action actiontype=\"Idle\"/></mode>"
           "</entity>"
           "<entity><class>unit</class><type>benchrider</type><mode><id>foot</id><action actiontype=\"Idle\"/></mode>"
           "<linkedunit><unitent type=\"stringlist\">unit, benchhorse</unitent>"
           "<linktype>hinge</linktype></linkedunit></entity>";
}

// A point within about three formation widths of (20, 20), the same for every run.
VX5Vector Scattered()
{
    const auto draw = [] { return static_cast<float>(VX5Rand() % 1000) / 1000.0f; };
    return VX5Vector(12.0f + 16.0f * draw(), 12.0f + 16.0f * draw());
}

class World : public BenchUnitWorld
{
public:
    World() : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "cachebones", "", 20.0f) { VX5SRand(1); }

    // A cached brigade at (20, 20) facing +y whose units stand scattered about it.
    RMBrigade& CachedBrigade(uint32_t units)
    {
        RMBrigade& brigade = Placed(AddBrigade(units));
        brigade.SetFlag(RMBrigade::FlagCached, true);
        for (uint32_t k = 0; k < units; ++k)
            AddUnit(brigade).SetPosition(Scattered());
        return brigade;
    }
    // An uncached brigade of riders standing in the world through a collision object per rider.
    RMBrigade& UncachedRiders()
    {
        RMBrigade& brigade = Placed(AddBrigade(Riders));
        VX5EntityBaseType* rider = Application().GetEntityManager()->FindType(
            {.className = "unit", .typeName = "benchrider"}, VX5EntityBaseType::ClassId);
        brigade.collisionObject = Game().GetCollisionManager().CreateSystem();
        for (uint32_t k = 0; k < Riders; ++k)
        {
            brigade.units.emplace_back(rider);
            brigade.collisionObject.Get()->AddObject(k, Scattered(), Land(), 0.3f, 1, 0);
        }
        return brigade;
    }

private:
    static RMBrigade& Placed(RMBrigade& brigade)
    {
        brigade.pos = brigade.goalPos = brigade.centre = VX5Vector(20.0f, 20.0f);
        brigade.dir = brigade.goalDir = VX5Vector(0.0f, 1.0f);
        return brigade;
    }
};

// Arg: the number of units.
void FormationAssignment(benchmark::State& state)
{
    World world;
    RMBrigade& brigade = world.CachedBrigade(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
    {
        brigade.UpdateFormationPositions();
        benchmark::DoNotOptimize(brigade.units.front().Live()->formationSlot);
    }
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(FormationAssignment)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void CacheFortyRiders(benchmark::State& state)
{
    World world;
    RMBrigade& brigade = world.UncachedRiders();
    const VX5PtrListIterTypes::tracked_iterator<RMCollisionSystem> objects = brigade.collisionObject;
    for (auto _ : state)
    {
        brigade.Cache();
        state.PauseTiming();
        // Back to the uncached brigade of the start: its units gone, standing on its objects again.
        brigade.ReleaseCache();
        brigade.ReleaseCollisionSystem();
        objects.Get()->SetState(RMCollisionSystem::StateActive);
        brigade.collisionObject = objects;
        // The manager deletes the footprint that caching made and the release let go.
        world.Game().GetCollisionManager().Update();
        state.ResumeTiming();
    }
    state.counters["units_made"] = static_cast<double>(2 * Riders);
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(CacheFortyRiders)->Unit(benchmark::kMicrosecond);
} // namespace
