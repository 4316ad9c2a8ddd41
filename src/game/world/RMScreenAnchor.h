// RMScreenAnchor: what the screen anchors of the map's objects share: the view's direction along the ground and a box kept inside its window.
#pragma once

#include "vx5/3d/VX5Camera.h"
#include "vx5/types/VX5Vector.h"

#include <algorithm>
#include <cmath>

// The camera's direction along the ground as a map vector (its first component along world z, its
// second along world x), of length 1, or (0, 0) for a camera looking straight down.
inline VX5Vector RMGroundViewDirection(const VX5Camera& camera)
{
    const VX5Vector3D& view = camera.GetDirection();
    VX5Vector along(view.z, view.x);
    if (const float length = std::sqrt(along.x * along.x + along.y * along.y); length != 0.0f)
        along = VX5Vector(along.x / length, along.y / length);
    return along;
}

// The corner kept so that a box of the size stays inside the window where it can.
inline VX5Vector RMClampBoxInside(const VX5Vector& corner, const VX5Vector& box, const VX5Vector& window)
{
    return VX5Vector(std::clamp(corner.x, 0.0f, std::max(0.0f, window.x - box.x)),
                     std::clamp(corner.y, 0.0f, std::max(0.0f, window.y - box.y)));
}
