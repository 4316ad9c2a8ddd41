// VX5TextureResource: reading the texture's file, choosing its size and levels, and letting it go.
#include "vx5/Resources/VX5TextureResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsResultName.h"
#include "vx5/Resources/VX5ResourceFile.h"
#include "vx5/Resources/VX5TextureImage.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <cstdio>

namespace
{
// The smallest power of two at or above the value (which stays when it is one).
uint32_t RaiseToPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    // The second test ends the loop at the top bit, since one more shift would give 0 and the loop
    // would never finish. 300 becomes 512, 256 stays, 0 becomes 1, and anything above 0x80000000
    // gives 0x80000000.
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}
} // namespace

// True does not promise a texture: an empty name or a hint that is switched off also answers true,
// so users still have to test GetTexture for null.
bool VX5TextureResource::Cache()
{
    if (IsCached() || GetName().empty())
        return true;
    // A texture that its hint's settings switch off is not wanted: nothing to load.
    if (m_hint != nullptr && !m_hint->IsAllowed())
        return true;
    const VX5ProfilerScope scope("VX5TextureResource::Cache", __LINE__);
    VX5Profiler::Instance().AddSectionNote(GetName());
    if (!VX5ResourceFile::HasFileManager())
        return false;
    VX5ResourceFile file;
    if (!file.Open(GetName()))
        VX5_THROW(VX5Exception, VX5FormatString("Texture file not found: %s", GetName().c_str()));
    {
        const VX5ProfilerScope reading("ReadingFile", __LINE__);
        file.Read();
    }
    std::printf("Loading Texture: %s\n", GetName().c_str());
    return LoadImage(file.GetBytes(), file.GetSize(), GetName());
}

// Neither the hint's permission nor an existing texture is checked here; Cache does that before it
// calls.
bool VX5TextureResource::LoadImage(const uint8_t* bytes, size_t size, const std::string& name)
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    const VX5ProfilerScope scope("VX5TextureResource::LoadImageA", __LINE__);
    VX5TextureImage image;
    std::string reason;
    if (!VX5TextureImage::Read(bytes, size, image, reason))
    {
        std::fprintf(stderr, "Texture %s not read: %s\n", name.c_str(), reason.c_str());
        return false;
    }
    // The file's size is stored only once the bytes have been read, so a failed read keeps the
    // earlier values. The adjustments below work on local copies.
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    uint32_t width = m_width;
    uint32_t height = m_height;
    const VX5ResourceManager* manager = VX5ResourceManager::GetInstance();
    const float quality = manager != nullptr ? manager->GetTextureQuality() : 1.0f;
    if (m_hint != nullptr && width != 0 && height != 0 && quality < 1.0f)
    {
        // The remainder keeps the shift below 32, as shifting a 32-bit value further is undefined.
        // With a shift of 2 the divisor is 4: a 1024 x 2 file gives 256 x 2, because 2 / 4 is 0
        // and the height falls back to the file's.
        const uint32_t divisor = 1u << (static_cast<uint32_t>(m_hint->GetLODShift(quality)) % 32);
        // A side divided down to nothing takes the file's, as a size of 0 always does.
        width = width / divisor != 0 ? width / divisor : m_width;
        height = height / divisor != 0 ? height / divisor : m_height;
    }
    else if (PlatformTexturesNeedPowerOfTwo(device->GetCaps()))
    {
        width = RaiseToPowerOfTwo(width);
        height = RaiseToPowerOfTwo(height);
    }
    const uint32_t levels = m_hint != nullptr && m_hint->useMipMaps ? 0 : 1;
    const VX5ProfilerScope creating("VX5TextureResource::LoadImageA", __LINE__);
    const PlatformResult result =
        image.MakeTexture(*device, width, height, levels, static_cast<PlatformPool>(GetPool()), m_texture);
    if (!PlatformSucceeded(result))
    {
        // IsCached tests this pointer, so clearing it lets a later Cache try again.
        m_texture = nullptr;
        VX5_THROW(VX5Exception, VX5FormatString("Error creating texture from file. (File: %s, Width: %d, Height: %d, "
                                                "Err: %s)",
                                                name.c_str(), static_cast<int32_t>(width), static_cast<int32_t>(height),
                                                PlatformGraphicsResultName(result).c_str()));
    }
    return true;
}

bool VX5TextureResource::Flush()
{
    // Drops this resource's reference only; a holder of another shared pointer keeps the texture
    // alive. Size and hint stay for the next Cache.
    m_texture = nullptr;
    return true;
}
