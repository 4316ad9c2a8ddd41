// RMMobileObject: the mover's life, its path and requests, and its movement update.
#include "game/units/RMMobileObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"

#include <algorithm>
#include <cmath>

namespace
{
// Squared distance from the path point that counts as off the path, and the normal drift limit.
constexpr float OffPathLimit = 0.01f;
// The drift limit while the object pursues a moving goal.
constexpr float PursuitDriftLimit = 4.0f;
// The drift limit's share of the squared goal distance.
constexpr float DriftGoalFactor = 0.0625f;
// The cosine limit of re-aiming and of a pursuer's straight extension.
constexpr float AimCosine = 0.707f;
// The path kept on a drift.
constexpr float DriftKeep = 2.0f;
// The path left ahead below which the path grows.
constexpr float GrowAhead = 1.5f;
// The squared end-to-goal distance from which a new piece is requested rather than a line.
constexpr float StraightPieceLimit = 0.5f;
// The path kept short of its end for the start distance.
constexpr float StartShortOfEnd = 0.1f;
} // namespace

RMMobileObject::~RMMobileObject()
{
    DropPendingRequests();
    // The chain frees its segments in a loop when its head goes.
    path.reset();
    widthMarkers.clear();
}

void RMMobileObject::AppendPathSegments(std::unique_ptr<VX5PathSegment> chain)
{
    RMPathFinder::JoinSegmentChains(path, std::move(chain));
}

void RMMobileObject::ClearPath()
{
    path.reset();
    pathDistance = 0.0f;
    ClearWidthMarkers();
}

void RMMobileObject::ClearWidthMarkers()
{
    widthMarkers.clear();
    markedDistance = 0.0f;
}

void RMMobileObject::DropPendingRequests()
{
    for (RMPathRequest* request : pendingRequests)
        request->Release();
    pendingRequests.clear();
}

bool RMMobileObject::IsBlocked(const VX5Vector& from, const VX5Vector& to) const
{
    const RMGame* game = GetGame();
    return game == nullptr || game->IsLineBlocked(from, to, GetRegion(), GetMovementFlags(), nullptr, nullptr);
}

void RMMobileObject::UpdateMovement()
{
    VX5Vector position;
    VX5Vector goal;
    GetMoverPosition(position);
    GetGoal(goal);
    TakeFinishedRequests();
    DropOrReaimPath(position, goal);
    GrowPath(position, goal);
    Move(position, goal);
}

void RMMobileObject::TakeFinishedRequests()
{
    // Strictly in order: a request still running keeps every younger one waiting.
    while (!pendingRequests.empty())
    {
        RMPathRequest* request = pendingRequests.front();
        if (request->GetState() != RMPathRequest::StateDone)
            return;
        if (request->IsFailed())
            CheckGoal(request);
        else if (std::unique_ptr<VX5PathSegment> chain = request->TakeSegments(); chain != nullptr)
        {
            AppendPathSegments(std::move(chain));
            pathDistance = std::min(pathDistance, GetPathLength());
        }
        request->Release();
        pendingRequests.pop_front();
    }
}

void RMMobileObject::DropOrReaimPath(const VX5Vector& position, const VX5Vector& goal)
{
    const float goalDistance = VX5Vector::DistanceSquared(goal, position);
    // A free straight line to a goal the object need not keep a path for.
    if ((path != nullptr || !pendingRequests.empty()) && !NeedsPath(goalDistance) && !IsBlocked(position, goal))
    {
        ClearPath();
        DropPendingRequests();
        return;
    }
    if (path == nullptr || !pendingRequests.empty())
        return;
    // Strayed from the path with a wall between.
    VX5Vector onPath;
    GetPointOnPath(onPath, 0.0f, 0.0f);
    if (VX5Vector::DistanceSquared(onPath, position) > OffPathLimit && IsBlocked(position, onPath))
    {
        ClearPath();
        return;
    }
    // The goal has moved away from the path's end.
    const bool pursuing = TestStateC();
    const float limit = std::min(pursuing ? PursuitDriftLimit : OffPathLimit, goalDistance * DriftGoalFactor);
    VX5Vector end;
    path->GetEndPoint(end);
    if (VX5Vector::DistanceSquared(end, goal) <= limit)
        return;
    VX5Vector endDirection;
    path->GetEndDirection(endDirection);
    const VX5Vector toGoal = VX5Vector::DirectionTo(end, goal);
    if (!pursuing && (goal - position).Dot(end - position) <= 0.0f && toGoal.Dot(endDirection) >= AimCosine)
        ClearPath();
    else
        TrimPath(DriftKeep);
    return;
}

void RMMobileObject::GrowPath(const VX5Vector& position, const VX5Vector& goal)
{
    if (!pendingRequests.empty())
        return;
    const float length = GetPathLength();
    if (path != nullptr && length > pathDistance + GrowAhead)
        return;
    VX5Vector end = position;
    if (path != nullptr)
        path->GetEndPoint(end);
    if (end == goal)
        return;
    const bool blocked = IsBlocked(end, goal);
    if (!blocked && !NeedsPath(VX5Vector::DistanceSquared(goal, position)))
        return;
    if (blocked || VX5Vector::DistanceSquared(end, goal) >= StraightPieceLimit)
        RequestPath(end, goal);
    else
        ExtendStraight(end, goal);
}

void RMMobileObject::ExtendStraight(const VX5Vector& end, const VX5Vector& goal)
{
    if (path != nullptr && path->GetLast()->TryExtendTo(goal))
        return;
    const VX5Vector toGoal = VX5Vector::DirectionTo(end, goal);
    VX5Vector facing;
    GetDirection(facing);
    const float alignment = facing.Dot(toGoal);
    if (TestStateC() && alignment <= AimCosine)
        return;
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(end.x, end.y, goal.x, goal.y);
    // Turned about: the old path is of no use.
    if (alignment <= 0.0f)
        ClearPath();
    if (path == nullptr)
        path = std::move(line);
    else
        path->GetLast()->InsertAfter(std::move(line));
}

void RMMobileObject::RequestPath(const VX5Vector& start, const VX5Vector& goal)
{
    RMGame* game = GetGame();
    RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr;
    // A goal closed to the object's medium is never asked for.
    if (finder == nullptr || game->IsPositionBlocked(goal, GetRegion(), GetMovementFlags()))
        return;
    RMPathRequest* request =
        finder->CreatePath(start, goal, IsWaterborne(), GetPathWidth(), true, true, true, RequestLabel);
    // The finder's first reference is this object's.
    pendingRequests.push_back(request);
    if (IsKindOf(KindBrigade))
        if (auto* brigade = dynamic_cast<RMBrigade*>(this); brigade != nullptr)
            request->GetObjectTest() = {&RMBrigade::TestPathRegion, brigade};
}

void RMMobileObject::Move(const VX5Vector& position, const VX5Vector& goal)
{
    const RMGame* game = GetGame();
    if (game == nullptr || game->GetGameTime().IsPaused() || game->GetGameTime().IsSystemPaused() || !CanMove())
        return;
    const float days = GetDaysSinceUpdate();
    const float length = GetPathLength();
    if (path != nullptr && length > pathDistance)
    {
        if (pathDistance <= 0.0f)
        {
            VX5Vector direction(0.0f, 1.0f);
            path->FindDirectionAtDistance(pathDistance, direction);
            pathDistance = std::min(GetDirectionDot(direction), std::max(0.0f, length - StartShortOfEnd));
        }
        speed = ChangeSpeed(GetSpeed(), days);
        if (speed <= 0.0f)
            return;
        const float step = std::min(speed * days, length - pathDistance);
        VX5Vector target;
        GetPointOnPath(target, step, 0.0f);
        if (SetGoal(target) == 1)
            pathDistance += step;
        else
            TrimPath(0.0f);
        return;
    }
    const float distance = VX5Vector::DistanceSquared(goal, position);
    if (distance == 0.0f || NeedsPath(distance) || !pendingRequests.empty() || IsBlocked(position, goal))
    {
        speed = 0.0f;
        return;
    }
    ClearPath();
    speed = ChangeSpeed(GetSpeed(), days);
    const VX5Vector direction = VX5Vector::DirectionTo(position, goal);
    SetGoal(position + direction * std::min(std::sqrt(distance), speed * days));
}
