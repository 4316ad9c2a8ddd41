// VX5ImageDXT: software decoding of DXT1, DXT3 and DXT5 blocks into A8R8G8B8 texels.
#pragma once

#include "vx5/Resources/VX5ImageTypes.h"

#include <cstdint>

/*
 For a device without compressed-texture support, and for resizing compressed files: one 4 x 4
 block (8 bytes for DXT1, 16 for DXT3 and DXT5) becomes 16 texels of B, G, R, A bytes, row after
 row. DXT1 blocks whose first colour is not above the second have three colours and transparent
 black; DXT3 and DXT5 colour blocks always have four colours. Colours expand from 5:6:5 bits by
 repeating their high bits, and the in-between colours and alphas round down.
*/
class VX5ImageDXT
{
public:
    static constexpr uint32_t BlockTexels = 16;

    // A 5:6:5 colour (red in the high bits) as B, G, R bytes, each channel's high bits repeated below.
    static void Expand565(uint32_t colour, uint8_t bgr[3]);

    // format must be DXT1, DXT3 or DXT5 (std::invalid_argument otherwise).
    static void DecodeBlock(VX5ImageFormat format, const uint8_t* block, uint8_t texels[BlockTexels * 4]);
};
