// VX5PathSegment: extension beyond a segment's ends and the walks along a chain.
#include "vx5/2d/VX5PathSegment.h"

#include <algorithm>

VX5Vector& VX5PathSegment::GetExtendedPointAt(float distance, VX5Vector& out) const
{
    if (0.0f <= distance && distance <= length)
        return GetPointAt(distance, out);
    VX5Vector direction;
    GetDirectionAt(std::clamp(distance, 0.0f, length), direction);
    if (distance > length)
    {
        direction *= distance - length;
        out = end + direction;
    }
    else
    {
        direction *= distance;
        out = start + direction;
    }
    return out;
}

float VX5PathSegment::GetRemainingLength() const
{
    return length + (next ? next->GetRemainingLength() : 0.0f);
}

void VX5PathSegment::PointAtDistance(float distance, VX5Vector& out) const
{
    const VX5PathSegment* segment = this;
    while (segment->next && segment->pathOffset + segment->length < distance)
        segment = segment->next;
    segment->GetExtendedPointAt(distance - segment->pathOffset, out);
}

uint32_t VX5PathSegment::FindDirectionAtDistance(float distance, VX5Vector& out) const
{
    for (const VX5PathSegment* segment = this; segment; segment = segment->next)
    {
        if (segment->pathOffset <= distance && distance <= segment->pathOffset + segment->length)
        {
            segment->GetDirectionAt(distance - segment->pathOffset, out);
            return 1;
        }
    }
    return 0;
}
