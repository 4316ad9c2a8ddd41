// VX5LineSegment: setting a line's ends, and its point and direction at a distance.
#include "vx5/2d/VX5LineSegment.h"

void VX5LineSegment::SetPoints(float x1, float y1, float x2, float y2)
{
    start = VX5Vector(x1, y1);
    end = VX5Vector(x2, y2);
    const VX5Vector difference = end - start;
    length = difference.Length();
    direction = difference;
    if (length > 0.0f)
        direction = VX5Vector(difference.x / length, difference.y / length);
}

VX5Vector& VX5LineSegment::GetPointAt(float distance, VX5Vector& out) const
{
    VX5Vector along = end - start;
    along *= distance / length;
    out = start + along;
    return out;
}

VX5Vector& VX5LineSegment::GetDirectionAt(float /*distance*/, VX5Vector& out) const
{
    out = direction;
    return out;
}
