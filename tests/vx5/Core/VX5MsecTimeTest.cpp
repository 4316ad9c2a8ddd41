// Tests of VX5MsecTime and the timer-resolution guard.
#include "vx5/Core/VX5MsecTime.h"

#include "platform/PlatformClock.h"
#include "vx5/Core/VX5TimerResolutionGuard.h"

#include <gtest/gtest.h>

TEST(VX5MsecTime, NowShouldReadTheSourcesTimerIncludingItsLastValueBeforeTheWrap)
{
    PlatformFakeClock source;
    for (const uint32_t milliseconds : {0u, 1u, 123456u, 4294967295u})
    {
        source.SetMilliseconds(milliseconds);
        EXPECT_EQ(VX5MsecTime(milliseconds), VX5MsecTime::Now(source));
    }
    // One millisecond after the last value, 4294967295, the 32-bit count starts again at 0.
    source.Advance(1);
    EXPECT_EQ(0u, VX5MsecTime::Now(source).GetMilliseconds());
}

TEST(VX5MsecTime, ShouldDefaultToZero)
{
    EXPECT_EQ(0u, VX5MsecTime().GetMilliseconds());
}

TEST(VX5MsecTime, NowShouldFollowTheMachineTimer)
{
    // The readings must be taken in this order, because a difference below zero would wrap to a
    // huge number.
    const VX5MsecTime first = VX5MsecTime::Now();
    const VX5MsecTime second = VX5MsecTime::Now();
    // Unsigned difference: also right across the timer's wrap.
    EXPECT_LT(second.GetMilliseconds() - first.GetMilliseconds(), 1000u);
}

TEST(VX5TimerResolutionGuard, ShouldHoldAOneMillisecondPeriodWhileItLives)
{
    PlatformFakeClock source;
    {
        // The inner block ends the guard's life before the last check: its constructor opens one
        // request for a period of 1 ms, and its destructor must close it, which brings the open
        // requests back to 0.
        const VX5TimerResolutionGuard guard(source);
        EXPECT_EQ(1, source.GetOpenPeriodRequests());
        EXPECT_EQ(1u, source.GetLastRequestedPeriod());
    }
    EXPECT_EQ(0, source.GetOpenPeriodRequests());
}
