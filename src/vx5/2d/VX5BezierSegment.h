// VX5BezierSegment: a cubic Bezier piece of a path.
#pragma once

#include "vx5/2d/VX5CubicSegment.h"

// The cubic Bezier curve from start to end with the control points firstControl (firstVector)
// and secondControl (secondVector); Set takes (start, first control, end, second control).
class VX5BezierSegment : public VX5CubicSegment
{
public:
    VX5BezierSegment() = default;

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Bezier; }
    std::unique_ptr<VX5PathSegment> Clone() const override;

    const VX5Vector& FirstControl() const { return firstVector; }
    const VX5Vector& SecondControl() const { return secondVector; }

protected:
    // In polynomial form per coordinate: a·s³ + b·s² + c·s + start.
    VX5Vector PointAtParameter(float s) const override;
    VX5Vector TangentAtParameter(float s) const override;

private:
    void Coefficients(VX5Vector& a, VX5Vector& b, VX5Vector& c) const;
};
