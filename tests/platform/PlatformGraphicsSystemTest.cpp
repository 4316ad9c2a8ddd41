// Tests of the graphics system service: the choice of backend and the headless backend's fixed and given
// adapters.
#include "platform/PlatformGLGraphicsSystem.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformHeadlessGraphicsSystem.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The sizes of the adapter's modes in the format, in enumeration order.
std::vector<std::pair<uint32_t, uint32_t>> Sizes(const PlatformGraphicsSystem& system, PlatformFormat format)
{
    // Asks for the count first and then for each index below it, so the count and the enumeration
    // have to agree: a mode that is counted but cannot be read fails the check. The order is kept
    // as it comes, since the callers compare it.
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    const uint32_t count = system.GetAdapterModeCount(0, format);
    for (uint32_t index = 0; index < count; ++index)
    {
        // A fresh mode for each index, so that a failed read cannot repeat the size of the one
        // before.
        PlatformAdapterMode mode;
        EXPECT_EQ(PlatformResultOk, system.EnumAdapterModes(0, format, index, mode));
        sizes.emplace_back(mode.width, mode.height);
    }
    return sizes;
}
} // namespace

TEST(PlatformHeadlessGraphicsSystem, ShouldReportTheFixedFakeAdapterOnAFullHDDesktop)
{
    const PlatformHeadlessGraphicsSystem system;
    // Fatal, because the calls after it all ask about adapter 0.
    ASSERT_EQ(1u, system.GetAdapterCount());
    PlatformAdapterIdentifier identifier;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(0x1234u, identifier.vendorId);
    EXPECT_EQ(0x1111u, identifier.deviceId);
    EXPECT_FALSE(identifier.softwareRenderer);
    EXPECT_EQ(268435456, identifier.dedicatedVideoMemory);
    PlatformGraphicsCaps caps;
    ASSERT_EQ(PlatformResultOk, system.GetDeviceCaps(0, PlatformDeviceTypeHAL, caps));
    // The versions are compared in packed form, with the pixel and vertex shaders each using their
    // own function.
    EXPECT_EQ(PlatformPixelShaderVersion(3, 0), caps.pixelShaderVersion);
    EXPECT_EQ(PlatformVertexShaderVersion(3, 0), caps.vertexShaderVersion);
    const std::vector<std::pair<uint32_t, uint32_t>> modes = {{640, 480},   {800, 600},  {1024, 768},
                                                              {1280, 720},  {1280, 1024}, {1366, 768},
                                                              {1600, 900}, {1920, 1080}};
    // Compares the order as well as the sizes, from the smallest width up to the desktop's own
    // 1920 x 1080.
    EXPECT_EQ(modes, Sizes(system, PlatformFormat::X8R8G8B8));
    PlatformAdapterMode desktop;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterDisplayMode(0, desktop));
    EXPECT_EQ(1920u, desktop.width);
    EXPECT_EQ(1080u, desktop.height);
    // With one adapter, index 1 is the first past the end and is refused, not answered with the
    // facts of adapter 0.
    EXPECT_EQ(PlatformResultInvalidCall, system.GetAdapterDisplayMode(1, desktop));
}

TEST(PlatformHeadlessGraphicsSystem, ShouldAnswerTheFactsItIsGivenAndCanBeMadeUnreadable)
{
    // Facts that are not set here keep their defaults. The capabilities are among them, which is
    // why GetDeviceCaps answers PlatformResultNotAvailable while the identifier can be read.
    PlatformHeadlessGraphicsSystem::Adapter given;
    given.identifier.vendorId = 0x1002;
    given.identifier.dedicatedVideoMemory = -1;
    // The numbers are width, height and refresh rate, followed by the format.
    given.modes = {{1024, 768, 60, PlatformFormat::X8R8G8B8}};
    given.displayMode = {1024, 768, 60, PlatformFormat::X8R8G8B8};
    // The inner braces make a list of one adapter, so index 0 is the one valid index.
    PlatformHeadlessGraphicsSystem system({given});
    PlatformAdapterIdentifier identifier;
    ASSERT_EQ(PlatformResultOk, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(0x1002u, identifier.vendorId);
    EXPECT_EQ(-1, identifier.dedicatedVideoMemory);
    PlatformGraphicsCaps caps;
    EXPECT_EQ(PlatformResultNotAvailable, system.GetDeviceCaps(0, PlatformDeviceTypeHAL, caps));

    // GetAdapters gives access to the system's own list, so the change takes effect on the next
    // call. It makes just the identifier unreadable; the display mode must still be answered.
    system.GetAdapters().front().identifierReadable = false;
    // Emptied because it still holds 0x1002 from the first read. If the vendor is 0 afterwards,
    // the refused call wrote nothing into it.
    identifier = PlatformAdapterIdentifier{};
    EXPECT_EQ(PlatformResultInvalidCall, system.GetAdapterIdentifier(0, identifier));
    EXPECT_EQ(0u, identifier.vendorId);
    PlatformAdapterMode desktop;
    EXPECT_EQ(PlatformResultOk, system.GetAdapterDisplayMode(0, desktop));
    EXPECT_EQ(768u, desktop.height);
}

TEST(PlatformGraphicsSystemService, ShouldGiveTheBackendThatIsChosen)
{
    // Made before the systems, so it is destroyed after them.
    ScopedEnvironment environment;
    // The machine's backend is only asked which it is here, not to read a display.
    environment.Set("SDL_VIDEODRIVER", "dummy");
    const auto headless = PlatformCreateGraphicsSystem(PlatformBackendChoice::Headless);
    ASSERT_NE(nullptr, headless);
    // The factory returns the interface, so the cast is what tells which backend was made.
    EXPECT_NE(nullptr, dynamic_cast<PlatformHeadlessGraphicsSystem*>(headless.get()));

    const auto real = PlatformCreateGraphicsSystem(PlatformBackendChoice::Real);
    ASSERT_NE(nullptr, real);
    EXPECT_NE(nullptr, dynamic_cast<PlatformGLGraphicsSystem*>(real.get()));
}

TEST(PlatformGraphicsSystemService, WithoutADisplayTheAutomaticChoiceShouldBeHeadlessAndTheRealOneReadNothing)
{
    ScopedEnvironment environment;
    // Has to come before the factory call, whose automatic choice depends on the display it finds.
    // SDL's dummy driver provides no real one.
    environment.Set("SDL_VIDEODRIVER", "dummy");
    const auto automatic = PlatformCreateGraphicsSystem(PlatformBackendChoice::Automatic);
    EXPECT_NE(nullptr, dynamic_cast<PlatformHeadlessGraphicsSystem*>(automatic.get()));

    const PlatformGLGraphicsSystem real;
    // Without a display the system can still be made but has no adapters, so even index 0 is
    // refused by the calls below.
    EXPECT_EQ(0u, real.GetAdapterCount());
    PlatformAdapterIdentifier identifier;
    EXPECT_EQ(PlatformResultInvalidCall, real.GetAdapterIdentifier(0, identifier));
    // After the refused call the memory figure is -1 and not 0, so it cannot be taken for a card
    // with no memory of its own.
    EXPECT_EQ(-1, identifier.dedicatedVideoMemory);
    PlatformAdapterMode desktop;
    EXPECT_EQ(PlatformResultInvalidCall, real.GetAdapterDisplayMode(0, desktop));
}
