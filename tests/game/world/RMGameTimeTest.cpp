// Tests of the game clock: one frame paused and running, the speed table and the season weight.
#include "game/world/RMGameTime.h"

#include <gtest/gtest.h>

namespace
{
// Either pause flag alone holds the game days still, while real seconds grow by 0.5 in each of the
// three frames. Only the last frame, with both flags off, adds its 500 / 1000 = 0.5 day.
TEST(RMGameTime, ShouldRunRealSecondsButNotGameDaysWhilePaused)
{
    RMGameTime time(nullptr);
    time.SetMsecInDay(1000.0f);
    time.SetPaused(true);
    time.Advance(500.0f);
    EXPECT_DOUBLE_EQ(0.5, time.GetRealSeconds());
    EXPECT_EQ(0.0f, time.GetScaledFrameTime());
    EXPECT_EQ(0.0f, time.GetGameDays());
    EXPECT_EQ(0.0f, time.GetDay());
    // The raw frame time is kept during a pause; only the scaled one drops to zero.
    EXPECT_EQ(500.0f, time.GetFrameTime());

    time.SetPaused(false);
    time.SetSystemPaused(true);
    time.Advance(500.0f);
    EXPECT_EQ(0.0f, time.GetGameDays());

    time.SetSystemPaused(false);
    time.Advance(500.0f);
    EXPECT_DOUBLE_EQ(1.5, time.GetRealSeconds());
    EXPECT_EQ(0.5f, time.GetGameDays());
    EXPECT_EQ(0.5f, time.GetDay());
}

// At index 1 the frame counts double: 100 ms * 2 = 200 ms, which is 2 days of 100 ms. Index 2 lies
// past the two entries, so speed 1 applies and the day goes from 2 to 3.
TEST(RMGameTime, ShouldScaleByTheSpeedTableAndRunAtOneOutsideIt)
{
    RMGameTime time(nullptr);
    time.SetMsecInDay(100.0f);
    time.SetSpeedTable({0.5f, 2.0f});
    time.SetSpeedIndex(1);
    time.Advance(100.0f);
    EXPECT_EQ(200.0f, time.GetScaledFrameTime());
    EXPECT_EQ(2.0f, time.GetGameDays());
    // Real seconds are never scaled by the speed.
    EXPECT_DOUBLE_EQ(0.1, time.GetRealSeconds());

    time.SetSpeedIndex(2);
    time.Advance(100.0f);
    EXPECT_EQ(100.0f, time.GetScaledFrameTime());
    EXPECT_EQ(3.0f, time.GetDay());
}

TEST(RMGameTime, ShouldStartWithTheRuleFilesDefaultsForTheCalendar)
{
    const RMGameTime time(nullptr);
    // This is an hour of 3,600,000 ms divided by 365, though the calendar's year below has 360
    // days.
    EXPECT_EQ(9863.014f, time.GetMsecInDay());
    EXPECT_EQ(360.0f, time.GetDaysInYear());
    EXPECT_EQ(0.0, time.GetRealSeconds());
    EXPECT_FALSE(time.IsPaused());
}

struct SeasonCase
{
    float day;
    float weight;
};

class RMGameTimeSeason : public testing::TestWithParam<SeasonCase>
{
};

TEST_P(RMGameTimeSeason, ShouldWeighTheSeasonOverTheFirstQuarterOfTheYear)
{
    RMGameTime time(nullptr);
    time.SetDay(GetParam().day);
    EXPECT_FLOAT_EQ(GetParam().weight, time.RMSeasonOfTime());
}

INSTANTIATE_TEST_SUITE_P(Days, RMGameTimeSeason,
                         testing::Values(SeasonCase{0.0f, 0.0f}, SeasonCase{2.5f, 0.5f}, SeasonCase{5.0f, 1.0f},
                                         SeasonCase{50.0f, 1.0f}, SeasonCase{85.0f, 1.0f}, SeasonCase{87.5f, 0.5f},
                                         SeasonCase{90.0f, 0.0f}, SeasonCase{300.0f, 0.0f},
                                         SeasonCase{362.5f, 0.5f}));
} // namespace

// 225000 frames of 16 ms make 3,600,000 ms. The narrow tolerance catches rounding errors that pile
// up frame by frame. The day also runs on past 360 without wrapping at the year's end.
TEST(RMGameTime, ShouldMakeAYearOf365DaysOfAnHourOfFramesAtTheDefaultDayLength)
{
    RMGameTime time(nullptr);
    for (int frame = 0; frame < 225000; ++frame)
        time.Advance(16.0f);
    EXPECT_NEAR(365.0, time.GetDay(), 0.001);
    EXPECT_NEAR(365.0, time.GetGameDays(), 0.001);
    EXPECT_NEAR(3600.0, time.GetRealSeconds(), 1e-6);
}

TEST(RMGameTime, ShouldKeepEveryFramesShareOfADayLateInTheGame)
{
    RMGameTime time(nullptr);
    time.SetDay(1000.0f);
    for (int frame = 0; frame < 1000; ++frame)
        time.Advance(16.0f);
    EXPECT_NEAR(1000.0 + 16000.0 / 9863.014, time.GetDay(), 1e-3);
    // At 32768 neighbouring floats are 1/256, about 0.0039, apart. One frame's share is 16 /
    // 9863.014, about 0.0016, less than half that step, so adding it straight to a float would
    // leave the day unchanged forever.
    time.SetDay(32768.0f);
    for (int frame = 0; frame < 1000; ++frame)
        time.Advance(16.0f);
    EXPECT_GT(time.GetDay(), 32769.0f);
}

// A frame of zero length still overwrites both frame times, so the 40 ms of the frame before do
// not linger, but nothing accumulated moves.
TEST(RMGameTime, ShouldChangeOnlyTheFrameTimesForAFrameOfZero)
{
    RMGameTime time(nullptr);
    time.Advance(40.0f);
    const float day = time.GetDay();
    const float days = time.GetGameDays();
    const double seconds = time.GetRealSeconds();
    time.Advance(0.0f);
    EXPECT_EQ(0.0f, time.GetFrameTime());
    EXPECT_EQ(0.0f, time.GetScaledFrameTime());
    EXPECT_EQ(day, time.GetDay());
    EXPECT_EQ(days, time.GetGameDays());
    EXPECT_EQ(seconds, time.GetRealSeconds());
}
