// RMTradeRoute: a route between two trade nodes, and its end.
#include "game/settlements/RMTradeRoute.h"

#include "game/settlements/RMTradeNode.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
RMTradeNode* FindNode(const RMGame* game, uint32_t id)
{
    return game != nullptr ? game->FindTradeNode(id) : nullptr;
}
} // namespace

RMTradeRoute::RMTradeRoute(RMApp* application, uint32_t startNodeId, uint32_t endNodeId,
                           PathRequestList& pathRequests, bool playerPlotted)
    : RMTradeRoute(application)
{
    if (startNodeId == endNodeId)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error creating trade route. Start node and node cannot be the same. (%d)",
                                  static_cast<int32_t>(startNodeId)));
    RMGame* game = GetGame();
    RMTradeNode* start = FindNode(game, startNodeId);
    if (start == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Can't create trade route, start node not found (%d)",
                                                static_cast<int32_t>(startNodeId)));
    RMTradeNode* end = FindNode(game, endNodeId);
    if (end == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Can't create trade route, end node not found (%d)",
                                                static_cast<int32_t>(endNodeId)));
    const RMCmdObject* startHolding = start->GetHolding();
    const RMCmdObject* endHolding = end->GetHolding();
    if (startHolding == nullptr || endHolding == nullptr ||
        startHolding->GetControllingFaction() != endHolding->GetControllingFaction())
        VX5_THROW(VX5Exception, "Error setting trade route faction. Start/End object factions don't match.");
    // Everything is checked before the route enters anything, so a refused route is nowhere.
    faction = startHolding->GetControllingFaction();
    m_gameListLink =
        VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(game->GetTradeRoutes().push_back(this));
    m_startNodeId = startNodeId;
    m_endNodeId = endNodeId;
    start->SetRoute(m_gameListLink);
    end->SetRoute(m_gameListLink);
    m_pathRequests = std::move(pathRequests);
    pathRequests.clear();
    m_playerPlotted = playerPlotted;
}

RMTradeRoute::~RMTradeRoute()
{
    Detach();
    for (RMPathRequest* request : m_pathRequests)
        request->Release();
    m_pathRequests.clear();
    RMGame* game = GetGame();
    if (game != nullptr && m_gameListLink.IsValid())
        game->GetTradeRoutes().erase(m_gameListLink);
}

void RMTradeRoute::Detach()
{
    if (m_startNodeId == 0 && m_endNodeId == 0)
        return;
    m_state = StateDetaching;
    const RMGame* game = GetGame();
    for (const uint32_t id : {m_startNodeId, m_endNodeId})
    {
        RMTradeNode* node = FindNode(game, id);
        if (node != nullptr && node->GetRoute() == this)
            node->ClearRoute();
    }
    m_startNodeId = 0;
    m_endNodeId = 0;
}
