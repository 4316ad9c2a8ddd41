// GameOrdersOnDisplay: the fixture of the program tests that give orders as a player would: the
// sample campaign started with the state report on, its brigades, the details panel and the command
// grid read back from "state.txt", the
// game's cursor put on a brigade or on open ground, and a brigade of the player selected by a click.
#pragma once

#include "game/GameCursorOnDisplay.h"
#include "game/GameProgramOnDisplay.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The buttons of xdotool.
inline constexpr int32_t LeftButton = 1;
inline constexpr int32_t RightButton = 3;
inline constexpr int32_t WheelUp = 4;

// The part of the screen where the map shows, clear of the top notices, the screen's edges and the
// HUD band from 0.75 of the height down; the game says where its panels cover the map.
inline constexpr std::array<int32_t, 4> ViewArea{40, 60, ScreenWidth - 40, 540}; // left, top, right, bottom

// Near this height and above, a click picks brigades by their formation's outline; below it by
// their units, which is where a click aims.
inline constexpr float UnitPickHeight = 20.0f;

// The settings of the fixture, with the edge pan off: the test parks the cursor in the screen's
// corner, which must not move the camera.
inline constexpr const char* SettingsWithoutEdgePan = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>"
                                               "<Resolution><x>1024</x><y>768</y></Resolution>"
                                               "<WindowPos><x>0</x><y>0</y></WindowPos>"
                                               "<Windowed>true</Windowed>"
                                               "<EdgePanStyle>off</EdgePanStyle></Settings>\n";

struct Point
{
    int32_t x = 0;
    int32_t y = 0;
};

struct BrigadeState
{
    uint32_t id = 0;
    bool player = false;
    bool dummy = false;
    bool selected = false;
    bool hovered = false;
    bool seen = false;
    uint32_t units = 0;
    // Its live units neither dying nor dead.
    uint32_t fighting = 0;
    std::string command;
    double mapX = 0.0;
    double mapY = 0.0;
    // Its centre on the ground, and the middle of its first unit's picking box, on the screen; and
    // whether that unit lies in the view.
    Point centre;
    Point unit;
    bool unitShown = false;
};

// A window of the HUD as the report gives it: whether it is shown and its rectangle in pixels.
struct WindowState
{
    bool shown = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    Point Middle() const { return Point{left + width / 2, top + height / 2}; }
};

// A cell of the command grid: the command it holds ("-" for none) and its button.
struct GridCellState
{
    std::string command = "-";
    WindowState button;
};

// The context wheel as the report gives it: its state (3 open), current entry, centre in pixels and
// the command type of each direction ("-" for none) with the code that refuses it (0 allowed).
struct WheelState
{
    static constexpr uint32_t Open = 3;

    uint32_t state = 0;
    uint32_t current = 0;
    Point centre;
    std::array<std::string, 8> entries;
    std::array<uint32_t, 8> errors{};

    // The directions holding a command other than "cancel".
    std::vector<uint32_t> Choices() const
    {
        std::vector<uint32_t> choices;
        for (uint32_t index = 0; index < entries.size(); ++index)
            if (entries[index] != "-" && entries[index] != "cancel")
                choices.push_back(index);
        return choices;
    }
};

struct GameState
{
    // The count of reports written, one at most per drawn frame.
    uint64_t frame = 0;
    Point cursor;
    bool overWorld = false;
    double mouseX = 0.0;
    double mouseY = 0.0;
    double cameraHeight = 0.0;
    // The type names of the open dialogs, in slot order.
    std::vector<std::string> dialogs;
    // The details panel's title and the command grid's cells.
    WindowState details;
    std::array<GridCellState, 9> grid;
    // The drag-selection box, the HUD's bottom frame strip and the context wheel.
    WindowState drag;
    WindowState frameBottom;
    WheelState wheel;
    std::vector<BrigadeState> brigades;

    // The grid's cell holding that command with its button shown; none when there is none.
    const GridCellState* FindCommand(const std::string& command) const
    {
        for (const GridCellState& cell : grid)
            if (cell.command == command && cell.button.shown)
                return &cell;
        return nullptr;
    }

    const BrigadeState* Find(uint32_t id) const
    {
        for (const BrigadeState& brigade : brigades)
            if (brigade.id == id)
                return &brigade;
        return nullptr;
    }
};

// "<0|1> <left> <top> <width> <height>" of a window's line.
inline WindowState ParseWindow(std::istream& words)
{
    WindowState window;
    int shown = 0;
    words >> shown >> window.left >> window.top >> window.width >> window.height;
    window.shown = shown != 0;
    return window;
}

// The report's text read back; none while it is missing or holds no view yet.
inline std::optional<GameState> ParseState(const std::string& text)
{
    GameState state;
    bool viewSeen = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "frame")
            words >> state.frame;
        else if (head == "cursor")
            words >> state.cursor.x >> state.cursor.y;
        else if (head == "view")
        {
            std::string word;
            int over = 0;
            words >> word >> over >> word >> state.mouseX >> state.mouseY >> word >> state.cameraHeight;
            state.overWorld = over != 0;
            viewSeen = !words.fail();
        }
        else if (head == "dialogs")
        {
            std::string name;
            while (words >> name)
                state.dialogs.push_back(name);
        }
        else if (head == "details")
            state.details = ParseWindow(words);
        else if (head == "grid")
        {
            size_t slot = state.grid.size();
            std::string command;
            words >> slot >> command;
            if (!words.fail() && slot < state.grid.size())
                state.grid[slot] = GridCellState{command, ParseWindow(words)};
        }
        else if (head == "drag")
            state.drag = ParseWindow(words);
        else if (head == "framebottom")
            state.frameBottom = ParseWindow(words);
        else if (head == "wheel")
        {
            words >> state.wheel.state >> state.wheel.current >> state.wheel.centre.x >> state.wheel.centre.y;
            for (size_t index = 0; index < state.wheel.entries.size(); ++index)
                words >> state.wheel.entries[index] >> state.wheel.errors[index];
        }
        else if (head == "brigade")
        {
            BrigadeState brigade;
            words >> brigade.id;
            std::string key;
            int flag = 0;
            while (words >> key)
            {
                if (key == "map")
                    words >> brigade.mapX >> brigade.mapY;
                else if (key == "screen")
                    words >> brigade.centre.x >> brigade.centre.y >> flag;
                else if (key == "unit")
                {
                    words >> brigade.unit.x >> brigade.unit.y >> flag;
                    brigade.unitShown = flag != 0;
                }
                else if (key == "command")
                    words >> brigade.command;
                else if (key == "units")
                    words >> brigade.units;
                else if (key == "fighting")
                    words >> brigade.fighting;
                else if (words >> flag)
                {
                    if (key == "player")
                        brigade.player = flag != 0;
                    else if (key == "dummy")
                        brigade.dummy = flag != 0;
                    else if (key == "selected")
                        brigade.selected = flag != 0;
                    else if (key == "hovered")
                        brigade.hovered = flag != 0;
                    else if (key == "seen")
                        brigade.seen = flag != 0;
                }
            }
            state.brigades.push_back(brigade);
        }
    }
    if (!viewSeen)
        return std::nullopt;
    return state;
}

inline bool InView(const Point& point)
{
    return point.x >= ViewArea[0] && point.x <= ViewArea[2] && point.y >= ViewArea[1] &&
           point.y <= ViewArea[3];
}

inline double Distance(double x0, double y0, double x1, double y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

class GameOrdersOnDisplay : public GameProgramOnDisplay
{
protected:
    void SetUp() override
    {
        GameProgramOnDisplay::SetUp();
        if (HasFatalFailure())
            return;
        m_home.Write(std::string("config/") + SettingsFolder + "/Settings.xml", SettingsWithoutEdgePan);
        m_environment.Set("QUENDRAL_STATE_REPORT", "1");
    }

    using seconds = std::chrono::seconds;

    std::optional<GameState> State() const { return ParseState(ReadWholeFile(m_game.Path() / "state.txt")); }

    // Waits until the report passes the test; the last report read is kept for the messages.
    bool WaitForState(const std::function<bool(const GameState&)>& test, seconds limit = seconds(20))
    {
        return WaitUntil(
            [&]
            {
                std::optional<GameState> state = State();
                if (!state)
                    return false;
                m_last = *state;
                return test(*state);
            },
            limit);
    }

    // Waits until the game has written two more reports, and so drawn two more frames, than when
    // asked: whatever was sent to it before has been taken in.
    bool WaitForFrames()
    {
        const std::optional<GameState> now = State();
        const uint64_t seen = now ? now->frame : m_last.frame;
        return WaitForState([seen](const GameState& state) { return state.frame >= seen + 2; }, seconds(20));
    }

    // The last report's brigades, for the messages of a failed wait.
    std::string Diagnosis() const
    {
        std::ostringstream out;
        out << "cursor " << m_last.cursor.x << " " << m_last.cursor.y << ", over the world "
            << m_last.overWorld << ", camera height " << m_last.cameraHeight << ", dialogs";
        for (const std::string& dialog : m_last.dialogs)
            out << " " << dialog;
        out << "\ndetails " << m_last.details.shown << " at " << m_last.details.left << ", "
            << m_last.details.top << " size " << m_last.details.width << " x " << m_last.details.height
            << "\ngrid";
        for (const GridCellState& cell : m_last.grid)
            out << " " << cell.command << (cell.button.shown ? "" : "(hidden)");
        out << "\ndrag " << m_last.drag.shown << " at " << m_last.drag.left << ", " << m_last.drag.top
            << " size " << m_last.drag.width << " x " << m_last.drag.height << "\nwheel state "
            << m_last.wheel.state << " current " << m_last.wheel.current << " at " << m_last.wheel.centre.x
            << ", " << m_last.wheel.centre.y << ":";
        for (size_t index = 0; index < m_last.wheel.entries.size(); ++index)
            out << " " << m_last.wheel.entries[index] << "/" << m_last.wheel.errors[index];
        out << "\n";
        for (const BrigadeState& brigade : m_last.brigades)
            out << "brigade " << brigade.id << (brigade.player ? " ours" : " theirs") << " selected "
                << brigade.selected << " hovered " << brigade.hovered << " seen " << brigade.seen
                << " command " << brigade.command << " at " << brigade.mapX << ", " << brigade.mapY
                << " unit on screen " << brigade.unit.x << ", " << brigade.unit.y << "\n";
        return out.str() + m_display.ErrorOutput();
    }

    // Puts the cursor on the brigade's first unit, following it while it walks, until the game
    // shows the brigade under the cursor.
    bool PointAt(uint32_t id, seconds limit = seconds(20))
    {
        // The cursor is moved by steps from where it is believed to be; a step the program missed
        // (a busy machine, a camera drag that took the pointer along) would leave the two apart for
        // good, so a cursor the game reports elsewhere for a while is put back in its corner first.
        // "A while" is measured in time, not in polls: on a loaded machine a frame, and so the
        // report, can take longer than a second, and resetting sooner would never let it catch up.
        constexpr std::chrono::seconds ApartFor(5);
        std::optional<std::chrono::steady_clock::time_point> apartSince;
        // A unit under one of the game's panels cannot be pointed at: the wait ends with a failure as
        // soon as the game reports the cursor on it and not over the world.
        bool covered = false;
        const bool answered = WaitForState(
            [&](const GameState& state)
            {
                const BrigadeState* brigade = state.Find(id);
                if (brigade == nullptr || !brigade->unitShown || !InView(brigade->unit))
                    return false;
                const bool where = state.cursor.x == m_cursor.X() && state.cursor.y == m_cursor.Y();
                if (brigade->hovered && where)
                    return true;
                if (where && !state.overWorld && state.cursor.x == brigade->unit.x &&
                    state.cursor.y == brigade->unit.y)
                {
                    covered = true;
                    return true;
                }
                const auto now = std::chrono::steady_clock::now();
                if (where)
                    apartSince.reset();
                else if (!apartSince)
                    apartSince = now;
                else if (now - *apartSince > ApartFor)
                {
                    m_cursor.Reset();
                    apartSince.reset();
                }
                m_cursor.MoveTo(brigade->unit.x, brigade->unit.y);
                return false;
            },
            limit);
        return answered && !covered;
    }

    // Open ground near the start: a point of the view at least `clear` pixels from every brigade's
    // unit, searched outward, where the game reports the cursor over the world with nothing under
    // it. The cursor is left there; none when no such point answers.
    std::optional<Point> FindGround(Point start, int32_t clear)
    {
        constexpr int32_t Tries = 12;
        int32_t tried = 0;
        for (int32_t radius = 0; radius <= 300; radius += 30)
            for (int32_t dx = -radius; dx <= radius; dx += 30)
                for (int32_t dy : {-radius, radius})
                {
                    const Point point{start.x + dx, start.y + dy};
                    if (!InView(point) || tried >= Tries)
                        continue;
                    bool free = true;
                    for (const BrigadeState& brigade : m_last.brigades)
                        if (brigade.unitShown && std::abs(brigade.unit.x - point.x) < clear &&
                            std::abs(brigade.unit.y - point.y) < clear)
                            free = false;
                    if (!free)
                        continue;
                    ++tried;
                    m_cursor.MoveTo(point.x, point.y);
                    bool ground = false;
                    WaitForState(
                        [&](const GameState& state)
                        {
                            if (state.cursor.x != point.x || state.cursor.y != point.y)
                                return false;
                            ground = state.overWorld;
                            for (const BrigadeState& brigade : state.brigades)
                                ground = ground && !brigade.hovered;
                            return true;
                        },
                        seconds(20));
                    if (ground)
                        return point;
                }
        return std::nullopt;
    }

    // Open ground half way from the brigade's unit to the nearest brigade of another faction on the
    // screen: outside the city that stands beside the player's brigades, where a move may go.
    std::optional<Point> GroundTowardsEnemy(uint32_t ours)
    {
        const GameState state = m_last;
        const BrigadeState* brigade = state.Find(ours);
        if (brigade == nullptr)
            return std::nullopt;
        const BrigadeState* nearest = nullptr;
        for (const BrigadeState& other : state.brigades)
            if (!other.player &&
                (nearest == nullptr ||
                 std::hypot(other.mapX - brigade->mapX, other.mapY - brigade->mapY) <
                     std::hypot(nearest->mapX - brigade->mapX, nearest->mapY - brigade->mapY)))
                nearest = &other;
        if (nearest == nullptr)
            return std::nullopt;
        return FindGround(
            Point{(brigade->unit.x + nearest->centre.x) / 2, (brigade->unit.y + nearest->centre.y) / 2}, 50);
    }

    // Starts the campaign and waits for the game scene with the player's brigades in view.
    void StartCampaign()
    {
        m_display.Start(m_game.Path(), "./quendral resources/campaign.xml");
        ASSERT_TRUE(m_display.FindWindow(WindowTitle, seconds(60))) << m_display.ErrorOutput();
        ASSERT_TRUE(WaitForState(
            [](const GameState& state)
            {
                for (const BrigadeState& brigade : state.brigades)
                    if (brigade.player && brigade.unitShown)
                        return true;
                return false;
            },
            seconds(180)))
            << Diagnosis();
        m_display.FocusWindow();
        m_cursor.Reset();
    }

    // Zooms in one notch at a time until clicks pick single units.
    void ZoomToUnitPicking()
    {
        m_cursor.MoveTo(ScreenWidth / 2, (ViewArea[1] + ViewArea[3]) / 2);
        for (int notch = 0; notch < 4 && m_last.cameraHeight >= UnitPickHeight; ++notch)
        {
            const double before = m_last.cameraHeight;
            m_display.ClickHere(WheelUp);
            // The zoom coasts for a while: the height is read once it has left the height before the notch
            // and then stood still for two seconds and ten frames. Both: on a busy machine the report can
            // stay the same over several reads while a frame is drawn, and a frame can take longer than a
            // second; either alone would take a coasting zoom for a finished one and let the next notch
            // zoom past unit picking.
            WaitForState([&](const GameState& state) { return state.cameraHeight != before; }, seconds(30));
            double height = m_last.cameraHeight;
            uint64_t stillFrame = m_last.frame;
            auto stillSince = std::chrono::steady_clock::now();
            WaitForState(
                [&](const GameState& state)
                {
                    const auto now = std::chrono::steady_clock::now();
                    if (state.cameraHeight != height)
                    {
                        height = state.cameraHeight;
                        stillFrame = state.frame;
                        stillSince = now;
                    }
                    return now - stillSince >= std::chrono::seconds(2) && state.frame >= stillFrame + 10;
                },
                seconds(60));
        }
        ASSERT_LT(m_last.cameraHeight, UnitPickHeight) << Diagnosis();
    }

    // The campaign started and zoomed in until clicks pick single units; the caller stops on a fatal
    // failure.
    void StartCampaignAtUnitPicking()
    {
        StartCampaign();
        if (!HasFatalFailure())
            ZoomToUnitPicking();
    }

    // One of the player's brigades with a unit in view, left-clicked until it is selected; 0 when
    // none could be.
    uint32_t SelectOneOfOurs()
    {
        const std::optional<GameState> state = State();
        if (!state)
            return 0;
        m_last = *state;
        for (const BrigadeState& brigade : state->brigades)
            if (brigade.player && !brigade.dummy && brigade.units != 0 && Select(brigade.id))
                return brigade.id;
        return 0;
    }

    // The brigade left-clicked until it is selected; false when it could not be.
    bool Select(uint32_t id)
    {
        const BrigadeState* brigade = m_last.Find(id);
        if (brigade == nullptr || !brigade->unitShown || !InView(brigade->unit) || !PointAt(id))
            return false;
        m_display.ClickHere(LeftButton);
        return WaitForState([id](const GameState& now) { return now.Find(id) != nullptr && now.Find(id)->selected; },
                            seconds(10));
    }

    GameCursor m_cursor{m_display};
    GameState m_last;
};
