// RMTestMover: a mover whose answers a test sets, and chains of line segments.
#pragma once

#include "game/units/RMMobileObject.h"
#include "vx5/2d/VX5LineSegment.h"

#include <memory>
#include <vector>

// A mover standing at position with every answer a field: a brigade-like walker (needsPath true)
// or a unit-like one (false). SetGoal takes the point as its position unless refuse is set, and
// logs it; CheckGoal logs the request.
class RMTestMover : public RMMobileObject
{
public:
    explicit RMTestMover(RMApp* application) : RMWorldObject(application), RMMobileObject(application) {}

    VX5Vector& GetPosition(VX5Vector& out) const override { return out = position; }
    RMPathRegion* GetRegion() const override { return region; }
    float GetSpeed() const override { return wantedSpeed; }
    VX5Vector& GetDirection(VX5Vector& out) const override { return out = facing; }
    VX5Vector& GetGoal(VX5Vector& out) const override { return out = goal; }
    VX5Vector& GetGroupPosition(VX5Vector& out) const override { return out = position; }
    int32_t SetGoal(const VX5Vector& point) override
    {
        steps.push_back(point);
        if (refuse)
            return 0;
        position = point;
        return 1;
    }
    bool CanMove() const override { return canMove; }
    float GetDirectionDot(const VX5Vector& v) const override { return (1.0f - facing.Dot(v)) * 0.5f * 0.2f; }
    bool IsWaterborne() const override { return false; }
    int32_t GetMovementClass() const override { return movementClass; }
    bool NeedsPath(float squaredDistance) const override { return needsPath && squaredDistance > pathBeyond; }
    bool TestStateC() const override { return pursuing; }
    void CheckGoal(RMPathRequest* request) override { failed.push_back(request); }

    // One update of a frame: the movement, then the stamp as the schedulers set it.
    void Step()
    {
        UpdateMovement();
        StampUpdateTime();
    }

    VX5Vector position;
    VX5Vector goal;
    VX5Vector facing{1.0f, 0.0f};
    RMPathRegion* region = nullptr;
    float wantedSpeed = 10.0f;
    int32_t movementClass = 0;
    bool needsPath = true;
    // The squared goal distance beyond which a brigade-like mover keeps to its path.
    float pathBeyond = 0.3f;
    bool canMove = true;
    bool refuse = false;
    bool pursuing = false;
    std::vector<VX5Vector> steps;
    std::vector<RMPathRequest*> failed;
};

// A chain of lines through the points, offsets continuing.
inline std::unique_ptr<VX5PathSegment> LineChain(const std::vector<VX5Vector>& points)
{
    std::unique_ptr<VX5PathSegment> head;
    for (size_t k = 1; k < points.size(); ++k)
    {
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
        if (head == nullptr)
            head = std::move(line);
        else
            head->GetLast()->InsertAfter(std::move(line));
    }
    return head;
}

