// Tests of the context command wheel on the sample game's command definitions: its segments, the entries it keeps,
// the one-choice fast path and the open wheel's choice, the sounds and the queues of a release, the
// axis input, the hint ring's dots, the after-image and the gates of the order keys.
#include "game/hud/RMContextWheel.h"

#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Mode = RMContextWheel::Mode;
constexpr float Pi = std::numbers::pi_v<float>;

// A quad's centre, from the bounds of its six vertices.
VX5Vector CentreOf(const VX5EntityGUISpriteGroup::Quad& quad)
{
    // The bounds start from the first vertex, so no limit value is needed and the order of the
    // vertices does not matter. For a rectangle turned by some angle the middle of the bounds is
    // still its centre, because opposite corners mirror each other about it.
    float left = quad.positions[0][0];
    float right = left;
    float top = quad.positions[0][1];
    float bottom = top;
    for (const auto& vertex : quad.positions)
    {
        left = std::min(left, vertex[0]);
        right = std::max(right, vertex[0]);
        top = std::min(top, vertex[1]);
        bottom = std::max(bottom, vertex[1]);
    }
    return VX5Vector((left + right) / 2.0f, (top + bottom) / 2.0f);
}

// The wheel under test is the scene's own, held by reference, so a release goes through the scene
// to the selected brigade. Most tests fill it with Give or one of its two shorthands, press,
// perhaps push an axis and update, then release and compare the recorded sounds and executed
// orders. Brigade "A" is selected from the start, which gives those orders a receiver.
class RMContextWheelTest : public RMGameSceneCommandsFixture
{
protected:
    // The base class is built before this initialiser list runs, which is what allows the
    // reference to be bound through m_scene here.
    RMContextWheelTest() : m_wheel(m_scene->GetContextWheel())
    {
        DefineWheelGroups();
        m_wheel.Init();
        m_brigade = &Brigade("A");
        // A move previews the brigade's formation where it would stand: it has one to show.
        Define("<entity><class>formationbox</class><type>wheelline</type></entity>");
        // The cast yields null both for a null result and for a type of another class, so the
        // single check below covers the two cases and stops the test before the pointer is used.
        auto* line = dynamic_cast<RMEntityFormationType*>(
            Entities().FindType({.className = "formationbox", .typeName = "wheelline"}, VX5EntityManager::AnyClass));
        if (line == nullptr)
            throw std::runtime_error("no formation type wheelline");
        // The new formation goes straight into a unique_ptr, and ownership passes to the brigade's
        // formation manager with it.
        m_brigade->GetFormationManager().SetFormation(RMFormationManager::LocalTarget,
                                                      std::unique_ptr<RMEntityFormation>(line->CreateFormation(1)));
        Select({m_brigade});
    }
    // The records of the directions given (the others empty), the default index and no target.
    void Give(std::initializer_list<std::pair<uint32_t, const char*>> commands, uint32_t defaultIndex,
              uint32_t errorAt = RMContextWheel::EntryCount)
    {
        // SetCommands gets a bare pointer without a count, so the array always has the full
        // EntryCount records. Directions that are not named keep their default record and count as
        // empty.
        std::array<ContextCommandRecord, RMContextWheel::EntryCount> records;
        for (const auto& command : commands)
        {
            records[command.first].commandType = command.second;
            // The default errorAt is EntryCount, one past the last direction, so it matches none
            // and each command is allowed. A direction given there gets code 51, which a later
            // test reads back from the scene after the refusal.
            records[command.first].error = command.first == errorAt ? 51 : 0;
        }
        m_wheel.SetCommands(records.data(), defaultIndex, VX5PtrListIterTypes::tracked_iterator<RMCmdObject>(),
                            VX5Vector(40.0f, 60.0f));
    }
    // "stop" right and the cancel slot, "stop" the default: one choice.
    void OneChoice()
    {
        // The cancel slot does not count as a choice, so two records make one choice here. Hiding
        // the wheel afterwards lets the test begin with its own press.
        Give({{2, "stop"}, {3, "cancel"}}, 2);
        m_wheel.Hide();
    }
    // "move" up, "attack" right, "stop" down and the cancel slot, "attack" the default.
    void SeveralChoices(uint32_t errorAt = RMContextWheel::EntryCount)
    {
        // Direction 2 is both the default and the one most tests refuse, so passing 2 as errorAt
        // makes the current entry itself the refused one.
        Give({{0, "move"}, {2, "attack"}, {3, "cancel"}, {4, "stop"}}, 2, errorAt);
        m_wheel.Hide();
    }

    RMContextWheel& m_wheel;
    RMRecordingBrigade* m_brigade = nullptr;
};

// ---- Segments

struct AngleCase
{
    const char* name;
    // In radians, counter-clockwise from the right, while the segment numbers run clockwise from
    // up: Pi/2 is segment 0, 0 is segment 2 and Pi is segment 6.
    float angle;
    uint32_t segment;
};

class RMContextWheelSegmentTest : public testing::TestWithParam<AngleCase>
{
};

TEST_P(RMContextWheelSegmentTest, ShouldTakeEachIntervalWithItsLowerBound)
{
    EXPECT_EQ(GetParam().segment, RMContextWheel::SegmentOfAngle(GetParam().angle));
}

// Each edge is tried with its exact value and, for most, with the next float below it, since the
// lower bound belongs to the interval. Segment 2 runs from -Pi/8 up to but not including Pi/8. The
// left segment wraps around: 7 Pi/8 to Pi and the angles below -7 Pi/8 both give 6. "Below" means
// towards minus infinity, hence nextafter aims at 0 for the positive edges and at -4 for the
// negative one.
INSTANTIATE_TEST_SUITE_P(
    Edges, RMContextWheelSegmentTest,
    testing::Values(AngleCase{"SevenEighthsPi", 7.0f * Pi / 8.0f, 6},
                    AngleCase{"BelowSevenEighthsPi", std::nextafter(7.0f * Pi / 8.0f, 0.0f), 7},
                    AngleCase{"EighthPi", Pi / 8.0f, 1}, AngleCase{"BelowEighthPi", std::nextafter(Pi / 8.0f, 0.0f), 2},
                    AngleCase{"Zero", 0.0f, 2}, AngleCase{"MinusEighthPi", -Pi / 8.0f, 2},
                    AngleCase{"MinusSevenEighthsPi", -7.0f * Pi / 8.0f, 5},
                    AngleCase{"BelowMinusSevenEighthsPi", std::nextafter(-7.0f * Pi / 8.0f, -4.0f), 6},
                    AngleCase{"Pi", Pi, 6}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(RMContextWheelSegments, ShouldGiveEachDirectionItsOwnSegment)
{
    // The angle cases above fix the numbering and this loop ties it to the Directions table. If
    // the table were reordered or its y axis flipped, entries would be drawn in one place and
    // chosen in another.
    for (uint32_t direction = 0; direction < RMContextWheel::EntryCount; ++direction)
        EXPECT_EQ(direction, RMContextWheel::SegmentOf(RMContextWheel::Directions[direction])) << direction;
}

// ---- Entries

TEST_F(RMContextWheelTest, ShouldKeepAnEntryWhileItsDirectionNamesTheSameCommand)
{
    SeveralChoices();
    // The pointer is kept rather than the name, so that the check after the second Give shows the
    // same object surviving and not an equal one made anew.
    const RMEntityCommand* attack = m_wheel.GetEntry(2);
    EXPECT_EQ(3u, m_wheel.CountChoices()) << "the cancel slot is no choice";
    // Direction 2 names the same command again, direction 4 changes from "stop" to "move", and
    // direction 0 is left empty: one entry kept, one replaced, one dropped.
    Give({{2, "attack"}, {4, "move"}}, 4);
    EXPECT_EQ(attack, m_wheel.GetEntry(2));
    EXPECT_EQ(nullptr, m_wheel.GetEntry(0));
    ASSERT_NE(nullptr, m_wheel.GetEntry(4));
    EXPECT_EQ("move", m_wheel.GetEntry(4)->GetType()->GetSpec().typeName);
    EXPECT_EQ(4u, m_wheel.GetCurrentIndex()) << "the default";
    EXPECT_EQ(VX5Vector(40.0f, 60.0f), m_wheel.GetEntry(4)->GetTargetOffset()) << "no target: the map point";
}

TEST_F(RMContextWheelTest, ShouldRaiseForACommandTheGameDoesNotKnow)
{
    try
    {
        // FAIL is reached when no exception was raised; it records the failure and returns from
        // the test, so the Lock half below does not run either.
        Give({{1, "nosuchcommand"}}, 1);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The text is searched for rather than compared whole, which leaves room for whatever else
        // the exception puts around it.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Unrecognized context command: nosuchcommand"));
    }
    try
    {
        m_wheel.Lock("nosuchcommand");
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Error locking command. Command not found: nosuchcommand"));
    }
}

TEST_F(RMContextWheelTest, ShouldHoldALockedCommandAsItsOnlyEntry)
{
    SeveralChoices();
    // Locking replaces the four entries given before: the locked command sits at index 0, the
    // direction up, and is current at once without a pointer move.
    m_wheel.Lock("formationrotate");
    EXPECT_EQ(RMContextWheel::StateLocked, m_wheel.GetState());
    EXPECT_EQ(0u, m_wheel.GetCurrentIndex());
    EXPECT_EQ("formationrotate", m_wheel.GetCurrentCommand()->GetType()->GetSpec().typeName);
    EXPECT_EQ(1u, m_wheel.CountChoices()) << "the locked command up";
}

// ---- Press and release

TEST_F(RMContextWheelTest, ShouldArmTheOnlyChoiceOnPressWithoutOpeningAndGiveItOnRelease)
{
    OneChoice();
    m_wheel.Press(Mode::Order);
    // This reference is good up to the release below; closing the wheel deletes the entry, so
    // everything read from the command is read before that.
    const RMEntityCommand& stop = *m_wheel.GetCurrentCommand();
    EXPECT_TRUE(stop.IsTargetChosen());
    EXPECT_EQ(RMContextWheel::StateIdle, m_wheel.GetState()) << "never open";
    RMEntityCommand::VariableData position;
    ASSERT_TRUE(stop.FindVariable(RMEntityCommandType::VariableClickGuiPos, position));
    // The press stores where the cursor was in the command itself, so the click position is
    // already known before the key is let go.
    EXPECT_EQ(App()->GetCursorManager().GetCursorPosition().x, position.GetFloat(0));
    ASSERT_TRUE(stop.FindVariable(RMEntityCommandType::VariableClickMapPos, position));
    m_wheel.Release(Mode::None);
    EXPECT_EQ((std::vector<int32_t>{12}), m_sounds);
    EXPECT_EQ((std::vector<std::string>{"A:stop"}), m_executed);
    EXPECT_EQ(0.0f, m_wheel.GetFade()) << "no after-image of a single choice";
    EXPECT_EQ(RMContextWheel::StateClosed, m_wheel.GetState());
}

TEST_F(RMContextWheelTest, ShouldOpenForSeveralChoicesAndGiveTheDefaultWithoutAMove)
{
    SeveralChoices();
    m_wheel.Press(Mode::Order);
    EXPECT_EQ(RMContextWheel::StateOpen, m_wheel.GetState());
    // The press gives the target to each filled direction, the cancel slot included, because it is
    // not yet known which of them the release will pick.
    for (uint32_t direction : {0u, 2u, 3u, 4u})
        EXPECT_TRUE(m_wheel.GetEntry(direction)->IsTargetChosen()) << direction;
    m_wheel.Update(16.0f);
    EXPECT_EQ((std::vector<std::string>{"attack"}), m_brigade->previewed) << "the press previews the default";
    m_wheel.Release(Mode::None);
    EXPECT_EQ((std::vector<std::string>{"A:attack"}), m_executed);
    EXPECT_EQ((std::vector<int32_t>{12}), m_sounds);
    EXPECT_EQ(1.0f, m_wheel.GetFade());
    // Four entries less the chosen one leave three icons, the cancel slot's among them. The chosen
    // icon has a group of its own because it fades on a different schedule.
    EXPECT_EQ(3u, m_wheel.GetFadeIconGroup()->GetQuadCount()) << "the icons but the chosen one";
    EXPECT_EQ(1u, m_wheel.GetFadeActiveGroup()->GetQuadCount()) << "the chosen icon";
}

TEST_F(RMContextWheelTest, ShouldFollowThePointerOnceItLeavesTheDeadZoneAndKeepItAtUnitLength)
{
    SeveralChoices();
    m_wheel.Press(Mode::Order);
    // An axis value is scaled by 0.015, so dividing by it states the wanted pointer distance
    // directly: 1.58 to the right, which squared is 2.4964 and just inside the limit of 2.5.
    m_wheel.Axis(3, 1.58f / 0.015f);
    m_wheel.Update(16.0f);
    EXPECT_TRUE(m_wheel.IsInDeadZone()) << "1.58 squared is below 2.5";
    EXPECT_EQ(2u, m_wheel.GetCurrentIndex());
    // Between these two pushes the pointer is 1.58 right and 1 up, 3.4964 squared and beyond the
    // limit. No update comes in between, and after the second push it is 1 straight up, so the
    // wheel must still be in its dead zone.
    m_wheel.Axis(2, 1.0f / 0.015f);
    m_wheel.Axis(4, 1.58f / 0.015f);
    m_wheel.Update(16.0f);
    EXPECT_TRUE(m_wheel.IsInDeadZone()) << "back near the centre";
    m_wheel.Axis(2, 0.6f / 0.015f);
    m_wheel.Update(16.0f);
    ASSERT_FALSE(m_wheel.IsInDeadZone()) << "1.6 up: 2.56";
    EXPECT_EQ(0u, m_wheel.GetCurrentIndex());
    // Once outside the dead zone the pointer is held at length 1. This tiny push to the right
    // leaves it almost straight up, so the release still gives the entry up.
    m_wheel.Axis(3, 0.1f);
    const VX5Vector pointer = m_wheel.GetPointer();
    EXPECT_NEAR(1.0f, std::sqrt(pointer.x * pointer.x + pointer.y * pointer.y), 1e-5f);
    m_wheel.Release(Mode::None);
    EXPECT_EQ((std::vector<std::string>{"A:move"}), m_executed) << "the entry up";
}

struct SoundCase
{
    const char* name;
    const char* command;
    // The mode passed to Release. The press takes Waypoint when this is Waypoint and Order in the
    // other cases, since None and Sprint are told apart at the release.
    Mode mode;
    int32_t sound;
    bool waypoint;
    bool sprint;
};

class RMContextWheelSoundTest : public RMContextWheelTest, public testing::WithParamInterface<SoundCase>
{
};

TEST_P(RMContextWheelSoundTest, ShouldMarkTheCommandAndPlayTheSoundOfTheRelease)
{
    Give({{2, GetParam().command}, {3, "cancel"}}, 2);
    m_wheel.Hide();
    m_wheel.Press(GetParam().mode == Mode::Waypoint ? Mode::Waypoint : Mode::Order);
    // The release hands the scene the entry, which the wheel's close then deletes: what the
    // command carries is read as the brigade takes it.
    bool waypoint = false;
    bool sprint = false;
    // The lambda writes into the locals above by reference. It runs inside the Release call below,
    // while both they and the command exist.
    m_brigade->onExecute = [&](const RMEntityCommand& given)
    {
        RMEntityCommand::VariableData value;
        // What counts is whether the variable is present on the command; its value is not looked
        // at.
        waypoint = given.FindVariable(RMEntityCommandType::VariableWaypoint, value);
        sprint = given.FindVariable(RMEntityCommandType::VariableSprint, value);
    };
    m_wheel.Release(GetParam().mode);
    EXPECT_EQ((std::vector<int32_t>{GetParam().sound}), m_sounds);
    EXPECT_EQ(GetParam().waypoint, waypoint);
    EXPECT_EQ(GetParam().sprint, sprint);
}

// "stop" shows the three sounds by mode: 12, 13 and 14. "move" gives 14 with or without sprint, so
// its sprint case shows that the sprint mark is set even where the sound does not change.
INSTANTIATE_TEST_SUITE_P(Releases, RMContextWheelSoundTest,
                         testing::Values(SoundCase{"Order", "stop", Mode::None, 12, false, false},
                                         SoundCase{"Sprint", "stop", Mode::Sprint, 13, false, true},
                                         SoundCase{"Waypoint", "stop", Mode::Waypoint, 14, true, false},
                                         SoundCase{"SprintOfMove", "move", Mode::Sprint, 14, false, true},
                                         SoundCase{"OrderOfMove", "move", Mode::None, 14, false, false}),
                         [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST_F(RMContextWheelTest, ShouldGiveNothingAndPlayNothingForTheCancelEntry)
{
    // The cancel slot is the default here, so a press and release without any pointer move picks
    // it.
    Give({{2, "stop"}, {3, "cancel"}}, 3);
    m_wheel.Hide();
    m_wheel.Press(Mode::Order);
    m_wheel.Release(Mode::None);
    EXPECT_TRUE(m_sounds.empty());
    EXPECT_TRUE(m_executed.empty());
    EXPECT_EQ(RMContextWheel::StateClosed, m_wheel.GetState());
}

// The brigade's current command stands for what the order keys clear.
TEST_F(RMContextWheelTest, ShouldKeepTheQueuesForAWaypointAndClearThemForAnOrderEvenWhenRefused)
{
    // The waypoint pass comes first, so the last sound checked after the loop belongs to the
    // refused order, and the one executed command to the waypoint.
    for (const Mode mode : {Mode::Waypoint, Mode::None})
    {
        // Set anew in each pass, as the order pass is expected to clear it. release() gives up the
        // smart pointer's ownership, so the brigade is left holding the command.
        m_brigade->SetCurrentCommand(Make("stop").release());
        // In the order pass "attack", the default, is refused. The queue must be cleared all the
        // same: clearing belongs to the order key and not to the command's success.
        SeveralChoices(mode == Mode::None ? 2u : RMContextWheel::EntryCount);
        m_wheel.Press(mode == Mode::Waypoint ? Mode::Waypoint : Mode::Order);
        m_wheel.Release(mode);
        EXPECT_EQ(mode == Mode::Waypoint, m_brigade->currentCommand != nullptr);
    }
    EXPECT_EQ(15, m_sounds.back()) << "the refused command";
    // The refusal put up one caption and the waypoint none, so the last id is 1.
    EXPECT_EQ(1u, m_scene->GetCaptionManager().GetLastId());
    EXPECT_EQ(51u, m_scene->GetLastCommandError());
    EXPECT_EQ((std::vector<std::string>{"A:attack"}), m_executed) << "the waypoint only";
}

TEST_F(RMContextWheelTest, ShouldTurnTheOpenWheelsPointerAndPassTheAxisToTheCursorWhenClosed)
{
    VX5CursorManager& cursors = App()->GetCursorManager();
    // The cursor starts away from the left edge, so that a move to the left has room to show.
    cursors.SetPixelPosition(VX5Vector(32.0f, 24.0f));
    const float before = cursors.GetCursorPosition().x;
    m_wheel.Axis(4, 0.05f);
    EXPECT_LT(cursors.GetCursorPosition().x, before) << "4 runs left";
    SeveralChoices();
    m_wheel.Press(Mode::Order);
    try
    {
        // With the wheel open, an axis number it does not know raises an error that names the
        // number, instead of being passed on to the cursor.
        m_wheel.Axis(5, 1.0f);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_NE(std::string::npos, std::string(error.what()).find('5')) << error.what();
    }
}

// ---- The picture

TEST_F(RMContextWheelTest, ShouldFadeTheAfterImageTheChosenIconLast)
{
    SeveralChoices();
    m_wheel.Press(Mode::Order);
    m_wheel.Release(Mode::None);
    struct Step
    {
        float active;
        float rest;
    };
    // The steps are 250 ms apart. The rest of the picture is at half after 0.25 s and gone at 0.5
    // s; the chosen icon is still whole at 0.5 s and at half after 0.75 s.
    for (const Step step : {Step{1.0f, 0.5f}, Step{1.0f, 0.0f}, Step{0.5f, 0.0f}})
    {
        m_wheel.Update(250.0f);
        EXPECT_FLOAT_EQ(step.active, m_wheel.GetFadeActiveGroup()->GetAlpha());
        EXPECT_FLOAT_EQ(step.rest, m_wheel.GetFadeIconGroup()->GetAlpha());
        EXPECT_FLOAT_EQ(step.rest, m_wheel.GetFadeFrameGroup()->GetAlpha());
    }
}

struct HintCase
{
    const char* name;
    float seconds;
    // The angle of the dot of each k, from the right, counter-clockwise.
    std::array<float, 7> angles;
};

class RMContextWheelHintTest : public RMContextWheelTest, public testing::WithParamInterface<HintCase>
{
};

TEST_P(RMContextWheelHintTest, ShouldSweepTheSevenDotsOutOfTheCancelSlot)
{
    // "move" up and "stop" down-left are lit, "attack" right is refused.
    Give({{0, "move"}, {2, "attack"}, {3, "cancel"}, {5, "stop"}}, 0, 2);
    const VX5Vector centre(0.5f, 0.5f);
    m_wheel.Show(centre);
    m_wheel.Update(GetParam().seconds * 1000.0f);
    // The first update moves the clock to the case's time and this one adds nothing to it, so the
    // dots read below are those of exactly that time, whether an update draws before or after
    // advancing the clock.
    m_wheel.Update(0.0f);
    const std::vector<VX5EntityGUISpriteGroup::Quad>& dots = m_wheel.GetIconGroup()->GetQuads();
    ASSERT_EQ(7u, m_wheel.GetIconGroup()->GetQuadCount());
    // The direction of each dot k, counter-clockwise from the right. Direction 3, the cancel slot,
    // has no dot, but directions without a command do, so there are seven dots for the four
    // records given.
    constexpr std::array<uint32_t, 7> directions{2, 1, 0, 7, 6, 5, 4};
    for (uint32_t k = 0; k < 7; ++k)
    {
        const float angle = GetParam().angles[k];
        const VX5Vector at = CentreOf(dots[k]);
        EXPECT_NEAR(centre.x + 0.0375f * std::cos(angle), at.x, 1e-5f) << k;
        // The sine is subtracted because y grows downwards on the screen while the angles run
        // counter-clockwise.
        EXPECT_NEAR(centre.y - 0.0375f * std::sin(angle), at.y, 1e-5f) << k;
        // Lit means the direction has a command and it is not refused: 0 and 5 here. Direction 2
        // is refused and the others are empty, and both kinds are dark.
        const bool lit = directions[k] == 0 || directions[k] == 5;
        const std::array<uint32_t, 4> colour = Channels(dots[k].colours[0]);
        // The channels come as alpha, red, green, blue. The alpha of 0.8 gives 0.8 * 255 = 204,
        // and half blue is 127.5, so the tolerance below accepts 127 as well as 128.
        EXPECT_EQ(204u, colour[0]) << k;
        EXPECT_EQ(lit ? 255u : 0u, colour[1]) << k;
        EXPECT_EQ(0u, colour[2]) << k;
        EXPECT_NEAR(lit ? 127.5 : 0.0, colour[3], 0.5) << k;
    }
    EXPECT_TRUE(m_wheel.GetIconGroup()->IsVisible());
    EXPECT_FALSE(m_wheel.GetFrameGroup()->IsVisible());
}

// The dots leave -Pi/4 at 4 Pi radians a second: after 0.1 s that is 0.4 Pi - 0.25 Pi = 0.15 Pi,
// or 27 degrees.
constexpr float Sweep01 = 0.1f * 4.0f * Pi - Pi / 4.0f;
// Dot k stops at k * Pi/4, which it reaches after (k + 1)/16 s. At 0.1 s the first has stopped at
// 0 while the second, bound for 45 degrees, is still at 27 with the rest. The last needs 7/16 =
// 0.4375 s, the time of the third case.
INSTANTIATE_TEST_SUITE_P(
    Times, RMContextWheelHintTest,
    testing::Values(HintCase{"Start", 0.0f, {-Pi / 4, -Pi / 4, -Pi / 4, -Pi / 4, -Pi / 4, -Pi / 4, -Pi / 4}},
                    HintCase{"Tenth", 0.1f, {0.0f, Sweep01, Sweep01, Sweep01, Sweep01, Sweep01, Sweep01}},
                    HintCase{"Arrived", 0.4375f,
                             {0.0f, Pi / 4, Pi / 2, 3 * Pi / 4, Pi, 5 * Pi / 4, 3 * Pi / 2}}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(RMContextWheelTest, ShouldKeepTheHintsClockWhenShownAgain)
{
    SeveralChoices();
    m_wheel.Show(VX5Vector(0.5f, 0.5f));
    m_wheel.Update(100.0f);
    // Showing a wheel that is already shown must not restart the sweep, or repeated calls would
    // hold the dots at the cancel slot. Hiding it first, as further down, does reset the clock.
    m_wheel.Show(VX5Vector(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(0.1f, m_wheel.GetTimer());
    m_wheel.Update(1000.0f);
    EXPECT_FLOAT_EQ(0.5f, m_wheel.GetTimer()) << "the clock stops at half a second";
    m_wheel.Hide();
    m_wheel.Show(VX5Vector(0.5f, 0.5f));
    EXPECT_EQ(0.0f, m_wheel.GetTimer());
}

TEST_F(RMContextWheelTest, ShouldDrawEachFrameAtItsDirectionAndTheCurrentIconInItsColour)
{
    SeveralChoices(4);
    m_wheel.Press(Mode::Order);
    m_wheel.Update(16.0f);
    // The position is read back from the wheel rather than assumed, since the press chose it.
    const VX5Vector at = m_wheel.GetPosition();
    const std::vector<VX5EntityGUISpriteGroup::Quad>& frames = m_wheel.GetFrameGroup()->GetQuads();
    // The four frames in direction order, the centre's two sprites and the dead zone's marker.
    ASSERT_EQ(7u, m_wheel.GetFrameGroup()->GetQuadCount());
    const std::array<uint32_t, 4> directions{0, 2, 3, 4};
    for (uint32_t n = 0; n < directions.size(); ++n)
    {
        const VX5Vector expected = at + RMContextWheel::Directions[directions[n]] * 0.059375f;
        EXPECT_NEAR(expected.x, CentreOf(frames[n]).x, 1e-5f) << directions[n];
        EXPECT_NEAR(expected.y, CentreOf(frames[n]).y, 1e-5f) << directions[n];
    }
    // The icons are packed in direction order without gaps for empty directions, so the index is
    // the entry's rank: icons[1] is direction 2, "attack", and icons[3] is direction 4, "stop".
    const std::vector<VX5EntityGUISpriteGroup::Quad>& icons = m_wheel.GetIconGroup()->GetQuads();
    ASSERT_EQ(4u, m_wheel.GetIconGroup()->GetQuadCount());
    // Current and allowed: magenta at full blue; refused: black with half blue.
    EXPECT_EQ((std::array<uint32_t, 4>{255, 255, 0, 255}), Channels(icons[1].colours[0])) << "attack, current";
    EXPECT_EQ((std::array<uint32_t, 4>{255, 0, 0, 0}), Channels(icons[3].colours[0])) << "stop, refused";
}

// ---- The gates of the order keys

struct GateCase
{
    const char* name;
    bool selected;
    bool overWorld;
    bool foreign;
    bool open;
    bool waypoint;
};

class RMContextWheelGateTest : public RMContextWheelTest, public testing::WithParamInterface<GateCase>
{
};

TEST_P(RMContextWheelGateTest, ShouldOpenOnlyOverTheWorldWithASelection)
{
    if (!GetParam().selected)
        Game().ClearSelection();
    // This runs after the fixture has selected its own brigade, so the foreign one is selected
    // later than "A".
    if (GetParam().foreign)
        Select({&Brigade("W", 0)});
    m_scene->SetMouseOverWorld(GetParam().overWorld);
    EXPECT_EQ(GetParam().open, m_wheel.CanOpen());
    EXPECT_EQ(GetParam().waypoint, m_wheel.CanWaypoint());
}

// The foreign selection is the case where the two gates differ: the wheel may open for it, but no
// waypoint may be given.
INSTANTIATE_TEST_SUITE_P(Gates, RMContextWheelGateTest,
                         testing::Values(GateCase{"Selected", true, true, false, true, true},
                                         GateCase{"NotOverWorld", true, false, false, false, false},
                                         GateCase{"NothingSelected", false, true, false, false, false},
                                         GateCase{"Foreign", true, true, true, true, false}),
                         [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// ---- Tooltip

struct TooltipCase
{
    const char* name;
    bool refused;
};

class RMContextWheelTooltipTest : public RMContextWheelTest, public testing::WithParamInterface<TooltipCase>
{
protected:
    // The title of the current entry's article.
    std::wstring CurrentTitle() const
    {
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        // The command type holds the article as a name in the game's string table; that name with
        // "::NAME" appended is the key of the title.
        const std::string article = strings.GetName(m_wheel.GetCurrentCommand()->GetType()->GetArticle());
        return VX5ToWide(GameString((article + "::NAME").c_str()));
    }
};

// The current entry's own tooltip: its title, and the order key that gives it unless it is refused.
TEST_P(RMContextWheelTooltipTest, ShouldDescribeTheCurrentEntryWithTheOrderKey)
{
    SeveralChoices(GetParam().refused ? 2 : RMContextWheel::EntryCount);
    ASSERT_EQ(2u, m_wheel.GetCurrentIndex());
    const std::wstring title = CurrentTitle();
    // An empty title would be found at position 0 of any text, and the search for it below would
    // then prove nothing.
    ASSERT_FALSE(title.empty());
    RMTooltipRecord& record = m_wheel.BuildTooltip();
    EXPECT_EQ(&g_commandTooltip, &record) << "the one record of the command tooltips";
    const std::wstring text = record.text.Expand();
    EXPECT_NE(std::wstring::npos, text.find(title)) << VX5ToNarrow(text);
    // Comparing two booleans checks both directions at once: the key line has to be there for an
    // allowed entry and has to be absent for a refused one.
    EXPECT_EQ(!GetParam().refused, text.find(L"Key: ") != std::wstring::npos) << VX5ToNarrow(text);
    EXPECT_EQ(!GetParam().refused, text.find(L" to " + title) != std::wstring::npos) << VX5ToNarrow(text);
    EXPECT_EQ(GetParam().refused, text.find(L"Not possible") != std::wstring::npos) << VX5ToNarrow(text);
}

INSTANTIATE_TEST_SUITE_P(Entries, RMContextWheelTooltipTest,
                         testing::Values(TooltipCase{"Open", false}, TooltipCase{"Refused", true}),
                         [](const testing::TestParamInfo<TooltipCase>& info) { return std::string(info.param.name); });

TEST_F(RMContextWheelTest, ShouldLeaveTheSharedRecordAsItIsWithoutACurrentEntry)
{
    SeveralChoices();
    // The first build fills the shared record, and the text is copied out so that it can be
    // compared after the wheel is closed and the record asked for again.
    const std::wstring before = m_wheel.BuildTooltip().text.Expand();
    m_wheel.Close();
    ASSERT_FALSE(m_wheel.HasCurrentCommand());
    EXPECT_EQ(&g_commandTooltip, &m_wheel.BuildTooltip());
    EXPECT_EQ(before, g_commandTooltip.text.Expand());
}
} // namespace
