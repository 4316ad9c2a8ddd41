// RMAIGoal: the threat along a route walked in time, the move tracking of the watched brigades, and where a route first meets an enemy.
#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPOIMoveTrackingData.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// Route samples one unit apart when looking for a block.
constexpr float BlockScanStep = 1.0f;
// A listed brigade blocks a little beyond its own reach.
constexpr float BlockMargin = 1.0f;

float ChainLength(const VX5PathSegment* path)
{
    float length = 0.0f;
    for (const VX5PathSegment* segment = path; segment != nullptr; segment = segment->next)
        length += segment->length;
    return length;
}

// The first segment from cursor on that ends beyond the distance; null past every segment. The
// cursor stays on it, so a walk forward along the path searches each segment once.
const VX5PathSegment* SegmentAt(const VX5PathSegment*& cursor, float distance)
{
    // A distance on a joint belongs to the later segment: with two segments of length 5, distance
    // 5 gives the second and distance 10 gives null. A cursor that has run out stays null, so
    // distances must not go down from call to call.
    for (; cursor != nullptr; cursor = cursor->next)
        if (cursor->pathOffset + cursor->length > distance)
            return cursor;
    return nullptr;
}
} // namespace

// The item stays with the point as user data from one calculation to the next, so CalcRouteThreat
// resets it before use.
RMAIPOIMoveTrackingData* RMAIPointOfInterest::GetMoveTrackingData(bool create)
{
    if (auto* found = static_cast<RMAIPOIMoveTrackingData*>(FindUserData(DataTypeMoveTracking)))
        return found;
    if (!create)
        return nullptr;
    auto* made = new RMAIPOIMoveTrackingData(this);
    SetUserData(made);
    return made;
}

void RMAIPOIMoveTrackingData::Reset()
{
    influenceSum = 0.0f;
    const RMCmdObject* object = GetOwner()->GetObject().Get();
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
    {
        position = brigade->GetWorldPosition();
        direction = brigade->GetDirection();
        progress = brigade->pathDistance;
        return;
    }
    position = object != nullptr ? object->GetWorldPosition() : VX5Vector();
    direction = VX5Vector();
    progress = 0.0f;
}

// Moves only the tracked copy of the brigade; the brigade itself stays where it is. A brigade
// without a path keeps its tracked position.
void RMAIPOIMoveTrackingData::Advance(float days)
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(GetOwner()->GetObject().Get());
    if (brigade == nullptr || brigade->path == nullptr)
        return;
    // Progress stops at the end of the path: from 8 at speed 5, one day on a path of length 10
    // gives 10 and not 13.
    progress = std::min(progress + brigade->GetSpeed() * days, brigade->GetPathLength());
    brigade->path->PointAtDistance(progress, position);
    brigade->path->DirectionAtDistance(progress, direction);
}

// Plays the march forward in time: each round samples the influence of every point with a live
// object, then moves the watched brigades and the marcher on by one step. The influence, weighted
// by the step, is summed, divided by the time t reached at the end and added to the result, which
// the caller must therefore have set. With step 1 and endTime 3 there are three rounds and t ends
// at 4, so a steady influence of 8 adds 24 / 4 = 6.
int32_t RMAIGoal::CalcRouteThreat(RMAIGoal& goal, float* result, const VX5Vector& start, const VX5Vector& direction,
                                  const VX5PathSegment* path, void* context, float endTime, float step,
                                  InfluenceFunction influence, float extra)
{
    const bool debug = RMIsDebuggedGoal(goal);
    const float pathLength = ChainLength(path);
    VX5Vector position = start;
    VX5Vector heading = direction;
    float travelled = 0.0f;
    float t = step;
    // Every point's item is reset, a dead object's too, so that no old sum outlives its object.
    for (RMAIPointOfInterest* poi : goal.pois)
        poi->GetMoveTrackingData(true)->Reset();
    // A step that does not advance would sample for ever; it samples nothing, and adds nothing.
    const bool advances = step > 0.0f;
    if (advances && endTime >= step)
    {
        const VX5PathSegment* cursor = path;
        do
        {
            for (auto entry = goal.pois.begin(); entry != goal.pois.end(); ++entry)
            {
                RMAIPointOfInterest* poi = *entry;
                if (poi->GetObject().Get() == nullptr)
                    continue;
                const float value = influence(goal, context, &position, &heading, poi->GetSelf(), extra);
                RMAIPOIMoveTrackingData* tracking = poi->GetMoveTrackingData(true);
                tracking->influenceSum += step * value;
                // Moving after the sample means the first round sees every brigade where it stands
                // now.
                tracking->Advance(step);
            }
            travelled = std::min(travelled + step * RouteMarchPerDay, pathLength);
            // At the end of the path no segment is found, and position and heading keep their last
            // values for the remaining time.
            if (const VX5PathSegment* segment = SegmentAt(cursor, travelled))
            {
                segment->GetPointAt(travelled - segment->pathOffset, position);
                segment->GetDirectionAt(travelled - segment->pathOffset, heading);
            }
            t += step;
        } while (t <= endTime);
    }
    // Without an advancing step the tracking is taken as null, so nothing is divided by a step of
    // zero.
    for (RMAIPointOfInterest* poi : goal.pois)
        if (const RMAIPOIMoveTrackingData* tracking = advances ? poi->GetMoveTrackingData(false) : nullptr)
        {
            *result += tracking->influenceSum / t;
            if (debug)
                PlatformDebugOutput(VX5FormatString("\t%.2f (%d)\n", tracking->influenceSum,
                                                    static_cast<int32_t>(poi->GetId())));
        }
    return 1;
}

float RMAIGoal::CalcPOIInfluence(RMAIGoal& goal, void* context, const VX5Vector* position, const VX5Vector*,
                                 const POILink& poi, float)
{
    RMAIPointOfInterest* point = poi.Get();
    const RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    if (object == nullptr)
        return 0.0f;
    const RMAIPOIMoveTrackingData* tracking = point->GetMoveTrackingData(true);
    // The object is weighed at its tracked position of this round, not where it stands. The
    // context must be an RMAISubPlan, since the cast from a void pointer checks nothing.
    return CalcCombatInfluence(goal, static_cast<const RMAISubPlan*>(context), *position, *object,
                               tracking != nullptr ? tracking->position : point->GetPos());
}

// Gives the distance along the path at which the route first comes into the reach of a listed
// brigade, or -1 when it meets none. Coming into the target's reach first ends the scan, so what
// lies behind the target does not count.
int32_t RMAIGoal::FindRouteBlock(RMAIGoal&, float* result, const VX5PathSegment* path, float range,
                                 const std::list<POILink>& pois, const POILink& target)
{
    *result = -1.0f;
    if (path == nullptr)
        return 1;
    const float length = ChainLength(path);
    if (length <= 0.0f)
        return 1;
    const RMBrigade* targetBrigade = RMAIBrigadeOf(target);
    const uint32_t targetId = target.Get() != nullptr ? target->GetId() : 0;
    const float targetReach = targetBrigade != nullptr ? targetBrigade->GetRangeValue() + range : 0.0f;
    // The brigades that may block, each with the square of its reach, found once for the whole
    // scan: nothing moves while it runs.
    struct Blocker
    {
        const RMBrigade* brigade;
        float reachSquared;
    };
    std::vector<Blocker> blockers;
    blockers.reserve(pois.size());
    for (const POILink& poi : pois)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi);
        if (brigade == nullptr || (target.Get() != nullptr && poi->GetId() == targetId))
            continue;
        // Range value 3 and range 2 give a reach of 6, kept as 36; the target's own reach would be
        // 5, without the margin.
        const float reach = brigade->GetRangeValue() + range + BlockMargin;
        blockers.push_back({brigade, reach * reach});
    }
    const VX5PathSegment* cursor = path;
    for (float d = 0.0f; d < length; d += BlockScanStep)
    {
        const VX5PathSegment* segment = SegmentAt(cursor, d);
        if (segment == nullptr)
            continue;
        VX5Vector point;
        segment->GetPointAt(d - segment->pathOffset, point);
        // Tested before the blockers, so the target wins when both are in reach at the same
        // sample.
        if (targetBrigade != nullptr &&
            VX5Vector::DistanceSquared(point, targetBrigade->goalPos) < targetReach * targetReach)
            return 1;
        for (const Blocker& blocker : blockers)
            if (VX5Vector::DistanceSquared(point, blocker.brigade->goalPos) < blocker.reachSquared)
            {
                *result = d;
                return 1;
            }
    }
    return 1;
}
