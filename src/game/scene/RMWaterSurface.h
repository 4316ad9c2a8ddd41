// RMWaterSurface: the water of one path region as the world scene draws it: its triangles and the outline its distance is measured to.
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

// Three vertices a triangle; a region without water has none.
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
