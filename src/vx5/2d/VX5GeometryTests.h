// VX5GeometryTests: free 2-D routines on points, segments and polygon outlines.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>

// A polygon is given as an array of points with its count and is a closed ring: its last point
// joins its first. Everything is single precision; none of these routines reports an error.
// Closest-point and hit outputs are written only when a pointer is given.

// Whether segment a0-a1 meets segment b0-b1 (ends included), tested by slopes; a segment
// with |dx| < 0.00001 counts as vertical and two vertical segments never meet. The meeting
// point goes to hit; for two slanted segments hit is written even when they do not meet.
bool VX5SegmentsIntersect(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0, const VX5Vector& b1,
                          VX5Vector* hit);

// Distance from p to the segment a-b; closest receives the nearest point of the segment.
float VX5DistancePointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, VX5Vector* closest);

// Whether the point lies inside the outline, by crossing count: an edge counts when the point's
// y lies above its lower end and at most at its upper end, and toggles the answer when the
// crossing lies strictly left of the point. False below 3 points.
bool VX5PointInPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count);

// True when a lies inside the outline (hit = a); without hit, also when b lies inside;
// otherwise whether the segment crosses an edge, hit being the crossing nearest to a.
// False below 3 points.
bool VX5SegmentIntersectsPolygon(const VX5Vector& a, const VX5Vector& b, const VX5Vector* points, uint32_t count,
                                 VX5Vector* hit);

// Whether two outlines overlap: an edge of a meets b or has an end inside b, or b lies wholly
// inside a. False when either has fewer than 3 points.
bool VX5PolygonsIntersect(const VX5Vector* a, uint32_t countA, const VX5Vector* b, uint32_t countB);

// The signed area (shoelace sum, halved): positive for counter-clockwise points with y up,
// 0 without points.
float VX5PolygonArea(const VX5Vector* points, uint32_t count);

// The centroid of the enclosed area, computed relative to the first point; (0, 0) without
// points, non-finite for a ring of zero area. Returns out.
VX5Vector& VX5PolygonCentroid(VX5Vector& out, const VX5Vector* points, uint32_t count);

// 0 when the point lies inside (closest = the point); otherwise the distance to the nearest edge,
// closest receiving the nearest point on it (of equally near edges, the later one).
// Without points the answer is 9e10 and closest is not written.
float VX5DistancePointPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count, VX5Vector* closest);
