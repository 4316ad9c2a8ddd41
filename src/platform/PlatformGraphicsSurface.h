// PlatformGraphicsSurface: one two-dimensional image of the graphics device (colour or depth-stencil).
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>
#include <string>

// A back buffer, a texture level or a depth-stencil surface. Surfaces are shared between the
// device and its users (std::shared_ptr): a surface lives while anyone holds it, as the device
// objects it stands in for are reference-counted. The device reads and writes its contents;
// users only pass surfaces back to the device.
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

protected:
    PlatformGraphicsSurface() = default;
};
