// VX5BlendSettings: the blend factors and the alpha test of a shader pass.
#pragma once

#include <cstdint>

// Present in a pass while it blends or tests alpha. An alpha test without an "alphafunc" entry
// keeps a pixel whose alpha is at least the reference (greater-or-equal, 7): the usual sense of a
// cut-out, and a value the device takes.
struct VX5BlendSettings
{
    uint32_t srcBlend = 5; // source alpha
    uint32_t dstBlend = 6; // inverse source alpha
    uint32_t alphaRef = 128;
    uint32_t alphaFunc = 7; // greater or equal
};
