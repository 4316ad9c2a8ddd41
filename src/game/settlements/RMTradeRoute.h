// RMTradeRoute: a trade route, as far as the running game's collections and route plotting need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <vector>

class RMPathRequest;

/*
 Stands in for the trade route until the settlements are built: a commandable object of kinds 14
 and 0 (answering the pure operations neutrally) that the game's trade-route list keeps; the
 game's id look-up does not search it. The stand-in has no path (so no position along one) and
 prepares no drawing.

 A route between two trade nodes enters itself into the game's route list, becomes the route of
 both nodes and holds one reference of every path request handed to it, which it gives back when
 it goes. Detach takes it down: it lets its nodes go, and whoever keeps it then only destroys it.
*/
class RMTradeRoute : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    using PathRequestList = std::vector<RMPathRequest*>;

    enum RouteState : uint32_t
    {
        StateInitializing = 1,
        StateBuilding = 2,
        StateActive = 3,
        StateDetaching = 4,
        StateDelete = 5,
    };

    // A route that links nothing (a saved game fills it in).
    explicit RMTradeRoute(RMApp* application)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }
    // A route between the trade nodes of those ids, taking the path requests (the list is left
    // empty); playerPlotted says that the player plotted it. Raises "Error creating trade route.
    // Start node and node cannot be the same. (%d)", "Can't create trade route, start node not
    // found (%d)", "Can't create trade route, end node not found (%d)" and "Error setting trade
    // route faction. Start/End object factions don't match." and is then nowhere entered.
    RMTradeRoute(RMApp* application, uint32_t startNodeId, uint32_t endNodeId, PathRequestList& pathRequests,
                 bool playerPlotted);
    // Gives back the path requests and leaves the game's route list.
    ~RMTradeRoute() override;

    // A commandable object by class that answers only for its own kind and the world object.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindTradeRoute || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindTradeRoute; }

    virtual bool HasPath() const { return false; }
    // The position at that distance along the path; false when the path gives none.
    virtual bool GetPathPosition(float /*distance*/, VX5Vector& /*out*/) const { return false; }
    // Readies the route to be drawn this frame.
    virtual void PrepareDraw() {}

    // Lets both nodes go (where they still carry this route) and forgets them.
    void Detach();

    uint32_t GetStartNodeId() const { return m_startNodeId; }
    uint32_t GetEndNodeId() const { return m_endNodeId; }
    const PathRequestList& GetPathRequests() const { return m_pathRequests; }
    bool IsPlayerPlotted() const { return m_playerPlotted; }
    RouteState GetState() const { return m_state; }

private:
    uint32_t m_startNodeId = 0;
    uint32_t m_endNodeId = 0;
    PathRequestList m_pathRequests;
    bool m_playerPlotted = false;
    RouteState m_state = StateInitializing;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> m_gameListLink;
};
