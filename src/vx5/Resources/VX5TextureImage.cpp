// VX5TextureImage: decoding for textures, fitting, and writing a texture's levels through its locks.
#include "vx5/Resources/VX5TextureImage.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsStates.h"
#include "vx5/Resources/VX5ImageConverter.h"
#include "vx5/Resources/VX5ImageDecoder.h"
#include "vx5/Resources/VX5ImageFitter.h"
#include "vx5/Resources/VX5ImageResizer.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cstring>

namespace
{
// Turns a decoded image into filled device textures or plain A8R8G8B8 texels. MakeTexture,
// GetTexels and LoadLevel all work on the m_image that Read sets, so Read has to succeed first.
// MakeTexture copies every level of a fitted image into a new texture, while LoadLevel fills level
// 0 of an existing one with unscaled texels. Where the target cannot be locked, both fill a copy
// in system memory and pass it on with UpdateTexture; LoadLevel asks IsLockable, by which a
// default pool texture qualifies only with dynamic usage.
bool IsLockable(const PlatformGraphicsTexture& texture)
{
    return texture.GetPool() != PlatformPool::Default || (texture.GetUsage() & PlatformUsageDynamic) != 0;
}

// The image's levels into the texture's (of the same kind, format and size), at the locks' pitches.
PlatformResult WriteLevels(const VX5Image& image, PlatformGraphicsTexture& texture)
{
    // Both loops test the result, and a break leaves only the inner one, so the first failure also
    // ends the face loop and is what the caller gets.
    PlatformResult result = PlatformResultOk;
    for (uint32_t face = 0; face < image.GetFaceCount() && PlatformSucceeded(result); ++face)
        for (uint32_t level = 0; level < texture.GetLevelCount() && PlatformSucceeded(result); ++level)
        {
            // The loop is bounded by the texture's level count, so the image must have at least as
            // many levels. MakeTexture sees to that by creating the texture with the image's own
            // count.
            const VX5Image::Level& source = image.GetLevel(face, level);
            // Rows are copied one at a time because the lock may space them wider than the image
            // does: with 12 bytes a row and a locked pitch of 16, row 2 goes to byte 32 and fills
            // 12 bytes.
            const size_t rowBytes = source.pitch;
            if (image.GetKind() == VX5ImageKind::Volume)
            {
                PlatformLockedBox locked;
                result = texture.LockBox(level, 0, locked);
                if (!PlatformSucceeded(result))
                    break;
                // With a slice pitch of 1024 and a row pitch of 64, row 3 of slice 2 lands at byte
                // 2 * 1024 + 3 * 64 = 2240. Widening to size_t before multiplying keeps large
                // volumes from wrapping at 32 bits.
                for (uint32_t slice = 0; slice < source.depth; ++slice)
                    for (uint32_t row = 0; row < source.rows; ++row)
                        std::memcpy(static_cast<uint8_t*>(locked.bits) +
                                        static_cast<size_t>(slice) * static_cast<uint32_t>(locked.slicePitch) +
                                        static_cast<size_t>(row) * static_cast<uint32_t>(locked.rowPitch),
                                    source.Row(row, slice), rowBytes);
                result = texture.UnlockBox(level);
                // Skips the rectangle lock below, which is for 2D and cube images; a failed unlock
                // still stops the loops through their conditions.
                continue;
            }
            PlatformLockedRect locked;
            result = texture.LockRect(face, level, nullptr, 0, locked);
            if (!PlatformSucceeded(result))
                break;
            for (uint32_t row = 0; row < source.rows; ++row)
                std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row) * static_cast<uint32_t>(locked.pitch),
                            source.Row(row), rowBytes);
            result = texture.UnlockRect(face, level);
        }
    return result;
}

PlatformResult Create(PlatformGraphicsDevice& device, VX5ImageKind kind, PlatformFormat format, uint32_t width,
                      uint32_t height, uint32_t depth, uint32_t levels, PlatformPool pool,
                      std::shared_ptr<PlatformGraphicsTexture>& out)
{
    // Sizes that a kind does not use are dropped: a cube takes the width as its edge and ignores
    // height and depth, and a 2D texture ignores depth.
    switch (kind)
    {
    case VX5ImageKind::Cube:
        return device.CreateCubeTexture(width, levels, 0, format, pool, out);
    case VX5ImageKind::Volume:
        return device.CreateVolumeTexture(width, height, depth, levels, 0, format, pool, out);
    case VX5ImageKind::Texture2D:
        break;
    }
    return device.CreateTexture(width, height, levels, 0, format, pool, out);
}

// The texels of level 0 of the first face of an A8R8G8B8 image, row by row.
std::vector<uint32_t> Texels(const VX5Image& image)
{
    const VX5Image::Level& level = image.GetLevel(0, 0);
    std::vector<uint32_t> texels(static_cast<size_t>(level.width) * level.height);
    // Packs the rows without the level's padding: at width 3, row 2 starts at texel 6 whatever the
    // pitch. Four bytes a texel are assumed, so callers convert the image first.
    for (uint32_t y = 0; y < level.height; ++y)
        std::memcpy(texels.data() + static_cast<size_t>(y) * level.width, level.Row(y), level.width * 4u);
    return texels;
}
} // namespace

bool VX5TextureImage::Read(const uint8_t* data, size_t size, VX5TextureImage& out, std::string& reason)
{
    try
    {
        out.m_image = VX5ImageDecoder::Decode(data, size);
    }
    catch (const VX5Exception& error)
    {
        reason = error.what();
        return false;
    }
    // An empty image fails without touching the reason, which is set only when decoding throws.
    return !out.m_image.IsEmpty();
}

PlatformResult VX5TextureImage::MakeTexture(PlatformGraphicsDevice& device, uint32_t width, uint32_t height,
                                            uint32_t levels, PlatformPool pool,
                                            std::shared_ptr<PlatformGraphicsTexture>& out) const
{
    // From here on kind, size, format and level count are read from the fitted image and not from
    // the arguments, so that the texture matches what WriteLevels copies into it.
    const VX5Image fitted = VX5ImageFitter::Fit(m_image, width, height, levels);
    // The image's format numbers are the device's.
    const auto format = static_cast<PlatformFormat>(static_cast<uint32_t>(fitted.GetFormat()));
    // The device's own memory is not locked: the levels go there from a copy in system memory.
    const PlatformPool filled = pool == PlatformPool::Default ? PlatformPool::SystemMemory : pool;
    std::shared_ptr<PlatformGraphicsTexture> texture;
    PlatformResult result = Create(device, fitted.GetKind(), format, fitted.GetWidth(), fitted.GetHeight(),
                                   fitted.GetDepth(), fitted.GetLevelCount(), filled, texture);
    if (PlatformSucceeded(result))
        result = WriteLevels(fitted, *texture);
    // True only for the default pool. The filled texture becomes the source, and a second one,
    // created alike except for its pool, receives its levels.
    if (PlatformSucceeded(result) && filled != pool)
    {
        std::shared_ptr<PlatformGraphicsTexture> copy = std::move(texture);
        result = Create(device, fitted.GetKind(), format, fitted.GetWidth(), fitted.GetHeight(), fitted.GetDepth(),
                        fitted.GetLevelCount(), pool, texture);
        if (PlatformSucceeded(result))
            result = device.UpdateTexture(copy, texture);
    }
    // The caller's pointer changes only on full success; after a failure it is what it was.
    if (PlatformSucceeded(result))
        out = std::move(texture);
    return result;
}

std::vector<uint32_t> VX5TextureImage::GetTexels(uint32_t width, uint32_t height, bool scale) const
{
    if (scale)
        return Texels(VX5ImageResizer::Resize(m_image, width, height));
    const VX5Image converted = VX5ImageConverter::ToA8R8G8B8(m_image);
    const std::vector<uint32_t> first = Texels(converted);
    const uint32_t firstWidth = converted.GetWidth();
    const uint32_t firstHeight = converted.GetHeight();
    // Without scaling the picture is cut or padded at the right and bottom. A 4 by 4 image asked
    // for at 6 by 2 gives its first two rows, each followed by two texels of 0.
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < std::min(height, firstHeight); ++y)
        std::copy_n(first.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * firstWidth),
                    std::min(width, firstWidth), texels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * width));
    return texels;
}

bool VX5TextureImage::WriteTexels(const std::vector<uint32_t>& texels, uint32_t width, PlatformFormat format,
                                  uint8_t* bits, int32_t pitch)
{
    // These two formats share the 32-bit layout of the texels, so rows can be copied as they are.
    // Another format is refused before the bits are touched.
    if (format != PlatformFormat::A8R8G8B8 && format != PlatformFormat::X8R8G8B8)
        return false;
    // The height follows from the texel count: 12 texels at width 4 make 3 rows. A width of 0
    // writes nothing and avoids a division by zero.
    const size_t height = width != 0 ? texels.size() / width : 0;
    for (size_t y = 0; y < height; ++y)
        std::memcpy(bits + y * static_cast<uint32_t>(pitch), texels.data() + y * width, width * 4u);
    return true;
}

PlatformResult VX5TextureImage::LoadLevel(PlatformGraphicsDevice& device,
                                          const std::shared_ptr<PlatformGraphicsTexture>& texture) const
{
    // Settled before anything is locked; it is also why the lambda below can ignore the answer of
    // WriteTexels, which refuses only other formats.
    const PlatformFormat format = texture->GetFormat();
    if (format != PlatformFormat::A8R8G8B8 && format != PlatformFormat::X8R8G8B8)
        return PlatformResultNotAvailable;
    const uint32_t width = texture->GetWidth();
    // Asks for exactly the texture's size, so the rows written below stay within level 0 even when
    // the image is larger.
    const std::vector<uint32_t> texels = GetTexels(width, texture->GetHeight(), false);
    const auto write = [&](PlatformGraphicsTexture& target)
    {
        PlatformLockedRect locked;
        PlatformResult result = target.LockRect(0, 0, nullptr, 0, locked);
        if (!PlatformSucceeded(result))
            return result;
        WriteTexels(texels, width, format, static_cast<uint8_t*>(locked.bits), locked.pitch);
        return target.UnlockRect(0, 0);
    };
    if (IsLockable(*texture))
        return write(*texture);
    std::shared_ptr<PlatformGraphicsTexture> copy;
    PlatformResult result = device.CreateTexture(width, texture->GetHeight(), 1, 0, format, PlatformPool::SystemMemory, copy);
    if (PlatformSucceeded(result))
        result = write(*copy);
    // Each step runs only if the one before it succeeded, so the copy is sent only once filled and
    // the first failure is the one returned.
    if (PlatformSucceeded(result))
        result = device.UpdateTexture(copy, texture);
    return result;
}
