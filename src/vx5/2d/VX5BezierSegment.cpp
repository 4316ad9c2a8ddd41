// VX5BezierSegment: the Bezier point and tangent in polynomial form.
#include "vx5/2d/VX5BezierSegment.h"

std::unique_ptr<VX5PathSegment> VX5BezierSegment::Clone() const
{
    return std::unique_ptr<VX5PathSegment>(new VX5BezierSegment(*this));
}

void VX5BezierSegment::Coefficients(VX5Vector& a, VX5Vector& b, VX5Vector& c) const
{
    // The order matters, since b needs c and a needs both. Taking a as the remainder makes a + b +
    // c + start equal end, so the curve meets its end at s = 1.
    c = (firstVector - start) * 3.0f;
    b = (secondVector - firstVector) * 3.0f - c;
    a = end - start - c - b;
}

VX5Vector VX5BezierSegment::PointAtParameter(float s) const
{
    VX5Vector a, b, c;
    Coefficients(a, b, c);
    return a * (s * s * s) + b * (s * s) + c * s + start;
}

VX5Vector VX5BezierSegment::TangentAtParameter(float s) const
{
    VX5Vector a, b, c;
    Coefficients(a, b, c);
    // The derivative of PointAtParameter by s; at s = 0 it is c, three times the step to the first
    // control.
    return a * (3.0f * s * s) + b * (2.0f * s) + c;
}
