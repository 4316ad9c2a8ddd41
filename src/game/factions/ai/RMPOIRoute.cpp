// RMPOIRoute: the route between two points of interest, through the path finder or found locally.
#include "game/factions/ai/RMPOIRoute.h"

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// The container that holds the object, and the one that holds that, up to the outermost; null
// when nothing holds the object. The walk stops at a chain that loops.
RMCmdObject* OutermostContainer(const RMCmdObject& object)
{
    RMCmdObject* outermost = nullptr;
    const RMCmdObject* current = &object;
    // The comparison with the object below catches only a loop that returns to the start; the
    // limit of 16 steps ends a loop higher up. For A held by B held by C the walk gives C.
    for (int step = 0; step < 16; ++step)
    {
        RMCmdObject* container = current->containerLink.Get();
        if (container == nullptr || container == &object)
            break;
        outermost = container;
        current = container;
    }
    return outermost;
}

// Where a route meets an object: a building's route point, the entrance its brigades use; a
// city's exit towards the other end of the route (its position when it has none for that
// medium); any other object the point it had.
VX5Vector EndPointOf(RMCmdObject& object, const VX5Vector& point, const VX5Vector& towards, bool water)
{
    if (object.IsKindOf(RMWorldObject::KindBuilding))
    {
        VX5Vector entrance;
        VX5Vector direction;
        float width = 0.0f;
        uint32_t gate = 0;
        object.GetExitPosition(point, false, entrance, direction, width, gate);
        return entrance;
    }
    if (object.IsKindOf(RMWorldObject::KindCity))
    {
        VX5Vector exit;
        VX5Vector direction;
        uint32_t index = 0;
        if (static_cast<const RMCity&>(object).FindExit(towards, exit, direction, index, water, false) != 0)
            return exit;
        return object.GetWorldPosition();
    }
    return point;
}

// The unit vector from a towards b; (0, 0) when they coincide.
VX5Vector Towards(const VX5Vector& a, const VX5Vector& b)
{
    // The test for a positive distance keeps coinciding points from dividing by zero; callers read
    // (0, 0) as no direction.
    const float distance = VX5Vector::Distance(a, b);
    return distance > 0.0f ? (b - a) * (1.0f / distance) : VX5Vector();
}
} // namespace

RMPOIRoute::RMPOIRoute(const POILink& start, const POILink& end, bool water) : start(start), end(end), water(water) {}

RMPOIRoute::~RMPOIRoute()
{
    ReleaseRequest();
    walkRegions.clear();
}

void RMPOIRoute::ReleaseRequest()
{
    // The pointer is cleared after the release, so a second call, as from the destructor after
    // Reset, gives nothing back twice.
    if (request != nullptr)
        request->Release();
    request = nullptr;
}

void RMPOIRoute::Reset()
{
    state = StateNone;
    startPoint = endPoint = direction = endDirection = VX5Vector();
    straightDistance = length = 0.0f;
    walkRegions.clear();
    ReleaseRequest();
}

// Meant to be called again and again: the first call places the request and answers 0, and later
// calls poll that request until it is done, then work out length and direction from it.
int32_t RMPOIRoute::RequestPath(RMGame& game, float pathOption)
{
    const RMAIPointOfInterest* from = start.Get();
    const RMAIPointOfInterest* to = end.Get();
    if (from == nullptr || to == nullptr)
        return 2;
    VX5Vector first = from->GetPos();
    VX5Vector last = to->GetPos();
    RMCmdObject* startObject = from->GetObject().Get();
    RMCmdObject* endObject = to->GetObject().Get();
    if (startObject != nullptr)
    {
        // An object that is held by others starts its route where its outermost container stands,
        // so from here on the container takes its place.
        if (RMCmdObject* container = OutermostContainer(*startObject))
            startObject = container;
        // The start is already its outermost container here, or itself when nothing holds it, so
        // this also matches an end that lies inside the start object. An end that nothing holds
        // gives null and cannot match.
        if (endObject != nullptr && OutermostContainer(*endObject) == startObject)
        {
            // Both ends inside the same container: there is no way to go.
            Reset();
            state = StateRouted;
            direction = VX5Vector(0.0f, 1.0f);
            startPoint = endPoint = from->GetPos();
            return 1;
        }
        first = EndPointOf(*startObject, first, to->GetPos(), water);
    }
    // The start point is settled first because a city at the end picks its exit towards it; the
    // start in turn could only aim at the plain position of the end.
    if (endObject != nullptr)
        last = EndPointOf(*endObject, last, first, water);

    // The limit is a squared distance, so an end may drift by about 0.55: a move of 0.5 gives 0.25
    // and keeps the route, one of 0.6 gives 0.36 and drops it. After the reset the request is
    // null, so the same call goes on to place a new one. While a request runs the state is none,
    // and the test is passed over.
    if (state != StateNone && (VX5Vector::DistanceSquared(first, startPoint) > MoveResetDistanceSquared ||
                               VX5Vector::DistanceSquared(last, endPoint) > MoveResetDistanceSquared))
        Reset();
    if (request == nullptr)
    {
        RMPathFinder* finder = game.GetPathFinder();
        if (finder == nullptr)
            VX5_THROW(VX5Exception, L"Cannot route without a path finder.");
        // The points are stored as the request gets them, since later calls measure movement
        // against them.
        startPoint = first;
        endPoint = last;
        const RMAIGoal* goal = from->GetGoal();
        const std::string label = VX5FormatString(RMPathRequest::LabelAIRoute, goal != nullptr ? goal->GetId() : 0,
                                                  static_cast<int32_t>(from->GetId()), static_cast<int32_t>(to->GetId()));
        request = finder->CreatePath(startPoint, endPoint, water, pathOption, true, true, true, label);
        state = StateNone;
        return 0;
    }
    if (request->GetState() != RMPathRequest::StateDone)
    {
        state = StateNone;
        return 0;
    }
    // Failure is asked only once the request is done. The failed request is kept, so further calls
    // answer 2 without a new search until an end moves far enough for the reset above.
    if (request->IsFailed())
    {
        state = StateFailed;
        return 2;
    }
    // Length and direction are worked out once and then kept; a zero length or a (0, 0) direction
    // counts as not yet known.
    if (!(length > 0.0f && (direction.x != 0.0f || direction.y != 0.0f)))
    {
        if (const VX5PathSegment* segments = request->GetSegments())
        {
            length = segments->GetChainLength();
            VX5Vector ahead;
            // The leaving direction aims at a point up to 3.0 along the path, which evens out a
            // short first bend. A path of length 2.0 is cut to its own end by the minimum.
            segments->PointAtDistance(std::min(DirectionLookAhead, length), ahead);
            direction = Towards(startPoint, ahead);
        }
        else
        {
            // Without segments the length is only the straight distance, and the direction leads
            // to the first edge of the route, or straight to the end when there is no such edge.
            length = VX5Vector::Distance(startPoint, endPoint);
            const std::vector<RMPathEdge*>& route = request->GetRoute();
            direction = route.empty() || route.front() == nullptr
                            ? Towards(startPoint, endPoint)
                            : Towards(startPoint, route.front()->ClosestPoint(startPoint, 0.0f));
        }
    }
    state = StateRouted;
    return 1;
}

int32_t RMPOIRoute::FindPathToObject(RMGame& game, int32_t mode)
{
    const RMAIPointOfInterest* from = start.Get();
    const RMAIPointOfInterest* to = end.Get();
    if (from == nullptr || to == nullptr)
        return 2;
    VX5Vector last = to->GetPos();
    if (RMCmdObject* endObject = to->GetObject().Get(); endObject != nullptr && endObject->IsKindOf(RMWorldObject::KindCity))
        last = EndPointOf(*endObject, last, startPoint, water);
    if (state != StateNone && (VX5Vector::DistanceSquared(from->GetPos(), startPoint) > MoveResetDistanceSquared ||
                               VX5Vector::DistanceSquared(last, endPoint) > MoveResetDistanceSquared))
        Reset();
    endPoint = last;

    // Only RequestPath sets the failed state. It holds for each mode until a moved end resets the
    // route.
    if (state == StateFailed)
        return 2;
    // A finished walk also serves a request for the straight line, but a straight line does not
    // serve a request for a walk, which is then searched for.
    if ((state == StateLocalWalk && (mode == ModeStraight || mode == ModeWalk)) ||
        (state == StateStraight && mode == ModeStraight))
        return 1;
    // A route held by the path finder answers whatever mode is asked, so mode 3 raises only when
    // neither this branch nor an earlier one has returned.
    if (state == StateRouted && request != nullptr)
    {
        if (request->GetState() != RMPathRequest::StateDone)
            return 0;
        const VX5PathSegment* segments = request->GetSegments();
        // Segments are required here, unlike in RequestPath, which can make do with the edges of
        // the route.
        if (request->IsFailed() || segments == nullptr)
            return 2;
        length = segments->GetChainLength();
        segments->DirectionAtDistance(0.0f, direction);
        return 1;
    }
    if (mode == ModeMovePath)
        VX5_THROW(VX5Exception, L"Cannot call calc move path with calcroute function.");

    startPoint = from->GetPos();
    endPoint = to->GetPos();
    straightDistance = VX5Vector::Distance(startPoint, endPoint);
    direction = Towards(startPoint, endPoint);
    // A straight line arrives in the direction it leaves in. As this is a unit vector unless the
    // points coincide, GetEndDirection returns it without looking at a path.
    endDirection = direction;
    if (mode == ModeStraight)
    {
        state = StateStraight;
        return 1;
    }
    if (mode != ModeWalk)
        return 2;
    return WalkRegions(game);
}

// Relies on FindPathToObject having just set the two points, the straight distance and the
// direction, and on both links being live, as they are followed without a test.
int32_t RMPOIRoute::WalkRegions(RMGame& game)
{
    RMPathRegion* startRegion = start->GetRegion();
    RMPathRegion* endRegion = end->GetRegion();
    const auto crossesBoundary = [&game](const VX5Vector& a, const VX5Vector& b, RMPathRegion* from) {
        return game.IsLineBlocked(a, b, from, 2, nullptr, nullptr);
    };
    length = straightDistance;
    if (straightDistance > LocalWalkLimit || startRegion == nullptr)
        return 2;
    if (!crossesBoundary(startPoint, endPoint, startRegion))
    {
        state = StateLocalWalk;
        return 2;
    }
    // This length stays in place when the walk finds nothing.
    length = LocalWalkLimit;
    // The list owns the entries, while the open list and the parent links hold plain pointers into
    // it. Nothing may be removed from it before the walk ends.
    walkRegions.clear();
    std::list<RMAIRegion*> open;
    std::vector<const RMPathRegion*> closed;
    walkRegions.push_back(std::make_unique<RMAIRegion>(startRegion, 0.0f, -1, nullptr));
    open.push_back(walkRegions.back().get());
    while (!open.empty())
    {
        RMAIRegion* entry = open.front();
        open.pop_front();
        RMPathRegion& region = *entry->GetRegion();
        // A region is closed when it is taken out, not when it is put in, so it can wait in the
        // open list more than once, reached over different edges.
        closed.push_back(&region);
        const bool isStart = entry->GetParent() == nullptr;
        for (const auto& edge : region.GetEdges())
        {
            RMPathRegion* neighbour = edge->GetNeighbour();
            // Skips edges with nothing behind them, the edge the walk came in by, and regions
            // already taken out. The start entry has -1 as its entry edge.
            if (neighbour == nullptr || static_cast<int32_t>(edge->GetIndex()) == entry->GetEntryEdge() ||
                std::find(closed.begin(), closed.end(), neighbour) != closed.end())
                continue;
            // The walk crosses only regions flagged as land and not as city. The end's own region
            // is exempt, so an end inside a city can still be reached.
            if (neighbour != endRegion &&
                ((neighbour->GetFlags() & RMPathRegion::FlagCity) != 0 || (neighbour->GetFlags() & RMPathRegion::FlagLand) == 0))
                continue;
            const VX5Vector midpoint = edge->GetMidpoint();
            const VX5Vector entryPoint =
                isStart ? startPoint : region.GetEdge(static_cast<uint32_t>(entry->GetEntryEdge())).GetMidpoint();
            // The walk ends at the first edge from which the end is in its region or in plain
            // line, without comparing further candidates, so the result need not be the shortest
            // way.
            if (neighbour == endRegion || !crossesBoundary(midpoint, endPoint, neighbour))
            {
                length = (isStart ? VX5Vector::Distance(startPoint, midpoint) : entry->GetDistance()) +
                         VX5Vector::Distance(midpoint, endPoint);
                if (isStart)
                    direction = Towards(startPoint, midpoint);
                else
                {
                    // The first edge crossed: the entry edge of the walk's entry whose parent is the start.
                    const RMAIRegion* first = entry;
                    // Climbs until the parent is the start entry, which has no parent itself. For
                    // start, A, B with B as the entry, it moves from B to A and stops, and A's
                    // entry edge is the first one crossed.
                    while (first != nullptr && first->GetParent() != nullptr && first->GetParent()->GetParent() != nullptr)
                        first = first->GetParent();
                    if (first == nullptr || first->GetParent() == nullptr)
                        VX5_THROW(VX5Exception, L"Error finding path from plan point to object of interest.");
                    direction = Towards(
                        startPoint, first->GetRegion()->GetEdge(static_cast<uint32_t>(first->GetEntryEdge())).GetMidpoint());
                }
                state = StateLocalWalk;
                return 1;
            }
            // Distances add up from midpoint to midpoint. An entry at 20 with a leg of 15 gives 35
            // and is kept; with a leg of 30 it gives 50, which is not below the limit, and is
            // dropped.
            const float distance = entry->GetDistance() + VX5Vector::Distance(entryPoint, midpoint);
            if (!(distance < LocalWalkLimit))
                continue;
            // Edges are numbered within their region, so the neighbour needs its own index for the
            // shared edge, not the index used on this side.
            const RMPathEdge* facing = neighbour->FindEdgeTo(&region);
            walkRegions.push_back(std::make_unique<RMAIRegion>(
                neighbour, distance, facing != nullptr ? static_cast<int32_t>(facing->GetIndex()) : -1, entry));
            RMAIRegion* added = walkRegions.back().get();
            // The estimate is the way so far plus the straight line to the end. Inserting before
            // the first larger estimate keeps the lowest in front, and equal ones in the order
            // they came.
            added->SetEstimate(distance + VX5Vector::Distance(midpoint, endPoint));
            const auto later = std::find_if(open.begin(), open.end(),
                                            [added](const RMAIRegion* other) { return other->GetEstimate() > added->GetEstimate(); });
            open.insert(later, added);
        }
    }
    // The state is left as it was, so a later call can search again.
    return 2;
}

bool RMPOIRoute::IsReady() const
{
    if (state == StateStraight || state == StateLocalWalk)
        return true;
    return state == StateRouted && request != nullptr && request->HasSucceeded();
}

const VX5PathSegment* RMPOIRoute::GetPathSegments() const
{
    return request != nullptr ? request->GetSegments() : nullptr;
}

RMPathRequest* RMPOIRoute::TakeFoundPath()
{
    if (!IsReady() || request == nullptr || request->GetSegments() == nullptr)
        return nullptr;
    RMPathRequest* taken = request;
    // Cleared before Reset, which would otherwise release the reference that the caller is about
    // to receive.
    request = nullptr;
    Reset();
    return taken;
}

VX5Vector RMPOIRoute::GetEndDirection()
{
    // A stored (0.6, 0.8) gives 1.0 and is returned at once. After a reset the vector is (0, 0),
    // so the path is asked instead, and its answer is written to the member.
    const float squared = endDirection.x * endDirection.x + endDirection.y * endDirection.y;
    if (squared >= 0.98f && squared < 1.02f)
        return endDirection;
    if (const VX5PathSegment* segments = GetPathSegments())
    {
        segments->GetLast()->GetEndDirection(endDirection);
    }
    return endDirection;
}
