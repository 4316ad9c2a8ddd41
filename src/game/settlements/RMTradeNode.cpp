// RMTradeNode: registration, the route it carries and the trade rules between two nodes.
#include "game/settlements/RMTradeNode.h"

#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

RMTradeNode::RMTradeNode(RMApp* application, bool water, const VX5Vector& position, RMCmdObject* holding)
    : RMWorldObject(application), m_water(water), m_position(position), m_holding(holding)
{
}

RMTradeNode::~RMTradeNode()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    auto& nodes = game->GetTradeNodes();
    // The entry goes only while it still points at this node, so another node that was since
    // registered under the same id keeps its place in the map.
    const auto found = nodes.find(GetID());
    if (found != nodes.end() && found->second == this)
        nodes.erase(found);
}

void RMTradeNode::Register()
{
    // A node already entered under this id is replaced in the map.
    if (RMGame* game = GetGame())
        game->GetTradeNodes()[GetID()] = this;
}

void RMTradeNode::TakeDownRoute()
{
    // Detach clears the nodes it finds by id; the reset below also empties the link of a node that
    // was never registered.
    if (RMTradeRoute* route = m_route.Get())
        route->Detach();
    m_route.Reset();
}

uint32_t RMTradeNode::GetTradeRouteError(const RMTradeNode& other) const
{
    // The first test that fails decides the code, so two farms under fire answer 39, not 41. A
    // missing holding answers 6 here, before the later tests follow both pointers.
    const RMCmdObject* own = m_holding;
    const RMCmdObject* far = other.m_holding;
    if (own == nullptr || far == nullptr || own == far ||
        own->GetControllingFaction() != far->GetControllingFaction())
        return NotSupported;
    if (m_water != other.m_water)
        return DifferentKinds;
    auto isFarmOrMine = [](const RMCmdObject& holding)
    { return holding.IsKindOf(KindFarm) || holding.IsKindOf(KindMine); };
    if (isFarmOrMine(*own) && isFarmOrMine(*far))
        return TwoFarms;
    if (m_underFire || other.m_underFire)
        return UnderFire;
    if (own->IsConnectedTo(far))
        return AlreadyConnected;
    if (m_route.Get() != nullptr || other.m_route.Get() != nullptr)
        return Unavailable;
    return 0;
}
