// RMTradeRoute::NodeRef: a trade route's node as the route's parts find it, a building or a plotting post.
#pragma once

#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

// A node is either a trade-node building of the game's building list or a post of the route
// plotting; both answer the same few questions.
struct RMTradeRoute::NodeRef
{
    RMEntityBuilding* building = nullptr;
    RMTradeNode* post = nullptr;

    explicit operator bool() const { return building != nullptr || post != nullptr; }
    uint32_t GetID() const { return building != nullptr ? building->GetID() : post->GetID(); }
    RMCmdObject* GetHolding() const
    {
        if (post != nullptr)
            return post->GetHolding();
        return building->containerLink.IsValid() ? building->containerLink.Get() : building;
    }
    RMTradeRoute* GetRoute() const
    {
        return building != nullptr ? building->tradeRouteLink.Get() : post->GetRoute();
    }
    void SetRoute(const VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>& route) const
    {
        if (building != nullptr)
            building->tradeRouteLink = route;
        else
            post->SetRoute(route);
    }
    void ClearRoute() const { SetRoute(VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>()); }
    // Where the route's path starts or ends at this node before it has a path: the node itself, or,
    // for a node inside a town's region, which the path finder never enters, or on ground closed to
    // travel, its entrance, which the map places on the open ground before it. A way asked into
    // such a region is never found.
    VX5Vector GetAnchor() const
    {
        if (post != nullptr)
            return post->GetNodePosition();
        return StandsWhereNoWayLeads() ? building->entrance : building->GetAnchorPoint(0);
    }
    bool StandsWhereNoWayLeads() const
    {
        const RMGame* game = building->GetGame();
        const RMPathRegion* region = game != nullptr ? game->FindPathRegionAt(building->GetAnchorPoint(0)) : nullptr;
        return region != nullptr && ((region->GetFlags() & RMPathRegion::FlagCity) != 0 || region->IsClosed());
    }
    bool IsWater() const
    {
        if (post != nullptr)
            return post->IsWaterNode();
        const RMEntityBuildingType* type = building->GetBuildingType();
        return type != nullptr && type->tradenode == TradeNodeWater;
    }
};
