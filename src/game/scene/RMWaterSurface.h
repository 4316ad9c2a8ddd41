// RMWaterSurface: the water buffer's vertex, and a free-standing piece of water: its triangles and the outline its distance is measured to.
#pragma once

#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <vector>

// 16 bytes: a world position and a packed colour, the water buffer's vertex.
struct RMWaterVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(RMWaterVertex) == 16);

// Water outside any path region, for the water selection's own tests and benchmark (the world
// scene draws the water of its path regions in view). Three vertices a triangle.
struct RMWaterSurface
{
    std::vector<RMWaterVertex> triangles;
    VX5StaticPoly outline;

    // 0 inside the outline, else the distance to its nearest edge (map units); 0 without an outline.
    float DistanceTo(const VX5Vector& point) const
    {
        if (outline.GetCount() < 3 || outline.ContainsPoint(point))
            return 0.0f;
        return outline.MinDistanceToPoint(point);
    }
};
