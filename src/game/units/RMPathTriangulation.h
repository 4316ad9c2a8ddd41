// RMPathTriangulation: the index arrays a Delaunay triangulation of a point set answers.
#pragma once

#include <cstdint>

// An edge of the triangulation as the indices of its two points; -1 where an end point matches
// no point.
struct RMMeshEdge
{
    int32_t from = -1;
    int32_t to = -1;
};

// A face of the triangulation as the indices of its three edges in boundary order.
struct RMMeshTriangle
{
    uint32_t e0 = 0;
    uint32_t e1 = 0;
    uint32_t e2 = 0;
};
