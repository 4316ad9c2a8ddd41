// RMAIGoalOffense: the planning pass: the offense items of the points, the route to the target, the mode, the target and withdraw plans, the non-combat plans and the choice.
#include "game/factions/ai/RMAIGoalOffense.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace
{
using Data = RMAIGoalOffense::POIOffenseData;

// Routes are asked for this wide.
constexpr float RouteWidth = 3.0f;
// A city with walls from this on is fortified.
constexpr float FortifiedWalls = 0.5f;
// The enemies that count for the mode: those on the first stretch of the route, those of an
// attack this close (squared) to the force, and those this much beyond their reach.
constexpr float RouteThreatReach = 20.0f;
// Squared, so 15.0 from the nearest brigade of the force. It is compared with
// GetMinDistanceSquared, which needs no root.
constexpr float AttackTargetDistanceSquared = 225.0f;
// Added to the enemy's own range value before squaring: a range of 10.0 counts the enemy while its
// squared distance is below 225.0.
constexpr float EnemyReachMargin = 5.0f;
// Holding back: a threat this many times the force's scale (100 / threat below this) from the
// campaign phase on.
constexpr float ThreatScale = 100.0f;
// With ThreatScale 100.0 the force holds back once the threat is above 400.0: 500.0 gives 0.2,
// which is below the ratio, while 300.0 gives 0.33 and does not.
constexpr float HoldBackRatio = 0.25f;
constexpr RMGame::GamePhase HoldBackPhase = RMGame::GamePhase::Game;
// A brigade in the open farther than this along the route is approached first, stopping this
// short of it; before this phase the approach sprints.
constexpr float ApproachLength = 10.0f;
// Must stay below ApproachLength, so that the stop lies ahead of the force: a route of 12.0 stops
// at 9.0.
constexpr float ApproachStop = 3.0f;
constexpr RMGame::GamePhase SprintBeforePhase = RMGame::GamePhase::FirstLeader;
// Non-combat flag that keeps a force that is busy or at the target from straying.
constexpr int32_t PlanStayFlag = 0x04;

// Asks for the exact kind, while cities are tested with IsKindOf.
bool IsFort(const RMCmdObject& object)
{
    return object.GetKind() == RMWorldObject::KindFort;
}

// A city with walls, or a fort that stands: taken by siege.
bool NeedsSiege(const RMCmdObject& holding)
{
    // Any wall above 0.0 asks for a siege, a lower bar than FortifiedWalls: a city with walls of
    // 0.3 is undefended to ClassifyPOIs, yet it is besieged here.
    if (const auto* city = dynamic_cast<const RMCity*>(&holding))
        return city->GetWalls() > 0.0f;
    // Construction is not looked at here, so a fort being built with a stage above 0.0 needs a
    // siege although ClassifyPOIs files it as undefended.
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(&holding); building != nullptr && IsFort(holding))
        return building->GetStage() > 0.0f;
    return false;
}

// Climbs the container links to the top, so a brigade nested several levels deep still counts as
// held. The climb starts at the container, so an object does not hold itself.
bool IsHeldBy(const RMCmdObject& object, const RMCmdObject& holder)
{
    for (const RMCmdObject* container = object.containerLink.Get(); container != nullptr;
         container = container->containerLink.Get())
        if (container == &holder)
            return true;
    return false;
}

// The point's object moves on water.
bool IsNaval(const RMAIPointOfInterest& poi)
{
    // A point without a live object gives a null cast and counts as not naval, the same as a city
    // or a building.
    const auto* brigade = dynamic_cast<const RMBrigade*>(poi.GetObject().Get());
    return brigade != nullptr && brigade->IsWaterborne();
}

// The point at that distance along the route: along its path, or the straight line between its
// ends for a route without one; false past the end.
bool PointAlong(const RMPOIRoute& route, float distance, VX5Vector& point)
{
    // The point is written only when the answer is true; on false the caller's vector stays as it
    // was.
    const VX5PathSegment* path = route.GetPathSegments();
    if (path == nullptr)
    {
        const VX5Vector from = route.GetStartPoint();
        const VX5Vector to = route.GetEndPoint();
        const float length = VX5Vector::Distance(from, to);
        // Distance 0 passes even when both ends coincide, so a route of no length still yields its
        // start point.
        if (distance > 0.0f && distance >= length)
            return false;
        // The test of the length keeps a zero length out of the division. Halfway example:
        // distance 5.0 on a length of 10.0 adds half of the vector between the ends.
        point = length > 0.0f ? from + (to - from) * (distance / length) : from;
        return true;
    }
    // Takes the first segment that ends beyond the distance. The second condition lets distance 0
    // settle on the last segment when every segment has zero length; otherwise such a path would
    // give no point at all.
    for (const VX5PathSegment* segment = path; segment != nullptr; segment = segment->next)
        if (segment->pathOffset + segment->length > distance || (distance == 0.0f && segment->next == nullptr))
        {
            // GetPointAt counts from the segment's own start, so the offset of the segment in the
            // path is taken off: distance 7.0 on a segment starting at 5.0 asks for 2.0.
            segment->GetPointAt(distance - segment->pathOffset, point);
            return true;
        }
    return false;
}

float RouteLength(const RMPOIRoute& route)
{
    // Chooses between path and straight route by the same test as PointAlong, so a length from
    // here can be used as a distance there.
    const VX5PathSegment* path = route.GetPathSegments();
    return path != nullptr ? path->GetChainLength() : route.GetLength();
}
} // namespace

RMAIGoalOffense::POIOffenseData* RMAIGoalOffense::GetOffenseData(const POILink& poi, bool create)
{
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return nullptr;
    // The data type tag alone vouches for this cast: items stored under DataTypeOffense have to be
    // POIOffenseData.
    if (auto* found = static_cast<POIOffenseData*>(point->FindUserData(DataTypeOffense)))
        return found;
    if (!create)
        return nullptr;
    // Made only after the search came up empty, which keeps the rule of one offense item per
    // point. A fresh item starts as CategoryOwn and off the route.
    auto* made = new POIOffenseData(point);
    point->SetUserData(made);
    return made;
}

void RMAIGoalOffense::SetOffenseData(const POILink& poi, POIOffenseData* data)
{
    // Takes ownership before the checks, so the item is deleted when the throw below leaves the
    // method. It is released only as the point receives it.
    std::unique_ptr<POIOffenseData> item(data);
    RMAIPointOfInterest* point = poi.Get();
    // A point that is gone ends in the same error as a duplicate or a null item.
    if (point == nullptr || item == nullptr || point->FindUserData(DataTypeOffense) != nullptr)
        VX5_THROW(VX5Exception, L"Can't set POI user data. Data of same type already exists.");
    point->SetUserData(item.release());
}

void RMAIGoalOffense::RemoveOffenseData(const POILink& poi)
{
    if (RMAIPointOfInterest* point = poi.Get())
        point->RemoveUserData(DataTypeOffense);
}

void RMAIGoalOffense::ClearOffenseData()
{
    // ClassifyPOIs stores its items through SetOffenseData, which refuses a second one, so the
    // items of an earlier pass must be cleared before the points are classified again.
    for (RMAIPointOfInterest* poi : GetPOIs())
        RemoveOffenseData(poi->GetSelf());
}

// Gives each foreign or own object around the goal the category that BuildNextNonCombatPlan later
// reads. Without a task force there is nothing to plan for and the pass is given up.
int32_t RMAIGoalOffense::ClassifyPOIs()
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr)
        return AnswerGiveUp;
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMCmdObject* object = poi->GetObject().Get();
        // The target and the force's own brigades get no item here. AnalyseRoute may still make
        // them one, which then keeps the default CategoryOwn and so draws no non-combat plan.
        if (object == nullptr || poi == target.Get() || held->HasBrigade(object->GetID()))
            continue;
        auto data = std::make_unique<POIOffenseData>(poi);
        // Ownership is tested first, so an own brigade or city is never sorted by its strength. An
        // object that is neither brigade, city nor building keeps the default category.
        if (object->GetControllingFaction() == own)
            data->category = Data::CategoryOwn;
        else if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
            data->category = !RMAITypeHasAttackValue(*brigade->GetType()) || brigade->IsRoutingOrSurrendered()
                                 ? Data::CategoryUndefended
                                 : Data::CategoryFighter;
        else if (const auto* city = dynamic_cast<const RMCity*>(object))
            data->category = city->GetWalls() >= FortifiedWalls ? Data::CategoryFortified : Data::CategoryUndefended;
        else if (const auto* building = dynamic_cast<const RMEntityBuilding*>(object))
            data->category = IsFort(*object) && building->GetStage() != 0.0f && !building->IsUnderConstruction()
                                 ? Data::CategoryFortified
                                 : Data::CategoryUndefended;
        // Raises when the point already has an item; the release hands ownership to
        // SetOffenseData, which deletes the item in that case.
        SetOffenseData(poi->GetSelf(), data.release());
    }
    return AnswerDone;
}

// Finds out which objects lie near the first stretch of the way to the target, for SetMode to
// weigh. It may answer AnswerWait while paths are pending and is written to be called again from
// the top.
int32_t RMAIGoalOffense::AnalyseRoute()
{
    const RMFactionTaskForce* held = taskForce.Get();
    const POILink leader = held != nullptr ? held->GetLeader(RMFactionTaskForce::SideLand) : POILink();
    RMGame* game = GetGame();
    if (held == nullptr || leader.Get() == nullptr || game == nullptr)
        return AnswerGiveUp;
    // With the target gone, a task that is completed or canceled needs no route, so the stage
    // counts as done; an active task cannot go on.
    if (!IsTargetValid())
        return taskStatus != TaskActive ? AnswerDone : AnswerGiveUp;
    if (forceAtTarget)
    {
        // At the target, what matters is who can reach it.
        for (RMAIPointOfInterest* poi : GetPOIs())
        {
            if (poi == target.Get())
                continue;
            // The first pending path ends the call, and the next call starts again at the first
            // point. Any other answer, a failed path included, does not hold up the pass.
            if (poi->GetRoute(target, IsNaval(*poi)).RequestPath(*game, RouteWidth) == RMAIPlan::EvaluationPending)
                return AnswerWait;
        }
        return AnswerDone;
    }
    RMPOIRoute& route = leader->GetRoute(target, false);
    // Everything but done is passed on as it is, so the path's answer codes have to agree with
    // AnswerWait and AnswerGiveUp.
    if (const int32_t answer = route.RequestPath(*game, RouteWidth); answer != AnswerDone)
        return answer;
    // Samples at 0.0, 2.0 and so on up to 18.0, ten at most; 20.0 itself is not sampled.
    for (float distance = 0.0f; distance < RouteSampleLength; distance += RouteSampleStep)
    {
        VX5Vector sample;
        // A route shorter than the sampled length simply ends the sampling early.
        if (!PointAlong(route, distance, sample))
            break;
        for (RMAIPointOfInterest* poi : GetPOIs())
        {
            const RMCmdObject* object = poi->GetObject().Get();
            if (object == nullptr)
                continue;
            // Creates the item where ClassifyPOIs left none, so the target and the force's own
            // brigades are measured too.
            POIOffenseData* data = GetOffenseData(poi->GetSelf(), true);
            // Keeps the least distance over the samples so far, so the test below works on the
            // closest approach up to this sample.
            data->routeDistanceSquared =
                std::min(data->routeDistanceSquared, VX5Vector::DistanceSquared(sample, poi->GetPos()));
            // An object with range 3.0 has a reach of 7.0 and must come within 49.0 squared. With
            // range 8.0 the reach is 12.0, but OnRouteDistanceSquared still caps it at a distance
            // of 10.0.
            const float reach = object->GetRangeValue() + OnRouteReach;
            if (!data->onRoute && data->routeDistanceSquared < OnRouteDistanceSquared &&
                data->routeDistanceSquared < reach * reach)
            {
                // Set once and then left alone, so routePosition keeps the first sample at which
                // the object reaches the route.
                data->onRoute = true;
                data->routePosition = distance;
            }
        }
    }
    return AnswerDone;
}

void RMAIGoalOffense::UpdateForceAtTarget()
{
    const RMCmdObject* object = TargetObject();
    const RMFactionTaskForce* held = taskForce.Get();
    // Without an object or a task force the flag keeps its last value; it is not reset.
    if (object == nullptr || held == nullptr)
        return;
    uint32_t counted = 0;
    uint32_t atTarget = 0;
    for (const auto& link : held->GetBrigades(RMFactionTaskForce::SideLand))
    {
        const RMBrigade* brigade = link.Get();
        // Dummies and dead links stay out of both counts, so they neither help nor hinder the
        // share.
        if (brigade == nullptr || brigade->IsDummy())
            continue;
        ++counted;
        // A brigade inside the target counts only once it has camped, unless it is within
        // AtTargetDistance anyway.
        if ((IsHeldBy(*brigade, *object) && brigade->IsCamped()) ||
            VX5Vector::Distance(brigade->GetWorldPosition(), object->GetWorldPosition()) < AtTargetDistance)
            ++atTarget;
    }
    // The share must be exceeded: 3 of 4 brigades give 0.75 and are not enough, 4 of 5 give 0.8
    // and are. The test of the count avoids a division by zero for a force without land brigades.
    forceAtTarget = counted > 0 && static_cast<float>(atTarget) / static_cast<float>(counted) > AtTargetShare;
}

// Sums the threat of the enemies that matter right now and derives the mode from it. Needs the
// route marks of AnalyseRoute, and its mode decides which plan BuildTargetOrWithdrawPlan makes.
void RMAIGoalOffense::SetMode()
{
    RMCmdObject* object = TargetObject();
    const RMCmdObject* holder = object != nullptr ? object->GetOutermostContainer() : nullptr;
    // Both are rebuilt from nothing on each call; otherwise enemies counted in an earlier pass
    // would be added again.
    enemyThreat = 0.0f;
    enemies.clear();
    const RMFactionTaskForce* held = taskForce.Get();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    const float* constants = GetConstants();
    const float* table = GetGameThreatTable();
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMCmdObject* other = poi->GetObject().Get();
        if (other == nullptr || poi == target.Get() || other->GetControllingFaction() == own)
            continue;
        const float nearest =
            held != nullptr ? held->GetMinDistanceSquared(other->GetWorldPosition(), RMFactionTaskForce::SideBoth)
                            : RMFactionTaskForce::NoDistanceSquared;
        const bool engaged = held != nullptr && held->HasEnemyContactB(other->GetID(), RMFactionTaskForce::SideBoth);
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(other))
        {
            // Routing or surrendered brigades add no threat, in line with ClassifyPOIs, which
            // files them as undefended.
            if (brigade->IsRoutingOrSurrendered())
                continue;
            const float threat = CalcBrigadeThreat(*brigade, false, table);
            if (threat <= 0.0f)
                continue;
            // Looked up without creating: a point that has no item is just not on the route and
            // can still count for one of the other reasons.
            const POIOffenseData* data = GetOffenseData(poi->GetSelf(), false);
            const float reach = brigade->GetRangeValue() + EnemyReachMargin;
            // One reason is enough: the brigade sits inside the target, it is the near target of
            // an attack or holds that target, it reaches the first stretch of the route, it is in
            // contact with the force, or the force is within its reach plus the margin.
            const bool counts =
                (object != nullptr && IsHeldBy(*brigade, *object)) ||
                (command == RMEntityCommandType::CommandAttack && (other == object || other == holder) &&
                 nearest < AttackTargetDistanceSquared) ||
                (data != nullptr && data->onRoute && data->routePosition < RouteThreatReach) || engaged ||
                nearest < reach * reach;
            if (counts)
            {
                // Only brigades enter the list. Engaged cities and forts below raise the threat
                // alone, so there can be threat with an empty list.
                enemyThreat += threat;
                enemies.push_back(poi->GetSelf());
            }
        }
        else if (engaged && other->IsKindOf(RMWorldObject::KindCity))
            enemyThreat += std::fabs(constants[ConstEnemyCityWeight]);
        else if (engaged && IsFort(*other))
            enemyThreat += std::fabs(constants[ConstEnemyFortWeight]);
    }
    const RMGame* game = GetGame();
    // Without a game the phase counts as early, and a great threat alone does not make the force
    // hold back.
    const bool late = game != nullptr && game->GetGamePhase() >= HoldBackPhase;
    // The mode when nothing has to be fought: go for the target while the task is active,
    // otherwise pull back.
    const int32_t calm = taskStatus == TaskActive ? ModeAttack : ModeHoldBack;
    if (held == nullptr || held->CountBrigades(RMFactionTaskForce::SideBoth) == 0)
        mode = ModeHoldBack;
    else if (enemyThreat > 0.0f)
    {
        // Before HoldBackPhase even a threat of 500.0 leads to an engagement, since both
        // conditions must hold.
        if (ThreatScale / enemyThreat < HoldBackRatio && late)
            mode = ModeHoldBack;
        else
            mode = !enemies.empty() ? ModeEngage : calm;
    }
    else
        mode = calm;
    if (mode != ModeHoldBack && held == nullptr)
        VX5_THROW(VX5Exception, L"Cannot set offense mode to attack if there is no task force defined.");
    // Called in each mode, not just when engaging, so that the combat goal also hears when the
    // engagement is over.
    UpdateCombatGoal(combatGoal, mode == ModeEngage, taskForce, enemies);
}

bool RMAIGoalOffense::ForceSprints() const
{
    const RMFactionTaskForce* held = taskForce.Get();
    return held != nullptr && held->AnyRecentCombatB(RMFactionTaskForce::SideLand, SprintCombatDays);
}

// Runs stage 5. A return that leaves the stage unchanged means that the same stage is tried again;
// ModeEngage makes no plan here and moves straight on.
void RMAIGoalOffense::BuildTargetOrWithdrawPlan()
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMGame* game = GetGame();
    if (held == nullptr || !IsTargetValid() || held->GetPOIs(RMFactionTaskForce::SideLand).empty() || game == nullptr)
    {
        stage = StageMonitor;
        return;
    }
    if (mode == ModeAttack)
    {
        const POILink leader = held->GetLeader(RMFactionTaskForce::SideLand);
        if (leader.Get() != nullptr)
        {
            RMPOIRoute& route = leader->GetRoute(target, false);
            // The stage stays as it is while the path is pending, so the next call asks again.
            if (route.RequestPath(*game, RouteWidth) == RMAIPlan::EvaluationPending)
                return;
            // Reset before the evaluation, so when that is skipped the result is 0.0 and not the
            // threat of an earlier pass.
            influenceResult = 0.0f;
            const float* constants = GetConstants();
            // A zero step would never reach the end of the evaluation: the threat is taken as none.
            if (constants[ConstEvalPlanDaysDelta] > 0.0f &&
                CalcRouteThreat(*this, &influenceResult, route.GetStartPoint(), route.GetDirection(),
                                route.GetPathSegments(), nullptr, constants[ConstEvalPlanDays],
                                constants[ConstEvalPlanDaysDelta], &CalcPOIInfluence, 0.0f) != 1)
                VX5_THROW(VX5Exception, L"calcpoiinfluences failed calculating target plan threat");
        }
        MakeTargetPlan();
    }
    else if (mode == ModeHoldBack && forceBasePOI.Get() != nullptr)
        MakeEnterPlan(nullptr, taskForce, forceBasePOI, 0, &ScorePlan, WithdrawPlanKind);
    // Also reached when holding back without a force base, in which case no withdraw plan has been
    // made.
    stage = StageNonCombatPlans;
}

// Makes a plan of one step for all land brigades of the force and hands it to the target manager.
// When the force, the manager, the destination or the command is missing, no plan is made.
void RMAIGoalOffense::AddCommandPlan(const char* commandName, const char* planName, const POILink& destination,
                                     bool sprint)
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMAITargetManager* manager = GetTargetManager();
    const RMAIPointOfInterest* point = destination.Get();
    if (held == nullptr || manager == nullptr || point == nullptr)
        return;
    // A destination with a live object is given to the command as that object with an empty
    // position; a bare point is given by its position.
    const RMCmdObject* object = point->GetObject().Get();
    RMEntityCommand* order = MakeStepCommand(commandName, object, object != nullptr ? VX5Vector() : point->GetPos(),
                                             VX5Vector());
    if (order == nullptr)
        return;
    if (sprint)
        order->SetVariable(RMEntityCommand::Variable::VariableSprint, RMEntityCommand::VariableData::FromInt(1));
    auto* step = new RMAISubPlan(held->GetLeader(RMFactionTaskForce::SideLand), held->GetPOIs(RMFactionTaskForce::SideLand),
                                 destination, order, false, GroupRadius);
    // TargetPlanKind is what ChoosePlan later looks for to note that the target plan has been
    // carried out.
    auto* plan = new RMAIPlan(&ScorePlan, GetSelf(), planName, TargetPlanKind);
    manager->AddPlan(plan, true);
    plan->AddStep(step);
}

void RMAIGoalOffense::AddSiegePlan(RMCmdObject& holding, const char* commandName)
{
    // The holding need not be the target: for a brigade inside a city it is the city around it, so
    // it needs a point of its own. The game is used unchecked here; MakeTargetPlan has tested it
    // before.
    const POILink poi = AddObjectPOI(GetGame()->FindCmdObjectById(holding.GetID()), false, nullptr, nullptr);
    MakeSiegePlan(taskForce, poi, commandName, 0, &ScorePlan, TargetPlanKind);
}

// Turns the command into at most one plan, sorted by what the target is: a move first, then a
// brigade, a foreign place and an own place. Some combinations yield no plan, and the pass goes on
// without one.
void RMAIGoalOffense::MakeTargetPlan()
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMGame* game = GetGame();
    if (held == nullptr || game == nullptr || held->GetLeader(RMFactionTaskForce::SideLand).Get() == nullptr ||
        !IsTargetValid())
        return;
    const POILink leader = held->GetLeader(RMFactionTaskForce::SideLand);
    RMCmdObject* object = TargetObject();
    const bool sprint = ForceSprints();
    const bool fighters = held->HasLineFighter();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    if (command == RMEntityCommandType::CommandMove)
    {
        // Stays the target for a bare position. For a city or another object it is replaced by a
        // point at a place, so that the move is ordered to a position.
        POILink destination = target;
        if (auto* city = dynamic_cast<RMCity*>(object))
        {
            // The offset depends on where the land force stands, so the approach lies on the side
            // that suits the force.
            const VX5Vector approach = city->GetAnchorPoint(RMEntityCommandType::CommandUnknown) +
                                       EntryOffset(*city, held->GetPosition(RMFactionTaskForce::SideLand), false);
            // When no region holds the approach, the destination remains the target itself.
            if (RMPathRegion* region = FindRegion(game, approach))
                destination = AddPOI(approach, region, true, nullptr, nullptr);
        }
        else if (object != nullptr)
            destination = AddPOI(target->GetPos(), target->GetRegion(), true, nullptr, nullptr);
        AddCommandPlan("move", "target move", destination, sprint);
        return;
    }
    // The commands other than move need an object; for a bare position they make no plan.
    if (object == nullptr)
        return;
    if (auto* brigade = dynamic_cast<RMBrigade*>(object))
    {
        RMCmdObject* holder = brigade->GetOutermostContainer();
        // The outermost container of a brigade in the open is the brigade itself.
        if (holder == brigade)
        {
            RMPOIRoute& route = leader->GetRoute(target, false);
            // A route that is not ready counts as length 0.0, which rules out the approach below.
            const float length = route.RequestPath(*game, RouteWidth) == AnswerDone ? RouteLength(route) : 0.0f;
            VX5Vector stop;
            RMPathRegion* stopRegion = nullptr;
            // A route of 15.0 is longer than ApproachLength and stops at 12.0. At 10.0 or less, or
            // with no region at the stop, the capture is considered instead.
            if (length > ApproachLength && PointAlong(route, length - ApproachStop, stop) &&
                (stopRegion = FindRegion(game, stop)) != nullptr)
            {
                const POILink approach = AddPOI(stop, stopRegion, true, nullptr, nullptr);
                AddCommandPlan("move", "move to enemy", approach, sprint || game->GetGamePhase() < SprintBeforePhase);
            }
            else if (!brigade->IsInContainer() && command == RMEntityCommandType::CommandCapture && fighters)
                AddCommandPlan("capture", "target capture", target, sprint);
            return;
        }
        // A brigade inside something else can only be had by taking or besieging, which needs a
        // line fighter.
        if (!fighters)
            return;
        // The siege goes against the holder, while the capture is aimed at the brigade itself.
        if (NeedsSiege(*holder))
            AddSiegePlan(*holder, "siege");
        else
            AddCommandPlan("capture", "target capture", target, sprint);
        return;
    }
    if (object->GetControllingFaction() != own)
    {
        // Enter, construct and destruct are in the list because a foreign place has to be taken
        // before they can be done; the plan is then a siege or a capture. An attack on such a
        // place makes no target plan.
        const bool takes = command == RMEntityCommandType::CommandEnter || command == RMEntityCommandType::CommandConstruct ||
                           command == RMEntityCommandType::CommandDestruct || command == RMEntityCommandType::CommandSiege ||
                           command == RMEntityCommandType::CommandCapture;
        if (!fighters || !takes)
            return;
        if (NeedsSiege(*object))
            AddSiegePlan(*object, "siege");
        else
            AddCommandPlan("capture", "target capture", target, sprint);
        return;
    }
    // From here on the object belongs to the own faction.
    if (command == RMEntityCommandType::CommandEnter)
    {
        MakeEnterPlan(nullptr, taskForce, target, 0, &ScorePlan, TargetPlanKind);
        return;
    }
    // An own place is not besieged, captured or attacked, so these commands end without a plan.
    if (command != RMEntityCommandType::CommandConstruct && command != RMEntityCommandType::CommandDestruct)
        return;
    const char* name = command == RMEntityCommandType::CommandConstruct ? "construct" : "destruct";
    // Work at an own city or fort is done from its siege line.
    if (object->IsKindOf(RMWorldObject::KindCity) || IsFort(*object))
        AddSiegePlan(*object, name);
    else if (held->CountBrigades(RMFactionTaskForce::SideLand) > 0)
        AddCommandPlan(name, name, target, sprint);
}

// Handles one point per call, which spreads the work over several calls, and moves on to
// StageCollect when the list is used up.
void RMAIGoalOffense::BuildNextNonCombatPlan()
{
    if (poiCursor >= cursorPOIs.size())
    {
        stage = StageCollect;
        return;
    }
    const POILink poi = cursorPOIs[poiCursor];
    const RMFactionTaskForce* held = taskForce.Get();
    const POIOffenseData* data = GetOffenseData(poi, false);
    // The order of the tests matters: an item is found only on a live point, so the point may be
    // used for the distance after it. The limit of 400.0 squared is a distance of 20.0.
    const bool taken = data != nullptr && data->category == Data::CategoryUndefended && held != nullptr &&
                       held->GetLeader(RMFactionTaskForce::SideLand).Get() != nullptr &&
                       VX5Vector::DistanceSquared(poi->GetPos(), held->GetPosition(RMFactionTaskForce::SideLand)) <=
                           NonCombatDistanceSquared;
    if (!taken)
    {
        ++poiCursor;
        return;
    }
    int32_t flags = 0;
    if (mode == ModeHoldBack || !held->AreAllMeleeFighters())
        flags |= PlanNoAttack;
    if (mode != ModeAttack || forceAtTarget)
        flags |= PlanStayFlag;
    if (!held->HasLineFighter())
        flags |= PlanNoCapture;
    // The cursor moves on only when MakeNonCombatPlan answers true; after false the same point is
    // tried again on the next call.
    if (MakeNonCombatPlan(taskForce, poi, flags, &ScorePlan))
        ++poiCursor;
}

void RMAIGoalOffense::ChoosePlan()
{
    bool skipped = false;
    // While the debug check holds the choice back the stage stays, and the question is put again
    // on the next call; a skipped choice returns to the watch without a new plan.
    if (!RMAIDebugMayChoose(*this, &skipped))
    {
        if (skipped)
            stage = StageMonitor;
        return;
    }
    const ScoredPlans& scored = GetScoredPlans();
    if (!scored.empty())
    {
        const RMAIPlan* current = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
        // The first entry counts as the best, so this relies on the order of the scored plans. The
        // link is copied, not referenced, because TakeScoredPlan below works on the same
        // collection.
        const PlanLink best = scored.begin()->second;
        const float bestScore = best.Get() != nullptr ? best->GetScore() : RMAIPlan::UnscoredScore;
        // A current plan of score 0 is kept only by a best plan that is no better.
        const bool keep = current != nullptr && current->GetScore() >= 0.0f &&
                          (current->GetScore() > 0.0f ? bestScore / current->GetScore() <= ReplaceRatio
                                                      : bestScore <= 0.0f);
        // With a current score of 10.0, a best of 11.0 gives 1.1 and the current plan stays, while
        // 13.0 gives 1.3 and replaces it. A current plan with a negative score is not kept.
        if (!keep)
        {
            // The old plans go before the new one is tried, so when the best plan is rejected or
            // cannot be carried out the force is left without an active plan.
            if (current != nullptr)
                DropActivePlans();
            if (best.Get() != nullptr && bestScore >= 0.0f && ImplementPlan(best))
            {
                if (best->GetKind() == TargetPlanKind)
                    targetPlanImplemented = true;
                // Carried out, the plan is active already.
                TakeScoredPlan(best);
                if (RMFactionTaskForce* held = taskForce.Get())
                    held->SetPlan(RMFactionTaskForce::SideLand, best);
            }
        }
        // Stamped also when the current plan was kept, so the watch counts its waiting times from
        // this choice. With no scored plans the old days remain.
        replanDay = checkDay = GetCurrentDay();
    }
    stage = StageMonitor;
}
