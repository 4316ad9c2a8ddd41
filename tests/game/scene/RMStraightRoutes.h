// RMStraightRoutes: the player's or another faction's trade routes between two test holdings each, along x
// from 0 at a y, their paths straight lines and their markers built, for the tests of the map's route markers.
#pragma once

#include "game/objects/RMCommandWorkSupport.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"

#include <memory>
#include <vector>

class RMStraightRoutes
{
public:
    explicit RMStraightRoutes(RMApp* application) : m_application(application) {}

    // A route of the faction's two holdings along x from 0 to length at y, in the game's route list.
    RMTradeRoute& Add(float length, float y, int32_t faction)
    {
        TestHolding& from = *m_holdings.emplace_back(std::make_unique<TestHolding>(m_application, VX5Vector(0.0f, y)));
        TestHolding& to = *m_holdings.emplace_back(std::make_unique<TestHolding>(m_application, VX5Vector(length, y)));
        from.faction = faction;
        to.faction = faction;
        const uint32_t first = ++m_nodeId;
        const uint32_t second = ++m_nodeId;
        from.AddNode(first, false, VX5Vector(0.0f, y));
        to.AddNode(second, false, VX5Vector(length, y));
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(m_application, first, second, none, true);
        RMTradeRoute& route = *made;
        m_application->GetGame()->AdoptTradeRoute(std::move(made));
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(0.0f, y, length, y);
        route.path = std::move(line);
        route.pathlength = length;
        route.bounds = {-2.0f, y - 2.0f, length + 2.0f, y + 2.0f};
        route.BuildMarkers();
        return route;
    }
    // The game's routes go before the holdings they link.
    void Clear()
    {
        m_application->GetGame()->GetTradeRoutes().clear();
        m_holdings.clear();
    }

private:
    RMApp* m_application;
    std::vector<std::unique_ptr<TestHolding>> m_holdings;
    uint32_t m_nodeId = 0x20000;
};
