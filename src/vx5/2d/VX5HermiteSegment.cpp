// VX5HermiteSegment: the Hermite point and tangent.
#include "vx5/2d/VX5HermiteSegment.h"

// Evaluates a cubic Hermite curve and its derivative in the raw parameter s by weighting the ends
// and tangents the segment holds.
std::unique_ptr<VX5PathSegment> VX5HermiteSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5HermiteSegment(*this));
}

VX5Vector VX5HermiteSegment::PointAtParameter(float s) const
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 the four weights are 1, 0, 0, 0, giving start; at s = 1 they are 0, 0, 1, 0, giving
    // end.
    const float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h2 = s3 - 2.0f * s2 + s;
    const float h3 = -2.0f * s3 + 3.0f * s2;
    const float h4 = s3 - s2;
    return start * h1 + firstVector * h2 + end * h3 + secondVector * h4;
}

VX5Vector VX5HermiteSegment::TangentAtParameter(float s) const
{
    return (start * 6.0f - end * 6.0f + firstVector * 3.0f + secondVector * 3.0f) * (s * s) +
           (start * -6.0f + end * 6.0f - firstVector * 4.0f - secondVector * 2.0f) * s + firstVector;
}
