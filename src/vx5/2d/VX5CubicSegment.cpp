// VX5CubicSegment: setting a cubic piece and walking it by its chord parameter.
#include "vx5/2d/VX5CubicSegment.h"

#include <algorithm>

void VX5CubicSegment::Set(const VX5Vector& s, const VX5Vector& first, const VX5Vector& e, const VX5Vector& second)
{
    start = s;
    firstVector = first;
    end = e;
    secondVector = second;
    length = VX5Vector::Distance(e, s);
    parameterLength = length;
}

void VX5CubicSegment::ExtendToEndOf(const VX5PathSegment& /*other*/) {}

void VX5CubicSegment::TruncateAt(float distance)
{
    length = std::min(distance, length);
}

void VX5CubicSegment::SpanSegments(const VX5PathSegment& /*first*/, const VX5PathSegment& /*last*/) {}

float VX5CubicSegment::ParameterAt(float distance) const
{
    // A chord of 0 would give 0 / 0: such a segment stays at parameter 0.
    return parameterLength == 0.0f ? 0.0f : distance / parameterLength;
}

VX5Vector& VX5CubicSegment::GetPointAt(float distance, VX5Vector& out) const
{
    out = PointAtParameter(ParameterAt(distance));
    return out;
}

VX5Vector& VX5CubicSegment::GetDirectionAt(float distance, VX5Vector& out) const
{
    out = TangentAtParameter(ParameterAt(distance));
    out.Normalize();
    return out;
}
