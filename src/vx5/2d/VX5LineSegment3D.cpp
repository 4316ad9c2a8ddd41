// VX5LineSegment3D: a straight segment's setters and geometry in space.
#include "vx5/2d/VX5LineSegment3D.h"

// Keeps a segment in space as two ends with a cached length and direction. The setters change the
// ends first and then refresh both cached values through Recompute, since the queries read them
// without checking the ends again.
void VX5LineSegment3D::SetPoints(float x1, float y1, float z1, float x2, float y2, float z2)
{
    start = VX5Vector3D(x1, y1, z1);
    end = VX5Vector3D(x2, y2, z2);
    Recompute();
}

void VX5LineSegment3D::Recompute()
{
    direction = end - start;
    // Measured before the division below, while direction still holds the full difference.
    length = direction.Length();
    // Equal ends keep the zero difference rather than dividing by a length of 0.
    if (length > 0.0f)
        direction = VX5Vector3D(direction.x / length, direction.y / length, direction.z / length);
}

std::unique_ptr<VX5PathSegment3D> VX5LineSegment3D::Clone() const
{
    return std::unique_ptr<VX5PathSegment3D>(new VX5LineSegment3D(*this));
}

void VX5LineSegment3D::ExtendToEndOf(const VX5PathSegment3D& other)
{
    end = other.end;
    Recompute();
}

void VX5LineSegment3D::TruncateAt(float distance)
{
    VX5Vector3D point;
    end = GetPointAt(distance, point);
    Recompute();
}

void VX5LineSegment3D::SpanSegments(const VX5PathSegment3D& first, const VX5PathSegment3D& last)
{
    SetPoints(first.start.x, first.start.y, first.start.z, last.end.x, last.end.y, last.end.z);
}

VX5Vector3D& VX5LineSegment3D::GetPointAt(float distance, VX5Vector3D& out) const
{
    if (length == 0.0f)
    {
        out = start;
        return out;
    }
    // The ratio is not clamped: ends (0, 0, 0) and (0, 0, 4) at distance 6 give 1.5 and the point
    // (0, 0, 6), so TruncateAt can also lengthen the segment.
    out = start + (end - start) * (distance / length);
    return out;
}

VX5Vector3D& VX5LineSegment3D::GetDirectionAt(float /*distance*/, VX5Vector3D& out) const
{
    out = direction;
    return out;
}

VX5Vector3D& VX5LineSegment3D::GetNormalAt(float /*distance*/, VX5Vector3D& out) const
{
    out = VX5Vector3D(-direction.y, direction.x, direction.z);
    return out;
}
