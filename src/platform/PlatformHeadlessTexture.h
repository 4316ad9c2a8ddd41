// PlatformHeadlessTexture: a texture of the headless graphics device, its levels held in memory.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "platform/PlatformHeadlessSurface.h"
#include "platform/PlatformTexelMemory.h"
#include "platform/PlatformTextureDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

/*
 The levels of a 2-D or cube texture are headless surfaces made with the texture (face by face,
 each face with the whole chain); a render-target texture's levels may be set as render targets
 and hold 32-bit texels, every other texture's levels hold their texels in the format's own layout
 with padded rows (PlatformTexelMemory), as do the levels of a volume texture. Which of them can be
 locked follows the pool and usage (PlatformGraphicsTexture).
*/
class PlatformHeadlessTexture final : public PlatformGraphicsTexture
{
public:
    // A texture as described (checked by the device before); levels 0 makes the whole chain down
    // to 1 x 1, more levels than the chain has are cut to it. Rows of levels in the format's layout
    // are padded to pitchAlignment bytes (a power of two). label names the texture in its levels'
    // labels ("<label> level <n>", "<label> face <f> level <n>" for cubes).
    PlatformHeadlessTexture(const void* owner, const std::string& label, const PlatformTextureDescription& description,
                            uint32_t pitchAlignment);

    uint32_t GetWidth() const override { return m_description.width; }
    uint32_t GetHeight() const override { return m_description.height; }
    PlatformFormat GetFormat() const override { return m_description.format; }
    uint32_t GetLevelCount() const override { return m_levelCount; }
    uint32_t GetUsage() const override { return m_description.usage; }
    // The level of a 2-D texture; null for cubes and volumes and past the last level.
    std::shared_ptr<PlatformGraphicsSurface> GetSurfaceLevel(uint32_t level) override;

    PlatformTextureKind GetKind() const override { return m_description.kind; }
    uint32_t GetDepth() const override { return m_description.depth; }
    PlatformPool GetPool() const override { return m_description.pool; }
    PlatformResult LockRect(uint32_t face, uint32_t level, const PlatformRect* rect, uint32_t flags,
                            PlatformLockedRect& out) override;
    PlatformResult UnlockRect(uint32_t face, uint32_t level) override;
    PlatformResult LockBox(uint32_t level, uint32_t flags, PlatformLockedBox& out) override;
    PlatformResult UnlockBox(uint32_t level) override;

    const void* GetOwner() const { return m_owner; }
    // The surface of a face's level (face 0 for 2-D textures); null for volumes and past the end.
    PlatformHeadlessSurface* GetFaceLevel(uint32_t face, uint32_t level) const;
    // The texels of a level of a face (0 for 2-D textures and volumes); null for render targets
    // and past the end.
    PlatformTexelMemory* GetMemory(uint32_t face, uint32_t level) const;
    // Whether any level is locked now.
    bool IsLocked() const;
    const PlatformTextureDescription& GetDescription() const { return m_description; }

    // The levels of a chain that starts at the given size and ends at 1 x 1.
    static uint32_t FullChainLength(uint32_t width, uint32_t height, uint32_t depth = 1);

private:
    const void* m_owner;
    PlatformTextureDescription m_description;
    uint32_t m_levelCount;
    std::vector<std::shared_ptr<PlatformHeadlessSurface>> m_levels; // face by face
    std::vector<std::unique_ptr<PlatformTexelMemory>> m_volumeLevels;
};
