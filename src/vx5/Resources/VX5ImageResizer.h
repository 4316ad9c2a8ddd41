// VX5ImageResizer: an image scaled to another size with a triangle filter.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstdint>

/*
 Scales level 0 of every face (every slice of a volume; the depth stays) to width x height with
 a separable triangle (tent) filter, which blends neighbours when enlarging and averages every
 covered texel when shrinking; texels beyond the edges repeat the edge. The result is one level
 of A8R8G8B8, whatever the source's format (it is converted first). Sides must lie in
 1 ... VX5ImageMaxSide (std::invalid_argument); a cube's faces stay square only if asked so.
*/
class VX5ImageResizer
{
public:
    static VX5Image Resize(const VX5Image& image, uint32_t width, uint32_t height);
};
