// RMPathRegionMerge: joining two regions across their shared edge and cutting one along a diagonal, for the local meshes.
#include "game/units/RMPathRegion.h"

#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>

namespace
{
// Every edge of the region that leads to from leads to to instead.
void Repoint(RMPathRegion& region, const RMPathRegion* from, RMPathRegion* to)
{
    for (RMPathEdge* edge : region.GetEdges())
        if (edge->GetNeighbour() == from)
            edge->SetNeighbour(to);
}

// The edges of the neighbour across the edge that lead back to owner along the same stretch of
// border (its ends reversed) now lead to target.
void RepointBack(const RMPathEdge& edge, const RMPathRegion* owner, RMPathRegion* target)
{
    RMPathRegion* neighbour = edge.GetNeighbour();
    if (neighbour == nullptr)
        return;
    for (RMPathEdge* back : neighbour->GetEdges())
        if (back->GetNeighbour() == owner && back->GetStart() == edge.GetEnd() && back->GetEnd() == edge.GetStart())
            back->SetNeighbour(target);
}
} // namespace

bool RMPathRegion::MergeAcross(uint32_t edge)
{
    if (m_edges.empty())
        return false;
    const uint32_t n = GetPointCount();
    const uint32_t i = edge % n;
    RMPathRegion* other = m_edges[i].GetNeighbour();
    if (other == nullptr || other == this || other->m_edges.empty())
        return false;
    // The neighbour's edge back along the shared stretch, or its first edge back at all.
    const RMPathEdge* back = nullptr;
    for (RMPathEdge* candidate : other->GetEdges())
        if (candidate->GetNeighbour() == this && candidate->GetStart() == m_edges[i].GetEnd() &&
            candidate->GetEnd() == m_edges[i].GetStart())
            back = candidate;
    if (back == nullptr)
        back = other->FindEdgeTo(this);
    if (back == nullptr)
        return false;
    const uint32_t m = other->GetPointCount();
    const uint32_t t = back->GetIndex();

    std::vector<VX5Vector> points;
    std::vector<RMPathRegion*> neighbours;
    points.reserve(n + m - 2);
    for (uint32_t k = 0; k <= i; ++k)
        points.push_back(m_points[k]);
    for (uint32_t k = 0; k + 2 < m; ++k)
        points.push_back(other->GetPoint(t + 2 + k));
    for (uint32_t k = i + 1; k < n; ++k)
        points.push_back(m_points[k]);
    // The edges in the same order: this region's before the shared one, the neighbour's after
    // its edge back, this region's after the shared one.
    for (uint32_t k = 0; k < i; ++k)
        neighbours.push_back(m_edges[k].GetNeighbour());
    for (uint32_t k = 1; k < m; ++k)
        neighbours.push_back(other->GetEdge(t + k).GetNeighbour());
    for (uint32_t k = i + 1; k < n; ++k)
        neighbours.push_back(m_edges[k].GetNeighbour());

    SetPoints(std::move(points));
    for (uint32_t k = 0; k < m_edges.size(); ++k)
    {
        RMPathRegion* neighbour = neighbours[k] == other ? this : neighbours[k];
        m_edges[k].SetNeighbour(neighbour);
        if (neighbour != nullptr && neighbour != this)
            Repoint(*neighbour, other, this);
    }
    // Whatever else still leads into the neighbour here leads to this region itself.
    Repoint(*this, other, this);
    other->SetPoints({});
    VX5PolygonCentroidVector(m_centre, m_points);
    if (m_forestGroup != other->m_forestGroup)
    {
        m_flags &= ~FlagForest;
        m_forestGroup = 0;
    }
    return true;
}

std::unique_ptr<RMPathRegion> RMPathRegion::SplitAlong(uint32_t a, uint32_t b)
{
    const uint32_t n = GetPointCount();
    if (n == 0)
        return nullptr;
    a %= n;
    b %= n;
    if (a > b)
        std::swap(a, b);
    const uint32_t kept = b - a + 1;
    const uint32_t given = n - b + 1 + a;
    if (kept <= 2 || given <= 2)
        return nullptr;

    auto part = std::make_unique<RMPathRegion>(m_finder, m_id);
    part->m_flags = m_flags;
    part->m_forestGroup = m_forestGroup;
    part->m_temporary = m_temporary;
    std::vector<VX5Vector> partPoints;
    std::vector<RMPathRegion*> partNeighbours;
    for (uint32_t k = 0; k < given; ++k)
    {
        partPoints.push_back(GetPoint(b + k));
        // The part's last edge, from a back to b, is the diagonal.
        const RMPathEdge& source = GetEdge(b + k);
        partNeighbours.push_back(k + 1 < given ? source.GetNeighbour() : this);
        if (k + 1 < given)
            RepointBack(source, this, part.get());
    }
    std::vector<VX5Vector> keptPoints(m_points.begin() + a, m_points.begin() + b + 1);
    std::vector<RMPathRegion*> keptNeighbours;
    for (uint32_t k = a; k < b; ++k)
        keptNeighbours.push_back(m_edges[k].GetNeighbour());
    keptNeighbours.push_back(part.get());

    part->SetPoints(std::move(partPoints));
    for (uint32_t k = 0; k < given; ++k)
        part->m_edges[k].SetNeighbour(partNeighbours[k]);
    SetPoints(std::move(keptPoints));
    for (uint32_t k = 0; k < kept; ++k)
        m_edges[k].SetNeighbour(keptNeighbours[k]);
    for (RMPathRegion* region : {this, part.get()})
    {
        region->m_area = VX5PolygonAreaVector(region->m_points);
        VX5PolygonCentroidVector(region->m_centre, region->m_points);
    }
    return part;
}
