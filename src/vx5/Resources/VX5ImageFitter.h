// VX5ImageFitter: a decoded image brought to the size and level count a texture is created with.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstdint>

/*
 What a texture made from an image file gets when its size or level count is asked for: width and
 height (0: the image's own; a cube's faces take width as their edge; a volume keeps its depth)
 and levels (0: the full chain; n: n levels, at most the full chain).

 - Same size: the file's own levels and format are kept when it holds enough of them (levels 0
   takes every level of a file with a chain of its own); otherwise the missing levels are built
   with a box filter (VX5ImageMipChain) and the image becomes A8R8G8B8.
 - Another size: level 0 is resized with a triangle filter (VX5ImageResizer) and the levels are
   built from it, in A8R8G8B8.
 Sides out of 1 ... VX5ImageMaxSide throw std::invalid_argument.
*/
class VX5ImageFitter
{
public:
    static VX5Image Fit(const VX5Image& image, uint32_t width, uint32_t height, uint32_t levels);
};
