// Tests of the video clock: whole periods at 15 frames a second, the remainder kept, bad times ignored.
#include "vx5/Resources/VX5VideoClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Each case feeds one time step to a fresh clock and checks how many frame periods it takes off
// and what stays behind. A period is 1000 / 15, about 66.667 ms, and it is taken only while the
// clock is greater than it: 66.666664f, the float equal to the period, gives 0 frames, and 140 ms
// gives 2 and leaves 6.667.
struct StepCase
{
    float frameTime;
    uint32_t frames;
    float clockAfter;
};

class VX5VideoClockSteps : public testing::TestWithParam<StepCase>
{
};

TEST_P(VX5VideoClockSteps, ShouldTakeOnlyPeriodsTheClockIsGreaterThan)
{
    VX5VideoClock clock;
    EXPECT_EQ(GetParam().frames, clock.Advance(GetParam().frameTime));
    EXPECT_FLOAT_EQ(GetParam().clockAfter, clock.GetClock());
}

INSTANTIATE_TEST_SUITE_P(FromZero, VX5VideoClockSteps,
                         testing::Values(StepCase{70.0f, 1, 70.0f - 1000.0f / 15.0f},
                                         StepCase{66.666664f, 0, 66.666664f},
                                         StepCase{140.0f, 2, 140.0f - 2 * (1000.0f / 15.0f)},
                                         StepCase{0.0f, 0, 0.0f},
                                         StepCase{std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
                                         StepCase{std::numeric_limits<float>::infinity(), 0, 0.0f}));

TEST(VX5VideoClock, ShouldKeepTheRemainderForTheNextStep)
{
    VX5VideoClock clock;
    EXPECT_EQ(15.0f, clock.GetFrameRate());
    EXPECT_EQ(0u, clock.Advance(40.0f));
    // The two steps add up to more than one period although neither does alone: 80 - 66.667 leaves
    // 13.333.
    EXPECT_EQ(1u, clock.Advance(40.0f)); // 80 ms
    EXPECT_NEAR(13.333f, clock.GetClock(), 0.001f);
}

TEST(VX5VideoClock, ShouldEndEvenForAClockTooLargeToRunDown)
{
    VX5VideoClock clock;
    // Near 1e30 neighbouring floats lie far more than a period apart, so subtracting 66.667
    // changes nothing. Taking periods off one by one would never end.
    clock.Advance(1e30f);
    EXPECT_TRUE(std::isfinite(clock.GetClock()));
    EXPECT_LT(clock.GetClock(), 1e30f);
}
} // namespace
