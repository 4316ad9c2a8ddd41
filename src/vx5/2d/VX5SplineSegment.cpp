// VX5SplineSegment: the Catmull-Rom point and tangent.
#include "vx5/2d/VX5SplineSegment.h"

// Evaluates a Catmull-Rom curve at parameter s, running from start at 0 to end at 1. The tangent
// is the derivative of the point formula, so the two must change together, and it is not of unit
// length.
std::unique_ptr<VX5PathSegment> VX5SplineSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5SplineSegment(*this));
}

VX5Vector VX5SplineSegment::PointAtParameter(float s) const
{
    // 0.5·(2·p1 + (p2 − p0)·s + (2·p0 − 5·p1 + 4·p2 − p3)·s² + (−p0 + 3·p1 − 3·p2 + p3)·s³).
    const VX5Vector& p0 = firstVector;
    const VX5Vector& p3 = secondVector;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights sum to 2 for every s, which the factor 0.5 evens out. At s = 0 only w1 is
    // non-zero (2), giving start; at s = 1 only w2 is.
    const float w0 = -s3 + 2.0f * s2 - s;
    const float w1 = 3.0f * s3 - 5.0f * s2 + 2.0f;
    const float w2 = -3.0f * s3 + 4.0f * s2 + s;
    const float w3 = s3 - s2;
    return VX5Vector(0.5f * (w0 * p0.x + w1 * start.x + w2 * end.x + w3 * p3.x),
                     0.5f * (w0 * p0.y + w1 * start.y + w2 * end.y + w3 * p3.y));
}

VX5Vector VX5SplineSegment::TangentAtParameter(float s) const
{
    const VX5Vector& p0 = firstVector;
    const VX5Vector& p3 = secondVector;
    return (end - p0) * 0.5f + (p0 * 2.0f - start * 5.0f + end * 4.0f - p3) * s +
           (p0 * -1.0f + start * 3.0f - end * 3.0f + p3) * (1.5f * s * s);
}
