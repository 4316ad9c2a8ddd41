// RMAIGoalHoldGround: how the hold-ground goal scores its plans: the threat along each step's route and what each command is worth.
#include "game/factions/ai/RMAIGoalHoldGround.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;

constexpr int32_t Pending = RMAIPlan::EvaluationPending;
constexpr int32_t Done = 1;
constexpr int32_t Failed = RMAIPlan::EvaluationFailed;
// A brigade that fought this recently is still busy with the enemy.
constexpr float RecentFightDays = 0.05f;
// A step that turns in place is not worth it unless it turns at least this much.
constexpr float TurnDot = 0.985f;
constexpr float InPlaceDistanceSquared = 0.1f;
// Days of quiet before a camp is worth anything, and what it is worth then.
constexpr float CampDays = 4.0f;
constexpr float CampValue = 4.0f;
constexpr float JoinValue = 20.0f;
// Contacts worth pressing: engaged, hit.
constexpr float EngagedContactValue = 20.0f;
constexpr float HitContactValue = 10.0f;
// Attacks must reach these scores against an armed and an unarmed target.
constexpr float ArmedAttackFloor = 2.0f;
constexpr float UnarmedAttackFloor = 4.0f;
// A force this short of food, or this shaken, attacks nothing.
constexpr float AttackFoodDays = 0.5f;
constexpr float AttackMorale = 0.5f;
// A holding with less food than this is not worth a pick-up.
constexpr float PickupFood = 10.0f;

float Clamp(float value, float low, float high)
{
    return std::max(low, std::min(high, value));
}

// Some brigade of the step's agent fought moments ago.
bool AgentFoughtRecently(const RMAISubPlan& step)
{
    if (const RMBrigade* agent = RMAIBrigadeOf(step.GetAgent()); agent != nullptr && agent->IsWithinRange(RecentFightDays))
        return true;
    for (const auto& member : step.GetAgentMembers())
        if (const RMBrigade* brigade = RMAIBrigadeOf(member); brigade != nullptr && brigade->IsWithinRange(RecentFightDays))
            return true;
    return false;
}

// Some live brigade of the step's agent has at least that morale.
bool AgentHasMorale(const RMAISubPlan& step, float limit)
{
    if (const RMBrigade* agent = RMAIBrigadeOf(step.GetAgent()); agent != nullptr && !agent->IsDummy() && agent->morale >= limit)
        return true;
    for (const auto& member : step.GetAgentMembers())
        if (const RMBrigade* brigade = RMAIBrigadeOf(member); brigade != nullptr && brigade->morale >= limit)
            return true;
    return false;
}

// Takes from the target manager's work of this frame what weighing a route over the goal's points,
// sampled to the end time in steps, costs; false when the frame's work is spent. A goal without a
// target manager is never held back.
bool TakeRouteThreatWork(const RMAIGoal& goal, float endTime, float step)
{
    RMAITargetManager* manager = goal.GetTargetManager();
    if (manager == nullptr)
        return true;
    const float samples = step > 0.0f && endTime >= step ? std::floor(endTime / step) : 0.0f;
    const float work = std::min(samples * static_cast<float>(goal.GetPOIs().size()), 4.0e9f);
    return manager->TakeScoringWork(static_cast<uint32_t>(work));
}
} // namespace

int32_t RMAIGoalHoldGround::EvaluatePlan(RMAIPlan* plan)
{
    if (plan == nullptr)
        return Failed;
    RMAIGoal* owner = plan->GetGoal().Get();
    if (owner == nullptr || owner->GetGoalType() != GoalHoldGround)
    {
        plan->SetScore(RMAIPlan::UnscoredScore);
        return Failed;
    }
    auto& goal = static_cast<RMAIGoalHoldGround&>(*owner);
    if (goal.GetConstants() == nullptr || goal.taskForce.Get() == nullptr)
        return Failed;
    const bool watched = RMIsDebuggedGoal(goal);
    if (watched)
        PlatformDebugOutput(VX5FormatString("Plan: %d %s\n", static_cast<int32_t>(plan->GetGoalPlanNumber()),
                                      plan->GetName().c_str()));
    plan->SetScore(0.0f);
    for (const auto& step : plan->GetSteps())
        if (const int32_t answer = goal.ScoreStep(*plan, *step); answer != Done)
            return answer;
    if (watched)
        PlatformDebugOutput(VX5FormatString("\t=%.2f\n", plan->GetScore()));
    return Done;
}

int32_t RMAIGoalHoldGround::ScoreStep(RMAIPlan& plan, const RMAISubPlan& step)
{
    // Once the frame's scoring work is spent, a step waits without looking at its route.
    if (const RMAITargetManager* manager = GetTargetManager();
        manager != nullptr && manager->GetScoringWorkLeft() == 0)
        return Pending;
    if (step.GetAgent().Get() == nullptr || step.GetTarget().Get() == nullptr)
    {
        plan.SetScore(RMAIPlan::UnscoredScore);
        return Failed;
    }
    const RMEntityCommand* command = step.GetCommand();
    if (command != nullptr && command->GetCommand() != RMEntityCommandType::CommandAttack && AgentFoughtRecently(step))
        return Failed;
    RMBrigade* agent = RMAIBrigadeOf(step.GetAgent());
    RMGame* game = GetGame();
    if (agent == nullptr || game == nullptr)
        return Failed;
    RMPOIRoute& route = step.GetAgent()->GetRoute(step.GetTarget(), agent->IsWaterborne());
    if (const int32_t answer = route.RequestPath(*game, step.GetRange()); answer != Done)
        return answer;
    const float* constants = GetConstants();
    // Many goals that planned in the same frame would weigh all their routes in one frame: past
    // the frame's scoring work the step waits, as for its path.
    if (!TakeRouteThreatWork(*this, constants[ConstEvalPlanDays], constants[ConstEvalPlanDaysDelta]))
        return Pending;
    float threat = 0.0f;
    CalcRouteThreat(*this, &threat, route.GetStartPoint(), route.GetDirection(), route.GetPathSegments(),
                    const_cast<RMAISubPlan*>(&step), constants[ConstEvalPlanDays], constants[ConstEvalPlanDaysDelta],
                    &CalcPOIInfluence, 0.0f);
    plan.SetScore(plan.GetScore() + threat);
    if (command == nullptr)
        return Done;
    float term = 0.0f;
    const int32_t answer = ScoreCommand(plan, step, *agent, route.GetLength(), term);
    plan.SetScore(plan.GetScore() + term);
    return answer;
}

int32_t RMAIGoalHoldGround::ScoreCommand(RMAIPlan& plan, const RMAISubPlan& step, RMBrigade& agent, float length,
                                         float& term)
{
    const RMEntityCommand& command = *step.GetCommand();
    const float ratio = nearThreat / std::max(1.0f, ownThreat);
    const float hunger = 5.0f * std::max(0.0f, 12.0f - foodDays) / 12.0f;
    const float pressure = 10.0f * Clamp(ratio - 0.75f, 0.0f, 3.0f) / 3.0f;
    RMCmdObject* target = step.GetTarget()->GetObject().Get();
    RMBrigade* targetBrigade = RMAIBrigadeOf(step.GetTarget());
    switch (command.GetCommand())
    {
    case RMEntityCommandType::CommandEnter:
        term = GetConstants()[ConstHavenBonus] / std::max(1.0f, length / 3.0f) + pressure + hunger;
        return Done;
    case RMEntityCommandType::CommandCapture:
        if (stance == StanceRetreat || target == nullptr)
            return Failed;
        term = CalcTargetValue(*this, step, RMEntityCommandType::CommandCapture);
        return Done;
    case RMEntityCommandType::CommandJoinGoal:
    {
        const RMFactionTaskForce* other = targetBrigade != nullptr ? targetBrigade->taskForce.Get() : nullptr;
        if (other == nullptr)
            return Failed;
        if (RMAIGoal* owner = other->GetGoal().Get(); owner != nullptr && !owner->AcceptsJoin(this))
            return Failed;
        term = JoinValue;
        return Done;
    }
    case RMEntityCommandType::CommandMoveNear:
    {
        if (targetBrigade == nullptr)
            return Failed;
        const float threat = RMAIGameThreat(*targetBrigade);
        term = 5.0f * std::min(3.0f, threat / std::max(1.0f, ownThreat)) / 3.0f + pressure;
        if (targetBrigade->IsWithinRange(RecentFightDays))
            term -= 5.0f;
        return Done;
    }
    case RMEntityCommandType::CommandCamp:
        if (stance == StanceRetreat || GetCurrentDay() - lastThreatDay < CampDays)
            return Failed;
        term = CampValue;
        return Done;
    case RMEntityCommandType::CommandAttack:
        return ScoreAttack(plan, step, length, term);
    case RMEntityCommandType::CommandPickupCargo:
    {
        if (target == nullptr || stance == StanceRetreat)
            return Failed;
        const float food = target->cargo[RMCmdObject::CargoSupplies].amount;
        if (food < PickupFood)
            return Failed;
        term = hunger + 5.0f * std::min(100.0f, food) / 100.0f;
        return Done;
    }
    case RMEntityCommandType::CommandMove:
        return ScoreMove(step, agent, term);
    default:
        return Done;
    }
}

int32_t RMAIGoalHoldGround::ScoreAttack(RMAIPlan& plan, const RMAISubPlan& step, float length, float& term)
{
    RMBrigade* target = RMAIBrigadeOf(step.GetTarget());
    const RMFactionTaskForce* held = taskForce.Get();
    if (target == nullptr || held == nullptr || target->IsInContainer() || stance == StanceRetreat ||
        foodDays <= AttackFoodDays || !AgentHasMorale(step, AttackMorale))
        return Failed;
    if (held->HasEnemyContactB(target->GetID(), RMFactionTaskForce::SideBoth))
    {
        term = EngagedContactValue;
        return Done;
    }
    if (held->HasEnemyContactA(target->GetID(), RMFactionTaskForce::SideBoth))
    {
        term = HitContactValue;
        return Done;
    }
    const float threat = RMAIGameThreat(*target);
    const float reach = std::max(1.0f, length / 8.0f);
    if (threat > 0.0f)
    {
        if (ownThreat == 0.0f)
            return Failed;
        term = 10.0f * std::min(1.0f, (aggression - threat / ownThreat) / (0.5f * aggression)) / reach;
        return plan.GetScore() + term < ArmedAttackFloor ? Failed : Done;
    }
    term = CalcTargetValue(*this, step, RMEntityCommandType::CommandAttack) / reach;
    return plan.GetScore() + term < UnarmedAttackFloor ? Failed : Done;
}

int32_t RMAIGoalHoldGround::ScoreMove(const RMAISubPlan& step, RMBrigade& agent, float& term)
{
    const RMEntityCommand& command = *step.GetCommand();
    const VX5Vector point = command.GetTargetPoint();
    const VX5Vector here = agent.GetWorldPosition();
    const VX5Vector heading = agent.GetDirection();
    const VX5Vector& turn = command.GetTargetDir();
    const bool unit = RMAIIsUnitDirection(turn);
    // A turn on the spot is worth it only when it turns the force.
    if (VX5Vector::DistanceSquared(here, point) <= InPlaceDistanceSquared && (!unit || heading.Dot(turn) > TurnDot))
        return Failed;
    float standing = 0.0f;
    float there = 0.0f;
    auto* context = const_cast<RMAISubPlan*>(&step);
    CalcRouteThreat(*this, &standing, here, heading, nullptr, context, 1.0f, 1.0f, &CalcPOIInfluence, 0.0f);
    CalcRouteThreat(*this, &there, point, unit ? turn : VX5Vector(0.0f, -1.0f), nullptr, context, 1.0f, 1.0f,
                    &CalcPOIInfluence, 0.0f);
    term = there - standing;
    return Done;
}
