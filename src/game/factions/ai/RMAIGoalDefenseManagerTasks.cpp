// RMAIGoalDefenseManager: the goals that carry out the targets' tasks (defend, offense, raid, trade route) and the choice of the base each starts from.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRoutePathEnd.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The AI row's settings read here.
constexpr uint32_t SettingRaidThreatRatio = 1;
// These numbers are the arguments that Setting() takes, not the settings' values: the limit on
// primary offensives is Setting(4), whatever figure the AI row holds there.
constexpr uint32_t SettingMinOffenseGoalDelay = 3;
constexpr uint32_t SettingMaxPrimaryOffenseGoals = 4;
constexpr uint32_t SettingMinPrimaryTargetDelay = 5;
constexpr uint32_t SettingMinSecondaryTargetDelay = 6;

// Base scores: a base close by scores nearly this much; one the faction does not own counts its
// distance half again; a foreign trade-route end is worth less.
constexpr float BaseScore = 1000.0f;
// For an offense task an owned base 400 away scores 1000 - 400 = 600, while one the faction does
// not own scores 1000 - 1.5 * 400 = 400, the same as an owned base 600 away.
constexpr float ForeignDistanceFactor = 1.5f;
constexpr float ForeignRouteScore = 250.0f;
// FindBestBase asks for a score above 0, so this value and a plain 0 refuse a base alike.
constexpr float Unusable = -1.0f;
// Forts serve only when built.
constexpr float BuiltFortStage = 1.0f;
// An enter task from a base without workers needs this much spare income and one free recruit.
constexpr int32_t EnterIncomeMargin = 50;
constexpr float EnterFreeRecruits = 1.0f;
// The raid rule: seasons of the sea, marching and sailing speeds, food and force figures.
constexpr float SeaSeasonFirst = 1.0f;
// Seasons count quarters of a year from 0: in a year of 360 days the sea is open from day 90 to
// day 315.
constexpr float SeaSeasonLast = 3.5f;
constexpr float SailPerDay = 15.0f;
// A distance of 90 takes 18 days on foot and 6 days by sea, and the food a raid must find at its
// base shrinks in the same measure.
constexpr float MarchPerDay = 5.0f;
constexpr float LandRaidReach = 100.0f;
constexpr float SeaRaidReach = 400.0f;
constexpr float LeastNeed = 10.0f;
constexpr float NeedPerThreat = 1.5f;
constexpr float MostSeaPurchase = 250.0f;
constexpr float ForceWeight = 100.0f;
constexpr float FoodWeight = 50.0f;
constexpr float MostFoodShare = 1.5f;
constexpr float ReachWeight = 50.0f;
constexpr float PurchaseIncomeFactor = 1.5f;
constexpr float ThreatPerRecruit = 7.5f;
// Land raids before the last campaign phase are for this faction alone.
constexpr int32_t EarlyLandRaidFaction = 7;
// The trade route's road request.
constexpr float TradeRoutePathWidth = 1.0f;

float Rule(std::string_view name)
{
    // A name without an index reads as 0 and does not fail. For the consumption rule this makes a
    // raid's minimum food 0, so a base with an empty store passes the food test.
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

float Food(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount;
}

float Distance(const VX5Vector& a, const VX5Vector& b)
{
    return std::sqrt(VX5Vector::DistanceSquared(a, b));
}

bool IsUnbuiltFort(const RMCmdObject& object)
{
    // The kind test has to come first, because the cast to a fort is unchecked.
    return object.IsKindOf(RMWorldObject::KindFort) && static_cast<const RMEntityFort&>(object).GetStage() < BuiltFortStage;
}

bool IsCoastalCity(const RMCmdObject& object)
{
    return object.IsKindOf(RMWorldObject::KindCity) && static_cast<const RMCity&>(object).IsCoastal();
}

// The recruit pool that serves the holding: used and capacity.
void RecruitPool(const RMEntityFaction& faction, const RMCmdObject& holding, uint32_t& used, uint32_t& capacity)
{
    // Home goes by the holding's own faction, not by who controls it: a city that the faction
    // holds but that belongs to another draws on the foreign pool.
    const bool home = holding.faction == static_cast<int32_t>(faction.GetIndex());
    used = home ? faction.GetHomeRecruitsUsed() : faction.GetForeignRecruitsUsed();
    capacity = home ? faction.GetHomeRecruitCapacity() : faction.GetForeignRecruitCapacity();
}

// The holding's free land trade-route anchor nearest the position: a city's nearest free trade
// node, a building itself while it has no live route, nothing for anything else.
RMEntityBuilding* TradeAnchor(RMCmdObject& holding, const VX5Vector& towards)
{
    if (holding.IsKindOf(RMWorldObject::KindCity))
        return static_cast<RMCity&>(holding).FindFreeTradeNode(towards, false).Get();
    if (holding.IsKindOf(RMWorldObject::KindBuilding))
    {
        auto& building = static_cast<RMEntityBuilding&>(holding);
        return building.tradeRouteLink.Get() == nullptr ? &building : nullptr;
    }
    return nullptr;
}

// The command a running offense goal carries out.
int32_t OffenseCommandOf(const RMAIGoal& goal)
{
    // The cast is unchecked, so the caller must first have found the goal's type to be
    // GoalOffense, as GoalFitsTask does.
    return static_cast<int32_t>(static_cast<const RMAIGoalOffense&>(goal).GetCommand());
}

// Whether the node can be reached by sea: the map gives it a landing region on a shore, where a
// force from the sea goes ashore.
bool HasSeaAccess(const RMRaidNode& node)
{
    return node.landingRegionId != 0;
}
} // namespace

// Decides whether a goal that already runs may go on under the target's present task. On false
// CreateTaskGoal detaches or cancels the goal, so a new task that runs through a goal needs a case
// here, or its goal would be dropped at the next call. The trade-route task has no case because it
// leaves no goal behind.
bool RMAIGoalDefenseManager::GoalFitsTask(const RMAIGoal& goal, int32_t task)
{
    const auto offenseWith = [&goal](std::initializer_list<int32_t> commands)
    {
        if (goal.GetGoalType() != GoalOffense)
            return false;
        const int32_t command = OffenseCommandOf(goal);
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    switch (task)
    {
    // TaskNone shares the raid's case: a raid under way is kept when its target's task falls to
    // none, while a defend or offense goal does not fit and is ended.
    case POITargetData::TaskNone:
    case POITargetData::TaskRaid:
        return goal.GetGoalType() == GoalRaid;
    case POITargetData::TaskDefend:
        return goal.GetGoalType() == GoalDefend;
    case POITargetData::TaskCapture:
        // An offense that reports CommandSiege still serves a capture, although OffenseCommand
        // starts it with CommandCapture.
        return offenseWith({RMEntityCommandType::CommandCapture, RMEntityCommandType::CommandSiege});
    case POITargetData::TaskConstruct:
        return offenseWith({RMEntityCommandType::CommandConstruct});
    case POITargetData::TaskEnter:
        return offenseWith({RMEntityCommandType::CommandEnter});
    default:
        return false;
    }
}

// Each command given here must also stand in the task's list in GoalFitsTask, or the goal made
// from it would be cancelled at the next call. A task without an offense command raises.
int32_t RMAIGoalDefenseManager::OffenseCommand(int32_t task)
{
    switch (task)
    {
    case POITargetData::TaskCapture:
        return RMEntityCommandType::CommandCapture;
    case POITargetData::TaskConstruct:
        return RMEntityCommandType::CommandConstruct;
    case POITargetData::TaskEnter:
        return RMEntityCommandType::CommandEnter;
    default:
        VX5_THROW(VX5Exception, L"Cannot create ai goal. Unrecognized task.");
    }
}

// Brings a target's goal in line with its task. A goal that already runs is settled first; then
// the task starts a defend goal, a raid, a trade route or an offense. The result is 1 when the
// target is dealt with for now, which includes waiting for a delay and a trade route that cannot
// be made yet. It is 2 when the target's data, an owned base or the leave for a further offensive
// is lacking; the task then stays as it is, so a later call can try again.
int32_t RMAIGoalDefenseManager::CreateTaskGoal(const POILink& poi)
{
    RMAIPointOfInterest* point = poi.Get();
    POITargetData* target = point != nullptr ? point->GetTargetData(false) : nullptr;
    RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    if (target == nullptr || object == nullptr)
        return 2;
    RMEntityFaction& faction = *GetFaction();
    const auto index = static_cast<int32_t>(faction.GetIndex());
    const float day = GetCurrentDay();
    // The callers below read the base's object without a test of their own, so a base is handed
    // out just when its object is live and under the faction's control; otherwise the link is
    // empty.
    const auto ownedBase = [this, index, &poi]()
    {
        const POILink base = FindBestBase(poi);
        const RMCmdObject* live = base.Get() != nullptr ? base->GetObject().Get() : nullptr;
        return live != nullptr && live->GetControllingFaction() == index ? base : POILink();
    };

    if (target->status == POITargetData::StatusGoalRuns)
    {
        RMAIGoal* running = target->goal.Get();
        // A goal that is gone leaves a dead link. The target turns idle and the code below can
        // start a new goal in the same call.
        if (running == nullptr)
            target->status = POITargetData::StatusIdle;
        else if (!GoalFitsTask(*running, target->task))
        {
            // A defend goal can serve several targets from one base, so this target alone is taken
            // out and the others keep their defense. A raid or an offense is made for a single
            // target and is cancelled whole.
            if (auto* defend = dynamic_cast<RMAIGoalDefend*>(running))
                defend->RemoveDefendTarget(static_cast<int32_t>(object->GetID()));
            else
                running->Cancel();
            target->goal = GoalLink();
            target->status = POITargetData::StatusIdle;
        }
        else
        {
            // The day is stamped at each call that finds the goal running, so the delay tested
            // further down counts from the last such call and not from the start of the offense.
            if (running->GetGoalType() == GoalDefend)
                target->lastDefendDay = day;
            else if (running->GetGoalType() == GoalOffense)
                target->lastOffenseDay = day;
            return 1;
        }
    }

    switch (target->task)
    {
    // A raid still running under TaskNone has already returned above, so what arrives here has no
    // goal to keep.
    case POITargetData::TaskNone:
        target->status = POITargetData::StatusIdle;
        return 1;
    case POITargetData::TaskDefend:
    {
        const POILink base = ownedBase();
        if (base.Get() == nullptr)
            return 2;
        const ObjectLink baseObject = base->GetObject();
        // Defend goals are shared by base: a second target with the same base joins the goal found
        // here, and a new one is made just for a base that has none.
        RMAIGoalDefend* defend = RMAIGoalDefend::FindDefendGoalFor(faction, static_cast<int32_t>(baseObject->GetID()));
        if (defend == nullptr)
            defend = new RMAIGoalDefend(&faction, GetSelf(), baseObject);
        defend->AddDefendTarget(point->GetObject());
        target->goal = defend->GetSelf();
        target->status = POITargetData::StatusGoalRuns;
        return 1;
    }
    case POITargetData::TaskRaid:
    {
        auto* node = dynamic_cast<RMRaidNode*>(object);
        // A node with a live raider, a full list of primary offensives or offense control in other
        // hands refuses the raid. EvaluateBase repeats these tests for each base, so the two
        // places must change together.
        if ((node != nullptr && node->raider.Get() != nullptr) ||
            GetPrimaryOffensives().size() >= static_cast<size_t>(Setting(SettingMaxPrimaryOffenseGoals)) ||
            GetOffenseControlHolder() != index)
            return 2;
        const POILink base = ownedBase();
        if (base.Get() == nullptr || node == nullptr)
            return 2;
        RMCmdObject& baseObject = *base->GetObject().Get();
        // These are the same three conditions as in EvaluateBase, so the raid is made in the form,
        // by land or by sea, in which its base was scored. If they differed, a base judged by
        // marching rules could send out ships.
        const bool amphibious = CanBuildTriremes() && HasSeaAccess(*node) && IsCoastalCity(baseObject);
        auto* raid = new RMAIGoalRaid(&faction, GetSelf(), node, base->GetObject(), amphibious);
        return AdoptRaid(*target, *raid, *node, baseObject, amphibious);
    }
    case POITargetData::TaskTradeRoute:
    {
        const POILink base = ownedBase();
        if (base.Get() == nullptr)
            return 2;
        RMCmdObject& baseObject = *base->GetObject().Get();
        // Each side picks its free anchor nearest the other side. Where either has none the result
        // is 1 with the task left in place.
        RMEntityBuilding* ownAnchor = TradeAnchor(*object, base->GetPos());
        RMEntityBuilding* baseAnchor = TradeAnchor(baseObject, point->GetPos());
        RMGame* game = GetGame();
        if (ownAnchor == nullptr || baseAnchor == nullptr || game == nullptr || game->GetPathFinder() == nullptr)
            return 1;
        // An anchor inside a container, such as a trade node in its city, lets the container
        // answer for who controls that end; a building on its own answers for itself.
        const auto endOf = [](RMCmdObject& anchor) -> RMCmdObject&
        { return anchor.containerLink.Get() != nullptr ? *anchor.containerLink.Get() : anchor; };
        RMCmdObject& from = endOf(*ownAnchor);
        RMCmdObject& to = endOf(*baseAnchor);
        if (from.GetControllingFaction() != index || to.GetControllingFaction() != index)
            return 1;
        // Asked between the anchors' path ends, as a route asks its own path: a town's market stands
        // in the town's region, which no way enters, so the way starts at its entrance.
        const VX5Vector start = RMTradeRoutePathEnd(*ownAnchor);
        const VX5Vector end = RMTradeRoutePathEnd(*baseAnchor);
        RMTradeRoute::PathRequestList requests{game->GetPathFinder()->CreatePath(
            start, end, false, TradeRoutePathWidth, true, true, true, "AI Trade Route")};
        try
        {
            auto route = std::make_unique<RMTradeRoute>(game->GetApp(), ownAnchor->GetID(), baseAnchor->GetID(),
                                                        requests, true);
            // Its end points are where its way was asked: a game saved before the way is found asks
            // it there again, and saves the same route once more.
            route->startpos = start;
            route->endpos = end;
            // The game keeps the route as it keeps the player's.
            game->AdoptTradeRoute(std::move(route));
        }
        catch (...)
        {
            // A refused route takes no request: the one made here is let go.
            for (RMPathRequest* request : requests)
                if (request != nullptr)
                    request->Release();
            throw;
        }
        // A route needs no goal to run it, so the task ends once the game has adopted the route.
        // Left in place, the task would ask for another route at the next call.
        target->task = POITargetData::TaskNone;
        target->status = POITargetData::StatusIdle;
        return 1;
    }
    default:
        break;
    }

    // The offense tasks.
    const bool city = object->IsKindOf(RMWorldObject::KindCity);
    const RMGame* game = GetGame();
    // The limit on primary offensives and the offense control bind a capture just when the city is
    // the player's; captures of other holdings pass on to the delays.
    const bool playerCity = city && game != nullptr &&
                            object->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    if (target->task == POITargetData::TaskCapture && playerCity &&
        (GetPrimaryOffensives().size() >= static_cast<size_t>(Setting(SettingMaxPrimaryOffenseGoals)) ||
         GetOffenseControlHolder() != index))
        return 2;
    const bool cityCapture = target->task == POITargetData::TaskCapture && city;
    // Here any city counts, not the player's alone: a city capture waits by the primary delay, and
    // every other offense task by the secondary one.
    const float delay = Setting(cityCapture ? SettingMinPrimaryTargetDelay : SettingMinSecondaryTargetDelay);
    // The delay must be exceeded: with a last offense on day 100 and a delay of 30, day 130 still
    // waits and day 130.5 goes on. This count belongs to the one target. The test after it counts
    // from the last primary offense as a whole and lets the exact day pass.
    if (day - target->lastOffenseDay <= delay)
    {
        target->status = POITargetData::StatusWaiting;
        return 1;
    }
    if (cityCapture && day - GetLastPrimaryOffenseDay() < Setting(SettingMinOffenseGoalDelay))
    {
        target->status = POITargetData::StatusWaiting;
        return 1;
    }
    // A task that the switch above does not know comes this far through its default, and
    // OffenseCommand raises for it unless a delay has returned first.
    const auto command = static_cast<RMEntityCommandType::RMCommand>(OffenseCommand(target->task));
    const POILink base = ownedBase();
    if (base.Get() == nullptr)
        return 2;
    auto* offense = new RMAIGoalOffense(&faction, GetSelf(), base->GetObject(), command, point->GetObject());
    return AdoptOffense(*target, *offense);
}

// Ties the new raid to its target and books it. Every raid takes a place among the primary
// offensives and gives up offense control, the two things CreateTaskGoal tests before it starts
// one.
int32_t RMAIGoalDefenseManager::AdoptRaid(POITargetData& target, RMAIGoal& raid, const RMCmdObject& node,
                                          RMCmdObject& base, bool amphibious)
{
    target.goal = raid.GetSelf();
    target.status = POITargetData::StatusGoalRuns;
    PlatformDebugOutput(VX5FormatString("** Raid Selected. GoalID: %d, Node: %d, Base: %d, %s, Amphibious: %s\n",
                                        raid.GetId(), static_cast<int32_t>(node.GetID()),
                                        static_cast<int32_t>(base.GetID()),
                                        VX5ToNarrow(base.GetDisplayName().Expand()).c_str(), amphibious ? "Amph" : "Land"));
    GetPrimaryOffensives().push_back(raid.GetSelf());
    ReleaseOffenseControl();
    return 1;
}

// Unlike a raid, an offense takes a place among the primary offensives just when it wants
// reinforcements, and it leaves offense control as it is.
int32_t RMAIGoalDefenseManager::AdoptOffense(POITargetData& target, RMAIGoal& offense)
{
    target.goal = offense.GetSelf();
    target.status = POITargetData::StatusGoalRuns;
    // Stamping the start matters for a goal that ends before the next call: its target still has
    // to wait out the delay.
    target.lastOffenseDay = GetCurrentDay();
    if (offense.WantsReinforcements())
        GetPrimaryOffensives().push_back(offense.GetSelf());
    return 1;
}

// Picks the base with the highest EvaluateBase score, or gives an empty link when the target is
// incomplete or no base scores above 0.
RMAIGoal::POILink RMAIGoalDefenseManager::FindBestBase(const POILink& poi)
{
    RMAIPointOfInterest* point = poi.Get();
    const POITargetData* target = point != nullptr ? point->GetTargetData(false) : nullptr;
    RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    if (target == nullptr || object == nullptr)
        return {};
    const auto index = static_cast<int32_t>(GetFaction()->GetIndex());
    // A city of the faction's own serves as its own base without being scored. A trade route is
    // left out because it needs a second holding for its other end.
    if (object->GetControllingFaction() == index && target->task != POITargetData::TaskTradeRoute &&
        object->IsKindOf(RMWorldObject::KindCity))
        return poi;
    // The candidates are the bases that the map file gives the target, in id order. Brigades keep
    // no supplier links yet, so a brigade's bases are found like any other target's.
    std::vector<POILink> candidates;
    for (const auto& named : object->bases)
    {
        const RMCmdObject* live = named.second.object.Get();
        if (live == nullptr)
            continue;
        // A named base must be live, known as a point of interest and controlled by the faction
        // now; the map's list alone does not say who holds it.
        const POILink base = FindObjectPOI(static_cast<int32_t>(live->GetID()));
        const RMCmdObject* baseObject = base.Get() != nullptr ? base->GetObject().Get() : nullptr;
        if (baseObject != nullptr && baseObject->GetControllingFaction() == index)
            candidates.push_back(base);
    }
    POILink best;
    float bestScore = 0.0f;
    for (const POILink& candidate : candidates)
    {
        const float score = EvaluateBase(*target, candidate);
        // The strict comparison from a start of 0 keeps refused bases out, and of equal scores the
        // first in id order stays.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Scores one base for one target; higher is better. Most tasks start from a fixed score and
// subtract the distance, so a defending base 300 away gets 700 and one 1000 away gets nothing.
// Raids leave the switch for a rule of their own, which adds up to 225 at most, so scores of
// different tasks must not be compared with each other.
float RMAIGoalDefenseManager::EvaluateBase(const POITargetData& target, const POILink& base)
{
    const RMAIPointOfInterest* basePoint = base.Get();
    RMCmdObject* baseObject = basePoint != nullptr ? basePoint->GetObject().Get() : nullptr;
    const RMAIPointOfInterest* targetPoint = target.GetOwner();
    if (baseObject == nullptr || targetPoint == nullptr)
        return 0.0f;
    if (IsUnbuiltFort(*baseObject))
        return 0.0f;
    RMEntityFaction& faction = *GetFaction();
    const auto index = static_cast<int32_t>(faction.GetIndex());
    const POITargetData* baseTarget = basePoint->GetTargetData();
    // A base that is itself to be defended is refused for enter, raid and offense tasks; the
    // defend and trade-route rules do not look at this.
    const bool baseDefended = baseTarget != nullptr && baseTarget->task == POITargetData::TaskDefend;
    const bool owned = baseObject->GetControllingFaction() == index;
    const float distance = Distance(targetPoint->GetPos(), basePoint->GetPos());
    switch (target.task)
    {
    case POITargetData::TaskDefend:
        return BaseScore - distance;
    case POITargetData::TaskTradeRoute:
    {
        const RMCmdObject* targetObject = targetPoint->GetObject().Get();
        // Holdings already connected need no second route. The position given to TradeAnchor has
        // no weight here, since the test asks just whether an anchor exists.
        if ((targetObject != nullptr && targetObject->IsConnectedTo(baseObject)) ||
            TradeAnchor(*baseObject, VX5Vector()) == nullptr)
            return 0.0f;
        return (owned ? BaseScore : ForeignRouteScore) - distance;
    }
    case POITargetData::TaskEnter:
    {
        if (baseDefended)
            return Unusable;
        // Spare workers at the base settle the matter at once. Income and recruits are looked at
        // just when workers would have to be raised.
        if (!CollectSpareBrigades(*baseObject, RequestWorkers, 0).brigades.empty())
            return BaseScore - distance;
        uint32_t used = 0;
        uint32_t capacity = 0;
        RecruitPool(faction, *baseObject, used, capacity);
        // The counts are unsigned, so they are converted before the subtraction: 12 used of 10
        // gives -2 and refuses the base, where an unsigned difference would wrap to a huge number.
        const bool affordable = faction.GetDailyIncome() - faction.GetDailyExpenses() >= EnterIncomeMargin &&
                                static_cast<float>(capacity) - static_cast<float>(used) >= EnterFreeRecruits;
        return affordable ? BaseScore - distance : Unusable;
    }
    case POITargetData::TaskRaid:
        break;
    default:
        if (baseDefended)
            return 0.0f;
        return BaseScore - (owned ? distance : ForeignDistanceFactor * distance);
    }

    // The raid rule.
    if (baseTarget == nullptr || baseDefended)
        return 0.0f;
    const auto* node = dynamic_cast<const RMRaidNode*>(targetPoint->GetObject().Get());
    if (node == nullptr)
        VX5_THROW(VX5Exception, L"Error raid task assigned to non-raid POI.");
    if (node->raider.Get() != nullptr ||
        GetPrimaryOffensives().size() >= static_cast<size_t>(Setting(SettingMaxPrimaryOffenseGoals)) ||
        GetOffenseControlHolder() != index)
        return 0.0f;
    PlatformDebugOutput(VX5FormatString("Evaluating raid base. Node: %d, Base: %d, %s\n",
                                        static_cast<int32_t>(node->GetID()), static_cast<int32_t>(baseObject->GetID()),
                                        VX5ToNarrow(baseObject->GetDisplayName().Expand()).c_str()));
    const RMGame* game = GetGame();
    const float daysInYear = game != nullptr ? game->GetGameTime().GetDaysInYear() : 0.0f;
    // In a year of 360 days, day 450 is day 90 of its year and gives 90 / 90 = 1.0, the start of
    // the open sea. Without a game or a year length the season is 0, which closes the sea.
    const float season = daysInYear > 0.0f ? std::fmod(GetCurrentDay(), daysInYear) / (0.25f * daysInYear) : 0.0f;
    // The threat the raid expects: the node's own, or what its last raid met while that is fresh.
    const float threat = node->GetThreat(GetCurrentDay());
    const float ratio = Setting(SettingRaidThreatRatio);
    const float consumption = Rule("constunitsupplyconsumption");
    const bool amphibious = HasSeaAccess(*node) && CanBuildTriremes() && IsCoastalCity(*baseObject);
    // The form is settled for each base: the same node can be a land raid from an inland fort and
    // a sea raid from a coastal city.
    if (!amphibious)
    {
        if (distance >= LandRaidReach)
            return 0.0f;
        if (game != nullptr &&
            static_cast<uint32_t>(game->GetGamePhase()) < static_cast<uint32_t>(RMGame::GamePhase::Game) &&
            index != EarlyLandRaidFaction)
            return Unusable;
        PlatformDebugOutput(VX5FormatString("\tLand Raid. Dist: %.2f\n", distance));
    }
    else
    {
        PlatformDebugOutput(VX5FormatString("\tAmphibious Raid. Dist: %.2f, Season %.2f\n", distance, season));
        if (season > SeaSeasonLast || season < SeaSeasonFirst)
            return Unusable;
    }
    const float travel = distance / (amphibious ? SailPerDay : MarchPerDay);
    // A threat of 40 gives a need of 60; a threat of 5 would give 7.5 and is lifted to 10.
    const float need = std::max(LeastNeed, NeedPerThreat * threat);
    // With that need of 60 and a march of 90, the food is 18 * 60 = 1080 times the consumption
    // rule. The distance counts once, with nothing added for a way back.
    const float minFood = travel * need * consumption;
    const float baseFood = Food(*baseObject);
    PlatformDebugOutput(VX5FormatString("\tTravel Time: %.2f, Min Food %.2f, Base Food: %.2f\n", travel, minFood, baseFood));
    if (minFood > baseFood)
        return Unusable;
    const float spare = CollectSpareBrigades(*baseObject, 1, 0).strength.total;
    // The strength still to be bought after the spare forces are counted. At sea a threat of 300
    // is capped at 250, so 60 spare leaves 190 to buy; on land the setting's ratio scales the
    // threat and there is no cap.
    const float purchase =
        (amphibious ? std::max(LeastNeed, std::min(MostSeaPurchase, threat)) : std::max(LeastNeed, ratio * threat)) - spare;
    uint32_t used = 0;
    uint32_t capacity = 0;
    RecruitPool(faction, *baseObject, used, capacity);
    PlatformDebugOutput(VX5FormatString(amphibious ? "\tAvailable Forces: %.2f, MinThreatToPurchase: %.2f, Budget: "
                                                     "%d/%d, Pop: %d/%d\n"
                                                   : "\tAvailable Forces: %.2f, ThreatToPurchase: %.2f, Budget: %d/%d, "
                                                     "Pop: %d/%d\n",
                                        spare, purchase, faction.GetDailyExpenses(), faction.GetDailyIncome(),
                                        static_cast<int32_t>(used), static_cast<int32_t>(capacity)));
    // At 0 or below the spare forces suffice and money is not asked about. Buying 190 needs a
    // spare income of 285 and 190 / 7.5 = 25.3, so 26 free recruits.
    if (purchase > 0.0f &&
        (static_cast<float>(faction.GetDailyIncome() - faction.GetDailyExpenses()) < PurchaseIncomeFactor * purchase ||
         purchase / ThreatPerRecruit > static_cast<float>(capacity) - static_cast<float>(used)))
        return Unusable;
    // The share of the wanted strength that is already at hand, worth 100 at most. The floor of 10
    // keeps a threat of 0 from dividing by zero. A sea raid is measured against the scaled threat
    // here too, not against the capped figure used for buying.
    const float forces = ForceWeight * std::min(1.0f, spare / std::max(LeastNeed, ratio * threat));
    // The distance term falls from 50 at the base to 0 at this reach. Land raids were cut off
    // there above, but sea raids were not: at 600 the term is 50 * (400 - 600) / 400 = -25.
    const float reach = amphibious ? SeaRaidReach : LandRaidReach;
    // A minimum food of 0 gives the food term its full share, as the division's infinity does.
    const float score = forces + FoodWeight * std::min(MostFoodShare, baseFood / minFood) +
                        ReachWeight * (reach - distance) / reach;
    PlatformDebugOutput(VX5FormatString("\tScore: %.2f\n", score));
    return score;
}
