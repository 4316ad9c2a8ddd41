// RMAIGoalRaid: how the raid reads its situation: the enemies around the force, the targets around the node and when to go home.
#include "game/factions/ai/RMAIGoalRaid.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeNode.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/types/VX5NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace
{
// The force has food for this many days at least, and is fit at this morale.
constexpr float StayFoodDays = 2.0f;
constexpr float FitMorale = 0.5f;
// Brigades of both forces that took morale damage this recently are engaged.
constexpr float RecentCombatDays = 0.2f;
// The land force is near the node closer than this (squared).
constexpr float NearNodeSquared = 100.0f;
// Enemies closer than this count, at full weight up to the inner distance.
constexpr float EnemyReach = 16.0f;
constexpr float EnemyFullWeight = 8.0f;
// A weighted enemy threat above this share of the force's counts as an attack; a threat above
// this multiple makes the raid give way.
constexpr float AttackedRatio = 0.25f;
constexpr float OutmatchedRatio = 4.0f;
// A brigade at or below this morale no longer counts as an enemy.
constexpr float BrokenMorale = 0.1f;
// A sea raid goes home once the year is past this many quarters.
constexpr float LateSeasonQuarters = 3.5f;
// The population of a city that is worth a raid, and the stages of a mine and an outpost.
constexpr float EmptiedPopulation = 0.1f;
constexpr float WorkingMineStage = 2.0f;
constexpr float BuiltStage = 1.0f;
// The longest siege a raid starts, in days.
constexpr float LongestSiegeDays = 5.0f;
// All supply options: the land force's days of food.
constexpr uint32_t AllSupplyOptions = 0xFF;
constexpr const char* NoTargetsText = "** Raid Cancelled. No valid targets.\n";

float StageOf(const RMCmdObject& object)
{
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&object);
    return building != nullptr ? building->GetStage() : 0.0f;
}

// One of the fort's trade nodes is live and carries a live route.
bool HasLiveRoute(const RMGame& game, const RMEntityFort& fort)
{
    return std::any_of(fort.tradeNodeIds.begin(), fort.tradeNodeIds.end(),
                       [&game](uint32_t id)
                       {
                           const RMTradeNode* tradeNode = id != 0 ? game.FindTradeNode(id) : nullptr;
                           return tradeNode != nullptr && tradeNode->GetRoute() != nullptr;
                       });
}
} // namespace

RMAIGoalRaid::POIRaidData* RMAIGoalRaid::GetRaidData(const POILink& poi, bool create)
{
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return nullptr;
    if (auto* found = static_cast<POIRaidData*>(point->FindUserData(DataTypeRaid)))
        return found;
    if (!create)
        return nullptr;
    auto* made = new POIRaidData(point);
    point->SetUserData(made);
    return made;
}

bool RMAIGoalRaid::SiegeFitsSupplies(float defence, float strength, float foodDays)
{
    return defence / strength <= std::min(LongestSiegeDays, foodDays / 2.0f);
}

void RMAIGoalRaid::SelectTarget()
{
    RMFactionTaskForce* held = taskForce.Get();
    RMRaidNode* raided = GetNode();
    const RMGame* game = GetGame();
    enemies.clear();
    if (held == nullptr || raided == nullptr || game == nullptr)
    {
        inCombat = false;
        return;
    }
    const float* table = GetGameThreatTable();
    const float foodDays = held->GetSupplyDays(AllSupplyOptions);
    const bool engaged = held->AnyRecentCombatA(RMFactionTaskForce::SideBoth, RecentCombatDays);
    bool attacked = engaged || held->AnyRecentCombatB(RMFactionTaskForce::SideBoth, RecentCombatDays);
    const VX5Vector nodeAt = raided->GetWorldPosition();
    const bool near =
        held->GetMinDistanceSquared(nodeAt, RMFactionTaskForce::SideLand) < NearNodeSquared;
    const RMPathRegion* landing = game->FindPathRegionById(raided->landingRegionId);
    const bool landed = amphibious && landing != nullptr && held->AreShipsAt(landing);
    const bool fit = held->CheckMorale(FitMorale, false);
    const float ownThreat = std::max(held->GetThreat(table, RMFactionTaskForce::SideLand), 1.0f);
    inCombat = engaged;

    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    float threat = 0.0f;
    float weighted = 0.0f;
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi->GetSelf());
        if (brigade == nullptr || brigade->GetControllingFaction() == own ||
            !RMAITypeHasAttackValue(*brigade->GetType()) || brigade->IsRoutingOrSurrendered() ||
            !(brigade->morale > BrokenMorale) || brigade->IsInContainer() ||
            (brigade->GetFlags() & (RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated)) != 0 ||
            brigade->IsWaterborne() != embarked)
            continue;
        const float distance =
            std::sqrt(held->GetMinDistanceSquared(brigade->GetWorldPosition(), RMFactionTaskForce::SideBoth));
        if (!(distance < EnemyReach))
            continue;
        const float enemyThreat = CalcBrigadeThreat(*brigade, false, table);
        threat += enemyThreat;
        weighted += enemyThreat * VX5LogisticFalloff(distance, EnemyFullWeight, EnemyReach);
        enemies.push_back(poi->GetSelf());
    }
    raided->SetLastThreat(std::max(raided->GetLastThreat(), threat));
    if (weighted / ownThreat > AttackedRatio)
        attacked = true;

    bool targetFound = false;
    const std::list<ObjectLink> targets = raided->nearbyObjects;
    for (const ObjectLink& target : targets)
    {
        const RMCmdObject* object = target.Get();
        if (object == nullptr || !IsPlayerOrUnowned(*object))
            continue;
        const POILink poi = near ? AddObjectPOI(target, false, nullptr, nullptr)
                                 : FindObjectPOI(static_cast<int32_t>(object->GetID()));
        if (poi.Get() != nullptr && IsValidTarget(poi))
        {
            targetFound = true;
            break;
        }
    }

    if (attacked)
    {
        const bool stays =
            engaged || (foodDays >= StayFoodDays && fit && threat / ownThreat <= OutmatchedRatio);
        if (!stays)
            mode = ModeRetreat;
        else if (!enemies.empty())
            inCombat = true;
    }
    if (inCombat)
        return;
    if (mode == ModeMoveNode)
    {
        if ((!amphibious && near) || (amphibious && landed))
        {
            if (targetFound)
                mode = ModeRaid;
            else
            {
                PlatformDebugOutput(NoTargetsText);
                mode = ModeRetreat;
            }
        }
        else if (targetFound && !embarked)
            mode = ModeRaid;
    }
    else if (mode == ModeRaid)
    {
        const float daysInYear = game->GetGameTime().GetDaysInYear();
        const float season = std::fmod(GetCurrentDay(), daysInYear) / (daysInYear / 4.0f);
        if (held->CountBrigades(RMFactionTaskForce::SideLand) == 0 || (amphibious && season > LateSeasonQuarters))
            mode = ModeRetreat;
        else if (!targetFound)
        {
            PlatformDebugOutput(NoTargetsText);
            mode = ModeRetreat;
        }
    }
}

bool RMAIGoalRaid::IsValidTarget(const POILink& poi) const
{
    const RMAIPointOfInterest* point = poi.Get();
    const RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    if (object == nullptr || !IsPlayerOrUnowned(*object))
        return false;
    switch (object->GetKind())
    {
    case RMWorldObject::KindCity:
    {
        const auto* city = dynamic_cast<const RMCity*>(object);
        return city != nullptr && static_cast<float>(city->GetPopulation()) <= EmptiedPopulation;
    }
    case RMWorldObject::KindFarm:
    case RMWorldObject::KindShrine:
        return true;
    case RMWorldObject::KindMine:
        return StageOf(*object) >= WorkingMineStage;
    case RMWorldObject::KindFort:
    {
        const auto* fort = dynamic_cast<const RMEntityFort*>(object);
        const RMGame* game = GetGame();
        return fort != nullptr && game != nullptr && object->GetCityValueB() == 0 && HasLiveRoute(*game, *fort);
    }
    case RMWorldObject::KindOutpost:
        return StageOf(*object) >= BuiltStage;
    default:
        return false;
    }
}
