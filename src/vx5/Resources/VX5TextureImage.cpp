// VX5TextureImage: reading DDS and PNG files into levels, resampling, and filling a texture's levels.
#include "vx5/Resources/VX5TextureImage.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformImage.h"
#include "platform/PlatformTexelMemory.h"
#include "vx5/Resources/VX5DDSFile.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cstring>

namespace
{
// Texels 0xAARRGGBB row by row, without padding.
struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> texels;
};

uint32_t ChainLength(uint32_t width, uint32_t height)
{
    uint32_t length = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++length;
    return length;
}

// Bytes a row of texels (of blocks) of the format takes, and the rows of a level.
uint32_t RowBytes(PlatformFormat format, uint32_t width)
{
    return PlatformIsCompressedFormat(format) ? (width + 3) / 4 * PlatformBlockBytes(format)
                                              : width * PlatformTexelBytes(format);
}
uint32_t Rows(PlatformFormat format, uint32_t height)
{
    return PlatformIsCompressedFormat(format) ? (height + 3) / 4 : height;
}

// The level's texels as 0xAARRGGBB (alpha 0xFF for formats without one).
Picture Convert(const VX5TextureImage::Level& level, PlatformFormat format)
{
    PlatformTexelMemory memory(level.width, level.height, 1, format, 1);
    const uint32_t rows = Rows(format, level.height);
    memory.Write(level.bits, static_cast<size_t>(level.pitch) * (rows - 1) + RowBytes(format, level.width),
                 level.pitch);
    Picture picture{level.width, level.height, {}};
    picture.texels.reserve(static_cast<size_t>(level.width) * level.height);
    for (uint32_t y = 0; y < level.height; ++y)
        for (uint32_t x = 0; x < level.width; ++x)
            picture.texels.push_back(memory.ReadTexel(x, y));
    return picture;
}

// Each texel of the new size is the average of the texels of the source it covers (at least one).
Picture Box(const Picture& source, uint32_t width, uint32_t height)
{
    Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    const auto span = [](uint32_t index, uint32_t to, uint32_t from, uint32_t& first, uint32_t& last)
    {
        first = static_cast<uint32_t>(static_cast<uint64_t>(index) * from / to);
        last = static_cast<uint32_t>((static_cast<uint64_t>(index + 1) * from + to - 1) / to);
        last = std::min(std::max(last, first + 1), from);
    };
    for (uint32_t y = 0; y < height; ++y)
    {
        uint32_t top = 0;
        uint32_t bottom = 0;
        span(y, height, source.height, top, bottom);
        for (uint32_t x = 0; x < width; ++x)
        {
            uint32_t left = 0;
            uint32_t right = 0;
            span(x, width, source.width, left, right);
            uint64_t sums[4] = {0, 0, 0, 0};
            for (uint32_t sy = top; sy < bottom; ++sy)
                for (uint32_t sx = left; sx < right; ++sx)
                {
                    const uint32_t texel = source.texels[static_cast<size_t>(sy) * source.width + sx];
                    for (uint32_t channel = 0; channel < 4; ++channel)
                        sums[channel] += (texel >> (channel * 8)) & 0xFF;
                }
            const uint64_t count = static_cast<uint64_t>(bottom - top) * (right - left);
            uint32_t texel = 0;
            for (uint32_t channel = 0; channel < 4; ++channel)
                texel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (channel * 8);
            picture.texels[static_cast<size_t>(y) * width + x] = texel;
        }
    }
    return picture;
}

PlatformResult WritePicture(PlatformGraphicsTexture& texture, uint32_t face, uint32_t level, const Picture& picture)
{
    PlatformLockedRect locked;
    const PlatformResult result = texture.LockRect(face, level, nullptr, 0, locked);
    if (!PlatformSucceeded(result))
        return result;
    VX5TextureImage::WriteTexels(picture.texels, picture.width, texture.GetFormat(), static_cast<uint8_t*>(locked.bits),
                                 locked.pitch);
    return texture.UnlockRect(face, level);
}

PlatformResult WriteLevel(PlatformGraphicsTexture& texture, uint32_t face, uint32_t level, PlatformFormat format,
                          const VX5TextureImage::Level& source)
{
    PlatformLockedRect locked;
    const PlatformResult result = texture.LockRect(face, level, nullptr, 0, locked);
    if (!PlatformSucceeded(result))
        return result;
    const uint32_t rowBytes = RowBytes(format, source.width);
    for (uint32_t row = 0; row < Rows(format, source.height); ++row)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row) * static_cast<uint32_t>(locked.pitch),
                    source.bits + static_cast<size_t>(row) * source.pitch, rowBytes);
    return texture.UnlockRect(face, level);
}

PlatformResult WriteVolumeLevel(PlatformGraphicsTexture& texture, uint32_t level, PlatformFormat format,
                                const VX5TextureImage::Level& source)
{
    PlatformLockedBox locked;
    const PlatformResult result = texture.LockBox(level, 0, locked);
    if (!PlatformSucceeded(result))
        return result;
    const uint32_t rowBytes = RowBytes(format, source.width);
    const uint32_t rows = Rows(format, source.height);
    for (uint32_t slice = 0; slice < source.depth; ++slice)
        for (uint32_t row = 0; row < rows; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.bits) +
                            static_cast<size_t>(slice) * static_cast<uint32_t>(locked.slicePitch) +
                            static_cast<size_t>(row) * static_cast<uint32_t>(locked.rowPitch),
                        source.bits + (static_cast<size_t>(slice) * rows + row) * source.pitch, rowBytes);
    return texture.UnlockBox(level);
}
} // namespace

bool VX5TextureImage::Read(const uint8_t* data, size_t size, VX5TextureImage& out, std::string& reason)
{
    static constexpr uint8_t PNGSignature[4] = {0x89, 'P', 'N', 'G'};
    VX5TextureImage image;
    if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
    {
        VX5DDSFile file;
        try
        {
            file = VX5DDSFile::Parse(data, size);
        }
        catch (const VX5Exception& error)
        {
            reason = error.what();
            return false;
        }
        image.m_kind = file.GetKind() == VX5DDSFile::Kind::Cube     ? PlatformTextureKind::Cube
                       : file.GetKind() == VX5DDSFile::Kind::Volume ? PlatformTextureKind::Volume
                                                                    : PlatformTextureKind::Texture2D;
        // The DDS reader's format codes are the device's.
        image.m_format = static_cast<PlatformFormat>(static_cast<uint32_t>(file.GetFormat()));
        image.m_width = file.GetWidth();
        image.m_height = file.GetHeight();
        image.m_depth = file.GetDepth();
        image.m_levelCount = file.GetLevelCount();
        for (uint32_t face = 0; face < file.GetFaceCount(); ++face)
            for (uint32_t level = 0; level < file.GetLevelCount(); ++level)
            {
                const VX5DDSFile::Level& from = file.GetLevel(face, level);
                image.m_levels.push_back(Level{from.width, from.height, from.depth, data + from.offset, from.pitch});
            }
    }
    else if (size >= 4 && std::memcmp(data, PNGSignature, 4) == 0)
    {
        PlatformImage picture;
        if (!PlatformDecodePNG(data, size, PlatformPixelFormat::BGRA8, picture, &reason))
            return false;
        // BGRA bytes are A8R8G8B8 texels as they lie in memory.
        image.m_decoded = std::make_shared<std::vector<uint8_t>>(picture.GetData(), picture.GetData() + picture.GetSize());
        image.m_width = picture.GetWidth();
        image.m_height = picture.GetHeight();
        image.m_levelCount = 1;
        image.m_levels.push_back(Level{image.m_width, image.m_height, 1, image.m_decoded->data(),
                                       static_cast<uint32_t>(picture.GetStride())});
    }
    else
    {
        reason = "not an image file this engine reads";
        return false;
    }
    out = std::move(image);
    return true;
}

PlatformResult VX5TextureImage::MakeTexture(PlatformGraphicsDevice& device, uint32_t width, uint32_t height,
                                            uint32_t levels, PlatformPool pool,
                                            std::shared_ptr<PlatformGraphicsTexture>& out) const
{
    // The device's own memory is not locked: the levels go there from a copy in system memory.
    if (pool == PlatformPool::Default)
    {
        std::shared_ptr<PlatformGraphicsTexture> copy;
        PlatformResult result = MakeTexture(device, width, height, levels, PlatformPool::SystemMemory, copy);
        if (!PlatformSucceeded(result))
            return result;
        const uint32_t count = copy->GetLevelCount();
        switch (copy->GetKind())
        {
        case PlatformTextureKind::Cube:
            result = device.CreateCubeTexture(copy->GetWidth(), count, 0, copy->GetFormat(), pool, out);
            break;
        case PlatformTextureKind::Volume:
            result = device.CreateVolumeTexture(copy->GetWidth(), copy->GetHeight(), copy->GetDepth(), count, 0,
                                                copy->GetFormat(), pool, out);
            break;
        case PlatformTextureKind::Texture2D:
            result = device.CreateTexture(copy->GetWidth(), copy->GetHeight(), count, 0, copy->GetFormat(), pool, out);
            break;
        }
        if (PlatformSucceeded(result))
            result = device.UpdateTexture(copy, out);
        if (!PlatformSucceeded(result))
            out = nullptr;
        return result;
    }
    const bool compressed = PlatformIsCompressedFormat(m_format);
    const auto findLevel = [this](uint32_t face, uint32_t w, uint32_t h) -> const Level*
    {
        for (uint32_t level = 0; level < m_levelCount; ++level)
            if (const Level& candidate = GetLevel(face, level); candidate.width == w && candidate.height == h)
                return &candidate;
        return nullptr;
    };
    if (m_kind == PlatformTextureKind::Volume)
    {
        const uint32_t count = levels == 0 ? m_levelCount : 1;
        PlatformResult result = device.CreateVolumeTexture(m_width, m_height, m_depth, count, 0, m_format, pool, out);
        for (uint32_t level = 0; PlatformSucceeded(result) && level < out->GetLevelCount(); ++level)
            result = WriteVolumeLevel(*out, level, m_format, GetLevel(0, level));
        return result;
    }
    if (m_kind == PlatformTextureKind::Cube)
        width = height = m_width;
    // A compressed file cannot be resampled: it keeps the largest level of its own that fits.
    uint32_t first = 0;
    if (compressed && findLevel(0, width, height) == nullptr)
    {
        while (first + 1 < m_levelCount &&
               (GetLevel(0, first).width > width || GetLevel(0, first).height > height))
            ++first;
        width = GetLevel(0, first).width;
        height = GetLevel(0, first).height;
    }
    uint32_t count = levels == 0 ? ChainLength(width, height) : 1;
    if (compressed)
        count = std::min(count, m_levelCount - first);
    // The levels the file lacks are made from texels, so a texture that needs one holds texels too.
    bool convert = false;
    for (uint32_t level = 0, w = width, h = height; level < count; ++level, w = std::max(w / 2, 1u), h = std::max(h / 2, 1u))
        convert = convert || findLevel(0, w, h) == nullptr;
    const PlatformFormat format = convert ? PlatformFormat::A8R8G8B8 : m_format;
    PlatformResult result = m_kind == PlatformTextureKind::Cube
                                ? device.CreateCubeTexture(width, count, 0, format, pool, out)
                                : device.CreateTexture(width, height, count, 0, format, pool, out);
    for (uint32_t face = 0; face < GetFaceCount() && PlatformSucceeded(result); ++face)
    {
        Picture previous;
        uint32_t w = width;
        uint32_t h = height;
        for (uint32_t level = 0; level < out->GetLevelCount() && PlatformSucceeded(result); ++level)
        {
            const Level* source = findLevel(face, w, h);
            if (!convert)
                result = WriteLevel(*out, face, level, format, *source);
            else
            {
                previous = source != nullptr ? Convert(*source, m_format)
                           : level == 0      ? Box(Convert(GetLevel(face, 0), m_format), w, h)
                                             : Box(previous, w, h);
                result = WritePicture(*out, face, level, previous);
            }
            w = std::max(w / 2, 1u);
            h = std::max(h / 2, 1u);
        }
    }
    if (!PlatformSucceeded(result))
        out = nullptr;
    return result;
}

std::vector<uint32_t> VX5TextureImage::GetTexels(uint32_t width, uint32_t height, bool scale) const
{
    if (PlatformIsCompressedFormat(m_format) || m_levels.empty())
        return {};
    const Picture first = Convert(m_levels[0], m_format);
    if (scale)
        return Box(first, width, height).texels;
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < std::min(height, first.height); ++y)
        std::copy_n(first.texels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * first.width),
                    std::min(width, first.width), texels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * width));
    return texels;
}

bool VX5TextureImage::WriteTexels(const std::vector<uint32_t>& texels, uint32_t width, PlatformFormat format,
                                  uint8_t* bits, int32_t pitch)
{
    if (format != PlatformFormat::A8R8G8B8 && format != PlatformFormat::X8R8G8B8)
        return false;
    const size_t height = width != 0 ? texels.size() / width : 0;
    for (size_t y = 0; y < height; ++y)
    {
        uint8_t* row = bits + y * static_cast<uint32_t>(pitch);
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t texel = texels[y * width + x];
            for (uint32_t channel = 0; channel < 4; ++channel)
                row[x * 4 + channel] = static_cast<uint8_t>(texel >> (channel * 8));
        }
    }
    return true;
}

PlatformResult VX5TextureImage::LoadLevel(PlatformGraphicsDevice& device,
                                          const std::shared_ptr<PlatformGraphicsTexture>& texture) const
{
    const PlatformFormat format = texture->GetFormat();
    if (PlatformIsCompressedFormat(m_format) || (format != PlatformFormat::A8R8G8B8 && format != PlatformFormat::X8R8G8B8))
        return PlatformResultNotAvailable;
    const uint32_t width = texture->GetWidth();
    const uint32_t height = texture->GetHeight();
    const Picture picture{width, height, GetTexels(width, height, false)};
    const bool lockable = texture->GetPool() != PlatformPool::Default || (texture->GetUsage() & PlatformUsageDynamic) != 0;
    if (lockable)
        return WritePicture(*texture, 0, 0, picture);
    std::shared_ptr<PlatformGraphicsTexture> copy;
    PlatformResult result = device.CreateTexture(width, height, 1, 0, format, PlatformPool::SystemMemory, copy);
    if (PlatformSucceeded(result))
        result = WritePicture(*copy, 0, 0, picture);
    if (PlatformSucceeded(result))
        result = device.UpdateTexture(copy, texture);
    return result;
}
