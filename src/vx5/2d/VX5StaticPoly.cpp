// VX5StaticPoly: point storage with growth by steps and the point-list edits.
#include "vx5/2d/VX5StaticPoly.h"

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
    // An array passed with n = 0 is still owned, but with capacity 0 the first added point
    // replaces it.
    if (!points && n != 0)
        VX5_THROW(VX5Exception, VX5FormatWString(L"No point array given to a poly of %u points.", n));
    m_points = std::move(points);
    m_count = n;
    m_capacity = n;
}

void VX5StaticPoly::Grow(uint32_t n)
{
    // Comparing against the maximum less n avoids the wrap that m_capacity + n itself could
    // suffer.
    if (m_capacity > std::numeric_limits<uint32_t>::max() - n)
        VX5_THROW(VX5Exception, L"A poly cannot hold more points.");
    const uint32_t capacity = m_capacity + n;
    // The new array is filled before the old one is released, so a failed allocation leaves the
    // polygon unchanged. Addresses handed out earlier are invalid once the array is replaced.
    std::unique_ptr<VX5Vector[]> points = MakeArray(capacity);
    std::copy(m_points.get(), m_points.get() + m_count, points.get());
    m_points = std::move(points);
    m_capacity = capacity;
}

VX5Vector* VX5StaticPoly::GetPoint(uint32_t index)
{
    CheckIndex(index, m_count);
    return &m_points[index];
}

VX5Vector* VX5StaticPoly::InsertPoint(uint32_t position, VX5Vector point)
{
    if (m_count >= m_capacity)
        Grow(GrowthStep);
    if (position > m_count)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Invalid position given when inserting point into a poly. "
                                                 L"(Pos: %u, Size: %u)",
                                                 position, m_count));
    // Copying from the back keeps overlapping points intact: inserting at 1 into A, B, C moves C
    // to slot 3, then B to slot 2. The new point came by value, so it may be a copy of one of the
    // polygon's own points.
    std::copy_backward(m_points.get() + position, m_points.get() + m_count, m_points.get() + m_count + 1);
    m_points[position] = point;
    ++m_count;
    return &m_points[position];
}

VX5Vector* VX5StaticPoly::AddPoint(VX5Vector point)
{
    if (m_count >= m_capacity)
        Grow(GrowthStep);
    m_points[m_count] = point;
    return &m_points[m_count++];
}

void VX5StaticPoly::SetPoints(const std::vector<VX5Vector>& points)
{
    // Surplus points are dropped without an error: a list of 8 given to a capacity of 5 keeps the
    // first 5.
    m_count = static_cast<uint32_t>(std::min<size_t>(m_capacity, points.size()));
    std::copy(points.begin(), points.begin() + m_count, m_points.get());
}

void VX5StaticPoly::RemovePoint(uint32_t position)
{
    if (position >= m_count)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Invalid position given to remove point from poly. "
                                                 L"(Pos: %u, Size: %u)",
                                                 position, m_count));
    // Order is kept: removing position 1 from A, B, C, D leaves A, C, D, and the old D stays in
    // the unused slot 3 until overwritten.
    std::copy(m_points.get() + position + 1, m_points.get() + m_count, m_points.get() + position);
    --m_count;
}

void VX5StaticPoly::Clear()
{
    m_points.reset();
    m_count = 0;
    m_capacity = 0;
}
