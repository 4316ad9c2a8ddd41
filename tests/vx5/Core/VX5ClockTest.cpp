// Tests of VX5Clock over a test clock: the millisecond path with its wrap, the counter and its guard.
#include "vx5/Core/VX5Clock.h"

#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
struct MillisecondCase
{
    uint32_t start;
    uint32_t now;
    double seconds;
};

class VX5ClockMilliseconds : public testing::TestWithParam<MillisecondCase>
{
};
} // namespace

TEST_P(VX5ClockMilliseconds, ShouldMeasureTheTimerIntervalWithoutACounter)
{
    const MillisecondCase& c = GetParam();
    PlatformFakeClock source;
    source.SetCounterAvailable(false);
    // The start must be set before the clock is built, since construction takes it as the zero
    // point.
    source.SetMilliseconds(c.start);
    const VX5Clock clock(source);
    source.SetMilliseconds(c.now);
    EXPECT_FALSE(clock.IsHighResolution());
    EXPECT_DOUBLE_EQ(c.seconds, clock.GetSeconds());
}

// The difference is taken modulo 2^32: 10 - 4294967290 comes to 16. The last case is the longest
// interval that can be told, 2^32 - 1 ms or about 49.7 days; one more millisecond would read as
// zero.
INSTANTIATE_TEST_SUITE_P(Intervals, VX5ClockMilliseconds,
                         testing::Values(MillisecondCase{1000, 1000, 0.0}, MillisecondCase{0, 1, 0.001},
                                         MillisecondCase{1000, 3500, 2.5},
                                         // across the wrap: 6 ms up to 2^32, then 10 more
                                         MillisecondCase{4294967290u, 10, 0.016},
                                         MillisecondCase{4294967295u, 0, 0.001},
                                         MillisecondCase{0, 4294967295u, 4294967.295}));

TEST(VX5Clock, ShouldAnswerMultiplesOfAMillisecondWithoutACounter)
{
    PlatformFakeClock source;
    source.SetCounterAvailable(false);
    const VX5Clock clock(source);
    for (uint32_t step = 0; step < 50; ++step)
    {
        source.Advance(step);
        const double milliseconds = clock.GetSeconds() * 1000.0;
        // Seconds times 1000 in doubles may miss a whole number by a rounding error, hence the
        // small tolerance.
        EXPECT_NEAR(std::round(milliseconds), milliseconds, 1e-6);
    }
}

TEST(VX5Clock, ShouldPreferTheCounterWhileItAgreesWithTheTimer)
{
    // One million ticks per second make a tick one microsecond, so 5250 ticks are 0.00525 s while
    // the timer says 0.005.
    PlatformFakeClock source(1000000);
    const VX5Clock clock(source);
    EXPECT_TRUE(clock.IsHighResolution());
    source.SetMilliseconds(5);
    source.SetCounter(5250); // 5.25 ms: finer than the timer can tell
    EXPECT_DOUBLE_EQ(0.00525, clock.GetSeconds());
}

TEST(VX5Clock, ShouldFallBackToTheTimerWhenTheCounterJumps)
{
    struct Case
    {
        int64_t counterTicks;
        double seconds;
    };
    // Timer reads 1 s. Counter at 1 MHz: within 100 s of it is believed, 100 s or more is not.
    const Case cases[] = {
        {100999999, 100.999999}, // 99.999999 s apart
        {101000000, 1.0},        // exactly 100 s apart
        {500000000, 1.0},        // far ahead
        {-150000000, 1.0},       // far behind
    };
    for (const Case& c : cases)
    {
        // Each case gets a new source and clock, so both readings start from zero and the gap is
        // the counter's seconds minus 1: 101 - 1 = 100 is already refused, and -150 lies 151 the
        // other way.
        PlatformFakeClock source(1000000);
        const VX5Clock clock(source);
        source.SetMilliseconds(1000);
        source.SetCounter(c.counterTicks);
        EXPECT_DOUBLE_EQ(c.seconds, clock.GetSeconds()) << c.counterTicks;
    }
}

TEST(VX5Clock, ShouldTakeACounterWithoutTicksPerSecondForNoCounter)
{
    // Zero ticks per second cannot be divided by, so the clock stays with the timer and the 999
    // ticks have no effect: 20 ms give 0.02.
    PlatformFakeClock source(0);
    const VX5Clock clock(source);
    source.SetMilliseconds(20);
    source.SetCounter(999);
    EXPECT_FALSE(clock.IsHighResolution());
    EXPECT_DOUBLE_EQ(0.02, clock.GetSeconds());
}

TEST(VX5Clock, StartShouldMeasureFromTheRestart)
{
    PlatformFakeClock source(1000);
    VX5Clock clock(source);
    source.Advance(300);
    EXPECT_DOUBLE_EQ(0.3, clock.GetSeconds());
    // Start moves the zero point to now, so the 300 ms before it no longer count.
    clock.Start();
    EXPECT_DOUBLE_EQ(0.0, clock.GetSeconds());
    source.Advance(40);
    EXPECT_DOUBLE_EQ(0.04, clock.GetSeconds());
}

// Absolute seconds do not subtract a start: 10 ticks at 4 per second are 2.5, though the clock was
// built at that very reading. Without the counter, 1500 ms give 1.5.
TEST(VX5Clock, AbsoluteSecondsShouldReadTheCounterOrElseTheTimer)
{
    PlatformFakeClock source(4);
    source.SetCounter(10);
    source.SetMilliseconds(1500);
    EXPECT_DOUBLE_EQ(2.5, VX5Clock(source).GetAbsoluteSeconds());
    source.SetCounterAvailable(false);
    EXPECT_DOUBLE_EQ(1.5, VX5Clock(source).GetAbsoluteSeconds());
}

TEST(VX5Clock, ShouldReadAlmostNothingRightAfterConstructionOnTheMachineClock)
{
    const VX5Clock clock;
    const double seconds = clock.GetSeconds();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 1.0);
}
