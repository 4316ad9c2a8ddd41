// VX5LineSegment: the straight path segment.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

// A straight segment from start to end with its fixed unit direction. Points and directions are
// not clamped: a line carries on past its ends. A line of length 0 gives non-finite points.
class VX5LineSegment : public VX5PathSegment
{
public:
    VX5LineSegment() = default;

    // Sets the ends and works out the length and the direction; a line of length 0 keeps the
    // zero difference as its direction.
    void SetPoints(float x1, float y1, float x2, float y2);

    VX5Vector& GetPointAt(float distance, VX5Vector& out) const override;
    VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const override;

    // The unit vector from start to end.
    VX5Vector direction{0.0f, 0.0f};
};
