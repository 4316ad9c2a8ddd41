// Tests of the real hardware detection on a display: directly when there is one, under a virtual display
// otherwise.
#include "platform/PlatformSDLGraphicsHardware.h"

#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// The screen of the virtual display.
constexpr uint32_t VirtualWidth = 1280;
// The test at the end builds the virtual screen from these same two constants, giving
// "1280x1024x24", so the expected size and the real one change together.
constexpr uint32_t VirtualHeight = 1024;

// Pairs the real display with a made-up card folder, so the card's ids and memory are known
// numbers whatever the machine holds.
class PlatformSDLGraphicsHardwareOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test body, so no test of this fixture runs without a
        // display.
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        folder.Write("card0/device/vendor", "0x1002\n");
        folder.Write("card0/device/device", "0x73bf\n");
        // More than 32 bits can hold (4294967296 and up), so a value cut to 32 bits on the way
        // would fail the test.
        folder.Write("card0/device/mem_info_vram_total", "17163091968\n");
    }

    TempFolder folder;
};
} // namespace

TEST_F(PlatformSDLGraphicsHardwareOnDisplay, ShouldReadTheDisplayTheCardAndTheOpenGLContext)
{
    PlatformSDLGraphicsHardware hardware(folder.Path());
    EXPECT_FALSE(hardware.IsHeadless());
    PlatformGraphicsAdapterInfo adapter;
    ASSERT_TRUE(hardware.ReadPrimaryAdapter(adapter)) << hardware.GetErrorText();
    EXPECT_EQ(0x1002u, adapter.vendorId);
    EXPECT_EQ(0x73BFu, adapter.deviceId);
    EXPECT_EQ(17163091968, adapter.videoMemoryBytes);
    EXPECT_EQ(17163091968, hardware.GetDedicatedVideoMemory());
    ASSERT_FALSE(adapter.modes.empty());
    // Filtering the list again must change nothing, which shows that it was already filtered when
    // it was handed out.
    EXPECT_EQ(PlatformDistinctDisplayModes(adapter.modes), adapter.modes);

    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(hardware.GetDesktopSize(width, height));
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, 0u);
    // The read succeeds even without acceleration; the shader models are then 0.0 and the error
    // text tells why.
    if (!adapter.accelerated)
    {
        EXPECT_EQ((PlatformShaderModel{0, 0}), adapter.pixelShader);
        EXPECT_EQ((PlatformShaderModel{0, 0}), adapter.vertexShader);
        EXPECT_FALSE(hardware.GetErrorText().empty());
    }
    // On an ordinary display the size is unknown, so the exact numbers are checked just for runs
    // with this variable set.
    if (std::getenv("QUENDRAL_VIRTUAL_DISPLAY") != nullptr)
    {
        // The virtual display's one screen, drawn by software if at all.
        EXPECT_EQ(VirtualWidth, width);
        EXPECT_EQ(VirtualHeight, height);
        EXPECT_NE(adapter.modes.end(), std::find(adapter.modes.begin(), adapter.modes.end(),
                                                 PlatformDisplayMode{VirtualWidth, VirtualHeight}));
        EXPECT_FALSE(adapter.accelerated);
    }
}

TEST_F(PlatformSDLGraphicsHardwareOnDisplay, ShouldAnswerTheSameFactsAgainWithoutACard)
{
    // No such folder exists, so both ids read as 0, yet the read as a whole still succeeds because
    // the display answers.
    PlatformSDLGraphicsHardware hardware(folder.Path() / "missing");
    PlatformGraphicsAdapterInfo first;
    ASSERT_TRUE(hardware.ReadPrimaryAdapter(first));
    EXPECT_EQ(0u, first.vendorId);
    EXPECT_EQ(0u, first.deviceId);
    // A second read through the same object must give equal facts; modes added to the first list
    // instead of replacing it would show here.
    PlatformGraphicsAdapterInfo second;
    ASSERT_TRUE(hardware.ReadPrimaryAdapter(second));
    EXPECT_EQ(first.modes, second.modes);
    EXPECT_EQ(first.accelerated, second.accelerated);
    EXPECT_EQ(first.pixelShader, second.pixelShader);
    EXPECT_EQ(first.videoMemoryBytes, second.videoMemoryBytes);
}

// Counterpart of the skip in SetUp: with a display the fixture's tests run directly and this one
// skips, without one it starts them in a run of their own.
TEST(PlatformSDLGraphicsHardware, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    if (FindProgram("Xvfb").empty())
        GTEST_SKIP() << "No display and no Xvfb: the real hardware detection is not tested here.";
    // The filter needs "OnDisplay" in the suite name, so the inner run does not pick this test
    // again and start itself.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("PlatformSDLGraphicsHardwareOnDisplay.*",
                                             std::to_string(VirtualWidth) + "x" +
                                                 std::to_string(VirtualHeight) + "x24"));
}
