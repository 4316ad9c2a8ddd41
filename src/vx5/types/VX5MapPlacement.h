// VX5MapPlacement: where a point of the ground map stands in the 3-D world, and back.
#pragma once

#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

// The map's first coordinate runs along the world's third axis and its second along the world's
// first; the world's second axis is the height. Everything that places map points in the world,
// or reads them off it, goes through these two so that the swap is written once.
inline VX5Vector3D VX5MapToWorld(const VX5Vector& map, float height)
{
    return VX5Vector3D(map.y, height, map.x);
}

inline VX5Vector VX5WorldToMap(const VX5Vector3D& world)
{
    return VX5Vector(world.z, world.x);
}
