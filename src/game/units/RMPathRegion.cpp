// RMPathRegion: the outline, its edge records, the centre and the containment test.
#include "game/units/RMPathRegion.h"

#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/VX5Exception.h"

#include <utility>

void RMPathRegion::SetOutline(std::vector<VX5Vector> points)
{
    m_outline = std::move(points);
    m_edges.assign(m_outline.size(), std::nullopt);
    VX5Vector sum;
    for (const VX5Vector& point : m_outline)
        sum += point;
    m_centre = m_outline.empty() ? VX5Vector() : sum * (1.0f / static_cast<float>(m_outline.size()));
}

void RMPathRegion::SetEdge(uint32_t edge, RMPathRegion* across)
{
    if (edge >= m_edges.size())
        VX5_THROW(VX5Exception, L"Path region edge out of range.");
    m_edges[edge] = EdgeRecord{across, edge};
}

void RMPathRegion::LinkEdges(RMPathRegion& a, uint32_t edgeA, RMPathRegion& b, uint32_t edgeB)
{
    a.SetEdge(edgeA, &b);
    b.SetEdge(edgeB, &a);
}

bool RMPathRegion::ContainsPoint(const VX5Vector& point) const
{
    return VX5PointInPolygonVector(point, m_outline);
}

const RMPathRegion::EdgeRecord* RMPathRegion::FindNeighbourById(const RMPathRegion* region) const
{
    for (const std::optional<EdgeRecord>& record : m_edges)
        if (record.has_value() && record->region == region)
            return &*record;
    return nullptr;
}
