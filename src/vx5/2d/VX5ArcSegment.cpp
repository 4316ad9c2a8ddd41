// VX5ArcSegment: an arc's construction, its geometry, its speed limit and its stream fields.
#include "vx5/2d/VX5ArcSegment.h"

#include "vx5/2d/VX5AngleWrap.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <cmath>

using VX5AngleWrap::LowerBelow;
using VX5AngleWrap::RaiseAbove;

void VX5ArcSegment::SetFromPoints(const VX5Vector& c, float r, const VX5Vector& s, const VX5Vector& e,
                                  bool invert)
{
    start = s;
    end = e;
    radius = r;
    centre = c;
    invertY = invert;
    // Unit vectors from the centre give the turning sense. With s to the east (1, 0) and e to the
    // north (0, 1) the expression is 0·0 − 1·1 = −1, so the arc runs counter-clockwise. Equal or
    // opposite points give 0 and count as clockwise.
    VX5Vector u = s - c;
    VX5Vector v = e - c;
    u.Normalize();
    v.Normalize();
    clockwise = u.y * v.x - u.x * v.y >= 0.0f;
    // Mirroring y reverses the turning sense, so the flag is negated and both angles are measured
    // with y negated. PointAtAngle subtracts the sine to match, and the two must change together.
    if (invertY)
    {
        clockwise = !clockwise;
        startAngle = std::atan2(c.y - s.y, s.x - c.x);
        endAngle = std::atan2(c.y - e.y, e.x - c.x);
    }
    else
    {
        startAngle = std::atan2(u.y, u.x);
        endAngle = std::atan2(v.y, v.x);
    }
    // atan2 answers within half a turn of zero, so endAngle can lie on the wrong side of
    // startAngle. Counter-clockwise from 170 to −170 degrees, the end becomes 190 and the arc
    // spans 20 degrees, not 340. The angle queries rely on this order.
    if (clockwise)
        LowerBelow(endAngle, startAngle, FullTurn);
    else
        RaiseAbove(endAngle, startAngle, FullTurn);
    length = std::fabs(endAngle - startAngle) * radius;
}

void VX5ArcSegment::SetFromAngles(const VX5Vector& c, float r, float a1, float a2, bool invert)
{
    invertY = invert;
    centre = c;
    radius = r;
    startAngle = a1;
    endAngle = a2;
    clockwise = false;
    start = VX5Vector(c.x + r * std::cos(a1), c.y + r * std::sin(a1));
    end = VX5Vector(c.x + r * std::cos(a2), c.y + r * std::sin(a2));
    pathOffset = 0.0f;
    length = (a2 - a1) * r;
}

std::unique_ptr<VX5PathSegment> VX5ArcSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5ArcSegment(*this));
}

void VX5ArcSegment::ExtendToEndOf(const VX5PathSegment& /*other*/) {}

void VX5ArcSegment::TruncateAt(float distance)
{
    length = std::min(distance, length);
    GetPointAt(distance, end);
}

void VX5ArcSegment::SpanSegments(const VX5PathSegment& /*first*/, const VX5PathSegment& /*last*/) {}

float VX5ArcSegment::AngleAt(float distance) const
{
    // Radius 0: the arc does not move from its start angle (instead of 0 / 0).
    const float theta = radius == 0.0f ? 0.0f : distance / radius;
    // Arc length divided by radius is the angle in radians: 3.14 along a circle of radius 2 turns
    // 1.57, a quarter turn.
    return clockwise ? startAngle - theta : startAngle + theta;
}

VX5Vector VX5ArcSegment::PointAtAngle(float angle) const
{
    const float sine = radius * std::sin(angle);
    return VX5Vector(centre.x + radius * std::cos(angle), invertY ? centre.y - sine : centre.y + sine);
}

VX5Vector& VX5ArcSegment::GetPointAt(float distance, VX5Vector& out) const
{
    out = PointAtAngle(AngleAt(distance));
    return out;
}

VX5Vector& VX5ArcSegment::GetDirectionAt(float distance, VX5Vector& out) const
{
    const float a = AngleAt(distance);
    // This is the derivative of PointAtAngle without its radius factor, so it has unit length and
    // exists even at radius 0. It points towards growing angles, which is why a clockwise arc
    // negates it.
    out = invertY ? VX5Vector(-std::sin(a), -std::cos(a)) : VX5Vector(-std::sin(a), std::cos(a));
    if (clockwise)
        out = VX5Vector(-out.x, -out.y);
    return out;
}

float VX5ArcSegment::DistanceSquaredTo(const VX5Vector& p, float& offset, VX5Vector* closest) const
{
    // The angle of p has to be measured in the same frame as startAngle, hence the negated y. The
    // nearest point of the full circle lies at this angle, and what follows decides whether the
    // arc reaches it.
    const float dy = invertY ? -(p.y - centre.y) : p.y - centre.y;
    float a = std::atan2(dy, p.x - centre.x);
    VX5Vector chosen;
    if (clockwise)
    {
        // Once a is at or below startAngle, a clockwise arc covers it exactly when endAngle is
        // still lower.
        LowerBelow(a, startAngle, FullTurn);
        if (endAngle < a)
        {
            offset = (startAngle - a) * radius;
            chosen = PointAtAngle(a);
        }
        else
        {
            // Off the arc, the nearer end by angle wins, and a tie goes to the start. With start
            // 0, end −90 and a −300 degrees, the start is 60 away and the end 210, so the offset
            // is 0.
            const bool nearStart = FullTurn - (startAngle - a) <= endAngle - a;
            offset = nearStart ? 0.0f : length;
            chosen = nearStart ? start : end;
        }
    }
    else
    {
        RaiseAbove(a, startAngle, FullTurn);
        if (a < endAngle)
        {
            offset = (a - startAngle) * radius;
            chosen = PointAtAngle(a);
        }
        else
        {
            // The same choice with growing angles: for start 0, end 90 and a 100 degrees, the
            // start is 260 away and the end 10, so the offset is length.
            const bool nearStart = FullTurn - (a - startAngle) <= a - endAngle;
            offset = nearStart ? 0.0f : length;
            chosen = nearStart ? start : end;
        }
    }
    if (closest)
        *closest = chosen;
    return VX5Vector::DistanceSquared(p, chosen);
}

float VX5ArcSegment::LimitSpeed(float from, float to, float turnFactor, float acceleration, float further) const
{
    // A window that only touches either end of the arc does not count as reaching it.
    if (from >= pathOffset + length || pathOffset >= to)
        return further;
    const float v = turnFactor * radius;
    if (v > further)
        return further;
    // The distance needed to brake from further down to v. Both differences are negative, so it
    // comes out positive: v 6, further 10 and acceleration −2 give (36 − 100) / −4 = 16. An arc
    // that begins 20 ahead sets no limit yet.
    const float need = (v * v - further * further) / (2.0f * acceleration);
    if (need <= pathOffset - from)
        return further;
    if (pathOffset < from)
        return v;
    // The highest speed at from that can still drop to v at the arc's start. In the same example
    // with the arc 12 ahead, this is √(36 + 48), about 9.2.
    return std::sqrt(v * v - 2.0f * acceleration * (pathOffset - from));
}

void VX5ArcSegment::WriteOwnFields(VX5File& file) const
{
    // ReadOwnFields starts at the centre, so this type byte must be consumed before it runs. The
    // remaining fields must keep the same order and widths in both methods.
    file.WriteUInt8(static_cast<uint8_t>(GetType()));
    file.WriteFloat(centre.x);
    file.WriteFloat(centre.y);
    file.WriteFloat(radius);
    file.WriteFloat(startAngle);
    file.WriteFloat(endAngle);
    file.WriteUInt8(clockwise ? 1 : 0);
    file.WriteUInt8(invertY ? 1 : 0);
}

void VX5ArcSegment::ReadOwnFields(VX5File& file)
{
    centre.x = file.ReadFloat();
    centre.y = file.ReadFloat();
    radius = file.ReadFloat();
    startAngle = file.ReadFloat();
    endAngle = file.ReadFloat();
    RequireIntact(file);
    clockwise = file.ReadUInt8() != 0;
    invertY = file.ReadUInt8() != 0;
}
