// VX5SplineSegment: a Catmull-Rom piece of a path.
#pragma once

#include "vx5/2d/VX5CubicSegment.h"

// The Catmull-Rom curve from start to end, shaped by the point before start (firstVector,
// previousPoint) and the point after end (secondVector, nextPoint); Set takes (start, previous
// point, end, next point).
class VX5SplineSegment : public VX5CubicSegment
{
public:
    VX5SplineSegment() = default;

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Spline; }
    std::unique_ptr<VX5PathSegment> Clone() const override;

    const VX5Vector& PreviousPoint() const { return firstVector; }
    const VX5Vector& NextPoint() const { return secondVector; }

protected:
    VX5Vector PointAtParameter(float s) const override;
    VX5Vector TangentAtParameter(float s) const override;
};
