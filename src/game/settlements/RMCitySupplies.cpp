// RMCity: the income figure, the food step, the supply ratio and capacity, the stockpile level and the trade-node answers.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <cmath>

namespace
{
// By stockpile level: the weight with which the city shares food, and the days of its garrison's
// full ration that it stores.
constexpr std::array<float, RMCity::StockpileLevels> SharingWeights = {1.0f, 2.0f, 5.0f, 10.0f};
// Both tables are indexed by supplylevel without a check, so it must stay below StockpileLevels:
// SetStockpileLevel refuses a higher level and loading lowers it.
constexpr std::array<float, RMCity::StockpileLevels> CapacityDays = {30.0f, 60.0f, 120.0f, 360.0f};
// Counted before any brigade, so an empty city at level 0 still stores 2 * 30 = 60.
constexpr float BaseCapacity = 2.0f;
constexpr float StarvingLevel = 0.1f;
constexpr float FarthestNode = 8999999488.0f;
// The daily food of a unit held in a holding.
constexpr uint32_t ReduceWhileHeld = 0x4;

} // namespace

// Gives 0 unless the city is captured and has walls. Hostility 1 yields 0.4 of the people's
// income, and each point more adds a third. With 100 people, a constant of 2 and hostility 2, the
// figure is (1/3 + 0.4) * 200 = 146.67, cut to 146 before RoundUpToFive. A city without a faction
// counts as hostility 0.
uint32_t RMCity::GetIncome() const
{
    if (captorFaction == NoFaction || captorFaction == 0)
        return 0;
    if (walls <= 0.0f)
        return 0;
    const RMEntityFaction* own = GetFaction();
    const long double hostility = own != nullptr ? own->GetType()->GetHostility() : 0.0f;
    const long double people =
        static_cast<long double>(static_cast<float>(totnatpop) * RMTradeRouteSupport::RuleConstant("constincomepercitypopperday"));
    const long double figure = ((hostility - 1.0L) / 3.0L + 0.4L) * people;
    const auto whole = static_cast<uint32_t>(static_cast<int64_t>(figure));
    return RoundUpToFive(whole);
}

void RMCity::UpdateSupplyNetwork(float days)
{
    RMTradeRoute* routes[MaxGatheredRoutes];
    uint32_t count = 0;
    for (const BuildingLink& link : clusterBuildings)
    {
        const RMEntityBuilding* building = Live(link);
        if (building == nullptr || !building->tradeRouteLink.IsValid() || building->tradeRouteLink.Get() == nullptr)
            continue;
        // The array has a fixed size, so routes beyond MaxGatheredRoutes take no part in this
        // step.
        if (count == MaxGatheredRoutes)
            break;
        routes[count++] = building->tradeRouteLink.Get();
    }
    // Both figures are renewed even when no days have passed, because the status lines read them.
    dailyConsumption = GetContentsSupplyUse();
    supplyCapacity = GetSupplyCapacity();
    if (days > 0.0f)
    {
        if (dailyConsumption > 0.0f)
        {
            // The days argument only decides whether the step runs; the amount eaten follows the
            // time since the last stamp. At 3 a day and half a day gone, 1.5 is taken. This comes
            // before the sharing below, so the city's contents eat first.
            TakeCargo(CargoSupplies, GetDaysSinceUpdate() * dailyConsumption);
            if (IsSelected())
                RaiseRefreshMask(RefreshStatus);
        }
        if (count > 0 || !supplyRequests.empty())
            DistributeSupplies(supplyCapacity, dailyConsumption, 0.0f, routes, count);
        // Summed afresh from what each request was granted; when no days have passed, the earlier
        // total stands.
        sharedSupplyTotal = 0.0f;
        for (const auto& [id, request] : supplyRequests)
            sharedSupplyTotal += request.granted;
    }
    // The 32-bit 0.1 compared in double precision: a stock of exactly 0.1 starves.
    if (static_cast<double>(cargo[CargoSupplies].amount) > static_cast<double>(StarvingLevel))
    {
        RemoveBuff(BuffLowSupply);
        return;
    }
    AddBuff(BuffLowSupply, 1.0f);
    RMGame* game = GetGame();
    // The alert goes by who controls the city, so the player is also warned about a captured one.
    if (game != nullptr && game->GetGameScene() != nullptr &&
        GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        game->GetGameScene()->GetAlertManager().TrackSupplyObject(GetGameListLink());
}

// Compares the two sharing weights: level 2 against level 0 gives 5 / 1 = 5, and the other way
// round 0.2. No weight is zero, so the division always holds. Null and any object that is neither
// fort nor city end in the exception.
float RMCity::GetSupplyRatio(const RMCmdObject* other) const
{
    if (other != nullptr && other->IsKindOf(KindFort))
    {
        const auto* fort = dynamic_cast<const RMEntityFort*>(other);
        return SharingWeights[supplylevel] / SharingWeights[fort != nullptr ? fort->supplylevel : 0];
    }
    if (const auto* city = other != nullptr && other->IsKindOf(KindCity) ? dynamic_cast<const RMCity*>(other) : nullptr)
        return SharingWeights[supplylevel] / SharingWeights[city->supplylevel];
    VX5_THROW(VX5Exception,
              VX5FormatString("Can't calculate supply ratio for object. Forts can only share with other forts or cities. "
                              "(ID: %d, Type: %d)",
                              other != nullptr ? static_cast<int32_t>(other->GetID()) : 0,
                              other != nullptr ? static_cast<int32_t>(other->GetKind()) : 0));
}

float RMCity::GetSupplyCapacity() const
{
    float capacity = BaseCapacity;
    for (const Link& link : contents)
    {
        RMCmdObject* object = link.IsValid() ? link.Get() : nullptr;
        const auto* brigade = object != nullptr && object->IsKindOf(KindBrigade) ? dynamic_cast<const RMBrigade*>(object)
                                                                                 : nullptr;
        if (brigade == nullptr || !brigade->GetType()->consumesupplies)
            continue;
        // Reckoned with the brigade's capacity, so losses do not shrink the store. A brigade using
        // 0.5 per unit with a capacity of 10 adds 5; with the base of 2, level 1 stores 7 * 60 =
        // 420.
        capacity += brigade->GetSupplyConsumption(ReduceWhileHeld) * static_cast<float>(brigade->GetCapacity());
    }
    return capacity * CapacityDays[supplylevel];
}

void RMCity::SetStockpileLevel(uint32_t level)
{
    // A level too high is refused before anything changes, so the old one stays in force.
    if (level >= StockpileLevels)
        VX5_THROW(VX5Exception, "Stockpile level too high ...");
    supplylevel = level;
}

// Finds the nearest trade node without a route. With water set, only water nodes count; otherwise
// only the other kinds do. The link comes back empty when none is free, so the caller must test
// it.
RMCity::BuildingLink RMCity::FindFreeTradeNode(const VX5Vector& point, bool water) const
{
    BuildingLink found;
    float best = FarthestNode;
    for (const BuildingLink& link : clusterBuildings)
    {
        const RMEntityBuilding* building = Live(link);
        if (building == nullptr)
            continue;
        const RMTradeNodeKind kind = building->GetBuildingType()->tradenode;
        if (kind == TradeNodeNone || (kind == TradeNodeWater) != water || building->tradeRouteLink.IsValid())
            continue;
        const float distance = VX5Vector::Distance(building->position, point);
        // The first free node is taken at any distance; after that only a strictly nearer one
        // replaces it, so a tie keeps the earlier building.
        if (!found.IsValid() || found.Get() == nullptr || distance < best)
        {
            found = link;
            best = distance;
        }
    }
    return found;
}

bool RMCity::IsConnectedTo(uint32_t objectId) const
{
    for (const BuildingLink& link : clusterBuildings)
    {
        const RMEntityBuilding* building = Live(link);
        const RMTradeRoute* route = building != nullptr && building->tradeRouteLink.IsValid()
                                        ? building->tradeRouteLink.Get()
                                        : nullptr;
        if (route == nullptr)
            continue;
        // Either end may match, by its holding or by its node. The city's own ID therefore matches
        // too once it is an end of one of these routes.
        if (route->GetStartObjId() == objectId || route->GetStartNodeId() == objectId ||
            route->GetEndObjId() == objectId || route->GetEndNodeId() == objectId)
            return true;
    }
    return false;
}

bool RMCity::IsConnectedTo(const RMCmdObject* other) const
{
    return other != nullptr && IsConnectedTo(other->GetID());
}

// The one cursor is handed from building to building, so the caller's buffer needs room for them
// all. Trade nodes are left out, and a building counts only when it reports that it wrote.
uint32_t RMCity::WriteDecalQuads(uint8_t*& cursor) const
{
    uint32_t written = 0;
    for (const BuildingLink& link : clusterBuildings)
    {
        const RMEntityBuilding* building = Live(link);
        if (building != nullptr && building->GetBuildingType()->tradenode == TradeNodeNone &&
            building->WriteDecalQuads(cursor))
            ++written;
    }
    return written;
}
