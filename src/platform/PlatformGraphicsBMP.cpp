// PlatformGraphicsBMP: the BMP headers and rows.
#include "platform/PlatformGraphicsBMP.h"

namespace
{
// Appends the low byte first, as BMP fields are little-endian: 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, so the header size 54 (0x36) becomes 36 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
} // namespace

bool PlatformEncodeBMP(const PlatformImage& image, std::vector<uint8_t>& out)
{
    // Emptied before the size check, so a refused picture does not leave the caller with old
    // bytes.
    out.clear();
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        return false;
    constexpr uint32_t headerSize = 14 + 40;
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: width 5 needs 15 bytes
    // and gets 16, width 4 stays at 12.
    const uint32_t rowSize = (image.GetWidth() * 3 + 3) & ~3u;
    const uint32_t pixelSize = rowSize * image.GetHeight();
    out.reserve(headerSize + pixelSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerSize + pixelSize);
    Put32(out, 0);
    Put32(out, headerSize);
    Put32(out, 40);
    Put32(out, image.GetWidth());
    Put32(out, image.GetHeight()); // positive: rows bottom-up
    Put16(out, 1);                 // planes
    Put16(out, 24);                // bits per pixel
    Put32(out, 0);                 // uncompressed
    Put32(out, pixelSize);
    Put32(out, 2835); // 72 dots per inch, in pixels per metre
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // The test comes before the decrement, so height 3 visits rows 2, 1, 0 and the unsigned
    // counter never indexes past the picture.
    for (uint32_t row = image.GetHeight(); row-- > 0;)
    {
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
        {
            const PlatformRGBA pixel = image.GetPixel(x, row);
            // BMP texels are stored blue, green, red.
            out.push_back(pixel.b);
            out.push_back(pixel.g);
            out.push_back(pixel.r);
        }
        for (uint32_t pad = image.GetWidth() * 3; pad < rowSize; ++pad)
            out.push_back(0);
    }
    return true;
}
