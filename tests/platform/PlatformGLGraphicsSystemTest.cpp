// Tests of the machine's graphics system on a display (directly when there is one, under a virtual display
// otherwise): the display's adapter with its modes and the capabilities of its OpenGL context.
#include "platform/PlatformGLGraphicsSystem.h"

#include "support/DrawingOnDisplay.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace
{
class PlatformGLGraphicsSystemOnDisplay : public DrawingOnDisplay
{
protected:
    void SetUp() override
    {
        DrawingOnDisplay::SetUp();
        if (IsSkipped())
            return;
        folder.Write("card0/device/vendor", "0x10de\n");
        folder.Write("card0/device/device", "0x2484\n");
    }

    TempFolder folder;
};
} // namespace

TEST_F(PlatformGLGraphicsSystemOnDisplay, ShouldReadTheDisplaysAdapterWithItsContextsCapabilities)
{
    const PlatformGLGraphicsSystem system(folder.Path());
    ASSERT_EQ(1u, system.GetAdapterCount());
    PlatformAdapterIdentifier identifier;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(0x10DEu, identifier.vendorId);
    EXPECT_EQ(0x2484u, identifier.deviceId);
    EXPECT_FALSE(identifier.description.empty());
    EXPECT_FALSE(identifier.driver.empty());
    EXPECT_GE(identifier.driverVersion >> 48, 3u);
    EXPECT_EQ(PlatformResultInvalidCall, system.GetAdapterIdentifier(1, identifier));

    const uint32_t modes = system.GetAdapterModeCount(0, PlatformFormat::X8R8G8B8);
    ASSERT_GE(modes, 1u);
    PlatformAdapterMode mode;
    ASSERT_EQ(PlatformResultOk, system.EnumAdapterModes(0, PlatformFormat::X8R8G8B8, 0, mode));
    EXPECT_GT(mode.width, 0u);
    EXPECT_EQ(PlatformResultInvalidCall, system.EnumAdapterModes(0, PlatformFormat::X8R8G8B8, modes, mode));

    PlatformGraphicsCaps caps;
    ASSERT_EQ(PlatformResultOk, system.GetDeviceCaps(0, PlatformDeviceTypeHAL, caps));
    EXPECT_EQ(3u, PlatformShaderVersionMajor(caps.pixelShaderVersion));
    EXPECT_GE(caps.maxTextureWidth, 1024u);
    EXPECT_EQ(PlatformResultInvalidCall, system.GetDeviceCaps(0, PlatformDeviceTypeRef, caps));
}

TEST(PlatformGLGraphicsSystem, ShouldTakeTheDriverVersionFromTheOpenGLVersionText)
{
    const uint64_t version = PlatformGLGraphicsSystem::DriverVersionFromGL("4.5 (Core Profile) Mesa 22.3.6");
    EXPECT_EQ(4u, version >> 48);
    EXPECT_EQ(5u, (version >> 32) & 0xFFFF);
    EXPECT_EQ(22u, (version >> 16) & 0xFFFF);
    EXPECT_EQ(3u, version & 0xFFFF);
    EXPECT_EQ((uint64_t{3} << 48) | (uint64_t{3} << 32),
              PlatformGLGraphicsSystem::DriverVersionFromGL("3.3"));
    EXPECT_EQ(0u, PlatformGLGraphicsSystem::DriverVersionFromGL("no numbers"));
    EXPECT_EQ(uint64_t{0xFFFF} << 48, PlatformGLGraphicsSystem::DriverVersionFromGL("99999"));
}

TEST(PlatformGLGraphicsSystem, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The graphics system is tested under Xvfb, which is missing.";
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("PlatformGLGraphicsSystemOnDisplay.*", "1024x768x24"));
}
