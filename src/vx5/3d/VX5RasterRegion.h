// VX5RasterRegion: a block of texels the raster routines draw into.
#pragma once

#include <cstdint>

// Width and height in texels, the distance in bytes from one row's first texel to the next
// row's (at least width × bytes per texel; rows may be padded), the pixel format (the display
// device's format numbers, as VX5Colour::Format...) and the first texel. A locked texture hands
// one out; any memory laid out this way will do. The record does not own the bits.
struct VX5RasterRegion
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    uint32_t format = 0;
    uint8_t* bits = nullptr;

    // The texel at column x of row y; no bounds test.
    uint8_t* Texel(int32_t x, int32_t y, int32_t bytesPerTexel) const
    {
        return bits + static_cast<int64_t>(y) * pitch + static_cast<int64_t>(x) * bytesPerTexel;
    }
};
