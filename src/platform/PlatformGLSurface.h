// PlatformGLSurface: a surface of the OpenGL device: a buffer of the window, a texture's level, a depth
// renderbuffer or texels in the program's memory.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformTexelMemory.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformGLTexture;

/*
 What stands behind a surface of the OpenGL device:
 - the back buffer or the depth-stencil buffer of the window, which OpenGL has no object for:
   the surface only names it with its size and format (made anew with each reset);
 - a level of a texture: the surface keeps its texture alive; a render-target texture's level 0 is
   what render targets draw into, and a lockable texture's level locks through its texture;
 - a depth-stencil surface of its own: an OpenGL renderbuffer, which goes with the surface while
   the context lives;
 - an off-screen plain surface: texels in the program's memory (PlatformTexelMemory), lockable when
   it lives in system memory.
*/
class PlatformGLSurface final : public PlatformGraphicsSurface
{
public:
    enum class Kind
    {
        WindowBuffer,
        TextureLevel,
        Renderbuffer,
        Memory,
    };

    // A buffer of the window.
    PlatformGLSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                      PlatformFormat format);
    // Level of a texture (2-D, or face 0 of none other); the texture is kept alive by the surface.
    static std::shared_ptr<PlatformGLSurface> MakeTextureLevel(std::shared_ptr<PlatformGLTexture> texture,
                                                               uint32_t level);
    // A depth-stencil renderbuffer of a depth format; alive: false once the context is gone.
    static std::shared_ptr<PlatformGLSurface> MakeRenderbuffer(const void* owner, std::shared_ptr<bool> alive,
                                                               std::string label, uint32_t width, uint32_t height,
                                                               PlatformFormat format);
    // Texels in memory, rows pitchAlignment-padded; lockable: whether the program may lock them.
    static std::shared_ptr<PlatformGLSurface> MakeMemory(const void* owner, std::string label, uint32_t width,
                                                         uint32_t height, PlatformFormat format,
                                                         uint32_t pitchAlignment, bool lockable);
    ~PlatformGLSurface() override;

    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    PlatformFormat GetFormat() const override { return m_format; }
    const std::string& GetLabel() const override { return m_label; }
    PlatformResult LockRect(const PlatformRect* rect, uint32_t flags, PlatformLockedRect& out) override;
    PlatformResult UnlockRect() override;

    const void* GetOwner() const { return m_owner; }
    Kind GetKind() const { return m_kind; }
    // The texture of a texture level (null for the other kinds) and the level.
    PlatformGLTexture* GetTexture() const { return m_texture.get(); }
    uint32_t GetLevel() const { return m_level; }
    // The renderbuffer of a depth-stencil surface of its own; 0 for the other kinds.
    uint32_t GetRenderbuffer() const { return m_renderbuffer; }
    // The texels of a memory surface; null for the other kinds.
    const PlatformTexelMemory* GetMemory() const { return m_memory.get(); }

private:
    PlatformGLSurface(const void* owner, std::string label, uint32_t width, uint32_t height, PlatformFormat format,
                      Kind kind);

    const void* m_owner;
    std::string m_label;
    uint32_t m_width;
    uint32_t m_height;
    PlatformFormat m_format;
    Kind m_kind;
    std::shared_ptr<PlatformGLTexture> m_texture;
    uint32_t m_level = 0;
    std::shared_ptr<bool> m_alive;
    uint32_t m_renderbuffer = 0;
    std::unique_ptr<PlatformTexelMemory> m_memory;
    bool m_lockable = false;
};
