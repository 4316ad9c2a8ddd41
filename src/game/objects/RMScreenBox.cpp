// RMScreenBox: the screen tests of an upright box around a ground point.
#include "game/objects/RMScreenBox.h"

#include <cmath>

RMScreenBox::Axes RMScreenBox::AxesOf(const VX5Vector3D& viewDirection)
{
    // Map points are (u, v) = (world z, world x).
    VX5Vector forward(viewDirection.z, viewDirection.x);
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    if (length > 0.0f)
        forward = VX5Vector(forward.x / length, forward.y / length);
    else
        forward = VX5Vector();
    return Axes{forward, VX5Vector(-forward.y, forward.x)};
}

void RMScreenBox::Corners(const VX5Vector& p, float h, float y0, float y1, const Axes& axes, VX5Vector3D out[2])
{
    const VX5Vector a(p.x - h * axes.forward.x + h * axes.side.x, p.y - h * axes.forward.y + h * axes.side.y);
    const VX5Vector b(p.x + h * axes.forward.x - h * axes.side.x, p.y + h * axes.forward.y - h * axes.side.y);
    out[0] = VX5Vector3D(a.y, y0, a.x);
    out[1] = VX5Vector3D(b.y, y1, b.x);
}

bool RMHitTestScreenBox(float x, float y, const VX5Vector& p, float h, float y0, float y1, const RMScreenBox::Axes& axes,
                        const VX5Matrix& viewProjection, float& depth)
{
    VX5Vector3D corners[2];
    RMScreenBox::Corners(p, h, y0, y1, axes, corners);
    const VX5Vector3D p1 = VX5Matrix::TransformCoord(corners[0], viewProjection);
    const VX5Vector3D p2 = VX5Matrix::TransformCoord(corners[1], viewProjection);
    if (!(p2.x <= x && x <= p1.x && p1.y <= y && y <= p2.y))
        return false;
    depth = 0.5f * (p1.z + p2.z);
    return true;
}
