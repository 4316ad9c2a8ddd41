// PlatformGraphicsSurface: one two-dimensional image of the graphics device (colour or depth-stencil).
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformWindow.h"

#include <cstdint>
#include <string>

// A back buffer, a texture level, an off-screen plain surface or a depth-stencil surface. Surfaces are shared between the
// device and its users (std::shared_ptr): a surface lives while anyone holds it, as the device
// objects it stands in for are reference-counted. The device reads and writes its contents;
// users pass surfaces back to the device and write the texels of those they can lock.
class PlatformGraphicsSurface
{
public:
    virtual ~PlatformGraphicsSurface() = default;
    PlatformGraphicsSurface(const PlatformGraphicsSurface&) = delete;
    PlatformGraphicsSurface& operator=(const PlatformGraphicsSurface&) = delete;

    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual PlatformFormat GetFormat() const = 0;
    // A short name that tells the surface apart in diagnostics ("back buffer", "texture 2 level 0").
    virtual const std::string& GetLabel() const = 0;

    // Locking the texels of an off-screen plain surface or of a lockable texture's level (see
    // PlatformTexelMemory): a rectangle (the whole surface when rect is null) with its pitch, which
    // may be more than a row's texels take. Flags are the lock flags (PlatformLockReadOnly...).
    // InvalidCall for surfaces that cannot be locked (back buffers, render targets, depth-stencil
    // surfaces), a rectangle outside the surface, or a surface locked already.
    virtual PlatformResult LockRect(const PlatformRect* rect, uint32_t flags, PlatformLockedRect& out)
    {
        (void)rect;
        (void)flags;
        (void)out;
        return PlatformResultInvalidCall;
    }
    // InvalidCall when the surface is not locked.
    virtual PlatformResult UnlockRect() { return PlatformResultInvalidCall; }

protected:
    PlatformGraphicsSurface() = default;
};
