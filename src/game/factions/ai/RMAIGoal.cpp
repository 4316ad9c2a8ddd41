// RMAIGoal: construction and destruction, the base operations, ancestry and the plan bookkeeping.
#include "game/factions/ai/RMAIGoal.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <cmath>

// Indexed by GoalType, so the order must follow the enum: entry 5 is "raid" for GoalRaid. A new
// kind needs its name here and a higher GoalTypeCount.
const std::array<std::string, RMAIGoal::GoalTypeCount> RMAIGoal::GoalTypeNames = {
    "rout", "holdground", "managemigrants", "managetraderoute", "managesheep",
    "raid", "defensemanager", "defend", "offense", "combat"};

// Raised before use, so the first goal of the process gets id 1.
int32_t RMAIGoal::s_lastGoalId = 0;

const std::string& RMAIGoal::GetGoalTypeName(int32_t type)
{
    // The function returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::string none;
    return type >= 0 && type < GoalTypeCount ? GoalTypeNames[static_cast<size_t>(type)] : none;
}

RMAIGoal::RMAIGoal(RMEntityFaction* owner, const GoalLink& parentGoal) : parent(parentGoal)
{
    // The id is taken before the faction is checked, so a failed construction uses one too.
    id = ++s_lastGoalId;
    if (owner == nullptr)
        VX5_THROW(VX5Exception, L"Faction cannot be null when creating goal.");
    // With an application of another kind the manager stays null; the plan methods below test for
    // that and then only empty their own lists.
    if (auto* application = dynamic_cast<RMApp*>(owner->GetType()->GetApplication()))
        targetManager = application->GetAITargetManager();
    self = owner->AddGoal(this);
}

RMAIGoal::~RMAIGoal()
{
    // The map holds bare pointers to regions that visitedOrder owns, so it is emptied before its
    // owner. In the same way the object index goes before the points it refers to.
    visitedRegions.clear();
    visitedOrder.clear();
    openRegions.clear();
    objectPOIIndex.clear();
    pois.clear();
}

RMGame* RMAIGoal::GetGame() const
{
    auto* application = faction != nullptr ? dynamic_cast<RMApp*>(faction->GetType()->GetApplication()) : nullptr;
    return application != nullptr ? application->GetGame() : nullptr;
}

float RMAIGoal::GetCurrentDay() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

bool RMAIGoal::IsAvailable(void*) const
{
    return true;
}

void RMAIGoal::Cancel()
{
    reinforcements.clear();
    finished = true;
}

RMAIGoal::TaskForceLink RMAIGoal::GetTaskForce(int32_t) const
{
    return {};
}

RMAIGoal::ObjectLink RMAIGoal::GetForceBase() const
{
    return {};
}

const float* RMAIGoal::GetConstants() const
{
    return nullptr;
}

const float* RMAIGoal::GetThreatTable(int32_t) const
{
    return nullptr;
}

bool RMAIGoal::WantsReinforcements() const
{
    return false;
}

bool RMAIGoal::AcceptsJoin(RMAIGoal*) const
{
    return true;
}

bool RMAIGoal::IsInterruptible(RMAIGoal*) const
{
    return true;
}

void RMAIGoal::AddBrigade(RMBrigade*)
{
    VX5_THROW(VX5Exception, L"Goal does not support adding a brigade.");
}

void RMAIGoal::ClearPlan()
{
    // The pending plans are left to the manager when there is one. The active and scored lists are
    // emptied here either way, and the stage is reset last, once the old plans are out of the
    // lists.
    if (targetManager != nullptr)
        targetManager->RemoveGoalPlans(*this);
    else
        pendingPlans.clear();
    DropActivePlans();
    DropScoredPlans();
    if (IsPlanning())
        ResetPlanStage();
}

bool RMAIGoal::WantsObjectPOI(const ObjectLink&)
{
    return false;
}

bool RMAIGoal::KeepPOI(const POILink&)
{
    return true;
}

bool RMAIGoal::OwnsObject(void*) const
{
    return false;
}

bool RMAIGoal::IsBrigadeUsable(const POILink& agent)
{
    const RMAIPointOfInterest* poi = agent.Get();
    RMCmdObject* object = poi != nullptr ? poi->GetObject().Get() : nullptr;
    if (object == nullptr)
        return false;
    auto* brigade = dynamic_cast<RMBrigade*>(object);
    // Only brigades have the captive state, units and flags tested below, so any other live object
    // passes at this point.
    if (brigade == nullptr)
        return true;
    const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
    if (state == RMBrigade::CaptiveRouting || state == RMBrigade::CaptiveSurrendered)
        return false;
    if (brigade->GetUnitCount() == 0)
        return false;
    return (brigade->GetFlags() & (RMWorldObject::FlagNewRecruit | RMWorldObject::FlagDefeated)) == 0;
}

// Compares what each step ordered with what its agent's brigade is doing now. One matching step is
// enough to keep the whole plan, and a step with a missing command, target or agent is passed
// over, not counted against it.
bool RMAIGoal::IsPlanUnderway(const PlanLink& plan)
{
    const RMAIPlan* underway = plan.Get();
    if (underway == nullptr)
        return false;
    for (const auto& step : underway->GetSteps())
    {
        const RMEntityCommand* command = step->GetCommand();
        const RMAIPointOfInterest* target = step->GetTarget().Get();
        const RMAIPointOfInterest* agent = step->GetAgent().Get();
        if (command == nullptr || target == nullptr || agent == nullptr)
            continue;
        auto* brigade = dynamic_cast<RMBrigade*>(agent->GetObject().Get());
        const RMEntityCommand* current = brigade != nullptr ? brigade->currentCommand : nullptr;
        if (current == nullptr || current->GetCommand() != command->GetCommand())
            continue;
        const RMCmdObject* stepTarget = command->GetTarget().Get();
        const RMCmdObject* currentTarget = current->GetTarget().Get();
        // A command aimed at an object never matches one aimed at a bare position, even when both
        // lie at the same place.
        if ((stepTarget != nullptr) != (currentTarget != nullptr))
            continue;
        // With targets on both sides the ids decide and the offsets are ignored; different ids
        // move on to the next step. Without targets, offsets that differ by 0.6 on two axes give
        // 0.72 and match, while 1.0 on two axes gives 2.0 and does not.
        if (stepTarget != nullptr)
        {
            if (stepTarget->GetID() == currentTarget->GetID())
                return true;
        }
        else if (VX5Vector::DistanceSquared(command->GetTargetOffset(), current->GetTargetOffset()) <=
                 UnderwayDistanceSquared)
            return true;
    }
    return false;
}

float RMAIGoal::GetWeight(void*)
{
    return 1.0f;
}

RMAIGoal::POILink RMAIGoal::GetReinforcementPOI()
{
    return {};
}

void RMAIGoal::Restart()
{
    DropScoredPlans();
    for (auto position = pois.begin(); position != pois.end();)
    {
        RMAIPointOfInterest* poi = *position;
        if (poi->IsVolatile() && poi->GetStepCount() == 0)
        {
            // The point leaves the object index while it still exists, because the erase that
            // follows deletes it. That erase also yields the next position, so the loop must not
            // advance again.
            poi->RemoveFromIndex(*this);
            position = pois.erase(position);
            continue;
        }
        poi->PruneRoutes();
        ++position;
    }
}

bool RMAIGoal::IsOrDescendsFrom(int32_t goalId) const
{
    // The walk starts at this goal, so a goal counts as its own ancestor. It ends at the first
    // parent that is gone, and anything above that is not found.
    for (const RMAIGoal* goal = this; goal != nullptr; goal = goal->parent.Get())
        if (goal->id == goalId)
            return true;
    return false;
}

bool RMAIGoal::IsOrDescendsFromType(int32_t goalType) const
{
    for (const RMAIGoal* goal = this; goal != nullptr; goal = goal->parent.Get())
        if (goal->GetGoalType() == goalType)
            return true;
    return false;
}

bool RMAIGoal::POIsChangedSince(float day) const
{
    // The stamp of the goal is tested first and can spare the walk over the points. Both
    // comparisons are strict, so a change on exactly the given day does not count.
    if (lastPOIDay > day)
        return true;
    // The cast to a brigade relies on HasLiveBrigade having been asked first; the order of the two
    // tests must stay.
    for (const RMAIPointOfInterest* poi : pois)
        if (poi->HasLiveBrigade() && static_cast<const RMBrigade*>(poi->GetObject().Get())->changeStamp > day)
            return true;
    return false;
}

void RMAIGoal::DropActivePlans()
{
    // The manager deletes the plans through the links, so the list is emptied only afterwards.
    // Without a manager the links are merely forgotten.
    if (targetManager != nullptr)
        for (const PlanLink& plan : activePlans)
            targetManager->DeletePlan(plan);
    activePlans.clear();
}

void RMAIGoal::DropScoredPlans()
{
    if (targetManager != nullptr)
        for (const auto& [score, plan] : scoredPlans)
            targetManager->DeletePlan(plan);
    scoredPlans.clear();
}

void RMAIGoal::TakeScoredPlan(const PlanLink& plan)
{
    // The map is keyed by score, so the plan has to be searched for by identity. The erase
    // invalidates the iterator, hence the return right after it.
    for (auto entry = scoredPlans.begin(); entry != scoredPlans.end(); ++entry)
        if (entry->second.Get() == plan.Get())
        {
            scoredPlans.erase(entry);
            return;
        }
}

// Sorts the pending list by plan state: queued plans stay, plans in any other state move to the
// scored map, dead entries vanish. From one queued, one scored 4.5 and one dead entry, the list
// keeps the first, the map gains 4.5, and the answer is true.
bool RMAIGoal::CollectScoredPlans()
{
    for (auto entry = pendingPlans.begin(); entry != pendingPlans.end();)
    {
        RMAIPlan* plan = entry->Get();
        if (plan != nullptr && plan->GetState() == RMAIPlan::StateQueued)
        {
            ++entry;
            continue;
        }
        if (plan != nullptr)
        {
            // A NaN would break the map's order; it counts as no score at all.
            float score = plan->GetScore();
            if (std::isnan(score))
                score = RMAIPlan::UnscoredScore;
            // The link is copied into the map before its list entry is erased below.
            scoredPlans.emplace(score, *entry);
        }
        entry = pendingPlans.erase(entry);
    }
    return !pendingPlans.empty();
}

void RMAIGoal::PruneActivePlans()
{
    for (auto entry = activePlans.begin(); entry != activePlans.end();)
    {
        RMAIPlan* plan = entry->Get();
        if (plan == nullptr)
        {
            entry = activePlans.erase(entry);
            continue;
        }
        // A plan still under way stays in the list untouched; only the others reach the cleanup
        // below.
        if (IsPlanUnderway(*entry))
        {
            ++entry;
            continue;
        }
        // The order matters here: the commands are cleared while the plan and its steps still
        // exist, then the manager deletes the plan through the link, and only then is the link
        // itself erased.
        ClearPlanCommands(plan);
        if (targetManager != nullptr)
            targetManager->DeletePlan(*entry);
        entry = activePlans.erase(entry);
    }
    // Stamped even when nothing was dropped, so the day tells when the list was last checked.
    // Without a game it is 0.
    lastPruneDay = GetCurrentDay();
}
