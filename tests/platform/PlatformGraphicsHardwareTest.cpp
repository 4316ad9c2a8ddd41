// Tests of the hardware detection service: the choice of backend, the fake adapter and the mode list.
#include "platform/PlatformGraphicsHardware.h"
#include "platform/PlatformHeadlessGraphicsHardware.h"
#include "platform/PlatformSDLGraphicsHardware.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The modes in both lists are written as width and height.
struct ModesCase
{
    const char* name;
    std::vector<PlatformDisplayMode> given;
    std::vector<PlatformDisplayMode> expected;
};

// The result is ordered by width and then by height, whatever the order given: with three heights
// at width 1280, 800 comes before 960 and 1024. Repeated sizes collapse into one, so the seven
// modes listed twice over for 1920 x 1080 and 1280 x 720 become five. A mode with either side zero
// is dropped, not just one with both.
const ModesCase ModesCases[] = {
    {"Empty", {}, {}},
    {"OneMode", {{800, 600}}, {{800, 600}}},
    // The order SDL lists them in: largest first, each size once per refresh rate.
    {"LargestFirstWithRefreshRates",
     {{1920, 1080}, {1920, 1080}, {1600, 900}, {1280, 1024}, {1280, 720}, {1280, 720}, {640, 480}},
     {{640, 480}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}}},
    {"SameWidthByHeight", {{1280, 1024}, {1280, 800}, {1280, 960}}, {{1280, 800}, {1280, 960}, {1280, 1024}}},
    {"ZeroSizesLeftOut", {{0, 600}, {800, 0}, {0, 0}, {1024, 768}}, {{1024, 768}}},
};

class PlatformDistinctDisplayModesTest : public testing::TestWithParam<ModesCase>
{
};
} // namespace

TEST_P(PlatformDistinctDisplayModesTest, ShouldKeepEachSizeOnceFromTheSmallest)
{
    EXPECT_EQ(GetParam().expected, PlatformDistinctDisplayModes(GetParam().given));
}

// The suite takes its names from the table, so each name must be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, PlatformDistinctDisplayModesTest, testing::ValuesIn(ModesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformHeadlessGraphicsHardware, ShouldReportTheFixedFakeAdapterOnAFullHDDesktop)
{
    PlatformHeadlessGraphicsHardware hardware;
    EXPECT_TRUE(hardware.IsHeadless());
    PlatformGraphicsAdapterInfo adapter;
    ASSERT_TRUE(hardware.ReadPrimaryAdapter(adapter));
    EXPECT_EQ(0x1234u, adapter.vendorId);
    EXPECT_EQ(0x1111u, adapter.deviceId);
    EXPECT_TRUE(adapter.accelerated);
    EXPECT_EQ((PlatformShaderModel{3, 0}), adapter.pixelShader);
    EXPECT_EQ((PlatformShaderModel{3, 0}), adapter.vertexShader);
    // 268435456 bytes is 256 x 1024 x 1024. The same figure must come from the adapter facts and
    // from the separate memory query.
    EXPECT_EQ(268435456, adapter.videoMemoryBytes);
    EXPECT_EQ(268435456, hardware.GetDedicatedVideoMemory());
    const std::vector<PlatformDisplayMode> modes = {{640, 480},   {800, 600},  {1024, 768}, {1280, 720},
                                                    {1280, 1024}, {1366, 768}, {1600, 900}, {1920, 1080}};
    EXPECT_EQ(modes, adapter.modes);
    // Passing the fixed list through the function must change nothing, which holds just when it is
    // already sorted, free of repeats and free of zero sizes.
    EXPECT_EQ(PlatformDistinctDisplayModes(modes), adapter.modes);
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(hardware.GetDesktopSize(width, height));
    EXPECT_EQ(1920u, width);
    EXPECT_EQ(1080u, height);
}

TEST(PlatformHeadlessGraphicsHardware, ShouldAnswerTheFactsItIsGivenAndCanBeMadeUnreadable)
{
    // Just three facts are set; the others keep their defaults, which is why the adapter is
    // expected not to be accelerated.
    PlatformGraphicsAdapterInfo given;
    given.vendorId = 0x1002;
    // The -1 must come through both queries as it is, not turned into 0 or into a large unsigned
    // number.
    given.videoMemoryBytes = -1;
    given.modes = {{1024, 768}};
    PlatformHeadlessGraphicsHardware hardware(given, 1024, 768);
    PlatformGraphicsAdapterInfo adapter;
    ASSERT_TRUE(hardware.ReadPrimaryAdapter(adapter));
    EXPECT_EQ(0x1002u, adapter.vendorId);
    EXPECT_FALSE(adapter.accelerated);
    EXPECT_EQ(-1, hardware.GetDedicatedVideoMemory());

    hardware.SetReadable(false);
    // Emptied before the failing read, since it still holds 0x1002 from the first one. A vendor of
    // 0 afterwards then means that the failed read filled nothing in.
    adapter = PlatformGraphicsAdapterInfo{};
    EXPECT_FALSE(hardware.ReadPrimaryAdapter(adapter));
    EXPECT_EQ(0u, adapter.vendorId);
    EXPECT_EQ(-1, hardware.GetDedicatedVideoMemory());
    uint32_t width = 0;
    uint32_t height = 0;
    // The desktop size is separate from the adapter facts: it can still be read after
    // SetReadable(false), and the height is the 768 given to the constructor.
    EXPECT_TRUE(hardware.GetDesktopSize(width, height));
    EXPECT_EQ(768u, height);
}

TEST(PlatformGraphicsHardwareService, ShouldGiveTheBackendThatIsChosen)
{
    const auto headless = PlatformCreateGraphicsHardwareService(PlatformBackendChoice::Headless);
    ASSERT_NE(nullptr, headless);
    EXPECT_TRUE(headless->IsHeadless());
    // The cast checks the class behind the interface, since IsHeadless alone would not tell which
    // class had been made.
    EXPECT_NE(nullptr, dynamic_cast<PlatformHeadlessGraphicsHardware*>(headless.get()));

    const auto real = PlatformCreateGraphicsHardwareService(PlatformBackendChoice::Real);
    ASSERT_NE(nullptr, real);
    EXPECT_FALSE(real->IsHeadless());
    EXPECT_NE(nullptr, dynamic_cast<PlatformSDLGraphicsHardware*>(real.get()));
}

TEST(PlatformGraphicsHardwareService,
     WithoutADisplayTheAutomaticChoiceShouldBeHeadlessAndTheRealOneReadNothing)
{
    // Declared first, so it is destroyed after the services made under the changed environment.
    ScopedEnvironment environment;
    // SDL's dummy driver has no real display. The variable has to be set before the choice is
    // made, because the automatic choice depends on whether a display is there.
    environment.Set("SDL_VIDEODRIVER", "dummy");
    const auto automatic = PlatformCreateGraphicsHardwareService(PlatformBackendChoice::Automatic);
    EXPECT_TRUE(automatic->IsHeadless());

    PlatformSDLGraphicsHardware real;
    PlatformGraphicsAdapterInfo adapter;
    EXPECT_FALSE(real.ReadPrimaryAdapter(adapter));
    uint32_t width = 0;
    uint32_t height = 0;
    EXPECT_FALSE(real.GetDesktopSize(width, height));
    EXPECT_EQ(-1, real.GetDedicatedVideoMemory());
    // The error text has to name the driver in use, so that a log tells why nothing was read. The
    // text is also printed if the check fails.
    EXPECT_NE(std::string::npos, real.GetErrorText().find("dummy")) << real.GetErrorText();
}
