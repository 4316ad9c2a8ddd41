// The built game program on a virtual display, driven with real pointer events as a player would: the
// sample campaign started from its command line; a left click on one of the player's brigades selects
// it; a right drag turns the camera without giving an order; a right click on open ground gives it a
// "move" order and it walks there. Where
// the brigades stand on the screen and what became of them is read from the program's state report
// ("state.txt", written while QUENDRAL_STATE_REPORT is set).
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

namespace
{
namespace fs = std::filesystem;
using std::chrono::seconds;

// The buttons of xdotool.
constexpr int32_t LeftButton = 1;
constexpr int32_t RightButton = 3;
constexpr int32_t WheelUp = 4;

// The part of the screen where the map shows, clear of the top notices, the screen's edges and the
// HUD band from 0.75 of the height down; the game says where its panels cover the map.
constexpr std::array<int32_t, 4> ViewArea{40, 60, ScreenWidth - 40, 540}; // left, top, right, bottom

// Near this height and above, a click picks brigades by their formation's outline; below it by
// their units, which is where a click aims.
constexpr float UnitPickHeight = 20.0f;

// The settings of the fixture, with the edge pan off: the test parks the cursor in the screen's
// corner, which must not move the camera.
constexpr const char* SettingsWithoutEdgePan = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>"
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
    std::string command;
    double mapX = 0.0;
    double mapY = 0.0;
    // Its centre on the ground, and the middle of its first unit's picking box, on the screen; and
    // whether that unit lies in the view.
    Point centre;
    Point unit;
    bool unitShown = false;
};

struct GameState
{
    Point cursor;
    bool overWorld = false;
    double mouseX = 0.0;
    double mouseY = 0.0;
    double cameraHeight = 0.0;
    std::vector<BrigadeState> brigades;

    const BrigadeState* Find(uint32_t id) const
    {
        for (const BrigadeState& brigade : brigades)
            if (brigade.id == id)
                return &brigade;
        return nullptr;
    }
};

// The report's text read back; none while it is missing or holds no view yet.
std::optional<GameState> ParseState(const std::string& text)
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
        if (head == "cursor")
            words >> state.cursor.x >> state.cursor.y;
        else if (head == "view")
        {
            std::string word;
            int over = 0;
            words >> word >> over >> word >> state.mouseX >> state.mouseY >> word >> state.cameraHeight;
            state.overWorld = over != 0;
            viewSeen = !words.fail();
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

bool InView(const Point& point)
{
    return point.x >= ViewArea[0] && point.x <= ViewArea[2] && point.y >= ViewArea[1] &&
           point.y <= ViewArea[3];
}

double Distance(double x0, double y0, double x1, double y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

class RMGameOrdersOnDisplay : public GameProgramOnDisplay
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

    // The last report's brigades, for the messages of a failed wait.
    std::string Diagnosis() const
    {
        std::ostringstream out;
        out << "cursor " << m_last.cursor.x << " " << m_last.cursor.y << ", over the world "
            << m_last.overWorld << ", camera height " << m_last.cameraHeight << "\n";
        for (const BrigadeState& brigade : m_last.brigades)
            out << "brigade " << brigade.id << (brigade.player ? " ours" : " theirs") << " selected "
                << brigade.selected << " hovered " << brigade.hovered << " seen " << brigade.seen
                << " command " << brigade.command << " at " << brigade.mapX << ", " << brigade.mapY
                << " unit on screen " << brigade.unit.x << ", " << brigade.unit.y << "\n";
        return out.str() + m_display.ErrorOutput();
    }

    // Puts the cursor on the brigade's first unit, following it while it walks, until the game
    // shows the brigade under the cursor.
    bool PointAt(uint32_t id)
    {
        // The cursor is moved by steps from where it is believed to be; a step the program missed
        // (a busy machine, a camera drag that took the pointer along) would leave the two apart for
        // good, so a cursor the game reports elsewhere for a while is put back in its corner first.
        int32_t apart = 0;
        return WaitForState(
            [&](const GameState& state)
            {
                const BrigadeState* brigade = state.Find(id);
                if (brigade == nullptr || !brigade->unitShown || !InView(brigade->unit))
                    return false;
                const bool where = state.cursor.x == m_cursor.X() && state.cursor.y == m_cursor.Y();
                if (brigade->hovered && where)
                    return true;
                if (!where && ++apart % 10 == 0)
                    m_cursor.Reset();
                m_cursor.MoveTo(brigade->unit.x, brigade->unit.y);
                return false;
            });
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
                        seconds(5));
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

    // Starts the campaign, waits for the game scene with the player's brigades in view, and zooms
    // in one notch at a time until clicks pick single units.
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
        m_cursor.MoveTo(ScreenWidth / 2, (ViewArea[1] + ViewArea[3]) / 2);
        for (int notch = 0; notch < 4 && m_last.cameraHeight >= UnitPickHeight; ++notch)
        {
            m_display.ClickHere(WheelUp);
            // The zoom coasts for a while: the height is read once it has stood still for half a second.
            double height = -1.0;
            int32_t still = 0;
            WaitForState(
                [&](const GameState& state)
                {
                    still = state.cameraHeight == height ? still + 1 : 0;
                    height = state.cameraHeight;
                    return still >= 5;
                },
                seconds(10));
        }
        ASSERT_LT(m_last.cameraHeight, UnitPickHeight) << Diagnosis();
    }

    // One of the player's brigades with a unit in view, left-clicked until it is selected; 0 when
    // none could be.
    uint32_t SelectOneOfOurs()
    {
        std::optional<GameState> state = State();
        if (!state)
            return 0;
        for (const BrigadeState& brigade : state->brigades)
        {
            if (!brigade.player || brigade.dummy || brigade.units == 0 || !brigade.unitShown ||
                !InView(brigade.unit) || !PointAt(brigade.id))
                continue;
            m_display.ClickHere(LeftButton);
            const uint32_t id = brigade.id;
            if (WaitForState([id](const GameState& now)
                             { return now.Find(id) != nullptr && now.Find(id)->selected; },
                             seconds(10)))
                return id;
        }
        return 0;
    }

    GameCursor m_cursor{m_display};
    GameState m_last;
};

TEST_F(RMGameOrdersOnDisplay, ShouldSelectByClickTurnByRightDragAndOrderAMoveByRightClick)
{
    StartCampaign();
    if (HasFatalFailure())
        return;

    // A left click on one of our brigades selects it, and it alone.
    const uint32_t ours = SelectOneOfOurs();
    ASSERT_NE(0u, ours) << "no brigade of the player's could be selected by a click\n" << Diagnosis();
    for (const BrigadeState& brigade : m_last.brigades)
        EXPECT_EQ(brigade.id == ours, brigade.selected) << "brigade " << brigade.id;

    // A right drag over open ground turns the camera: the paused brigade moves on the screen, and
    // it is given no order.
    {
        const Point before = m_last.Find(ours)->unit;
        const std::optional<Point> ground = GroundTowardsEnemy(ours);
        ASSERT_TRUE(ground.has_value()) << Diagnosis();
        m_cursor.MoveTo(ground->x, ground->y);
        m_display.PressHere(RightButton);
        for (int32_t step = 1; step <= 6; ++step)
            m_cursor.MoveTo(ground->x + 20 * step, ground->y);
        m_display.ReleaseHere(RightButton);
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state)
            {
                const BrigadeState* brigade = state.Find(ours);
                return brigade != nullptr &&
                       std::hypot(brigade->unit.x - before.x, brigade->unit.y - before.y) > 30.0;
            },
            seconds(10)))
            << "the view did not turn\n"
            << Diagnosis();
        EXPECT_EQ("-", m_last.Find(ours)->command) << Diagnosis();
        EXPECT_TRUE(m_last.Find(ours)->selected);
        // The camera may have taken the cursor along: it is put back in a known place.
        m_cursor.Reset();
    }

    // A right click on open ground towards the enemy: "move".
    ASSERT_TRUE(PointAt(ours)) << Diagnosis();
    const BrigadeState start = *m_last.Find(ours);
    const std::optional<Point> ground = GroundTowardsEnemy(ours);
    ASSERT_TRUE(ground.has_value()) << Diagnosis();
    m_cursor.MoveTo(ground->x, ground->y);
    ASSERT_TRUE(WaitForState(
        [&](const GameState& state)
        {
            if (!state.overWorld || state.cursor.x != ground->x || state.cursor.y != ground->y)
                return false;
            for (const BrigadeState& brigade : state.brigades)
                if (brigade.hovered)
                    return false;
            return true;
        }))
        << Diagnosis();
    const double targetX = m_last.mouseX;
    const double targetY = m_last.mouseY;
    const double away = Distance(start.mapX, start.mapY, targetX, targetY);
    m_display.ClickHere(RightButton);
    EXPECT_TRUE(WaitForState([ours](const GameState& state)
                             { return state.Find(ours) != nullptr && state.Find(ours)->command == "move"; }))
        << "no move order\n"
        << Diagnosis();

    // The game was paused at the start: "p" lets it run, and the brigade walks towards the point.
    m_display.Key("p");
    EXPECT_TRUE(WaitForState(
        [&](const GameState& state)
        {
            const BrigadeState* brigade = state.Find(ours);
            return brigade != nullptr &&
                   Distance(brigade->mapX, brigade->mapY, targetX, targetY) < away - 2.0;
        },
        seconds(40)))
        << "the brigade did not come nearer to " << targetX << ", " << targetY << " from " << away
        << " away\n"
        << Diagnosis();
}
} // namespace
