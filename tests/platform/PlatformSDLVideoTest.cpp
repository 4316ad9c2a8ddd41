// Tests of when a start of SDL's video subsystem is tried again for the X display.
#include "platform/PlatformSDLVideo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks two decisions made from plain strings, so no display or SDL start is needed. A second try
// wants three things at once: a driver that shows nothing, a non-empty DISPLAY and no driver asked
// for. The other test pins down which drivers count as showing nothing.
TEST(PlatformSDLVideo, ShouldTryTheDisplayAgainOnlyWhenANamedServerWasMissedWithoutAnAskedDriver)
{
    struct Case
    {
        const char* driver;
        const char* display;
        const char* asked;
        bool again;
    };
    // Each false case breaks one condition: "x11" and "wayland" do show something, one DISPLAY is
    // empty, and two drivers were asked for by name.
    for (const Case& c :
         {Case{"offscreen", ":107", "", true}, Case{"dummy", ":0", "", true}, Case{"x11", ":107", "", false},
          Case{"offscreen", "", "", false}, Case{"offscreen", ":107", "offscreen", false},
          Case{"dummy", ":107", "dummy", false}, Case{"wayland", ":107", "", false}})
        EXPECT_EQ(c.again, PlatformSDLVideo::ShouldTryDisplayAgain(c.driver, c.display, c.asked))
            << c.driver << " with DISPLAY \"" << c.display << "\" and SDL_VIDEODRIVER \"" << c.asked << "\"";
}

TEST(PlatformSDLVideo, ShouldCountOnlyDriversThatOpenADisplay)
{
    EXPECT_TRUE(PlatformSDLVideo::ShowsNothing("offscreen"));
    EXPECT_TRUE(PlatformSDLVideo::ShowsNothing("dummy"));
    EXPECT_FALSE(PlatformSDLVideo::ShowsNothing("x11"));
    EXPECT_FALSE(PlatformSDLVideo::ShowsNothing("wayland"));
}
} // namespace
