// Tests of the clock backends: the test clock's readings and the machine clock's agreement.
#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

#include <cstdint>

// Checks a clock that is set by hand and one that really runs. The fake clock's timer and counter
// start at zero and must move together, so exact values are compared. The steady clock's values
// cannot be foreseen, so its tests take readings before and after a call and check bounds between
// them.
TEST(PlatformFakeClock, ShouldStartAtZeroWithACounterOfTheGivenFrequency)
{
    PlatformFakeClock clock(2500);
    int64_t frequency = 0;
    EXPECT_TRUE(clock.QueryCounterFrequency(frequency));
    EXPECT_EQ(2500, frequency);
    EXPECT_EQ(0u, clock.GetMilliseconds());
    EXPECT_EQ(0, clock.QueryCounter());
}

TEST(PlatformFakeClock, ShouldAnswerNoFrequencyWithoutACounterAndLeaveItsOutputAlone)
{
    PlatformFakeClock clock;
    clock.SetCounterAvailable(false);
    // Any value but 0 would do: it shows that a failed query leaves the caller's variable as it
    // was.
    int64_t frequency = 77;
    EXPECT_FALSE(clock.QueryCounterFrequency(frequency));
    EXPECT_EQ(77, frequency);
}

TEST(PlatformFakeClock, AdvanceShouldMoveBothReadingsAndWrapTheTimerAtTwoToThe32)
{
    PlatformFakeClock clock(1000000);
    // Six below 2 to the 32, so 16 milliseconds more leave the timer at 10. The counter has 64
    // bits and does not wrap: 16 ms at 1000000 ticks a second add 16000.
    clock.SetMilliseconds(4294967290u);
    clock.SetCounter(5);
    clock.Advance(16);
    EXPECT_EQ(10u, clock.GetMilliseconds());
    EXPECT_EQ(5 + 16000, clock.QueryCounter());
}

TEST(PlatformFakeClock, SleepShouldAdvanceTimeAndCountWhatWasSlept)
{
    // At 1000 ticks a second one tick is one millisecond, so timer, counter and total slept must
    // all reach 10.
    PlatformFakeClock clock(1000);
    clock.Sleep(7);
    clock.Sleep(3);
    EXPECT_EQ(10u, clock.GetMilliseconds());
    EXPECT_EQ(10, clock.QueryCounter());
    EXPECT_EQ(10u, clock.GetTotalSlept());
}

TEST(PlatformFakeClock, ShouldCountPeriodRequestsUntilTheyAreGivenBack)
{
    PlatformFakeClock clock;
    clock.BeginTimerPeriod(1);
    clock.BeginTimerPeriod(1);
    EXPECT_EQ(2, clock.GetOpenPeriodRequests());
    clock.EndTimerPeriod(1);
    EXPECT_EQ(1, clock.GetOpenPeriodRequests());
    EXPECT_EQ(1u, clock.GetLastRequestedPeriod());
}

TEST(PlatformSteadyClock, ShouldHaveANanosecondCounterThatNeverGoesBack)
{
    PlatformSteadyClock clock;
    int64_t frequency = 0;
    ASSERT_TRUE(clock.QueryCounterFrequency(frequency));
    EXPECT_EQ(PlatformSteadyClock::CounterFrequency, frequency);
    const int64_t first = clock.QueryCounter();
    const int64_t second = clock.QueryCounter();
    EXPECT_LE(first, second);
}

TEST(PlatformSteadyClock, TimerShouldBeTheCounterInMillisecondsModulo2To32)
{
    PlatformSteadyClock clock;
    const int64_t before = clock.QueryCounter();
    const uint32_t milliseconds = clock.GetMilliseconds();
    const int64_t after = clock.QueryCounter();
    // Nanoseconds to milliseconds, then cut to the low 32 bits as the timer's reading is.
    const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(before / 1000000));
    const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(after / 1000000));
    // Unsigned differences, so that the check holds across a wrap as well.
    EXPECT_LE(milliseconds - low, high - low);
}

TEST(PlatformSteadyClock, SleepShouldLetAtLeastTheTimeAskedForPass)
{
    PlatformSteadyClock clock;
    const int64_t before = clock.QueryCounter();
    clock.Sleep(2);
    // Two milliseconds in counter ticks, multiplied before the division. There is no upper bound,
    // since a sleep may last longer than asked.
    EXPECT_GE(clock.QueryCounter() - before, 2 * PlatformSteadyClock::CounterFrequency / 1000);
}

TEST(PlatformSystemClock, ShouldBeOneClockForTheWholeProcess)
{
    // Compares addresses, so equal readings from two separate clocks would not pass.
    EXPECT_EQ(&PlatformSystemClock(), &PlatformSystemClock());
}
