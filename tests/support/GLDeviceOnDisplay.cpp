// GLDeviceOnDisplay: the window and device made for each drawing test.
#include "support/GLDeviceOnDisplay.h"

#include "support/VirtualDisplay.h"

#include <string>

void GLDeviceOnDisplay::SetUp()
{
    if (!HasDisplay())
        GTEST_SKIP() << "No display here; the virtual-display test runs these.";
    environment.Set("GALLIUM_DRIVER", "softpipe");
    PlatformWindowParams params;
    params.title = "Quendral";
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
