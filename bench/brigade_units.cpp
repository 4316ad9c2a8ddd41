// Benchmark: the unit queries of two engaged brigades of 200 units each over one update (every unit asks FindClosestUnit, IsUnitSpaceBlocked and FindClosestUnitToLine; figure to reach 0.1 ms for the pair), GetSpeed of a dummy leading 30 members (2 us) and UpdateCrowding among 500 brigades of one region (20 us); the trade-route check is not timed here.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t UnitsPerBrigade = 200;
constexpr uint32_t Members = 30;
constexpr uint32_t CrowdBrigades = 500;

// A running game with brigades of one plain type; units of a one-mode unit type.
class World
{
public:
    // The application comes first because the game is built on its pointer. The game is held raw
    // and this class never deletes it; it is handed to the application through SetGame.
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_type->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            m_application.get(), "<class>unit</class><type>soldier</type><mode><id>foot</id>"
                                 "<action actiontype=\"Idle\"/></mode>");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), node.get());
    }
    // The body runs before any member is destroyed, so the brigades and then the game's units are
    // cleared while both types and the application still exist.
    ~World()
    {
        m_brigades.clear();
        m_game->ClearUnits();
    }

    // The reference stays good when later brigades are added: the vector may move its pointers,
    // but not the brigades they own. The benchmarks rely on this when they hold one brigade while
    // making the next.
    RMBrigade& AddBrigade(const VX5Vector& at)
    {
        // The caller takes one use of the type for each instance it creates.
        m_type->IncrementUseCount();
        m_brigades.emplace_back(m_type->CreateInstance());
        RMBrigade& brigade = *m_brigades.back();
        brigade.pos = brigade.centre = at;
        brigade.radius = 10.0f;
        return brigade;
    }
    // A cached brigade of count units in a 20-wide block whose first row stands at y.
    RMBrigade& AddEngaged(float y, uint32_t count)
    {
        RMBrigade& brigade = AddBrigade(VX5Vector(10.0f, y));
        for (uint32_t k = 0; k < count; ++k)
        {
            auto* unit = new RMEntityUnit(m_unitType.get());
            // Rows grow away from y = 0, so two blocks started on either side of it face each
            // other with their first rows. The division is done on integers to give whole rows:
            // unit 45 is in column 5 of row 2, at (5, 2.5) for y = 0.5 and at (5, -2.5) for y =
            // -0.5.
            unit->position = VX5Vector(static_cast<float>(k % 20), y + static_cast<float>(k / 20) * (y > 0 ? 1.0f : -1.0f));
            unit->brigadeLink = brigade.gameListLink;
            brigade.units.emplace_back(m_unitType.get(), unit);
        }
        brigade.SetFlag(RMBrigade::FlagCached, true);
        return brigade;
    }
    RMGame& Game() const { return *m_game; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

void EngagedPairUpdate(benchmark::State& state)
{
    World world;
    RMBrigade& a = world.AddEngaged(0.5f, UnitsPerBrigade);
    RMBrigade& b = world.AddEngaged(-0.5f, UnitsPerBrigade);
    const VX5Vector ahead(0.0f, -1.0f);
    // One iteration covers both brigades, 2 x 200 units with three queries each, so the time shown
    // is for the pair.
    for (auto _ : state)
        for (RMBrigade* own : {&a, &b})
        {
            RMBrigade& enemy = own == &a ? b : a;
            for (const RMBrigade::UnitEntry& entry : own->units)
            {
                const RMEntityUnit* unit = entry.Live();
                // The first query is given this variable to write and the last one reads it, so
                // their order matters. It starts at 0 again for each unit, so no value carries
                // over from the one before.
                float distance = 0.0f;
                benchmark::DoNotOptimize(
                    enemy.FindClosestUnit(unit->position, ahead, &distance, RMBrigade::SkipDying | RMBrigade::WeighAttackers));
                benchmark::DoNotOptimize(own->IsUnitSpaceBlocked(unit->position, 0.3f, unit, nullptr));
                benchmark::DoNotOptimize(enemy.FindClosestUnitToLine(unit->position, ahead, distance));
            }
        }
    // The target is only printed beside the measured time; nothing here fails when it is missed.
    state.counters["target_ms"] = 0.1;
}
BENCHMARK(EngagedPairUpdate)->Unit(benchmark::kMillisecond);

void DummySpeed(benchmark::State& state)
{
    World world;
    RMBrigade& leader = world.AddBrigade(VX5Vector(0.0f, 0.0f));
    leader.dummy = true;
    RMBrigade* previous = &leader;
    for (uint32_t k = 0; k < Members; ++k)
    {
        RMBrigade& member = world.AddBrigade(VX5Vector(static_cast<float>(k), 0.0f));
        member.hasGoal = true;
        // Each goal lies 1 ahead of its member along x, so no member already stands on its goal.
        member.goalPos = member.pos + VX5Vector(1.0f, 0.0f);
        // Builds one chain, not a star: member 0 links to the front of the leader, member 1 to the
        // left of member 0, and so on to member 29.
        member.formationManager.Link(previous == &leader ? RMFormationManager::front : RMFormationManager::left, 0,
                                     previous->GetAnchorLink());
        previous = &member;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(leader.GetSpeed());
    state.counters["target_us"] = 2.0;
}
BENCHMARK(DummySpeed)->Unit(benchmark::kMicrosecond);

void Crowding(benchmark::State& state)
{
    World world;
    // The player's faction is the first; the brigades stand 15 apart, touching without crowding.
    auto region = std::make_unique<RMPathRegion>(nullptr, 1);
    region->SetFlags(0x1);
    // The square holds the whole grid of 25 columns and 20 rows, which reaches from (0, 0) to
    // (360, 285).
    region->SetOutline({VX5Vector(-400.0f, -400.0f), VX5Vector(400.0f, -400.0f), VX5Vector(400.0f, 400.0f),
                        VX5Vector(-400.0f, 400.0f)});
    RMBrigade* first = nullptr;
    for (uint32_t k = 0; k < CrowdBrigades; ++k)
    {
        // With the radius of 10 from AddBrigade, side neighbours overlap (10 + 10 against 15),
        // while diagonal ones, about 21.2 apart, do not.
        RMBrigade& brigade =
            world.AddBrigade(VX5Vector(static_cast<float>(k % 25) * 15.0f, static_cast<float>(k / 25) * 15.0f));
        brigade.faction = static_cast<int32_t>(world.Game().GetPlayerFaction());
        region->GetBrigades().push_back(brigade.GetWorldListLink());
        if (first == nullptr)
            first = &brigade;
    }
    // Only the first brigade, at the grid's corner, is given the region, since it alone is
    // updated; the others matter as entries of the region's list. An iteration is thus one
    // brigade's update, not 500.
    first->nearRegions = {region.get()};
    for (auto _ : state)
    {
        first->UpdateCrowding();
        benchmark::DoNotOptimize(first->crowdScore);
    }
    state.counters["target_us"] = 20.0;
}
BENCHMARK(Crowding)->Unit(benchmark::kMicrosecond);
} // namespace
