// VX5ArcSegment: the circular arc path segment.
#pragma once

#include "vx5/2d/VX5PathSegment.h"

// A piece of a circle about centre, from startAngle turning clockwise (angle decreasing) or
// counter-clockwise. In a y-down frame (invertY) points are centre + radius·(cos a, −sin a).
// Queries continue along the circle past the ends. An arc of radius 0 stays at its start point
// and answers the tangent at its start angle.
class VX5ArcSegment : public VX5PathSegment
{
public:
    // The single-precision 2π of the arcs.
    static constexpr float FullTurn = 6.2831854820251465f;

    VX5ArcSegment() = default;

    // The shorter way round from s to e about c (start and end exactly opposite or equal: the
    // clockwise way in a y-up frame, stored negated with invertY). pathOffset is kept.
    void SetFromPoints(const VX5Vector& c, float r, const VX5Vector& s, const VX5Vector& e, bool invertY);
    // Counter-clockwise from angle a1 to a2 (length (a2 − a1)·r, not made absolute), the ends by
    // the y-up formula; pathOffset 0.
    void SetFromAngles(const VX5Vector& c, float r, float a1, float a2, bool invertY);

    VX5PathSegmentType GetType() const override { return VX5PathSegmentType::Arc; }
    std::unique_ptr<VX5PathSegment> Clone() const override;
    // Does nothing: an arc keeps its circle.
    void ExtendToEndOf(const VX5PathSegment& other) override;
    // length becomes min(distance, length); end the point at the distance. endAngle is kept.
    void TruncateAt(float distance) override;
    // Does nothing.
    void SpanSegments(const VX5PathSegment& first, const VX5PathSegment& last) override;
    VX5Vector& GetPointAt(float distance, VX5Vector& out) const override;
    VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const override;
    float DistanceSquaredTo(const VX5Vector& p, float& offset, VX5Vector* closest) const override;

    VX5Vector centre{0.0f, 0.0f};
    float radius = 0.0f;
    // The angle of start seen from centre.
    float startAngle = 0.0f;
    // The angle of end when the arc was set; the queries do not use it.
    float endAngle = 0.0f;
    bool clockwise = false;
    bool invertY = false;

protected:
    void WriteOwnFields(VX5File& file) const override;
    void ReadOwnFields(VX5File& file) override;
    // A window [from, to] that reaches the arc lowers the speed to turnFactor·radius, or to
    // what braking at acceleration (negative) from there allows.
    float LimitSpeed(float from, float to, float turnFactor, float acceleration, float further) const override;

private:
    // The angle at a local distance.
    float AngleAt(float distance) const;
    // The circle point at an angle.
    VX5Vector PointAtAngle(float angle) const;
};
