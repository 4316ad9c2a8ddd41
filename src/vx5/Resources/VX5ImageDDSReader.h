// VX5ImageDDSReader: DDS files (2-D, cube, volume; DXT1/3/5 and uncompressed texels) as images.
#pragma once

#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>

/*
 Reads a DDS file through VX5DDSFile and copies its levels, in the file's own texel format
 (compressed ones stay compressed), into an image. Refuses what VX5DDSFile refuses, with its
 VX5Exception.
*/
class VX5ImageDDSReader
{
public:
    static bool IsDDS(const uint8_t* data, size_t size);
    static VX5ImageInfo Describe(const uint8_t* data, size_t size);
    static VX5Image Decode(const uint8_t* data, size_t size);
};
