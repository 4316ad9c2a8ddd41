// Tests of the machine's graphics system on a display (directly when there is one, under a virtual display
// otherwise): the display's adapter with its modes, the desktop, the card and the capabilities of its OpenGL
// context; and the order of its modes.
#include "platform/PlatformGLGraphicsSystem.h"

#include "support/DrawingOnDisplay.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The screen of the virtual display.
constexpr uint32_t VirtualWidth = 1024;
// The test of the desktop compares the display's size with these two numbers, while the last test
// of the file hands the same size to the virtual display as the text "1024x768x24". Both places
// must change together.
constexpr uint32_t VirtualHeight = 768;

// Every mode of the adapter in the 32-bit desktop format, in enumeration order.
std::vector<PlatformAdapterMode> DesktopFormatModes(const PlatformGraphicsSystem& system)
{
    std::vector<PlatformAdapterMode> modes;
    // The format given here must be the one given to EnumAdapterModes below, because the count
    // bounds the indices of that format's list only.
    const uint32_t count = system.GetAdapterModeCount(0, PlatformFormat::X8R8G8B8);
    for (uint32_t index = 0; index < count; ++index)
    {
        PlatformAdapterMode mode;
        // EXPECT rather than ASSERT, since a GoogleTest ASSERT cannot be used in a function that
        // returns a value. A failed read marks the test as failed, but its mode is still added, so
        // the list has as many entries as the count says.
        EXPECT_EQ(PlatformResultOk, system.EnumAdapterModes(0, PlatformFormat::X8R8G8B8, index, mode));
        modes.push_back(mode);
    }
    return modes;
}

// Pairs a real display with a made-up card: vendor and device ids come from files in a temporary
// folder, so they can be compared exactly on any machine, while names, modes and capabilities come
// from the display.
class PlatformGLGraphicsSystemOnDisplay : public DrawingOnDisplay
{
protected:
    void SetUp() override
    {
        DrawingOnDisplay::SetUp();
        // A skip inside the base SetUp only leaves that function, so it has to be asked for here
        // before going on.
        if (IsSkipped())
            return;
        // Hexadecimal text with a line end, which the system must read as the number 0x10DE.
        folder.Write("card0/device/vendor", "0x10de\n");
        folder.Write("card0/device/device", "0x2484\n");
    }

    // GoogleTest builds a new fixture for each test, so a file that one test adds, such as the
    // memory size, is not seen by the others.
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
    // In the layout that the DriverVersionFromGL test spells out, the top 16 bits are the major
    // number, so this asks for version 3 or later.
    EXPECT_GE(identifier.driverVersion >> 48, 3u);
    // With one adapter the only valid index is 0, which makes 1 the first index to be refused.
    EXPECT_EQ(PlatformResultInvalidCall, system.GetAdapterIdentifier(1, identifier));

    const uint32_t modes = system.GetAdapterModeCount(0, PlatformFormat::X8R8G8B8);
    // Fatal, because the read of mode 0 below needs at least one mode.
    ASSERT_GE(modes, 1u);
    PlatformAdapterMode mode;
    ASSERT_EQ(PlatformResultOk, system.EnumAdapterModes(0, PlatformFormat::X8R8G8B8, 0, mode));
    EXPECT_GT(mode.width, 0u);
    // Valid indices run from 0 to modes - 1, so the count itself is the first one past the end.
    EXPECT_EQ(PlatformResultInvalidCall, system.EnumAdapterModes(0, PlatformFormat::X8R8G8B8, modes, mode));

    PlatformGraphicsCaps caps;
    ASSERT_EQ(PlatformResultOk, system.GetDeviceCaps(0, PlatformDeviceTypeHAL, caps));
    EXPECT_EQ(3u, PlatformShaderVersionMajor(caps.pixelShaderVersion));
    EXPECT_GE(caps.maxTextureWidth, 1024u);
    // The same adapter is refused for another device type: only the hardware type answered above.
    EXPECT_EQ(PlatformResultInvalidCall, system.GetDeviceCaps(0, PlatformDeviceTypeRef, caps));
}

TEST_F(PlatformGLGraphicsSystemOnDisplay, ShouldReadTheDesktopTheCardsMemoryAndWhoDraws)
{
    // 16368 MiB in bytes. The number needs more than 32 bits, so a size cut to 32 bits on its way
    // to the identifier would show below.
    folder.Write("card0/device/mem_info_vram_total", "17163091968\n");
    const PlatformGLGraphicsSystem system(folder.Path());
    ASSERT_EQ(1u, system.GetAdapterCount());
    PlatformAdapterIdentifier identifier;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(17163091968, identifier.dedicatedVideoMemory);
    const std::vector<PlatformAdapterMode> modes = DesktopFormatModes(system);
    ASSERT_FALSE(modes.empty());
    // SmallestFirst drops empty sizes and keeps the order within one size, so running it over a
    // list that is already in order changes nothing. That checks the order without knowing which
    // modes the display has.
    EXPECT_EQ(PlatformGLGraphicsSystem::SmallestFirst(modes), modes);

    PlatformAdapterMode desktop;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterDisplayMode(0, desktop));
    EXPECT_GT(desktop.width, 0u);
    EXPECT_GT(desktop.height, 0u);
    EXPECT_EQ(PlatformResultInvalidCall, system.GetAdapterDisplayMode(1, desktop));
    // Exact sizes and the software renderer are asked for only when this variable is set. On
    // another display the desktop may have any size, so the checks above want no more than a size
    // above zero.
    if (std::getenv("QUENDRAL_VIRTUAL_DISPLAY") != nullptr)
    {
        // The virtual display's one screen, drawn by software.
        EXPECT_EQ(VirtualWidth, desktop.width);
        EXPECT_EQ(VirtualHeight, desktop.height);
        EXPECT_NE(modes.end(),
                  std::find_if(modes.begin(), modes.end(),
                               [](const PlatformAdapterMode& mode)
                               { return mode.width == VirtualWidth && mode.height == VirtualHeight; }));
        EXPECT_TRUE(identifier.softwareRenderer);
    }
}

TEST_F(PlatformGLGraphicsSystemOnDisplay, ShouldReadTheDisplayWithoutACard)
{
    // SetUp wrote the card's files one level up, so this folder, which does not exist, hides them.
    // The ids then fall back to 0, while the description, the modes and the desktop must still be
    // read.
    const PlatformGLGraphicsSystem system(folder.Path() / "missing");
    PlatformAdapterIdentifier identifier;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(0u, identifier.vendorId);
    EXPECT_EQ(0u, identifier.deviceId);
    EXPECT_FALSE(identifier.description.empty());
    EXPECT_FALSE(DesktopFormatModes(system).empty());
    PlatformAdapterMode desktop;
    EXPECT_EQ(PlatformResultOk, system.GetAdapterDisplayMode(0, desktop));
}

TEST(PlatformGLGraphicsSystem, ShouldTakeTheDriverVersionFromTheOpenGLVersionText)
{
    // Four fields of 16 bits, highest first: OpenGL 4 and 5, then driver 22 and 3. The last number
    // of 22.3.6 has no field left and is dropped.
    const uint64_t version = PlatformGLGraphicsSystem::DriverVersionFromGL("4.5 (Core Profile) Mesa 22.3.6");
    EXPECT_EQ(4u, version >> 48);
    EXPECT_EQ(5u, (version >> 32) & 0xFFFF);
    EXPECT_EQ(22u, (version >> 16) & 0xFFFF);
    EXPECT_EQ(3u, version & 0xFFFF);
    // Without a driver's version in the text the two lower fields stay 0.
    EXPECT_EQ((uint64_t{3} << 48) | (uint64_t{3} << 32),
              PlatformGLGraphicsSystem::DriverVersionFromGL("3.3"));
    EXPECT_EQ(0u, PlatformGLGraphicsSystem::DriverVersionFromGL("no numbers"));
    // 99999 does not fit into 16 bits and is held at 0xFFFF; plain truncation would give 34463
    // instead.
    EXPECT_EQ(uint64_t{0xFFFF} << 48, PlatformGLGraphicsSystem::DriverVersionFromGL("99999"));
}

namespace
{
struct ModesCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    std::vector<PlatformAdapterMode> given;
    std::vector<PlatformAdapterMode> expected;
};

constexpr PlatformFormat X8R8G8B8 = PlatformFormat::X8R8G8B8;
constexpr PlatformFormat R5G6B5 = PlatformFormat::R5G6B5;

const ModesCase ModesCases[] = {
    {"Empty", {}, {}},
    {"OneMode", {{800, 600, 60, X8R8G8B8}}, {{800, 600, 60, X8R8G8B8}}},
    // The order SDL lists them in: largest first, each size once per refresh rate and format.
    {"LargestFirstWithRefreshRates",
     {{1920, 1080, 144, X8R8G8B8},
      {1920, 1080, 60, X8R8G8B8},
      {1600, 900, 60, X8R8G8B8},
      {1280, 1024, 75, X8R8G8B8},
      {1280, 720, 60, X8R8G8B8},
      {1280, 720, 60, R5G6B5},
      {640, 480, 60, X8R8G8B8}},
     {{640, 480, 60, X8R8G8B8},
      {1280, 720, 60, X8R8G8B8},
      {1280, 720, 60, R5G6B5},
      {1280, 1024, 75, X8R8G8B8},
      {1600, 900, 60, X8R8G8B8},
      {1920, 1080, 144, X8R8G8B8},
      {1920, 1080, 60, X8R8G8B8}}},
    {"SameWidthByHeight",
     {{1280, 1024, 60, X8R8G8B8}, {1280, 800, 60, X8R8G8B8}, {1280, 960, 60, X8R8G8B8}},
     {{1280, 800, 60, X8R8G8B8}, {1280, 960, 60, X8R8G8B8}, {1280, 1024, 60, X8R8G8B8}}},
    {"ZeroSizesLeftOut",
     {{0, 600, 60, X8R8G8B8}, {800, 0, 60, X8R8G8B8}, {0, 0, 0, X8R8G8B8}, {1024, 768, 60, X8R8G8B8}},
     {{1024, 768, 60, X8R8G8B8}}},
};

class PlatformGLGraphicsSystemModesTest : public testing::TestWithParam<ModesCase>
{
};
} // namespace

TEST_P(PlatformGLGraphicsSystemModesTest, ShouldListTheSmallestFirstAndKeepTheOrderOfOneSize)
{
    // The sort must be stable: 1920x1080 stays at 144 before 60 Hz, and 1280x720 keeps X8R8G8B8
    // before R5G6B5, because that is how they were given. Refresh rate and format take no part in
    // the order.
    EXPECT_EQ(GetParam().expected, PlatformGLGraphicsSystem::SmallestFirst(GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformGLGraphicsSystemModesTest, testing::ValuesIn(ModesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformGLGraphicsSystem, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The graphics system is tested under Xvfb, which is missing.";
    // The filter matches the fixture's tests only. This test belongs to the suite without
    // "OnDisplay" in its name, so the run it starts does not start it again.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("PlatformGLGraphicsSystemOnDisplay.*", "1024x768x24"));
}
