// RMEntityFort: the fort's garrison, defence, food answers, trade nodes, change of hands and meshes.
#include "game/settlements/RMEntityFort.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// By stockpile level: the weight with which the fort shares food, and the days of its garrison's
// ration that it stores.
constexpr std::array<float, RMEntityFort::StockpileLevels> SharingWeights = {1.0f, 2.0f, 5.0f, 10.0f};
constexpr std::array<float, RMEntityFort::StockpileLevels> CapacityDays = {30.0f, 60.0f, 120.0f, 360.0f};
// Added before the days are applied, so a fort without brigades still stores 2 x 30 = 60 at the
// lowest level.
constexpr float BaseCapacity = 2.0f;
constexpr float DefenceFloorShare = 0.1f;
constexpr uint32_t LogisticsSkill = 1;

float Rule(std::string_view name)
{
    return RMTradeRouteSupport::RuleConstant(name);
}
} // namespace

RMEntityFort::~RMEntityFort()
{
    turret = TurretLink();
    portraitList.clear();
    for (BuildingLink& node : tradeNodes)
        node = BuildingLink();
}

// Gives null also for a turret that exists but is not ready to fire; CacheMeshes reads the link
// directly for that reason.
RMEntityTurret* RMEntityFort::GetTurret() const
{
    RMEntityTurret* own = turret.Get();
    return own != nullptr && own->IsReadyToFire() ? own : nullptr;
}

const RMEntityFortType* RMEntityFort::GetFortType() const
{
    return dynamic_cast<const RMEntityFortType*>(GetBuildingType());
}

void RMEntityFort::ResetUpdateState()
{
    RMEntityBuilding::ResetUpdateState();
    supplylevel = 0;
    garrisonShotStamp = 0.0f;
}

// Asks for frame updates while the last turret combat lies less than TurretCombatWindow days back.
bool RMEntityFort::NeedsFrameUpdate() const
{
    // A NaN difference compares false.
    return RMTradeRouteSupport::CurrentDay(GetGame()) - turretCombatStamp < TurretCombatWindow;
}

// The supplies that the general gives up go into the fort's store. The garrison is counted last,
// after the building has taken the general in.
void RMEntityFort::AddGeneral(RMCmdObject* general)
{
    RMEntityBuilding::AddGeneral(general);
    if (general != nullptr)
        cargo[CargoSupplies].amount += general->TakeCargo(CargoSupplies, -1.0f);
    UpdateGarrisonCount();
}

void RMEntityFort::RemoveGeneral(uint32_t objectId)
{
    RMEntityBuilding::RemoveGeneral(objectId);
    UpdateGarrisonCount();
}

// The rule is rounded down. A value below 1, or a NaN, gives 0, since converting a negative float
// to an unsigned number is undefined.
uint32_t RMEntityFort::GetMaxGarrison() const
{
    const float size = Rule("constfortgarrisonsize");
    return size >= 1.0f ? static_cast<uint32_t>(size) : 0u;
}

// A fort with no room counts as full, which avoids a division by zero. 15 units of 20 give 0.75,
// and an overfull garrison stays at 1.
float RMEntityFort::GetGarrisonFill() const
{
    const uint32_t capacity = GetMaxGarrison();
    if (capacity == 0)
        return 1.0f;
    return std::min(1.0f, static_cast<float>(garrisonUnits) / static_cast<float>(capacity));
}

// A tenth of the hitpoints stands without a garrison and the rest grows with it. Half filled, with
// 1000 points and a stage of 1, the fort has 0.55 x 1000 = 550.
float RMEntityFort::GetMaxHitpoints() const
{
    const float share = DefenceFloorShare + (1.0f - DefenceFloorShare) * GetGarrisonFill();
    return share * GetBuildingType()->consthitpoints * stage;
}

// The part that needs no garrison; it equals GetMaxHitpoints for an empty fort.
float RMEntityFort::GetWallStrength() const
{
    return DefenceFloorShare * GetBuildingType()->consthitpoints * stage;
}

// Adds up the daily rations of the brigades inside and multiplies them by the days of the
// stockpile level. A brigade of capacity 100 at a ration of 0.02, with no reductions, adds 2 to
// the base of 2: at level 0 the fort holds 4 x 30 = 120.
float RMEntityFort::GetSupplyCapacity() const
{
    const float ration = Rule("constunitsupplyconsumption");
    const float heldReduction = Rule("constcitysupplyreduction");
    float sum = BaseCapacity;
    for (const Link& link : contents)
    {
        RMCmdObject* object = link.IsValid() ? link.Get() : nullptr;
        const auto* brigade =
            object != nullptr && object->IsKindOf(KindBrigade) ? dynamic_cast<const RMBrigade*>(object) : nullptr;
        // Other objects inside, and brigades whose type uses no supplies, need no storage.
        if (brigade == nullptr || !brigade->GetType()->consumesupplies)
            continue;
        const float bonus = RMBrigade::GetSkillLevelBonus(brigade->skillLevels[LogisticsSkill]);
        // The skill bonus and the rule's reduction work as a divisor: together at 0.25 they cut
        // the ration to 1 / 1.25, or 80 percent.
        sum += static_cast<float>(brigade->GetCapacity()) * ration / (bonus + heldReduction + 1.0f);
    }
    // The level is capped so that the index stays within the table.
    return sum * CapacityDays[std::min(supplylevel, StockpileLevels - 1)];
}

// Divides this fort's sharing weight by the other's: level 2 against level 1 gives 5 / 2 = 2.5.
// Null or an object that is neither fort nor city throws, so callers must check the kind first.
float RMEntityFort::GetSupplyRatio(const RMCmdObject* other) const
{
    const float own = SharingWeights[std::min(supplylevel, StockpileLevels - 1)];
    if (const auto* fort = other != nullptr && other->IsKindOf(KindFort) ? dynamic_cast<const RMEntityFort*>(other)
                                                                          : nullptr)
        return own / SharingWeights[std::min(fort->supplylevel, StockpileLevels - 1)];
    if (const auto* city = other != nullptr && other->IsKindOf(KindCity) ? dynamic_cast<const RMCity*>(other)
                                                                          : nullptr)
        return own / SharingWeights[std::min(city->supplylevel, StockpileLevels - 1)];
    VX5_THROW(VX5Exception,
              VX5FormatString("Can't calculate supply ratio for object. Forts can only share with other forts or cities. "
                              "(ID: %d, Type: %d)",
                              other != nullptr ? static_cast<int32_t>(other->GetID()) : 0,
                              other != nullptr ? static_cast<int32_t>(other->GetKind()) : 0));
}

// Accepts levels 0 to 3, the entries of the two tables above; a higher one throws and leaves the
// old level in place.
void RMEntityFort::SetStockpileLevel(uint32_t level)
{
    if (level >= StockpileLevels)
        VX5_THROW(VX5Exception, "Stockpile level too high ...");
    supplylevel = level;
}

// An unbuilt fort costs nothing, and the negated test also catches a NaN stage. Adding 0.5 before
// the cut rounds a positive cost: 12.5 becomes 13.
int32_t RMEntityFort::GetDailyCost() const
{
    if (!(stage > 0.0f))
        return 0;
    return static_cast<int32_t>(Rule("constfortcostperday") + 0.5f);
}

// Gives null for an index out of range as well as for an unset link, so the loops over the nodes
// need just one test.
RMEntityBuilding* RMEntityFort::GetTradeNode(uint32_t index) const
{
    if (index >= NodeCount || !tradeNodes[index].IsValid())
        return nullptr;
    return tradeNodes[index].Get();
}

void RMEntityFort::SetTradeNode(uint32_t index, const BuildingLink& node)
{
    if (index >= NodeCount)
        VX5_THROW(VX5Exception, VX5FormatString("A fort has two trade nodes; there is no node %u.", index));
    tradeNodes[index] = node;
    // The id is kept in step with the link; 0 stands for no node.
    tradeNodeIds[index] = node.IsValid() && node.Get() != nullptr ? node.Get()->GetID() : 0;
}

// Finds the nearest node of the wanted sort, water or land, that has no trade route yet. The
// result is cleared first, so an incomplete fort or one without a free node leaves it empty.
void RMEntityFort::FindFreeTradeNode(Link& out, const VX5Vector& point, bool water)
{
    out = Link();
    if (!IsComplete())
        return;
    RMEntityBuilding* best = nullptr;
    float bestDistance = 0.0f;
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        RMEntityBuilding* node = GetTradeNode(k);
        if (node == nullptr || (node->GetBuildingType()->tradenode == TradeNodeWater) != water ||
            node->tradeRouteLink.IsValid())
            continue;
        // Squared distances are enough to compare, and at equal distance the node with the lower
        // index is kept.
        const float distance = VX5Vector::DistanceSquared(node->entrance, point);
        if (best == nullptr || distance < bestDistance)
        {
            best = node;
            bestDistance = distance;
        }
    }
    if (best != nullptr)
        out = best->GetGameListLink();
}

// The id may name the object or the node at either end of a route, so all four are compared.
bool RMEntityFort::IsConnectedTo(uint32_t objectId) const
{
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        const RMEntityBuilding* node = GetTradeNode(k);
        const RMTradeRoute* route = node != nullptr ? node->tradeRouteLink.Get() : nullptr;
        if (route != nullptr && (route->GetStartObjId() == objectId || route->GetStartNodeId() == objectId ||
                                 route->GetEndObjId() == objectId || route->GetEndNodeId() == objectId))
            return true;
    }
    return false;
}

// The nodes' trade routes are detached before the building changes hands, so none of them is
// carried over to the new holder through the fort.
void RMEntityFort::Capture(Link& result, int32_t newHolder, uint32_t mode)
{
    for (uint32_t k = 0; k < NodeCount; ++k)
        if (RMEntityBuilding* node = GetTradeNode(k))
            node->DetachTradeRoute();
    RMEntityBuilding::Capture(result, newHolder, mode);
}

// The trade nodes are cached along with the fort, while the turret prepares its mesh types only
// when there is a shader.
bool RMEntityFort::CacheMeshes(VX5Shader* shader)
{
    RMEntityBuilding::CacheMeshes(shader);
    for (uint32_t k = 0; k < NodeCount; ++k)
        if (RMEntityBuilding* node = GetTradeNode(k))
            node->CacheMeshes(shader);
    if (RMEntityTurret* own = turret.Get(); own != nullptr && shader != nullptr)
        own->PrepareMeshTypes(shader);
    return true;
}

bool RMEntityFort::FlushMeshes()
{
    RMEntityBuilding::FlushMeshes();
    for (uint32_t k = 0; k < NodeCount; ++k)
        if (RMEntityBuilding* node = GetTradeNode(k))
            node->FlushMeshes();
    return true;
}
