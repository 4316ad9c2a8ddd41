// RMAIGoalRout: how the rout goal scores a refuge: the route to it, the first flight's direction, the enemies blocking the way and what the refuge is worth.
#include "game/factions/ai/RMAIGoalRout.h"

#include "game/brigades/RMBrigade.h"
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

namespace
{
// Rates one retreat plan for the rout goal, to be called again until it gives a final answer. For
// each step it asks the agent's route for a path, rejects targets already tried, first flights in
// the wrong direction and routes blocked too near, then adds up what is left as the score. The
// goal is reached through the plan, and its enemies list and initial direction must be set before
// scoring. A mark kept on the target's point tells later plans to stay away from it.
constexpr int32_t Done = 1;
constexpr int32_t Failed = RMAIPlan::EvaluationFailed;
// The distance term of a plan without a target object: from 0 at this distance, full at the
// reach beyond it.
constexpr float MoveTermStart = 5.0f;
constexpr float MoveTermReach = 20.0f;
// A refuge this close adds up to the bonus on top of its rank.
constexpr float NearRefugeReach = 20.0f;
constexpr float NearRefugeBonus = 10.0f;
} // namespace

RMAIGoalRout::POIRoutData* RMAIGoalRout::GetRoutData(const POILink& poi, bool create)
{
    RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return nullptr;
    // The cast relies on DataTypeRout being used for POIRoutData alone, since the type tag is the
    // only check made.
    if (auto* data = static_cast<POIRoutData*>(point->FindUserData(DataTypeRout)))
        return data;
    if (!create)
        return nullptr;
    auto* data = new POIRoutData(point);
    point->SetUserData(data);
    return data;
}

int32_t RMAIGoalRout::ScoreRetreat(RMAIPlan* plan)
{
    if (plan == nullptr)
        return Failed;
    RMAIGoal* owner = plan->GetGoal().Get();
    // The goal type is tested before the cast in the last operand, and the short circuit keeps
    // that cast from running on another kind of goal.
    if (owner == nullptr || owner->GetGoalType() != GoalRout ||
        static_cast<RMAIGoalRout*>(owner)->agentPOI.Get() == nullptr)
    {
        plan->SetScore(RMAIPlan::UnscoredScore);
        return Failed;
    }
    auto& goal = static_cast<RMAIGoalRout&>(*owner);
    RMBrigade* brigade = goal.routBrigade.Get();
    RMGame* game = goal.GetGame();
    const float* constants = goal.GetConstants();
    if (brigade == nullptr || game == nullptr || constants == nullptr)
        return Failed;
    const bool watched = RMIsDebuggedGoal(goal);
    const auto write = [watched](const std::string& text)
    {
        if (watched)
            PlatformDebugOutput(text);
    };
    write(VX5FormatString("Plan: %d %s\n", static_cast<int32_t>(plan->GetGoalPlanNumber()), plan->GetName().c_str()));

    float score = 0.0f;
    for (const auto& step : plan->GetSteps())
    {
        const POILink& target = step->GetTarget();
        const POILink& agent = step->GetAgent();
        if (target.Get() == nullptr || agent.Get() == nullptr)
        {
            plan->SetScore(RMAIPlan::UnscoredScore);
            return Failed;
        }
        // Looked up without creating, so scoring a plan leaves no data on points that were never
        // marked.
        if (const POIRoutData* data = GetRoutData(target, false); data != nullptr && data->tried)
            return Failed;
        RMPOIRoute& route = agent->GetRoute(target, brigade->IsWaterborne());
        // A path that is not ready passes its answer straight back. The running score is a local,
        // so the next call starts from 0 and counts no step twice.
        if (const int32_t answer = route.RequestPath(*game, step->GetRange()); answer != Done)
            return answer;
        const VX5PathSegment* path = route.GetPathSegments();
        // Only the first flight is held to the initial direction, and only if that direction is a
        // real unit vector. For unit vectors and a limit of 0.5, a route starting 45 degrees off
        // (0.71) passes and one at a right angle (0) fails.
        if (goal.firstPlan && RMAIIsUnitDirection(goal.initialRoutDirection) && path != nullptr)
        {
            const float dot = route.GetDirection().Dot(goal.initialRoutDirection);
            if (dot < constants[ConstInitialDirDot])
            {
                write(VX5FormatString("\tFailed (Init Dir Dot: %.2f)\n", static_cast<double>(dot)));
                return Failed;
            }
        }
        // The negative start value means no block, so a route without path segments or without an
        // enemy near it skips the block test below.
        float block = -1.0f;
        if (path != nullptr)
            FindRouteBlock(goal, &block, path, BlockRange, goal.enemies, POILink());
        if (block > 0.0f)
        {
            const float nearest = constants[ConstMinBlockDist];
            if (block < nearest)
            {
                write(VX5FormatString("\tFailed (Block Pos: %.2f)\n", static_cast<double>(block)));
                return Failed;
            }
            // A scale without width gives no term rather than a division by zero.
            const float width = constants[ConstMaxBlockDist] - nearest;
            const float term = width != 0.0f ? (block - nearest) / width * constants[ConstBlockPenalty] : 0.0f;
            write(VX5FormatString("\t%.2f (Block Pos: %.2f)\n", static_cast<double>(term), static_cast<double>(block)));
            score += term;
        }
        // Straight-line distance, not the length of the route.
        const float distance = VX5Vector::Distance(brigade->GetWorldPosition(), target->GetPos());
        const RMCmdObject* refuge = target->GetObject().Get();
        float term = 0.0f;
        // A bare point is worth more the farther it is: at 15 units it gets (15 - 5) / 20, half of
        // ConstMoveRank, and from 25 units on the full rank. Closer than 5 the factor turns
        // negative.
        if (refuge == nullptr)
            term = std::min((distance - MoveTermStart) / MoveTermReach, 1.0f) * constants[ConstMoveRank];
        else
        {
            float rank = 0.0f;
            // The order decides the rank: a city that is also the home gets ConstHomeRank, not
            // ConstCityRank, and the force base comes before both. A refuge matching none of these
            // keeps rank 0.
            if (goal.IsPOI(target, goal.forceBasePOI))
                rank = constants[ConstBaseRank];
            else if (goal.IsPOI(target, goal.homePOI))
                rank = constants[ConstHomeRank];
            else if (refuge->IsKindOf(RMWorldObject::KindCity))
                rank = constants[ConstCityRank];
            else if (refuge->GetKind() == RMWorldObject::KindFort)
                rank = constants[ConstFortRank];
            // At 5 units the bonus is 15 / 20 * 10 = 7.5; from 20 units on it is 0, and std::max
            // keeps it from becoming a deduction.
            term = rank + std::max(NearRefugeReach - distance, 0.0f) / NearRefugeReach * NearRefugeBonus;
        }
        write(VX5FormatString("\t%.2f (Target)\n", static_cast<double>(term)));
        score += term;
    }
    // Set only once every step has passed, so a plan rejected midway never receives a partial sum.
    plan->SetScore(score);
    return Done;
}
