// RMScreenBox: the screen tests of an upright box around a ground point.
#include "game/objects/RMScreenBox.h"

#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <algorithm>
#include <cmath>

namespace
{
// A projected depth past this lies behind the camera.
constexpr float BehindDepth = 1.02f;
} // namespace

// Drops the height component, so the camera's pitch never changes the result. A viewing direction
// of world (3, -5, 4) gives the map vector (4, 3) of length 5, hence forward (0.8, 0.6) and side
// (-0.6, 0.8).
RMScreenBox::Axes RMScreenBox::AxesOf(const VX5Vector3D& viewDirection)
{
    // Map points are (u, v) = (world z, world x).
    VX5Vector forward(viewDirection.z, viewDirection.x);
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    // Guards the division. With zero axes both corners of a box fall onto its ground point and
    // differ in height alone.
    if (length > 0.0f)
        forward = VX5Vector(forward.x / length, forward.y / length);
    else
        forward = VX5Vector();
    return Axes{forward, VX5Vector(-forward.y, forward.x)};
}

void RMScreenBox::Corners(const VX5Vector& p, float h, float y0, float y1, const Axes& axes, VX5Vector3D out[2])
{
    // With p (10, 20), h 2, forward (1, 0) and side (0, 1), a is (8, 22) and b is (12, 18). As
    // world points they become (22, y0, 8) and (18, y1, 12), since map u is world z and map v is
    // world x.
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
    // The edges count as hits. Put as a negated "inside" test, so a NaN coordinate is a miss too;
    // depth is left untouched on a miss.
    if (!(p2.x <= x && x <= p1.x && p1.y <= y && y <= p2.y))
        return false;
    depth = 0.5f * (p1.z + p2.z);
    return true;
}

bool RMPlaceScreenAnchor(const std::vector<VX5Vector3D>& points, const VX5Matrix& viewProjection,
                         const VX5EntityGUIWindow& window, bool below, bool clamp, const VX5Vector& boxSize,
                         VX5Vector& out, VX5Vector* ownPoint)
{
    // The start value for the running minimum or maximum; its sign is chosen so that a counted
    // point's height replaces it.
    constexpr float NoExtreme = 8999999488.0f;
    float across = 0.0f;
    float acrossOwn = 0.0f;
    float heightOwn = 0.0f;
    float extreme = below ? NoExtreme : -NoExtreme;
    uint32_t counted = 0;
    for (const VX5Vector3D& point : points)
    {
        VX5Vector3D projected = VX5Matrix::TransformCoord(point, viewProjection);
        if (projected.z > BehindDepth)
        {
            projected.x = -projected.x;
            projected.y = -projected.y;
        }
        // A point in the camera's plane has no place on the screen.
        if (projected.z == 0.0f)
            continue;
        const float depth = std::fabs(projected.z);
        // The two sums differ for a negative depth: x 0.2 at z -0.5 adds -0.4 here and 0.4 to the
        // own point's sum.
        across += projected.x / projected.z;
        acrossOwn += projected.x / depth;
        heightOwn += projected.y / depth;
        extreme = below ? std::min(extreme, projected.y / depth) : std::max(extreme, projected.y / depth);
        ++counted;
    }
    // Reached with an empty list or when all points were left out. It must come before the
    // divisions by n and before either output is written.
    if (counted == 0)
        return false;
    // The conversion reads the window's placement only.
    auto& converter = const_cast<VX5EntityGUIWindow&>(window);
    const float n = static_cast<float>(counted);
    // Uses the mean height, not the extreme one, and is never clamped, unlike the box's corner.
    if (ownPoint != nullptr)
        *ownPoint = converter.ScreenToLocal(VX5Vector(acrossOwn / n, heightOwn / n));
    out = RMBoxCornerAt(converter.ScreenToLocal(VX5Vector(across / n, extreme)), below, clamp, boxSize, window);
    return true;
}

bool RMGetAnchorView(const RMGame* game, RMAnchorView& out)
{
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return false;
    out.viewProjection = VX5Matrix::Multiply(camera->GetViewMatrix(), camera->GetProjectionMatrix());
    out.ahead = RMScreenBox::AxesOf(camera->GetDirection()).forward;
    return true;
}

VX5Vector RMProjectToWindow(const VX5Vector3D& point, const VX5Matrix& viewProjection,
                            const VX5EntityGUIWindow& window)
{
    VX5Vector3D projected = VX5Matrix::TransformCoord(point, viewProjection);
    if (projected.z > BehindDepth)
    {
        projected.x = -projected.x;
        projected.y = -projected.y;
    }
    const float depth = std::fabs(projected.z);
    // A zero depth takes the zero vector, so nothing is divided by it.
    const VX5Vector view = depth != 0.0f ? VX5Vector(projected.x / depth, projected.y / depth) : VX5Vector();
    // The conversion reads the window's placement only.
    return const_cast<VX5EntityGUIWindow&>(window).ScreenToLocal(view);
}

VX5Vector RMBoxCornerAt(const VX5Vector& point, bool below, bool clamp, const VX5Vector& boxSize,
                        const VX5EntityGUIWindow& window)
{
    // Window y grows downwards: for the point (0.5, 0.4) and a box of (0.2, 0.1) the corner is
    // (0.4, 0.3) when standing on it and (0.4, 0.4) when hanging below.
    const VX5Vector corner(point.x - 0.5f * boxSize.x, below ? point.y : point.y - boxSize.y);
    return clamp ? RMClampBoxInside(corner, boxSize, window.GetSize()) : corner;
}

VX5Vector RMClampBoxInside(const VX5Vector& corner, const VX5Vector& box, const VX5Vector& window)
{
    // The inner max keeps the upper bound from falling under 0, which std::clamp does not allow.
    // In a window 1.6 wide a box of 0.4 at 1.5 moves to 1.2; a box wider than the window starts at
    // 0 and runs over the far edge.
    return VX5Vector(std::clamp(corner.x, 0.0f, std::max(0.0f, window.x - box.x)),
                     std::clamp(corner.y, 0.0f, std::max(0.0f, window.y - box.y)));
}
