// Benchmark: laying out a closed siege row of 40 brigades (figure to reach 0.1 ms), one siege step of a city with 40 besiegers (50 us) and the status-buff pass over 2,000 brigades (200 ns a brigade, 0.4 ms for all).
#include "BenchBrigadeWorld.h"
#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Times the layout of a siege row, a city's siege step and the status-buff pass, each on a world
// built before the timed loop. SiegeWorld serves the first two: a dummy leader carries the siege
// order and the front line, 40 brigades hang from it by a chain of formation links, and the city
// holds the leader in its contents. StatusWorld serves the third with 2,000 brigades in mixed
// states. Both worlds clear their brigades in their destructors, while the types those brigades
// use still exist.
constexpr uint32_t RowBrigades = 40;
constexpr uint32_t PassBrigades = 2000;
constexpr uint32_t UnitsEach = 20;

// A city that the siege step can run on: walls that never fall, no turret.
class BenchCity : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    // RMWorldObject is a virtual base, so this class, as the most derived one, has to construct
    // it.
    explicit BenchCity(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application) {}
    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = VX5Vector(); }
    float GetCityRateA() const override { return 1.0e9f; }
};

// Brigades in box formations of 20 in a siege row along a straight path, under a siege order.
class SiegeWorld : public BenchBrigadeWorld
{
public:
    SiegeWorld()
    {
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>line</type>");
        m_box = std::make_unique<RMEntityFormationBoxType>(m_application.get(), node.get());
        // A command's article must be a string of the game.
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        const std::unique_ptr<VX5ConfigNode> siege = VX5ConfigNode::FromXMLText(
            m_application.get(), "<article>Command_Bench</article><command>siege</command>");
        m_siegeType = std::make_unique<RMEntityCommandType>(m_application.get(), siege.get());
        m_game->SetGamePhase(RMGame::GamePhase::Game);

        // The leader has no units of its own; it only heads the row and holds the order.
        leader = &AddBrigade(1, VX5Vector(), 0);
        leader->dummy = true;
        float width = 0.0f;
        RMBrigade* previous = nullptr;
        for (uint32_t i = 0; i < RowBrigades; ++i)
        {
            RMBrigade& brigade = AddBrigade(1, VX5Vector(), UnitsEach);
            m_box->IncrementUseCount();
            auto* formation = static_cast<RMEntityFormation*>(m_box->CreateEntity());
            formation->SetSize(UnitsEach);
            width += formation->GetWidth();
            // The manager takes ownership here, yet the raw pointer is used again just below, so
            // the manager must keep this very object alive.
            brigade.formationManager.SetFormation(RMFormationManager::GroupTarget,
                                                  std::unique_ptr<RMEntityFormation>(formation));
            // The running width already includes this formation, so taking off half of its own
            // width gives its centre. Three formations 4 wide would sit at 2, 6 and 10.
            brigade.formationManager.SetGroupOffset(RMFormationManager::GroupTarget,
                                                    VX5Vector(width - formation->GetWidth() / 2.0f, 0.0f));
            brigade.followGroupCurrent = true;
            // Only the first brigade is linked to the leader, behind it; each later one stands to
            // the right of the one before. The whole row is thus reached by following the links
            // from the first brigade.
            if (previous == nullptr)
                leader->formationManager.Link(RMFormationManager::behind, 0, brigade.GetAnchorLink());
            else
                previous->formationManager.Link(RMFormationManager::right, 0, brigade.GetAnchorLink());
            previous = &brigade;
            row.push_back(&brigade);
        }
        // Room for all: the layout walks and places every brigade without squeezing any.
        auto line = std::make_unique<VX5LineSegment>();
        // The line is a tenth longer than all the formations together: a total width of 160 gets a
        // line of 176.
        line->SetPoints(0.0f, 0.0f, width * 1.1f, 0.0f);
        leader->frontLine = std::move(line);
        auto* order = new RMEntityCommand(m_siegeType.get());
        order->SetVariable(RMEntityCommandType::VariableSiegeLineLoop,
                           RMEntityCommandType::RMCommandVariableData::FromInt(1));
        leader->SetCurrentCommand(order);

        city = std::make_unique<BenchCity>(m_application.get());
        city->AssignID(0xFFFF, 0x10000);
        city->cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
        m_entry = m_links.push_back(city.get());
        // The siege relation is stored on both sides: the leader points to the city's list entry,
        // and the city's contents hold the leader.
        leader->containerLink = RMCmdObject::Link(m_entry);
        city->contents.push_back(leader->GetGameListLink());
    }
    ~SiegeWorld()
    {
        // The leader lets go of the list entry before the entry is erased, and the city is deleted
        // only after that.
        leader->containerLink = RMCmdObject::Link();
        m_links.erase(m_entry);
        city.reset();
        leader->SetCurrentCommand(nullptr);
        // The brigades belong to the base class, whose members outlive those of this class.
        // Without the clear, their formations would outlast m_box, and the order dropped above
        // would likewise outlast m_siegeType.
        m_brigades.clear();
    }

    RMBrigade* leader = nullptr;
    std::vector<RMBrigade*> row;
    std::unique_ptr<BenchCity> city;

private:
    std::unique_ptr<RMEntityFormationBoxType> m_box;
    std::unique_ptr<RMEntityCommandType> m_siegeType;
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_links{nullptr};
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>>::iterator m_entry;
};

void ArrangeClosedSiegeRow(benchmark::State& state)
{
    SiegeWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.leader->ArrangeSiegeRow(*world.row.front(), true, false));
}
BENCHMARK(ArrangeClosedSiegeRow)->Unit(benchmark::kMicrosecond);

void UpdateSiegeOf40Besiegers(benchmark::State& state)
{
    SiegeWorld world;
    // These values live outside the loop, so a change made by one step carries into the next.
    // Floats near 1.0e9 lie 64 apart, so a single subtraction of less than 32 would leave the
    // walls as they are.
    float walls = 1.0e9f;
    float sinceAttack = 10.0f;
    float lastShot = 0.0f;
    for (auto _ : state)
    {
        world.city->UpdateSiege(0.01f, walls, sinceAttack, lastShot);
        benchmark::DoNotOptimize(walls);
    }
}
BENCHMARK(UpdateSiegeOf40Besiegers)->Unit(benchmark::kMicrosecond);

// Brigades in a mix of states, with every buff kind defined.
class StatusWorld : public BenchBrigadeWorld
{
public:
    StatusWorld()
    {
        // The buffs are made through the game's entity classes.
        auto* entities = new VX5EntityManager();
        // The order matters: the manager is set and initialised before the prototypes are
        // registered, and the buff types are made last.
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        for (const char* kind : BuffKindNames)
        {
            const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
                m_application.get(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(m_application.get(), node.get()));
        }
        // The remainders use different periods so that the states overlap in many ways; the
        // pattern would repeat only after 4,620 brigades, more than there are. Brigade 0 has every
        // condition at once, while brigade 12 is low on stamina and out of supplies but has full
        // morale.
        for (uint32_t i = 0; i < PassBrigades; ++i)
        {
            RMBrigade& brigade = AddBrigade(static_cast<int32_t>(i % 2), VX5Vector(), UnitsEach);
            brigade.stamina = i % 3 == 0 ? 0.5f : 1.0f;
            brigade.morale = i % 5 == 0 ? 0.3f : 1.0f;
            brigade.cargo[RMCmdObject::CargoSupplies].amount = i % 4 == 0 ? 0.0f : 5.0f;
            brigade.campProgress = i % 7 == 0 ? 0.5f : 0.0f;
            if (i % 11 == 0)
                brigade.captiveState = RMBrigade::CaptiveRouting;
            brigades.push_back(&brigade);
        }
    }
    // Brigades may still hold buffs made from m_buffTypes, so they are cleared before those types
    // are destroyed.
    ~StatusWorld() { m_brigades.clear(); }

    std::vector<RMBrigade*> brigades;

private:
    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
};

void StatusBuffPassOver2000Brigades(benchmark::State& state)
{
    StatusWorld world;
    // Nothing resets the brigades between iterations, so all passes but the first run over
    // brigades that have been through the update already.
    for (auto _ : state)
        for (RMBrigade* brigade : world.brigades)
            brigade->UpdateStatusBuffs();
    // Counting brigades as items gives a rate per brigade: 0.4 ms a pass is 200 ns each, or 5
    // million items a second.
    state.SetItemsProcessed(state.iterations() * PassBrigades);
}
BENCHMARK(StatusBuffPassOver2000Brigades)->Unit(benchmark::kMicrosecond);
} // namespace
