// GameMenuOnDisplay: where the sample's layouts put the loading scene, the start-up menu, the
// option, difficulty, message and saved-game scenes on the 1024 x 768 screen of the program tests,
// their colours, and the menu's links clicked with the game's own cursor.
#pragma once

#include "game/GameCursorOnDisplay.h"
#include "game/GameProgramOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

using Colour = XWDScreen::Colour;

// The sample's colours ("#rrggbb" in its layouts and pictures).
inline constexpr Colour LinkColour{255, 170, 0};      // a page's link
inline constexpr Colour HoverColour{255, 255, 0};     // the link under the cursor
inline constexpr Colour InactiveColour{128, 112, 96}; // "titlemenu": "#807060", the entries named "placeholder-a"
inline constexpr Colour LogoColour{250, 210, 90};     // "loadinglogo.png": the maker's logo
inline constexpr Colour BarColour{230, 120, 30};      // "loadingbar": the progress bar

// Where the sample layouts put things on a 1024 x 768 screen (768 pixels to the unit).
// "loading scene.xnt": "AmbervaleLogo" 0.4 by 0.4 from 0.2 of the height, centred; the bar at 0.9 to
// 0.94 of the height.
inline constexpr std::array<int32_t, 4> Logo{360, 155, 305, 305}; // left, top, width, height
inline constexpr int32_t BarRow = 706;
// "title scene window.xnt": "Buttons" from 0.45 of the height, centred, 0.4 wide; the six lines of
// "MenuButtons" at an em of 0.05 are 44 pixels apart, the first centred at 378.
inline constexpr int32_t MenuLeft = 358;
inline constexpr int32_t MenuWidth = 308;
inline constexpr int32_t MenuRowHeight = 44;
inline constexpr int32_t MenuFirstRow = 378;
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
inline constexpr int32_t OptionsHeaderTop = 80;
inline constexpr int32_t OptionsHeaderBottom = 130;
inline constexpr std::array<int32_t, 2> OptionsCancel{628, 659};
// "difficulty box.xnt": 0.6 by 0.45 in the middle, "Message" from 0.07 below its top, "Buttons"
// 0.07 above its bottom; "DifficultyMsgBox"'s three choices in 0.03-em lines, two lines each.
inline constexpr std::array<int32_t, 2> DifficultyCentre{512, 384};
inline constexpr int32_t CheckBoxX = 310;
inline constexpr std::array<int32_t, 3> ChoiceRows{324, 378, 432}; // casual, normal, expert
inline constexpr std::array<int32_t, 2> ExpertChoice{500, 433};
inline constexpr std::array<int32_t, 2> DifficultyOK{312, 523};
// "message box.xnt": 0.5 by 0.25 in the middle, "Buttons" 0.07 above its bottom from 0.02 of its
// left: "Yes", "No", "Cancel" at an em of 0.03.
inline constexpr std::array<int32_t, 2> MessageBoxNo{395, 446};
// "game scene.xnt": the HUD band "HUDBand" along the bottom from 0.75 of the height, its brown
// frame showing between the pillars at 0.32 and 1.01 of the height; the view of the map above it,
// with the scene's panels and buttons over it.
inline constexpr int32_t HudTop = 580;
inline constexpr std::array<int32_t, 4> HudFrame{260, 590, 500, 160}; // left, top, width, height

// "load game scene.xnt" and "save game scene.xnt": the parchment 0.9 wide in the middle from 0.08
// of the height; "Files" 0.03 inside it from 0.11 down, its rows in 0.035-em lines; "Details" 0.47
// inside it from 0.43 down, its text "#202020", and "Screenshot" 0.3 square above it; "Activate" from 0.73 down with "activate" its first
// link.
inline constexpr int32_t FilesLeft = 189;
inline constexpr int32_t FirstFileRow = 107;
inline constexpr std::array<int32_t, 4> Screenshot{527, 84, 230, 230};
inline constexpr Colour ParchmentColour{216, 200, 160};
inline constexpr std::array<int32_t, 4> Details{527, 330, 307, 215};
inline constexpr Colour DetailsTextColour{32, 32, 32};
inline constexpr std::array<int32_t, 2> ActivateLink{550, 584};
// "message box.xnt"'s name box, 0.5 by 0.3 in the middle: its brown row of answers near its bottom.
inline constexpr std::array<int32_t, 4> NameBoxButtons{340, 450, 340, 30};
inline constexpr Colour AnswersColour{122, 90, 48};

inline bool Near(const Colour& a, const Colour& b, int tolerance = 6)
{
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance)
            return false;
    return true;
}

inline size_t CountNear(const XWDScreen& screen, const std::array<int32_t, 4>& rect, const Colour& colour, int tolerance = 6)
{
    return screen.Count(static_cast<uint32_t>(rect[0]), static_cast<uint32_t>(rect[1]),
                        static_cast<uint32_t>(rect[2]), static_cast<uint32_t>(rect[3]),
                        [&colour, tolerance](const Colour& pixel) { return Near(pixel, colour, tolerance); });
}

// The entry's line of the menu.
inline std::array<int32_t, 4> MenuLine(MenuEntry entry)
{
    return {MenuLeft, MenuRow(entry) - 14, MenuWidth, 28};
}

// How the entry reads: 'a' in the link colour or under the cursor, 'p' in the inactive colour, '-'
// not shown.
inline char EntryState(const XWDScreen& screen, MenuEntry entry)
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
inline std::string MenuStates(const XWDScreen& screen)
{
    std::string states;
    for (int entry = 0; entry < MenuEntryCount; ++entry)
        states += EntryState(screen, static_cast<MenuEntry>(entry));
    return states;
}

// "checked.png" and "checkedlit.png" are red inside, the unchecked pictures dark.
inline bool IsChecked(const XWDScreen& screen, int32_t row)
{
    const Colour inside = screen.At(CheckBoxX, static_cast<uint32_t>(row));
    return inside[0] > 150 && inside[1] < 110 && inside[2] < 110;
}

inline size_t BarLength(const XWDScreen& screen)
{
    return CountNear(screen, {0, BarRow, ScreenWidth, 1}, BarColour);
}

// The game scene: its view above and its HUD band with the brown frame below.
inline bool GameShown(const XWDScreen& screen)
{
    const size_t brown = screen.Count(static_cast<uint32_t>(HudFrame[0]), static_cast<uint32_t>(HudFrame[1]),
                                      static_cast<uint32_t>(HudFrame[2]), static_cast<uint32_t>(HudFrame[3]),
                                      [](const Colour& pixel)
                                      { return pixel[0] < 160 && pixel[0] > pixel[1] && pixel[1] > pixel[2] && pixel[0] >= pixel[2] + 30; });
    return brown > static_cast<size_t>(HudFrame[2] * HudFrame[3]) * 4 / 5 &&
           screen.DistinctColours(0, HudTop, ScreenWidth, ScreenHeight - HudTop) > 8 &&
           screen.DistinctColours(0, 0, ScreenWidth, HudTop) > 4;
}

// Puts the game's cursor on the point and clicks once the link there shows that it is under the
// cursor; a movement the program missed is made again from the corner.
inline void ClickLink(const ProgramOnVirtualDisplay& display, GameCursor& cursor, int32_t x, int32_t y)
{
    const std::array<int32_t, 4> around{x - 60, y - 14, 120, 28};
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        cursor.MoveTo(x, y);
        if (WaitUntil([&] { return CountNear(display.Screen(), around, HoverColour) > 20; }, std::chrono::seconds(5)))
        {
            display.ClickHere();
            return;
        }
        cursor.Reset();
    }
    ADD_FAILURE() << "the link at " << x << ", " << y << " never showed the cursor over it";
}

inline void ClickEntry(const ProgramOnVirtualDisplay& display, GameCursor& cursor, MenuEntry entry)
{
    ClickLink(display, cursor, 512, MenuRow(entry));
}
