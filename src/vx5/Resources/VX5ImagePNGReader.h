// VX5ImagePNGReader: PNG files as A8R8G8B8 images.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>

/*
 Reads a PNG file of any colour type and bit depth into a one-level 2-D image in A8R8G8B8 (B, G,
 R, A bytes in memory; opaque where the file has no alpha), through libpng. Describe reads only
 the header. Both refuse (VX5Exception "Error reading PNG file. ...") a file that is not PNG, a
 size of 0, above VX5ImageMaxSide or VX5ImageMaxTexels, or larger than the file's compressed data
 could possibly hold, so nothing is allocated from a hostile header; Decode also refuses damaged
 or truncated data.
*/
class VX5ImagePNGReader
{
public:
    static bool IsPNG(const uint8_t* data, size_t size);
    static VX5ImageInfo Describe(const uint8_t* data, size_t size);
    static VX5Image Decode(const uint8_t* data, size_t size);
};
