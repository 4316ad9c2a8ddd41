// VX5LockedRect: the texels of a locked texture level or surface, as a lock hands them out.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformWindow.h"

#include <cstdint>

// Width and height of the locked area in texels, the bytes from one row to the next (which may
// be more than the row's texels take: always step rows by the pitch), the resource's format and
// the first byte of the first row. Valid until the unlock; it owns nothing.
struct VX5LockedRect
{
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t pitch = 0;
    PlatformFormat format = PlatformFormat::Unknown;
    uint8_t* bits = nullptr;

    // The record of a lock of an area (null: the whole of a resource of width x height).
    static VX5LockedRect Of(const PlatformLockedRect& locked, PlatformFormat format, uint32_t width, uint32_t height,
                            const PlatformRect* area)
    {
        VX5LockedRect out;
        out.format = format;
        out.width = area != nullptr ? static_cast<uint32_t>(area->right - area->left) : width;
        out.height = area != nullptr ? static_cast<uint32_t>(area->bottom - area->top) : height;
        out.pitch = locked.pitch;
        out.bits = static_cast<uint8_t*>(locked.bits);
        return out;
    }
};
