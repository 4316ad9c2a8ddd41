// RMAIGoalHoldGround: the think of the hold-ground goal, its stance and the points it keeps.
#include "game/factions/ai/RMAIGoalHoldGround.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIDummyGroups.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

namespace
{
// Contact times: still fighting, shaken.
constexpr float StillFightingTime = 0.5f;
// UpdateStance hands this to IsBelowLevel, not to the IsWithinRange test that StillFightingTime
// goes to, so the two values measure different things and are tuned apart.
constexpr float ShakenTime = 0.05f;
// Enemies this close count whole towards the close threat, fading out to the farther reach.
constexpr float CloseReach = 5.0f;
// The fade in UpdateStance divides by CloseReach and reaches zero here because this is exactly
// twice CloseReach. Changing one of the two alone would make the weight jump at the outer edge or
// turn negative.
constexpr float FadeReach = 10.0f;
// Start value for the search for the nearest enemy. With no enemy found it stays far above
// FadeReach, so the attack test in the hold stance fails.
constexpr float NoEnemy = 8999999488.0f;
// A friendly force this close (squared) is worth joining.
constexpr float FriendNearSquared = 225.0f;
// Threat ratios and food days of the stance rules.
constexpr float ThreatenedRatio = 0.75f;
// At or above this ratio of near threat to own threat, a shaken force in the late game retreats
// instead of fighting.
constexpr float OutmatchedRatio = 1.25f;
// In the late game a holding force attacks on its own account when the near threat is below this
// share of its own: 40 against 100 gives 0.4 and passes, 60 against 100 does not.
constexpr float DominantRatio = 0.5f;
constexpr float LowFoodDays = 5.0f;
constexpr float StarvingFoodDays = 3.0f;
constexpr float QuietDays = 12.0f;
// A brigade whose target lies farther than this (squared) from the force is forgotten.
constexpr float ForgetDistanceSquared = 1000.0f;
// The layer of the brigades' groups.
constexpr uint32_t GroupLayer = 0;

// Tests the brigades on one side of the force and stops at the first match. Dead links are
// skipped, and an empty side answers false.
template <class Test> bool AnyOfForce(const RMFactionTaskForce& taskForce, int32_t force, Test test)
{
    const auto& brigades = taskForce.GetBrigades(force);
    return std::any_of(brigades.begin(), brigades.end(), [&test](const RMFactionTaskForce::BrigadeLink& link)
                       { return link.Get() != nullptr && test(*link.Get()); });
}
} // namespace

// The link must be live, as the body dereferences it without a test; Create checks it first.
RMAIGoalHoldGround::RMAIGoalHoldGround(RMEntityFaction* faction, const TaskForceLink& held)
    : RMAIGoal(faction, GoalLink()), taskForce(held)
{
    // Taken once from the land brigades. AcceptsJoin and the shaken rule of UpdateStance rely on
    // it later, and nothing here updates it when brigades join or leave.
    rebel = AnyOfForce(*taskForce.Get(), RMFactionTaskForce::SideLand, [](const RMBrigade& brigade)
                       { return brigade.GetCaptiveState() == RMBrigade::CaptiveRebel; });
    // Like the faction's own timers, the first decision is staggered back from the first day:
    // a goal made later than one interval into the campaign decides as soon as it has looked round.
    lastReplanDay = -ReplanDays * FirstDecisionShare(taskForce->GetId());
}

// Spreads consecutive ids over the replan interval by keeping the fractional part of id times the
// golden ratio part. Id 1 gives about 0.618, id 2 gives 0.236 and id 3 gives 0.854. For id 1
// lastReplanDay starts at -0.618 of ReplanDays, so a goal without a plan may restart once day
// 0.382 of ReplanDays has passed.
float RMAIGoalHoldGround::FirstDecisionShare(uint32_t taskForceId)
{
    constexpr double GoldenRatioPart = 0.6180339887498949;
    const double steps = static_cast<double>(taskForceId) * GoldenRatioPart;
    return static_cast<float>(steps - std::floor(steps));
}

// The combat goal was made to fight with this goal's force, so it is cancelled along with its
// parent.
RMAIGoalHoldGround::~RMAIGoalHoldGround()
{
    if (RMAIGoal* combat = combatGoal.Get())
        combat->Cancel();
}

RMAIGoalHoldGround* RMAIGoalHoldGround::Create(RMEntityFaction* faction, const TaskForceLink& taskForce)
{
    // Tested before the constructor runs, since that reads the task force at once.
    if (taskForce.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating offense goal. Taskforce is not valid.");
    auto* goal = new RMAIGoalHoldGround(faction, taskForce);
    // A new goal's first watch starts the region search around its leader.
    try
    {
        // This back link is what HasLostTaskForce checks. Without it the first Think would count
        // the force as lost and finish the goal.
        taskForce->SetGoal(goal->GetSelf());
    }
    catch (const VX5Exception&)
    {
        // The faction's list owns the goal already: it goes at the next think.
        goal->SetFinished(true);
        throw;
    }
    return goal;
}

// The goal answers for the side it currently leads with, land or water; asking for the other side
// gives an empty link.
RMAIGoal::TaskForceLink RMAIGoalHoldGround::GetTaskForce(int32_t asked) const
{
    return asked == force ? taskForce : TaskForceLink();
}

bool RMAIGoalHoldGround::AcceptsJoin(RMAIGoal* joining) const
{
    // Another kind of goal, or null, makes the cast give null and is accepted. Another hold-ground
    // goal must match in side and in rebel state.
    const auto* other = dynamic_cast<const RMAIGoalHoldGround*>(joining);
    return other == nullptr || (other->force == force && other->rebel == rebel);
}

void RMAIGoalHoldGround::AddBrigade(RMBrigade* brigade)
{
    RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr || brigade == nullptr)
        return;
    // The brigade goes into the force without a place in its group; the next UpdateGroup finds it
    // among the points and lays it out. The active plans are dropped because they were made for
    // the force without it.
    held->AddBrigade(RMFactionTaskForce::BrigadeLink(brigade->gameListLink));
    DropActivePlans();
}

bool RMAIGoalHoldGround::WantsObjectPOI(const ObjectLink& object)
{
    const RMCmdObject* live = object.Get();
    const RMFactionTaskForce* held = taskForce.Get();
    if (live == nullptr || held == nullptr)
        return false;
    // Members of the force are refused here, as are brigades inside a container, dummies and
    // caravans of the own faction. A caravan of another faction is still wanted.
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(live))
        return !held->HasBrigade(brigade->GetID()) && !brigade->IsInContainer() && !brigade->IsDummy() &&
               !(brigade->GetSubclass() == RMBrigadeType::SubclassCaravan &&
                 brigade->GetControllingFaction() == static_cast<int32_t>(GetFaction()->GetIndex()));
    return live->IsKindOf(RMWorldObject::KindCity) || live->GetKind() == RMWorldObject::KindFort ||
           live->GetKind() == RMWorldObject::KindFarm;
}

// The order of the tests matters: members of the force and the leader's point are accepted before
// the container test, so land brigades carried by ships keep their points while other contained
// objects lose theirs.
bool RMAIGoalHoldGround::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    const RMCmdObject* object = point->GetObject().Get();
    // A bare place has no object to judge by, so it is kept as long as plan steps still use it.
    if (object == nullptr)
        return point->GetStepCount() > 0;
    const RMFactionTaskForce* held = taskForce.Get();
    if ((held != nullptr && held->HasBrigade(object->GetID())) || leader.Get() == point)
        return true;
    if (object->containerLink.Get() != nullptr)
        return false;
    const auto* brigade = dynamic_cast<const RMBrigade*>(object);
    if (brigade == nullptr)
        return true;
    if (brigade->GetSubclass() == RMBrigadeType::SubclassCaravan &&
        brigade->GetControllingFaction() == static_cast<int32_t>(GetFaction()->GetIndex()))
        return false;
    // Measured from the brigade's goalPos to the nearest part of the force, land or water. The
    // limit of 1000 is squared, about 31.6 units: at 30 units (900) the point stays, at 32 (1024)
    // it goes.
    return held != nullptr &&
           held->GetMinDistanceSquared(brigade->goalPos, RMFactionTaskForce::SideBoth) <= ForgetDistanceSquared;
}

// The force is lost when it is gone, when both its sides are empty, or when its goal is neither
// this one nor a descendant. Accepting descendants keeps this goal alive while a child goal has
// the force.
bool RMAIGoalHoldGround::HasLostTaskForce() const
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr || (held->GetBrigades(RMFactionTaskForce::SideLand).empty() &&
                            held->GetBrigades(RMFactionTaskForce::SideWater).empty()))
        return true;
    const RMAIGoal* owner = held->GetGoal().Get();
    return owner == nullptr || !owner->IsOrDescendsFrom(GetId());
}

RMBrigade* RMAIGoalHoldGround::LeaderBrigade() const
{
    return RMAIBrigadeOf(leader);
}

const float* RMAIGoalHoldGround::GetConstants() const
{
    return GetKindConstants(GoalHoldGround);
}

const float* RMAIGoalHoldGround::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalHoldGround);
}

bool RMAIGoalHoldGround::OwnsObject(void* argument) const
{
    // The argument is cast without a check, so callers must pass a pointer to a POILink or null.
    const auto* poi = static_cast<const POILink*>(argument);
    const RMFactionTaskForce* held = taskForce.Get();
    const RMBrigade* brigade = poi != nullptr ? RMAIBrigadeOf(*poi) : nullptr;
    return brigade != nullptr && held != nullptr && held->HasBrigade(brigade->GetID());
}

// Settles the side, throws out unfit brigades, then picks a leader. It returns true when the
// leader changed, which tells Think that the plans no longer fit. In the combat stance it touches
// nothing and returns false, leaving the force to the combat goal.
bool RMAIGoalHoldGround::UpdateGroup()
{
    RMFactionTaskForce* held = taskForce.Get();
    if (stance == StanceCombat || held == nullptr)
        return false;
    // One water brigade is enough to make this a water force; the land brigades then count as
    // cargo.
    force = held->GetBrigades(RMFactionTaskForce::SideWater).empty() ? RMFactionTaskForce::SideLand
                                                                      : RMFactionTaskForce::SideWater;
    // Those that can no longer serve leave the force; the list is copied, as leaving changes it.
    const RMFactionTaskForce::BrigadeList brigades = held->GetBrigades(force);
    for (const auto& link : brigades)
    {
        const RMBrigade* brigade = link.Get();
        if (brigade != nullptr &&
            (brigade->IsRoutingOrSurrendered() || brigade->GetUnitCount() == 0 ||
             (brigade->GetFlags() & (RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated)) != 0))
            held->RemoveBrigade(brigade->GetID());
    }
    // Carried by the ships, the land brigades of a water force follow no group of their own.
    if (force == RMFactionTaskForce::SideWater)
        for (const auto& link : held->GetBrigades(RMFactionTaskForce::SideLand))
            if (RMBrigade* carried = link.Get())
                carried->DetachFromAnyGroup();
    if (force == RMFactionTaskForce::SideLand && held->CountBrigades(RMFactionTaskForce::SideWater) > 0)
        VX5_THROW(VX5Exception, L"Holdground force type cannot be land if there are water unit's in the force.");
    // Points of vanished objects must go before the count below, which compares points with
    // brigades one to one.
    held->PurgeLostPOIs();
    const auto countPOIs = [held, this]()
    {
        const auto& pois = held->GetPOIs(force);
        return static_cast<int32_t>(std::count_if(pois.begin(), pois.end(), [](const POILink& poi)
                                                  { return poi.Get() != nullptr && poi->GetObject().Get() != nullptr; }));
    };
    // Taken once after the removals and used for both checks, so the second one also catches a
    // LeadForce that added or lost a member.
    const int32_t brigadeCount = static_cast<int32_t>(held->CountBrigades(force));
    if (countPOIs() != brigadeCount)
        VX5_THROW(VX5Exception, VX5FormatString("Error updating hold ground group. Taskforce brigade and poi list do "
                                                "not match (1). POI Size: %d, Brigade Size: %d",
                                                countPOIs(), brigadeCount));
    // Holds just the points that resolve to a brigade, so LeadForce can dereference the brigade of
    // each agent without testing it.
    std::list<POILink> agents;
    for (const POILink& poi : held->GetPOIs(force))
        if (RMAIBrigadeOf(poi) != nullptr)
            agents.push_back(poi);
    POILink chosen;
    if (agents.size() == 1)
    {
        // A lone brigade leads itself.
        chosen = agents.front();
        // Out of any group, it keeps the group's formation as its own.
        RMAIBrigadeOf(chosen)->DetachFromAnyGroup();
    }
    else if (!agents.empty())
        chosen = LeadForce(*held, agents);
    if (countPOIs() != brigadeCount)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error updating hold ground group. Taskforce brigade and poi list do not match. "
                                  "POI Size: %d, Brigade Size: %d (%d), Leader: %d",
                                  countPOIs(), brigadeCount, static_cast<int32_t>(held->CountBrigades(force)),
                                  chosen.Get() != nullptr ? static_cast<int32_t>(chosen->GetId()) : 0));
    // Compared before the leader is overwritten. An unchanged leader returns false, and the plans
    // under way survive.
    const bool rebuilt = chosen.Get() != leader.Get();
    leader = chosen;
    held->SetLeader(force, leader);
    return rebuilt;
}

// Needs at least one agent, since the fallback returns the front one. It prefers the present
// dummy, then a new dummy, then the first brigade, so the result is a usable point even when
// grouping fails.
RMAIGoal::POILink RMAIGoalHoldGround::LeadForce(RMFactionTaskForce& held, const std::list<POILink>& agents)
{
    RMBrigade* current = LeaderBrigade();
    if (current != nullptr && current->IsDummy() && !current->IsDefunct())
    {
        // The dummy leads on; those that do not follow it yet are laid out under it.
        std::list<POILink> newcomers;
        // Comparing each agent's group leader with the dummy finds brigades added since the last
        // call. If there are none, the same leader is returned and nothing is laid out again.
        for (const POILink& agent : agents)
            if (RMAIBrigadeOf(agent)->GetGroupLeader(GroupLayer) != current)
                newcomers.push_back(agent);
        if (newcomers.empty())
            return leader;
        const POILink joined = ImplementGroup(leader, newcomers, FacingOf(current->GetDirection()));
        if (joined.Get() != nullptr)
            return joined;
    }
    else
    {
        // A new dummy at the force's position leads the force, laid out by the army layout.
        // (A place point without steps is let go with the goal's other unkept points.)
        RMGame* game = GetGame();
        // With no game or no path region at the force's position there is nowhere to put a dummy,
        // and the first brigade leads instead.
        const VX5Vector place = held.GetPosition(force);
        if (RMPathRegion* region = game != nullptr ? game->FindPathRegionAt(place) : nullptr)
        {
            const POILink spot = AddPOI(place, region, true, nullptr, nullptr);
            const POILink made = ImplementGroup(spot, agents, FacingOf(RMAIBrigadeOf(agents.front())->GetDirection()));
            if (made.Get() != nullptr)
                return made;
        }
    }
    // Where no group can be formed (no dummy type, a blocked place) the first brigade leads.
    return agents.front();
}

// Runs one stage per call. The usual round is restart, decide, wait for scores, choose, watch;
// from the watch it goes to a region search, a re-evaluation or a new restart. The loss check and
// the group update come before the stage, so that a stage does not work on a force or leader that
// has just gone.
void RMAIGoalHoldGround::Think(float)
{
    CheckReinforcement();
    if (HasLostTaskForce())
        stage = StageFinished;
    if (stage != StageFinished && UpdateGroup())
    {
        DropActivePlans();
        if (leader.Get() != nullptr && LeaderBrigade() != nullptr)
        {
            // Plans being built, scored or chosen belong to the old leader, so those stages start
            // over. Watch and search carry on, and the watch's own timer brings the next decision.
            if (stage != StageRestart && stage != StageWatch && stage != StageSearch)
                stage = StageRestart;
        }
        else
            stage = StageFinished;
    }
    if (RMFactionTaskForce* held = taskForce.Get(); held != nullptr && stage != StageFinished && stance != StanceCombat)
    {
        if (leader.Get() == nullptr)
            VX5_THROW(VX5Exception, L"Hold ground ai cannot have an invalid leader.");
        if (LeaderBrigade() == nullptr)
            VX5_THROW(VX5Exception, L"Hold ground ai cannot have an invalid leader object.");
        // The points are refreshed first because the force's position is taken from the leader's
        // point just after.
        RefreshPOIPositions();
        held->SetPosition(force, leader->GetPos());
    }
    switch (stage)
    {
    case StageRestart:
        Restart();
        RMAIDropUnkeptPOIs(*this);
        stage = StageDecide;
        break;
    case StageDecide:
        RefreshPOIPositions();
        UpdateStance();
        // Called whatever the stance is, so that a force leaving combat is reported as well as one
        // entering it.
        UpdateCombatGoal(combatGoal, stance == StanceCombat, taskForce, enemies);
        if (stance != StanceCombat)
        {
            // While the stance was combat, the update at the top of Think did nothing. If the
            // stance has just changed, the side and leader may be out of date and are settled here
            // before plans are built on them.
            UpdateGroup();
            if (leader.Get() == nullptr || LeaderBrigade() == nullptr)
            {
                stage = StageWatch;
                break;
            }
        }
        BuildPlans();
        break;
    case StageWaitScores:
        // Scoring may take several thinks; the stage stays here until no plan is left to collect.
        if (!CollectScoredPlans())
            stage = StageChoose;
        break;
    case StageChoose:
        ChoosePlan();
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
        // The search is spread over thinks and goes on until no open region is left.
        SearchRegions(SearchRange, nullptr, nullptr);
        if (GetOpenRegions().empty())
            stage = StageWatch;
        break;
    default:
        stage = StageWatch;
        break;
    }
}

// Puts up the candidate plans for the stance and hands over to the scoring stage. In the combat
// stance it makes none and goes back to the watch.
void RMAIGoalHoldGround::BuildPlans()
{
    switch (stance)
    {
    case StanceJoin:
        MakeJoinPlans();
        break;
    case StanceHold:
    {
        MakeCampPlan();
        MakeSafehousePlans();
        MakeMovePlan();
        const RMFactionTaskForce* held = taskForce.Get();
        int32_t flags = 0;
        // The flags narrow what each target may be used for: capture is ruled out when the force
        // has neither melee nor missile fighters, and attack unless all of it are melee fighters.
        if (held != nullptr && !held->HasMeleeFighter() && !held->HasMissileFighter())
            flags |= PlanNoCapture;
        if (held != nullptr && !held->AreAllMeleeFighters())
            flags |= PlanNoAttack;
        if (force == RMFactionTaskForce::SideWater)
            flags |= PlanWaterForce;
        // The list is copied: a builder may add points.
        std::vector<POILink> targets;
        for (RMAIPointOfInterest* poi : GetPOIs())
            targets.push_back(poi->GetSelf());
        for (const POILink& target : targets)
            MakeNonCombatPlan(taskForce, target, flags, &EvaluatePlan);
        break;
    }
    case StanceRetreat:
        MakeMovePlan();
        MakeRetreatPlan();
        MakeExitPlan();
        MakeSafehousePlans();
        break;
    default:
        // The combat goal has the force.
        stage = StageWatch;
        return;
    }
    stage = StageWaitScores;
}

// Weighs the first scored plan against the active one. An active plan with a negative score is
// dropped, one with a score of zero stays, and one with a positive score gives way when the new
// score divided by it exceeds ReplaceRatio: 6 against 4 gives 1.5.
void RMAIGoalHoldGround::ChoosePlan()
{
    bool skipped = false;
    // A refusal without a skip leaves the stage as it is, so the question is asked again at the
    // next think.
    if (!RMAIDebugMayChoose(*this, &skipped))
    {
        if (skipped)
            stage = StageWatch;
        return;
    }
    const ScoredPlans& scored = GetScoredPlans();
    // The front entry is taken as the best, so this relies on the order of the scored plans.
    const PlanLink best = scored.empty() ? PlanLink() : scored.begin()->second;
    const float bestScore = best.Get() != nullptr ? best->GetScore() : RMAIPlan::UnscoredScore;
    const RMAIPlan* current = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
    if (current != nullptr)
    {
        const float currentScore = current->GetScore();
        // A ratio with a zero or negative score is not taken, so that no undefined value decides.
        if (currentScore < 0.0f || (currentScore > 0.0f && bestScore / currentScore > ReplaceRatio))
            DropActivePlans();
    }
    // A plan with a negative score is not carried out, even when the old one was just dropped; the
    // force then stands without a plan until the watch restarts the round.
    if (GetActivePlans().empty() && best.Get() != nullptr && bestScore >= 0.0f && ImplementPlan(best))
    {
        TakeScoredPlan(best);
        // Both timers restart, so the new plan gets its full time before it is scored again or
        // replaced.
        lastReevaluationDay = lastReplanDay = GetCurrentDay();
    }
    // ImplementPlan may have ended the goal by entering a holding or joining a friend; that must
    // not be overwritten.
    if (stage != StageFinished)
        stage = StageWatch;
}

// Looks at the command of the first step. Entering and joining give the force away and finish the
// goal, and other plans are carried out under it. False means nothing was taken up, and ChoosePlan
// then leaves the plan among the scored ones.
bool RMAIGoalHoldGround::ImplementPlan(const PlanLink& plan)
{
    RMAIPlan* chosen = plan.Get();
    RMFactionTaskForce* held = taskForce.Get();
    if (chosen == nullptr || chosen->GetSteps().empty() || held == nullptr)
        return false;
    const RMAISubPlan& first = *chosen->GetSteps().front();
    RMEntityCommand* firstCommand = first.GetCommand();
    if (firstCommand != nullptr && firstCommand->GetCommand() == RMEntityCommandType::CommandEnter)
    {
        // The force goes in on its own: its brigades leave the task force and this goal ends. A
        // dummy's group is taken apart first, as a holding takes brigades, not their leader.
        if (RMBrigade* lead = LeaderBrigade(); lead != nullptr && lead->IsDummy())
            RMAIDisbandDummyGroup(*lead, GetFaction());
        // Collected before anyone leaves, because leaving the task force changes the list being
        // read.
        std::vector<RMBrigade*> going;
        for (const auto& link : held->GetBrigades(force))
            if (link.Get() != nullptr)
                going.push_back(link.Get());
        for (RMBrigade* brigade : going)
        {
            brigade->LeaveTaskForce();
            brigade->ExecuteCommand(firstCommand);
        }
        taskForce = TaskForceLink();
        stage = StageFinished;
        return true;
    }
    if (firstCommand != nullptr && firstCommand->GetCommand() == RMEntityCommandType::CommandJoinGoal)
    {
        // The force goes over to the friend's task force, so this goal has nothing left to hold.
        if (!JoinTargetTaskForce(first))
            return false;
        taskForce = TaskForceLink();
        stage = StageFinished;
        return true;
    }
    const RMBrigade* lead = LeaderBrigade();
    if (lead != nullptr && (lead->IsDummy() || held->CountBrigades(force) == 1))
    {
        // The force's group (or its one brigade) carries the plan out as one.
        if (!RMAIGoal::ImplementPlan(plan))
            return false;
    }
    else
    {
        // No group could be formed for the force: each brigade takes the step's order itself.
        RMAIGiveStepCommands(*chosen);
        // The base ImplementPlan is not called on this path, so the plan is recorded as active by
        // hand. Watch and Reevaluate find it there.
        GetActivePlans().push_back(plan);
    }
    held->SetPlan(force, plan);
    return true;
}

// The resting stage. It checks in order whether the force has gone into a container, whether the
// leader has moved far enough for a new region search, and whether it is time to decide or
// re-evaluate.
void RMAIGoalHoldGround::Watch()
{
    if (GetActivePlans().size() > 1)
        VX5_THROW(VX5Exception, L"There should not be more than one active Defend plan for any unit.");
    const RMFactionTaskForce* held = taskForce.Get();
    if (held != nullptr && held->IsAllInOneContainer(nullptr, RMFactionTaskForce::SideBoth))
    {
        stage = StageFinished;
        return;
    }
    if (leader.Get() != nullptr && VX5Vector::DistanceSquared(leader->GetPos(), searchOrigin) > SearchMoveSquared &&
        leader->GetRegion() != nullptr)
    {
        // The old search is cleared before the leader's region is seeded, and the origin is moved
        // so that the next search waits for another move of that length.
        ClearRegionSearch();
        leader->SeedRegion(*this);
        searchOrigin = leader->GetPos();
        stage = StageSearch;
        return;
    }
    const float day = GetCurrentDay();
    RMAIPlan* active = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
    if (active == nullptr)
    {
        // Without an active plan the whole round is restarted after ReplanDays; with one, the
        // shorter path below just scores it again.
        if (day - lastReplanDay > ReplanDays)
        {
            lastReplanDay = day;
            stage = StageRestart;
        }
        return;
    }
    if (day - lastReevaluationDay > ReevaluateDays)
    {
        RefreshPOIPositions();
        UpdateStance();
        // The old score is wiped so that Reevaluate judges the plan by the present situation and
        // stance.
        active->ResetScore();
        lastReevaluationDay = day;
        stage = StageReevaluate;
    }
}

void RMAIGoalHoldGround::Reevaluate()
{
    RMAIPlan* active = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
    if (active != nullptr)
    {
        const int32_t answer = EvaluatePlan(active);
        // The stage is left unchanged, so the evaluation goes on at the next think.
        if (answer == RMAIPlan::EvaluationPending)
            return;
        if (answer == RMAIPlan::EvaluationFailed || active->GetScore() < 0.0f)
        {
            ClearPlanCommands(active);
            DropActivePlans();
        }
    }
    const float day = GetCurrentDay();
    // Changes among the points since the last decision select a different waiting time. A restart
    // from here keeps a plan that passed, and ChoosePlan compares it with the new candidates.
    const float wait = POIsChangedSince(lastReplanDay) ? ChangedReplanDays : SteadyReplanDays;
    if (day - lastReplanDay > wait)
    {
        stage = StageRestart;
        lastReplanDay = day;
    }
    else
        stage = StageWatch;
}

// Measures the enemies and friends among the goal's points, then moves the stance by at most one
// step. The present stance selects the rules, and within it the first rule that applies wins.
void RMAIGoalHoldGround::UpdateStance()
{
    const RMFactionTaskForce* held = taskForce.Get();
    const RMGame* game = GetGame();
    if (held == nullptr)
        return;
    const float* table = GetGameThreatTable();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    const float day = GetCurrentDay();
    foodDays = held->GetSupplyDays(0);
    ownThreat = held->GetThreat(table, force);
    // The three abilities are read from the land brigades even for a water force, so there they
    // describe the troops carried.
    canMelee = AnyOfForce(*held, RMFactionTaskForce::SideLand, [](const RMBrigade& b) { return RMAICanMelee(b); });
    canFire = AnyOfForce(*held, RMFactionTaskForce::SideLand, [](const RMBrigade& b) { return RMAICanFire(b); });
    canAttack = AnyOfForce(*held, RMFactionTaskForce::SideLand, [](const RMBrigade& b)
                           { return RMAIHasAttackValue(b) && b.GetSubclass() != RMBrigadeType::SubclassCatapult; });
    nearThreat = 0.0f;
    enemies.clear();
    float closeThreat = 0.0f;
    float nearest = NoEnemy;
    bool ownHoldingNear = false;
    bool friendNear = false;
    const VX5Vector& position = held->GetPosition(force);
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMCmdObject* object = poi->GetObject().Get();
        if (object == nullptr)
            continue;
        const auto* brigade = dynamic_cast<const RMBrigade*>(object);
        if (brigade == nullptr)
        {
            if (object->GetControllingFaction() == own &&
                (object->IsKindOf(RMWorldObject::KindCity) || object->GetKind() == RMWorldObject::KindFort))
                ownHoldingNear = true;
            continue;
        }
        if (brigade->GetControllingFaction() != own)
        {
            if (!RMAIHasAttackValue(*brigade) || brigade->GetType()->GetThreatClass() == RMBrigadeType::ThreatNone ||
                held->HasBrigade(brigade->GetID()))
                continue;
            // The distance to the edge of the enemy's range, not to its centre: 12 units away with
            // a range of 5 gives 7. It turns negative inside the range and then counts as close.
            const float edge = VX5Vector::Distance(brigade->goalPos, position) - brigade->GetRangeValue();
            const float threat = CalcBrigadeThreat(*brigade, false, table);
            if (edge < EnemyReach)
            {
                enemies.push_back(poi->GetSelf());
                lastThreatDay = day;
            }
            // The near threat sums these enemies whole at whatever distance, while the close
            // threat is weighted. At an edge of 7 the weight is 1 - 2/5 = 0.6, so a threat of 50
            // adds 30.
            nearThreat += threat;
            nearest = std::min(nearest, edge);
            if (edge < CloseReach)
                closeThreat += threat;
            else if (edge < FadeReach)
                closeThreat += threat * (1.0f - (edge - CloseReach) / CloseReach);
            continue;
        }
        const RMFactionTaskForce* other = brigade->taskForce.Get();
        // The friend's force must have at least as many brigades on this side and stand within 15
        // units. A force of three joins one of three or more, not one of two.
        if (other != nullptr && other != held && other->GetBrigades(force).size() >= held->GetBrigades(force).size() &&
            VX5Vector::DistanceSquared(poi->GetPos(), position) <= FriendNearSquared)
            friendNear = true;
    }
    // An own threat of zero or less counts as threatened and also keeps the division from running.
    // Otherwise a close threat of 80 against 100 gives 0.8, above 0.75.
    const bool threatened = ownThreat <= 0.0f || closeThreat / ownThreat > ThreatenedRatio;
    // Over both sides of the force.
    const auto anyBrigade = [held](auto test)
    {
        return AnyOfForce(*held, RMFactionTaskForce::SideLand, test) ||
               AnyOfForce(*held, RMFactionTaskForce::SideWater, test);
    };
    const auto engaged = [&anyBrigade](float time)
    { return anyBrigade([time](const RMBrigade& brigade) { return brigade.IsWithinRange(time); }); };
    const auto shaken = [&anyBrigade](float time)
    { return anyBrigade([time](const RMBrigade& brigade) { return brigade.IsBelowLevel(time); }); };
    const bool late = game != nullptr && game->GetGamePhase() >= RMGame::GamePhase::Game;
    switch (stance)
    {
    case StanceHold:
        // Contact comes before all else: a force that can melee and is engaged fights, even with a
        // friend near or food running out.
        if (canMelee && engaged(RMAIInContactDays))
            stance = StanceCombat;
        else if (!canMelee && !canFire && ownHoldingNear)
            stance = StanceRetreat;
        else if (friendNear)
            stance = StanceJoin;
        else if (shaken(ShakenTime))
        {
            // A shaken force fights before the late game; later it fights only when it may win.
            if (!late)
                stance = StanceCombat;
            else if (enemies.empty())
                stance = StanceRetreat;
            else if (rebel)
                stance = StanceCombat;
            else if ((!canMelee && !canFire) || foodDays <= LowFoodDays || ownThreat < 0.0f ||
                     nearThreat / ownThreat >= OutmatchedRatio)
                stance = StanceRetreat;
            else
                stance = StanceCombat;
        }
        else
        {
            // Before the late game an enemy within reach is enough for a fed force that can fight;
            // the threat ratio is asked for in the late game alone.
            if (!enemies.empty() && nearest < FadeReach && (canMelee || canFire) && foodDays > LowFoodDays &&
                ownThreat >= 0.0f && (!late || nearThreat / ownThreat < DominantRatio))
                stance = StanceCombat;
            else if (late && (threatened || day - lastThreatDay > QuietDays))
                stance = StanceRetreat;
            else if (foodDays < StarvingFoodDays)
                stance = StanceRetreat;
        }
        break;
    case StanceJoin:
        if (canMelee && engaged(RMAIInContactDays))
            stance = StanceCombat;
        else if (!friendNear)
            stance = StanceHold;
        break;
    // A retreat does not turn straight back into holding; it ends in combat or in joining a
    // friend.
    case StanceRetreat:
        if (canMelee && engaged(RMAIInContactDays))
            stance = StanceCombat;
        else if (friendNear)
            stance = StanceJoin;
        break;
    case StanceCombat:
        // Still engaged brigades keep the stance as it is. Once they are free, it also stays while
        // enemies are in reach and no friend is near.
        if (engaged(StillFightingTime))
            break;
        if (friendNear)
            stance = StanceJoin;
        else if (enemies.empty())
            stance = StanceHold;
        break;
    default:
        break;
    }
}

std::string& RMAIGoalHoldGround::GetDebugText(std::string& text)
{
    text += VX5FormatString("Goal: %d - Holdground\n", GetId());
    // The near threat comes first, then the force's own, both as of the last UpdateStance.
    text += VX5FormatString("Threat: %.2f, %.2f\n", nearThreat, ownThreat);
    return text;
}
