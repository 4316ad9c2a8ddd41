// GLDeviceOnDisplay: the window and device made for each drawing test.
#include "support/GLDeviceOnDisplay.h"

#include <string>

// Adds a window and an OpenGL device to the base fixture's set-up for each test, and reads the
// back buffer on request. The device is created from the window, so the window has to come first.
void GLDeviceOnDisplay::SetUp()
{
    DrawingOnDisplay::SetUp();
    // A skip or a fatal failure in the base's SetUp only returns from that function, so it is
    // tested here before a window is made.
    if (IsSkipped() || HasFatalFailure())
        return;
    PlatformWindowParams params;
    params.title = WindowTitle;
    params.width = m_width;
    params.height = m_height;
    params.openGL = true;
    ASSERT_TRUE(window.Create(params)) << window.GetErrorText();
    PlatformPresentParams present;
    present.verticalSync = false;
    std::string error;
    ASSERT_EQ(PlatformResultOk, PlatformGLGraphicsDevice::Create(window, present, device, &error)) << error;
}

PlatformImage GLDeviceOnDisplay::BackBuffer()
{
    PlatformImage image;
    EXPECT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
    return image;
}
