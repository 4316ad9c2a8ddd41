// The built game program on a virtual display with the sample campaign: the season line drawn in its rectangle at
// the top left from the start, and the campaign's intro caption and then a quick save's caption drawn in the
// caption's rectangle above the view while they last, each read back and set apart from the view behind it.
#include "game/GameProgramOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

namespace
{
using Colour = XWDScreen::Colour;
using std::chrono::seconds;

// "game scene.xnt" on the 1024 x 768 screen: "SeasonText" (0.01, 0.06, 0.4 x 0.03: under the row of selection groups) in white, and
// "Caption" (0.6 x 0.06 in the middle, 0.1 from the top) in "#f0d890".
constexpr std::array<uint32_t, 4> SeasonRect{8, 46, 307, 23};
constexpr std::array<uint32_t, 4> CaptionRect{282, 77, 461, 46};
constexpr Colour SeasonColour{255, 255, 255};
constexpr Colour CaptionColour{240, 216, 144};

// The pixels of the rectangle near the text's colour.
size_t TextPixels(const XWDScreen& screen, const std::array<uint32_t, 4>& rect, const Colour& colour)
{
    return screen.Count(rect[0], rect[1], rect[2], rect[3],
                        [&colour](const Colour& pixel) { return Difference(pixel, colour) <= 60; });
}

// The same count in the band of the same size just below the rectangle, where only the view shows.
size_t BandPixels(const XWDScreen& screen, const std::array<uint32_t, 4>& rect, const Colour& colour)
{
    return TextPixels(screen, {rect[0], rect[1] + rect[3] + 4, rect[2], rect[3]}, colour);
}

using RMCaptionOnDisplay = GameProgramOnDisplay;

TEST_F(RMCaptionOnDisplay, ShouldDrawTheSeasonLineAndAQuickSavesCaptionInTheirRectangles)
{
    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }, seconds(180)))
        << m_display.ErrorOutput();

    EXPECT_TRUE(WaitForScreen(
        [](const XWDScreen& screen)
        { return TextPixels(screen, SeasonRect, SeasonColour) > 20 + BandPixels(screen, SeasonRect, SeasonColour); }))
        << "season line pixels: " << TextPixels(m_display.Screen(), SeasonRect, SeasonColour);

    // The campaign opens with an intro caption of eight seconds, which the paused game lets run
    // out: the caption's clock is real time.
    const auto captionShown = [](const XWDScreen& screen)
    { return TextPixels(screen, CaptionRect, CaptionColour) > 20 + BandPixels(screen, CaptionRect, CaptionColour); };
    // Gone: a caption's line has thousands of pixels of its colour; a few stray ones of what lies
    // behind may stay.
    const auto captionGone = [](const XWDScreen& screen)
    { return TextPixels(screen, CaptionRect, CaptionColour) < 60 + BandPixels(screen, CaptionRect, CaptionColour); };
    EXPECT_TRUE(WaitForScreen(captionShown)) << "intro caption pixels: "
                                             << TextPixels(m_display.Screen(), CaptionRect, CaptionColour);
    ASSERT_TRUE(WaitForScreen(captionGone, seconds(60)))
        << "caption pixels: " << TextPixels(m_display.Screen(), CaptionRect, CaptionColour)
        << ", band pixels: " << BandPixels(m_display.Screen(), CaptionRect, CaptionColour);
    m_display.FocusWindow();
    m_display.Key("F5");
    EXPECT_TRUE(WaitForScreen(captionShown, seconds(60)))
        << "caption pixels: " << TextPixels(m_display.Screen(), CaptionRect, CaptionColour) << "\n"
        << m_display.ErrorOutput();
    // The quick save's caption lasts three seconds of real time, then the line is empty again.
    EXPECT_TRUE(WaitForScreen(captionGone, seconds(60)));
}
} // namespace
