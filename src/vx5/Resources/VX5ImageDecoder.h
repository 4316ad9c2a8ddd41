// VX5ImageDecoder: an image file's bytes described or decoded, whatever its format.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>

/*
 The image files a content folder holds: DDS (2-D, cube, volume; compressed or not), PNG, JPEG,
 BMP and TGA, told apart by their first bytes (TGA, which has none, is what is left). Describe reads the kind, format, size and level
 count from the header alone; Decode gives the texels: DDS in the file's own format and levels,
 the others as one level of A8R8G8B8.

 Both throw VX5Exception with the reason for a file of no known format and for a damaged or
 hostile one (see each reader); nothing is allocated from a size field before it is checked.
*/
class VX5ImageDecoder
{
public:
    static VX5ImageInfo Describe(const uint8_t* data, size_t size);
    static VX5Image Decode(const uint8_t* data, size_t size);
};
