// VX5ImageConverter: images of any texel format turned into A8R8G8B8.
#pragma once

#include "vx5/Resources/VX5Image.h"

/*
 Gives the same image (kind, size, faces, levels) in A8R8G8B8: DXT blocks decoded in software,
 X8R8G8B8 and the formats without alpha made opaque, 5:6:5 colours expanded by repeating their
 high bits. An image already in A8R8G8B8 comes back as a copy. Used where texels must be worked
 on (resizing, mip chains) or where the device cannot take the file's format.
*/
class VX5ImageConverter
{
public:
    static VX5Image ToA8R8G8B8(const VX5Image& image);
};
