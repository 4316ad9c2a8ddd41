// RMAIGoalDefend: the life of the defend goal, its places to watch, the points it keeps and its staged think.
#include "game/factions/ai/RMAIGoalDefend.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// The days since combat never read more than this.
constexpr float MostDaysSinceCombat = 1000.0f;
// A force in hold mode that strays beyond the target's reach by more than this gets a new plan.
constexpr float StrayMargin = 5.0f;
} // namespace

RMAIGoalDefend::RMAIGoalDefend(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& defended)
    : RMAIGoal(faction, parent), target(defended)
{
    // Both forces start as if they had fought today, so GetDaysSinceCombat begins at 0 for a new
    // goal instead of counting from day 0.
    const float day = GetCurrentDay();
    lastCombatDay = {day, day};
    // This point is not entered in defendTargets. Think finishes a goal whose list is empty, so
    // AddDefendTarget must be called before the first Think.
    targetPOI = AddObjectPOI(defended, false, nullptr, nullptr);
    const RMEntityFactionType* type = faction->GetType();
    const RMCmdObject* object = defended.Get();
    // The order of the tests matters: the cast to RMCity is reached only after the kind test has
    // confirmed a city. The result decides whether UsedForces gives 2 or 1.
    defendWater = type != nullptr && type->CanBuildTriremes() && object != nullptr &&
                  object->IsKindOf(RMWorldObject::KindCity) && static_cast<const RMCity*>(object)->IsCoastal();
}

// Leaves the target and the watched places empty, so a Think before they are filled would finish
// the goal.
RMAIGoalDefend::RMAIGoalDefend(RMEntityFaction* faction, const GoalLink& parent) : RMAIGoal(faction, parent)
{
    const float day = GetCurrentDay();
    lastCombatDay = {day, day};
}

RMAIGoalDefend::~RMAIGoalDefend()
{
    for (int32_t force = ForceLand; force < ForceCount; ++force)
    {
        // A force that has since been given to another goal keeps that goal; only one still naming
        // this goal is detached.
        if (RMFactionTaskForce* held = taskForce[Index(force)].Get();
            held != nullptr && held->GetGoal().Get() == this)
            held->DetachGoal();
        if (RMAIGoal* combat = combatGoal[Index(force)].Get())
            combat->Cancel();
    }
}

// Turns a force number into an array slot. Anything but 0 or 1 throws, which keeps a bad number
// from indexing past the two-element arrays.
size_t RMAIGoalDefend::Index(int32_t force)
{
    if (force != ForceLand && force != ForceWater)
        VX5_THROW(VX5Exception, VX5FormatString("Invalid defend force: %d", force));
    return static_cast<size_t>(force);
}

// Unlike Index, an unknown force gives an empty link here and no exception.
RMAIGoal::TaskForceLink RMAIGoalDefend::GetTaskForce(int32_t force) const
{
    return force == ForceLand || force == ForceWater ? taskForce[static_cast<size_t>(force)] : TaskForceLink();
}

const float* RMAIGoalDefend::GetConstants() const
{
    return GetKindConstants(GoalDefend);
}

const float* RMAIGoalDefend::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalDefend);
}

// The first brigade of a kind founds the task force at its own position; later ones join it. A
// null brigade is ignored.
void RMAIGoalDefend::AddBrigade(RMBrigade* brigade)
{
    if (brigade == nullptr)
        return;
    const int32_t force = brigade->GetType()->waterunit ? ForceWater : ForceLand;
    TaskForceLink& held = taskForce[Index(force)];
    const BrigadeLink link(brigade->gameListLink);
    if (RMFactionTaskForce* existing = held.Get())
    {
        existing->AddBrigade(link);
        return;
    }
    held = GetFaction()->MakeTaskForce(L"", std::list<BrigadeLink>{link}, brigade->GetWorldPosition());
    // held refers to the slot in taskForce, so the new force is already stored. Naming this goal
    // on it matters to the destructor, which detaches only forces that do so.
    held->SetGoal(GetSelf());
}

// A sheep brigade is accepted whatever its side. Any other must belong to this faction or the
// player's, stand outside a container and not be a dummy; an object that is no brigade, or is
// gone, is refused.
bool RMAIGoalDefend::WantsObjectPOI(const ObjectLink& object)
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(object.Get());
    if (brigade == nullptr)
        return false;
    if (brigade->GetSubclass() == RMBrigadeType::SubclassSheep)
        return true;
    const RMGame* game = GetGame();
    const int32_t side = brigade->GetControllingFaction();
    const bool watched = side == static_cast<int32_t>(GetFaction()->GetIndex()) ||
                         (game != nullptr && side == static_cast<int32_t>(game->GetPlayerFaction()));
    return watched && !brigade->IsInContainer() && !brigade->IsDummy();
}

// The first rule that fits decides, so the order counts. The target, the goal's own brigades and
// the watched places are kept even inside a container, because the container test comes after
// them.
bool RMAIGoalDefend::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    const RMCmdObject* object = point->GetObject().Get();
    // A point with no live object is kept only while its step count is above zero.
    if (object == nullptr)
        return point->GetStepCount() > 0;
    if (object == target.Get())
        return true;
    const auto* brigade = dynamic_cast<const RMBrigade*>(object);
    if (brigade != nullptr && OwnsTaskForceBrigade(brigade))
        return true;
    for (const POILink& defended : defendTargets)
        if (defended.Get() != nullptr && defended->GetObject().Get() == object)
            return true;
    if (brigade != nullptr && brigade->IsInContainer())
        return false;
    // Everything else stays only while its region is among those the search has visited; an object
    // in no region is let go.
    const RMPathRegion* region = object->region;
    return region != nullptr && FindVisitedRegion(region->GetID()) != nullptr;
}

bool RMAIGoalDefend::OwnsObject(void* argument) const
{
    const auto* poi = static_cast<const POILink*>(argument);
    const RMBrigade* brigade = poi != nullptr ? RMAIBrigadeOf(*poi) : nullptr;
    if (brigade == nullptr)
        return false;
    // Brigades are matched by id in both task forces, and an empty slot is passed over.
    return std::any_of(taskForce.begin(), taskForce.end(), [brigade](const TaskForceLink& held)
                       { return held.Get() != nullptr && held->HasBrigade(brigade->GetID()); });
}

RMAIGoalDefend* RMAIGoalDefend::FindDefendGoalFor(const RMEntityFaction& faction, int32_t objectId)
{
    for (RMAIGoal* goal : faction.GetGoals())
    {
        auto* defend = dynamic_cast<RMAIGoalDefend*>(goal);
        // A goal of another kind and a defend goal whose target is gone both give null here and
        // are passed over.
        const RMCmdObject* base = defend != nullptr ? defend->target.Get() : nullptr;
        if (base != nullptr && static_cast<int32_t>(base->GetID()) == objectId)
            return defend;
    }
    return nullptr;
}

// Duplicates are found by object id. A real addition sets recompute, which makes the next Watch
// rebuild the area and start a new region search.
void RMAIGoalDefend::AddDefendTarget(const ObjectLink& object)
{
    const RMCmdObject* live = object.Get();
    if (live == nullptr)
        return;
    for (const POILink& defended : defendTargets)
    {
        const RMCmdObject* watched = defended.Get() != nullptr ? defended->GetObject().Get() : nullptr;
        if (watched != nullptr && watched->GetID() == live->GetID())
            return;
    }
    defendTargets.push_back(AddObjectPOI(object, false, nullptr, nullptr));
    recompute = true;
}

// Only the link leaves the list; the point itself is not deleted here. Removing the last place
// makes the next Think finish the goal.
void RMAIGoalDefend::RemoveDefendTarget(int32_t objectId)
{
    const auto found = std::find_if(defendTargets.begin(), defendTargets.end(),
                                    [objectId](const POILink& defended)
                                    {
                                        const RMCmdObject* watched =
                                            defended.Get() != nullptr ? defended->GetObject().Get() : nullptr;
                                        return watched != nullptr && static_cast<int32_t>(watched->GetID()) == objectId;
                                    });
    if (found == defendTargets.end())
        return;
    defendTargets.erase(found);
    recompute = true;
}

float RMAIGoalDefend::GetDaysSinceCombat() const
{
    const float day = GetCurrentDay();
    // On day 50 with last combat on days 47 and 30 the result is 3.
    return std::min({day - lastCombatDay[0], day - lastCombatDay[1], MostDaysSinceCombat});
}

// Each call runs one stage, and the stage it leaves behind is what the next call runs. A new plan
// goes through restart, modes, waiting for scores and adoption, then back to watching. From there
// Watch sends the goal either to a region search or to a re-evaluation, and a re-evaluation leads
// to a restart or back to watching.
void RMAIGoalDefend::Think(float)
{
    CheckReinforcement();
    const RMCmdObject* object = target.Get();
    // Tested on every call and ahead of the switch, so a lost target or an empty watch list
    // overrides whatever stage was due and finishes the goal in this same call.
    if (object == nullptr || defendTargets.empty() ||
        object->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
        stage = StageFinished;
    switch (stage)
    {
    case StageRestart:
        Restart();
        RMAIDropUnkeptPOIs(*this);
        stage = StageModes;
        break;
    case StageModes:
        RefreshPOIPositions();
        SetMode();
        for (int32_t force = ForceLand; force < UsedForces(); ++force)
        {
            const size_t i = Index(force);
            // Called for each used force and not just those in combat, so that the combat goal is
            // also told when its force has left that mode.
            UpdateCombatGoal(combatGoal[i], mode[i] == ModeCombat, taskForce[i], enemies[i]);
            if (mode[i] != ModeRetreat)
                continue;
            try
            {
                SetPlan(force);
            }
            catch (const VX5Exception& error)
            {
                // The error is thrown again with the faction and base added. The line that
                // advances the stage is then skipped, so a later Think would try the modes again.
                const RMCmdObject* base = target.Get();
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error making defend plan. Faction: %d, Base: %d\n%s",
                                          static_cast<int32_t>(GetFaction()->GetIndex()),
                                          base != nullptr ? static_cast<int32_t>(base->GetID()) : 0,
                                          error.what()));
            }
        }
        stage = StageWaitScores;
        break;
    case StageWaitScores:
        // The stage holds for as long as CollectScoredPlans returns true, so waiting is spread
        // over calls and never blocks.
        if (!CollectScoredPlans())
            stage = StageAdopt;
        break;
    case StageAdopt:
        AdoptPlans();
        stage = StageWatch;
        break;
    case StageWatch:
        Watch();
        break;
    case StageFinished:
        SetFinished(true);
        break;
    case StageReevaluate:
        Reevaluate();
        break;
    case StageSearch:
    {
        const float* constants = GetConstants();
        // One search call for each Think. The stage is left only when no open region remains, and
        // without constants the range is 0.
        SearchRegions(constants != nullptr ? constants[ConstSearchRange] : 0.0f, nullptr, nullptr);
        if (GetOpenRegions().empty())
            stage = StageWatch;
        break;
    }
    // SetStage takes any integer; a number outside the enum falls back to watching.
    default:
        stage = StageWatch;
        break;
    }
}

// Commands are cleared while the plan still exists, and only then is it deleted. The caller's link
// is emptied in every case, even when the plan was already gone.
void RMAIGoalDefend::DiscardPlan(PlanLink& plan)
{
    if (RMAIPlan* live = plan.Get())
    {
        ClearPlanCommands(live);
        if (RMAITargetManager* manager = GetTargetManager())
            manager->DeletePlan(plan);
    }
    plan = PlanLink();
}

void RMAIGoalDefend::AdoptPlans()
{
    for (int32_t force = ForceLand; force < UsedForces(); ++force)
    {
        const size_t i = Index(force);
        PlanLink made = newPlan[i];
        // The slot is emptied before the outcome is known, so a refused plan is not tried again on
        // a later pass.
        newPlan[i] = PlanLink();
        RMAIPlan* plan = made.Get();
        if (plan == nullptr)
            continue;
        // EvaluatePlan writes no score: a plan is carried out only when its evaluation kept it.
        const bool kept = plan->GetState() == RMAIPlan::StateEvaluated;
        TakeScoredPlan(made);
        if (kept && ImplementPlan(made))
        {
            // The old plan is given up only after the new one has been carried out. If the new one
            // is refused, it is deleted and the old plan stays current.
            DiscardPlan(currentPlan[i]);
            currentPlan[i] = made;
        }
        else if (RMAITargetManager* manager = GetTargetManager())
            manager->DeletePlan(made);
    }
}

void RMAIGoalDefend::Watch()
{
    const float day = GetCurrentDay();
    RequestLandForces();
    const float* constants = GetConstants();
    const int32_t most = constants != nullptr ? static_cast<int32_t>(std::lround(constants[ConstMaxBrigades])) : 0;
    const RMFactionTaskForce* water = taskForce[ForceWater].Get();
    const bool roomForShips =
        water == nullptr || static_cast<int32_t>(water->CountBrigades(RMFactionTaskForce::SideWater)) < most;
    // A rise of more than 5.0 in the water threat cuts the three-day wait short: with 12 noted at
    // the last request, 17.5 asks at once while 17 still waits.
    if (defendWater && !enemies[ForceWater].empty() && roomForShips &&
        (day - lastWaterRequestDay > RequestDays ||
         enemyThreat[ForceWater] - waterValueAtRequest > 5.0f))
        RequestShips();
    BalanceGarrison();
    // Rebuilding the area goes before a due re-evaluation. lastReplanDay is not touched in that
    // case, so the re-evaluation still follows once the search has ended.
    if (recompute)
    {
        RecomputeArea();
        stage = StageSearch;
    }
    else if (day - lastReplanDay > ReevaluateDays)
    {
        stage = StageReevaluate;
        // Noted when the re-evaluation is ordered: after one on day 10.0 the next is due once day
        // 10.25 has passed.
        lastReplanDay = day;
    }
}

void RMAIGoalDefend::RequestLandForces()
{
    const float day = GetCurrentDay();
    const float* constants = GetConstants();
    const int32_t most = constants != nullptr ? static_cast<int32_t>(std::lround(constants[ConstMaxBrigades])) : 0;
    const RMFactionTaskForce* land = taskForce[ForceLand].Get();
    const int32_t present = land != nullptr ? static_cast<int32_t>(land->CountBrigades(RMFactionTaskForce::SideLand)) : 0;
    // A request needs land enemies and room in the force, and then either more than three days
    // since the last one or a threat more than 40.0 above the level noted with it. A missing land
    // force counts as having room.
    if (enemies[ForceLand].empty() || (land != nullptr && present >= most) ||
        !(day - lastLandRequestDay > RequestDays || enemyThreat[ForceLand] - landThreatAtRequest > 40.0f))
        return;
    const float wantedTotal = GetThreatFactor() * enemyThreat[ForceLand];
    // The standing force enters as a single figure, counted in full as melee; only the forces on
    // their way are split by kind.
    const float strength = land != nullptr ? land->GetThreat(GetGameThreatTable(), RMFactionTaskForce::SideLand) : 0.0f;
    RMAIStrength have;
    have.total = strength;
    have.melee = strength;
    // Forces already on their way are counted, otherwise each new request would ask for the same
    // strength again.
    for (const TaskForceLink& coming : GetReinforcements())
        if (const RMFactionTaskForce* live = coming.Get())
        {
            const RMAIStrength part = live->GetInfluence(GetGameThreatTable(), RMFactionTaskForce::SideLand);
            have.total += part.total;
            have.melee += part.melee;
            have.missile += part.missile;
            have.cavalry += part.cavalry;
        }
    RMAIStrength request;
    // Only the gap is asked for, never less than zero. With 200 wanted, a standing force of 100
    // and 50 coming, of which 30 melee and 20 missile, the request is 50 in total, 160 - 130 = 30
    // melee and 40 - 20 = 20 missile.
    request.total = std::max(0.0f, wantedTotal - have.total);
    request.melee = std::max(0.0f, 0.8f * wantedTotal - have.melee);
    request.missile = std::max(0.0f, 0.2f * wantedTotal - have.missile);
    request.cavalry = std::max(0.0f, 0.0f - have.cavalry);
    RequestReinforcements(ForceLand, &request, most - present, target.Get(), 0, LandRequestOptions);
    // Noted even when the gap was zero, so the time and threat test above starts afresh.
    lastLandRequestDay = day;
    landThreatAtRequest = enemyThreat[ForceLand];
}

void RMAIGoalDefend::RecomputeArea()
{
    // The old search must go first, because the loop below seeds the new one from each place that
    // has a region.
    ClearRegionSearch();
    VX5Vector sum;
    for (const POILink& defended : defendTargets)
    {
        const RMAIPointOfInterest* poi = defended.Get();
        // Thrown before recompute is cleared, so the rebuild stays due.
        if (poi == nullptr || poi->GetObject().Get() == nullptr)
            VX5_THROW(VX5Exception, L"Defense goal defend target is not valid.");
        sum += poi->GetPos();
        if (poi->GetRegion() != nullptr)
            poi->SeedRegion(*this);
    }
    // At least 1, so an empty list does not divide by zero. Places at (0, 0) and (6, 8) give the
    // centre (3, 4) and a radius of 5.
    const float count = static_cast<float>(std::max<size_t>(defendTargets.size(), 1));
    centre = VX5Vector(sum.x / count, sum.y / count);
    radius = 0.0f;
    // A second pass is needed because the distances are measured from the finished centre.
    for (const POILink& defended : defendTargets)
        radius = std::max(radius, std::sqrt(VX5Vector::DistanceSquared(centre, defended->GetPos())));
    recompute = false;
}

// In combat the answer is always no, since the force is then led by the combat goal. Without a
// force or a target there is nothing to plan for.
bool RMAIGoalDefend::NeedsNewPlan(int32_t force) const
{
    const size_t i = Index(force);
    const RMFactionTaskForce* held = taskForce[i].Get();
    const RMCmdObject* base = target.Get();
    if (held == nullptr || base == nullptr)
        return false;
    if (mode[i] == ModeHold)
    {
        float farthest = 0.0f;
        // Measured to where each brigade is heading, not to where it stands, so one already on its
        // way back does not count as straying.
        for (const auto& link : held->GetBrigades(force))
            if (const RMBrigade* brigade = link.Get())
                farthest = std::max(farthest, VX5Vector::DistanceSquared(base->GetWorldPosition(), brigade->goalPos));
        // Both sides are compared squared. A range of 20 gives a reach of 25, so a brigade bound
        // for a spot 26 away asks for a plan, as 625 is less than 676.
        const float reach = base->GetRangeValue() + StrayMargin;
        return reach * reach < farthest;
    }
    // A retreat counts as done only when the whole force is inside the target; until then a new
    // plan is wanted.
    if (mode[i] == ModeRetreat)
        return !held->IsAllInOneContainer(base, force);
    return false;
}

// The modes are decided first because the combat goals and NeedsNewPlan read them.
void RMAIGoalDefend::Reevaluate()
{
    SetMode();
    bool replan = false;
    for (int32_t force = ForceLand; force < UsedForces(); ++force)
    {
        const size_t i = Index(force);
        if (RMAIPlan* current = currentPlan[i].Get(); current != nullptr && EvaluatePlan(current) != PlanKept)
            DiscardPlan(currentPlan[i]);
        UpdateCombatGoal(combatGoal[i], mode[i] == ModeCombat, taskForce[i], enemies[i]);
        // Asked after the discard above, so a force whose plan has just failed can get a new one
        // at once, while a force with a kept plan does not ask.
        if (currentPlan[i].Get() == nullptr && NeedsNewPlan(force))
            replan = true;
    }
    // One force in need is enough to restart the goal, and the restart goes through the modes of
    // every used force.
    stage = replan ? StageRestart : StageWatch;
}
