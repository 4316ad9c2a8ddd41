// VX5DynamicPoly: the point-list edits of a sequence, and polygons built from path commands.
#include "vx5/2d/VX5DynamicPoly.h"

#include "vx5/2d/VX5GeometryTests.h"

VX5Vector* VX5DynamicPoly::GetPoint(uint32_t index)
{
    CheckIndex(index, GetCount());
    return &m_points[index];
}

float VX5DynamicPoly::DistanceToPoint(const VX5Vector& point, VX5Vector* closest) const
{
    return VX5DistancePointPolygonVector(point, m_points, closest);
}

VX5Vector* VX5DynamicPoly::InsertPoint(uint32_t position, VX5Vector point)
{
    // Appending here keeps the iterator below within the sequence.
    if (position >= m_points.size())
        return AddPoint(point);
    // The returned pointer holds only until the sequence next grows or shifts, since the vector
    // may move its points.
    return &*m_points.insert(m_points.begin() + position, point);
}

VX5Vector* VX5DynamicPoly::AddPoint(VX5Vector point)
{
    m_points.push_back(point);
    return &m_points.back();
}

void VX5DynamicPoly::SetPoints(const std::vector<VX5Vector>& points)
{
    m_points = points;
}

void VX5DynamicPoly::RemovePoint(uint32_t position)
{
    // Later points move down by one, so their indices change.
    if (position < m_points.size())
        m_points.erase(m_points.begin() + position);
}

void VX5DynamicPoly::Clear()
{
    m_points.clear();
}

bool VX5AddPathCommandToPoly(char command, VX5Vector& current, const float* values, uint32_t count,
                             std::unique_ptr<VX5Poly>* slot)
{
    if (!slot)
        return false;
    // The polygon is made before the command is checked, so a call that answers false can still
    // leave an empty one in the slot.
    if (!*slot)
        *slot = std::make_unique<VX5DynamicPoly>();
    // This test must precede the reads of values[0] and values[1].
    if (count != 2)
        return false;
    const VX5Vector value(values[0], values[1]);
    // The caller carries current from one call to the next: "M" with 3 4 and then "l" with 1 0
    // append (3, 4) and (4, 4).
    switch (command)
    {
    case 'M':
    case 'L':
    case 'C':
        current = value;
        break;
    case 'm':
    case 'l':
    case 'c':
        current += value;
        break;
    default:
        // Leaves before the append, with current unchanged.
        return false;
    }
    (*slot)->AddPoint(current);
    return true;
}
