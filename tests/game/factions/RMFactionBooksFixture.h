// RMFactionBooksFixture: factions with cities, buildings of every kind, brigades and trade routes made in the test, for the tests of the faction's budget, pools, food and alliances.
#pragma once

#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGameRules.h"
#include "support/AITestWorld.h"

#include <memory>
#include <string_view>
#include <vector>

// A building of the kind T with a plain type of its own, which lives and dies with it.
template <class T> class RMBooksBuilding : private RMPlainBuildingTypeHolder, public T
{
public:
    explicit RMBooksBuilding(RMApp* application)
        : RMWorldObject(application), RMPlainBuildingTypeHolder(application), T(&this->plainType)
    {
        this->plainType.IncrementUseCount();
    }
};

/*
 The world of AITestWorld with two factions, "Wardens" (index 0) and "Raiders" (index 1, the
 player's), and the rule table reset before and after. Holdings made here belong to the faction
 given and are in its lists; brigades are made with a type of their own whose daily cost and
 recruit points the test gives. Trade routes run between holdings (a building is its own node, a
 city reaches its routes through trade nodes made here) and are active and open until the test
 says otherwise.
*/
class RMFactionBooksFixture : public AITestWorld
{
protected:
    RMFactionBooksFixture()
    {
        RMResetGameRules();
        AddFaction("Wardens");
        AddFaction("Raiders");
        Game().SetPlayerFaction("Raiders");
    }
    ~RMFactionBooksFixture() override
    {
        // The factions and routes go while the holdings they name are whole.
        Game().GetFactions().clear();
        m_routes.clear();
        m_nodes.clear();
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        m_buildings.clear();
        RMResetGameRules();
    }

    RMEntityFaction& Faction(uint32_t index) { return *Game().GetFactions().at(index); }
    RMEntityFaction& Wardens() { return Faction(0); }

    static void SetRule(std::string_view name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }

    // A city of the faction (owner and controller) with its population and wall level.
    RMCity& CityOf(RMEntityFaction& faction, uint32_t id, int32_t population, float walls = 0.0f)
    {
        RMCity& city = AddCity(id);
        city.faction = static_cast<int32_t>(faction.GetIndex());
        city.SetPopulation(population);
        city.SetWalls(walls);
        faction.AddObject(Link(city));
        return city;
    }
    // A building of kind T of the faction, at that stage.
    template <class T> T& BuildingOf(RMEntityFaction& faction, uint32_t id, float stage = 1.0f)
    {
        auto building = std::make_unique<RMBooksBuilding<T>>(App());
        T& made = *building;
        made.CheckIDConflict(id);
        made.faction = static_cast<int32_t>(faction.GetIndex());
        made.SetStage(stage);
        m_buildingEntries.push_back(Game().GetBuildings().Add(&made, false));
        m_buildings.push_back(std::move(building));
        faction.AddObject(Link(made));
        return made;
    }
    // Takes the building out of the game's list: references through that list read as gone.
    void TakeOutOfGame(const RMEntityBuilding& building)
    {
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid() && entry.Get() == &building)
            {
                Game().GetBuildings().Remove(entry);
                return;
            }
    }
    // A brigade of the faction with a type of its own costing that much a day.
    RMSelfTypedBrigade& BrigadeOf(RMEntityFaction& faction, uint32_t id, float costPerDay, int32_t points = 0)
    {
        auto& brigade = static_cast<RMSelfTypedBrigade&>(AddBrigade(id));
        brigade.OwnType().consts[RMBrigadeType::ConstCostPerDay] = costPerDay;
        brigade.OwnType().unitpointcost = points;
        brigade.faction = static_cast<int32_t>(faction.GetIndex());
        faction.AddBrigade(BrigadeLink(brigade));
        return brigade;
    }
    // A trade node of the city, entered into the game and into the city's connections.
    RMTradeNode& NodeOf(RMCity& city, uint32_t id)
    {
        m_nodes.push_back(std::make_unique<RMTradeNode>(App(), false, VX5Vector(), &city));
        RMTradeNode& node = *m_nodes.back();
        node.CheckIDConflict(id);
        node.Register();
        city.AddConnectionNode(id);
        return node;
    }
    // An active, open route from the node (a building's id or a trade node's) to the other.
    RMTradeRoute& Route(uint32_t startNodeId, uint32_t endNodeId)
    {
        RMTradeRoute::PathRequestList requests;
        m_routes.push_back(std::make_unique<RMTradeRoute>(App(), startNodeId, endNodeId, requests));
        RMTradeRoute& route = *m_routes.back();
        route.state = RMTradeRoute::StateActive;
        route.lastinterupt = -1000.0f;
        return route;
    }

private:
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMTradeNode>> m_nodes;
    std::vector<std::unique_ptr<RMTradeRoute>> m_routes;
};
