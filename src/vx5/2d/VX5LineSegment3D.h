// VX5LineSegment3D: the straight path segment in space.
#pragma once

#include "vx5/2d/VX5PathSegment3D.h"

// A straight segment with its unit direction, recomputed after every setter. A segment whose
// ends are equal has length 0 and direction (0, 0, 0), and answers its start at every distance.
class VX5LineSegment3D : public VX5PathSegment3D
{
public:
    VX5LineSegment3D() = default;

    void SetPoints(float x1, float y1, float z1, float x2, float y2, float z2);

    std::unique_ptr<VX5PathSegment3D> Clone() const override;
    // end becomes the other's end.
    void ExtendToEndOf(const VX5PathSegment3D& other) override;
    // end becomes the point at the distance (not clamped).
    void TruncateAt(float distance) override;
    // From the first's start to the last's end.
    void SpanSegments(const VX5PathSegment3D& first, const VX5PathSegment3D& last) override;
    VX5Vector3D& GetPointAt(float distance, VX5Vector3D& out) const override;
    VX5Vector3D& GetDirectionAt(float distance, VX5Vector3D& out) const override;
    // (−direction.y, direction.x, direction.z).
    VX5Vector3D& GetNormalAt(float distance, VX5Vector3D& out) const override;

    VX5Vector3D direction{0.0f, 0.0f, 0.0f};

private:
    void Recompute();
};
