// PlatformGraphicsTexture: a texture of the graphics device with its chain of levels.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>
#include <memory>

// A texture: level 0 at the full size, each further level half as wide and high (at least 1).
// A render-target texture's level 0 can be set as a render target. Shared like surfaces.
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

protected:
    PlatformGraphicsTexture() = default;
};
