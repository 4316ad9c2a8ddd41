// VX5ImageMipChain: halving level by level.
#include "vx5/Resources/VX5ImageMipChain.h"

#include "vx5/Resources/VX5ImageConverter.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Makes each smaller level by averaging blocks of the level directly above it, so every level
// below the second is an average of averages. Build settles the level count, gets texels in
// A8R8G8B8, copies level 0 of a face and then calls Halve in ascending order, because each call
// reads what the one before it wrote.
void Halve(const VX5Image::Level& from, VX5Image::Level& to)
{
    const uint32_t stepX = from.width > 1 ? 2 : 1;
    const uint32_t stepY = from.height > 1 ? 2 : 1;
    const uint32_t stepZ = from.depth > 1 ? 2 : 1;
    const uint32_t count = stepX * stepY * stepZ;
    for (uint32_t z = 0; z < to.depth; ++z)
        for (uint32_t y = 0; y < to.height; ++y)
            for (uint32_t x = 0; x < to.width; ++x)
                for (uint32_t channel = 0; channel < 4; ++channel)
                {
                    // At most 8 bytes are added, 2040 in all, so the sum cannot overflow.
                    uint32_t sum = 0;
                    for (uint32_t dz = 0; dz < stepZ; ++dz)
                        for (uint32_t dy = 0; dy < stepY; ++dy)
                            for (uint32_t dx = 0; dx < stepX; ++dx)
                                sum += from.Row(y * stepY + dy, z * stepZ + dz)[(x * stepX + dx) * 4 + channel];
                    // Adding half the count rounds to nearest: 1, 2, 2, 2 sum to 7 and (7 + 2) / 4
                    // gives 2, where plain division would give 1.
                    to.Row(y, z)[x * 4 + channel] = static_cast<uint8_t>((sum + count / 2) / count);
                }
}
} // namespace

VX5Image VX5ImageMipChain::Build(const VX5Image& image, uint32_t levels)
{
    if (image.IsEmpty())
        throw std::invalid_argument("mip chain of an empty image");
    const uint32_t full = VX5ImageChainLength(image.GetWidth(), image.GetHeight(), image.GetDepth());
    // For 256 x 64 the full chain is 9 levels: 0 and 12 both become 9, while 3 stays 3.
    levels = levels == 0 ? full : std::min(levels, full);
    // Stays empty when the image already has the right format, which spares a copy; the reference
    // below then picks the image itself.
    const VX5Image source = image.GetFormat() == VX5ImageFormat::A8R8G8B8 ? VX5Image() : VX5ImageConverter::ToA8R8G8B8(image);
    const VX5Image& texels = source.IsEmpty() ? image : source;
    VX5Image chain(texels.GetKind(), VX5ImageFormat::A8R8G8B8, texels.GetWidth(), texels.GetHeight(),
                   texels.GetDepth(), levels);
    for (uint32_t face = 0; face < chain.GetFaceCount(); ++face)
    {
        chain.GetLevel(face, 0).bytes = texels.GetLevel(face, 0).bytes;
        for (uint32_t index = 1; index < levels; ++index)
            Halve(chain.GetLevel(face, index - 1), chain.GetLevel(face, index));
    }
    return chain;
}
