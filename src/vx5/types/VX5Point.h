// VX5Point: the integer point of screen positions and sizes (two signed 32-bit coordinates).
#pragma once

#include <cstdint>

// A screen position or a size in pixels, x across and y down. Plain data: no arithmetic.
struct VX5Point
{
    int32_t x = 0;
    int32_t y = 0;

    VX5Point() = default;
    VX5Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    bool operator==(const VX5Point&) const = default;
};
