// VX5CurveSegment: the shortest turn-straight-turn path between two headings.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

#include <cstdint>

// From start heading startDirection to end heading endDirection with one turning radius: a turn
// on a circle, a straight part, a turn on a second circle, the shortest of the four ways (left or
// right first, left or right second). Its length is measured exactly. Made by SpanSegments or
// ExtendToEndOf from other segments, or by Build; it has no stream or XML form. Distances past
// the end continue on the second circle. A turning radius of 0 gives the straight part alone.
class VX5CurveSegment : public VX5PathSegment
{
public:
    // The way chosen by Build.
    struct Way
    {
        VX5Vector firstCentre{0.0f, 0.0f};
        VX5Vector secondCentre{0.0f, 0.0f};
        float firstStartAngle = 0.0f;
        float firstLeaveAngle = 0.0f;
        float secondArriveAngle = 0.0f;
        float secondEndAngle = 0.0f;
        float firstArcLength = 0.0f;
        float secondArcLength = 0.0f;
        VX5Vector straightDirection{0.0f, 0.0f};
        float straightLength = 0.0f;
    };

    VX5CurveSegment() = default;

    // Stores the five values (directions with a zero component nudged first) and chooses the
    // shortest way; pathOffset and the links are kept.
    void Build(const VX5Vector& s, const VX5Vector& dS, const VX5Vector& e, const VX5Vector& dE, float r);

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Curve; }
    std::unique_ptr<VX5PathSegment> Clone() const override;
    // Rebuilds towards the other's end with its end direction.
    void ExtendToEndOf(const VX5PathSegment& other) override;
    // length becomes the distance; the way is kept.
    void TruncateAt(float distance) override;
    // Builds from the first's start and direction to the last's end and direction, with the
    // radius min(chord / 5, 1000).
    void SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last) override;
    VX5Vector& GetPointAt(float distance, VX5Vector& out) const override;
    VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const override;

    VX5Vector startDirection{0.0f, 0.0f};
    VX5Vector endDirection{0.0f, 0.0f};
    float turnRadius = 0.0f;
    Way way;
    // 2·i + j: i is 1 when the first turn is clockwise, j when the second is (0 left–left,
    // 1 left–right, 2 right–left, 3 right–right; left is counter-clockwise for y up).
    uint32_t pathKind = 0;

private:
    // The point and direction at a local distance.
    void Evaluate(float distance, VX5Vector* point, VX5Vector* direction) const;
};
