// RMAIGoalRout: the stages of the rout goal: the initial rout direction, the refuge plans and the retreat walk, the choice and its fallback, the watch of the flight and the recovery of a surrendered brigade.
#include "game/factions/ai/RMAIGoalRout.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"

#include <memory>
#include <vector>

namespace
{
using Command = RMEntityCommandType::RMCommand;

// The enemies around each unit are looked for this many cells out.
constexpr uint32_t DirectionScanCells = 3;
// How a land and a water brigade ask whether a point is open to them.
constexpr uint32_t LandMode = 2;
constexpr uint32_t WaterMode = 1;
// The retreat walk: the margin kept from an edge's ends, the step past it, how far back from
// where the walk leaves its last region, and how far ahead it looks for the edge it crosses.
constexpr float EdgeEndMargin = 1.0f;
constexpr float PastEdge = 0.1f;
constexpr float BackFromBorder = 0.5f;
constexpr float CrossingReach = 100.0f;
// A walk through regions that lead nowhere far stops after this many of them.
constexpr uint32_t MaxWalkRegions = 256;
// Neighbours the walk does not enter: closed regions and cities.
constexpr uint32_t WalkBlockedFlags = RMPathRegion::FlagClosed | RMPathRegion::FlagCity;

// The edge's outward normal: its direction turned clockwise.
VX5Vector OutwardNormal(const RMPathEdge& edge)
{
    // A direction of (0, 1) gives (1, 0). The normal is as long as the direction, so the dot
    // products compared in the walk and the step of PastEdge are true measures only for edges that
    // hold unit directions.
    const VX5Vector& direction = edge.GetDirection();
    return VX5Vector(direction.y, -direction.x);
}

bool IsWalkable(const RMPathRegion* region)
{
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::MediumBits) != 0 && (flags & RMPathRegion::FlagLand) != 0 &&
           (flags & WalkBlockedFlags) == 0;
}

// An enemy that can fight: a live brigade of another faction with an attack value, outside any
// container, neither routing nor surrendered.
RMBrigade* FightingEnemyOf(const RMAIGoal::POILink& poi, int32_t faction)
{
    RMBrigade* brigade = RMAIBrigadeOf(poi);
    if (brigade == nullptr || brigade->GetControllingFaction() == faction ||
        !RMAITypeHasAttackValue(*brigade->GetType()) || brigade->IsRoutingOrSurrendered() || brigade->IsInContainer())
        return nullptr;
    return brigade;
}

// The goal's points, copied: building plans may add points.
std::vector<RMAIGoal::POILink> PointsOf(const RMAIGoal& goal)
{
    std::vector<RMAIGoal::POILink> points;
    for (RMAIPointOfInterest* poi : goal.GetPOIs())
        points.push_back(poi->GetSelf());
    return points;
}
} // namespace

// Adds up one unit vector per pair of own unit and nearby enemy unit, pointing from the enemy to
// the own unit, and scales the sum to length 1. Distance does not weigh, but an enemy found by
// several units counts once for each. For one unit with an enemy to the left and one below, (1, 0)
// and (0, 1) add up to (1, 1), which becomes about (0.71, 0.71).
void RMAIGoalRout::FindInitialDirection()
{
    initialRoutDirection = VX5Vector();
    const RMBrigade* brigade = routBrigade.Get();
    // Only a brigade whose men exist as units has cells to look around.
    if (brigade == nullptr || !brigade->IsCached())
        return;
    const int32_t faction = OwnFaction();
    VX5Vector sum;
    for (const RMBrigade::UnitEntry& entry : brigade->units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->patch == nullptr)
            continue;
        RMCellScan scan;
        RMWorldPatch::BeginCellScan(scan, unit->patch, unit->patchEntry, RMEntityUnit::CellsPerSide);
        while (const RMEntityUnit* other = RMWorldPatch::NextUnit(scan, DirectionScanCells))
        {
            const RMBrigade* owner = other->GetBrigade();
            if (owner == nullptr || owner->GetControllingFaction() == faction)
                continue;
            const VX5Vector away = unit->position - other->position;
            const float length = away.Length();
            if (length > 0.0f)
                sum = sum + away * (1.0f / length);
        }
    }
    const float length = sum.Length();
    // Enemies on opposite sides can cancel out. The zero vector then stands for no direction, and
    // BuildPlans tests for a unit direction before it starts the walk.
    initialRoutDirection = length > 0.0f ? sum * (1.0f / length) : VX5Vector();
}

// Each way to flee becomes a plan of exactly one step, scored by ScoreRetreat. Choose relies on
// that step when it reads the target from the front of the plan's steps.
void RMAIGoalRout::AddRetreatPlan(const char* name, RMEntityCommand* command, const POILink& target)
{
    // The step owns the command from here on, also when no plan can be made.
    auto step = std::make_unique<RMAISubPlan>(agentPOI, std::list<POILink>(), target, command, false, StepRange);
    RMAITargetManager* manager = GetTargetManager();
    if (manager == nullptr)
        return;
    auto* plan = new RMAIPlan(&ScoreRetreat, GetSelf(), name, 0);
    manager->AddPlan(plan, true);
    plan->AddStep(step.release());
}

void RMAIGoalRout::AddEnterPlan(const char* name, RMCmdObject& holding, const POILink& target)
{
    const RMBrigade* brigade = routBrigade.Get();
    const VX5Vector from = brigade != nullptr ? brigade->GetWorldPosition() : VX5Vector();
    const bool water = brigade != nullptr && brigade->IsWaterborne();
    AddRetreatPlan(name, MakeStepCommand("enter", &holding, EntryOffset(holding, from, water), VX5Vector()), target);
}

// Fills the list anew from the goal's points. BuildPlans passes true and Watch false: an enemy
// closer than FirstPlanEnemyDistance is left out while the first flight is planned, but counts
// when the running plan is scored again.
void RMAIGoalRout::RebuildEnemies(bool firstPlanException)
{
    enemies.clear();
    const RMBrigade* own = routBrigade.Get();
    const int32_t faction = OwnFaction();
    for (const POILink& poi : PointsOf(*this))
    {
        const RMBrigade* enemy = FightingEnemyOf(poi, faction);
        if (enemy == nullptr || enemy->IsDummy())
            continue;
        // Enemies already at the brigade's side do not block its first flight.
        if (firstPlanException && firstPlan && own != nullptr &&
            enemy->GetEdgeDistance(*own, true) < FirstPlanEnemyDistance)
            continue;
        enemies.push_back(poi);
    }
}

void RMAIGoalRout::BuildPlans()
{
    RefreshPOIPositions();
    const RMBrigade* brigade = routBrigade.Get();
    const int32_t faction = OwnFaction();
    RMCmdObject* own = home.Get();
    if (own != nullptr && own->GetControllingFaction() == faction && homePOI.Get() != nullptr)
        AddEnterPlan("home", *own, homePOI);
    RMCmdObject* base = forceBase.Get();
    if (base != nullptr && base->GetControllingFaction() == faction && forceBasePOI.Get() != nullptr &&
        (own == nullptr || own->GetID() != base->GetID()))
        AddEnterPlan("forcebase", *base, forceBasePOI);

    RebuildEnemies(true);
    const int32_t side = brigade != nullptr ? brigade->GetControllingFaction() : faction;
    for (const POILink& poi : PointsOf(*this))
    {
        RMCmdObject* object = poi.Get() != nullptr ? poi->GetObject().Get() : nullptr;
        if (object == nullptr || object->GetKind() == RMWorldObject::KindBrigade)
            continue;
        if (object->GetControllingFaction() == side && RMAIIsRefuge(*object) && !IsHomeOrForceBase(*object))
            AddEnterPlan("safehouse", *object, poi);
    }
    // The retreat over open ground is offered only until a first plan has been carried out, since
    // Choose then clears firstPlan. Later rounds offer refuges alone.
    if (firstPlan && RMAIIsUnitDirection(initialRoutDirection))
        MakeRetreatPlan();
}

// Walks from region to region along the direction until RetreatWalkDistance is covered or no way
// leads on. In an open region it takes the edge that faces the direction best; in a corridor it
// follows the bends. The region is changed along with the point, so on return it names the region
// the walk ended in. The last step is not cut short, so the walk can end somewhat beyond the
// distance.
VX5Vector RMAIGoalRout::FindRetreatPoint(const VX5Vector& start, RMPathRegion*& region, VX5Vector direction)
{
    VX5Vector point = start;
    // The edge back to the region just left; null in the first region, which is therefore never
    // treated as a corridor.
    const RMPathEdge* entry = nullptr;
    float walked = 0.0f;
    for (uint32_t regions = 0; region != nullptr && walked < RetreatWalkDistance && regions < MaxWalkRegions;
         ++regions)
    {
        uint32_t open = 0;
        const RMPathEdge* exit = nullptr;
        const RMPathEdge* best = nullptr;
        float bestDot = 0.0f;
        for (const auto& edge : region->GetEdges())
        {
            if (!IsWalkable(edge->GetNeighbour()))
                continue;
            // The way back is counted as open too, so a corridor has two open edges and a dead end
            // only the one it was entered by.
            ++open;
            if (edge != entry)
                exit = edge;
            const float dot = direction.Dot(OutwardNormal(*edge));
            // Only edges that face the direction can be best. With the direction (1, 0), normals
            // (0.8, 0.6) and (0.6, -0.8) give 0.8 and 0.6, so the first wins, while (-1, 0) gives
            // -1 and is passed over.
            if (dot > 0.0f && (best == nullptr || dot > bestDot))
            {
                best = edge;
                bestDot = dot;
            }
        }
        if (open == 0 || exit == nullptr)
        {
            // A dead end: the walk stops a little short of where the ray leaves the region.
            VX5Vector leaving;
            if (region->FindExitAlongRay(point, direction, &leaving) != nullptr)
                point = leaving - direction * BackFromBorder;
            break;
        }
        const RMPathEdge* crossed = nullptr;
        VX5Vector next;
        if (open <= 2 && entry != nullptr)
        {
            // A corridor: through its exit, whichever way it turns.
            crossed = exit;
            next = exit->ClosestPoint(point, EdgeEndMargin) + OutwardNormal(*exit) * PastEdge;
            const VX5Vector step = next - point;
            // The bend becomes the new direction, so a later open region is left the way the
            // corridor pointed and not by the initial direction.
            if (step.Length() > 0.0f)
                direction = step * (1.0f / step.Length());
        }
        else if (best != nullptr)
        {
            crossed = best;
            next = best->CrossingPointOf(point, point + direction * CrossingReach, EdgeEndMargin) +
                   OutwardNormal(*best) * PastEdge;
        }
        else
            break;
        walked += (next - point).Length();
        point = next;
        RMPathRegion* left = region;
        region = crossed->GetNeighbour();
        // The border is looked up from the new region's side, because the loop compares entry with
        // that region's own edges.
        entry = region->FindEdgeTo(left);
    }
    return point;
}

void RMAIGoalRout::MakeRetreatPlan()
{
    const RMBrigade* brigade = routBrigade.Get();
    RMGame* game = GetGame();
    if (brigade == nullptr || game == nullptr || brigade->region == nullptr)
        return;
    RMPathRegion* region = brigade->region;
    const VX5Vector point = FindRetreatPoint(brigade->GetWorldPosition(), region, initialRoutDirection);
    // The walk's small offsets can put the point just outside the region it reports, so the region
    // is looked up again by position when it does not contain the point.
    if (region == nullptr || !region->ContainsPoint(point))
        region = game->FindPathRegionAt(point);
    if (region == nullptr || game->IsPositionBlocked(point, region, brigade->IsWaterborne() ? WaterMode : LandMode))
        return;
    const POILink target = AddPOI(point, region, true, nullptr, nullptr);
    AddRetreatPlan("retreat", MakeStepCommand("move", nullptr, point, VX5Vector()), target);
}

void RMAIGoalRout::Choose()
{
    bool skipped = false;
    if (!RMAIDebugMayChoose(*this, &skipped))
    {
        if (skipped)
            stage = StageWatch;
        return;
    }
    DropActivePlans();
    const ScoredPlans& scored = GetScoredPlans();
    const PlanLink best = scored.empty() ? PlanLink() : scored.begin()->second;
    RMAIPlan* chosen = best.Get();
    if (chosen != nullptr && chosen->GetScore() > RMAIPlan::UnscoredScore)
    {
        // If the plan cannot be carried out, the target and firstPlan stay unchanged and no
        // fallback is given. Watch, when it finds no current plan, restarts the goal once more
        // than ReplanDays have passed since replanDay.
        if (ImplementPlan(best))
        {
            TakeScoredPlan(best);
            const POILink target = chosen->GetSteps().front()->GetTarget();
            // The refuge given up for another is never offered again.
            if (currentTarget.Get() != nullptr && !IsPOI(currentTarget, target))
                GetRoutData(currentTarget, true)->tried = true;
            currentTarget = target;
            firstPlan = false;
        }
    }
    else
        Fallback();
    stage = StageWatch;
}

// Returns the first match in the order of the points, not the nearest; Fallback and CheckRecovery
// only ask whether there is one. An enemy exactly at the limit is not close.
RMBrigade* RMAIGoalRout::FindCloseEnemy(float fightingLimit, float limit) const
{
    const RMBrigade* own = routBrigade.Get();
    if (own == nullptr)
        return nullptr;
    const int32_t faction = OwnFaction();
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        if (IsPOI(poi->GetSelf(), agentPOI))
            continue;
        RMBrigade* enemy = FightingEnemyOf(poi->GetSelf(), faction);
        if (enemy == nullptr)
            continue;
        const float reach = enemy->IsWithinRange(FightingDays) ? fightingLimit : limit;
        if (enemy->GetEdgeDistance(*own, true) < reach)
            return enemy;
    }
    return nullptr;
}

// Sends the brigade a command whose target is the brigade itself. The command is freed when this
// method ends, so ExecuteCommand must not hold on to the pointer.
void RMAIGoalRout::GiveOwnCommand(const char* typeName)
{
    RMBrigade* brigade = routBrigade.Get();
    const RMGame* game = GetGame();
    if (brigade == nullptr || game == nullptr)
        return;
    const RMEntityCommand::TargetLink self = game->FindCmdObjectById(brigade->GetID());
    const std::unique_ptr<RMEntityCommand> command =
        RMEntityCommand::CreateCommand(game->GetApp(), typeName, &self, VX5Vector(), VX5Vector(), true);
    brigade->ExecuteCommand(command.get());
}

// What is left when no plan scored: surrender with a fighting enemy close by, otherwise the way
// home. Neither command is given when it is already in force, so a repeated fallback does not
// start it again.
void RMAIGoalRout::Fallback()
{
    const RMBrigade* brigade = routBrigade.Get();
    if (brigade == nullptr)
        return;
    if (FindCloseEnemy(SurrenderFightingDistance, SurrenderDistance) != nullptr)
    {
        if (brigade->GetCaptiveState() != RMBrigade::CaptiveSurrendered)
            GiveOwnCommand("surrender");
        return;
    }
    const RMEntityCommand* current = brigade->currentCommand;
    if (current == nullptr || current->GetCommand() != Command::CommandReturnHome)
        GiveOwnCommand("return");
}

// Each call makes at most one change of stage, and the order of the checks decides which one wins:
// contact first, then a move of the brigade, arrival at a retreat point, a missing plan, the
// regular rescoring and last the debug step.
void RMAIGoalRout::Watch()
{
    if (GetActivePlans().size() > 1)
        VX5_THROW(VX5Exception, L"There should not be more than one active rout plan for any unit.");
    RMBrigade* brigade = routBrigade.Get();
    if (brigade == nullptr)
        return;
    RMAIPlan* current = CurrentPlan();
    const float day = GetCurrentDay();
    if (brigade->IsWithinRange(ContactDays) && !brigade->HasFlag(RMWorldObject::FlagInvulnerable))
    {
        GiveOwnCommand("surrender");
        stage = StageSurrendered;
        return;
    }
    const VX5Vector position = brigade->GetWorldPosition();
    // The last position is replaced only when the limit is reached, so a slow brigade still starts
    // a new search after several calls. Both sides are squares, which saves the root.
    if (VX5Vector::DistanceSquared(position, lastPosition) >= SearchMoveSquared)
    {
        lastPosition = position;
        positionDay = day;
        StartRegionSearch(*brigade);
        stage = StageSearch;
        return;
    }
    if (current != nullptr && !current->GetSteps().empty())
    {
        const RMAISubPlan& step = *current->GetSteps().front();
        const RMEntityCommand* command = step.GetCommand();
        const RMAIPointOfInterest* target = step.GetTarget().Get();
        // Only a retreat over open ground gives a move command; a refuge plan enters its holding
        // and is not replaced on arrival.
        if (command != nullptr && command->GetCommand() == Command::CommandMove && target != nullptr &&
            VX5Vector::DistanceSquared(position, target->GetPos()) < MoveTargetSquared && day - replanDay > ReplanDays)
        {
            replanDay = day;
            stage = StageRestart;
            return;
        }
    }
    if (current == nullptr)
    {
        if (day - replanDay > ReplanDays)
            stage = StageRestart;
        return;
    }
    if (day - rescoreDay > RescoreDays)
    {
        RefreshPOIPositions();
        RebuildEnemies(false);
        current->ResetScore();
        rescoreDay = day;
        stage = StageRescore;
        return;
    }
    if (RMIsDebuggedGoal(*this) && RMAIDebugRunMode == RMAIDebugStep)
    {
        RMAIDebugRunMode = RMAIDebugPause;
        stage = StageRestart;
    }
}

// Scores the running plan again in place. A pending answer leaves the stage alone, so the scoring
// goes on with the next call. A plan that still scores is kept with its commands.
void RMAIGoalRout::Rescore()
{
    RMAIPlan* current = CurrentPlan();
    if (current == nullptr)
    {
        stage = StageWatch;
        return;
    }
    const int32_t answer = ScoreRetreat(current);
    if (answer == RMAIPlan::EvaluationPending)
        return;
    if (answer == RMAIPlan::EvaluationFailed || current->GetScore() <= RMAIPlan::UnscoredScore)
    {
        ClearPlanCommands(current);
        DropActivePlans();
    }
    stage = StageWatch;
}

// Every early return leaves the stage as it is, so the brigade stays surrendered until the
// RecoveryCombatDays check no longer holds and no fighting enemy is near.
void RMAIGoalRout::CheckRecovery()
{
    RMBrigade* brigade = routBrigade.Get();
    if (brigade == nullptr || brigade->IsWithinRange(RecoveryCombatDays))
        return;
    if (FindCloseEnemy(RecoveryFightingDistance, RecoveryDistance) != nullptr)
        return;
    // Left alone, it takes to its heels again.
    brigade->SetCaptiveState(RMBrigade::CaptiveRouting);
    brigade->UpdateStatusBuffs();
    brigade->CalcSpeeds();
    stage = StageWatch;
}
