// The built game program on a virtual display of its own, started with the sample campaign on its command line: no
// menu, the game scene at once, paused. Its screen is read back: every bound HUD button drawn apart from
// what lies around it, and the pause notice lit while paused and gone when the "Pause" key lets the game
// run.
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

// The build names the program; without it the test fails rather than skips.
#ifndef QUENDRAL_GAME_PROGRAM
#define QUENDRAL_GAME_PROGRAM ""
#endif

namespace
{
namespace fs = std::filesystem;
using Colour = XWDScreen::Colour;
using std::chrono::seconds;

constexpr const char* WindowTitle = "Quendral: Tarvic of Korthen";
constexpr const char* SettingsFolder = "Ambervale Digital Arts/Quendral Tarvic of Korthen";
constexpr int32_t ScreenWidth = 1024;
constexpr int32_t ScreenHeight = 768;
constexpr const char* WindowedSettings = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>"
                                         "<Resolution><x>1024</x><y>768</y></Resolution>"
                                         "<WindowPos><x>0</x><y>0</y></WindowPos>"
                                         "<Windowed>true</Windowed></Settings>\n";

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
// "PauseIcon": 0.3 by 0.04 at the top in the middle, its text in "#f0d890".
constexpr std::array<int32_t, 4> PauseIcon{397, 15, 230, 31};
constexpr Colour PauseTextColour{240, 216, 144};

int32_t Pixels(double units)
{
    return static_cast<int32_t>(units * Unit + 0.5);
}

int32_t Difference(const Colour& a, const Colour& b)
{
    int32_t sum = 0;
    for (size_t i = 0; i < 3; ++i)
        sum += std::abs(static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]));
    return sum;
}

size_t PauseTextPixels(const XWDScreen& screen)
{
    return screen.Count(static_cast<uint32_t>(PauseIcon[0]), static_cast<uint32_t>(PauseIcon[1]),
                        static_cast<uint32_t>(PauseIcon[2]), static_cast<uint32_t>(PauseIcon[3]),
                        [](const Colour& pixel) { return Difference(pixel, PauseTextColour) <= 60; });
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

class RMEntityGameSceneOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The game program is tested under Xvfb, which is missing.";
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "The game program is driven with xdotool, which is missing.";
        ASSERT_TRUE(fs::exists(QUENDRAL_GAME_PROGRAM)) << "The game program is not built: " << QUENDRAL_GAME_PROGRAM;
        ASSERT_TRUE(m_display.IsServerRunning()) << m_display.GetServerError();
        fs::copy(SampleGameDir(), m_game.Path(), fs::copy_options::recursive);
        std::error_code linked;
        fs::create_hard_link(QUENDRAL_GAME_PROGRAM, m_game.Path() / "quendral", linked);
        if (linked)
            fs::copy_file(QUENDRAL_GAME_PROGRAM, m_game.Path() / "quendral");
        m_home.Write(std::string("config/") + SettingsFolder + "/Settings.xml", WindowedSettings);
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CACHE_HOME", (m_home.Path() / "cache").string());
        m_environment.Set("HOME", m_home.Text());
        m_environment.Unset("QUENDRAL_HEADLESS_FRAMES");
        m_environment.Unset("QUENDRAL_HEADLESS_EVENTS");
        // The system's OpenGL libraries keep memory to the end, which the leak checker would report.
        m_environment.Set("ASAN_OPTIONS", "detect_leaks=0");
    }

    bool WaitForScreen(const std::function<bool(const XWDScreen&)>& test, seconds limit = seconds(30)) const
    {
        return WaitUntil([&] { return test(m_display.Screen()); }, limit);
    }

    ProgramOnVirtualDisplay m_display;
    TempFolder m_game;
    TempFolder m_home;
    ScopedEnvironment m_environment;
};

TEST_F(RMEntityGameSceneOnDisplay, ShouldStartTheCampaignPausedWithItsHudDrawnOverTheWorld)
{
    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_EQ(ScreenWidth, m_display.WindowWidth());
    ASSERT_EQ(ScreenHeight, m_display.WindowHeight());

    // Straight into the game, paused: the notice at the top, the buttons drawn over the view.
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }, seconds(180)))
        << m_display.ErrorOutput();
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
} // namespace
