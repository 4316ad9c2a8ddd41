// VX5DynamicTextureResource: a texture the program writes into through a system-memory copy.
#pragma once

#include "platform/PlatformWindow.h"
#include "vx5/Resources/VX5LockedRect.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <cstdint>
#include <memory>
#include <string>

/*
 A dynamic texture: the device texture that drawing uses (default pool, dynamic) and a source of
 the same size, levels and format in system memory, which Lock hands out and Unlock sends to the
 device texture (UpdateTexture). Cache makes both when missing: the device texture first, which
 takes the image file of the resource's name (when there is one and it opens) in its level 0
 until the first Unlock; a failure throws "Error creating dynamic texture. (...)\nTry lowering
 your detail settings or resolution." or "Error creating source for dynamic texture. (...)".
 After a flush both come back empty, so the owner writes its texels again (IsCached tells).

 Created by the resource manager (CreateDynamicTexture). Always write rows at the lock's pitch.
*/
class VX5DynamicTextureResource : public VX5TextureResource
{
public:
    VX5DynamicTextureResource();

    // ", Width <w>, Height <h>, Levels <n>".
    std::string GetDescription() const override;
    bool IsCached() const override { return m_texture != nullptr && m_source != nullptr; }
    // False without a device; throws as said above.
    bool Cache() override;
    bool Flush() override;

    // Caches, then locks an area (the whole level when area is null) of a level of the source;
    // false without a source or when the lock fails. Flags go to the lock as they are.
    bool Lock(uint32_t level, VX5LockedRect& out, uint32_t flags, const PlatformRect* area = nullptr);
    // Unlocks the level and sends the source to the device texture when that exists; false
    // without a source, a device or when the unlock fails.
    bool Unlock(uint32_t level);

    // Set before the first Cache.
    void Setup(uint32_t width, uint32_t height, PlatformFormat format, uint32_t levels);
    uint32_t GetTextureWidth() const { return m_textureWidth; }
    uint32_t GetTextureHeight() const { return m_textureHeight; }
    PlatformFormat GetFormat() const { return m_format; }
    uint32_t GetLevels() const { return m_levels; }
    const std::shared_ptr<PlatformGraphicsTexture>& GetSource() const { return m_source; }

private:
    std::shared_ptr<PlatformGraphicsTexture> m_source;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    PlatformFormat m_format = PlatformFormat::A8R8G8B8;
    uint32_t m_levels = 1;
};
