// Tests of the frame pacing: the table of modes, steps and elapsed times, and the mode toggles.
#include "game/app/RMFramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t Normal = RMFramePacer::ModeNormal;
constexpr int32_t Slow = RMFramePacer::ModeSlow;
constexpr int32_t Fast = RMFramePacer::ModeFast;
constexpr int32_t Paused = RMFramePacer::ModePaused;
// Compared bit for bit with what the pacer returns, so it has to round to the same float as the
// pacer's own constant. The test of FixedFrameMs below pins that rounding.
constexpr float Step = 33.33f;
// Negative because 0.0 is a real answer: a paused frame is due and carries no time.
constexpr float NoFrame = -1.0f;

struct PacingCase
{
    const char* name;
    int32_t mode;
    // Requested through StepTime. Normal, Slow and Paused use the step up in their next due frame,
    // while Fast leaves it pending.
    bool stepPending;
    double elapsedMs;
    float frameMs; // NoFrame when no frame is due
    bool stepPendingAfter;
};

const PacingCase PacingCases[] = {
    {"NormalAtTheThresholdWaits", Normal, false, 16.66667, NoFrame, false},
    {"NormalJustPastTheThreshold", Normal, false, 16.66668, 16.66668f, false},
    {"NormalGetsTheElapsedTime", Normal, false, 40.5, 40.5f, false},
    {"NormalCapsALongStall", Normal, false, 500.0, 200.0f, false},
    {"NormalAtTheCap", Normal, false, 200.0, 200.0f, false},
    {"NormalWithAStepGetsOneFixedFrame", Normal, true, 500.0, Step, false},
    {"NormalStepWaitsForTheThreshold", Normal, true, 10.0, NoFrame, true},
    {"SlowWaitsPastTheNormalThreshold", Slow, false, 99.9, NoFrame, false},
    {"SlowAtItsThresholdWaits", Slow, false, 100.0, NoFrame, false},
    {"SlowPastItsThreshold", Slow, false, 100.5, Step, false},
    {"SlowAfterALongStall", Slow, false, 900.0, Step, false},
    {"SlowTakesAStep", Slow, true, 150.0, Step, false},
    {"FastQuadruplesTheTime", Fast, false, 20.0, 80.0f, false},
    {"FastQuadruplesTheCap", Fast, false, 500.0, 800.0f, false},
    {"FastKeepsAPendingStep", Fast, true, 20.0, 80.0f, true},
    {"PausedDrawsWithoutTime", Paused, false, 20.0, 0.0f, false},
    {"PausedAfterALongStall", Paused, false, 5000.0, 0.0f, false},
    {"PausedStepIsOneFixedFrame", Paused, true, 20.0, Step, false},
    {"PausedWaitsForTheThreshold", Paused, false, 16.0, NoFrame, false},
    {"UnknownModeIsNormal", 7, false, 500.0, 200.0f, false},
    {"NegativeModeIsNormal", -1, true, 20.0, Step, false},
};
} // namespace

class RMFramePacerPacing : public testing::TestWithParam<PacingCase>
{
};

TEST_P(RMFramePacerPacing, ShouldMakeTheFrameOfTheTable)
{
    const PacingCase& c = GetParam();
    RMFramePacer pacer;
    // StepTime has to come before SetFrameMode, because it also switches the pacer to Paused. In
    // the other order the rows with a step would run paused, whatever mode they name.
    if (c.stepPending)
        pacer.StepTime();
    pacer.SetFrameMode(c.mode);
    const bool due = pacer.IsFrameDue(c.elapsedMs);
    EXPECT_EQ(due, c.frameMs != NoFrame);
    // A time is taken only when a frame is due. In the rows that wait, the pending step must
    // survive the question alone, as with Normal at 10 ms.
    if (due)
    {
        // The exact single-precision value, not a near one.
        EXPECT_EQ(pacer.TakeFrameTime(c.elapsedMs), c.frameMs);
    }
    EXPECT_EQ(pacer.IsStepPending(), c.stepPendingAfter);
    // The mode is handed back as it was set: 7 and -1 are paced like Normal but still read as 7
    // and -1.
    EXPECT_EQ(pacer.GetFrameMode(), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Table, RMFramePacerPacing, testing::ValuesIn(PacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMFramePacerPacing, ShouldHandOnTheFixedFrameAsTheSinglePrecisionValue)
{
    // 33.33 has no exact binary form. Widening the float shows the rounded value, which a constant
    // held in double precision would not match.
    EXPECT_EQ(static_cast<double>(RMFramePacer::FixedFrameMs), 33.33000183105469);
}

namespace
{
enum class Toggle
{
    Slow,
    Pause,
    Step,
};

struct ToggleCase
{
    const char* name;
    int32_t mode;
    // Applied from left to right on one pacer, so a later toggle sees the mode the earlier one
    // left.
    std::vector<Toggle> toggles;
    int32_t modeAfter;
    bool stepPendingAfter;
};

// Pausing does not remember the mode before it: Slow, Pause, Pause ends in Normal. A step outlives
// the toggles that follow it, since no frame is taken here to use it up.
const ToggleCase ToggleCases[] = {
    {"SlowFromNormal", Normal, {Toggle::Slow}, Slow, false},
    {"SlowAgainIsNormal", Normal, {Toggle::Slow, Toggle::Slow}, Normal, false},
    {"SlowFromPausedResumesSlowly", Paused, {Toggle::Slow}, Slow, false},
    {"SlowFromFast", Fast, {Toggle::Slow}, Slow, false},
    {"PauseFromNormal", Normal, {Toggle::Pause}, Paused, false},
    {"PauseWhileSlowPauses", Slow, {Toggle::Pause}, Paused, false},
    {"PauseAgainResumesNormalNotSlow", Slow, {Toggle::Pause, Toggle::Pause}, Normal, false},
    {"PauseFromFast", Fast, {Toggle::Pause}, Paused, false},
    {"PauseFromAnUnknownMode", 9, {Toggle::Pause}, Paused, false},
    {"StepFromNormalPauses", Normal, {Toggle::Step}, Paused, true},
    {"StepFromFastPauses", Fast, {Toggle::Step}, Paused, true},
    {"StepThenPauseKeepsTheStep", Normal, {Toggle::Step, Toggle::Pause}, Normal, true},
    {"StepThenSlowKeepsTheStep", Normal, {Toggle::Step, Toggle::Slow}, Slow, true},
};
} // namespace

class RMFramePacerToggles : public testing::TestWithParam<ToggleCase>
{
};

TEST_P(RMFramePacerToggles, ShouldSwitchTheMode)
{
    const ToggleCase& c = GetParam();
    RMFramePacer pacer;
    pacer.SetFrameMode(c.mode);
    for (Toggle toggle : c.toggles)
    {
        if (toggle == Toggle::Slow)
            pacer.ToggleSlowTime();
        else if (toggle == Toggle::Pause)
            pacer.TogglePauseTime();
        else
            pacer.StepTime();
    }
    EXPECT_EQ(pacer.GetFrameMode(), c.modeAfter);
    EXPECT_EQ(pacer.IsStepPending(), c.stepPendingAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, RMFramePacerToggles, testing::ValuesIn(ToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMFramePacerToggles, ShouldStartAtNormalSpeedWithoutAStep)
{
    // Const, so this also holds the two getters to being callable on a const pacer.
    const RMFramePacer pacer;
    EXPECT_EQ(pacer.GetFrameMode(), Normal);
    EXPECT_FALSE(pacer.IsStepPending());
}

TEST(RMFramePacerToggles, ShouldConsumeACancelledStepInTheNextNormalFrame)
{
    RMFramePacer pacer;
    pacer.StepTime();
    // StepTime has paused the pacer, so this toggle resumes Normal and leaves the step pending.
    pacer.TogglePauseTime();
    ASSERT_TRUE(pacer.IsFrameDue(20.0));
    // The first frame spends the step and gets 33.33 although 20 ms passed. The second has no step
    // left and gets the 20 ms.
    EXPECT_EQ(pacer.TakeFrameTime(20.0), Step);
    EXPECT_EQ(pacer.TakeFrameTime(20.0), 20.0f);
}
