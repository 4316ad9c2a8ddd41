// The built game program on a virtual display of its own, driven with real pointer and key events: the
// loading scene, the start-up menu, the options scene and back, a new campaign at the expert
// difficulty, the game scene with its view and HUD band, the in-game menu, and the quit without a
// save that ends the program with 0; the sample campaign saved from the menu under a typed name and
// loaded back from it.
#include "game/GameCursorOnDisplay.h"
#include "game/GameMenuOnDisplay.h"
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
using std::chrono::seconds;


// A saved game's thumbnail: the game scene's view drawn into a square of 256 pixels.
constexpr uint32_t ThumbnailSide = 256;
// The view compared with it, clear of the pause notice and the HUD's panels above (drawn over the
// view on the screen, not into the thumbnail) and the HUD's buttons and band below: 4 by 2 cells of
// 192 x 144 screen pixels, each 48 pixels square on the thumbnail.
constexpr std::array<uint32_t, 4> ComparedView{128, 240, 768, 288};
constexpr uint32_t CellColumns = 4;
constexpr uint32_t CellRows = 2;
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

class RMGameOnDisplay : public GameProgramOnDisplay
{
protected:
    bool WaitForMenu(const std::string& states, seconds limit = seconds(30)) const
    {
        return WaitForScreen([&](const XWDScreen& screen) { return MenuStates(screen) == states; }, limit);
    }
    // The in-game menu, opened with Escape, with its entries in those states.
    bool EscapeToMenu(const std::string& states)
    {
        return EscapeUntil([&](const XWDScreen& screen) { return MenuStates(screen) == states; });
    }

    void ClickLink(int32_t x, int32_t y) { ::ClickLink(m_display, m_cursor, x, y); }
    void ClickEntry(MenuEntry entry) { ::ClickEntry(m_display, m_cursor, entry); }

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
    ASSERT_TRUE(EscapeToMenu("aapaaa")) << Diagnosis();
    ClickEntry(Continue);
    ASSERT_TRUE(WaitForScreen(GameShown)) << Diagnosis();

    // Escape, "quit", and "No" to the quick save: the program ends with 0.
    ASSERT_TRUE(EscapeToMenu("aapaaa")) << Diagnosis();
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
    ASSERT_TRUE(EscapeToMenu("aaaaaa")) << Diagnosis();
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
    ASSERT_TRUE(EscapeToMenu("aaaaaa")) << Diagnosis();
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
