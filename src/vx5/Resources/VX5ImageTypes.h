// VX5ImageTypes: the kinds and texel formats of images, their size limits and what a file's header tells.
#pragma once

#include <cstdint>

// How an image's texels are arranged: one 2-D picture, six faces of a cube, or slices of a volume.
enum class VX5ImageKind
{
    Texture2D,
    Cube,
    Volume,
};

// Texel formats by the numbers that the display device, texts and files use; the compressed ones
// carry their four letters as code.
enum class VX5ImageFormat : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21, // B, G, R, A bytes in memory
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    DXT1 = 0x31545844, // "DXT1": 8 bytes a block of 4 x 4 texels
    DXT3 = 0x33545844, // "DXT3": 16 bytes a block
    DXT5 = 0x35545844, // "DXT5": 16 bytes a block
};

// No image side above this is read, and no decoded (not block-compressed, not stored whole in
// the file) image holds more texels than VX5ImageMaxTexels, so a header from outside cannot ask
// for gigabytes.
inline constexpr uint32_t VX5ImageMaxSide = 16384;
inline constexpr uint64_t VX5ImageMaxTexels = 8192ull * 8192ull;

inline constexpr bool VX5IsCompressedFormat(VX5ImageFormat format)
{
    return format == VX5ImageFormat::DXT1 || format == VX5ImageFormat::DXT3 || format == VX5ImageFormat::DXT5;
}

// Bytes of one texel, or of one 4 x 4 block for the compressed formats; 0 for Unknown.
inline constexpr uint32_t VX5ImageUnitBytes(VX5ImageFormat format)
{
    switch (format)
    {
    case VX5ImageFormat::DXT1:
        return 8;
    case VX5ImageFormat::DXT3:
    case VX5ImageFormat::DXT5:
        return 16;
    case VX5ImageFormat::R8G8B8:
        return 3;
    case VX5ImageFormat::R5G6B5:
        return 2;
    case VX5ImageFormat::A8R8G8B8:
    case VX5ImageFormat::X8R8G8B8:
        return 4;
    case VX5ImageFormat::Unknown:
        break;
    }
    return 0;
}

// The number of levels of a full chain from this size down to 1 x 1 x 1.
inline constexpr uint32_t VX5ImageChainLength(uint32_t width, uint32_t height, uint32_t depth = 1)
{
    uint32_t side = width > height ? width : height;
    side = side > depth ? side : depth;
    uint32_t levels = 1;
    for (; side > 1; side /= 2)
        ++levels;
    return levels;
}

// What an image file's header says, read without decoding its texels.
struct VX5ImageInfo
{
    VX5ImageKind kind = VX5ImageKind::Texture2D;
    VX5ImageFormat format = VX5ImageFormat::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;
    uint32_t levels = 1;

    bool operator==(const VX5ImageInfo&) const = default;
};
