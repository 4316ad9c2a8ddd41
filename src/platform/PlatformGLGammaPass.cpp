// PlatformGLGammaPass: the read-back, the mapping and the two blits.
#include "platform/PlatformGLGammaPass.h"

#include <epoxy/gl.h>

// Both names are 0 when Apply did no work. Deleting real names needs the device's context current,
// so the device drops this object before its context.
PlatformGLGammaPass::~PlatformGLGammaPass()
{
    if (m_framebuffer != 0)
    {
        const GLuint framebuffer = m_framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (m_texture != 0)
    {
        const GLuint texture = m_texture;
        glDeleteTextures(1, &texture);
    }
}

// The two names are made once; a later call for a new size gives the same texture new storage.
void PlatformGLGammaPass::MakeTarget(uint32_t width, uint32_t height, uint32_t textureUnit)
{
    if (m_texture == 0)
    {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        glGenTextures(1, &texture);
        glGenFramebuffers(1, &framebuffer);
        m_texture = texture;
        m_framebuffer = framebuffer;
    }
    // Working on a unit apart from the drawing stages leaves their texture bindings as they were.
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Without mipmaps the default minifying filter would leave the texture incomplete; nearest
    // filtering and a top level of 0 avoid that.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    m_width = width;
    m_height = height;
}

void PlatformGLGammaPass::Apply(uint32_t frontCopy, uint32_t width, uint32_t height, const PlatformGammaRamp& ramp,
                                uint32_t textureUnit)
{
    if (width == 0 || height == 0)
        return;
    if (m_texture == 0 || m_width != width || m_height != height)
        MakeTarget(width, height, textureUnit);
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);

    // Four bytes a pixel, so 640 x 480 takes 1,228,800 bytes. The cast widens width before the
    // product is formed.
    m_pixels.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frontCopy);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    // The bytes of a pixel run blue, green, red, alpha, hence the ramp order; alpha is left as
    // read.
    for (size_t i = 0; i < m_pixels.size(); i += 4)
    {
        m_pixels[i] = PlatformGammaRamp::Shown(ramp.blue, m_pixels[i]);
        m_pixels[i + 1] = PlatformGammaRamp::Shown(ramp.green, m_pixels[i + 1]);
        m_pixels[i + 2] = PlatformGammaRamp::Shown(ramp.red, m_pixels[i + 2]);
    }
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Pixel store settings are shared by the whole context, so both are set here to describe
    // tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);

    // Blits honour the scissor test, which the frame may have left on.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontCopy);
    // The same mapped image goes first to the copy and then to the window. Both have the same row
    // order, so neither blit flips.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor == GL_TRUE)
        glEnable(GL_SCISSOR_TEST);
}
