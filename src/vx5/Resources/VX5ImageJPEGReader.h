// VX5ImageJPEGReader: JPEG files as A8R8G8B8 images, through libjpeg-turbo.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>

/*
 Reads a baseline or progressive JPEG (grey or colour) into a one-level 2-D opaque image in
 A8R8G8B8 (B, G, R, 255 bytes in memory). Describe reads only the headers. Both refuse
 (VX5Exception "Error reading JPEG file. ...") a file that is not JPEG, a size of 0, above
 VX5ImageMaxSide or VX5ImageMaxTexels, or more texels than its bytes could code (every 8 x 8 block
 of a channel takes at least one bit), so nothing is allocated from a hostile header; Decode also
 refuses data the decoder cannot read. Warnings about damaged but readable data are not errors.
*/
class VX5ImageJPEGReader
{
public:
    // Begins with the start-of-image marker (after any fill bytes, as decoders allow).
    static bool IsJPEG(const uint8_t* data, size_t size);
    static VX5ImageInfo Describe(const uint8_t* data, size_t size);
    static VX5Image Decode(const uint8_t* data, size_t size);
};
