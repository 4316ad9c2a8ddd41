// VX5LineSegment: a line's geometry, its edits and its stream fields.
#include "vx5/2d/VX5LineSegment.h"

#include "vx5/files/VX5File.h"

// Keeps a straight segment as two ends plus a cached length and unit direction. The edits change
// the ends and then go through Recompute, because the point, direction and distance queries rely
// on the cached values. Reading the stream fields restores just the direction.
void VX5LineSegment::SetPoints(float x1, float y1, float x2, float y2)
{
    start = VX5Vector(x1, y1);
    end = VX5Vector(x2, y2);
    Recompute();
}

void VX5LineSegment::Recompute()
{
    const VX5Vector difference = end - start;
    length = difference.Length();
    direction = difference;
    // A line of length 0 keeps the zero difference rather than dividing by its length.
    if (length > 0.0f)
        direction = VX5Vector(difference.x / length, difference.y / length);
}

std::unique_ptr<VX5PathSegment> VX5LineSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5LineSegment(*this));
}

void VX5LineSegment::ExtendToEndOf(const VX5PathSegment& other)
{
    end = other.end;
    Recompute();
}

void VX5LineSegment::TruncateAt(float distance)
{
    VX5Vector point;
    end = GetPointAt(distance, point);
    Recompute();
}

bool VX5LineSegment::TryExtendTo(const VX5Vector& point)
{
    VX5Vector way = point - end;
    way.Normalize();
    // A cosine above 0.99 allows a bend of about 8 degrees. A line of length 0 has a zero
    // direction, so the dot product is 0 and the point is refused.
    if (!(way.Dot(direction) > 0.99f))
        return false;
    end = point;
    Recompute();
    return true;
}

void VX5LineSegment::SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last)
{
    SetPoints(first.start.x, first.start.y, last.end.x, last.end.y);
}

VX5Vector& VX5LineSegment::GetPointAt(float distance, VX5Vector& out) const
{
    if (length == 0.0f)
    {
        out = start;
        return out;
    }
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

float VX5LineSegment::DistanceSquaredTo(const VX5Vector& p, float& offset, VX5Vector* closest) const
{
    // With a unit direction the dot product is the distance along the line: from (0, 0) to (10,
    // 0), p = (4, 3) gives t = 4, foot (4, 0) and a squared distance of 9. A line of length 0
    // gives t = 0 and answers its start.
    const float t = (p - start).Dot(direction);
    if (t <= 0.0f)
    {
        if (closest)
            *closest = start;
        offset = 0.0f;
        return VX5Vector::DistanceSquared(p, start);
    }
    if (t >= length)
    {
        if (closest)
            *closest = end;
        offset = length;
        return VX5Vector::DistanceSquared(end, p);
    }
    const VX5Vector foot = start + direction * t;
    if (closest)
        *closest = foot;
    offset = t;
    return VX5Vector::DistanceSquared(p, foot);
}

void VX5LineSegment::WriteOwnFields(VX5File& file) const
{
    file.WriteUInt8(static_cast<uint8_t>(GetType()));
    file.WriteFloat(direction.x);
    file.WriteFloat(direction.y);
}

void VX5LineSegment::ReadOwnFields(VX5File& file)
{
    // The type byte that WriteOwnFields puts first is not read here, so it must already be
    // consumed.
    direction.x = file.ReadFloat();
    direction.y = file.ReadFloat();
}
