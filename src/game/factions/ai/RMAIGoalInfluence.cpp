// RMAIGoal: the combat influence that brigades, cities and forts exert on a point, and the value of a plan step's target and of the food it could take there.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIAgentGroup.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// Reach (beyond the range value) up to which a brigade's influence is whole: archers reach further.
constexpr float MissileFullReach = 4.0f;
constexpr float MeleeFullReach = 2.0f;
// Reach over which a holding's defenders and the brigades inside it fade out.
constexpr float HoldingDefenderReach = 6.0f;
constexpr float HoldingGarrisonReach = 10.0f;
// A holding counts its defenders with walls (or defences) from this value, and its garrison only
// while it has more food than this.
constexpr float DefendedAt = 1.0f;
constexpr float StarvedFood = 0.1f;
// Defenders every walled city counts on top of its garrison.
constexpr float WalledCityDefenders = 10.0f;
constexpr float InsideBrigadeWeight = 0.5f;
constexpr uint32_t UnreadyFlags = RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated;

bool NamesObject(const RMAIGoal::POILink& poi, uint32_t objectId)
{
    const RMAIPointOfInterest* point = poi.Get();
    const RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    return object != nullptr && object->GetID() == objectId;
}

bool IsAgentOf(const RMAISubPlan& step, uint32_t objectId)
{
    if (NamesObject(step.GetAgent(), objectId))
        return true;
    const std::list<RMAIGoal::POILink>& members = step.GetAgentMembers();
    return std::any_of(members.begin(), members.end(),
                       [objectId](const RMAIGoal::POILink& member) { return NamesObject(member, objectId); });
}

float Food(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount;
}

// The falloff of a brigade's influence with its gap r to the point: whole up to fullReach, none
// from reach on. A reach not beyond fullReach (constants missing or mistyped) keeps the whole
// influence up to fullReach and none beyond, instead of dividing by zero or a negative span.
float BrigadeFalloff(float gap, float fullReach, float reach)
{
    if (reach <= fullReach)
        return gap <= fullReach ? 1.0f : 0.0f;
    return 1.0f - std::min(1.0f, std::max(0.0f, gap - fullReach) / (reach - fullReach));
}

float BrigadeInfluence(const float* constants, const RMAISubPlan* step, const RMBrigade& brigade, float gap, bool own)
{
    if (brigade.IsDummy())
        return 0.0f;
    // The reach first: most brigades of a pass stand beyond it, and their threat is not needed.
    const bool missiles = brigade.GetType()->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
    const float fullReach = missiles ? MissileFullReach : MeleeFullReach;
    const float reach = constants[own ? RMAIGoal::ConstFriendlyBrigadeDist : RMAIGoal::ConstEnemyBrigadeDist];
    const float falloff = BrigadeFalloff(gap, fullReach, reach);
    if (falloff <= 0.0f)
        return 0.0f;
    if (!brigade.CanFight() || brigade.IsRoutingOrSurrendered() || brigade.morale <= 0.0f)
        return 0.0f;
    if (step != nullptr && NamesObject(step->GetTarget(), brigade.GetID()))
        return 0.0f;
    const float threat = RMAIGoal::CalcBrigadeThreat(brigade, false, RMAIGoal::GetGameThreatTable());
    return own ? falloff * threat * constants[RMAIGoal::ConstFriendlyWeight] : -falloff * threat;
}

// A city's or fort's influence: its defenders (n) weighted by the constant of its side, fading
// over HoldingDefenderReach, and, while it has food, the ready brigades inside it at half weight,
// fading over HoldingGarrisonReach.
float HoldingInfluence(const float* constants, const RMCmdObject& holding, float defenders, float gap, bool own,
                       int32_t ownWeight, int32_t foreignWeight)
{
    const float value = defenders * constants[own ? ownWeight : foreignWeight];
    const float garrisonFalloff = 1.0f - std::min(1.0f, gap / HoldingGarrisonReach);
    const float defenderFalloff = 1.0f - std::min(1.0f, gap / HoldingDefenderReach);
    float result = defenderFalloff * value;
    if (Food(holding) <= StarvedFood || garrisonFalloff <= 0.0f)
        return result;
    for (const RMCmdObject::Link& held : holding.contents)
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(held.Get());
        if (brigade == nullptr || (brigade->GetFlags() & UnreadyFlags) != 0)
            continue;
        const float threat =
            garrisonFalloff * RMAIGoal::CalcBrigadeThreat(*brigade, false, RMAIGoal::GetGameThreatTable()) *
            InsideBrigadeWeight;
        result += own ? threat * constants[RMAIGoal::ConstFriendlyWeight] : -threat;
    }
    return result;
}

float SmallerDefenderCount(const RMCmdObject& holding)
{
    return static_cast<float>(std::min(holding.GetCityValueA(), holding.GetCityValueB()));
}

float CityDefenders(const RMCity& city)
{
    if (city.GetWalls() < DefendedAt)
        return 0.0f;
    if (Food(city) <= StarvedFood)
        return WalledCityDefenders;
    return WalledCityDefenders + SmallerDefenderCount(city);
}

// A fort's defences are its stage, the counterpart of a city's walls.
float FortDefenders(const RMEntityBuilding& fort)
{
    if (fort.stage < DefendedAt || Food(fort) <= StarvedFood)
        return 0.0f;
    return SmallerDefenderCount(fort);
}

float BrigadeTargetValue(const float* constants, const RMBrigade& brigade)
{
    const RMBrigade::BrigadeCaptiveState state = brigade.GetCaptiveState();
    const uint32_t subclass = brigade.GetSubclass();
    if (state == RMBrigade::CaptiveSurrendered)
    {
        // The larger the surrendered brigade, the more its capture is worth: a logistic rise
        // around ten units.
        const float units = static_cast<float>(brigade.GetUnitCount());
        const float rise = 1.0f / (1.0f + std::exp(10.0f - units));
        return (rise + 0.2f) * constants[RMAIGoal::ConstSurrenderedValue];
    }
    if (state == RMBrigade::CaptiveRouting)
        return constants[RMAIGoal::ConstRoutingValue];
    if (subclass == RMBrigadeType::SubclassWorker || state == RMBrigade::CaptiveSlave)
        return constants[RMAIGoal::ConstWorkerValue];
    switch (subclass)
    {
    case RMBrigadeType::SubclassMigrant:
        return constants[RMAIGoal::ConstMigrantValue];
    case RMBrigadeType::SubclassEscort:
        return 10.0f;
    case RMBrigadeType::SubclassSheep:
        return 5.0f;
    case RMBrigadeType::SubclassCaravan:
    {
        // A caravan on a running route carries the route's trade; one cut off carries little.
        const RMTradeRoute* route = brigade.tradeRouteLink.Get();
        const bool running = route != nullptr && !route->IsInterrupted();
        return constants[RMAIGoal::ConstOxcartValue] * (running ? 1.0f : 0.25f);
    }
    default:
        return 1.0f;
    }
}

float FarmTargetValue(const float* constants, const RMEntityBuilding& farm, int32_t command)
{
    if (command == RMEntityCommandType::CommandPickupCargo)
        return 0.0f;
    // A farm on fire or mostly burnt is not worth burning again.
    if (command == RMEntityCommandType::CommandBurnCrops && (farm.activeburnlevel >= 1.0f || farm.burnlevel > 0.75f))
        return 0.0f;
    return constants[RMAIGoal::ConstFarmValue];
}

float CityTargetValue(const float* constants, const RMCity& city)
{
    const float value = constants[RMAIGoal::ConstUndefendedCityValue];
    if (city.GetWalls() <= 0.0f)
        return value;
    return std::max(0.0f, 1.0f - city.GetHitPoints() / 200.0f) * value * 0.75f;
}
} // namespace

float RMAIGoal::CalcCombatInfluence(const RMAIGoal& goal, const RMAISubPlan* step, const VX5Vector& point,
                                    const RMCmdObject& object, const VX5Vector& objectPosition)
{
    const float* constants = goal.GetConstants();
    if (constants == nullptr)
        VX5_THROW(VX5Exception, L"AI constants not found. Cannot calculate ai combat influence.");
    if (step != nullptr && IsAgentOf(*step, object.GetID()))
        return 0.0f;
    const bool own = goal.GetFaction() != nullptr && object.faction == static_cast<int32_t>(goal.GetFaction()->GetIndex());
    const float gap = std::max(0.0f, VX5Vector::Distance(point, objectPosition) - object.GetRangeValue());
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(&object))
        return BrigadeInfluence(constants, step, *brigade, gap, own);
    if (const auto* city = dynamic_cast<const RMCity*>(&object))
        return HoldingInfluence(constants, object, CityDefenders(*city), gap, own, ConstFriendlyCityWeight,
                                ConstEnemyCityWeight);
    const auto* fort = dynamic_cast<const RMEntityBuilding*>(&object);
    if (fort != nullptr && object.GetKind() == RMWorldObject::KindFort)
        return HoldingInfluence(constants, object, FortDefenders(*fort), gap, own, ConstFriendlyFortWeight,
                                ConstEnemyFortWeight);
    return 0.0f;
}

float RMAIGoal::CalcTargetValue(const RMAIGoal& goal, const RMAISubPlan& step, int32_t command)
{
    const RMAIPointOfInterest* target = step.GetTarget().Get();
    const RMCmdObject* object = target != nullptr ? target->GetObject().Get() : nullptr;
    const float* constants = goal.GetConstants();
    if (object == nullptr || constants == nullptr)
        return 0.0f;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
        return BrigadeTargetValue(constants, *brigade);
    if (const auto* city = dynamic_cast<const RMCity*>(object))
        return CityTargetValue(constants, *city);
    switch (object->GetKind())
    {
    case RMWorldObject::KindFarm:
        if (const auto* farm = dynamic_cast<const RMEntityBuilding*>(object))
            return FarmTargetValue(constants, *farm, command);
        return 0.0f;
    case RMWorldObject::KindShrine:
    case RMWorldObject::KindVilla:
    case RMWorldObject::KindMine:
        return constants[ConstShrineValue];
    case RMWorldObject::KindOutpost:
        return constants[ConstOutpostValue];
    default:
        // Forts among them: taking one is worth nothing by itself.
        return 0.0f;
    }
}

float RMAIGoal::CalcSupplyValue(const RMAIGoal& goal, const RMAISubPlan& step)
{
    const RMAIPointOfInterest* target = step.GetTarget().Get();
    const RMCmdObject* object = target != nullptr ? target->GetObject().Get() : nullptr;
    if (object == nullptr || goal.GetConstants() == nullptr)
        return 0.0f;
    const float stock = object->cargo[RMCmdObject::CargoSupplies].amount;
    if (stock <= 0.0f)
        return 0.0f;
    const RMAIAgentGroup::Totals totals = RMAIAgentGroup(step.GetAgent(), step.GetAgentMembers()).GetTotals();
    const float room = totals.capacity - totals.supplies;
    if (totals.capacity <= 0.0f || room < 1.0f || totals.consumption <= 0.0f)
        return 0.0f;
    const float value =
        10.0f * std::min(0.3f, std::max(0.0f, std::min(stock, room) / totals.capacity - 0.2f)) / 0.3f;
    const int32_t own = goal.GetFaction() != nullptr ? static_cast<int32_t>(goal.GetFaction()->GetIndex()) : -1;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
        // A brigade that can fight keeps its food.
        return RMAITypeHasAttackValue(*brigade->GetType()) ? 0.0f : value;
    if (const auto* city = dynamic_cast<const RMCity*>(object))
        return city->GetWalls() < 1.0f || city->GetControllingFaction() == own ? value : 0.0f;
    switch (object->GetKind())
    {
    case RMWorldObject::KindFarm:
        // The farm's stock is what it has brought in; what it grows on is not counted.
        return value;
    case RMWorldObject::KindFort:
        return object->GetControllingFaction() == own ? value : 0.0f;
    default:
        return 0.0f;
    }
}
