// VX5ImagePNGReader: the PNG header checked here, the texels decoded by the platform's libpng decoder.
#include "vx5/Resources/VX5ImagePNGReader.h"

#include "platform/PlatformImage.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t HeaderEnd = 33; // signature, IHDR length, type, 13 bytes of fields, CRC
// Deflate packs at most 1032 bytes of data into one byte of its output.
constexpr uint64_t MostInflatedPerByte = 1032;

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

[[noreturn]] void Refuse(const std::string& why)
{
    VX5_THROW(VX5Exception, "Error reading PNG file. " + why);
}

// Samples a pixel of the colour type holds; 0 for a type PNG does not define.
uint32_t ChannelsOf(uint8_t colourType)
{
    switch (colourType)
    {
    case 0: // grey
    case 3: // palette index
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // RGB
        return 3;
    case 6: // RGBA
        return 4;
    default:
        return 0;
    }
}
} // namespace

bool VX5ImagePNGReader::IsPNG(const uint8_t* data, size_t size)
{
    return size >= sizeof(Signature) && std::memcmp(data, Signature, sizeof(Signature)) == 0;
}

VX5ImageInfo VX5ImagePNGReader::Describe(const uint8_t* data, size_t size)
{
    if (!IsPNG(data, size))
        Refuse("Not a PNG file.");
    if (size < HeaderEnd || ReadBigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        Refuse("The header is missing.");
    const uint32_t width = ReadBigEndian32(data + 16);
    const uint32_t height = ReadBigEndian32(data + 20);
    const uint32_t bitDepth = data[24];
    const uint32_t channels = ChannelsOf(data[25]);
    if (channels == 0 || (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16))
        Refuse("Unsupported colour type or bit depth.");
    if (width == 0 || height == 0 || width > VX5ImageMaxSide || height > VX5ImageMaxSide ||
        static_cast<uint64_t>(width) * height > VX5ImageMaxTexels)
        Refuse("Bad size: " + std::to_string(width) + " x " + std::to_string(height) + ".");
    // Each row holds a filter byte and its samples; all of it must inflate from the file's bytes.
    const uint64_t rowBytes = 1 + (static_cast<uint64_t>(width) * channels * bitDepth + 7) / 8;
    if (rowBytes * height > MostInflatedPerByte * size)
        Refuse("The file is too short for its size.");
    return VX5ImageInfo{VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, width, height, 1, 1};
}

VX5Image VX5ImagePNGReader::Decode(const uint8_t* data, size_t size)
{
    const VX5ImageInfo info = Describe(data, size);
    PlatformImage picture;
    std::string error;
    if (!PlatformDecodePNG(data, size, PlatformPixelFormat::BGRA8, picture, &error))
        Refuse(error);
    if (picture.GetWidth() != info.width || picture.GetHeight() != info.height)
        Refuse("The decoded size differs from the header's.");
    VX5Image image(info.kind, info.format, info.width, info.height, 1, 1);
    VX5Image::Level& level = image.GetLevel(0, 0);
    std::copy_n(picture.GetData(), std::min(picture.GetSize(), level.bytes.size()), level.bytes.data());
    return image;
}
