// VX5Poly: the operations that every polygon class shares.
#include "vx5/2d/VX5Poly.h"

void VX5Poly::AddPoints(const VX5Poly& other)
{
    // The count is taken first and each point copied before it is added, so a polygon may
    // append its own points even when adding moves its storage.
    const uint32_t count = other.GetPointCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector point = *other.GetPoint(i);
        AddPoint(point);
    }
}
