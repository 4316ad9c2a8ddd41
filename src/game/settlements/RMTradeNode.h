// RMTradeNode: a post of a holding at which trade routes start and end, as far as route plotting needs it.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMCmdObject;
class RMTradeRoute;

/*
 Stands in for the trade-node building until the settlements are built: a world object at a
 position, of the water or the land kind, belonging to a holding (not owned; the holding outlives
 its nodes), carrying at most one trade route (a link into the game's route list that falls empty
 when the route goes). The running game finds it by object id once it is entered (Register); it
 leaves the game's map when it goes.
*/
class RMTradeNode : public RMWorldObject
{
public:
    // The rule codes of a route between two nodes.
    static constexpr uint32_t NotSupported = 6;
    static constexpr uint32_t DifferentKinds = 37;
    static constexpr uint32_t TwoFarms = 39;
    static constexpr uint32_t Unavailable = 40;
    static constexpr uint32_t UnderFire = 41;
    static constexpr uint32_t AlreadyConnected = 42;

    RMTradeNode(RMApp* application, bool water, const VX5Vector& position, RMCmdObject* holding);
    ~RMTradeNode() override;

    // Enters the node into the running game's map under its id.
    void Register();

    bool IsWaterNode() const { return m_water; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    VX5Vector GetNodePosition() const { return m_position; }
    RMCmdObject* GetHolding() const { return m_holding; }
    RMTradeRoute* GetRoute() const { return m_route.Get(); }
    void SetRoute(const VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>& route) { m_route = route; }
    void ClearRoute() { m_route.Reset(); }
    // Takes the route the node carries down (the route lets both of its nodes go).
    void TakeDownRoute();
    // Whether the node's holding was attacked a moment ago (no route is plotted through fire).
    bool IsUnderFire() const { return m_underFire; }
    void SetUnderFire(bool underFire) { m_underFire = underFire; }

    // 0 when a route between this node and the other may be made, else why not, tested in this
    // order: the same holding or holdings of different controlling factions (6), nodes of
    // different kinds (37), two farms or mines (39), a holding under fire (41), holdings that
    // are already connected (42), a node that carries a route already (40).
    uint32_t GetTradeRouteError(const RMTradeNode& other) const;

private:
    bool m_water;
    VX5Vector m_position;
    RMCmdObject* m_holding;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> m_route;
    bool m_underFire = false;
};
