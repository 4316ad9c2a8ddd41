// VX5GeometryTests: turns, meetings of lines and segments, point-in-outline, outline overlap, area,
// centroid, distances, convexity, grid fills and scanline crossings.
#include "vx5/2d/VX5GeometryTests.h"

#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Below this |dx| a segment counts as vertical.
constexpr float VerticalLimit = 0.00001f;
// What the nearest-edge search starts from.
constexpr float FarDistance = 9e10f;

// Takes the two bounds in either order and includes both ends, so callers can pass segment ends as
// they come: 3 lies in range for (1, 5) and for (5, 1), and so do 1 and 5.
bool InRange(float value, float a, float b)
{
    return (a <= b) ? (a <= value && value <= b) : (b <= value && value <= a);
}

bool IsVertical(float dx)
{
    return std::fabs(dx) < VerticalLimit;
}

// The nearest point of the segment a-b to p, and the squared distance to it, given the
// segment's length and its direction as VX5DistancePointKnownSegment takes them.
float NearestOnSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, const VX5Vector& direction,
                       float length, VX5Vector& nearest)
{
    // t is a distance along the segment in length units, not a fraction, so it is compared with
    // length below. For a = (0, 0), b = (10, 0), p = (3, 4) it is 30 / 10 = 3, the nearest point
    // is (3, 0) and the result is 16. A zero length gives t = 0, which avoids the division and
    // selects a.
    const float t = length == 0.0f ? 0.0f : (p - a).Dot(b - a) / length;
    // Beyond either end the stored end point itself is returned, free of the rounding that a +
    // direction · length would bring.
    if (t <= 0.0f)
        nearest = a;
    else if (t >= length)
        nearest = b;
    else
        nearest = VX5Vector(a.x + direction.x * t, a.y + direction.y * t);
    return (p - nearest).LengthSquared();
}

float NearestOnSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, VX5Vector& nearest)
{
    const VX5Vector ab = b - a;
    const float length = ab.Length();
    // With a zero length the direction stays undivided; its value is not used then, because t is 0
    // and the end a is taken.
    const VX5Vector direction = length > 0.0f ? VX5Vector(ab.x / length, ab.y / length) : ab;
    return NearestOnSegment(p, a, b, direction, length, nearest);
}

// The nearest-edge search of VX5DistancePointPolygon; laterWins picks the tie rule.
float DistanceToOutline(const VX5Vector& point, const VX5Vector* points, uint32_t count, VX5Vector* closest,
                        bool laterWins)
{
    // An empty outline has no edge to measure to; the search would start from a point it lacks.
    if (count == 0)
        return FarDistance;
    // The inside test comes first because the edge search alone gives a point well within the
    // outline a distance above 0.
    if (VX5PointInPolygon(point, points, count))
    {
        if (closest)
            *closest = point;
        return 0.0f;
    }
    float best = FarDistance;
    // The last point stands as the answer if no edge beats the starting distance of 9e10. It also
    // starts prev, so the first edge measured is the one closing the ring.
    VX5Vector bestPoint = points[count - 1];
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        VX5Vector onEdge;
        const float distance = VX5DistancePointSegment(point, *prev, points[i], &onEdge);
        // With <= a later edge of equal distance replaces the earlier one, with < the first one
        // found stays. Two edges sharing the nearest corner tie in this way.
        if (laterWins ? distance <= best : distance < best)
        {
            best = distance;
            bestPoint = onEdge;
        }
        prev = &points[i];
    }
    if (closest)
        *closest = bestPoint;
    return best;
}

// An empty vector may hand out a null data pointer. The ring routines look at the count before
// they read a point, so passing the pair on is enough.
uint32_t CountOf(const std::vector<VX5Vector>& points)
{
    return static_cast<uint32_t>(points.size());
}

// The lowest y of the points, starting from 1e10.
float LowestY(const VX5Vector* points, uint32_t count)
{
    float lowest = 1e10f;
    for (uint32_t i = 0; i < count; ++i)
        lowest = std::min(lowest, points[i].y);
    return lowest;
}

// The rows and crossing pairs of the grid fills; visit(x0, x1, y) for each pair.
template <class Visit>
void ForEachFillPair(const std::vector<VX5Vector>& polygon, float xStep, float yStep, Visit visit)
{
    // A step that is not above 0 would never leave its row.
    if (polygon.size() < 3 || !(xStep > 0.0f) || !(yStep > 0.0f))
        return;
    // One vector serves all rows; VX5ScanlineCrossings empties it at each call.
    std::vector<float> crossings;
    for (float y = LowestY(polygon.data(), CountOf(polygon));; y += yStep)
    {
        VX5ScanlineCrossings(polygon.data(), CountOf(polygon), y, crossings);
        // The first row above the outline crosses nothing and ends the walk. The second test ends
        // it when the step is too small to change y: at y = 16777216 with step 1 the float sum is
        // again 16777216, and the loop would repeat that row forever.
        if (crossings.empty() || y + yStep == y)
            return;
        // Sorted crossings are taken two by two as entry and exit; an unpaired last one is
        // dropped. For the triangle (0, 0), (4, 0), (2, 4), the row y = 2 gives the pair 1 to 3,
        // and the row y = 4 gives 2 to 2, since both edges end at the tip.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            visit(crossings[i], crossings[i + 1], y);
    }
}

// The samples x0, x0 + step, ... up to x1, or x1, x1 − step, ... down to x0.
template <class Visit> void ForEachSample(float x0, float x1, float step, bool downward, Visit visit)
{
    // The direction also decides which end the samples are anchored to. From 0 to 5 in steps of 2,
    // upward gives 0, 2, 4 and downward gives 5, 3, 1.
    if (downward)
    {
        for (float x = x1; x >= x0; x -= step)
        {
            visit(x);
            // Stops when the step is lost in rounding and x would stand still. It comes after the
            // visit, so the current sample is still delivered.
            if (x - step == x)
                return;
        }
        return;
    }
    for (float x = x0; x <= x1; x += step)
    {
        visit(x);
        if (x + step == x)
            return;
    }
}

// A random factor in [−1, 0.99] in hundredths.
float JitterFactor()
{
    return static_cast<float>(VX5Rand() % 200 - 100) / 100.0f;
}

int32_t ToIntSaturated(float value)
{
    // Must come before the range tests: comparisons with NaN are false, so it would reach the
    // cast, whose result is undefined for such a value.
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    const float rounded = std::nearbyint(value);
    // The largest int32_t, 2147483647, has no exact float, so the test uses 2 to the power 31 with
    // >=. The lower limit is exact and fits the integer, hence the strict < there.
    if (rounded >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (rounded < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}
} // namespace

float VX5Cross2D(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c)
{
    // Twice the signed area of the triangle a, b, c. For (0, 0), (1, 0), (0, 1) it is 1; swapping
    // b and c gives −1.
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool VX5IsCounterClockwise(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c)
{
    return VX5Cross2D(a, b, c) >= 0.0f;
}

bool VX5LinesIntersect(const VX5Vector& p0, const VX5Vector& d0, const VX5Vector& p1, const VX5Vector& d1,
                       VX5Vector* hit)
{
    const bool vertical0 = IsVertical(d0.x);
    const bool vertical1 = IsVertical(d1.x);
    // Vertical lines are sorted out before any slope is formed, since a slope divides by d.x. With
    // one vertical line, its x is put into the other line: p0 = (3, 0), d0 = (0, 1) and p1 = (0,
    // 1), d1 = (0.6, 0.8) give y = 1 + 0.8 · 3 / 0.6 = 5.
    if (vertical0 && vertical1)
        return false;
    // The parallel test below relies on unit directions: the dot product is then the cosine of the
    // angle, and 0.999 corresponds to about 2.6 degrees. It is reached only when neither line is
    // vertical.
    VX5Vector meeting;
    if (vertical0)
        meeting = VX5Vector(p0.x, p1.y + d1.y * (p0.x - p1.x) / d1.x);
    else if (vertical1)
        meeting = VX5Vector(p1.x, p0.y + d0.y * (p1.x - p0.x) / d0.x);
    else if (std::fabs(d0.Dot(d1)) > 0.999f)
        return false;
    else
        meeting = VX5LinesIntersectSlopeIntercept(VX5LineSlope(d0), VX5LineIntercept(d0, p0), VX5LineSlope(d1),
                                                  VX5LineIntercept(d1, p1));
    if (hit)
        *hit = meeting;
    return true;
}

VX5Vector VX5SegmentLineIntersection(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0,
                                     const VX5Vector& b1)
{
    // A wider limit than VerticalLimit: here a segment is handled as vertical from |dx| below
    // 0.01.
    constexpr float NearlyVertical = 0.01f;
    const VX5Vector da = a1 - a0;
    const VX5Vector db = b1 - b0;
    VX5Vector point;
    if (std::fabs(da.x) < NearlyVertical)
        point = VX5Vector(a1.x, VX5LineSlope(db) * a1.x + VX5LineIntercept(db, b0));
    else if (std::fabs(b0.x - b1.x) < NearlyVertical)
        point = VX5Vector(b0.x, VX5LineSlope(da) * b0.x + VX5LineIntercept(da, a0));
    else if (VX5LineSlope(da) == VX5LineSlope(db))
        return VX5Vector((a0.x + a1.x) * 0.5f, (a0.y + a1.y) * 0.5f);
    else
        point = VX5LinesIntersectSlopeIntercept(VX5LineSlope(da), VX5LineIntercept(da, a0), VX5LineSlope(db),
                                                VX5LineIntercept(db, b0));
    // Held to the segment along its longer axis: outside its range there, the nearer end.
    const bool alongY = std::fabs(da.y) > std::fabs(da.x);
    // The longer axis decides because a steep segment spans too little x to tell where along it
    // the point lies, and a flat one too little y.
    const float v = alongY ? point.y : point.x;
    const float v0 = alongY ? a0.y : a0.x;
    const float v1 = alongY ? a1.y : a1.x;
    // Reaching an end counts as outside, so the stored end is returned there. For a0 = (0, 0), a1
    // = (10, 2) and a vertical line at x = 12, the lines meet at (12, 2.4); 12 is past 10 and
    // nearer to it than to 0, so a1 is the answer.
    if (v <= std::min(v0, v1) || v >= std::max(v0, v1))
        return std::fabs(v - v0) <= std::fabs(v - v1) ? a0 : a1;
    return point;
}

bool VX5SegmentsIntersect(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0, const VX5Vector& b1,
                          VX5Vector* hit)
{
    const float dxA = a1.x - a0.x;
    const float dxB = b1.x - b0.x;
    const bool verticalA = std::fabs(dxA) < VerticalLimit;
    const bool verticalB = std::fabs(dxB) < VerticalLimit;
    if (verticalA && verticalB)
        return false;
    if (verticalA)
    {
        // dxB is at least VerticalLimit in size here, because the case of two vertical segments
        // has already returned.
        const float slopeB = (b1.y - b0.y) / dxB;
        const float interceptB = b0.y - slopeB * b0.x;
        // The x of the vertical segment must lie within b before the height of b at that x means
        // anything; the height is then tested against the y range of a.
        if (!InRange(a1.x, b0.x, b1.x))
            return false;
        const float y = slopeB * a1.x + interceptB;
        if (!InRange(y, a0.y, a1.y))
            return false;
        if (hit)
            *hit = VX5Vector(a1.x, y);
        return true;
    }
    const float slopeA = (a1.y - a0.y) / dxA;
    const float interceptA = a0.y - slopeA * a0.x;
    if (verticalB)
    {
        if (!InRange(b1.x, a0.x, a1.x))
            return false;
        const float y = slopeA * b1.x + interceptA;
        if (!InRange(y, b0.y, b1.y))
            return false;
        if (hit)
            *hit = VX5Vector(b1.x, y);
        return true;
    }
    const float slopeB = (b1.y - b0.y) / dxB;
    const float interceptB = b0.y - slopeB * b0.x;
    // Equal slopes would make the divisor below 0.
    if (slopeA == slopeB)
        return false;
    // Both line equations set equal and solved for x. For (0, 0)-(4, 4) and (0, 4)-(4, 0) the
    // slopes are 1 and −1 and the intercepts 0 and 4, so x = 4 / 2 = 2 and the hit is (2, 2).
    const float x = (interceptB - interceptA) / (slopeA - slopeB);
    if (hit)
        *hit = VX5Vector(x, slopeA * x + interceptA);
    // Testing x is enough: neither segment is vertical, so a point of the line whose x is in range
    // also has its y in range.
    return InRange(x, a0.x, a1.x) && InRange(x, b0.x, b1.x);
}

float VX5DistancePointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, VX5Vector* closest)
{
    VX5Vector nearest;
    NearestOnSegment(p, a, b, nearest);
    if (closest)
        *closest = nearest;
    return (p - nearest).Length();
}

float VX5DistancePointKnownSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b,
                                   const VX5Vector& direction, float length, VX5Vector* closest)
{
    VX5Vector nearest;
    NearestOnSegment(p, a, b, direction, length, nearest);
    if (closest)
        *closest = nearest;
    return (p - nearest).Length();
}

float VX5DistanceSquaredPointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b,
                                     VX5Vector* closest)
{
    // Collected in a local because NearestOnSegment needs somewhere to write even when the caller
    // passes no pointer.
    VX5Vector nearest;
    const float squared = NearestOnSegment(p, a, b, nearest);
    if (closest)
        *closest = nearest;
    return squared;
}

float VX5DistanceSegmentSegment(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0, const VX5Vector& b1)
{
    const VX5Vector da = a1 - a0;
    const VX5Vector db = b1 - b0;
    if (IsVertical(da.x) && IsVertical(db.x))
        return std::fabs(a0.x - b0.x);
    // When just one segment is exactly vertical its slope is infinite, the comparison fails and
    // the general case below handles the pair.
    if (std::fabs(da.y / da.x - db.y / db.x) < VerticalLimit)
        return VX5DistancePointSegment(a0, b0, b1, nullptr);
    if (VX5SegmentsIntersect(a0, a1, b0, b1, nullptr))
        return 0.0f;
    // For segments that do not cross, the shortest link touches an end of one of them, so four
    // end-to-segment distances cover it. They are compared squared, which leaves a single square
    // root for the winner.
    const float nearest = std::min(std::min(VX5DistanceSquaredPointSegment(a0, b0, b1, nullptr),
                                            VX5DistanceSquaredPointSegment(a1, b0, b1, nullptr)),
                                   std::min(VX5DistanceSquaredPointSegment(b0, a0, a1, nullptr),
                                            VX5DistanceSquaredPointSegment(b1, a0, a1, nullptr)));
    return std::sqrt(nearest);
}

bool VX5PointInPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count)
{
    if (count < 3)
        return false;
    bool inside = false;
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& cur = points[i];
        // One end is excluded and the other included, so a corner where the outline passes through
        // the row is counted once, not twice. A level edge satisfies neither half, which keeps the
        // division below from having a 0 divisor.
        if ((cur.y < point.y && point.y <= prev->y) || (prev->y < point.y && point.y <= cur.y))
        {
            // The x of the edge at the height of the point. In the square (0, 0), (2, 0), (2, 2),
            // (0, 2), the point (1, 1) has the left edge at 0 toggling and the right edge at 2
            // not, so it is inside. On the border, (2, 1) counts as inside and (0, 1) as outside.
            const float x = (point.y - cur.y) / (prev->y - cur.y) * (prev->x - cur.x) + cur.x;
            if (point.x > x)
                inside = !inside;
        }
        prev = &cur;
    }
    return inside;
}

bool VX5SegmentIntersectsPolygon(const VX5Vector& a, const VX5Vector& b, const VX5Vector* points, uint32_t count,
                                 VX5Vector* hit)
{
    if (count < 3)
        return false;
    // A start inside is its own nearest hit, so no edge needs testing.
    if (VX5PointInPolygon(a, points, count))
    {
        if (hit)
            *hit = a;
        return true;
    }
    // With hit requested this shortcut cannot be taken, because the place where the segment enters
    // the outline has to be found.
    if (!hit && VX5PointInPolygon(b, points, count))
        return true;

    bool crossed = false;
    float nearest = 0.0f;
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        // A local is needed: VX5SegmentsIntersect may write the crossing even when it answers
        // false, and writing straight to hit would leave a false point there.
        VX5Vector crossing;
        if (VX5SegmentsIntersect(a, b, *prev, points[i], &crossing))
        {
            if (!hit)
                return true;
            // Squared distances order the crossings just as true ones do. The first crossing is
            // taken through the crossed flag, so the starting 0 in nearest is not compared.
            const float distance = VX5Vector::DistanceSquared(crossing, a);
            if (!crossed || distance < nearest)
            {
                *hit = crossing;
                nearest = distance;
            }
            crossed = true;
        }
        prev = &points[i];
    }
    return crossed;
}

bool VX5PolygonsIntersect(const VX5Vector* a, uint32_t countA, const VX5Vector* b, uint32_t countB)
{
    if (countA < 3 || countB < 3)
        return false;
    // This loop also finds a lying wholly inside b, since the ends of its edges are tested against
    // b.
    const VX5Vector* prev = &a[countA - 1];
    for (uint32_t i = 0; i < countA; ++i)
    {
        if (VX5SegmentIntersectsPolygon(*prev, a[i], b, countB, nullptr))
            return true;
        prev = &a[i];
    }
    // No edge of a has met b by now, so what remains is b lying within a. That requires each
    // corner of b to be inside, and one corner outside settles it.
    for (uint32_t i = 0; i < countB; ++i)
        if (!VX5PointInPolygon(b[i], a, countA))
            return false;
    return true;
}

float VX5PolygonArea(const VX5Vector* points, uint32_t count)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& p = points[i];
        // The modulo joins the last point to the first. For (0, 0), (4, 0), (0, 3) the terms are
        // 0, 12 and 0, giving an area of 6; the reverse order gives −6.
        const VX5Vector& q = points[(i + 1) % count];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5f;
}

VX5Vector& VX5PolygonCentroid(VX5Vector& out, const VX5Vector* points, uint32_t count)
{
    if (count == 0)
    {
        out = VX5Vector(0.0f, 0.0f);
        return out;
    }
    // Working from the first point keeps the products small. For a small ring far from the origin
    // they would otherwise be large, nearly equal numbers whose difference loses its digits.
    const VX5Vector origin = points[0];
    float sumC = 0.0f;
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector a = points[i] - origin;
        const VX5Vector b = points[(i + 1) % count] - origin;
        const float c = a.x * b.y - b.x * a.y;
        sumC += c;
        sumX += (a.x + b.x) * c;
        sumY += (a.y + b.y) * c;
    }
    // The sign of the area cancels against the sums, so either winding gives the same centroid.
    // For (0, 0), (3, 0), (0, 3): sumC = 9, sumX = 27, divisor = 27, so x = 1.
    const float area = sumC / 2.0f;
    const float divisor = 6.0f * area;
    out = VX5Vector(sumX / divisor + origin.x, sumY / divisor + origin.y);
    return out;
}

float VX5DistancePointPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count, VX5Vector* closest)
{
    return DistanceToOutline(point, points, count, closest, true);
}

float VX5DistancePointPolygonVector(const VX5Vector& point, const std::vector<VX5Vector>& points,
                                    VX5Vector* closest)
{
    return DistanceToOutline(point, points.data(), CountOf(points), closest, false);
}

bool VX5PointInPolygonVector(const VX5Vector& point, const std::vector<VX5Vector>& points)
{
    return VX5PointInPolygon(point, points.data(), CountOf(points));
}

bool VX5SegmentIntersectsPolygonVector(const VX5Vector& a, const VX5Vector& b, const std::vector<VX5Vector>& points,
                                       VX5Vector* hit)
{
    return VX5SegmentIntersectsPolygon(a, b, points.data(), CountOf(points), hit);
}

bool VX5PolygonsIntersectVector(const std::vector<VX5Vector>& a, const std::vector<VX5Vector>& b)
{
    return VX5PolygonsIntersect(a.data(), CountOf(a), b.data(), CountOf(b));
}

float VX5PolygonAreaVector(const std::vector<VX5Vector>& points)
{
    return VX5PolygonArea(points.data(), CountOf(points));
}

VX5Vector& VX5PolygonCentroidVector(VX5Vector& out, const std::vector<VX5Vector>& points)
{
    return VX5PolygonCentroid(out, points.data(), CountOf(points));
}

// The division is unguarded: a d.x of 0 gives a result that is not finite. VX5LinesIntersect
// branches on vertical directions before it calls this.
float VX5LineSlope(const VX5Vector& d)
{
    return d.y / d.x;
}

float VX5LineIntercept(const VX5Vector& d, const VX5Vector& p)
{
    // For d = (2, 1) and p = (4, 5) the slope is 0.5 and the intercept 5 − 2 = 3.
    return p.y - VX5LineSlope(d) * p.x;
}

VX5Vector VX5LinesIntersectSlopeIntercept(float m0, float b0, float m1, float b1)
{
    // The slopes must differ. For y = 2x + 1 and y = −x + 7, x = 6 / 3 = 2 and y = 5.
    const float x = (b1 - b0) / (m0 - m1);
    return VX5Vector(x, m0 * x + b0);
}

bool VX5IsConvex(const std::vector<VX5Vector>& points)
{
    const size_t n = points.size();
    if (n < 3)
        return false;
    if (n == 3)
        return true;
    // The turn at point i, between its two neighbours on the ring. Adding n before subtracting 1
    // keeps the unsigned index from wrapping at i = 0.
    const auto turn = [&points, n](size_t i) {
        return VX5IsCounterClockwise(points[(i + n - 1) % n], points[i], points[(i + 1) % n]);
    };
    const bool first = turn(0);
    for (size_t i = 1; i < n; ++i)
        if (turn(i) != first)
            return false;
    return true;
}

bool VX5IsConvexCounterClockwise(const std::vector<VX5Vector>& points)
{
    const size_t n = points.size();
    // A triangle is refused here, whereas VX5IsConvex accepts one; callers cannot swap the two.
    if (n < 4)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (!VX5IsCounterClockwise(points[(i + n - 1) % n], points[i], points[(i + 1) % n]))
            return false;
    return true;
}

void VX5ScanlineCrossings(const VX5Vector* points, uint32_t count, float y, std::vector<float>& crossings)
{
    crossings.clear();
    if (count == 0)
        return;
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& cur = points[i];
        // The start of the edge is taken before prev moves on, so the continue below cannot break
        // the chain of edges.
        const VX5Vector& from = *prev;
        prev = &cur;
        // A level edge has no single crossing x, and its slope of 0 would be a divisor below.
        if (from.y == cur.y || !InRange(y, from.y, cur.y))
            continue;
        float x = cur.x;
        // A vertical edge keeps cur.x, as its slope would divide by 0. Otherwise the line is
        // solved for x: from (0, 0) to (4, 8) at y = 2 the slope is 2 and x = 1.
        if (from.x != cur.x)
        {
            const float slope = (cur.y - from.y) / (cur.x - from.x);
            const float intercept = cur.y - slope * cur.x;
            x = (y - intercept) / slope;
        }
        // Inserting at the upper bound keeps the list ascending after each edge, and equal
        // positions are both kept; the fills depend on this order for their pairs.
        crossings.insert(std::upper_bound(crossings.begin(), crossings.end(), x), x);
    }
}

void VX5FillPolygonGrid(const std::vector<VX5Vector>& polygon, float xStep, float yStep,
                        std::vector<VX5Vector>& out)
{
    // Existing contents of out stay. The triangle (0, 0), (4, 0), (2, 4) with steps 1 and 2 adds
    // five samples at y = 0, three at y = 2 and one at y = 4; the row y = 6 is empty and ends the
    // fill.
    ForEachFillPair(polygon, xStep, yStep, [&out, xStep](float x0, float x1, float y) {
        ForEachSample(x0, x1, xStep, false, [&out, y](float x) { out.emplace_back(x, y); });
    });
}

void VX5FillPolygonJittered(const std::vector<VX5Vector>& polygon, float xStep, float yStep, float xJitter,
                            float yJitter, std::vector<VX5Vector>& out)
{
    ForEachFillPair(polygon, xStep, yStep, [&](float x0, float x1, float y) {
        // One draw per crossing pair: remainders 0 to 50 walk it downward, 51 to 99 upward.
        const bool downward = VX5Rand() % 100 < 51;
        ForEachSample(x0, x1, xStep, downward, [&](float x) {
            // Two separate statements fix the order of the draws, x before y; as constructor
            // arguments their order would be open. Both are drawn for rejected samples too, so the
            // random sequence advances by two per sample.
            const float r1 = JitterFactor();
            const float r2 = JitterFactor();
            const VX5Vector sample(x + r1 * xJitter, y + r2 * yJitter);
            if (VX5PointInPolygonVector(sample, polygon))
                out.push_back(sample);
        });
    });
}

VX5Point VX5PointToIntPoint(const VX5Vector& point)
{
    return VX5Point(ToIntSaturated(point.x), ToIntSaturated(point.y));
}
