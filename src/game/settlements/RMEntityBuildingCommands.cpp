// RMEntityBuilding: what a building offers the player's orders: its context command, its command menu, its selection ring and whether a trade route may join it to another building.
#include "game/scene/RMPathMesh.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHabitation.h"
#include "game/settlements/RMHoldingTexts.h"
#include "vx5/2d/VX5ArcSegment.h"

namespace
{
// The command errors of a proposed trade route.
constexpr uint32_t RouteNotSupported = 6;
constexpr uint32_t RouteDifferentKinds = 37;
constexpr uint32_t RouteTwoFarms = 39;
constexpr uint32_t RouteUnavailable = 40;
constexpr uint32_t RouteUnderFire = 41;
constexpr uint32_t RouteAlreadyConnected = 42;
// A route is refused this soon after an attack on either end.
constexpr float RecentAttackDays = 0.1f;

// The ring is blue where a stage buff reaches, yellow for the spacing of a farm or a fort.
constexpr float RingWidth = 0.4f;
const VX5Colour BuffRingColour(0.25f, 0.25f, 1.0f, 1.0f);
const VX5Colour SpacingRingColour(0.75f, 0.75f, 0.0f, 1.0f);
constexpr float BuffRingInset = 0.5f;
constexpr float SpacingRingInset = 0.25f;

bool IsFarmOrMine(const RMEntityBuilding& building)
{
    return building.IsKindOf(RMWorldObject::KindFarm) || building.IsKindOf(RMWorldObject::KindMine);
}

bool IsBurning(const RMEntityBuilding& building)
{
    return building.daysUnattacked < RecentAttackDays ||
           (building.IsKindOf(RMWorldObject::KindFarm) && building.activeburnlevel > 0.0f);
}
} // namespace

void RMEntityBuilding::AddContextCommands(ContextCommandRecord& out, uint32_t& flag)
{
    flag = 0;
    if (stage >= 1.0f && GetBuildingType()->tradenode != TradeNodeNone && !tradeRouteLink.IsValid())
        RMOfferTradeRoute(*this, out);
}

void RMEntityBuilding::BuildCommandMenu(RMCommandMenu& menu)
{
    RMHoldingTexts::SetKnownCommand(menu, GetApplication(), 0, "centercameraselect", CommandAllowed);
}

void RMEntityBuilding::BuildOutline()
{
    if (outline != nullptr)
        return;
    const RMBuildingStage* record = GetCurrentStage();
    float radius = 0.0f;
    VX5Colour colour;
    if (record != nullptr && !record->buffs.empty())
    {
        radius = record->buffs.front().value - BuffRingInset;
        colour = BuffRingColour;
    }
    else if (IsKindOf(KindFarm) || IsKindOf(KindFort))
    {
        radius = GetSpacing() + GetBuildingType()->blockradius - SpacingRingInset;
        colour = SpacingRingColour;
    }
    else
        return; // nothing to ring yet: the next call asks again
    VX5ArcSegment ring;
    ring.SetFromAngles(position, radius, 0.0f, VX5ArcSegment::FullTurn, false);
    outline = std::make_unique<RMPathMesh>(GetApplication());
    outline->Build(&ring, 0.0f, RingWidth, 0, {RMPathMesh::ColourKey{0.0f, colour}});
}

uint32_t RMEntityBuilding::GetTradeRouteError(RMEntityBuilding& other)
{
    if (!CanLinkByTradeRoute(*this, other))
        return RouteNotSupported;
    if (GetBuildingType()->tradenode != other.GetBuildingType()->tradenode)
        return RouteDifferentKinds;
    if (IsFarmOrMine(*this) && IsFarmOrMine(other))
        return RouteTwoFarms;
    if (IsBurning(*this) || IsBurning(other))
        return RouteUnderFire;
    const RMCmdObject* container = containerLink.IsValid() ? containerLink.Get() : nullptr;
    const RMCmdObject* otherContainer = other.containerLink.IsValid() ? other.containerLink.Get() : nullptr;
    if (container != nullptr && otherContainer != nullptr && container->IsConnectedTo(otherContainer))
        return RouteAlreadyConnected;
    if (tradeRouteLink.IsValid() || other.tradeRouteLink.IsValid())
        return RouteUnavailable;
    return CommandAllowed;
}
