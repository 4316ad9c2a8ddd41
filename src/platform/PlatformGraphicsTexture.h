// PlatformGraphicsTexture: a texture of the graphics device with its chain of levels.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>
#include <memory>

/*
 A texture: level 0 at the full size, each further level half as wide and high (and, for a volume,
 deep), at least 1. A 2-D texture, a cube texture (six square faces, each with the level chain) or
 a volume texture. A render-target texture's level 0 can be set as a render target. Shared like
 surfaces.

 Textures of the managed and system-memory pools, and dynamic textures of the default pool, are
 locked level by level (face by face for cubes, whole levels for volumes); a managed texture
 shows what was written after the level's unlock, a system-memory one is copied into a default
 texture with the device's UpdateTexture. Render-target textures are not locked.
*/
class PlatformGraphicsTexture
{
public:
    virtual ~PlatformGraphicsTexture() = default;
    PlatformGraphicsTexture(const PlatformGraphicsTexture&) = delete;
    PlatformGraphicsTexture& operator=(const PlatformGraphicsTexture&) = delete;

    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual PlatformFormat GetFormat() const = 0;
    virtual uint32_t GetLevelCount() const = 0;
    virtual uint32_t GetUsage() const = 0;
    // The surface of one level; null past the last level.
    virtual std::shared_ptr<PlatformGraphicsSurface> GetSurfaceLevel(uint32_t level) = 0;

    // Kinds, pools and locks.
    virtual PlatformTextureKind GetKind() const = 0;
    // Slices of level 0 (1 for 2-D and cube textures).
    virtual uint32_t GetDepth() const = 0;
    virtual PlatformPool GetPool() const = 0;
    // Locks a rectangle of a level (the whole level when rect is null) of a 2-D texture (face 0)
    // or of a face of a cube texture. InvalidCall for a texture that is not locked (see above), a
    // volume texture, a face or level past the last, a rectangle outside the level, or a level
    // locked already.
    virtual PlatformResult LockRect(uint32_t face, uint32_t level, const PlatformRect* rect, uint32_t flags,
                                    PlatformLockedRect& out) = 0;
    virtual PlatformResult UnlockRect(uint32_t face, uint32_t level) = 0;
    // Locks a whole level of a volume texture; InvalidCall for other kinds and as LockRect says.
    virtual PlatformResult LockBox(uint32_t level, uint32_t flags, PlatformLockedBox& out) = 0;
    virtual PlatformResult UnlockBox(uint32_t level) = 0;

protected:
    PlatformGraphicsTexture() = default;
};
