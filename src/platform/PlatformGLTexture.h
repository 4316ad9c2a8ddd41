// PlatformGLTexture: a texture of the OpenGL device: an OpenGL texture with the program's copy of lockable levels.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "platform/PlatformTexelMemory.h"
#include "platform/PlatformTextureDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

class PlatformGLSurface;

/*
 A texture of the OpenGL device. Textures of the managed and default pools are OpenGL textures
 (2-D, cube map or 3-D) with every level allocated; a system-memory texture has no OpenGL object
 and is only the program's copy, which UpdateTexture sends into a default texture. Lockable
 textures (see PlatformTextureDescription) keep the texels of each level in the program's memory;
 unlocking a level of one that has an OpenGL texture sends that level to it.

 Texels keep the engine's layouts: a 32-bit texel 0xAARRGGBB lies in memory as B, G, R, A, and
 formats without alpha (X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5) sample alpha as 1, A8 samples as
 black with that alpha. DXT1, DXT3 and DXT5 blocks go to OpenGL compressed (S3TC). Rows count from
 the top: texture coordinate v 0 is row 0. Sampling is by nearest texel from level 0 at first.

 The OpenGL work runs on a texture unit that no stage uses, so it disturbs no binding; the OpenGL
 texture goes with the object while the context lives.
*/
class PlatformGLTexture final : public PlatformGraphicsTexture, public std::enable_shared_from_this<PlatformGLTexture>
{
public:
    // The texture unit the device leaves free for this work.
    static constexpr uint32_t WorkUnit = PlatformTextureStageCount;

    // Makes the texture for a description the device checked; NotAvailable for a compressed format
    // when the context lacks S3TC. alive: false once the device's context is gone.
    static PlatformResult Create(const void* owner, std::shared_ptr<bool> alive,
                                 const PlatformTextureDescription& description,
                                 std::shared_ptr<PlatformGLTexture>& out);
    ~PlatformGLTexture() override;

    uint32_t GetWidth() const override { return m_description.width; }
    uint32_t GetHeight() const override { return m_description.height; }
    PlatformFormat GetFormat() const override { return m_description.format; }
    uint32_t GetLevelCount() const override { return m_levelCount; }
    uint32_t GetUsage() const override { return m_description.usage; }
    // The level of a 2-D texture; null for the other kinds and past the last level.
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
    // The OpenGL texture (0 for a system-memory texture) and its target.
    uint32_t GetName() const { return m_name; }
    uint32_t GetTarget() const { return m_target; }
    // The program's copy of a face's level; null when the texture keeps none, or past the end.
    const PlatformTexelMemory* GetMemory(uint32_t face, uint32_t level) const;
    bool IsLocked() const;
    // Sends texels of the same size and format into a face's level of the OpenGL texture.
    void Upload(uint32_t face, uint32_t level, const PlatformTexelMemory& texels) const;

private:
    PlatformGLTexture(const void* owner, std::shared_ptr<bool> alive, const PlatformTextureDescription& description);
    uint32_t FaceCount() const;
    PlatformTexelMemory* Memory(uint32_t face, uint32_t level) const;
    // Allocates every level of the OpenGL texture and sets its sampling.
    void Allocate();

    const void* m_owner;
    std::shared_ptr<bool> m_alive;
    PlatformTextureDescription m_description;
    uint32_t m_levelCount = 1;
    uint32_t m_name = 0;
    uint32_t m_target = 0;
    std::vector<std::unique_ptr<PlatformTexelMemory>> m_memories; // face by face
    std::vector<std::weak_ptr<PlatformGLSurface>> m_surfaces;
};
