// VX5ImageSTBReader: BMP and TGA files as A8R8G8B8 images, through stb_image.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>

/*
 Reads a BMP or TGA file into a one-level 2-D image in A8R8G8B8 (B, G, R, A bytes in memory;
 opaque where the file has no alpha, as a BMP of BI_RGB texels). A file that does not begin
 with "BM" is tried as TGA, which has no signature. Describe reads only the header. Both refuse
 (VX5Exception "Error reading image file. ...") a file that is neither, a size of 0, above
 VX5ImageMaxSide or VX5ImageMaxTexels, or more texels than the format could code in the file's
 bytes; Decode also refuses damaged data.
*/
class VX5ImageSTBReader
{
public:
    static VX5ImageInfo Describe(const uint8_t* data, size_t size);
    static VX5Image Decode(const uint8_t* data, size_t size);
};
