// BMPReader: the headers, the row padding and the row order of a BMP file.
#include "support/BMPReader.h"

namespace
{
// Turns the bytes of a BMP file into a top-down picture. The two helpers assemble little-endian
// numbers byte by byte, and ReadBMP uses them to check the header and the total size before it
// reads a pixel. The picture is built aside and moved to the caller at the end, so a refused file
// leaves out unchanged.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint32_t Read16(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8;
}
} // namespace

bool ReadBMP(const std::vector<uint8_t>& bytes, PlatformImage& out)
{
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Read32(bytes, 30) != 0)
        return false;
    const uint32_t offset = Read32(bytes, 10);
    const auto width = static_cast<int32_t>(Read32(bytes, 18));
    const auto height = static_cast<int32_t>(Read32(bytes, 22));
    const uint32_t bits = Read16(bytes, 28);
    if (width <= 0 || height == 0 || (bits != 24 && bits != 32))
        return false;
    const bool bottomUp = height > 0;
    const uint32_t rows = static_cast<uint32_t>(bottomUp ? height : -height);
    const uint32_t bytesPerPixel = bits / 8;
    // Rows in the file are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes
    // and occupy 12.
    const size_t rowSize = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3};
    if (offset + rowSize * rows > bytes.size())
        return false;
    PlatformImage image(static_cast<uint32_t>(width), rows, PlatformPixelFormat::RGBA8);
    for (uint32_t row = 0; row < rows; ++row)
    {
        // A bottom-up file stores its last row first, so with 4 rows picture row 0 comes from file
        // row 3.
        const size_t start = offset + rowSize * (bottomUp ? rows - 1 - row : row);
        for (uint32_t x = 0; x < static_cast<uint32_t>(width); ++x)
        {
            const size_t at = start + size_t{x} * bytesPerPixel;
            image.SetPixel(x, row, PlatformRGBA{bytes[at + 2], bytes[at + 1], bytes[at], 0xFF});
        }
    }
    out = std::move(image);
    return true;
}
