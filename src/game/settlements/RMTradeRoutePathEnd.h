// RMTradeRoutePathEnd: where a trade route's path starts or ends at a trade-node building before the route has a path.
#pragma once

#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

// Whether the building stands inside a town's region, which the path finder never enters, or on
// ground closed to travel: a way asked from there is never found.
inline bool RMTradeRouteNodeStandsWhereNoWayLeads(const RMEntityBuilding& building)
{
    const RMGame* game = building.GetGame();
    const RMPathRegion* region =
        game != nullptr ? game->FindPathRegionAt(building.GetAnchorPoint(0)) : nullptr;
    return region != nullptr && ((region->GetFlags() & RMPathRegion::FlagCity) != 0 || region->IsClosed());
}

// The building itself, or, where no way leads, its entrance, which the map places on the open
// ground before it.
inline VX5Vector RMTradeRoutePathEnd(const RMEntityBuilding& building)
{
    return RMTradeRouteNodeStandsWhereNoWayLeads(building) ? building.entrance : building.GetAnchorPoint(0);
}
