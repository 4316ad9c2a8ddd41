// VX5CubicSegment: what the Catmull-Rom, Hermite and Bezier segments share.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

// A cubic piece between start and end shaped by two more vectors, whose meaning each class
// gives. A distance maps linearly to the curve parameter: s = distance / parameterLength, the
// chord when the segment was set, so length is the chord, not the arc length. Not clamped: a
// truncated segment keeps its shape and ends earlier. A segment set with start = end stays at
// its start. It has no stream or XML form.
class VX5CubicSegment : public VX5PathSegment
{
public:
    // Stores the four vectors in argument order; length and parameterLength become the chord.
    // pathOffset and the links are kept.
    void Set(const VX5Vector& s, const VX5Vector& first, const VX5Vector& e, const VX5Vector& second);

    // Does nothing.
    void ExtendToEndOf(const VX5PathSegment& other) override;
    // length becomes min(distance, length).
    void TruncateAt(float distance) override;
    // Does nothing.
    void SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last) override;
    VX5Vector& GetPointAt(float distance, VX5Vector& out) const override;
    // The curve's tangent, normalised (a zero tangent stays zero).
    VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const override;

    VX5Vector firstVector{0.0f, 0.0f};
    VX5Vector secondVector{0.0f, 0.0f};
    // The chord when the segment was set; truncation keeps it.
    float parameterLength = 0.0f;

protected:
    VX5CubicSegment() = default;
    VX5CubicSegment(const VX5CubicSegment&) = default;

    // The curve point and the (unnormalised) tangent at parameter s.
    virtual VX5Vector PointAtParameter(float s) const = 0;
    virtual VX5Vector TangentAtParameter(float s) const = 0;

private:
    float ParameterAt(float distance) const;
};
