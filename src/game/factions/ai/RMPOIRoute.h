// RMPOIRoute: the way from one point of interest to another, with its length and the direction it leaves in.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>

class RMAIPointOfInterest;
class RMAIRegion;
class RMGame;
class RMPathRequest;
class VX5PathSegment;

/*
 A route lives in its start point's land or water route map, keyed by the end point's id, and
 dies with it. Its state says how far it got: nothing yet, a straight line, a local walk, routed
 by the path finder, or failed. A route never blocks: the path finder answers on later frames,
 and the route answers 0 (not ready) meanwhile, 1 ready or 2 failed. When either end has moved
 by more than a squared distance of 0.3 since the last computation, the route starts again.

 The route holds one reference of its path request and gives it back when it goes or starts
 again; the game's path finder outlives the factions and their goals.
*/
class RMPOIRoute
{
public:
    using POILink = VX5PtrListIterTypes::tracked_iterator<RMAIPointOfInterest>;

    enum State : int32_t
    {
        StateNone = 0,
        StateStraight = 1,
        StateLocalWalk = 2,
        StateRouted = 3,
        StateFailed = 4
    };

    // A route is found again when an end moves further than this (squared distance).
    static constexpr float MoveResetDistanceSquared = 0.3f;
    // How far along the path the leaving direction is taken.
    static constexpr float DirectionLookAhead = 3.0f;
    // The local walk gives up beyond this length.
    static constexpr float LocalWalkLimit = 50.0f;

    // The local modes of FindPathToObject.
    enum Mode : int32_t
    {
        ModeStraight = 1,
        ModeWalk = 2,
        ModeMovePath = 3
    };

    RMPOIRoute(const POILink& start, const POILink& end, bool water);
    RMPOIRoute(const RMPOIRoute&) = delete;
    RMPOIRoute& operator=(const RMPOIRoute&) = delete;
    // Gives back the request and forgets the walk.
    virtual ~RMPOIRoute();

    // The route through the game's path finder (the path option is the width asked for): 0 while
    // the request runs, 1 ready, 2 failed. Two ends inside the same outermost container need no
    // request: length 0, direction (0, 1).
    int32_t RequestPath(RMGame& game, float pathOption);
    // A local route: mode 1 the straight line, mode 2 a walk over the regions up to 50.0 long.
    // Mode 3 raises "Cannot call calc move path with calcroute function.".
    int32_t FindPathToObject(RMGame& game, int32_t mode);
    // Straight or walked, or routed with a request that finished without failing.
    bool IsReady() const;
    // The request's path, or null.
    const VX5PathSegment* GetPathSegments() const;
    // Hands the reference of a request that found a path to the caller, who follows that path
    // now, and starts again with nothing; null, changing nothing, without such a request.
    RMPathRequest* TakeFoundPath();
    // The direction in which the route arrives: the stored one when it is a unit vector (squared
    // length from 0.98 up to, not including, 1.02), else the tangent at the end of the path, kept
    // from then on, else the stored one as it is.
    VX5Vector GetEndDirection();

    const POILink& GetStart() const { return start; }
    const POILink& GetEnd() const { return end; }
    int32_t GetState() const { return state; }
    bool IsWater() const { return water; }
    float GetLength() const { return length; }
    const VX5Vector& GetDirection() const { return direction; }
    const VX5Vector& GetStartPoint() const { return startPoint; }
    const VX5Vector& GetEndPoint() const { return endPoint; }
    float GetStraightDistance() const { return straightDistance; }
    RMPathRequest* GetRequest() const { return request; }

private:
    // Back to nothing: points, lengths and directions 0, no walk, the request given back.
    void Reset();
    void ReleaseRequest();
    // The best-first walk over the regions from the start point's region towards the end point.
    int32_t WalkRegions(RMGame& game);

    POILink start;
    POILink end;
    int32_t state = StateNone;
    VX5Vector startPoint;
    VX5Vector endPoint;
    bool water;
    float straightDistance = 0.0f;
    float length = 0.0f;
    VX5Vector direction;
    VX5Vector endDirection;
    std::list<std::unique_ptr<RMAIRegion>> walkRegions;
    RMPathRequest* request = nullptr;
};
