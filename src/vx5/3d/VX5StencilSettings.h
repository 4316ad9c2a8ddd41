// VX5StencilSettings: the stencil test of a shader pass.
#pragma once

#include <cstdint>

// Present in a pass while it tests the stencil.
struct VX5StencilSettings
{
    uint32_t ref = 0;
    uint32_t func = 8;  // always
    uint32_t zFail = 1; // keep
    uint32_t fail = 1;
    uint32_t pass = 1;
};
