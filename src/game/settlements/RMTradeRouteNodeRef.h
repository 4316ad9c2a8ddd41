// RMTradeRoute::NodeRef: a trade route's node as the route's parts find it, a building or a plotting post.
#pragma once

#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRoutePathEnd.h"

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
    // Where the route's path starts or ends at this node before it has a path: a post's place, or
    // a building's path end (RMTradeRoutePathEnd).
    VX5Vector GetAnchor() const
    {
        return post != nullptr ? post->GetNodePosition() : RMTradeRoutePathEnd(*building);
    }
    bool IsWater() const
    {
        if (post != nullptr)
            return post->IsWaterNode();
        const RMEntityBuildingType* type = building->GetBuildingType();
        return type != nullptr && type->tradenode == TradeNodeWater;
    }
};
