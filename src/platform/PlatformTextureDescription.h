// PlatformTextureDescription: what a texture of the graphics device is made with, and the rules both devices check.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>

// A texture's kind, size, level count (0: the whole chain), usage, format and pool.
struct PlatformTextureDescription
{
    PlatformTextureKind kind = PlatformTextureKind::Texture2D;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    uint32_t levels = 1;
    uint32_t usage = 0;
    PlatformFormat format = PlatformFormat::A8R8G8B8;
    PlatformPool pool = PlatformPool::Default;

    // Whether the pool and usage let the program lock the levels: managed and system-memory
    // textures, and dynamic ones.
    bool IsLockable() const { return pool != PlatformPool::Default || (usage & PlatformUsageDynamic) != 0; }
};

// Ok for a texture the device can make, InvalidCall for one it cannot: a side of 0 or above the
// caps' largest texture (a volume's depth above the caps' volume extent), a cube that is not square,
// a format that is no texture format, an unknown usage, a render target outside the default pool,
// of another kind than 2-D or of a format no render target takes, a dynamic managed texture.
PlatformResult PlatformCheckTextureDescription(const PlatformTextureDescription& description,
                                               const PlatformGraphicsCaps& caps);
