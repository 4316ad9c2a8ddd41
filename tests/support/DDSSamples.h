// DDSSamples: DDS files made in memory for the tests of the readers and of textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes a 32-bit value little-endian at the offset.
void PutDDSWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// A DDS file of the given header fields followed by dataBytes zero bytes: fourCC 0 gives 32-bit
// A8R8G8B8 texels; caps2 and depth as the header holds them.
std::vector<uint8_t> MakeDDS(uint32_t width, uint32_t height, uint32_t levels, uint32_t fourCC, size_t dataBytes,
                             uint32_t caps2 = 0, uint32_t depth = 0);

// A 2-D A8R8G8B8 DDS file of one level whose texels are the given 0xAARRGGBB values, row by row.
std::vector<uint8_t> MakeDDS(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels);

// The DXT1 block of 4 x 4 texels all of one 16-bit R5G6B5 colour.
std::vector<uint8_t> SolidDXT1Block(uint16_t colour);
