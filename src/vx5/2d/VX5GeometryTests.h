// VX5GeometryTests: free 2-D routines on points, lines, segments and polygon outlines.
#pragma once

#include "vx5/types/VX5Point.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <vector>

// A polygon is given as an array of points with its count, or as a sequence (the ...Vector forms,
// same rules unless stated), and is a closed ring: its last point joins its first. Everything is
// single precision; none of these routines reports an error. Closest-point and hit outputs are
// written only when a pointer is given. A line or segment with |dx| < 0.00001 counts as vertical.

// (b − a) × (c − a).
float VX5Cross2D(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c);
// A left turn or collinear (for y up): VX5Cross2D ≥ 0.
bool VX5IsCounterClockwise(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c);

// Whether the point lies inside the outline, by crossing count: an edge counts when the point's
// y lies above its lower end and at most at its upper end, and toggles the answer when the
// crossing lies strictly left of the point. False below 3 points.
bool VX5PointInPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count);
bool VX5PointInPolygonVector(const VX5Vector& point, const std::vector<VX5Vector>& points);

// Where the lines through p0 along d0 and through p1 along d1 meet (unit directions expected).
// False for two vertical lines and for directions with |d0 · d1| > 0.999 (parallel).
bool VX5LinesIntersect(const VX5Vector& p0, const VX5Vector& d0, const VX5Vector& p1, const VX5Vector& d1,
                       VX5Vector* hit);
// Whether segment a0-a1 meets segment b0-b1 (ends included), tested by slopes; two vertical
// segments never meet. For two slanted segments hit is written even when they do not meet.
bool VX5SegmentsIntersect(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0, const VX5Vector& b1,
                          VX5Vector* hit);
// Where the line through b0, b1 meets the line through a0, a1, held to the segment a0-a1 along
// its longer axis; parallel lines answer the middle of a0-a1.
VX5Vector VX5SegmentLineIntersection(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0,
                                     const VX5Vector& b1);

// True when a lies inside the outline (hit = a); without hit, also when b lies inside;
// otherwise whether the segment crosses an edge, hit being the crossing nearest to a.
// False below 3 points.
bool VX5SegmentIntersectsPolygon(const VX5Vector& a, const VX5Vector& b, const VX5Vector* points, uint32_t count,
                                 VX5Vector* hit);
bool VX5SegmentIntersectsPolygonVector(const VX5Vector& a, const VX5Vector& b, const std::vector<VX5Vector>& points,
                                       VX5Vector* hit);

// Whether two outlines overlap: an edge of a meets b or has an end inside b, or b lies wholly
// inside a. False when either has fewer than 3 points.
bool VX5PolygonsIntersect(const VX5Vector* a, uint32_t countA, const VX5Vector* b, uint32_t countB);
bool VX5PolygonsIntersectVector(const std::vector<VX5Vector>& a, const std::vector<VX5Vector>& b);

// The signed area (shoelace sum, halved): positive for counter-clockwise points with y up,
// 0 without points.
float VX5PolygonArea(const VX5Vector* points, uint32_t count);
float VX5PolygonAreaVector(const std::vector<VX5Vector>& points);

// The centroid of the enclosed area, computed relative to the first point; (0, 0) without
// points, non-finite for a ring of zero area. Returns out.
VX5Vector& VX5PolygonCentroid(VX5Vector& out, const VX5Vector* points, uint32_t count);
VX5Vector& VX5PolygonCentroidVector(VX5Vector& out, const std::vector<VX5Vector>& points);

// Distance from p to the segment a-b; closest receives the nearest point of the segment.
float VX5DistancePointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b, VX5Vector* closest);
// The same for a segment whose length |b − a| and direction are known, the direction being
// (b − a) divided by the length when that is above 0: the same answer, without working them out
// again.
float VX5DistancePointKnownSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b,
                                   const VX5Vector& direction, float length, VX5Vector* closest);
// The same, squared.
float VX5DistanceSquaredPointSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b,
                                     VX5Vector* closest);
// Two vertical segments: the distance between their lines, whatever their y ranges; equal
// slopes (within 0.00001): a0 to segment b; meeting segments: 0; else the nearest end to the
// other segment.
float VX5DistanceSegmentSegment(const VX5Vector& a0, const VX5Vector& a1, const VX5Vector& b0, const VX5Vector& b1);

// 0 when the point lies inside (closest = the point); otherwise the distance to the nearest edge,
// closest receiving the nearest point on it. Of equally near edges the array form takes the
// later, the sequence form the earlier. Without points the answer is 9e10 and closest is not
// written.
float VX5DistancePointPolygon(const VX5Vector& point, const VX5Vector* points, uint32_t count, VX5Vector* closest);
float VX5DistancePointPolygonVector(const VX5Vector& point, const std::vector<VX5Vector>& points,
                                    VX5Vector* closest);

// d.y / d.x.
float VX5LineSlope(const VX5Vector& d);
// p.y − slope(d)·p.x.
float VX5LineIntercept(const VX5Vector& d, const VX5Vector& p);
// Where y = m0·x + b0 meets y = m1·x + b1.
VX5Vector VX5LinesIntersectSlopeIntercept(float m0, float b0, float m1, float b1);

// Three points: true; fewer: false; otherwise every turn around the ring the same way as the first.
bool VX5IsConvex(const std::vector<VX5Vector>& points);
// Four points or more, every turn around the ring counter-clockwise (or straight).
bool VX5IsConvexCounterClockwise(const std::vector<VX5Vector>& points);

// Appends sample points on rows from the lowest y up, y step apart, each row from each crossing
// pair x0 to x1 in x steps, until a row crosses nothing. Needs 3 points and steps above 0
// (otherwise nothing is added).
void VX5FillPolygonGrid(const std::vector<VX5Vector>& polygon, float xStep, float yStep,
                        std::vector<VX5Vector>& out);
// The same rows, each pair walked up or (by the process-wide VX5Rand) down, each sample moved by
// up to the jitter and kept only when it still lies inside.
void VX5FillPolygonJittered(const std::vector<VX5Vector>& polygon, float xStep, float yStep, float xJitter,
                            float yJitter, std::vector<VX5Vector>& out);

// Each coordinate rounded to the nearest integer (ties to even); beyond the range of int32_t it
// saturates, and a coordinate that is not a number gives 0.
VX5Point VX5PointToIntPoint(const VX5Vector& point);

// The x positions where the row at y crosses the outline's edges, in ascending order, the edges
// walked from the one that ends at the first point; edges level in y are skipped and an edge's
// y range includes both ends. Used by the grid fills and the polygon rasteriser.
void VX5ScanlineCrossings(const VX5Vector* points, uint32_t count, float y, std::vector<float>& crossings);
