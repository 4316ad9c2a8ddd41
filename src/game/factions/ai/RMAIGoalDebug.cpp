// RMAIGoalDebug: the watched goal, the AI pause state and the rule of the plan choice.
#include "game/factions/ai/RMAIGoalDebug.h"

#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMCmdObject.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5StringUtils.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

RMAIGoal::GoalLink RMDebuggedGoal;
int32_t RMAIDebugRunMode = RMAIDebugPlay;

bool RMIsDebuggedGoal(const RMAIGoal& goal)
{
    const RMAIGoal* watched = RMDebuggedGoal.Get();
    return watched != nullptr && watched->GetId() == goal.GetId();
}

bool RMAIDebugMayChoose(const RMAIGoal& goal, bool* skipped)
{
    if (skipped != nullptr)
        *skipped = false;
    if (!RMIsDebuggedGoal(goal))
    {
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

float GroundAt(const RMGame* game, const VX5Vector& point)
{
    return game != nullptr ? game->GetTerrainHeight(point.x, point.y, false) : 0.0f;
}

void DrawRoute(const RMGame* game, const RMAIPointOfInterest& poi, float ground, RMPOIRoute& route,
               RMAIDebugBuffers& buffers)
{
    const RMAIPointOfInterest* end = route.GetEnd().Get();
    if (end == nullptr || !route.IsReady())
        return;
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

std::string& RMAIGoal::GetDebugText(std::string& text)
{
    int status = 0;
    const char* mangled = typeid(*this).name();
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
        if (path == nullptr)
            continue;
        const VX5Vector& centre = path->GetCenter();
        buffers.AddLabel(centre, GroundAt(game, centre) + RegionLabelHeight,
                         VX5FormatString("R:%d", static_cast<int32_t>(path->GetID())));
    }
}

void RMAIGoal::DrawDebug(RMAIDebugBuffers&)
{
    // The plans' own lines and labels come with their debug drawing; a plan draws nothing yet.
}
