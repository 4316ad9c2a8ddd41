// RMScreenBox: the screen tests of an upright box around a ground point, for picking objects with the pointer.
#pragma once

#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <vector>

class RMGame;
class VX5EntityGUIWindow;

/*
 An upright box around the ground point p (map u, v) with half-size h between the heights y0 and
 y1 is described by two diagonal corners: P1 = p - h f + h s at y0 and P2 = p + h f - h s at y1,
 with f the camera's ground direction and s that direction turned a quarter turn (-f.y, f.x).
 The corners are world points (v, height, u); projected by the camera's view-projection matrix
 they give view units (x -1 to 1, y -1 to 1 upwards) and a depth.
*/
struct RMScreenBox
{
    // The camera's ground direction f and side direction s, in map coordinates.
    struct Axes
    {
        VX5Vector forward;
        VX5Vector side;
    };
    // The axes of a camera's viewing direction (its horizontal components, normalised; a camera
    // looking straight down gives zero axes).
    static Axes AxesOf(const VX5Vector3D& viewDirection);
    // The two world corners P1 and P2 of the box.
    static void Corners(const VX5Vector& p, float h, float y0, float y1, const Axes& axes, VX5Vector3D out[2]);
    // Whether the projected box meets the view rectangle (left, right, top, bottom; top above
    // bottom).
    static bool MeetsRect(const VX5Vector3D& p1, const VX5Vector3D& p2, float left, float right, float top,
                          float bottom)
    {
        return p1.x >= left && p2.x <= right && p1.y <= top && p2.y >= bottom;
    }
};

// The hover test: the cursor (view units) hits the projected box when P2.x <= x <= P1.x and
// P1.y <= y <= P2.y; depth receives the mean of the two projected depths on a hit.
bool RMHitTestScreenBox(float x, float y, const VX5Vector& p, float h, float y0, float y1, const RMScreenBox::Axes& axes,
                        const VX5Matrix& viewProjection, float& depth);

// The corner kept so that a box of the size stays inside the window where it can.
VX5Vector RMClampBoxInside(const VX5Vector& corner, const VX5Vector& box, const VX5Vector& window);

// What the anchor of a HUD box beside an object takes of the game's camera: its view-projection
// matrix and its ground direction in map coordinates (RMScreenBox::AxesOf).
struct RMAnchorView
{
    VX5Matrix viewProjection;
    VX5Vector ahead;
};
// False, with out left as it is, without a game or a camera.
bool RMGetAnchorView(const RMGame* game, RMAnchorView& out);

// A world point in the window's units: projected with the matrix, mirrored (x and y) when its depth
// lies past 1.02 (behind the camera, so that it stays on the side where the point lies), then
// divided by the depth's magnitude; a point in the camera's plane stands at the view's centre.
VX5Vector RMProjectToWindow(const VX5Vector3D& point, const VX5Matrix& viewProjection,
                            const VX5EntityGUIWindow& window);

// The corner of a box of boxSize standing on the point (hanging under it, with below), centred
// across it, in the window's units; with clamp kept inside the window.
VX5Vector RMBoxCornerAt(const VX5Vector& point, bool below, bool clamp, const VX5Vector& boxSize,
                        const VX5EntityGUIWindow& window);

// Where the HUD puts a box of boxSize beside an object seen at the world points: the points are
// projected with the matrix (a point behind the camera, depth above 1.02, mirrored; one in the
// camera's plane left out); the box is centred on the mean of x / depth (the depth with its sign)
// and stands on the highest y / |depth| (under the lowest, with below), in the window's units, and
// with clamp is kept inside the window. ownPoint, when given, receives the mean point in the
// window's units. False, with out left as it is, when no point is left.
bool RMPlaceScreenAnchor(const std::vector<VX5Vector3D>& points, const VX5Matrix& viewProjection,
                         const VX5EntityGUIWindow& window, bool below, bool clamp, const VX5Vector& boxSize,
                         VX5Vector& out, VX5Vector* ownPoint);
