// The built game program on a virtual display, driven with real pointer events and keys as a player
// would, for what the pointer does on the world and on the HUD: over the bottom frame strip nothing is
// highlighted; a click on one of the player's brigades selects it, a click with Shift held ("GrabAdd")
// on another adds that one and a second on the first takes the first out of the selection again; a
// left drag across two of the player's brigades shows the drag box meanwhile and selects both; and the
// right button held over a brigade of the enemy opens the context wheel there, the mouse turns its
// pointer to the cancel entry, which gives nothing, and a still press and release gives the default
// entry's order. What the game shows is read from its state report ("state.txt").
#include "game/GameOrdersOnDisplay.h"
#include "game/hud/RMContextWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using std::chrono::seconds;

class RMGamePointerOnDisplay : public GameOrdersOnDisplay
{
protected:
    // The player's brigades that may be pointed at: not dummies, with units, the first in view, and
    // idle (the player's caravans, which keep to their routes, are left out of drag boxes).
    std::vector<uint32_t> OursInView() const
    {
        std::vector<uint32_t> ours;
        for (const BrigadeState& brigade : m_last.brigades)
            if (brigade.player && !brigade.dummy && brigade.command == "-" && brigade.units != 0 &&
                brigade.unitShown && InView(brigade.unit))
                ours.push_back(brigade.id);
        return ours;
    }

    // Whether the brigade is reported and selected.
    static bool IsSelected(const GameState& state, uint32_t id)
    {
        const BrigadeState* brigade = state.Find(id);
        return brigade != nullptr && brigade->selected;
    }

    // Whether exactly these brigades are selected.
    static bool SelectedAreExactly(const GameState& state, const std::vector<uint32_t>& ids)
    {
        for (const BrigadeState& brigade : state.brigades)
            if (brigade.selected != (std::find(ids.begin(), ids.end(), brigade.id) != ids.end()))
                return false;
        return true;
    }

    // Moves the game's cursor there and waits until the game has seen it there. A busy machine can make
    // the game miss a step of the pointer: then the cursor is taken to be where the game, at rest,
    // reports it, and moved on from there; the button held meanwhile stays held.
    bool CursorTo(const Point& point)
    {
        const auto there = [&point](const GameState& state)
        { return state.cursor.x == point.x && state.cursor.y == point.y; };
        for (int32_t attempt = 0; attempt < 3; ++attempt)
        {
            m_cursor.MoveTo(point.x, point.y);
            if (WaitForState(there, seconds(5)))
                return true;
            if (!WaitForFrames())
                return false;
            m_cursor.Assume(m_last.cursor.x, m_last.cursor.y);
        }
        return WaitForState(there, seconds(5));
    }

    // Whether the two brigades' units stand apart on the screen, so that a click on one is not on both.
    bool Apart(uint32_t a, uint32_t b) const
    {
        constexpr double Distance = 50.0;
        const Point& p = m_last.Find(a)->unit;
        const Point& q = m_last.Find(b)->unit;
        return std::hypot(p.x - q.x, p.y - q.y) >= Distance;
    }

    // Another of the player's brigades in view, apart from that one and not selected; 0 when none is.
    uint32_t OtherOfOursApart(uint32_t id) const
    {
        for (const uint32_t other : OursInView())
            if (other != id && !m_last.Find(other)->selected && Apart(id, other))
                return other;
        return 0;
    }

    // Two brigades and the drag box around them, from the press to the release.
    struct DragPlan
    {
        uint32_t first = 0;
        uint32_t second = 0;
        Point from;
        Point to;
    };
    // Drag boxes around two of the player's brigades whose units stand apart, nearest pairs first:
    // boxes 40, then 70, pixels beyond both units, inside the view clear of the HUD's top row, with
    // the corner where the press goes clear of every unit (a press on a brigade drags it).
    std::vector<DragPlan> PlanDrags() const
    {
        constexpr int32_t Top = 100;
        constexpr int32_t Clear = 30;
        const std::vector<uint32_t> ours = OursInView();
        std::vector<std::pair<double, DragPlan>> plans;
        for (const int32_t margin : {40, 70})
            for (size_t a = 0; a < ours.size(); ++a)
                for (size_t b = a + 1; b < ours.size(); ++b)
                {
                    const Point& p = m_last.Find(ours[a])->unit;
                    const Point& q = m_last.Find(ours[b])->unit;
                    const DragPlan plan{ours[a], ours[b],
                                        Point{std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin},
                                        Point{std::max(p.x, q.x) + margin, std::max(p.y, q.y) + margin}};
                    bool clear = InView(plan.from) && InView(plan.to) && plan.from.y >= Top;
                    for (const BrigadeState& brigade : m_last.brigades)
                        clear = clear && !(brigade.unitShown && std::abs(brigade.unit.x - plan.from.x) < Clear &&
                                           std::abs(brigade.unit.y - plan.from.y) < Clear);
                    if (clear && Apart(ours[a], ours[b]))
                        plans.emplace_back(std::hypot(p.x - q.x, p.y - q.y) + margin, plan);
                }
        std::stable_sort(plans.begin(), plans.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        std::vector<DragPlan> sorted;
        for (const auto& plan : plans)
            sorted.push_back(plan.second);
        return sorted;
    }

    // The first of the plans whose starting point the game sees as open ground, the cursor left there:
    // a brigade's formation reaches well past its unit, and a press on one of ours would move it.
    std::optional<DragPlan> StartOnGround(const std::vector<DragPlan>& plans)
    {
        for (const DragPlan& plan : plans)
        {
            if (!CursorTo(plan.from) || !WaitForFrames())
                return std::nullopt;
            bool ground = m_last.overWorld;
            for (const BrigadeState& brigade : m_last.brigades)
                ground = ground && !brigade.hovered;
            if (ground)
                return plan;
        }
        return std::nullopt;
    }

    // A left click with Shift held: "GrabAdd".
    void ShiftClickHere() const
    {
        m_display.KeyDown("Shift_L");
        m_display.ClickHere(LeftButton);
        m_display.KeyUp("Shift_L");
    }

    // A brigade of another faction whose unit lies in the view, well inside it; 0 when none does.
    uint32_t EnemyInView(const GameState& state) const
    {
        for (const BrigadeState& brigade : state.brigades)
            if (!brigade.player && brigade.seen && brigade.units != 0 && brigade.unitShown &&
                InView(brigade.unit) && brigade.unit.y > ViewArea[1] + 60)
                return brigade.id;
        return 0;
    }

    // Holds the "Up" key ("Pan" up) until a brigade of another faction stands well inside the view,
    // then waits for the camera to come to rest; that brigade, 0 when none came into view. The pan
    // goes by frames, and a loaded machine draws few of them a second.
    uint32_t PanToAnEnemy()
    {
        m_display.KeyDown("Up");
        const bool found =
            WaitForState([this](const GameState& state) { return EnemyInView(state) != 0; }, seconds(90));
        m_display.KeyUp("Up");
        if (!found)
            return 0;
        // At rest: the units' places on the screen the same over two seconds.
        const auto places = [](const GameState& state)
        {
            std::vector<std::pair<int32_t, int32_t>> units;
            for (const BrigadeState& brigade : state.brigades)
                units.emplace_back(brigade.unit.x, brigade.unit.y);
            return units;
        };
        auto before = places(m_last);
        auto stillSince = std::chrono::steady_clock::now();
        WaitForState(
            [&](const GameState& state)
            {
                const auto now = std::chrono::steady_clock::now();
                if (places(state) != before)
                {
                    before = places(state);
                    stillSince = now;
                }
                return now - stillSince >= seconds(2);
            },
            seconds(30));
        return EnemyInView(m_last);
    }

    // Holds the right button ("IssueOrder") at the cursor and waits for the wheel to open there.
    bool OpenWheel()
    {
        const Point pressed = m_last.cursor;
        m_display.PressHere(RightButton);
        return WaitForState(
            [&pressed](const GameState& state)
            {
                return state.wheel.state == WheelState::Open &&
                       std::abs(state.wheel.centre.x - pressed.x) <= 2 &&
                       std::abs(state.wheel.centre.y - pressed.y) <= 2;
            });
    }
};

TEST_F(RMGamePointerOnDisplay, ShouldSelectByClickShiftClickAndDragAndGiveOrdersThroughTheWheel)
{
    StartCampaignAtUnitPicking();
    if (HasFatalFailure())
        return;

    // Over the HUD's bottom frame strip the pointer is off the world and highlights nothing.
    {
        ASSERT_TRUE(WaitForState([](const GameState& state)
                                 { return state.frameBottom.shown && state.frameBottom.width > 0; }))
            << "no bottom frame strip\n"
            << Diagnosis();
        const Point strip = m_last.frameBottom.Middle();
        ASSERT_TRUE(CursorTo(strip)) << Diagnosis();
        EXPECT_FALSE(m_last.overWorld) << Diagnosis();
        for (const BrigadeState& brigade : m_last.brigades)
            EXPECT_FALSE(brigade.hovered)
                << "brigade " << brigade.id << " under the frame strip at " << strip.x << ", " << strip.y;
        m_cursor.Reset();
    }

    // A click selects one of ours; a click with Shift held ("GrabAdd") on another adds that one to the
    // selection, and on the first takes the first out of it again.
    const uint32_t ours = SelectOneOfOurs();
    ASSERT_NE(0u, ours) << "no brigade of the player's could be selected by a click\n" << Diagnosis();
    EXPECT_TRUE(SelectedAreExactly(m_last, {ours})) << Diagnosis();
    const uint32_t other = OtherOfOursApart(ours);
    ASSERT_NE(0u, other) << "no other brigade of the player's in view\n" << Diagnosis();
    ASSERT_TRUE(PointAt(other)) << Diagnosis();
    ShiftClickHere();
    EXPECT_TRUE(WaitForState([&](const GameState& state)
                             { return IsSelected(state, ours) && IsSelected(state, other); }))
        << "the click with Shift held did not add brigade " << other << " to the selection\n"
        << Diagnosis();
    ASSERT_TRUE(PointAt(ours)) << Diagnosis();
    ShiftClickHere();
    EXPECT_TRUE(WaitForState([&](const GameState& state)
                             { return !IsSelected(state, ours) && IsSelected(state, other); }))
        << "the click with Shift held did not take brigade " << ours << " out of the selection\n"
        << Diagnosis();

    // A left drag across two of ours standing apart: the drag box shows from the press to the cursor
    // while the button is held, and the release selects both (with whatever else the box holds) and
    // hides the box.
    {
        const std::vector<DragPlan> plans = PlanDrags();
        ASSERT_FALSE(plans.empty()) << "no two of the player's brigades apart in view\n" << Diagnosis();
        const std::optional<DragPlan> plan = StartOnGround(plans);
        ASSERT_TRUE(plan.has_value()) << "no drag around two of the player's brigades starts on open ground\n"
                                      << Diagnosis();
        const Point from = plan->from;
        const Point to = plan->to;
        m_display.PressHere(LeftButton);
        // The press is taken where the cursor stands before the cursor moves on.
        ASSERT_TRUE(WaitForFrames()) << Diagnosis();
        // By steps, each seen by the game, so that the box grows over several frames.
        constexpr int32_t Steps = 4;
        for (int32_t step = 1; step <= Steps; ++step)
        {
            const Point at{from.x + (to.x - from.x) * step / Steps, from.y + (to.y - from.y) * step / Steps};
            ASSERT_TRUE(CursorTo(at)) << Diagnosis();
        }
        // The box from the press to the cursor; the game rounds its corners to pixels.
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state)
            {
                const WindowState& box = state.drag;
                return box.shown && std::abs(box.left - from.x) <= 2 && std::abs(box.top - from.y) <= 2 &&
                       std::abs(box.left + box.width - to.x) <= 2 &&
                       std::abs(box.top + box.height - to.y) <= 2;
            },
            seconds(10)))
            << "no drag box from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y << "\n"
            << Diagnosis();
        m_display.ReleaseHere(LeftButton);
        EXPECT_TRUE(WaitForState(
            [&](const GameState& state) {
                return IsSelected(state, plan->first) && IsSelected(state, plan->second) && !state.drag.shown;
            }))
            << "the drag did not select brigades " << plan->first << " and " << plan->second << "\n"
            << Diagnosis();
        m_cursor.Reset();
    }

    // The wheel: with one of ours selected alone and the camera panned to a brigade of the enemy, the
    // right button held over that brigade opens the wheel around the cursor. Pushing the mouse towards
    // the cancel entry makes it the current one, and letting go there gives nothing; held again and let
    // go without moving, the wheel gives its default entry.
    ASSERT_TRUE(Select(ours)) << Diagnosis();
    ASSERT_TRUE(WaitForState([ours](const GameState& state) { return SelectedAreExactly(state, {ours}); }))
        << Diagnosis();
    const uint32_t enemy = PanToAnEnemy();
    ASSERT_NE(0u, enemy) << "no brigade of the enemy came into view\n" << Diagnosis();
    m_cursor.Reset();
    ASSERT_TRUE(PointAt(enemy)) << Diagnosis();
    ASSERT_TRUE(WaitForState([](const GameState& state) { return state.wheel.Choices().size() >= 2; }))
        << "the wheel offers fewer than two commands over brigade " << enemy << "\n"
        << Diagnosis();
    ASSERT_TRUE(OpenWheel()) << "the right button did not open the wheel at the cursor\n" << Diagnosis();
    const WheelState opened = m_last.wheel;
    constexpr uint32_t Cancel = RMContextWheel::CancelEntry;
    ASSERT_EQ("cancel", opened.entries[Cancel]) << Diagnosis();
    ASSERT_NE(Cancel, opened.current) << Diagnosis();
    // The mouse pushed down and to the right by steps until the wheel's pointer has left the dead zone
    // in that direction.
    const auto turned = [](const GameState& state) { return state.wheel.current == Cancel; };
    for (int32_t step = 0; step < 12 && !turned(m_last); ++step)
    {
        const VX5Vector& direction = RMContextWheel::Directions[Cancel];
        m_cursor.Nudge(static_cast<int32_t>(direction.x * 40.0f), static_cast<int32_t>(direction.y * 40.0f));
        WaitForState(turned, seconds(2));
    }
    ASSERT_TRUE(turned(m_last)) << "the mouse did not turn the wheel to its cancel entry\n" << Diagnosis();
    EXPECT_EQ(WheelState::Open, m_last.wheel.state) << Diagnosis();
    m_display.ReleaseHere(RightButton);
    EXPECT_TRUE(WaitForState([](const GameState& state) { return state.wheel.state != WheelState::Open; }))
        << "letting go did not close the wheel\n"
        << Diagnosis();
    ASSERT_TRUE(WaitForFrames()) << Diagnosis();
    EXPECT_EQ("-", m_last.Find(ours)->command) << "the cancel entry gave an order\n" << Diagnosis();
    // The mouse turned the wheel's pointer, not the game's cursor.
    EXPECT_NEAR(opened.centre.x, m_last.cursor.x, 2) << Diagnosis();
    EXPECT_NEAR(opened.centre.y, m_last.cursor.y, 2) << Diagnosis();

    ASSERT_TRUE(PointAt(enemy)) << Diagnosis();
    ASSERT_TRUE(OpenWheel()) << "the right button did not open the wheel again\n" << Diagnosis();
    const WheelState again = m_last.wheel;
    const std::string order = again.entries[again.current];
    ASSERT_NE("-", order) << Diagnosis();
    ASSERT_EQ(0u, again.errors[again.current]) << "the default entry is refused\n" << Diagnosis();
    // A moment held without moving, then let go: the default entry.
    ASSERT_TRUE(WaitForFrames()) << Diagnosis();
    EXPECT_EQ(again.current, m_last.wheel.current) << Diagnosis();
    m_display.ReleaseHere(RightButton);
    EXPECT_TRUE(WaitForState([&](const GameState& state)
                             { return state.Find(ours) != nullptr && state.Find(ours)->command == order; }))
        << "letting go did not give the default entry \"" << order << "\"\n"
        << Diagnosis();
    EXPECT_NE(WheelState::Open, m_last.wheel.state) << "the wheel closes as the order is given";
}
} // namespace
