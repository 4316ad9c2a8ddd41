// VX5HermiteSegment: a cubic Hermite piece of a path.
#pragma once

#include "vx5/2d/VX5CubicSegment.h"

// The cubic Hermite curve from start with startTangent (firstVector) to end with endTangent
// (secondVector); Set takes (start, start tangent, end, end tangent).
class VX5HermiteSegment : public VX5CubicSegment
{
public:
    VX5HermiteSegment() = default;

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Hermite; }
    std::unique_ptr<VX5PathSegment> Clone() const override;

    const VX5Vector& StartTangent() const { return firstVector; }
    const VX5Vector& EndTangent() const { return secondVector; }

protected:
    VX5Vector PointAtParameter(float s) const override;
    VX5Vector TangentAtParameter(float s) const override;
};
