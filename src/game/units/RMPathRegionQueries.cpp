// RMPathRegion: the geometric queries on the region's polygon and edges.
#include "game/units/RMPathRegion.h"

#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>
#include <cmath>

namespace
{
// Where the line through origin along the unit direction meets the edge's line, when that point
// lies within the edge on its longer axis (ends included). Zero-length edges are never met.
bool LineMeetsEdge(const VX5Vector& origin, const VX5Vector& direction, const RMPathEdge& edge, VX5Vector& point)
{
    // A zero-length edge is refused before the line test. The point may already be written when
    // the answer is false, because the range check comes after it, so callers pass a local and
    // copy it out only on true.
    if (edge.GetLength() <= 0.0f || !VX5LinesIntersect(origin, direction, edge.GetStart(), edge.GetDirection(), &point))
        return false;
    const VX5Vector& s = edge.GetStart();
    const VX5Vector& e = edge.GetEnd();
    // The longer axis gives the range room for rounding: for an edge from (0, 0) to (10, 0) the y
    // range is the single value 0, which a slightly rounded point would miss, while x runs from 0
    // to 10.
    if (std::fabs(edge.GetDirection().x) >= std::fabs(edge.GetDirection().y))
        return std::min(s.x, e.x) <= point.x && point.x <= std::max(s.x, e.x);
    return std::min(s.y, e.y) <= point.y && point.y <= std::max(s.y, e.y);
}
} // namespace

bool RMPathRegion::OutlineHolds(const VX5Vector& point) const
{
    bool inside = false;
    // The range is open below and closed above, so a corner at y 5 joining edges 0 to 5 and 5 to
    // 10 counts once for a point at y 5. With later corner (8, 10), dx -4 and dy -10, that point's
    // crossing lies at x = 0.5 * -4 + 8 = 6.
    for (const CrossingEdge& edge : m_crossings)
        if (edge.lowY < point.y && point.y <= edge.highY &&
            point.x > (point.y - edge.y) / edge.dy * edge.dx + edge.x)
            inside = !inside;
    return inside;
}

float RMPathRegion::DistanceTo(const VX5Vector& point) const
{
    return VX5DistancePointPolygonVector(point, m_points, nullptr);
}

int32_t RMPathRegion::IndexOfPoint(const VX5Vector& point) const
{
    for (uint32_t i = 0; i < m_points.size(); ++i)
        if (m_points[i] == point)
            return static_cast<int32_t>(i);
    return -1;
}

RMPathEdge* RMPathRegion::FindEdgeTo(const RMPathRegion* region) const
{
    // A null region finds the first edge without a neighbour.
    for (RMPathEdge* edge : GetEdges())
        if (edge->GetNeighbour() == region)
            return edge;
    return nullptr;
}

RMPathEdge* RMPathRegion::FindCrossedNeighbour(const VX5Vector& a, const VX5Vector& b, VX5Vector* point) const
{
    // Edge order decides, not distance from a, and the edge found may have no neighbour.
    for (RMPathEdge* edge : GetEdges())
    {
        VX5Vector hit;
        if (VX5SegmentsIntersect(a, b, edge->GetStart(), edge->GetEnd(), &hit))
        {
            if (point != nullptr)
                *point = hit;
            return edge;
        }
    }
    return nullptr;
}

bool RMPathRegion::FindEntryAndExit(const VX5Vector& a, const VX5Vector& b, RMPathEdge*& entry, VX5Vector& entryPoint,
                                    RMPathEdge*& exit, VX5Vector& exitPoint) const
{
    entry = nullptr;
    exit = nullptr;
    const VX5Vector direction = VX5Vector::DirectionTo(a, b);
    if (direction == VX5Vector())
        return false;
    for (RMPathEdge* edge : GetEdges())
    {
        VX5Vector point;
        if (!LineMeetsEdge(a, direction, *edge, point))
            continue;
        // Entry and exit follow edge order, not the direction of travel: in a square (0, 0), (10,
        // 0), (10, 10), (0, 10), the line from (-5, 5) to (15, 5) gets entry (10, 5) and exit (0,
        // 5).
        if (entry == nullptr)
        {
            entry = edge;
            entryPoint = point;
        }
        else
        {
            exit = edge;
            exitPoint = point;
            return true;
        }
    }
    // Entry may name the one edge met, so only the answer tells whether both are set.
    return false;
}

RMPathEdge* RMPathRegion::FindExitAlongRay(const VX5Vector& origin, const VX5Vector& direction, VX5Vector* point) const
{
    VX5Vector unit = direction;
    unit.Normalize();
    for (RMPathEdge* edge : GetEdges())
    {
        VX5Vector hit;
        // Only the sign of the product matters, so the unscaled direction serves. An edge met
        // exactly at the origin gives 0 and is passed over.
        if (LineMeetsEdge(origin, unit, *edge, hit) && direction.Dot(hit - origin) > 0.0f)
        {
            if (point != nullptr)
                *point = hit;
            return edge;
        }
    }
    return nullptr;
}

bool RMPathRegion::CanMergeAcross(uint32_t edge) const
{
    if (m_edges.empty())
        return false;
    const RMPathRegion* other = GetEdge(edge).GetNeighbour();
    if (other == nullptr)
        return false;
    if (((m_flags | other->m_flags) & FlagCity) != 0 || (m_flags & other->m_flags) == 0 ||
        ((m_flags ^ other->m_flags) & FlagDestinationOnly) != 0)
        return false;
    const RMPathEdge* back = nullptr;
    for (RMPathEdge* candidate : other->GetEdges())
        if (candidate->GetNeighbour() == this)
        {
            // Two edges of the neighbour back here: merging would leave a hole or a pinch.
            if (back != nullptr)
                return false;
            back = candidate;
        }
    if (back == nullptr)
        return false;
    const uint32_t t = back->GetIndex();
    const uint32_t n = other->GetPointCount();
    // The joined outline must stay convex at both ends of the shared edge. The second corner is
    // tested in reverse order, hence the negation. Adding n - 1 steps back one corner without
    // going below zero: t = 0 with n = 4 gives 3.
    return VX5IsCounterClockwise(GetPreviousPoint(edge), GetPoint(edge), other->GetPoint(t + 2)) &&
           !VX5IsCounterClockwise(GetPoint(edge + 2), GetPoint(edge + 1), other->GetPoint(t + n - 1));
}

bool RMPathRegion::IsOutsideLines(const float* lines, uint32_t count) const
{
    if (m_points.empty())
        return count > 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        const float a = lines[3 * k];
        const float b = lines[3 * k + 1];
        const float c = lines[3 * k + 2];
        // One line must have every corner strictly on its negative side; a corner on the line
        // gives 0 and keeps the region. A region outside only by several lines together answers
        // false.
        if (std::all_of(m_points.begin(), m_points.end(),
                        [&](const VX5Vector& p) { return a * p.x + b * p.y + c < 0.0f; }))
            return true;
    }
    return false;
}
