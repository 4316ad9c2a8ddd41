// VX5DynamicTextureResource: the device texture and its source, locks and uploads.
#include "vx5/Resources/VX5DynamicTextureResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsResultName.h"
#include "platform/PlatformGraphicsStates.h"
#include "vx5/Resources/VX5ResourceFile.h"
#include "vx5/Resources/VX5TextureImage.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

// Pairs a writable source texture with the device texture that drawing uses, and moves texels from
// the first to the second. Both are created from the values Setup stores, so Setup has to come
// before the first Cache. A write runs through Lock, which caches and locks the source, then the
// caller's filling, then Unlock, which releases the source and copies it across. Flush drops the
// source and leaves the rest to the base class; the next Cache or Lock builds again whatever is
// missing.
VX5DynamicTextureResource::VX5DynamicTextureResource() : VX5TextureResource(TypeDynamicTexture) {}

// Only stores the values. Textures that exist already keep their old size and format while Lock
// would describe them with the new ones, so call this while nothing is cached.
void VX5DynamicTextureResource::Setup(uint32_t width, uint32_t height, PlatformFormat format, uint32_t levels)
{
    m_textureWidth = width;
    m_textureHeight = height;
    m_format = format;
    m_levels = levels;
}

std::string VX5DynamicTextureResource::GetDescription() const
{
    return VX5FormatString(", Width %d, Height %d, Levels %d", static_cast<int32_t>(m_textureWidth),
                           static_cast<int32_t>(m_textureHeight), static_cast<int32_t>(m_levels));
}

bool VX5DynamicTextureResource::Cache()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    // The two textures are tested separately, so when only the source is missing, for instance
    // after its creation threw, the device texture and its contents are kept.
    if (!m_texture)
    {
        const VX5ProfilerScope scope("VX5DynamicTextureResource::Cache", __LINE__);
        const PlatformResult result = device->CreateTexture(m_textureWidth, m_textureHeight, m_levels,
                                                            PlatformUsageDynamic, m_format, PlatformPool::Default,
                                                            m_texture);
        if (!PlatformSucceeded(result))
        {
            // Cleared before the throw so that IsCached stays false and a later Cache tries the
            // creation again.
            m_texture = nullptr;
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error creating dynamic texture. (Width: %d, Height: %d, Format: %d, Err: %s)\n"
                                      "Try lowering your detail settings or resolution.",
                                      static_cast<int32_t>(m_textureWidth), static_cast<int32_t>(m_textureHeight),
                                      static_cast<int32_t>(m_format), PlatformGraphicsResultName(result).c_str()));
        }
        // The named image shows until the first upload replaces it; a missing or unreadable one is
        // no error.
        VX5ResourceFile file;
        if (!GetName().empty() && file.Open(GetName()))
        {
            file.Read();
            VX5TextureImage image;
            std::string reason;
            // A failed read drops its reason and leaves the new texture as it was created.
            if (VX5TextureImage::Read(file.GetBytes(), file.GetSize(), image, reason))
                image.LoadLevel(*device, m_texture);
        }
    }
    // The image loaded above goes to the device texture alone. The source does not receive it, so
    // a writer cannot read it back through Lock and has to supply the texels itself.
    if (!m_source)
    {
        const VX5ProfilerScope scope("VX5DynamicTextureResource::Cache", __LINE__);
        const PlatformResult result = device->CreateTexture(m_textureWidth, m_textureHeight, m_levels,
                                                            PlatformUsageDynamic, m_format, PlatformPool::SystemMemory,
                                                            m_source);
        if (!PlatformSucceeded(result))
        {
            m_source = nullptr;
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error creating source for dynamic texture. (Width: %d, Height: %d, Format: %d, "
                                      "Err: %s)",
                                      static_cast<int32_t>(m_textureWidth), static_cast<int32_t>(m_textureHeight),
                                      static_cast<int32_t>(m_format), PlatformGraphicsResultName(result).c_str()));
        }
    }
    return true;
}

bool VX5DynamicTextureResource::Flush()
{
    m_source = nullptr;
    return VX5TextureResource::Flush();
}

bool VX5DynamicTextureResource::Lock(uint32_t level, VX5LockedRect& out, uint32_t flags, const PlatformRect* area)
{
    // The result can be ignored: a source that could not be made for want of a device is caught by
    // the next test, and a refused creation leaves as an exception.
    Cache();
    if (!m_source)
        return false;
    PlatformLockedRect locked;
    if (!PlatformSucceeded(m_source->LockRect(0, level, area, flags, locked)))
        return false;
    out = VX5LockedRect::Of(locked, m_format, m_textureWidth, m_textureHeight, area);
    return true;
}

bool VX5DynamicTextureResource::Unlock(uint32_t level)
{
    // The unlock comes before the device is looked up, so the source is released even when no
    // device is left to copy to, and UpdateTexture never reads a level this call still holds
    // locked.
    if (!m_source || !PlatformSucceeded(m_source->UnlockRect(0, level)))
        return false;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (m_texture)
        device->UpdateTexture(m_source, m_texture);
    return true;
}
