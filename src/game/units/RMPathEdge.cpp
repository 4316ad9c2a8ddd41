// RMPathEdge: the edge's geometry, its crossing points and the walks around its corners.
#include "game/units/RMPathEdge.h"

#include "game/units/RMPathRegion.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>
#include <cmath>

void RMPathEdge::Reset(uint32_t index)
{
    // The index must be set before Update, which reads the corners through it. Links that other
    // regions hold to this one are not touched.
    m_index = index;
    m_crossing = InitialCrossing;
    m_neighbour = nullptr;
    Update();
}

void RMPathEdge::Update()
{
    m_start = m_region->GetPoint(m_index);
    // For the last edge the index passed equals the corner count and stands for corner 0.
    m_end = m_region->GetPoint(m_index + 1);
    m_direction = m_end - m_start;
    m_length = m_direction.Length();
    // Corners (0, 0) and (3, 4) give length 5 and direction (0.6, 0.8).
    if (m_length > 0.0f)
        m_direction = VX5Vector(m_direction.x / m_length, m_direction.y / m_length);
}

VX5Vector RMPathEdge::GetMidpoint() const
{
    return (GetStart() + GetEnd()) * 0.5f;
}

VX5Vector RMPathEdge::GetCrossingPoint() const
{
    return GetStart() + m_direction * (m_crossing * m_length);
}

float RMPathEdge::SignedDistanceAlong(const VX5Vector& point) const
{
    // The result is not clamped: it is negative before the start and above the length past the
    // end.
    return m_direction.Dot(point - GetStart());
}

float RMPathEdge::DistanceTo(const VX5Vector& point, VX5Vector* nearest) const
{
    return VX5DistancePointKnownSegment(point, GetStart(), GetEnd(), m_direction, m_length, nearest);
}

VX5Vector RMPathEdge::ClosestPoint(const VX5Vector& point, float margin) const
{
    VX5Vector nearest;
    DistanceTo(point, &nearest);
    if (margin <= 0.0f)
        return nearest;
    // The nearest point lies on the edge, so its distance from the start is also its position
    // along it.
    const float d = VX5Vector::Distance(nearest, GetStart());
    if (margin <= d && m_length - d >= margin)
        return nearest;
    // On an edge of length 1.0 a margin of 0.8 shrinks to 0.5, which leaves only the middle. On
    // length 10.0 with margin 1.0, a point at 0.2 moves to 1.0.
    const float m = std::min(margin, m_length * 0.5f);
    const float t = std::max(std::min(d, m_length - m), m);
    return GetStart() + m_direction * t;
}

VX5Vector RMPathEdge::CrossingPointOf(const VX5Vector& a, const VX5Vector& b, float margin) const
{
    VX5Vector hit;
    if (!VX5SegmentsIntersect(a, b, GetStart(), GetEnd(), &hit))
        return GetMidpoint();
    const float t = m_direction.Dot(hit - GetStart());
    // With length 10.0 and margin 1.0, a hit at 9.6 is held at 9.0.
    return GetStart() + m_direction * std::min(std::max(t, margin), m_length - margin);
}

const RMPathEdge* RMPathEdge::NextAroundCorner(Corner corner) const
{
    if (m_neighbour == nullptr)
        return nullptr;
    const RMPathEdge* back = m_neighbour->FindEdgeTo(m_region);
    if (back == nullptr)
        return nullptr;
    // The edge back runs the other way round the shared edge: the neighbour's next edge leaves
    // this edge's start corner, its previous edge arrives at this edge's end corner.
    return corner == Corner::Start ? &m_neighbour->GetNextEdge(back->GetIndex())
                                   : &m_neighbour->GetPreviousEdge(back->GetIndex());
}

bool RMPathEdge::IsCornerOnBoundary(Corner corner, bool water) const
{
    const uint32_t medium = water ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
    const RMPathEdge* edge = this;
    for (uint32_t step = 0; step < MaxCornerSteps; ++step)
    {
        const RMPathRegion* neighbour = edge->GetNeighbour();
        if (neighbour == nullptr)
            return true;
        // One matching medium bit is enough here, while SameMediumFanReaches wants all medium bits
        // equal.
        if (neighbour->IsClosed() || (neighbour->GetFlags() & medium) == 0)
            return true;
        edge = edge->NextAroundCorner(corner);
        if (edge == nullptr)
            return true;
        // The circle has closed through open regions of the medium, so the corner lies inside the
        // passable area. With links that match on both sides, the last region tested was this
        // edge's own.
        if (edge == this)
            return false;
    }
    return true;
}

bool RMPathEdge::SameMediumFanReaches(Corner corner, const RMPathRegion* target,
                                      const std::vector<const RMPathRegion*>* set,
                                      std::vector<RMPathRegion*>* met) const
{
    const uint32_t medium = m_region->GetFlags() & RMPathRegion::MediumBits;
    const RMPathEdge* edge = this;
    for (uint32_t step = 0; step < MaxCornerSteps; ++step)
    {
        RMPathRegion* neighbour = edge->GetNeighbour();
        if (neighbour == nullptr || (neighbour->GetFlags() & RMPathRegion::MediumBits) != medium)
            return false;
        // Only the first region entered must be in the set; later ones are not looked up.
        if (step == 0 && set != nullptr && std::find(set->begin(), set->end(), neighbour) == set->end())
            return false;
        // The target must pass the medium test above to count as reached, and it is not added to
        // met.
        if (neighbour == target)
            return true;
        // met is never cleared here and keeps its entries when the walk fails, so callers must not
        // read them as proof of success.
        if (met != nullptr)
            met->push_back(neighbour);
        edge = edge->NextAroundCorner(corner);
        // Coming back to this edge means the whole circle was walked without finding the target.
        if (edge == nullptr || edge == this)
            return false;
    }
    return false;
}
