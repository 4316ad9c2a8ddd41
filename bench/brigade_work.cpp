// Benchmark: one update of the command of a camping group of 20 members that keeps its campfires, and of a group of 10 members building a city's walls; the figure to beat is 50 us per update of either.
#include "../tests/game/objects/RMCommandTypeSetup.h"
#include "BenchBrigadeWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropPrototype.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t CampMembers = 20;
constexpr uint32_t BuildMembers = 10;
constexpr double TargetMicroseconds = 50.0;

// The command types "camp" and "construct", the campfire prop type "fire" as the rules' only
// campfire, and a box formation for every formation kind of the brigade type. A failure to set
// up ends the program.
class World : public BenchBrigadeWorld
{
public:
    World()
    {
        DefineCommandTypes({"camp", "construct"});
        m_application->GetEntityManager()->RegisterPrototype(&m_props, RMEntityTerrainPropPrototype::ClassKeyword);
        if (!RMDefineCommandType(*m_application, "<entity><class>terrainprop</class><type>fire</type></entity>"))
            std::abort();
        m_game->SetCampfireSpecs({VX5EntitySpec{.className = "terrainprop", .typeName = "fire"}});
        m_boxNode = VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>box</type>");
        m_box = std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_boxNode.get());
        m_type->formation.fill(m_box.get());
    }
    ~World()
    {
        m_brigades.clear();
        if (m_cityEntry.IsValid())
            m_game->GetCities().Remove(m_cityEntry);
    }

    // A dummy leader and members of 10 units each in a row behind it, all at their places and
    // holding their goals.
    RMBrigade& Group(uint32_t members)
    {
        RMBrigade& leader = AddBrigade(0, VX5Vector(0.0f, 0.0f), 0);
        leader.dummy = true;
        leader.followGroupCurrent = true;
        RMBrigade* previous = &leader;
        for (uint32_t k = 0; k < members; ++k)
        {
            RMBrigade& member = AddBrigade(0, VX5Vector(static_cast<float>(k) * 2.0f, 0.0f), 10);
            member.formationManager.Link(previous == &leader ? RMFormationManager::front : RMFormationManager::left,
                                         0, previous->GetAnchorLink());
            member.followGroupCurrent = true;
            member.hasGoal = true;
            previous = &member;
        }
        return leader;
    }
    // A city of faction 0 with walls half built.
    RMCity& City()
    {
        m_city = std::make_unique<RMCity>(m_application.get());
        m_city->CheckIDConflict(0x2000);
        m_city->faction = 0;
        m_city->SetWalls(0.5f);
        m_cityEntry = m_game->GetCities().Add(m_city.get(), false);
        return *m_city;
    }
    RMGame& Game() const { return *m_game; }
    void Order(RMBrigade& brigade, const std::string& type, RMCmdObject* target)
    {
        const RMEntityCommand::TargetLink link =
            target != nullptr ? target->GetGameListLink() : RMEntityCommand::TargetLink();
        brigade.SetCurrentCommand(RMEntityCommand::CreateCommand(m_application.get(), type,
                                                                 target != nullptr ? &link : nullptr, VX5Vector(),
                                                                 VX5Vector(), true)
                                      .release());
    }

private:
    RMEntityTerrainPropPrototype m_props;
    std::unique_ptr<VX5ConfigNode> m_boxNode;
    std::unique_ptr<RMEntityFormationBoxType> m_box;
    std::unique_ptr<RMCity> m_city;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
};

void Updates(benchmark::State& state, RMBrigade& leader)
{
    for (auto _ : state)
        leader.UpdateCommandState();
    if (leader.currentCommand == nullptr)
        state.SkipWithError("the command ended");
    state.counters["target_us"] = TargetMicroseconds;
}

// The first update lights the fires; the rest keep them.
void CampingGroup(benchmark::State& state)
{
    World world;
    RMBrigade& leader = world.Group(CampMembers);
    world.Order(leader, "camp", nullptr);
    leader.UpdateCommandState();
    if (world.Game().GetTerrainProps().GetList().size() != CampMembers)
        state.SkipWithError("not every member lit its fire");
    Updates(state, leader);
}
BENCHMARK(CampingGroup)->Unit(benchmark::kMicrosecond);

// No game time passes: the walls stay half built and every update gives the same work.
void ConstructingGroup(benchmark::State& state)
{
    World world;
    RMCity& city = world.City();
    RMBrigade& leader = world.Group(BuildMembers);
    world.Order(leader, "construct", &city);
    Updates(state, leader);
    if (city.pendingCommand == nullptr ||
        city.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeBesiegers).GetInt() !=
            static_cast<int32_t>(BuildMembers * 10))
        state.SkipWithError("not every member worked");
}
BENCHMARK(ConstructingGroup)->Unit(benchmark::kMicrosecond);
} // namespace
