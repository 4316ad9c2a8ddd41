// ImageFiles: small image files (PNG, BMP, TGA, JPEG, DDS) written in memory by the tests from known texels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using ImageBytes = std::vector<uint8_t>;

// A picture of B, G, R, A bytes, row after row from the top, without padding.
struct TestTexels
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bgra;

    const uint8_t* At(uint32_t x, uint32_t y) const { return bgra.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// A picture whose every texel differs from its neighbours: B = 8x, G = 8y, R = x + y, A from both.
TestTexels MakeTestPattern(uint32_t width, uint32_t height);
// A picture of one colour.
TestTexels MakeSolidTexels(uint32_t width, uint32_t height, uint8_t b, uint8_t g, uint8_t r, uint8_t a);

ImageBytes MakePNGFile(const TestTexels& texels);
// BI_RGB, 24 bits (rows padded to 4 bytes) or 32; bottom-up rows unless topDown.
ImageBytes MakeBMPFile(const TestTexels& texels, uint32_t bits, bool topDown = false);
// Uncompressed 32-bit true-colour TGA, top row first.
ImageBytes MakeTGAFile(const TestTexels& texels);
// Baseline JPEG of the given quality (1 ... 100), written by an encoder independent of ours.
ImageBytes MakeJPEGFile(const TestTexels& texels, int quality);

// A DDS file: the header for the format (four letters for DXT, else a 32-bit A8R8G8B8 layout),
// then the payload as given. caps2 holds the cube or volume bits.
ImageBytes MakeDDSFile(uint32_t width, uint32_t height, uint32_t levels, uint32_t fourCC, const ImageBytes& payload,
                       uint32_t caps2 = 0, uint32_t depth = 0);
