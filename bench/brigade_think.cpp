// Benchmark: one think of a brigade uncached and cached with 10, 40 and 80 units, of a dummy leader of 10 members, and a frame of 250 brigades with 10,000 units at the scheduler's quota; the figure to beat is the brigades' share of a frame at most 2 ms of the 8 ms simulation budget on one core.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMRecordPrefetch.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t FrameBrigades = 250;
constexpr uint32_t FrameUnitsPerBrigade = 40;
constexpr uint32_t LeaderMembers = 10;
constexpr double TargetFrameMilliseconds = 2.0;
// A frame's game time.
constexpr float FrameMilliseconds = 30.0f;

// A running game with brigades of one fighting type in a line formation; units of a one-mode unit
// type with an Idle action.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_type->consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        m_type->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        m_type->consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        m_type->consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            m_application.get(), "<class>unit</class><type>soldier</type><mode><id>foot</id>"
                                 "<action actiontype=\"Idle\"/><action actiontype=\"Walk\"/>"
                                 "<action actiontype=\"Shuffle\"/></mode>");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), node.get());
        m_lineNode = VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>line</type>");
        m_line = std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_lineNode.get());
        m_type->formation.fill(m_line.get());
        // Every bin a pass of one frame: the most a frame can ask of the brigades.
        for (int32_t level = 0; level <= 4; ++level)
            m_game->GetBrigadeScheduler().SetBin(level, 1u);
        // One land region under every brigade.
        m_region = std::make_unique<RMPathRegion>(nullptr, 1);
        m_region->SetFlags(0x1);
        m_region->SetOutline({VX5Vector(-1000.0f, -1000.0f), VX5Vector(1000.0f, -1000.0f), VX5Vector(1000.0f, 1000.0f),
                              VX5Vector(-1000.0f, 1000.0f)});
    }
    ~World()
    {
        m_brigades.clear();
        m_game->ClearUnits();
    }

    RMBrigade& AddBrigade(const VX5Vector& at)
    {
        m_type->IncrementUseCount();
        m_brigades.emplace_back(m_type->CreateInstance());
        RMBrigade& brigade = *m_brigades.back();
        brigade.AssignID(0xFFFF, 0x10000);
        brigade.SetPosition(at);
        brigade.SetRegion(m_region.get());
        return brigade;
    }
    // A cached brigade of count units in a 20-wide block.
    RMBrigade& AddCached(const VX5Vector& at, uint32_t count)
    {
        RMBrigade& brigade = AddBrigade(at);
        for (uint32_t k = 0; k < count; ++k)
        {
            auto* unit = new RMEntityUnit(m_unitType.get());
            unit->position = at + VX5Vector(static_cast<float>(k % 20), static_cast<float>(k / 20));
            unit->brigadeLink = brigade.gameListLink;
            // Standing, so that no unit falls where it stands.
            unit->hitPoints = 20.0f;
            brigade.units.emplace_back(m_unitType.get(), unit);
        }
        AddFormation(brigade, count, RMFormationManager::Current);
        AddFormation(brigade, count, RMFormationManager::LocalTarget);
        brigade.SetFlag(RMBrigade::FlagCached, true);
        return brigade;
    }
    // A line formation of the count of places in the brigade's formation slot.
    void AddFormation(RMBrigade& brigade, uint32_t count, uint32_t slot) const
    {
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(count)), slot);
    }
    RMGame& Game() const { return *m_game; }
    std::vector<RMBrigade*> Brigades() const
    {
        std::vector<RMBrigade*> brigades;
        for (const std::unique_ptr<RMBrigade>& brigade : m_brigades)
            brigades.push_back(brigade.get());
        return brigades;
    }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::unique_ptr<VX5ConfigNode> m_lineNode;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::unique_ptr<RMPathRegion> m_region;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

void ThinkOnce(benchmark::State& state, RMBrigade& brigade)
{
    for (auto _ : state)
    {
        brigade.Update();
        brigade.StampUpdateTime();
    }
}

void UncachedThink(benchmark::State& state)
{
    World world;
    RMBrigade& brigade = world.AddBrigade(VX5Vector(10.0f, 10.0f));
    brigade.SetUnitCount(40);
    world.AddFormation(brigade, 40, RMFormationManager::LocalTarget);
    ThinkOnce(state, brigade);
}
BENCHMARK(UncachedThink)->Unit(benchmark::kMicrosecond);

void CachedThink(benchmark::State& state)
{
    World world;
    RMBrigade& brigade = world.AddCached(VX5Vector(10.0f, 10.0f), static_cast<uint32_t>(state.range(0)));
    ThinkOnce(state, brigade);
}
BENCHMARK(CachedThink)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void DummyLeaderThink(benchmark::State& state)
{
    World world;
    RMBrigade& leader = world.AddBrigade(VX5Vector(0.0f, 0.0f));
    leader.dummy = true;
    RMBrigade* previous = &leader;
    for (uint32_t k = 0; k < LeaderMembers; ++k)
    {
        RMBrigade& member = world.AddBrigade(VX5Vector(static_cast<float>(k) * 25.0f, 0.0f));
        member.formationManager.Link(previous == &leader ? RMFormationManager::front : RMFormationManager::left, 0,
                                     previous->GetAnchorLink());
        // A member's place in the group has its formation, as every group member's has.
        world.AddFormation(member, member.GetFormationSize(), RMFormationManager::GroupTarget);
        previous = &member;
    }
    ThinkOnce(state, leader);
}
BENCHMARK(DummyLeaderThink)->Unit(benchmark::kMicrosecond);

// The 250 cached brigades of 40 units (10,000 units) of a frame.
void AddFrameBrigades(World& world)
{
    for (uint32_t k = 0; k < FrameBrigades; ++k)
    {
        RMBrigade& brigade = world.AddCached(
            VX5Vector(static_cast<float>(k % 16) * 30.0f, static_cast<float>(k / 16) * 30.0f), FrameUnitsPerBrigade);
        brigade.UpdateMode();
    }
}

// A frame of the brigade scheduler over the frame's brigades, their units' own updates included.
void SchedulerFrame(benchmark::State& state)
{
    World world;
    RMObjectScheduler<RMBrigade>& scheduler = world.Game().GetBrigadeScheduler();
    AddFrameBrigades(world);
    for (auto _ : state)
    {
        // Game time passes in a frame, so that every step that integrates over it runs.
        world.Game().GetGameTime().Advance(FrameMilliseconds);
        scheduler.Update();
    }
    state.counters["target_ms"] = TargetFrameMilliseconds;
}
BENCHMARK(SchedulerFrame)->Unit(benchmark::kMillisecond);

// The units' own updates of that frame alone, walked as the brigades' unit step walks them: the
// brigades' share of a frame, the figure to beat, is SchedulerFrame less this.
void SchedulerFrameUnitsAlone(benchmark::State& state)
{
    World world;
    AddFrameBrigades(world);
    std::vector<RMEntityUnit*> units;
    for (const RMBrigade* brigade : world.Brigades())
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            units.push_back(entry.Live());
    for (auto _ : state)
    {
        world.Game().GetGameTime().Advance(FrameMilliseconds);
        for (size_t k = 0; k < units.size(); ++k)
        {
            if (k + 1 < units.size())
                RMPrefetchRecord(units[k + 1]);
            units[k]->Update();
            units[k]->StampUpdateTime();
        }
    }
    state.counters["target_ms"] = TargetFrameMilliseconds;
}
BENCHMARK(SchedulerFrameUnitsAlone)->Unit(benchmark::kMillisecond);
} // namespace
