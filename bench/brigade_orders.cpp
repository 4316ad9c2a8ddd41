// Benchmark: one order (a march, a formation change) carried out by a 50-brigade selection, and the rout of a cached 80-unit brigade holding two generals; the figures to beat are 1 ms for the order and 0.5 ms for the rout.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t SelectionSize = 50;
constexpr uint32_t RoutUnits = 80;
constexpr double TargetOrderMicroseconds = 1000.0;
constexpr double TargetRoutMicroseconds = 500.0;

// A running game with the order types, one land region, a line and a column formation type and a
// one-mode unit type; brigades of faction 1, which is not the player's.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_commands);
        for (const char* type : {"move", "formationcolumn", "rout"})
            RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_Bench"));
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(-500, -500), VX5Vector(500, -500), VX5Vector(500, 500), VX5Vector(-500, 500)});
        m_region = m_game->AddPathRegion(std::move(region));
        for (const char* formation : {"line", "column"})
        {
            m_formationNodes.push_back(VX5ConfigNode::FromXMLText(
                m_application.get(), std::string("<class>formationbox</class><type>") + formation + "</type>"));
            m_formations.push_back(
                std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_formationNodes.back().get()));
        }
        const std::unique_ptr<VX5ConfigNode> unit = VX5ConfigNode::FromXMLText(
            m_application.get(), "<class>unit</class><type>soldier</type><mode><id>foot</id>"
                                 "<action actiontype=\"Idle\"/></mode>");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), unit.get());
    }
    ~World()
    {
        m_brigades.clear();
        m_game->ClearUnits();
    }

    // A brigade in a line of the unit count, cached when it has units.
    RMSelfTypedBrigade& Brigade(const VX5Vector& position, uint32_t units)
    {
        auto& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(m_application.get()));
        brigade.AssignID(0xFFFF, 0x10000);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unitType.get(), 0, 0, 1.0f}};
        type.formation[1] = m_formations[0].get();
        type.formation[2] = m_formations[1].get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.faction = 1;
        brigade.SetPosition(position);
        brigade.region = m_region;
        brigade.InitUnits();
        if (units > 0)
        {
            brigade.RecruitUnits(units);
            brigade.Cache();
        }
        return brigade;
    }
    std::unique_ptr<RMEntityCommand> Order(const char* type, const VX5Vector& point) const
    {
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateIfKnown(m_application.get(), type, RMEntityCommandType::ClassId);
        command->SetTargetOffset(point);
        return command;
    }
    void Forget() { m_brigades.clear(); }

private:
    RMEntityCommandPrototype m_commands;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMPathRegion* m_region = nullptr;
    std::vector<std::unique_ptr<VX5ConfigNode>> m_formationNodes;
    std::vector<std::unique_ptr<RMEntityFormationBoxType>> m_formations;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

void ReportPerCall(benchmark::State& state, double targetUs)
{
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["target_us"] = targetUs;
}

// The order of the kind given to each brigade of the selection in turn, as the game scene does.
void SelectionOrder(benchmark::State& state, const char* type)
{
    World world;
    std::vector<RMBrigade*> selection;
    for (uint32_t k = 0; k < SelectionSize; ++k)
        selection.push_back(&world.Brigade(VX5Vector(static_cast<float>(k % 10) * 8.0f, static_cast<float>(k / 10) * 8.0f), 10));
    const std::unique_ptr<RMEntityCommand> order = world.Order(type, VX5Vector(200.0f, 200.0f));
    for (auto _ : state)
        for (RMBrigade* brigade : selection)
            benchmark::DoNotOptimize(brigade->ExecuteCommand(order.get()));
    ReportPerCall(state, TargetOrderMicroseconds);
}

void SelectionMarch(benchmark::State& state)
{
    SelectionOrder(state, "move");
}
BENCHMARK(SelectionMarch)->Unit(benchmark::kMicrosecond);

void SelectionFormationChange(benchmark::State& state)
{
    SelectionOrder(state, "formationcolumn");
}
BENCHMARK(SelectionFormationChange)->Unit(benchmark::kMicrosecond);

// A fresh cached brigade with its two generals each time; only the rout itself is timed.
void RoutOfACachedBrigadeWithTwoGenerals(benchmark::State& state)
{
    World world;
    const std::unique_ptr<RMEntityCommand> rout = world.Order("rout", VX5Vector());
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Forget();
        RMBrigade& brigade = world.Brigade(VX5Vector(10.0f, 10.0f), RoutUnits);
        for (int general = 0; general < 2; ++general)
        {
            RMSelfTypedBrigade& held = world.Brigade(VX5Vector(10.0f, 10.0f), 1);
            held.OwnType().subclass = RMBrigadeType::SubclassGeneral;
            held.containerLink = brigade.GetGameListLink();
            brigade.contents.push_back(held.GetGameListLink());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(brigade.ExecuteCommand(rout.get()));
    }
    ReportPerCall(state, TargetRoutMicroseconds);
}
BENCHMARK(RoutOfACachedBrigadeWithTwoGenerals)->Unit(benchmark::kMicrosecond);
} // namespace
