// QDelaunay: runs qhull's qdelaunay, the independent Delaunay triangulation the path finder's is checked against.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <vector>

// Whether qdelaunay can be started (scripts/install-deps.sh installs it with qhull-bin).
bool QDelaunayInstalled();
// The triangles of the points' Delaunay triangulation as point indices, each sorted ascending;
// empty when qdelaunay fails or prints what cannot be read.
std::vector<std::array<uint32_t, 3>> RunQDelaunay(const std::vector<VX5Vector>& points);
