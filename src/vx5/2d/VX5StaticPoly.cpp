// VX5StaticPoly: point storage with growth by steps, the point-list edits and the outline tests.
#include "vx5/2d/VX5StaticPoly.h"

#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <limits>

namespace
{
// Every array the polygon makes holds exactly this many points, each (0, 0).
std::unique_ptr<VX5Vector[]> MakeArray(uint32_t capacity)
{
    std::unique_ptr<VX5Vector[]> points(new VX5Vector[capacity]);
    for (uint32_t i = 0; i < capacity; ++i)
        points[i] = VX5Vector(0.0f, 0.0f);
    return points;
}
} // namespace

VX5StaticPoly::VX5StaticPoly(uint32_t n)
{
    if (n == 0)
        return;
    m_points = MakeArray(n);
    m_count = n;
    m_capacity = n;
}

VX5StaticPoly::VX5StaticPoly(std::unique_ptr<VX5Vector[]> points, uint32_t n)
{
    if (!points && n != 0)
        VX5_THROW(VX5Exception, VX5FormatWString(L"No point array given to a poly of %u points.", n));
    m_points = std::move(points);
    m_count = n;
    m_capacity = n;
}

void VX5StaticPoly::Grow()
{
    if (m_capacity > std::numeric_limits<uint32_t>::max() - GrowthStep)
        VX5_THROW(VX5Exception, L"A poly cannot hold more points.");
    const uint32_t capacity = m_capacity + GrowthStep;
    std::unique_ptr<VX5Vector[]> points = MakeArray(capacity);
    std::copy(m_points.get(), m_points.get() + m_count, points.get());
    m_points = std::move(points);
    m_capacity = capacity;
}

VX5Vector* VX5StaticPoly::GetPoint(uint32_t index)
{
    // Reading past the points in use would hand out memory that holds no point.
    if (index >= m_count)
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Invalid point index given to a poly. (Index: %u, Size: %u)", index, m_count));
    return &m_points[index];
}

VX5Vector* VX5StaticPoly::GetNextPoint(uint32_t index)
{
    if (m_count == 0)
        return nullptr;
    return &m_points[(index + 1) % m_count];
}

VX5Vector* VX5StaticPoly::GetPrevPoint(uint32_t index)
{
    if (m_count == 0)
        return nullptr;
    return &m_points[(m_count + index - 1) % m_count];
}

float VX5StaticPoly::GetArea() const
{
    return VX5PolygonArea(m_points.get(), m_count);
}

VX5Vector& VX5StaticPoly::GetCentroid(VX5Vector& out) const
{
    return VX5PolygonCentroid(out, m_points.get(), m_count);
}

float VX5StaticPoly::GetDistance(const VX5Vector& point, VX5Vector* closest) const
{
    return VX5DistancePointPolygon(point, m_points.get(), m_count, closest);
}

VX5Vector* VX5StaticPoly::InsertPoint(uint32_t position, VX5Vector point)
{
    if (m_count >= m_capacity)
        Grow();
    if (position > m_count)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Invalid position given when inserting point into a poly. "
                                                 L"(Pos: %u, Size: %u)",
                                                 position, m_count));
    std::copy_backward(m_points.get() + position, m_points.get() + m_count, m_points.get() + m_count + 1);
    m_points[position] = point;
    ++m_count;
    return &m_points[position];
}

VX5Vector* VX5StaticPoly::AddPoint(VX5Vector point)
{
    if (m_count >= m_capacity)
        Grow();
    m_points[m_count] = point;
    return &m_points[m_count++];
}

void VX5StaticPoly::SetPoints(const std::vector<VX5Vector>& points)
{
    m_count = static_cast<uint32_t>(std::min<size_t>(m_capacity, points.size()));
    std::copy(points.begin(), points.begin() + m_count, m_points.get());
}

VX5Vector* VX5StaticPoly::SetPoint(uint32_t index, VX5Vector point)
{
    if (m_count == 0)
        return nullptr;
    VX5Vector* stored = &m_points[index % m_count];
    *stored = point;
    return stored;
}

void VX5StaticPoly::RemovePoint(uint32_t position)
{
    if (position >= m_count)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Invalid position given to remove point from poly. "
                                                 L"(Pos: %u, Size: %u)",
                                                 position, m_count));
    std::copy(m_points.get() + position + 1, m_points.get() + m_count, m_points.get() + position);
    --m_count;
}

void VX5StaticPoly::Clear()
{
    m_points.reset();
    m_count = 0;
    m_capacity = 0;
}

bool VX5StaticPoly::IntersectsSegment(const VX5Vector& a, const VX5Vector& b) const
{
    return VX5SegmentIntersectsPolygon(a, b, m_points.get(), m_count, nullptr);
}

bool VX5StaticPoly::IntersectsPointVector(const std::vector<VX5Vector>& points) const
{
    // Tested like an array of points, so the two forms of the question give one answer.
    return VX5PolygonsIntersect(m_points.get(), m_count, points.data(), static_cast<uint32_t>(points.size()));
}

bool VX5StaticPoly::IntersectsPointArray(const VX5Vector* points, uint32_t count) const
{
    return VX5PolygonsIntersect(m_points.get(), m_count, points, count);
}

bool VX5StaticPoly::FindSegmentIntersection(const VX5Vector& a, const VX5Vector& b, VX5Vector& hit) const
{
    return VX5SegmentIntersectsPolygon(a, b, m_points.get(), m_count, &hit);
}

bool VX5StaticPoly::ContainsPoint(const VX5Vector& point) const
{
    return VX5PointInPolygon(point, m_points.get(), m_count);
}
