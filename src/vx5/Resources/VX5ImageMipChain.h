// VX5ImageMipChain: the smaller levels of an image made from its largest one with a box filter.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstdint>

/*
 Builds levels 1 ... levels - 1 from level 0 of every face: each texel of a level is the rounded
 average of the 2 x 2 texels (2 x 2 x 2 for a volume) of the level above that it covers; a side
 already 1 averages along the others only. levels 0 asks for the full chain down to 1 x 1; more
 levels than the full chain are cut to it. The result is A8R8G8B8 (the source is converted
 first); its level 0 equals the source's.
*/
class VX5ImageMipChain
{
public:
    static VX5Image Build(const VX5Image& image, uint32_t levels);
};
