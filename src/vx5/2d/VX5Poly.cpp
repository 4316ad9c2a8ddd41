// VX5Poly: the operations that every polygon class shares, on top of its point storage.
#include "vx5/2d/VX5Poly.h"

#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Measures, tests and edits a polygon through the virtual accessors that derived classes supply,
// so the code works whatever the storage does when points are added or replaced. Area, centroid,
// containment and intersection go to the free geometry routines as a point block and a count,
// while vertex distances, bounds, hull, thinning, offsetting and rasterising are worked out here.
// RemoveCollinearPoints and Offset collect their results apart from the ring and write them back
// last, because each point is judged by its neighbours.
constexpr float FarDistance = 1e10f;
// Ends the hull walk even when rounding in the cross products keeps it from coming back to its
// starting point.
constexpr size_t MaxHullPoints = 100;

// The smallest distance (or squared distance) between vertices of a and b, with the mean.
template <class Measure> float MinVertexDistance(const VX5Poly& a, const VX5Poly& b, float* mean, Measure measure)
{
    // With no vertex pair to measure, this starting value is what the caller gets back.
    float best = FarDistance;
    float sum = 0.0f;
    for (uint32_t i = 0; i < a.GetCount(); ++i)
    {
        for (uint32_t j = 0; j < b.GetCount(); ++j)
        {
            const float d = measure(*a.GetPoint(i), *b.GetPoint(j));
            best = std::min(best, d);
            sum += d;
        }
    }
    // An empty polygon has no mean; 0 rather than 0 / 0.
    if (mean)
        *mean = a.GetCount() == 0 ? 0.0f : sum / static_cast<float>(a.GetCount());
    return best;
}

template <class Measure> float MinVertexDistance(const VX5Poly& a, const VX5Vector& point, Measure measure)
{
    float best = FarDistance;
    for (uint32_t i = 0; i < a.GetCount(); ++i)
        best = std::min(best, measure(*a.GetPoint(i), point));
    return best;
}

VX5Vector UnitFromTo(const VX5Vector& from, const VX5Vector& to)
{
    VX5Vector v = to - from;
    v.Normalize();
    return v;
}

// Converts a cell coordinate to an integer, raising when it does not fit, since casting an
// out-of-range float is undefined. The upper bound is strict because 2147483648 is one above the
// largest int32_t, and the test is negated so that NaN, which fails every comparison, is refused
// as well.
int32_t CellIndex(float value)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        VX5_THROW(VX5Exception, L"Cannot scanline a poly that lies this far from the origin.");
    return static_cast<int32_t>(value);
}
} // namespace

void VX5Poly::CheckIndex(uint32_t index, uint32_t count)
{
    // Reading past the points in use would hand out memory that holds no point.
    if (index >= count)
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Invalid point index given to a poly. (Index: %u, Size: %u)", index, count));
}

VX5Vector* VX5Poly::GetNextPoint(uint32_t index)
{
    const uint32_t count = GetCount();
    return count == 0 ? nullptr : GetPoint((index + 1) % count);
}

VX5Vector* VX5Poly::GetPrevPoint(uint32_t index)
{
    const uint32_t count = GetCount();
    // Adding the count before subtracting 1 keeps index 0 from going below zero: with 4 points, (4
    // + 0 - 1) % 4 gives 3. The sum is taken in 64 bits so that a large index cannot wrap before
    // the modulo.
    return count == 0 ? nullptr : GetPoint(static_cast<uint32_t>((uint64_t{count} + index - 1) % count));
}

float VX5Poly::GetArea() const
{
    return VX5PolygonArea(GetPoints(), GetCount());
}

VX5Vector& VX5Poly::GetCentroid(VX5Vector& out) const
{
    return VX5PolygonCentroid(out, GetPoints(), GetCount());
}

float VX5Poly::DistanceToPoint(const VX5Vector& point, VX5Vector* closest) const
{
    return VX5DistancePointPolygon(point, GetPoints(), GetCount(), closest);
}

VX5Vector* VX5Poly::SetPoint(uint32_t index, VX5Vector point)
{
    const uint32_t count = GetCount();
    if (count == 0)
        return nullptr;
    // The modulo keeps the index below the count, so GetPoint does not raise here: with 4 points,
    // index 5 writes point 1.
    VX5Vector* stored = GetPoint(index % count);
    *stored = point;
    return stored;
}

void VX5Poly::AppendPoints(const VX5Poly& other)
{
    // The count is taken first and each point copied before it is added, so a polygon may
    // append its own points even when adding moves its storage.
    const uint32_t count = other.GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector point = *other.GetPoint(i);
        AddPoint(point);
    }
}

float VX5Poly::MinDistanceToPolygon(const VX5Poly& other, float* mean) const
{
    return MinVertexDistance(*this, other, mean, VX5Vector::Distance);
}

float VX5Poly::MinDistanceToPoint(const VX5Vector& point) const
{
    return MinVertexDistance(*this, point, VX5Vector::Distance);
}

float VX5Poly::MinDistanceSquaredToPolygon(const VX5Poly& other, float* mean) const
{
    return MinVertexDistance(*this, other, mean, VX5Vector::DistanceSquared);
}

float VX5Poly::MinDistanceSquaredToPoint(const VX5Vector& point) const
{
    return MinVertexDistance(*this, point, VX5Vector::DistanceSquared);
}

void VX5Poly::GetBoundingRect(float rect[4]) const
{
    rect[0] = rect[1] = rect[2] = rect[3] = 0.0f;
    const uint32_t count = GetCount();
    if (count == 0)
        return;
    const VX5Vector* points = GetPoints();
    // Starting from the first point rather than from zero keeps the origin out of the box when the
    // polygon lies away from it.
    rect[0] = rect[2] = points[0].x;
    rect[1] = rect[3] = points[0].y;
    for (uint32_t i = 1; i < count; ++i)
    {
        rect[0] = std::min(rect[0], points[i].x);
        rect[1] = std::min(rect[1], points[i].y);
        rect[2] = std::max(rect[2], points[i].x);
        rect[3] = std::max(rect[3], points[i].y);
    }
}

void VX5Poly::GetConvexHull(std::vector<VX5Vector>& out) const
{
    const uint32_t count = GetCount();
    const VX5Vector* points = GetPoints();
    VX5Vector lowest(0.0f, 1e10f);
    for (uint32_t i = 0; i < count; ++i)
        if (points[i].y < lowest.y)
            lowest = points[i];
    if (count == 0)
        return;
    // The caller's list may already hold points, so the hull's start is remembered by index; the
    // closing test and the size limit both count from here.
    const size_t first = out.size();
    out.push_back(lowest);
    VX5Vector current = lowest;
    do
    {
        // The first point with every other point on its left (none on the right, one strictly left).
        const VX5Vector* chosen = nullptr;
        // Tries each point as the next corner and takes the first that qualifies. Every try scans
        // the points again, so one hull corner can cost count squared cross products.
        for (uint32_t q = 0; q < count && !chosen; ++q)
        {
            if (points[q] == current)
                continue;
            bool anyLeft = false;
            bool anyRight = false;
            for (uint32_t r = 0; r < count && !anyRight; ++r)
            {
                // Copies of either end of the tested edge say nothing about its sides and are
                // passed over, so duplicate points do no harm.
                if (points[r] == current || points[r] == points[q])
                    continue;
                const float cross = VX5Cross2D(current, points[q], points[r]);
                anyRight = cross < 0.0f;
                anyLeft = anyLeft || cross > 0.0f;
            }
            if (anyLeft && !anyRight)
                chosen = &points[q];
        }
        // Without an edge that has a point strictly to its left the walk stops. This happens at
        // once for a single point or for points all on one line, leaving just the lowest point in
        // the list.
        if (!chosen)
            return;
        current = *chosen;
        // Coming back to the start ends the loop, and the start is not appended a second time.
        if (current != out[first])
            out.push_back(current);
    } while (current != out[first] && out.size() - first < MaxHullPoints);
}

void VX5Poly::RemoveCollinearPoints(float tolerance)
{
    const uint32_t count = GetCount();
    if (count < 4)
        return;
    const VX5Vector* points = GetPoints();
    std::vector<VX5Vector> kept;
    kept.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Points already dropped no longer count as the previous neighbour, so a run of nearly
        // collinear points is measured from the last one kept. The first point has nothing kept
        // before it and uses the ring's last point, even if that one is dropped later.
        const VX5Vector& previous = kept.empty() ? points[count - 1] : kept.back();
        const VX5Vector& following = i + 1 < count ? points[i + 1] : (kept.empty() ? points[0] : kept.front());
        // For (0,0), (1,0), (2,0), (2,2), (0,2) and tolerance 0, the point (1,0) has cross product
        // 0 between its neighbours and goes, while the four corners stay. The negated test keeps a
        // point whose cross product is NaN.
        if (!(std::fabs(VX5Cross2D(previous, following, points[i])) <= tolerance))
            kept.push_back(points[i]);
    }
    // The points pointer is not used after this call, which may change the storage it refers to.
    SetPoints(kept);
}

bool VX5Poly::IntersectsSegment(const VX5Vector& a, const VX5Vector& b) const
{
    return VX5SegmentIntersectsPolygon(a, b, GetPoints(), GetCount(), nullptr);
}

bool VX5Poly::IntersectsPolygon(const std::vector<VX5Vector>& points) const
{
    return IntersectsPolygon(points.data(), static_cast<uint32_t>(points.size()));
}

bool VX5Poly::IntersectsPolygon(const VX5Vector* points, uint32_t count) const
{
    return VX5PolygonsIntersect(GetPoints(), GetCount(), points, count);
}

bool VX5Poly::IntersectsSegment(const VX5Vector& a, const VX5Vector& b, VX5Vector* hit) const
{
    return VX5SegmentIntersectsPolygon(a, b, GetPoints(), GetCount(), hit);
}

bool VX5Poly::ContainsPoint(const VX5Vector& point) const
{
    return VX5PointInPolygon(point, GetPoints(), GetCount());
}

VX5Vector VX5Poly::GetCornerDirection(uint32_t index) const
{
    const VX5Vector& point = *GetPoint(index);
    VX5Vector direction = UnitFromTo(*GetPrevPoint(index), point) + UnitFromTo(*GetNextPoint(index), point);
    direction.Normalize();
    return direction;
}

void VX5Poly::Offset(float distance)
{
    const uint32_t count = GetCount();
    if (count < 3)
        return;
    // New positions wait here until all are known; writing them at once would bend the edges that
    // the following points still have to read.
    std::vector<VX5Vector> moved(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& point = *GetPoint(i);
        const VX5Vector in = UnitFromTo(*GetPrevPoint(i), point);
        const VX5Vector out = UnitFromTo(point, *GetNextPoint(i));
        // Turning a direction (x, y) into (y, -x) gives the normal on its right. At (1,0) of the
        // square (0,0), (1,0), (1,1), (0,1) the normals are (0,-1) and (1,0), so a distance of 1
        // moves the point to about (1.71, -0.71). The point travels the full distance, and the
        // edges beside it move out by only about 0.71.
        VX5Vector bisector = VX5Vector(in.y, -in.x) + VX5Vector(out.y, -out.x);
        bisector.Normalize();
        moved[i] = point + bisector * distance;
    }
    for (uint32_t i = 0; i < count; ++i)
        SetPoint(i, moved[i]);
}

void VX5Poly::Rasterize(std::vector<VX5PolySpan>& spans, float cellSize) const
{
    const uint32_t count = GetCount();
    if (count < 3)
        VX5_THROW(VX5Exception, L"Cannot scanline a poly with less than 3 points.");
    // A cell size that is not above 0 would never leave its first row.
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
        VX5_THROW(VX5Exception, L"Cannot scanline a poly with a cell size that is not above 0.");
    const VX5Vector* points = GetPoints();
    float lowest = 1e10f;
    for (uint32_t i = 0; i < count; ++i)
        lowest = std::min(lowest, points[i].y);
    int32_t row = CellIndex(std::ceil(lowest / cellSize));
    std::vector<float> crossings;
    // Each row is sampled at its centre line, and row must advance together with y, since it is
    // the number stored in the spans.
    for (float y = (static_cast<float>(row) + 0.5f) * cellSize;; y += cellSize)
    {
        VX5ScanlineCrossings(points, count, y, crossings);
        // A closed ring has no vertical gaps, so an empty row after filled ones means the top has
        // been passed. This is the loop's only normal exit.
        if (crossings.empty())
            return;
        if (crossings.size() % 2 != 0)
            VX5_THROW(VX5Exception, VX5FormatWString(L"Error rasterizing poly. Scanline should intersect even "
                                                     L"number of edges. (Line Y: %.2f)",
                                                     static_cast<double>(y)));
        // Crossings are taken in pairs as entry and exit, which relies on their ascending order.
        // With cell size 2, crossings at 1.0 and 5.0 give columns 0 to 2. Spans of earlier rows
        // stay in the list if a later row raises.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            spans.push_back(VX5PolySpan{row, CellIndex(std::floor(crossings[i] / cellSize)),
                                        CellIndex(std::floor(crossings[i + 1] / cellSize))});
        // Far from the origin a float step can vanish: 16777216 + 1 is 16777216 again, and the
        // loop would repeat that row forever. The second test stops row before it overflows.
        if (y + cellSize == y || row == std::numeric_limits<int32_t>::max())
            VX5_THROW(VX5Exception, L"Cannot scanline a poly that lies this far from the origin.");
        ++row;
    }
}
