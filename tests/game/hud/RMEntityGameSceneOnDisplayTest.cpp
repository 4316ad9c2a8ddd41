// The built game program on a virtual display of its own, started with the sample campaign on its command line: no
// menu, the game scene at once, paused. Its screen is read back: the ground filling the view, every bound HUD
// button drawn apart from what lies around it, and the pause notice lit while paused and gone when the "Pause"
// key lets the game run. A quick save taken there is loaded again by a second run started on its name.
#include "game/GameProgramOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
namespace fs = std::filesystem;
using Colour = XWDScreen::Colour;
using std::chrono::seconds;


// "game scene.xnt" on a 1024 x 768 screen: 768 pixels to the unit, the scene 4/3 wide. The HUD band
// starts at 0.75 of the height; the HUD buttons, 0.05 square, stand in a row from 0.69, 0.06 apart:
// six from 0.25 on the left, the others counted from the right edge.
constexpr double Unit = 768.0;
constexpr double SceneWidth = 1024.0 / 768.0;
constexpr double ButtonTop = 0.69;
constexpr double ButtonSize = 0.05;
struct BoundButton
{
    const char* name;
    double left;
};
constexpr std::array<BoundButton, 13> BoundButtons{{{"CamNorth", 0.25},
                                                    {"ZoomAll", 0.31},
                                                    {"SelectKing", 0.37},
                                                    {"SelectCapital", 0.43},
                                                    {"HistoryBack", 0.49},
                                                    {"HistoryForward", 0.55},
                                                    {"EscMenu", SceneWidth - 0.60},
                                                    {"Pause", SceneWidth - 0.54},
                                                    {"Pedia", SceneWidth - 0.48},
                                                    {"QuestLog", SceneWidth - 0.42},
                                                    {"GeneralPool", SceneWidth - 0.36},
                                                    {"Skills", SceneWidth - 0.30},
                                                    {"Assets", SceneWidth - 0.18}}};
int32_t Pixels(double units)
{
    return static_cast<int32_t>(units * Unit + 0.5);
}

// A square of the view in the middle of the screen, clear of the HUD's panels, buttons and notice.
constexpr std::array<uint32_t, 4> ViewSquare{400, 250, 200, 200};

// The pixels of that square that are lit: the cleared screen is black.
size_t LitViewPixels(const XWDScreen& screen)
{
    return screen.Count(ViewSquare[0], ViewSquare[1], ViewSquare[2], ViewSquare[3],
                        [](const Colour& pixel) { return Difference(pixel, Colour{0, 0, 0}) > 60; });
}

// The buttons whose middle looks like the gap beside them, where the view shows through; empty when
// every one is drawn.
std::string UndrawnButtons(const XWDScreen& screen)
{
    std::string undrawn;
    const auto y = static_cast<uint32_t>(Pixels(ButtonTop + ButtonSize / 2));
    for (const BoundButton& button : BoundButtons)
    {
        const Colour middle = screen.At(static_cast<uint32_t>(Pixels(button.left + ButtonSize / 2)), y);
        const Colour beside = screen.At(static_cast<uint32_t>(Pixels(button.left - 0.005)), y);
        if (Difference(middle, beside) < 40)
            undrawn += std::string(undrawn.empty() ? "" : ", ") + button.name;
    }
    return undrawn;
}

using RMEntityGameSceneOnDisplay = GameProgramOnDisplay;

TEST_F(RMEntityGameSceneOnDisplay, ShouldStartTheCampaignPausedWithItsHudDrawnOverTheWorld)
{
    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_EQ(ScreenWidth, m_display.WindowWidth());
    ASSERT_EQ(ScreenHeight, m_display.WindowHeight());

    // Straight into the game, paused: the notice at the top, the buttons drawn over the view.
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }, seconds(180)))
        << m_display.ErrorOutput();
    // The camera looks down on the sample map's ground, which fills the view.
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen)
                              { return LitViewPixels(screen) == size_t{ViewSquare[2]} * ViewSquare[3]; }))
        << "lit pixels of the view: " << LitViewPixels(m_display.Screen());
    std::string undrawn;
    EXPECT_TRUE(WaitForScreen([&undrawn](const XWDScreen& screen) { return (undrawn = UndrawnButtons(screen)).empty(); }))
        << "not drawn apart from the view: " << undrawn;

    // The "Pause" key lets the game run: the notice goes; again, and it is back.
    m_display.FocusWindow();
    m_display.Key("p");
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) == 0; }))
        << m_display.ErrorOutput();
    m_display.Key("p");
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }))
        << m_display.ErrorOutput();
}

// The "QuickSave" key writes the saved game "QuickSave"; the program started on that name reads it and
// comes back to the game scene, paused, with the ground and the HUD drawn.
TEST_F(RMEntityGameSceneOnDisplay, ShouldLoadAgainTheQuickSaveTakenInPlay)
{
    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }, seconds(180)))
        << m_display.ErrorOutput();

    const fs::path saved = m_home.Path() / "data" / "Quendral Tarvic of Korthen" / "QuickSave.QuendralSaveGame";
    m_display.FocusWindow();
    m_display.Key("F5");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }, seconds(60)))
        << m_display.ErrorOutput();
    ASSERT_TRUE(m_display.Stop(seconds(60)));

    m_display.Start(m_game.Path(), "./quendral QuickSave");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen)
                              {
                                  return PauseTextPixels(screen) > 30 &&
                                         LitViewPixels(screen) == size_t{ViewSquare[2]} * ViewSquare[3];
                              },
                              seconds(180)))
        << m_display.ErrorOutput();
    EXPECT_NE(ReadWholeFile(m_game.Path() / "log.txt").find("Scenario: QuickSave.QuendralSaveGame read"),
              std::string::npos);
}
} // namespace
