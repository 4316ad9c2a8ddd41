// The built game program on a virtual display of its own, driven with real pointer and key events: the
// loading scene, the start-up menu, the options scene and back, a new campaign at the expert
// difficulty, the game scene with its view and HUD band, the in-game menu, and the quit without a
// save that ends the program with 0; the sample campaign saved from the menu under a typed name and
// loaded back from it.
#include "game/GameCursorOnDisplay.h"
#include "game/GameProgramOnDisplay.h"
#include "platform/PlatformImage.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5SavedGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <fstream>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Colour = XWDScreen::Colour;
using std::chrono::seconds;


// A saved game's thumbnail: the game scene's view drawn into a square of 256 pixels.
constexpr uint32_t ThumbnailSide = 256;
// The view compared with it, clear of the pause notice above and the HUD's buttons and band below:
// 4 by 3 cells of 192 x 144 screen pixels, each 48 pixels square on the thumbnail.
constexpr std::array<uint32_t, 4> ComparedView{128, 96, 768, 432};
constexpr uint32_t CellColumns = 4;
constexpr uint32_t CellRows = 3;
// The largest difference of a cell's mean red, green or blue: the two draw the same view at
// different sizes, so single pixels differ where a texture is sampled at another level.
constexpr int32_t ThumbnailTolerance = 24;

// The mean colour of each cell on the screen and on the thumbnail, the screen's pixel (x, y) lying at
// (x / 4, y / 3) of the thumbnail; answers the largest channel difference and lists the cells' means.
int32_t ThumbnailDifference(const PlatformImage& thumbnail, const XWDScreen& screen, std::string& cells)
{
    const uint32_t cellWidth = ComparedView[2] / CellColumns;
    const uint32_t cellHeight = ComparedView[3] / CellRows;
    const uint32_t scaleX = static_cast<uint32_t>(ScreenWidth) / ThumbnailSide;
    const uint32_t scaleY = static_cast<uint32_t>(ScreenHeight) / ThumbnailSide;
    int32_t largest = 0;
    for (uint32_t row = 0; row < CellRows; ++row)
        for (uint32_t column = 0; column < CellColumns; ++column)
        {
            const uint32_t left = ComparedView[0] + column * cellWidth;
            const uint32_t top = ComparedView[1] + row * cellHeight;
            std::array<double, 3> onScreen{};
            for (uint32_t y = top; y < top + cellHeight; ++y)
                for (uint32_t x = left; x < left + cellWidth; ++x)
                {
                    const Colour pixel = screen.At(x, y);
                    for (size_t channel = 0; channel < 3; ++channel)
                        onScreen[channel] += pixel[channel];
                }
            std::array<double, 3> onThumbnail{};
            for (uint32_t y = top / scaleY; y < (top + cellHeight) / scaleY; ++y)
                for (uint32_t x = left / scaleX; x < (left + cellWidth) / scaleX; ++x)
                {
                    const PlatformRGBA pixel = thumbnail.GetPixel(x, y);
                    onThumbnail[0] += pixel.r;
                    onThumbnail[1] += pixel.g;
                    onThumbnail[2] += pixel.b;
                }
            const double screenCount = static_cast<double>(cellWidth) * cellHeight;
            const double thumbnailCount = static_cast<double>(cellWidth / scaleX) * (cellHeight / scaleY);
            cells += "cell " + std::to_string(column) + "," + std::to_string(row) + ":";
            for (size_t channel = 0; channel < 3; ++channel)
            {
                const auto a = static_cast<int32_t>(onScreen[channel] / screenCount + 0.5);
                const auto b = static_cast<int32_t>(onThumbnail[channel] / thumbnailCount + 0.5);
                largest = std::max(largest, std::abs(a - b));
                cells += " " + std::to_string(a) + "/" + std::to_string(b);
            }
            cells += "\n";
        }
    return largest;
}

// The sample's colours ("#rrggbb" in its layouts and pictures).
constexpr Colour LinkColour{255, 170, 0};      // a page's link
constexpr Colour HoverColour{255, 255, 0};     // the link under the cursor
constexpr Colour InactiveColour{128, 112, 96}; // "titlemenu": "#807060", the entries named "placeholder-a"
constexpr Colour LogoColour{250, 210, 90};     // "loadinglogo.png": the maker's logo
constexpr Colour BarColour{230, 120, 30};      // "loadingbar": the progress bar

// Where the sample layouts put things on a 1024 x 768 screen (768 pixels to the unit).
// "loading scene.xnt": "AmbervaleLogo" 0.4 by 0.4 from 0.2 of the height, centred; the bar at 0.9 to
// 0.94 of the height.
constexpr std::array<int32_t, 4> Logo{360, 155, 305, 305}; // left, top, width, height
constexpr int32_t BarRow = 706;
// "title scene window.xnt": "Buttons" from 0.45 of the height, centred, 0.4 wide; the six lines of
// "MenuButtons" at an em of 0.05 are 44 pixels apart, the first centred at 378.
constexpr int32_t MenuLeft = 358;
constexpr int32_t MenuWidth = 308;
constexpr int32_t MenuRowHeight = 44;
constexpr int32_t MenuFirstRow = 378;
enum MenuEntry
{
    Continue,
    New,
    Load,
    Save,
    Options,
    Quit,
    MenuEntryCount
};
constexpr int32_t MenuRow(MenuEntry entry)
{
    return MenuFirstRow + MenuRowHeight * entry;
}
// "options scene.xnt": "Header" from 0.1 to 0.17 of the height, "Footer" from 0.82 to 0.89, both
// 0.86 wide from 0.2167; "MenuOptionsFooter"'s "cancel" is its last link.
constexpr int32_t OptionsHeaderTop = 80;
constexpr int32_t OptionsHeaderBottom = 130;
constexpr std::array<int32_t, 2> OptionsCancel{628, 659};
// "difficulty box.xnt": 0.6 by 0.45 in the middle, "Message" from 0.07 below its top, "Buttons"
// 0.07 above its bottom; "DifficultyMsgBox"'s three choices in 0.03-em lines, two lines each.
constexpr std::array<int32_t, 2> DifficultyCentre{512, 384};
constexpr int32_t CheckBoxX = 310;
constexpr std::array<int32_t, 3> ChoiceRows{324, 378, 432}; // casual, normal, expert
constexpr std::array<int32_t, 2> ExpertChoice{500, 433};
constexpr std::array<int32_t, 2> DifficultyOK{312, 523};
// "message box.xnt": 0.5 by 0.25 in the middle, "Buttons" 0.07 above its bottom from 0.02 of its
// left: "Yes", "No", "Cancel" at an em of 0.03.
constexpr std::array<int32_t, 2> MessageBoxNo{395, 446};
// "game scene.xnt": the HUD band "HUDBand" along the bottom from 0.75 of the height, its brown
// frame showing between the pillars at 0.32 and 1.01 of the height; the view of the map above it,
// with the scene's panels and buttons over it.
constexpr int32_t HudTop = 580;
constexpr std::array<int32_t, 4> HudFrame{260, 590, 500, 160}; // left, top, width, height

// "load game scene.xnt" and "save game scene.xnt": the parchment 0.9 wide in the middle from 0.08
// of the height; "Files" 0.03 inside it from 0.11 down, its rows in 0.035-em lines; "Details" 0.47
// inside it from 0.43 down, its text "#202020", and "Screenshot" 0.3 square above it; "Activate" from 0.73 down with "activate" its first
// link.
constexpr int32_t FilesLeft = 189;
constexpr int32_t FirstFileRow = 107;
constexpr std::array<int32_t, 4> Screenshot{527, 84, 230, 230};
constexpr Colour ParchmentColour{216, 200, 160};
constexpr std::array<int32_t, 4> Details{527, 330, 307, 215};
constexpr Colour DetailsTextColour{32, 32, 32};
constexpr std::array<int32_t, 2> ActivateLink{550, 584};
// "message box.xnt"'s name box, 0.5 by 0.3 in the middle: its brown row of answers near its bottom.
constexpr std::array<int32_t, 4> NameBoxButtons{340, 450, 340, 30};
constexpr Colour AnswersColour{122, 90, 48};

bool Near(const Colour& a, const Colour& b, int tolerance = 6)
{
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance)
            return false;
    return true;
}

size_t CountNear(const XWDScreen& screen, const std::array<int32_t, 4>& rect, const Colour& colour, int tolerance = 6)
{
    return screen.Count(static_cast<uint32_t>(rect[0]), static_cast<uint32_t>(rect[1]),
                        static_cast<uint32_t>(rect[2]), static_cast<uint32_t>(rect[3]),
                        [&colour, tolerance](const Colour& pixel) { return Near(pixel, colour, tolerance); });
}

// The entry's line of the menu.
std::array<int32_t, 4> MenuLine(MenuEntry entry)
{
    return {MenuLeft, MenuRow(entry) - 14, MenuWidth, 28};
}

// How the entry reads: 'a' in the link colour or under the cursor, 'p' in the inactive colour, '-'
// not shown.
char EntryState(const XWDScreen& screen, MenuEntry entry)
{
    constexpr size_t Enough = 200;
    if (CountNear(screen, MenuLine(entry), HoverColour) >= Enough ||
        CountNear(screen, MenuLine(entry), LinkColour) >= Enough)
        return 'a';
    if (CountNear(screen, MenuLine(entry), InactiveColour) >= Enough)
        return 'p';
    return '-';
}

// The six entries' states in the order continue, new, load, save, options, quit.
std::string MenuStates(const XWDScreen& screen)
{
    std::string states;
    for (int entry = 0; entry < MenuEntryCount; ++entry)
        states += EntryState(screen, static_cast<MenuEntry>(entry));
    return states;
}

// "checked.png" and "checkedlit.png" are red inside, the unchecked pictures dark.
bool IsChecked(const XWDScreen& screen, int32_t row)
{
    const Colour inside = screen.At(CheckBoxX, static_cast<uint32_t>(row));
    return inside[0] > 150 && inside[1] < 110 && inside[2] < 110;
}

size_t BarLength(const XWDScreen& screen)
{
    return CountNear(screen, {0, BarRow, ScreenWidth, 1}, BarColour);
}

// The game scene: its view above and its HUD band with the brown frame below.
bool GameShown(const XWDScreen& screen)
{
    const size_t brown = screen.Count(static_cast<uint32_t>(HudFrame[0]), static_cast<uint32_t>(HudFrame[1]),
                                      static_cast<uint32_t>(HudFrame[2]), static_cast<uint32_t>(HudFrame[3]),
                                      [](const Colour& pixel)
                                      { return pixel[0] < 160 && pixel[0] > pixel[1] && pixel[1] > pixel[2] && pixel[0] >= pixel[2] + 30; });
    return brown > static_cast<size_t>(HudFrame[2] * HudFrame[3]) * 4 / 5 &&
           screen.DistinctColours(0, HudTop, ScreenWidth, ScreenHeight - HudTop) > 8 &&
           screen.DistinctColours(0, 0, ScreenWidth, HudTop) > 4;
}

class RMGameOnDisplay : public GameProgramOnDisplay
{
protected:
    bool WaitForMenu(const std::string& states, seconds limit = seconds(30)) const
    {
        return WaitForScreen([&](const XWDScreen& screen) { return MenuStates(screen) == states; }, limit);
    }

    // Puts the game's cursor on the point and clicks once the link there shows that it is under the
    // cursor; a movement the program missed is made again from the corner.
    void ClickLink(int32_t x, int32_t y)
    {
        const std::array<int32_t, 4> around{x - 60, y - 14, 120, 28};
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            m_cursor.MoveTo(x, y);
            if (WaitForScreen([&](const XWDScreen& screen) { return CountNear(screen, around, HoverColour) > 20; },
                              seconds(5)))
            {
                m_display.ClickHere();
                return;
            }
            m_cursor.Reset();
        }
        ADD_FAILURE() << "the link at " << x << ", " << y << " never showed the cursor over it";
    }

    void ClickEntry(MenuEntry entry) { ClickLink(512, MenuRow(entry)); }

    std::string Diagnosis() const
    {
        return "menu " + MenuStates(m_display.Screen()) + "\n" + m_display.ErrorOutput();
    }

    GameCursor m_cursor{m_display};
};

TEST_F(RMGameOnDisplay, ShouldLoadShowTheMenusStartANewCampaignAndQuitWithZero)
{
    m_display.Start(m_game.Path(), "./quendral");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_EQ(0, m_display.WindowX());
    ASSERT_EQ(ScreenWidth, m_display.WindowWidth());
    ASSERT_EQ(ScreenHeight, m_display.WindowHeight());

    // The loading scene: the maker's logo, then the bar growing from one read to a later one.
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return CountNear(screen, Logo, LogoColour) > 20000; }))
        << Diagnosis();
    size_t shortest = 0;
    const bool grew = WaitForScreen(
        [&shortest](const XWDScreen& screen)
        {
            const size_t length = BarLength(screen);
            if (shortest == 0 || (length != 0 && length < shortest))
                shortest = length;
            return length > shortest;
        },
        seconds(120));
    EXPECT_TRUE(grew) << "the bar stayed at " << shortest << " pixels";

    // The start-up menu without saved games: "continue", "load" and "save" inactive.
    ASSERT_TRUE(WaitForMenu("pappaa", seconds(120))) << Diagnosis();
    m_display.FocusWindow();
    m_cursor.Reset();

    // "options" opens the options scene over the menu; its "cancel" brings the menu back.
    ClickEntry(Options);
    EXPECT_TRUE(WaitForScreen(
        [](const XWDScreen& screen)
        {
            return CountNear(screen, {200, OptionsHeaderTop, 624, OptionsHeaderBottom - OptionsHeaderTop},
                             LinkColour) > 500;
        }))
        << Diagnosis();
    ClickLink(OptionsCancel[0], OptionsCancel[1]);
    ASSERT_TRUE(WaitForMenu("pappaa")) << Diagnosis();

    // "new": the difficulty box in the middle with "normal" checked; "expert" checks its own box.
    ClickEntry(New);
    ASSERT_TRUE(WaitForScreen(
        [](const XWDScreen& screen)
        {
            return !IsChecked(screen, ChoiceRows[0]) && IsChecked(screen, ChoiceRows[1]) &&
                   !IsChecked(screen, ChoiceRows[2]) && screen.At(DifficultyCentre[0], DifficultyCentre[1])[0] > 150;
        }))
        << Diagnosis();
    ClickLink(ExpertChoice[0], ExpertChoice[1]);
    EXPECT_TRUE(WaitForScreen(
        [](const XWDScreen& screen)
        {
            return !IsChecked(screen, ChoiceRows[0]) && !IsChecked(screen, ChoiceRows[1]) &&
                   IsChecked(screen, ChoiceRows[2]);
        }))
        << Diagnosis();

    // OK: the campaign starts, the menu fades out, the game scene shows its view and HUD band.
    ClickLink(DifficultyOK[0], DifficultyOK[1]);
    ASSERT_TRUE(WaitForScreen(GameShown)) << Diagnosis();

    // Escape: the in-game menu, where the game can be saved (there is still none to load);
    // "continue" goes back to the game.
    m_display.Key("Escape");
    ASSERT_TRUE(WaitForMenu("aapaaa")) << Diagnosis();
    ClickEntry(Continue);
    ASSERT_TRUE(WaitForScreen(GameShown)) << Diagnosis();

    // Escape, "quit", and "No" to the quick save: the program ends with 0.
    m_display.Key("Escape");
    ASSERT_TRUE(WaitForMenu("aapaaa")) << Diagnosis();
    ClickEntry(Quit);
    ClickLink(MessageBoxNo[0], MessageBoxNo[1]);
    ASSERT_TRUE(m_display.WaitForExit(seconds(30))) << Diagnosis();
    EXPECT_EQ(0, m_display.ExitStatus().value_or(-1)) << m_display.ErrorOutput();
}

// The menu's "save" writes the running campaign under a name typed into its name box, and "load"
// lists it first, shows its details and screenshot and brings the campaign back, paused. An older saved game
// without a header lies in the folder from the start.
TEST_F(RMGameOnDisplay, ShouldSaveUnderATypedNameAndLoadItBackFromTheMenu)
{
    const fs::path savedGames = m_home.Path() / "data" / "Quendral Tarvic of Korthen";
    fs::create_directories(savedGames);
    std::ofstream(savedGames / "older.QuendralSaveGame", std::ios::binary) << "<scenario/>";
    fs::last_write_time(savedGames / "older.QuendralSaveGame", fs::file_time_type::clock::now() - std::chrono::hours(24));

    m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
    ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen) { return PauseTextPixels(screen) > 30; }, seconds(180)))
        << m_display.ErrorOutput();
    m_display.FocusWindow();
    m_cursor.Reset();

    // Escape, "save", the new-saved-game row: the name box; "e2e" typed and Enter save the game and
    // close the menu.
    m_display.Key("Escape");
    ASSERT_TRUE(WaitForMenu("aaaaaa")) << Diagnosis();
    ClickEntry(Save);
    ClickLink(FilesLeft + 100, FirstFileRow);
    ASSERT_TRUE(WaitForScreen([](const XWDScreen& screen)
                              { return CountNear(screen, NameBoxButtons, AnswersColour, 12) > static_cast<size_t>(NameBoxButtons[2] * NameBoxButtons[3]) / 2; }))
        << Diagnosis();
    for (const char* key : {"e", "2", "e", "Return"})
        m_display.Key(key);
    const fs::path saved = savedGames / "e2e.QuendralSaveGame";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }, seconds(60))) << Diagnosis();
    ASSERT_TRUE(WaitForScreen(GameShown)) << Diagnosis();
    {
        std::ifstream in(saved, std::ios::binary);
        VX5SavedGame header;
        ASSERT_TRUE(header.Read(in));
        EXPECT_EQ(L"e2e", header.GetText(2));
        // The thumbnail is the paused view on the screen, squeezed into its square.
        const std::vector<uint8_t>& png = header.GetThumbnail();
        PlatformImage thumbnail;
        ASSERT_TRUE(PlatformDecodePNG(png.data(), png.size(), PlatformPixelFormat::RGBA8, thumbnail));
        EXPECT_EQ(ThumbnailSide, thumbnail.GetWidth());
        EXPECT_EQ(ThumbnailSide, thumbnail.GetHeight());
        std::string cells;
        EXPECT_LE(ThumbnailDifference(thumbnail, m_display.Screen(), cells), ThumbnailTolerance) << cells;
    }

    // Escape, "load": "e2e" heads the list, above the older one; its row shows its details (the
    // older one has none) and its screenshot over the parchment, and "activate" brings the campaign back, paused.
    m_display.Key("Escape");
    ASSERT_TRUE(WaitForMenu("aaaaaa")) << Diagnosis();
    ClickEntry(Load);
    ClickLink(FilesLeft + 20, FirstFileRow);
    const auto detailsShown = [](const XWDScreen& screen)
    { return CountNear(screen, Details, DetailsTextColour, 40) > 200; };
    EXPECT_TRUE(WaitForScreen(detailsShown)) << Diagnosis();
    const auto screenshotShown = [](const XWDScreen& screen)
    { return CountNear(screen, Screenshot, ParchmentColour, 30) < static_cast<size_t>(Screenshot[2] * Screenshot[3]) / 10; };
    EXPECT_TRUE(WaitForScreen(screenshotShown)) << Diagnosis();
    ClickLink(ActivateLink[0], ActivateLink[1]);
    EXPECT_TRUE(WaitForScreen([](const XWDScreen& screen) { return GameShown(screen) && PauseTextPixels(screen) > 30; },
                              seconds(120)))
        << Diagnosis();
    EXPECT_NE(ReadWholeFile(m_game.Path() / "log.txt").find("Scenario: e2e.QuendralSaveGame read"), std::string::npos);
}
} // namespace
