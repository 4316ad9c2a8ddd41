// AIForcesSupport: the AI world-model test world with mixed forces (melee, missile, cavalry, catapult, worker, general, ship) of brigades the test can drop, and holdings that carry them.
#pragma once

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "support/EntityTestSupport.h"
#include "support/AIWorldModelSupport.h"
#include "vx5/2d/VX5LineSegment.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

/*
 Brigades of their own types made on request, each of one unit at a position, in the game's
 lists and the home region until the test drops them or the fixture ends. The Raiders are a second faction. The AI's
 process-wide constants are reset before and after each test.
*/
class AIForcesWorld : public AIWorldModelWorld
{
public:
    using AIWorldModelWorld::MakeGoal;
    using AIWorldModelWorld::Wardens;

    AIForcesWorld() { RMAIGoal::ResetAllConstants(); }
    ~AIForcesWorld() override
    {
        // The task forces and goals go while the brigades they refer to are whole.
        Game().GetFactions().clear();
        // The brigades' formations go while their formation type is whole.
        if (m_line != nullptr)
            for (RMBrigade* brigade : Game().GetBrigades())
                brigade->formationManager.Reset();
        m_own.clear();
        RMAIGoal::ResetAllConstants();
    }

    // The brigade's type moves it in a one-row line formation, walking at 6 and running at 12,
    // as the army layout needs of the members of a group.
    void FormUp(RMBrigade& brigade)
    {
        if (m_line == nullptr)
        {
            m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
            m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        }
        RMBrigadeType& type = TypeOf(brigade);
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
    }

    RMBrigade& Plain(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        auto made = std::make_unique<RMSelfTypedBrigade>(App());
        RMBrigade& brigade = *made;
        brigade.CheckIDConflict(id);
        brigade.SetUnitCount(1);
        brigade.SetPosition(position);
        brigade.pos = position;
        brigade.region = &Home();
        m_own.push_back(std::move(made));
        return brigade;
    }
    // A land region of the game, far from the grid's, where brigades and cities stand unless a
    // test moves them: the goals make points only for objects in a region.
    RMPathRegion& Home()
    {
        if (m_home == nullptr)
        {
            auto region = std::make_unique<RMPathRegion>(nullptr, HomeRegionId);
            region->SetFlags(RMPathRegion::FlagLand);
            region->SetOutline({VX5Vector(-1000.0f, -1000.0f), VX5Vector(-900.0f, -1000.0f),
                                VX5Vector(-900.0f, -900.0f), VX5Vector(-1000.0f, -900.0f)});
            m_home = Game().AddPathRegion(std::move(region));
        }
        return *m_home;
    }
    RMCity& AddCity(uint32_t id)
    {
        RMCity& city = AITestWorld::AddCity(id);
        city.SetRegion(&Home());
        return city;
    }
    // A city's ground beside the home region, x -900 to -890, sharing the home region's east
    // side, through which a city standing on it is left.
    RMPathRegion& CityGround()
    {
        if (m_cityGround == nullptr)
        {
            auto region = std::make_unique<RMPathRegion>(nullptr, CityGroundRegionId);
            region->SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagCity);
            region->SetOutline({VX5Vector(-900.0f, -1000.0f), VX5Vector(-890.0f, -1000.0f),
                                VX5Vector(-890.0f, -900.0f), VX5Vector(-900.0f, -900.0f)});
            m_cityGround = Game().AddPathRegion(std::move(region));
            RMPathRegion::LinkEdges(Home(), 1, *m_cityGround, 3);
        }
        return *m_cityGround;
    }
    // The city stands on the city's ground at its middle height (y -950), with an exit to the home region.
    void OnCityGround(RMCity& city)
    {
        city.SetRegion(&CityGround());
        city.SetPosition(VX5Vector(-895.0f, -950.0f));
    }
    RMBrigadeType& TypeOf(RMBrigade& brigade) { return static_cast<RMSelfTypedBrigade&>(brigade).OwnType(); }

    RMBrigade& Melee(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Plain(id, position);
        TypeOf(brigade).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        return brigade;
    }
    RMBrigade& Missile(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Plain(id, position);
        TypeOf(brigade).consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
        return brigade;
    }
    RMBrigade& Cavalry(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Melee(id, position);
        TypeOf(brigade).movestyle = RMBrigadeType::MoveCavalry;
        return brigade;
    }
    RMBrigade& Catapult(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Missile(id, position);
        TypeOf(brigade).subclass = RMBrigadeType::SubclassCatapult;
        return brigade;
    }
    RMBrigade& Worker(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Plain(id, position);
        TypeOf(brigade).subclass = RMBrigadeType::SubclassWorker;
        return brigade;
    }
    RMBrigade& General(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Plain(id, position);
        TypeOf(brigade).subclass = RMBrigadeType::SubclassGeneral;
        return brigade;
    }
    RMBrigade& Ship(uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = Missile(id, position);
        TypeOf(brigade).subclass = RMBrigadeType::SubclassTrireme;
        TypeOf(brigade).waterunit = true;
        TypeOf(brigade).consumesupplies = false;
        return brigade;
    }

    // A dummy as the game makes one to lead a group: of the template's faction, without units,
    // where the template stands, with an id of its own.
    RMBrigade& Dummy(const RMBrigade& first)
    {
        RMBrigade& dummy = Plain(m_nextDummyId++, first.pos);
        dummy.dummy = true;
        dummy.faction = first.faction;
        dummy.SetUnitCount(0);
        return dummy;
    }
    // The maker of a goal's new group leaders (see AITestLeaders) that gives such dummies.
    std::function<RMBrigade*(const RMBrigade&)> DummyMaker()
    {
        return [this](const RMBrigade& first) { return &Dummy(first); };
    }

    // A land siege leader of the holding as a map gives one: a dummy of the holding's faction held
    // by it, with a straight siege path of the length along x, 5 south of the holding.
    RMBrigade& SiegeLeader(RMCmdObject& holding, uint32_t id, float length)
    {
        const VX5Vector at = holding.GetWorldPosition();
        RMBrigade& leader = Plain(id, at);
        leader.dummy = true;
        leader.faction = holding.faction;
        leader.SetUnitCount(0);
        auto path = std::make_unique<VX5LineSegment>();
        path->SetPoints(at.x - 0.5f * length, at.y - 5.0f, at.x + 0.5f * length, at.y - 5.0f);
        leader.frontLine = std::move(path);
        Hold(holding, leader);
        return leader;
    }

    std::unique_ptr<RMEntityCommand> MoveCommand() const { return Command("move", VX5Vector()); }
    // The brigade goes from the game (and the test).
    void DropBrigade(RMBrigade& brigade)
    {
        std::erase_if(m_own, [&brigade](const std::unique_ptr<RMBrigade>& own) { return own.get() == &brigade; });
    }
    // The container holds the brigade.
    void Hold(RMCmdObject& container, RMBrigade& brigade)
    {
        brigade.containerLink = Link(container);
        container.contents.push_back(Link(brigade));
    }
    // Links from to its neighbour in the direction in the group layer (see RMBrigade's groups).
    static void GroupLink(RMBrigade& from, RMFormationManager::LinkDir dir, RMBrigade& to)
    {
        from.formationManager.Link(dir, 0, to.GetAnchorLink());
    }
    RMFactionTaskForce::BrigadeLink BrigadeLink(const RMBrigade& brigade) const
    {
        return AIWorldModelWorld::BrigadeLink(brigade);
    }

    RMEntityFaction& Raiders()
    {
        if (m_raiders == nullptr)
        {
            Wardens();
            m_raiders = &AddFaction("Raiders");
        }
        return *m_raiders;
    }

private:
    static constexpr uint32_t HomeRegionId = 9000;
    static constexpr uint32_t CityGroundRegionId = 9001;

    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::vector<std::unique_ptr<RMBrigade>> m_own;
    // The dummies take ids from here on.
    uint32_t m_nextDummyId = 1000;
    RMPathRegion* m_home = nullptr;
    RMPathRegion* m_cityGround = nullptr;
    RMEntityFaction* m_raiders = nullptr;
};
