// RMAIGoalDefenseManager: the faction's targets: adding them and assessing each on the target pass.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5QuadTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Decides what a faction should do about each of its targets and writes the answer into the
// target's data as one task. AssessTarget first refreshes threat, exposure and garrison, then
// picks defend, construct or trade route for the faction's own holdings, or capture for those of
// the player or of nobody. AssessRaidNode scores a raid node and sets the raid task only when the
// phase, delay, cap and offense-token gates are all open. Tasks are cleared on each assessment, so
// one lasts only as long as its conditions do. AddFactionTarget gives a point of interest the data
// that these passes fill in.
constexpr uint32_t SettingMinRaidTargetDelay = 2;
constexpr uint32_t SettingMinOffenseGoalDelay = 3;
constexpr uint32_t SettingMaxPrimaryOffenseGoals = 4;

// Player brigades within this distance (squared, included) of a city or building weigh on it.
constexpr float ThreatReachSquared = 400.0f;
// This is a squared distance until AssessTarget takes its root. It lies above the squared reach,
// so the first brigade within reach replaces it.
constexpr float NoThreatNearest = 1000.0f;
// The exposure is measured over a square of this side, at most this often, from holdings of the
// player within the reach.
constexpr float ExposureSquareSide = 100.0f;
constexpr float ExposureIntervalDays = 10.0f;
constexpr float ExposureReach = 50.0f;
constexpr float ExposureCityWeight = 10.0f;
constexpr float ExposureFortWeight = 5.0f;
constexpr float ExposureBuildingWeight = 2.0f;
// Both sums must be exceeded, not just met: a single player city on the very spot gives exactly 10
// and counts as middle.
constexpr float FrontierExposureSum = 10.0f;
constexpr float MiddleExposureSum = 1.0f;
// A capture or a burning of the crops this recent means an attack.
constexpr float RecentAttackDays = 0.5f;
// The defend rules.
constexpr float DefendRadius = 20.0f;
// This slack keeps a running defend goal from being dropped when the enemy stands just outside the
// shrinking radius.
constexpr float DefendMarginDistance = 3.0f;
// Garrisons are recruited and fed only from this day on, and recruiting keeps this much gold spare.
constexpr float GarrisonActionDay = 3.0f;
constexpr int32_t RecruitGoldReserve = 20;
// A captured target's build stage must reach these to be worth taking.
constexpr float MineCaptureStage = 2.0f;
constexpr float BuildingCaptureStage = 1.0f;
constexpr float MineBuiltStage = 1.5f;
constexpr float BuildingBuiltStage = 0.5f;
constexpr float ConstructStage = 1.0f;
// A raid node's worth is rebuilt at most this often and must reach this for a raid.
constexpr float RaidEvaluationDays = 3.0f;
constexpr float RaidWorthValue = 50.0f;
// Stockpile levels by exposure: the frontier stocks most.
constexpr float StockpileByExposure[3] = {2.0f, 1.0f, 0.0f};

bool IsHoldingKind(const RMCmdObject& object)
{
    return object.IsKindOf(RMWorldObject::KindCity) || object.IsKindOf(RMWorldObject::KindBuilding);
}

float BuildStage(const RMCmdObject& object)
{
    // Anything that is not an RMEntityBuilding reads as stage 0, the same as a building not yet
    // begun.
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&object);
    return building != nullptr ? building->GetStage() : 0.0f;
}

// What a raid gains at a holding of the player or of nobody.
float RaidGain(const RMCmdObject& object)
{
    const float stage = BuildStage(object);
    // The gain falls as the rate rises and stops at zero: a rate of 100 gives 400 / 500 * 100 =
    // 80, and 500 or more gives nothing. Forts follow the same pattern with 250 and a top gain of
    // 10.
    if (object.IsKindOf(RMWorldObject::KindCity))
        return std::max(0.0f, 500.0f - object.GetCityRateA()) / 500.0f * 100.0f;
    if (object.IsKindOf(RMWorldObject::KindVilla))
        return stage >= 1.0f ? 20.0f : 0.0f;
    if (object.IsKindOf(RMWorldObject::KindFort))
        return stage >= 1.0f ? std::max(0.0f, 250.0f - object.GetCityRateA()) / 250.0f * 10.0f : 0.0f;
    // A finished mine gains 1.25 for each unit inside, so 40 units give 50. There is no upper
    // limit.
    if (object.IsKindOf(RMWorldObject::KindMine))
        return stage >= 2.0f ? static_cast<float>(object.CountContainedUnits(false)) / 40.0f * 50.0f : 0.0f;
    // A burning farm has nothing left to take.
    if (object.IsKindOf(RMWorldObject::KindFarm))
    {
        const auto* farm = dynamic_cast<const RMEntityFarm*>(&object);
        return farm != nullptr && farm->IsBurning() ? 0.0f : 25.0f;
    }
    if (object.IsKindOf(RMWorldObject::KindShrine))
        return 20.0f;
    if (object.IsKindOf(RMWorldObject::KindOutpost))
        return stage >= 1.0f ? 15.0f : 0.0f;
    return 0.0f;
}

float ExposureFalloff(const VX5Vector& from, const VX5Vector& to)
{
    const float distance = std::sqrt(VX5Vector::DistanceSquared(from, to));
    // Falls in a straight line from 1 on the spot to 0 at the reach: 25 away gives 0.5. The floor
    // at zero matters for the corners of the query square, which lie about 70 away.
    return std::max(0.0f, ExposureReach - distance) / ExposureReach;
}

// The route at the other end of a trade node leads to a city or a fort.
bool RouteLeadsToStronghold(const RMGame& game, uint32_t nodeId, uint32_t ownId, bool& live)
{
    // live tells whether the node carries a route at all, whatever its other end is. The caller
    // needs this apart from the result, to tell a free slot from a route that leads to something
    // else.
    live = false;
    const RMTradeNode* node = game.FindTradeNode(nodeId);
    const RMTradeRoute* route = node != nullptr ? node->GetRoute() : nullptr;
    if (route == nullptr)
        return false;
    live = true;
    const RMCmdObject* other = route->GetOtherEnd(ownId);
    return other != nullptr && (other->IsKindOf(RMWorldObject::KindCity) || other->IsKindOf(RMWorldObject::KindFort));
}
} // namespace

void RMAIGoalDefenseManager::AddFactionTarget(const ObjectLink& object)
{
    const POILink poi = AddObjectPOI(object, false, nullptr, nullptr);
    // Adding the same object twice is harmless: existing target data is kept, and seeding is
    // requested only for a new target.
    if (poi->GetTargetData() != nullptr)
        return;
    poi->GetTargetData(true);
    needsSeeding = true;
}

// Adds up the player's cities and buildings around the position, each weighted by kind and by
// nearness. It runs two tree queries, which is why AssessTarget spaces the calls out by days.
float RMAIGoalDefenseManager::MeasureExposure(const VX5Vector& position) const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return 0.0f;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    // Half the side equals the exposure reach, so the square covers the whole circle in which a
    // holding can count.
    const float half = ExposureSquareSide / 2.0f;
    const VX5QuadTreeRect square{position.x - half, position.y - half, position.x + half, position.y + half};
    const auto* noPlanes = static_cast<const RMWorldObject::Plane2D*>(nullptr);
    float sum = 0.0f;
    std::vector<RMCity*> cities;
    game->GetCities().GetTree().Query(square, noPlanes, 0, cities);
    for (const RMCity* city : cities)
        if (city->GetControllingFaction() == player)
            sum += ExposureFalloff(city->GetWorldPosition(), position) * ExposureCityWeight;
    std::vector<RMEntityBuilding*> buildings;
    game->GetBuildings().GetTree().Query(square, noPlanes, 0, buildings);
    for (const RMEntityBuilding* building : buildings)
        if (building->GetControllingFaction() == player)
            sum += ExposureFalloff(building->GetAnchorPoint(0), position) *
                   (building->IsKindOf(RMWorldObject::KindFort) ? ExposureFortWeight : ExposureBuildingWeight);
    return sum;
}

// Works in a fixed order: threat, exposure and garrison first, since the task choice reads them,
// then the task. It returns 1 on every path, so the result says nothing about which task was
// chosen.
int32_t RMAIGoalDefenseManager::AssessTarget(const POILink& poi)
{
    RMGame* game = GetGame();
    RMCmdObject* object = poi->GetObject().Get();
    if (game == nullptr || object == nullptr)
        return 1;
    RMEntityFaction& faction = *GetFaction();
    const auto index = static_cast<int32_t>(faction.GetIndex());
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    const float day = GetCurrentDay();
    POITargetData& target = *poi->GetTargetData(true);
    const bool owned = object->GetControllingFaction() == index;
    float nearest = NoThreatNearest;
    target.threat = 0.0f;

    if (IsHoldingKind(*object))
    {
        for (const RMAIPointOfInterest* other : GetPOIs())
        {
            const RMCmdObject* live = other->GetObject().Get();
            if (live == nullptr || !live->IsKindOf(RMWorldObject::KindBrigade))
                continue;
            const auto& brigade = static_cast<const RMBrigade&>(*live);
            const int32_t side = brigade.GetControllingFaction();
            const auto captive = brigade.GetCaptiveState();
            // Only the player's brigades count as a threat, and of those only the ones that are
            // not routing, surrendered or inside a container.
            if (side == index || side != player || captive == RMBrigade::CaptiveRouting ||
                captive == RMBrigade::CaptiveSurrendered || brigade.containerLink.IsValid())
                continue;
            const float distanceSquared = VX5Vector::DistanceSquared(other->GetPos(), poi->GetPos());
            if (distanceSquared > ThreatReachSquared)
                continue;
            target.threat += CalcBrigadeThreat(brigade, false, GetGameThreatTable());
            nearest = std::min(nearest, distanceSquared);
        }
        // A holding the faction does not control is always frontier. A threatened one becomes
        // frontier at once and has its day stamped, so it stays frontier for ten days after the
        // last threat before it is measured again.
        if (!owned)
            target.exposure = POITargetData::ExposureFrontier;
        else if (target.threat > 0.0f)
        {
            target.exposure = POITargetData::ExposureFrontier;
            target.exposureDay = day;
        }
        else if (day - target.exposureDay > ExposureIntervalDays)
        {
            const float sum = MeasureExposure(poi->GetPos());
            // A player city 10 away gives 0.8 * 10 = 8 and a fort 20 away gives 0.6 * 5 = 3;
            // together 11 makes this frontier. The city alone would make it middle.
            target.exposure = sum > FrontierExposureSum  ? POITargetData::ExposureFrontier
                              : sum > MiddleExposureSum ? POITargetData::ExposureMiddle
                                                        : POITargetData::ExposureInterior;
            target.exposureDay = day;
        }
    }

    const bool city = object->IsKindOf(RMWorldObject::KindCity);
    const bool fort = object->IsKindOf(RMWorldObject::KindFort);
    if (owned && (city || fort))
        UpdateGarrison(target);

    target.task = POITargetData::TaskNone;
    // Before the main phase just two factions get tasks. For the others threat, exposure and
    // garrison are already updated here, but the task stays none.
    if (static_cast<uint32_t>(game->GetGamePhase()) < static_cast<uint32_t>(RMGame::GamePhase::Game) &&
        index != EarlyHoldingsFactionA && index != EarlyHoldingsFactionB)
        return 1;

    const bool mine = object->IsKindOf(RMWorldObject::KindMine);
    const bool building = object->IsKindOf(RMWorldObject::KindBuilding);
    if (owned)
    {
        const float stage = BuildStage(*object);
        // Mines need a higher stage than other buildings to count as built. An unbuilt holding is
        // not defended, but it can still get the construct task.
        const bool unbuilt = mine ? stage < MineBuiltStage : (building && stage < BuildingBuiltStage);
        // The clamp keeps an unexpected exposure value from reading outside the three-entry table.
        object->SetStockpileLevel(StockpileByExposure[std::clamp(target.exposure, 0, 2)]);
        // From here on nearest is a plain distance, as the defend radii it is compared with are
        // not squared.
        nearest = std::sqrt(nearest);
        const RMAIGoal* goal = target.goal.Get();
        // The defend radius carries over between passes while a threat lasts. Once there is none,
        // or the holding is unbuilt, it goes back to the full 20.
        if (!unbuilt && IsHoldingKind(*object) && target.threat > 0.0f)
        {
            if (IsUnderAttack(poi))
            {
                target.defendRadius = DefendRadius;
                target.task = POITargetData::TaskDefend;
            }
            else if (goal != nullptr && goal->GetGoalType() == GoalDefend)
            {
                // The longer the defend goal has gone without a fight, the closer an enemy must
                // come to keep the task.
                const float quiet = static_cast<const RMAIGoalDefend*>(goal)->GetDaysSinceCombat();
                // With an enemy 14 away, 18 quiet days give a radius of 12, and 12 + 3 > 14 keeps
                // the task. After 20 quiet days the radius is 10, and 13 no longer reaches. An
                // enemy closer than 3 keeps the task however long it has been quiet.
                const float radius = std::min(std::max(30.0f - quiet, 0.0f), nearest);
                target.defendRadius = radius;
                if (radius + DefendMarginDistance > nearest)
                    target.task = POITargetData::TaskDefend;
            }
            else
            {
                // With no defend goal the radius grows by the days since the last defense and
                // never shrinks, up to 20. If it was left at 10, an enemy 14 away is ignored until
                // more than 14 days have passed, then defended against. This stops a defense just
                // given up from starting again at once.
                target.defendRadius = std::min(DefendRadius, std::max(day - target.lastDefendDay, target.defendRadius));
                if (nearest < target.defendRadius)
                    target.task = POITargetData::TaskDefend;
            }
        }
        else
            target.defendRadius = DefendRadius;

        // Defense outranks building, and building outranks trade: a route is considered only when
        // nothing needs constructing. dontBuild blocks construction but not trade routes.
        if (target.task != POITargetData::TaskDefend)
        {
            // A mine's free miner places come with the enter task's goal: no mine asks for it yet.
            if (!target.dontBuild && (fort || (building && !mine)) && stage < ConstructStage)
                target.task = POITargetData::TaskConstruct;
            else if (city && !target.dontBuild && static_cast<const RMCity*>(object)->GetWalls() < ConstructStage &&
                     object->GetCommandCodeA() == 0)
                target.task = POITargetData::TaskConstruct;
            else if (WantsTradeRoute(poi))
                target.task = POITargetData::TaskTradeRoute;
        }

        // Garrison changes wait while the target is being defended, so no brigade is disbanded in
        // the middle of a defense.
        if (day > GarrisonActionDay && target.task != POITargetData::TaskDefend)
        {
            // Recruiting needs a daily surplus of more than 20: with expenses of 80, an income of
            // 100 is refused and 101 is enough.
            if (target.garrisonState == POITargetData::GarrisonWeak && city &&
                faction.GetDailyExpenses() + RecruitGoldReserve < faction.GetDailyIncome())
            {
                // The object's own faction, not the controlling one, decides which recruit
                // allowance is used, so a city held from another faction draws on the foreign one.
                const bool home = object->faction == index;
                const bool room = home ? faction.GetHomeRecruitsUsed() < faction.GetHomeRecruitCapacity()
                                       : faction.GetForeignRecruitsUsed() < faction.GetForeignRecruitCapacity();
                if (room)
                    RecruitGarrison(target);
            }
            else if (target.garrisonState == POITargetData::GarrisonHungry)
                DisbandOneBrigade(target, DisbandFood);
        }
        return 1;
    }

    // From here on the target belongs to someone else, and capture is the only task it can get.
    if (target.dontCapture)
        return 1;
    const int32_t side = object->GetControllingFaction();
    // 0 is the side of unowned objects. Holdings of other factions are left alone.
    if (side != player && side != 0)
        return 1;
    if (object->IsKindOf(RMWorldObject::KindVilla))
        return 1;
    if (mine)
    {
        if (BuildStage(*object) >= MineCaptureStage)
            target.task = POITargetData::TaskCapture;
    }
    else if (building)
    {
        if (BuildStage(*object) >= BuildingCaptureStage)
            target.task = POITargetData::TaskCapture;
    }
    else if (object->IsKindOf(RMWorldObject::KindBrigade))
    {
        const auto& brigade = static_cast<const RMBrigade&>(*object);
        // A brigade that can fight is not a capture target. One without attack value is, and so is
        // an armed one that has surrendered, unless it is on water.
        const bool fights = RMAITypeHasAttackValue(*brigade.GetType()) && brigade.GetCaptiveState() != RMBrigade::CaptiveSurrendered;
        if (!fights && !brigade.IsWaterborne())
            target.task = POITargetData::TaskCapture;
    }
    else
        target.task = POITargetData::TaskCapture;
    return 1;
}

// Looks for signs of an attack on the target itself, not for enemies nearby; AssessTarget covers
// those through the threat. A dead link or object counts as not attacked.
bool RMAIGoalDefenseManager::IsUnderAttack(const POILink& poi) const
{
    const RMCmdObject* object = poi.IsValid() ? poi->GetObject().Get() : nullptr;
    if (object == nullptr)
        return false;
    const float day = GetCurrentDay();
    const RMEntityCommand* pending = object->pendingCommand;
    // A command counts only while it keeps making progress: one that last progressed on day 12.0
    // is recent on day 12.4 but not on 12.5. A stalled capture therefore stops raising the alarm.
    const auto recent = [pending, day](RMEntityCommandType::RMCommand command)
    { return pending != nullptr && pending->GetCommand() == command && day - pending->GetLastProgressDay() < RecentAttackDays; };
    if (recent(RMEntityCommandType::CommandCapture))
        return true;
    if (object->IsKindOf(RMWorldObject::KindCity) || object->IsKindOf(RMWorldObject::KindFort))
        return object->IsWithinRange(1.0f);
    return object->IsKindOf(RMWorldObject::KindFarm) && recent(RMEntityCommandType::CommandBurnCrops);
}

bool RMAIGoalDefenseManager::WantsTradeRoute(const POILink& poi) const
{
    const RMCmdObject* object = poi.IsValid() ? poi->GetObject().Get() : nullptr;
    const RMGame* game = GetGame();
    if (object == nullptr || game == nullptr ||
        object->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
        return false;
    // Farms and mines have a single route link, so they want a route exactly when that link is not
    // valid.
    if (object->IsKindOf(RMWorldObject::KindFarm) || object->IsKindOf(RMWorldObject::KindMine))
        return !static_cast<const RMEntityBuilding*>(object)->tradeRouteLink.IsValid();
    std::vector<uint32_t> nodes;
    uint32_t allowedStrongholds = 0;
    if (object->IsKindOf(RMWorldObject::KindCity))
    {
        nodes = static_cast<const RMCity*>(object)->GetConnections();
        // The limit on routes to other cities and forts leaves room for farms and mines: a city
        // may have two such routes, a fort one.
        allowedStrongholds = 2;
    }
    else if (object->IsKindOf(RMWorldObject::KindFort))
    {
        const auto& slots = static_cast<const RMEntityFort*>(object)->tradeNodeIds;
        nodes.assign(slots.begin(), slots.end());
        allowedStrongholds = 1;
    }
    else
        return false;
    bool freeSlot = false;
    uint32_t strongholds = 0;
    for (const uint32_t node : nodes)
    {
        bool live = false;
        // A node id of 0 is an empty slot. It skips the lookup, so live stays false and the slot
        // counts as free.
        if (node != 0 && RouteLeadsToStronghold(*game, node, object->GetID(), live))
            ++strongholds;
        freeSlot = freeSlot || !live;
    }
    // A city with routes to a city and a farm plus one empty slot wants another, since 1 < 2. With
    // routes to a city and a fort it does not, even if a slot is free. An empty node list has no
    // free slot and gives false.
    return freeSlot && strongholds < allowedStrongholds;
}

void RMAIGoalDefenseManager::EvaluateRaidNode(RMRaidNode& node, float day, int32_t player)
{
    node.raidValue = 0.0f;
    node.raidThreat = 0.0f;
    // The day is stamped even when nothing nearby is alive, so an empty node also waits out the
    // interval.
    node.lastEvaluationDay = day;
    for (const ObjectLink& linked : node.nearbyObjects)
    {
        const RMCmdObject* object = linked.Get();
        if (object == nullptr)
            continue;
        const int32_t side = object->GetControllingFaction();
        if (side == player || side == 0)
        {
            node.raidThreat += CalcGarrisonThreat(*object, GetGameThreatTable());
            node.raidValue += RaidGain(*object);
        }
        else
            node.raidValue -= object->IsKindOf(RMWorldObject::KindCity) ? 50.0f : 5.0f;
    }
}

// Returns 2 when the point has no target data and 1 otherwise, whether or not a raid was chosen.
// The object must be a live raid node, or it throws.
int32_t RMAIGoalDefenseManager::AssessRaidNode(const POILink& poi)
{
    POITargetData* target = poi->GetTargetData(false);
    if (target == nullptr)
        return 2;
    RMCmdObject* object = poi->GetObject().Get();
    auto* node = dynamic_cast<RMRaidNode*>(object);
    if (node == nullptr || !object->IsKindOf(RMWorldObject::KindRaidNode))
        VX5_THROW(VX5Exception, L"Target is not a raid node.");
    RMGame* game = GetGame();
    if (game == nullptr)
        return 1;
    const float day = GetCurrentDay();
    // The worth is refreshed before the gates are tested, so it is no older than the interval when
    // they open.
    if (day - node->lastEvaluationDay > RaidEvaluationDays)
        EvaluateRaidNode(*node, day, static_cast<int32_t>(game->GetPlayerFaction()));

    target->task = POITargetData::TaskNone;
    RMGame::AIDifficultyRow row{};
    game->GetAIDifficultySettings(row);
    const RMEntityFaction& faction = *GetFaction();
    const auto index = static_cast<int32_t>(faction.GetIndex());
    const auto phase = static_cast<uint32_t>(game->GetGamePhase());
    // The gates, in the order they are tested.
    if (phase <= static_cast<uint32_t>(RMGame::GamePhase::FirstLeader))
        return 1;
    if (faction.GetAlliances().contains(game->GetPlayerFaction()))
        return 1;
    if (day - node->GetLastRaid() < RMGame::AISetting(row, SettingMinRaidTargetDelay))
        return 1;
    // This compares against the day stamped by UpdateSharedState. A wait of exactly the delay is
    // still refused here, while the node's own raid delay above lets it through.
    if (day - GetLastPrimaryOffenseDay() <= RMGame::AISetting(row, SettingMinOffenseGoalDelay))
        return 1;
    if (phase < static_cast<uint32_t>(RMGame::GamePhase::Game) && index != EarlyRaidFactionA &&
        index != EarlyRaidFactionB)
        return 1;
    if (node->raider.IsValid())
        return 1;
    // The cap is tested against the shared list, so offensives of all factions count together.
    if (GetPrimaryOffensives().size() >= static_cast<size_t>(RMGame::AISetting(row, SettingMaxPrimaryOffenseGoals)))
        return 1;
    // Being next in the queue is not enough; the faction must have taken the token through
    // TakeOffenseControl.
    if (GetOffenseControlHolder() != index)
        return 1;
    if (node->raidValue > RaidWorthValue)
        target->task = POITargetData::TaskRaid;
    return 1;
}
