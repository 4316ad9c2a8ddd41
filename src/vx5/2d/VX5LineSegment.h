// VX5LineSegment: the straight path segment.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

// A straight segment from start to end with its unit direction. Points are not clamped: a line
// carries on past its ends. A line of length 0 keeps the zero difference as its direction and
// answers its start point at every distance.
class VX5LineSegment : public VX5PathSegment
{
public:
    VX5LineSegment() = default;

    // Sets the ends and works out the length and the direction.
    void SetPoints(float x1, float y1, float x2, float y2);

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Line; }
    std::unique_ptr<VX5PathSegment> Clone() const override;
    // Moves end to the other segment's end.
    void ExtendToEndOf(const VX5PathSegment& other) override;
    // Moves end to the point at the distance; a distance beyond the length lengthens the line.
    void TruncateAt(float distance) override;
    // Takes the point as the new end when the way to it continues the line (cosine above 0.99).
    bool TryExtendTo(const VX5Vector& point) override;
    // From the first's start to the last's end.
    void SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last) override;
    VX5Vector& GetPointAt(float distance, VX5Vector& out) const override;
    VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const override;
    // Squared distance to the nearest point of the segment (its ends included).
    float DistanceSquaredTo(const VX5Vector& p, float& offset, VX5Vector* closest) const override;
    bool IsCurved() const override { return false; }

    // The unit vector from start to end.
    VX5Vector direction{0.0f, 0.0f};

protected:
    void WriteOwnFields(VX5File& file) const override;
    void ReadOwnFields(VX5File& file) override;

private:
    // Length and direction from the ends.
    void Recompute();
};
