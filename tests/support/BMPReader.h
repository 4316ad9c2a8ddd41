// BMPReader: reading back the uncompressed 24- and 32-bit BMP files that screenshots are written as.
#pragma once

#include "platform/PlatformImage.h"

#include <cstdint>
#include <vector>

// Decodes an uncompressed (BI_RGB) 24- or 32-bit BMP file, bottom-up or top-down, into a top-down
// RGBA8 picture (alpha 0xFF). False for anything else or for bytes that end too early.
bool ReadBMP(const std::vector<uint8_t>& bytes, PlatformImage& out);
