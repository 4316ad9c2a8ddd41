// VX5ImageSTBReader: stb_image's decoders for BMP and TGA (its implementation is compiled here, once).
#include "vx5/Resources/VX5ImageSTBReader.h"

#include "vx5/VX5Exception.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

static_assert(STBI_MAX_DIMENSIONS == VX5ImageMaxSide);

namespace
{
[[noreturn]] void Refuse(const std::string& why)
{
    VX5_THROW(VX5Exception, "Error reading image file. " + why);
}

/*
 The most texels a file's bytes can code, by kind: a TGA at least 128 texels in a two-byte run, a
 BMP a texel in at least one bit. Larger headers are lies, and refused before anything is decoded.
*/
uint64_t MostTexelsPerByte(const uint8_t* data, size_t size)
{
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return 8;
    return 64;
}

std::string FailureReason()
{
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "no reason given";
}

// A BMP of BI_RGB texels has no alpha channel, whatever its fourth bytes hold.
bool IsBMPWithoutAlpha(const uint8_t* data, size_t size)
{
    constexpr size_t CompressionField = 30;
    return size >= CompressionField + 4 && data[0] == 'B' && data[1] == 'M' && data[CompressionField] == 0 &&
           data[CompressionField + 1] == 0 && data[CompressionField + 2] == 0 && data[CompressionField + 3] == 0;
}

struct STBFree
{
    void operator()(stbi_uc* texels) const { stbi_image_free(texels); }
};
} // namespace

VX5ImageInfo VX5ImageSTBReader::Describe(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        Refuse("The file is too large.");
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 0)
        Refuse(std::string("Unknown or damaged image format (") + FailureReason() + ").");
    // A BMP stored top row first has a negative height, which stb passes on.
    if (height < 0 && height != INT_MIN)
        height = -height;
    const uint64_t texels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (width <= 0 || height <= 0 || width > static_cast<int>(VX5ImageMaxSide) ||
        height > static_cast<int>(VX5ImageMaxSide) || texels > VX5ImageMaxTexels)
        Refuse("Bad size: " + std::to_string(width) + " x " + std::to_string(height) + ".");
    if (texels > MostTexelsPerByte(data, size) * size)
        Refuse("The file is too short for its size.");
    return VX5ImageInfo{VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, static_cast<uint32_t>(width),
                        static_cast<uint32_t>(height), 1, 1};
}

VX5Image VX5ImageSTBReader::Decode(const uint8_t* data, size_t size)
{
    const VX5ImageInfo info = Describe(data, size);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, STBFree> texels(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4));
    if (!texels)
        Refuse(std::string("Damaged image data (") + FailureReason() + ").");
    if (static_cast<uint32_t>(width) != info.width || static_cast<uint32_t>(height) != info.height)
        Refuse("The decoded size differs from the header's.");
    VX5Image image(info.kind, info.format, info.width, info.height, 1, 1);
    VX5Image::Level& level = image.GetLevel(0, 0);
    // stb gives R, G, B, A bytes; the image holds B, G, R, A.
    const stbi_uc* from = texels.get();
    uint8_t* to = level.bytes.data();
    const bool opaque = IsBMPWithoutAlpha(data, size);
    for (size_t i = 0; i < level.bytes.size(); i += 4)
    {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        to[i + 3] = opaque ? 255 : from[i + 3];
    }
    return image;
}
