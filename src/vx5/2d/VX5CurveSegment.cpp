// VX5CurveSegment: choosing the shortest of the four turn-straight-turn ways and walking it.
#include "vx5/2d/VX5CurveSegment.h"

#include "vx5/2d/VX5AngleWrap.h"

#include <algorithm>
#include <cmath>

using VX5AngleWrap::RaiseAbove;

namespace
{
constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
constexpr float HalfPi = 1.5707964f;

// A heading along an axis is turned a little off it, so that its circles never sit exactly on
// the line between the points.
VX5Vector Nudge(const VX5Vector& d)
{
    // The heading (1, 0) becomes (0.99, 0.017), about one degree off the axis. The y test comes
    // first, so a zero vector leaves here as (0, 0.017).
    if (d.y == 0.0f)
        return VX5Vector(static_cast<float>(d.x * 0.9900000095367432), 0.017f);
    if (d.x == 0.0f)
        return VX5Vector(0.017f, static_cast<float>(d.y * 0.9900000095367432));
    return d;
}

// The centre of the circle through p heading d, on the left (counter-clockwise turn) or right.
VX5Vector CircleCentre(const VX5Vector& p, const VX5Vector& d, float r, bool right)
{
    // The heading turned a quarter to the chosen side and scaled by r. Its length should be about
    // 1, or the circle misses p. Heading (0, 1) with right set puts the centre at p.x + r.
    return right ? VX5Vector(p.x + r * d.y, p.y + r * -d.x) : VX5Vector(p.x + r * -d.y, p.y + r * d.x);
}

float PowerOf2(float v)
{
    return static_cast<float>(std::pow(v, 2.0));
}
} // namespace

void VX5CurveSegment::Build(const VX5Vector& s, const VX5Vector& dS, const VX5Vector& e, const VX5Vector& dE,
                            float r)
{
    start = s;
    end = e;
    startDirection = Nudge(dS);
    endDirection = Nudge(dE);
    turnRadius = r;
    // A way must total less than this to be taken; if none does, way and pathKind keep their
    // earlier values.
    float best = 1.0e10f;
    for (uint32_t i = 0; i < 2; ++i)
    {
        for (uint32_t j = 0; j < 2; ++j)
        {
            Way w;
            w.firstCentre = CircleCentre(s, startDirection, r, i == 1);
            w.secondCentre = CircleCentre(e, endDirection, r, j == 1);
            const VX5Vector between = w.secondCentre - w.firstCentre;
            const float distance = std::sqrt(PowerOf2(between.x) + PowerOf2(between.y));
            const float theta = std::atan2(between.y, between.x);
            float a1 = std::atan2(s.y - w.firstCentre.y, s.x - w.firstCentre.x);
            float a2 = std::atan2(e.y - w.secondCentre.y, e.x - w.secondCentre.x);
            // The angle between the line of centres and the radius to the tangent point. Turns to
            // the same side use an outer tangent, parallel to that line, so it is a right angle.
            // Opposite turns use an inner tangent crossing the line halfway, so its cosine is r
            // over half the distance: r 1 and distance 4 give 60 degrees.
            const float alpha = (i == j) ? HalfPi : std::acos(2.0f * r / distance);
            float t1 = 0.0f;
            if (i == 0)
            {
                // A counter-clockwise turn increases the angle, so the leaving angle is raised to
                // at least the starting one and the arc length cannot be negative.
                t1 = theta - alpha;
                RaiseAbove(t1, a1, TwoPi);
                w.firstArcLength = std::fmod(t1 - a1, TwoPi) * r;
            }
            else
            {
                // A clockwise turn decreases the angle, so here the starting angle is raised
                // instead. Evaluate subtracts from that raised value, which is stored below.
                t1 = theta + alpha;
                RaiseAbove(a1, t1, TwoPi);
                w.firstArcLength = std::fmod(a1 - t1, TwoPi) * r;
            }
            float t2 = 0.0f;
            if (j == 0)
            {
                // The half turn makes the angle point from the second centre back towards the
                // first, where the straight part arrives.
                t2 = theta + Pi + alpha;
                RaiseAbove(a2, t2, TwoPi);
                w.secondArcLength = std::fmod(a2 - t2, TwoPi) * r;
            }
            else
            {
                t2 = theta + Pi - alpha;
                RaiseAbove(t2, a2, TwoPi);
                // The gap can exceed one turn before any raising: theta 170, alpha 60 and a2 −170
                // degrees give t2 290, a gap of 460, which fmod cuts to 100.
                w.secondArcLength = std::fmod(t2 - a2, TwoPi) * r;
            }
            if (i == j)
            {
                // With equal radii the outer tangent has the direction and length of the line
                // between the centres.
                w.straightDirection = between;
                w.straightDirection.Normalize();
                w.straightLength = distance;
            }
            else
            {
                // An inner tangent is shorter than the line of centres, so it is measured between
                // its two tangent points. With r 1 and distance 4 it is √(16 − 4), about 3.46.
                const VX5Vector p1(w.firstCentre.x + r * std::cos(t1), w.firstCentre.y + r * std::sin(t1));
                const VX5Vector p2(w.secondCentre.x + r * std::cos(t2), w.secondCentre.y + r * std::sin(t2));
                w.straightDirection = p2 - p1;
                w.straightLength = w.straightDirection.Length();
                w.straightDirection.Normalize();
            }
            w.firstStartAngle = a1;
            w.firstLeaveAngle = t1;
            w.secondArriveAngle = t2;
            w.secondEndAngle = a2;
            // Strictly smaller: of equal totals the earlier way wins, and a total that is not a
            // number (inner tangents of overlapping circles) never does.
            const float total = w.firstArcLength + w.secondArcLength + w.straightLength;
            if (total < best)
            {
                best = total;
                way = w;
                // Evaluate takes this number apart again: 2 or more means a clockwise first turn,
                // odd a clockwise second one.
                pathKind = 2 * i + j;
            }
        }
    }
    length = way.firstArcLength + way.straightLength + way.secondArcLength;
}

std::unique_ptr<VX5PathSegment> VX5CurveSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5CurveSegment(*this));
}

void VX5CurveSegment::ExtendToEndOf(const VX5PathSegment& other)
{
    const VX5Vector target = other.end;
    // The radius follows the chord up to a cap: a chord of 100 gives 20, one of 10000 gives 1000.
    const float r = std::min(VX5Vector::Distance(target, start) / 5.0f, 1000.0f);
    VX5Vector direction;
    other.GetDirectionAt(other.length, direction);
    // Passing the segment's own start and heading by reference works because Build reads dS just
    // once, before startDirection is overwritten.
    Build(start, startDirection, target, direction, r);
}

void VX5CurveSegment::TruncateAt(float distance)
{
    // No minimum is taken, so a larger distance lengthens the segment along its second circle.
    length = distance;
}

void VX5CurveSegment::SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last)
{
    VX5Vector from;
    VX5Vector to;
    // Only the outer ends count: the heading entering first and the heading leaving last.
    first.GetDirectionAt(0.0f, from);
    last.GetDirectionAt(last.length, to);
    const float r = std::min(VX5Vector::Distance(last.end, first.start) / 5.0f, 1000.0f);
    Build(first.start, from, last.end, to, r);
}

void VX5CurveSegment::Evaluate(float d, VX5Vector* point, VX5Vector* direction) const
{
    // A turning radius of 0 has no circle to walk: the turns stay at their points.
    const auto turned = [this](float distance) { return turnRadius == 0.0f ? 0.0f : distance / turnRadius; };
    // The strict comparison passes over a turn of length 0. With a first arc of 3 and a straight
    // part of 5, distance 6 lies 3 into the straight part. A negative distance runs backwards on
    // the first circle.
    if (d < way.firstArcLength)
    {
        const bool right = pathKind >= 2;
        const float a = right ? way.firstStartAngle - turned(d) : way.firstStartAngle + turned(d);
        if (point)
            *point = way.firstCentre + VX5Vector(std::cos(a), std::sin(a)) * turnRadius;
        // The tangent of the circle for growing angles, negated when the turn is clockwise.
        if (direction)
            *direction = right ? VX5Vector(std::sin(a), -std::cos(a)) : VX5Vector(-std::sin(a), std::cos(a));
        return;
    }
    if (d - way.firstArcLength < way.straightLength)
    {
        // The straight part starts at the leaving point on the first circle, rebuilt from its
        // angle.
        if (point)
            *point = way.firstCentre +
                     VX5Vector(std::cos(way.firstLeaveAngle), std::sin(way.firstLeaveAngle)) * turnRadius +
                     way.straightDirection * (d - way.firstArcLength);
        if (direction)
            *direction = way.straightDirection;
        return;
    }
    // Everything beyond the straight part lands here without an upper limit, starting from the
    // arrival angle.
    const bool right = pathKind % 2 == 1;
    const float theta = turned(d - way.firstArcLength - way.straightLength);
    const float a = right ? way.secondArriveAngle - theta : way.secondArriveAngle + theta;
    if (point)
        *point = way.secondCentre + VX5Vector(std::cos(a), std::sin(a)) * turnRadius;
    if (direction)
        *direction = right ? VX5Vector(std::sin(a), -std::cos(a)) : VX5Vector(-std::sin(a), std::cos(a));
}

VX5Vector& VX5CurveSegment::GetPointAt(float distance, VX5Vector& out) const
{
    Evaluate(distance, &out, nullptr);
    return out;
}

VX5Vector& VX5CurveSegment::GetDirectionAt(float distance, VX5Vector& out) const
{
    Evaluate(distance, nullptr, &out);
    return out;
}
