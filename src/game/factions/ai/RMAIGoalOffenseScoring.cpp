// RMAIGoalOffense: how the offense goal scores its plans: by the length of the way to the target, by what an enemy on the way costs, and by the mode.
#include "game/factions/ai/RMAIGoalOffense.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <list>

namespace
{
// The score of a plan is this over the length of its way (at least 1.0).
constexpr float DistanceValue = 5.0f;
// Engaging: the target plan, a plan of the engage kind.
constexpr float EngageTargetValue = 2.0f;
constexpr float EngageOtherValue = 5.0f;
// Compared with the kind number a plan carries. It has to differ from TargetPlanKind, which
// ScoreStep tests first.
constexpr int32_t EngagePlanKind = 2;
constexpr float HoldBackValue = 5.0f;
// A force that fought this recently does not turn to the target.
constexpr float FightingDays = 0.05f;
// A group that fought or was shot at this recently is not sent at another enemy.
constexpr float GroupFightingDays = 0.1f;
constexpr float GroupShotDays = 0.3f;
constexpr float ThreatWeight = 5.0f;

// The step's brigades: its members, or its agent alone.
std::list<RMBrigade*> GroupBrigades(const RMAISubPlan& step)
{
    std::list<RMBrigade*> brigades;
    for (const auto& member : step.GetAgentMembers())
        if (RMBrigade* brigade = RMAIBrigadeOf(member))
            brigades.push_back(brigade);
    // Also taken when there are members but none of them is a brigade. If the agent is no brigade
    // either, the list stays empty and ScoreAttackStep gives up on zero strength.
    if (brigades.empty())
        if (RMBrigade* agent = RMAIBrigadeOf(step.GetAgent()))
            brigades.push_back(agent);
    return brigades;
}

// Replaces any score from an earlier call, so a rejected plan does not keep an old one.
int32_t Reject(RMAIPlan& plan)
{
    plan.SetScore(RMAIPlan::UnscoredScore);
    return RMAIGoalOffense::AnswerGiveUp;
}
} // namespace

// Adds up the scores of the plan's steps. One step that gives up rejects the whole plan. Any
// answer other than done or give up is passed on with the plan's score untouched, and the next
// call starts again from 0.
int32_t RMAIGoalOffense::ScorePlan(RMAIPlan* plan)
{
    if (plan == nullptr)
        return AnswerGiveUp;
    RMAIGoal* owner = plan->GetGoal().Get();
    if (owner == nullptr || owner->GetGoalType() != GoalOffense)
        return Reject(*plan);
    // Relies on the goal type test just above.
    auto& goal = static_cast<RMAIGoalOffense&>(*owner);
    const RMAIPlan* active = goal.GetActivePlans().empty() ? nullptr : goal.GetActivePlans().front().Get();
    // A different plan equal to the first active one is rejected as a duplicate, while the active
    // plan itself may be scored again. A plan without steps would otherwise end with a score of 0.
    if ((active != nullptr && active != plan && *active == *plan) || plan->GetSteps().empty())
        return Reject(*plan);
    const bool watched = RMIsDebuggedGoal(goal);
    if (watched)
        PlatformDebugOutput(VX5FormatString("Plan: %d %s\n", static_cast<int32_t>(plan->GetGoalPlanNumber()),
                                            plan->GetName().c_str()));
    float score = 0.0f;
    for (const auto& step : plan->GetSteps())
    {
        const int32_t answer = goal.ScoreStep(*plan, *step, score);
        if (answer == AnswerGiveUp)
            return Reject(*plan);
        if (answer != AnswerDone)
            return answer;
    }
    plan->SetScore(score);
    if (watched)
        PlatformDebugOutput(VX5FormatString("\t=%.2f\n", static_cast<double>(score)));
    return AnswerDone;
}

// Adds to score only when it answers AnswerDone; on every other answer score is as the caller
// passed it.
int32_t RMAIGoalOffense::ScoreStep(RMAIPlan& plan, const RMAISubPlan& step, float& score)
{
    RMAIPointOfInterest* agent = step.GetAgent().Get();
    RMGame* game = GetGame();
    if (agent == nullptr || step.GetTarget().Get() == nullptr || game == nullptr)
        return AnswerGiveUp;
    const RMBrigade* agentBrigade = RMAIBrigadeOf(step.GetAgent());
    RMPOIRoute& route = agent->GetRoute(step.GetTarget(), agentBrigade != nullptr && agentBrigade->IsWaterborne());
    // Asked for before the mode is looked at, so even a step with a fixed value needs its path
    // first.
    if (const int32_t answer = route.RequestPath(*game, step.GetRange()); answer != AnswerDone)
        return answer;
    const RMFactionTaskForce* held = taskForce.Get();
    switch (mode)
    {
    case ModeAttack:
    {
        const POILink leader = held != nullptr ? held->GetLeader(RMFactionTaskForce::SideLand) : POILink();
        if (!IsTargetValid() || leader.Get() == nullptr)
            return AnswerGiveUp;
        // The way from the land leader to the target is the yardstick: it is the length for a
        // target step and the base for measuring an enemy step's detour.
        RMPOIRoute& direct = leader->GetRoute(target, false);
        if (const int32_t answer = direct.RequestPath(*game, step.GetRange()); answer != AnswerDone)
            return answer;
        const RMCmdObject* destination = step.GetTarget()->GetObject().Get();
        float value = 0.0f;
        if (plan.GetKind() == TargetPlanKind || (destination != nullptr && destination == TargetObject()))
        {
            // The target itself is attacked only while the task is active; enemy steps do not
            // depend on it here.
            if (taskStatus != TaskActive)
                return AnswerGiveUp;
            value = direct.GetLength();
        }
        else if (plan.GetKind() == EnemyPlanKind)
        {
            if (const int32_t answer = ScoreAttackStep(step, route, direct, value); answer != AnswerDone)
                return answer;
        }
        else
            return AnswerGiveUp;
        // A length of 20 adds 5 / 20 = 0.25. Lengths below 1 count as 1, so a step adds at most 5
        // and a zero length does not divide.
        score += DistanceValue / std::max(value, 1.0f);
        return AnswerDone;
    }
    case ModeEngage:
        if (plan.GetKind() == TargetPlanKind)
        {
            // One recently fighting brigade on any side is enough to give up. Without a task force
            // the loop does not run and the plan gets its value.
            for (int32_t side = RMFactionTaskForce::SideLand; held != nullptr && side < RMFactionTaskForce::SideCount; ++side)
                for (const auto& link : held->GetBrigades(side))
                    if (const RMBrigade* brigade = link.Get(); brigade != nullptr && brigade->IsWithinRange(FightingDays))
                        return AnswerGiveUp;
            score += EngageTargetValue;
            return AnswerDone;
        }
        if (plan.GetKind() == EngagePlanKind)
        {
            score += EngageOtherValue;
            return AnswerDone;
        }
        return AnswerGiveUp;
    default:
        score += HoldBackValue;
        return AnswerDone;
    }
}

// Decides whether the step's group should go for an enemy on the way. Sets value only when it
// answers AnswerDone.
int32_t RMAIGoalOffense::ScoreAttackStep(const RMAISubPlan& step, RMPOIRoute& route, RMPOIRoute& direct, float& value)
{
    const std::list<RMBrigade*> brigades = GroupBrigades(step);
    if (std::any_of(brigades.begin(), brigades.end(), [](const RMBrigade* brigade)
                    { return brigade->IsWithinRange(GroupFightingDays) || brigade->IsBelowLevel(GroupShotDays); }))
        return AnswerGiveUp;
    float strength = 0.0f;
    for (const RMBrigade* brigade : brigades)
        strength += CalcBrigadeThreat(*brigade, false, GetGameThreatTable());
    if (strength <= 0.0f)
        return AnswerGiveUp;
    RMGame* game = GetGame();
    // The second leg, from the enemy to the goal's target, needed to tell how far the group strays
    // from the direct way.
    RMPOIRoute& onward = step.GetTarget()->GetRoute(target, false);
    if (const int32_t answer = onward.RequestPath(*game, step.GetRange()); answer != AnswerDone)
        return answer;
    float threat = 0.0f;
    const float* constants = GetConstants();
    // A zero step would never reach the end of the evaluation: the threat is taken as none.
    if (constants[ConstEvalPlanDaysDelta] > 0.0f)
        CalcRouteThreat(*this, &threat, route.GetStartPoint(), route.GetDirection(), route.GetPathSegments(),
                        const_cast<RMAISubPlan*>(&step), constants[ConstEvalPlanDays], constants[ConstEvalPlanDaysDelta],
                        &CalcPOIInfluence, 0.0f);
    // Strength counts as at least 1, so a very weak group does not blow up the ratio. Threat 30
    // against strength 10 gives 3.
    const float ratio = threat / std::max(1.0f, strength);
    // With 12 to the enemy, 10 onward and 15 direct, the detour is 7. A way through the enemy that
    // is shorter than the direct one counts as no detour.
    const float detour = std::max(0.0f, route.GetLength() + onward.GetLength() - direct.GetLength());
    const float excess = std::max(0.0f, ratio - influenceResult);
    // Strength pays for the detour, and threat above influenceResult counts in favour of going.
    // Strength 5, detour 7 and no excess give -2, so the group stays; an excess of 2 adds 10 and
    // it goes.
    if (strength - detour + ThreatWeight * excess < 0.0f)
        return AnswerGiveUp;
    // Only the leg to the enemy enters the score; the detour has done its part in the test above.
    value = route.GetLength();
    return AnswerDone;
}
