// PlatformGLGammaPass: shows the OpenGL device's frame through its gamma ramp before the window takes it.
#pragma once

#include "platform/PlatformGammaRamp.h"

#include <cstdint>
#include <vector>

/*
 The device's gamma ramp applied to its own frame, never to the screen's ramp, which every
 program of a shared display would see changed. Apply reads the frame from the copy of the shown
 frame, maps its red, green and blue through the ramp in memory and writes the result both to
 the window's back buffer (which the swap then shows) and to the copy (which the front-buffer
 read gives). It costs a read-back and an upload of the frame, so the device runs it only while
 the ramp is not the identity. Needs the device's context current; leaves the framebuffer
 bindings to the caller and the active texture unit at 0.
*/
class PlatformGLGammaPass
{
public:
    PlatformGLGammaPass() = default;
    ~PlatformGLGammaPass();
    PlatformGLGammaPass(const PlatformGLGammaPass&) = delete;
    PlatformGLGammaPass& operator=(const PlatformGLGammaPass&) = delete;

    // The frame of width x height in the framebuffer frontCopy (colour attachment 0) through the
    // ramp, into the copy and the window's back buffer. textureUnit is a unit that no drawing
    // stage uses.
    void Apply(uint32_t frontCopy, uint32_t width, uint32_t height, const PlatformGammaRamp& ramp,
               uint32_t textureUnit);

private:
    // The texture and its framebuffer of the mapped frame, made for the size.
    void MakeTarget(uint32_t width, uint32_t height, uint32_t textureUnit);

    uint32_t m_texture = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_pixels;
};
