// VX5RayIntersectsTriangle: whether the line of a ray crosses a triangle, and where.
#pragma once

#include "vx5/types/VX5Vector3D.h"

// True when the line through origin along direction crosses the triangle p0, p1, p2 from either
// side, in single precision; a triangle behind the origin counts, an edge-on or degenerate one
// (|determinant| < 0.0001) does not. When hit is given it receives the crossing point.
bool VX5RayIntersectsTriangle(const VX5Vector3D& origin, const VX5Vector3D& direction, const VX5Vector3D& p0,
                              const VX5Vector3D& p1, const VX5Vector3D& p2, VX5Vector3D* hit);
