// VX5Rect: the integer rectangle of the GUI and the float rectangle of the display code.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cmath>
#include <cstdint>

// Left, top, right, bottom as 32-bit signed integers. Width and height are plain differences:
// a rectangle whose right lies left of its left edge has a negative width.
struct VX5IntRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    VX5IntRect() = default;
    VX5IntRect(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }

    int32_t Left() const { return left; }
    int32_t Top() const { return top; }
    // right − left.
    int32_t Width() const { return right - left; }
    // bottom − top.
    int32_t Height() const { return bottom - top; }

    bool operator==(const VX5IntRect&) const = default;
};

// Left, top, right, bottom as floats. Its width, unlike the integer rectangle's, is absolute.
struct VX5FloatRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    VX5FloatRect() = default;
    VX5FloatRect(float left_, float top_, float right_, float bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }

    // |right − left|.
    float Width() const { return std::fabs(right - left); }
    // (right, bottom).
    VX5Vector BottomRight() const { return VX5Vector(right, bottom); }
    // Adds (dx, dy) to (left, top).
    void MoveTopLeft(float dx, float dy)
    {
        left += dx;
        top += dy;
    }
    // Adds (dx, dy) to (right, bottom).
    void MoveBottomRight(float dx, float dy)
    {
        right += dx;
        bottom += dy;
    }

    // All four floats equal.
    bool operator==(const VX5FloatRect&) const = default;
};
