// VX5GeometryTests: segment meeting, point-in-outline, outline overlap, area, centroid and distances.
#include "vx5/2d/VX5GeometryTests.h"

#include <cmath>

namespace
{
// Below this |dx| a segment counts as vertical.
constexpr float VerticalLimit = 0.00001f;
// What the nearest-edge search starts from.
constexpr float FarDistance = 9e10f;

bool InRange(float value, float a, float b)
{
    return (a <= b) ? (a <= value && value <= b) : (b <= value && value <= a);
}
} // namespace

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
        const float slopeB = (b1.y - b0.y) / dxB;
        const float interceptB = b0.y - slopeB * b0.x;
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
    if (slopeA == slopeB)
        return false;
    const float x = (interceptB - interceptA) / (slopeA - slopeB);
    if (hit)
        *hit = VX5Vector(x, slopeA * x + interceptA);
    return InRange(x, a0.x, a1.x) && InRange(x, b0.x, b1.x);
}

float VX5DistancePointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, VX5Vector* closest)
{
    const VX5Vector ab = b - a;
    const VX5Vector ap = p - a;
    const float length = ab.Length();
    if (length == 0.0f)
    {
        if (closest)
            *closest = a;
        return ap.Length();
    }
    const float t = ap.Dot(ab) / length;
    if (t <= 0.0f)
    {
        if (closest)
            *closest = a;
        return ap.Length();
    }
    if (t >= length)
    {
        if (closest)
            *closest = b;
        return (p - b).Length();
    }
    const VX5Vector foot(a.x + ab.x / length * t, a.y + ab.y / length * t);
    if (closest)
        *closest = foot;
    return (p - foot).Length();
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
        if ((cur.y < point.y && point.y <= prev->y) || (prev->y < point.y && point.y <= cur.y))
        {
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
    if (VX5PointInPolygon(a, points, count))
    {
        if (hit)
            *hit = a;
        return true;
    }
    if (!hit && VX5PointInPolygon(b, points, count))
        return true;

    bool crossed = false;
    float nearest = 0.0f;
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        VX5Vector crossing;
        if (VX5SegmentsIntersect(a, b, *prev, points[i], &crossing))
        {
            if (!hit)
                return true;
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
    const VX5Vector* prev = &a[countA - 1];
    for (uint32_t i = 0; i < countA; ++i)
    {
        if (VX5SegmentIntersectsPolygon(*prev, a[i], b, countB, nullptr))
            return true;
        prev = &a[i];
    }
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
    const float area = sumC / 2.0f;
    const float divisor = 6.0f * area;
    out = VX5Vector(sumX / divisor + origin.x, sumY / divisor + origin.y);
    return out;
}

float VX5DistancePointPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count, VX5Vector* closest)
{
    // An empty outline has no edge to measure to; the search would start from a point it lacks.
    if (count == 0)
        return FarDistance;
    if (VX5PointInPolygon(point, points, count))
    {
        if (closest)
            *closest = point;
        return 0.0f;
    }
    float best = FarDistance;
    VX5Vector bestPoint = points[count - 1];
    const VX5Vector* prev = &points[count - 1];
    for (uint32_t i = 0; i < count; ++i)
    {
        VX5Vector onEdge;
        const float distance = VX5DistancePointSegment(point, *prev, points[i], &onEdge);
        if (distance <= best)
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
