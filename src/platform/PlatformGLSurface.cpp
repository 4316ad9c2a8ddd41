// PlatformGLSurface: the kinds of surface of the OpenGL device, their renderbuffers and locks.
#include "platform/PlatformGLSurface.h"

#include "platform/PlatformGLTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

// Fills only what the kinds have in common. The texture, renderbuffer or memory of a kind is set
// afterwards by its Make function, so a window buffer keeps them all empty.
PlatformGLSurface::PlatformGLSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                                     PlatformFormat format, Kind kind)
    : m_owner(owner), m_label(std::move(label)), m_width(width), m_height(height), m_format(format), m_kind(kind)
{
}

PlatformGLSurface::PlatformGLSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                                     PlatformFormat format)
    : PlatformGLSurface(owner, std::move(label), width, height, format, Kind::WindowBuffer)
{
}

std::shared_ptr<PlatformGLSurface> PlatformGLSurface::MakeTextureLevel(std::shared_ptr<PlatformGLTexture> texture,
                                                                       uint32_t level)
{
    // Halving rounds down and stops at 1, as the texture's own level sizes do: level 7 of a 256x64
    // texture is 2x1, since 64 >> 7 is 0.
    const uint32_t width = std::max(texture->GetWidth() >> level, 1u);
    const uint32_t height = std::max(texture->GetHeight() >> level, 1u);
    std::shared_ptr<PlatformGLSurface> surface(new PlatformGLSurface(
        texture->GetOwner(), "texture " + std::to_string(texture->GetName()) + " level " + std::to_string(level),
        width, height, texture->GetFormat(), Kind::TextureLevel));
    // The texture is moved only now, after its owner, name, size and format have been read from
    // it.
    surface->m_texture = std::move(texture);
    surface->m_level = level;
    return surface;
}

std::shared_ptr<PlatformGLSurface> PlatformGLSurface::MakeRenderbuffer(const void* owner, std::shared_ptr<bool> alive,
                                                                       std::string label, uint32_t width,
                                                                       uint32_t height, PlatformFormat format)
{
    std::shared_ptr<PlatformGLSurface> surface(
        new PlatformGLSurface(owner, std::move(label), width, height, format, Kind::Renderbuffer));
    surface->m_alive = std::move(alive);
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    // Storage goes to the bound renderbuffer, so the bind must come first. A format with stencil
    // gets 24 depth bits and 8 stencil bits, any other 16 depth bits.
    glRenderbufferStorage(GL_RENDERBUFFER, PlatformHasStencil(format) ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                          static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    surface->m_renderbuffer = name;
    return surface;
}

std::shared_ptr<PlatformGLSurface> PlatformGLSurface::MakeMemory(const void* owner, std::string label, uint32_t width,
                                                                 uint32_t height, PlatformFormat format,
                                                                 uint32_t pitchAlignment, bool lockable)
{
    std::shared_ptr<PlatformGLSurface> surface(
        new PlatformGLSurface(owner, std::move(label), width, height, format, Kind::Memory));
    surface->m_memory = std::make_unique<PlatformTexelMemory>(width, height, 1, format, pitchAlignment);
    surface->m_lockable = lockable;
    return surface;
}

PlatformGLSurface::~PlatformGLSurface()
{
    // The name belongs to the context: once the shared flag is false the name is gone too and must
    // not be passed to OpenGL. For the other kinds it is 0.
    if (m_renderbuffer != 0 && m_alive && *m_alive)
    {
        const GLuint name = m_renderbuffer;
        glDeleteRenderbuffers(1, &name);
    }
}

PlatformResult PlatformGLSurface::LockRect(const PlatformRect* rect, uint32_t flags, PlatformLockedRect& out)
{
    if (m_kind == Kind::TextureLevel)
        return m_texture->LockRect(0, m_level, rect, flags, out);
    // Window buffers and renderbuffers stop here. m_lockable is set only by MakeMemory, so
    // m_memory is not null beyond this test.
    if (m_kind != Kind::Memory || !m_lockable)
        return PlatformResultInvalidCall;
    return m_memory->Lock(rect, out);
}

PlatformResult PlatformGLSurface::UnlockRect()
{
    // The texture's unlock also sends the level's texels to its OpenGL texture, if it has one.
    if (m_kind == Kind::TextureLevel)
        return m_texture->UnlockRect(0, m_level);
    if (m_kind != Kind::Memory || !m_lockable)
        return PlatformResultInvalidCall;
    return m_memory->Unlock();
}
