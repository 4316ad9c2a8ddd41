// RMAIGoalDebug: the watched goal, the AI pause state and the rule of the plan choice.
#include "game/factions/ai/RMAIGoalDebug.h"

#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMCmdObject.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

// Lets a developer hold one goal at its plan choice and turns that goal into labels, lines and
// text. RMAIDebugMayChoose both reads and writes the shared run state, so a step or an act is used
// up by the call that meets it. RMCollectWatchedGoalDebug resolves the tracked link and runs the
// goal's drawing methods, which append to the caller's buffers; plans add their own lines and
// label through DrawDebug. Ground heights are taken through GroundAt, which reads zero when there
// is no game.
RMAIGoal::GoalLink RMDebuggedGoal;
int32_t RMAIDebugRunMode = RMAIDebugPlay;

// Goals are matched by id, not by address. With an empty link no goal counts as watched, so
// RMAIDebugMayChoose holds none back.
bool RMIsDebuggedGoal(const RMAIGoal& goal)
{
    const RMAIGoal* watched = RMDebuggedGoal.Get();
    return watched != nullptr && watched->GetId() == goal.GetId();
}

// Ask once for each choice, since the call can change the state. With the state at act (3), the
// first call for the watched goal returns true and leaves pause (0); a second call then returns
// false.
bool RMAIDebugMayChoose(const RMAIGoal& goal, bool* skipped)
{
    // Cleared before any return, so a value left from an earlier choice cannot be taken for a
    // step.
    if (skipped != nullptr)
        *skipped = false;
    if (!RMIsDebuggedGoal(goal))
    {
        // If another goal chooses first, the pending act is gone and the watched goal finds pause.
        // A pending step is left alone here and waits for the watched goal.
        if (RMAIDebugRunMode == RMAIDebugAct)
            RMAIDebugRunMode = RMAIDebugPause;
        return true;
    }
    switch (RMAIDebugRunMode)
    {
    case RMAIDebugPlay:
        return true;
    case RMAIDebugAct:
        RMAIDebugRunMode = RMAIDebugPause;
        return true;
    case RMAIDebugStep:
        RMAIDebugRunMode = RMAIDebugPause;
        if (skipped != nullptr)
            *skipped = true;
        return false;
    // Pause lands here together with any number outside the enum, as the state is a plain integer.
    // skipped stays false, which tells the caller to wait.
    default:
        return false;
    }
}

namespace
{
// Heights above the ground of the point labels, the route lines and the region labels.
constexpr float POILabelHeight = 1.0f;
constexpr float RouteLineHeight = 0.1f;
constexpr float RegionLabelHeight = 0.25f;
// A route's label stands this far along its leaving direction; its line is drawn from just short
// of the point to just beyond the label.
constexpr float RouteLabelOffset = 1.5f;
constexpr float RouteLineNudge = 0.1f;
// A plan step's arrow and the half width of its cross-bar.
constexpr float PlanArrowLength = 0.2f;
constexpr float PlanCrossBarHalf = 2.0f;

float GroundAt(const RMGame* game, const VX5Vector& point)
{
    return game != nullptr ? game->GetTerrainHeight(point.x, point.y, false) : 0.0f;
}

// ground is the height at poi, sampled once by the caller and shared by all routes of that point.
// A route without a live end, or one not ready, adds nothing.
void DrawRoute(const RMGame* game, const RMAIPointOfInterest& poi, float ground, RMPOIRoute& route,
               RMAIDebugBuffers& buffers)
{
    const RMAIPointOfInterest* end = route.GetEnd().Get();
    if (end == nullptr || !route.IsReady())
        return;
    // For a point at (10, 20) and a direction of (1, 0) the label stands at (11.5, 20).
    const VX5Vector labelPoint = poi.GetPos() + route.GetDirection() * RouteLabelOffset;
    const float labelGround = GroundAt(game, labelPoint);
    const int32_t endId = static_cast<int32_t>(end->GetId());
    switch (route.GetState())
    {
    case RMPOIRoute::StateStraight:
        buffers.AddLabel(labelPoint, labelGround, VX5FormatString("RT:%d %.2f (St)", endId, route.GetStraightDistance()));
        break;
    case RMPOIRoute::StateLocalWalk:
        buffers.AddLabel(labelPoint, labelGround, VX5FormatString("RT:%d %.2f (Pa)", endId, route.GetLength()));
        break;
    // Any state other than the two above is drawn from its path segments and returns, so the
    // single straight line below is not added as well. The label needs the route's request, which
    // must exist in these states.
    default:
        buffers.AddLabel(labelPoint, labelGround,
                         VX5FormatString("RT:%d %.2f (Mv %d)", endId, route.GetStraightDistance(),
                                         static_cast<int32_t>(route.GetRequest()->GetID())));
        for (const VX5PathSegment* segment = route.GetPathSegments(); segment != nullptr; segment = segment->next)
            buffers.AddLine(segment->start, GroundAt(game, segment->start) + RouteLineHeight, segment->end,
                            GroundAt(game, segment->end) + RouteLineHeight);
        return;
    }
    const VX5Vector nudge(RouteLineNudge, RouteLineNudge);
    buffers.AddLine(poi.GetPos() - nudge, ground + RouteLineHeight, labelPoint + nudge, labelGround + RouteLineHeight);
}
} // namespace

// Appends to text and returns the same string. typeid on the object gives its dynamic type, so a
// derived goal shows its own class name.
std::string& RMAIGoal::GetDebugText(std::string& text)
{
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle hands back a malloc buffer, hence std::free as the deleter. If it fails, the
    // mangled name is printed instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    text += VX5FormatString("Goal: %d - %s\n", id, status == 0 && readable ? readable.get() : mangled);
    return text;
}

void RMAIGoal::DrawExtraDebug(RMAIDebugBuffers&) {}

void RMAIGoal::DrawPOIDebug(RMAIDebugBuffers& buffers)
{
    const RMGame* game = GetGame();
    for (RMAIPointOfInterest* poi : pois)
    {
        const float ground = GroundAt(game, poi->GetPos());
        const RMCmdObject* object = poi->GetObject().Get();
        buffers.AddLabel(poi->GetPos(), ground + POILabelHeight,
                         VX5FormatString("POI:%d (%d)", static_cast<int32_t>(poi->GetId()),
                                         object != nullptr ? static_cast<int32_t>(object->GetID()) : 0));
        // Land and water routes are kept in separate sets, so both are asked for.
        for (const bool water : {false, true})
            for (const auto& [endId, route] : poi->GetRoutes(water))
                DrawRoute(game, *poi, ground, *route, buffers);
    }
}

void RMAIGoal::DrawRegionDebug(RMAIDebugBuffers& buffers)
{
    const RMGame* game = GetGame();
    for (const auto& region : visitedOrder)
    {
        const RMPathRegion* path = region->GetRegion();
        // Without a path region there is no centre to stand the label at.
        if (path == nullptr)
            continue;
        const VX5Vector& centre = path->GetCenter();
        buffers.AddLabel(centre, GroundAt(game, centre) + RegionLabelHeight,
                         VX5FormatString("R:%d", static_cast<int32_t>(path->GetID())));
    }
}

void RMAIGoal::DrawDebug(RMAIDebugBuffers& buffers)
{
    // Links are resolved at drawing time, so a plan deleted since it was listed reads as null and
    // is passed over.
    const auto draw = [&buffers](const RMAIPlan* plan)
    {
        if (plan == nullptr)
            return;
        plan->AddDebugLines(buffers);
        plan->GetDebugText(buffers);
    };
    for (const PlanLink& plan : activePlans)
        draw(plan.Get());
    for (const auto& [score, plan] : scoredPlans)
        draw(plan.Get());
}

void RMAIPlan::GetDebugText(RMAIDebugBuffers& buffers) const
{
    // The first step with a live target also anchors the label, so a plan without one shows no
    // text at all.
    const auto first = std::find_if(steps.begin(), steps.end(), [](const std::unique_ptr<RMAISubPlan>& step)
                                    { return step->GetTarget().Get() != nullptr; });
    if (first == steps.end())
        return;
    std::string text = VX5FormatString("%d %s (%.3f)", static_cast<int32_t>(goalPlanNumber), name.c_str(), score);
    for (const std::unique_ptr<RMAISubPlan>& step : steps)
    {
        const RMEntityCommand* command = step->GetCommand();
        // The command's type name stands for its text until commands format their own.
        const std::string commandText = command != nullptr ? command->GetType()->GetSpec().typeName : "";
        const RMAIPointOfInterest* target = step->GetTarget().Get();
        const RMCmdObject* object = target != nullptr ? target->GetObject().Get() : nullptr;
        // An object target is listed by its id and a bare point by its coordinates; a step without
        // a target gets no line.
        if (object != nullptr)
            text += VX5FormatString("\n    %s %d", commandText.c_str(), static_cast<int32_t>(object->GetID()));
        else if (target != nullptr)
            text += VX5FormatString("\n    %s (%.2f, %.2f)", commandText.c_str(), target->GetPos().x,
                                    target->GetPos().y);
    }
    const VX5Vector& place = (*first)->GetTarget()->GetPos();
    const RMAIGoal* owner = goal.Get();
    buffers.AddLabel(place, GroundAt(owner != nullptr ? owner->GetGame() : nullptr, place), std::move(text));
}

void RMAIPlan::AddDebugLines(RMAIDebugBuffers& buffers) const
{
    const RMAIGoal* owner = goal.Get();
    const RMGame* game = owner != nullptr ? owner->GetGame() : nullptr;
    for (const std::unique_ptr<RMAISubPlan>& step : steps)
    {
        const RMAIPointOfInterest* target = step->GetTarget().Get();
        const RMEntityCommand* command = step->GetCommand();
        if (target == nullptr || command == nullptr)
            continue;
        const VX5Vector& direction = command->GetTargetDir();
        const float squared = direction.LengthSquared();
        // Only a direction of about unit length is drawn, roughly 0.99 to 1.01 long, which leaves
        // out a zero vector.
        if (squared < 0.98f || squared >= 1.02f)
            continue;
        const VX5Vector& at = target->GetPos();
        const float height = GroundAt(game, at) + RouteLineHeight;
        // The direction turned by a quarter. At (10, 20) with direction (1, 0) this is (0, 1): the
        // arrow ends at (10.2, 20) and the bar runs from (10, 18) to (10, 22).
        const VX5Vector across(-direction.y, direction.x);
        buffers.AddLine(at, height, at + direction * PlanArrowLength, height);
        buffers.AddLine(at - across * PlanCrossBarHalf, height, at + across * PlanCrossBarHalf, height);
    }
}

// The link is resolved once and the raw pointer serves all five calls, so no drawing method may
// delete the goal.
bool RMCollectWatchedGoalDebug(RMAIDebugBuffers& buffers, std::string& text)
{
    RMAIGoal* watched = RMDebuggedGoal.Get();
    if (watched == nullptr)
        return false;
    watched->DrawExtraDebug(buffers);
    watched->DrawDebug(buffers);
    watched->DrawPOIDebug(buffers);
    watched->DrawRegionDebug(buffers);
    watched->GetDebugText(text);
    return true;
}
