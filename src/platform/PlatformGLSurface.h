// PlatformGLSurface: a surface of the OpenGL device that stands for a buffer of the window's framebuffer.
#pragma once

#include "platform/PlatformGraphicsSurface.h"

#include <cstdint>
#include <string>

// The back buffer or the depth-stencil buffer of the window: OpenGL has no object for either, so
// the surface only names it with its size and format. Made anew with each reset.
class PlatformGLSurface final : public PlatformGraphicsSurface
{
public:
    PlatformGLSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                      PlatformFormat format)
        : m_owner(owner), m_label(std::move(label)), m_width(width), m_height(height), m_format(format)
    {
    }

    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    PlatformFormat GetFormat() const override { return m_format; }
    const std::string& GetLabel() const override { return m_label; }
    const void* GetOwner() const { return m_owner; }

private:
    const void* m_owner;
    std::string m_label;
    uint32_t m_width;
    uint32_t m_height;
    PlatformFormat m_format;
};
