// PlatformGraphicsBMP: pictures as BMP files in memory, as screenshots are written.
#pragma once

#include "platform/PlatformImage.h"

#include <cstdint>
#include <vector>

// Encodes the picture as an uncompressed 24-bit BMP file (a 14-byte file header, a 40-byte
// information header, rows bottom-up, each padded to a multiple of 4 bytes; alpha is dropped) and
// replaces out with its bytes. False, out empty, for an empty picture.
bool PlatformEncodeBMP(const PlatformImage& image, std::vector<uint8_t>& out);
