// ImageFiles: writing the test images, field by field.
#include "support/ImageFiles.h"

#include "platform/PlatformImage.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace
{
// Builds small PNG, BMP, TGA, JPEG and DDS files in memory from known texels or a ready payload.
// The BMP, TGA and DDS headers are laid down field by field, low byte first, through Put16 and
// Put32, so the order of the calls is the file layout. PNG goes through PlatformEncodePNG and JPEG
// through stb_image_write, and a failure of either encoder is thrown as std::runtime_error.
void Put16(ImageBytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(ImageBytes& bytes, uint32_t value)
{
    // The low half goes first: 0x11223344 is stored as 44 33 22 11.
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// The write callback for stb_image_write, which may deliver a file in several pieces. Each piece
// is added at the end of the ImageBytes passed as context.
void AppendBytes(void* context, void* data, int size)
{
    auto* bytes = static_cast<ImageBytes*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}
} // namespace

TestTexels MakeTestPattern(uint32_t width, uint32_t height)
{
    TestTexels texels{width, height, {}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // The cast keeps the low 8 bits, so blue starts again at 0 when x reaches 32, and
            // green likewise when y does.
            texels.bgra.push_back(static_cast<uint8_t>(8 * x));
            texels.bgra.push_back(static_cast<uint8_t>(8 * y));
            texels.bgra.push_back(static_cast<uint8_t>(x + y));
            // At x = 3, y = 2 the remainder is 7 and alpha is 255 - 28 = 227. The largest
            // remainder, 15, gives 195, so alpha stays between 195 and 255.
            texels.bgra.push_back(static_cast<uint8_t>(255 - 4 * ((x + 2 * y) % 16)));
        }
    return texels;
}

TestTexels MakeSolidTexels(uint32_t width, uint32_t height, uint8_t b, uint8_t g, uint8_t r, uint8_t a)
{
    TestTexels texels{width, height, {}};
    for (uint32_t i = 0; i < width * height; ++i)
        texels.bgra.insert(texels.bgra.end(), {b, g, r, a});
    return texels;
}

ImageBytes MakePNGFile(const TestTexels& texels)
{
    PlatformImage picture(texels.width, texels.height, PlatformPixelFormat::BGRA8);
    // One straight copy, which relies on the picture's rows being packed without padding, as the
    // texels are.
    std::copy(texels.bgra.begin(), texels.bgra.end(), picture.GetData());
    ImageBytes bytes;
    if (!PlatformEncodePNG(picture, bytes))
        throw std::runtime_error("PNG encoder failed");
    return bytes;
}

ImageBytes MakeBMPFile(const TestTexels& texels, uint32_t bits, bool topDown)
{
    // Rounds a row up to a multiple of 4 bytes: 5 texels at 24 bits take 15 bytes and become 16.
    // At 32 bits nothing is added.
    const uint32_t stride = (texels.width * (bits / 8) + 3) / 4 * 4;
    const uint32_t dataSize = stride * texels.height;
    ImageBytes bytes{'B', 'M'};
    // The 54 bytes are the file header (14) and the info header (40); the same sum gives the
    // offset of the pixels below.
    Put32(bytes, 54 + dataSize);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, texels.width);
    // A negative height marks rows stored from the top: a height of 2 is written as 0xFFFFFFFE.
    Put32(bytes, topDown ? static_cast<uint32_t>(-static_cast<int32_t>(texels.height)) : texels.height);
    Put16(bytes, 1);
    Put16(bytes, bits);
    Put32(bytes, 0); // BI_RGB
    Put32(bytes, dataSize);
    Put32(bytes, 2835);
    Put32(bytes, 2835);
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (uint32_t row = 0; row < texels.height; ++row)
    {
        // Stored bottom-up, a picture of 3 rows is written in the order y = 2, 1, 0.
        const uint32_t y = topDown ? row : texels.height - 1 - row;
        const size_t start = bytes.size();
        // At 24 bits only the first three bytes of a texel, B, G and R, are copied and alpha is
        // left out.
        for (uint32_t x = 0; x < texels.width; ++x)
            bytes.insert(bytes.end(), texels.At(x, y), texels.At(x, y) + bits / 8);
        // Fills the row with zeros up to the stride.
        bytes.resize(start + stride, 0);
    }
    return bytes;
}

ImageBytes MakeTGAFile(const TestTexels& texels)
{
    // These 12 bytes and the 6 that follow make the 18-byte header. With no ID field or colour
    // map, the texels come right after it.
    ImageBytes bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(bytes, texels.width);
    Put16(bytes, texels.height);
    bytes.push_back(32);
    bytes.push_back(0x28); // top row first, 8 bits of alpha
    bytes.insert(bytes.end(), texels.bgra.begin(), texels.bgra.end());
    return bytes;
}

ImageBytes MakeJPEGFile(const TestTexels& texels, int quality)
{
    std::vector<uint8_t> rgb;
    // The encoder takes R, G, B, so the first and third bytes change places and alpha is dropped.
    for (size_t i = 0; i < texels.bgra.size(); i += 4)
        rgb.insert(rgb.end(), {texels.bgra[i + 2], texels.bgra[i + 1], texels.bgra[i]});
    ImageBytes bytes;
    if (stbi_write_jpg_to_func(AppendBytes, &bytes, static_cast<int>(texels.width), static_cast<int>(texels.height), 3,
                               rgb.data(), quality) == 0)
        throw std::runtime_error("JPEG encoder failed");
    return bytes;
}

ImageBytes MakeDDSFile(uint32_t width, uint32_t height, uint32_t levels, uint32_t fourCC, const ImageBytes& payload,
                       uint32_t caps2, uint32_t depth)
{
    ImageBytes bytes{'D', 'D', 'S', ' '};
    // The header size leaves out the four magic bytes, so the payload starts at byte 128.
    Put32(bytes, 124);
    // The mip count and depth flags are set only when used: one level without depth gives 0x1007,
    // four levels give 0x21007.
    Put32(bytes, 0x1007 | (levels > 1 ? 0x20000 : 0) | (depth > 0 ? 0x800000 : 0));
    Put32(bytes, height);
    Put32(bytes, width);
    Put32(bytes, 0);
    Put32(bytes, depth);
    Put32(bytes, levels);
    for (int i = 0; i < 11; ++i)
        Put32(bytes, 0);
    Put32(bytes, 32);
    // Both branches write seven 32-bit values after the size, which keeps the fields that follow
    // at the same offset.
    if (fourCC != 0)
    {
        Put32(bytes, 0x4);
        Put32(bytes, fourCC);
        for (int i = 0; i < 5; ++i)
            Put32(bytes, 0);
    }
    else
    {
        Put32(bytes, 0x41);
        Put32(bytes, 0);
        Put32(bytes, 32);
        // Masks for red, green, blue and alpha. Read as a little-endian number, they match bytes
        // in the order B, G, R, A.
        Put32(bytes, 0xFF0000);
        Put32(bytes, 0xFF00);
        Put32(bytes, 0xFF);
        Put32(bytes, 0xFF000000u);
    }
    Put32(bytes, 0x1000);
    Put32(bytes, caps2);
    for (int i = 0; i < 3; ++i)
        Put32(bytes, 0);
    // The payload's length is not checked against the size, levels or format in the header.
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
