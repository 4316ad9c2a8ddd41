// RMPathRegion: the map record, the outline, its edge records, the centre, the forest groups and the containment test.
#include "game/units/RMPathRegion.h"

#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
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

void RMPathRegion::Read(VX5TerrainRecordReader& in, uint32_t version)
{
    constexpr uint32_t FlagsWordVersion = 42;
    constexpr uint32_t FlagsByteVersion = 24;
    constexpr uint32_t CentreVersion = 41;
    constexpr uint32_t PointSize = 8;
    m_id = in.UInt32();
    if (version >= FlagsWordVersion)
        m_flags = in.UInt32();
    else if (version >= FlagsByteVersion)
        m_flags = static_cast<uint32_t>(static_cast<int32_t>(in.Int8()));
    else
        m_flags = in.UInt8() != 0 ? FlagForest : FlagLand;
    const uint32_t count = in.UInt8();
    if (count > in.BytesLeft() / PointSize)
        in.Fail("The region's corners run past the end.");
    std::vector<VX5Vector> points(count);
    for (VX5Vector& point : points)
    {
        point.x = in.Float32();
        point.y = in.Float32();
    }
    SetOutline(std::move(points));
    if (version < CentreVersion)
        return;
    m_centre.x = in.Float32();
    m_centre.y = in.Float32();
    m_radius = in.Float32();
    const uint32_t shore = in.UInt32();
    if (shore > in.BytesLeft() / ShoreVertexSize)
        in.Fail("The region's shore vertices run past the end.");
    m_shoreVertices = in.Bytes(static_cast<size_t>(shore) * ShoreVertexSize);
}

void RMPathRegion::AssignForestGroup(uint32_t group)
{
    // An explicit stack: a forest of many regions would run a recursion out of stack.
    std::vector<RMPathRegion*> pending{this};
    while (!pending.empty())
    {
        RMPathRegion* region = pending.back();
        pending.pop_back();
        if (region->m_forestGroup != 0)
            continue;
        region->m_forestGroup = group;
        // Pushed in reverse so that the first edge's neighbour is numbered first.
        for (auto edge = region->m_edges.rbegin(); edge != region->m_edges.rend(); ++edge)
            if (edge->has_value() && (*edge)->region != nullptr && ((*edge)->region->m_flags & FlagForest) != 0)
                pending.push_back((*edge)->region);
    }
}
