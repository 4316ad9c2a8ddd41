// GLDeviceOnDisplay: a test fixture with a real window and its OpenGL device, for tests that draw and
// read back.
#pragma once

#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformImage.h"
#include "platform/PlatformSDLWindow.h"
#include "support/DrawingOnDisplay.h"

#include <cstdint>
#include <memory>

/*
 SetUp prepares the display as DrawingOnDisplay does, then makes a window of the fixture's size
 with an OpenGL device without vertical sync. A fixture that derives from this one calls SetUp
 first and returns when IsSkipped() or HasFatalFailure().
*/
class GLDeviceOnDisplay : public DrawingOnDisplay
{
protected:
    GLDeviceOnDisplay(int32_t width, int32_t height) : m_width(width), m_height(height) {}

    void SetUp() override;

    // The back buffer as it is now.
    PlatformImage BackBuffer();

    PlatformSDLWindow window;
    std::unique_ptr<PlatformGLGraphicsDevice> device;

private:
    const int32_t m_width;
    const int32_t m_height;
};

// An opaque colour.
inline PlatformRGBA OpaqueRGB(uint8_t r, uint8_t g, uint8_t b)
{
    return PlatformRGBA{r, g, b, 0xFF};
}
