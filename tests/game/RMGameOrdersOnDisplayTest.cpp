// The built game program on a virtual display, driven with real pointer events as a player would: the
// sample campaign started from its command line; a left click on one of the player's brigades selects
// it; a right drag turns the camera without giving an order; a right click on open ground gives it a
// "move" order and it walks there; the quest log's key opens the quest log and Escape closes it; the
// key "1" recalls the campaign's selection group 1; the HUD's details panel and command grid show for
// it, and a click on the grid's "camp" button makes it camp. Where the brigades stand on the screen,
// what became of them and what the HUD shows is read from the program's state report ("state.txt",
// written while QUENDRAL_STATE_REPORT is set).
#include "game/GameOrdersOnDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace
{
using std::chrono::seconds;

class RMGameOrdersOnDisplay : public GameOrdersOnDisplay
{
};

TEST_F(RMGameOrdersOnDisplay, ShouldSelectByClickTurnByRightDragAndOrderAMoveByRightClick)
{
    StartCampaignAtUnitPicking();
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
        // Each step of the drag waits until the game has seen the cursor there, so that a busy machine
        // cannot fold the whole drag into one frame.
        const auto seen = [this](int32_t x, int32_t y)
        {
            WaitForState([x, y](const GameState& state) { return state.cursor.x == x && state.cursor.y == y; },
                         seconds(10));
        };
        m_cursor.MoveTo(ground->x, ground->y);
        seen(ground->x, ground->y);
        m_display.PressHere(RightButton);
        for (int32_t step = 1; step <= 6; ++step)
        {
            m_cursor.MoveTo(ground->x + 20 * step, ground->y);
            seen(ground->x + 20 * step, ground->y);
        }
        m_display.ReleaseHere(RightButton);
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state)
            {
                const BrigadeState* brigade = state.Find(ours);
                return brigade != nullptr &&
                       std::hypot(brigade->unit.x - before.x, brigade->unit.y - before.y) > 30.0;
            },
            seconds(30)))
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

    // The quest log's key opens the quest log in its place in the row, and Escape closes it again
    // and leaves the selection as it was.
    const auto open = [](const GameState& state, const std::string& dialog)
    { return std::find(state.dialogs.begin(), state.dialogs.end(), dialog) != state.dialogs.end(); };
    m_display.Key("l");
    EXPECT_TRUE(WaitForState([&](const GameState& state) { return open(state, "RMQuestWindow"); }, seconds(20)))
        << "the quest log did not open\n"
        << Diagnosis();
    m_display.Key("Escape");
    EXPECT_TRUE(WaitForState([](const GameState& state) { return state.dialogs.empty(); }, seconds(20)))
        << "Escape left a dialog open\n"
        << Diagnosis();
    ASSERT_NE(nullptr, m_last.Find(ours));
    EXPECT_TRUE(m_last.Find(ours)->selected) << Diagnosis();

    // The key "1" recalls the campaign's selection group 1: the two lines by the gate, and only them.
    constexpr uint32_t GroupOne[] = {69633, 69634};
    m_display.Key("1");
    EXPECT_TRUE(WaitForState(
        [&](const GameState& state)
        {
            for (const BrigadeState& brigade : state.brigades)
                if (brigade.selected != (std::find(std::begin(GroupOne), std::end(GroupOne), brigade.id) !=
                                         std::end(GroupOne)))
                    return false;
            return true;
        },
        seconds(20)))
        << "the key 1 did not recall selection group 1\n"
        << Diagnosis();

    // The HUD follows the selection: Escape clears it and hides the details panel and the command
    // grid; "1" recalls the group again and both show, the details title in its rectangle and the
    // grid's cells with their commands, "camp" among them; a click on the "camp" button makes both
    // brigades of the group camp, and that cell then offers "campbreak".
    {
        const auto noneSelected = [](const GameState& state)
        {
            for (const BrigadeState& brigade : state.brigades)
                if (brigade.selected)
                    return false;
            return true;
        };
        const auto gridEmpty = [](const GameState& state)
        {
            for (const GridCellState& cell : state.grid)
                if (cell.button.shown)
                    return false;
            return true;
        };
        m_display.Key("Escape");
        ASSERT_TRUE(WaitForState([&](const GameState& state)
                                 { return noneSelected(state) && !state.details.shown && gridEmpty(state); },
                                 seconds(20)))
            << "Escape did not clear the selection, the details panel and the grid\n"
            << Diagnosis();

        m_display.Key("1");
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state)
            {
                const GridCellState* camp = state.FindCommand("camp");
                return !noneSelected(state) && state.details.shown && state.details.width > 0 &&
                       state.details.height > 0 && camp != nullptr && camp->button.width > 0 &&
                       camp->button.height > 0;
            },
            seconds(20)))
            << "the details panel and the grid did not show for group 1\n"
            << Diagnosis();
        const GridCellState* camp = m_last.FindCommand("camp");
        ASSERT_NE(nullptr, camp) << Diagnosis();
        const Point button = camp->button.Middle();
        m_cursor.Reset();
        m_cursor.MoveTo(button.x, button.y);
        ASSERT_TRUE(WaitForState([&](const GameState& state)
                                 { return state.cursor.x == button.x && state.cursor.y == button.y; },
                                 seconds(20)))
            << Diagnosis();
        m_display.ClickHere(LeftButton);
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state)
            {
                for (const uint32_t id : GroupOne)
                    if (state.Find(id) == nullptr || state.Find(id)->command != "camp")
                        return false;
                return state.FindCommand("campbreak") != nullptr;
            },
            seconds(30)))
            << "the camp button gave no camp order\n"
            << Diagnosis();
    }

    // The HUD's shortcut and tooltip, read from the report's "hud" line.
    {
        struct Hud
        {
            uint32_t details = 0;
            bool tooltip = false;
            std::array<int32_t, 4> box{};
            std::array<int32_t, 4> pause{};
        };
        const auto readHud = [this]() -> std::optional<Hud>
        {
            std::istringstream lines(ReadWholeFile(m_game.Path() / "state.txt"));
            std::string line;
            while (std::getline(lines, line))
            {
                std::istringstream words(line);
                std::string head;
                std::string word;
                Hud hud;
                int tooltip = 0;
                words >> head;
                if (head != "hud")
                    continue;
                words >> word >> hud.details >> word >> tooltip;
                for (int32_t& value : hud.box)
                    words >> value;
                int pauseShown = 0;
                words >> word >> pauseShown;
                for (int32_t& value : hud.pause)
                    words >> value;
                hud.tooltip = tooltip != 0;
                if (words.fail())
                    return std::nullopt;
                return hud;
            }
            return std::nullopt;
        };
        Hud hud;
        // Waits for the "hud" line to pass the test; the brigades' report is read again for the messages.
        const auto waitForHud = [&](const std::function<bool(const Hud&)>& test)
        {
            if (std::optional<GameState> state = State())
                m_last = *state;
            return WaitUntil(
                [&]
                {
                    const std::optional<Hud> now = readHud();
                    if (now)
                        hud = *now;
                    return now && test(*now);
                },
                seconds(20));
        };

        // "SelectKing" ("k") selects the campaign's king, tag "king", and the details panel shows him.
        constexpr uint32_t King = 69637;
        ASSERT_TRUE(waitForHud([](const Hud&) { return true; })) << "no hud line\n" << Diagnosis();
        const uint32_t shownBefore = hud.details;
        m_display.Key("k");
        EXPECT_TRUE(WaitForState([](const GameState& state)
                                 { return state.Find(King) != nullptr && state.Find(King)->selected; }))
            << "the key k did not select the king\n"
            << Diagnosis();
        EXPECT_TRUE(waitForHud([](const Hud& now) { return now.details == King; }))
            << "the details panel shows " << hud.details << " (before the key " << shownBefore
            << "), not the king\n"
            << Diagnosis();

        // The pointer resting on "Pause" opens its tooltip beside it: the box starts at the cursor's
        // column, just below the cursor or, near the bottom, ending just above it.
        ASSERT_TRUE(waitForHud([](const Hud& now) { return now.pause[2] > 0; })) << Diagnosis();
        const int32_t x = hud.pause[0] + hud.pause[2] / 2;
        const int32_t y = hud.pause[1] + hud.pause[3] / 2;
        m_cursor.MoveTo(x, y);
        // The box of whatever the pointer rested on before may still be up: wait for one that opens
        // at the pointer's column.
        EXPECT_TRUE(waitForHud([x](const Hud& now) { return now.tooltip && std::abs(now.box[0] - x) <= 2; }))
            << "no tooltip over the Pause button at " << x << ", " << y << "\n"
            << Diagnosis();
        EXPECT_NEAR(x, hud.box[0], 2) << "the box starts at the cursor's column";
        const bool below = std::abs(hud.box[1] - (y + ScreenHeight / 20)) <= 2;
        const int32_t bottom = hud.box[1] + hud.box[3];
        const bool above = bottom <= y && bottom >= y - ScreenHeight / 20;
        EXPECT_TRUE(below || above) << "the box at " << hud.box[1] << " to " << bottom
                                    << " for the cursor at " << y;
    }
}
} // namespace
