// VX5ImageConverter: texel by texel, or block by block for the compressed formats.
#include "vx5/Resources/VX5ImageConverter.h"

#include "vx5/Resources/VX5ImageDXT.h"

#include <algorithm>

namespace
{
// Rewrites an image as A8R8G8B8 with the same faces and levels. ToA8R8G8B8 allocates the result
// and walks the levels, sending compressed ones through ConvertBlocks, one 4 x 4 block at a time,
// and the others through ConvertTexel. Source and target levels have the same sides, so a texel
// keeps its coordinates and only its byte offset changes.
void ConvertBlocks(VX5ImageFormat format, const VX5Image::Level& from, VX5Image::Level& to)
{
    uint8_t texels[VX5ImageDXT::BlockTexels * 4];
    const uint32_t blockBytes = VX5ImageUnitBytes(format);
    // The source's rows count rows of blocks, while its width is in texels, hence the different
    // loop ends. For a width of 6, blockX takes 0 and 1, and the second block gives only its first
    // two columns.
    for (uint32_t z = 0; z < from.depth; ++z)
        for (uint32_t blockY = 0; blockY < from.rows; ++blockY)
            for (uint32_t blockX = 0; blockX * 4 < from.width; ++blockX)
            {
                VX5ImageDXT::DecodeBlock(format, from.Row(blockY, z) + blockX * blockBytes, texels);
                // Blocks at the right and bottom edges reach past a level narrower than 4.
                for (uint32_t y = 0; y < 4 && blockY * 4 + y < to.height; ++y)
                    for (uint32_t x = 0; x < 4 && blockX * 4 + x < to.width; ++x)
                        std::copy_n(texels + (y * 4 + x) * 4, 4, to.Row(blockY * 4 + y, z) + (blockX * 4 + x) * 4);
            }
}

// Converts one texel to B, G, R, A bytes. The caller steps the source by the format's unit size,
// so this reads only the bytes it needs.
void ConvertTexel(VX5ImageFormat format, const uint8_t* from, uint8_t* to)
{
    switch (format)
    {
    case VX5ImageFormat::A8R8G8B8:
        std::copy_n(from, 4, to);
        break;
    case VX5ImageFormat::X8R8G8B8:
    // The first three bytes are the colour in both formats; a fourth, where there is one, is not
    // alpha and is replaced by 255.
    case VX5ImageFormat::R8G8B8:
        std::copy_n(from, 3, to);
        to[3] = 255;
        break;
    case VX5ImageFormat::R5G6B5:
        // The 16-bit colour is stored low byte first. Expand565 writes three bytes only, so alpha
        // has to be set separately.
        VX5ImageDXT::Expand565(static_cast<uint32_t>(from[0]) | static_cast<uint32_t>(from[1]) << 8, to);
        to[3] = 255;
        break;
    // The target texel keeps the zeros its level was allocated with.
    default:
        break;
    }
}
} // namespace

VX5Image VX5ImageConverter::ToA8R8G8B8(const VX5Image& image)
{
    // An empty image has no levels to allocate or convert, so the result is empty too.
    if (image.IsEmpty())
        return VX5Image();
    const VX5ImageFormat format = image.GetFormat();
    VX5Image converted(image.GetKind(), VX5ImageFormat::A8R8G8B8, image.GetWidth(), image.GetHeight(),
                       image.GetDepth(), image.GetLevelCount());
    const uint32_t unit = VX5ImageUnitBytes(format);
    for (uint32_t face = 0; face < image.GetFaceCount(); ++face)
        for (uint32_t index = 0; index < image.GetLevelCount(); ++index)
        {
            const VX5Image::Level& from = image.GetLevel(face, index);
            VX5Image::Level& to = converted.GetLevel(face, index);
            // Compressed levels have to leave here: their rows hold blocks, so the texel loop
            // below would compute wrong addresses.
            if (VX5IsCompressedFormat(format))
            {
                ConvertBlocks(format, from, to);
                continue;
            }
            for (uint32_t z = 0; z < from.depth; ++z)
                for (uint32_t y = 0; y < from.height; ++y)
                    for (uint32_t x = 0; x < from.width; ++x)
                        ConvertTexel(format, from.Row(y, z) + x * unit, to.Row(y, z) + x * 4);
        }
    return converted;
}
