// Tests of the timed sound actions: play windows and catching up, frame-end stops, fades.
#include "vx5/Sound/VX5SoundActionFade.h"
#include "vx5/Sound/VX5SoundActionPlay.h"
#include "vx5/Sound/VX5SoundActionStop.h"

#include "vx5/Sound/SoundManagerFixture.h"
#include "vx5/Sound/VX5SoundHandle2D.h"

#include <gtest/gtest.h>

namespace
{
// Runs play, stop and fade actions against one 2D handle and checks both what Think returns and
// what happens to the handle. Some tests set the sound clock and call Think directly with a frame
// length in milliseconds; others queue actions on the handle and let Advance run the frames. Think
// answers wait, done or missed, and the handle uses that answer to keep the action, move on to the
// next one or finish.
class VX5SoundActionTest : public SoundManagerFixture
{
protected:
    void SetUp() override
    {
        // The base sets up the manager that the next lines use, so it has to run first.
        SoundManagerFixture::SetUp();
        // Rate frames are one second, so the tone lasts two.
        const uint32_t index = RegisterTone("sounds/tone.wav", Rate * 2);
        m_handle = m_manager->CreateHandle2D(index, nullptr, nullptr, 0, L"acted");
        ASSERT_NE(nullptr, m_handle);
    }
    void TearDown() override
    {
        // The handle belongs to the manager that the base takes down, so the reference is given
        // back before that.
        m_handle->Release();
        SoundManagerFixture::TearDown();
    }

    VX5SoundHandle2D* m_handle = nullptr;
};

// One row of the window test: the clock in milliseconds at which Think runs, its expected answer,
// and whether the handle plays afterwards.
struct PlayWindowCase
{
    uint32_t clock;
    uint32_t result;
    bool started;
};

class VX5SoundActionPlayWindow : public VX5SoundActionTest,
                                 public ::testing::WithParamInterface<PlayWindowCase>
{
};
} // namespace

TEST_F(VX5SoundActionTest, ShouldPlayAtOnceWithTimeZero)
{
    // An arbitrary late clock: time 0 means at once, and is not treated as a start that was missed
    // long ago.
    SetSoundClock(123456);
    VX5SoundActionPlay play(m_handle, false, 0);
    EXPECT_EQ(VX5SoundActionDone, play.Think(16.0f));
    EXPECT_EQ(VX5SoundPlayStarted, m_handle->GetPlayState());
}

TEST_P(VX5SoundActionPlayWindow, ShouldPlayOnlyWithinItsWindow)
{
    SetSoundClock(GetParam().clock);
    // The window of 200 ms runs from 40000 to 40200 with both ends included. One millisecond
    // before it the action waits, and one after it the play is missed.
    VX5SoundActionPlay play(m_handle, false, 40000, 200);
    EXPECT_EQ(GetParam().result, play.Think(16.0f));
    EXPECT_EQ(GetParam().started, m_handle->IsPlaying(true));
}

INSTANTIATE_TEST_SUITE_P(Clocks, VX5SoundActionPlayWindow,
                         ::testing::Values(PlayWindowCase{39999, VX5SoundActionWait, false},
                                           PlayWindowCase{40000, VX5SoundActionDone, true},
                                           PlayWindowCase{40200, VX5SoundActionDone, true},
                                           PlayWindowCase{40201, VX5SoundActionMissed, false}));

TEST_F(VX5SoundActionTest, ShouldFinishItsHandleWhenThePlayWasMissed)
{
    // No window is passed, and 500 ms late is already too late for the default one.
    m_handle->AddAction(new VX5SoundActionPlay(m_handle, false, m_manager->GetTime() - 500));
    m_handle->AddAction(new VX5SoundActionStop(m_handle, 0));
    Advance(10);
    EXPECT_TRUE(m_handle->IsFinished());
    // The missed play is still counted and the stop behind it has not run, because the handle
    // finished instead of going on in its queue.
    EXPECT_EQ(2u, m_handle->GetActionCount());
    Advance(10);
    EXPECT_EQ(2u, m_handle->GetActionCount()) << "a finished handle runs no more actions";
}

TEST_F(VX5SoundActionTest, ShouldCatchUpALoopThatStartsLate)
{
    SetSoundClock(40300);
    // The last argument asks for catching up: the loop starts 300 ms late, so it begins at (40300
    // - 40000) / 1000 = 0.3 seconds to be where a punctual start would be.
    VX5SoundActionPlay play(m_handle, true, 40000, 5000, true);
    ASSERT_EQ(VX5SoundActionDone, play.Think(16.0f));
    float seconds = 0.0f;
    ASSERT_TRUE(m_handle->GetPlayPosition(seconds));
    EXPECT_NEAR(0.3f, seconds, 0.001f);
    EXPECT_TRUE(m_handle->IsLooping());
}

TEST_F(VX5SoundActionTest, ShouldStopInTheFrameThatEndsAtItsTime)
{
    ASSERT_TRUE(m_handle->Play());
    SetSoundClock(40980);
    VX5SoundActionStop stop(m_handle, 41000);
    // This frame ends at 40980 + 16.7 = 40996.7, before the stop time. The next one starts at
    // 40990 and ends at 41006.7, so it stops the sound although the clock itself has not reached
    // 41000.
    EXPECT_EQ(VX5SoundActionWait, stop.Think(16.7f));
    EXPECT_TRUE(m_handle->IsPlaying(true));
    SetSoundClock(40990);
    EXPECT_EQ(VX5SoundActionDone, stop.Think(16.7f));
    EXPECT_FALSE(m_handle->IsPlaying(true));
}

TEST_F(VX5SoundActionTest, ShouldFadeFromTheHandlesLevelToItsTarget)
{
    ASSERT_TRUE(m_handle->SetVolume(-10.0f));
    VX5SoundActionFade fade(m_handle, -80.0f, 41000, 42000);
    SetSoundClock(40980);
    EXPECT_EQ(VX5SoundActionWait, fade.Think(16.0f));
    // Before its start the fade leaves the volume alone.
    EXPECT_EQ(-10.0f, m_handle->GetVolume());
    SetSoundClock(41500);
    EXPECT_EQ(VX5SoundActionWait, fade.Think(16.0f));
    // Half of the time has passed, so half of the 70 dB is gone: -10 - 0.5 * 70 = -45.
    EXPECT_FLOAT_EQ(-45.0f, m_handle->GetVolume());
    // One millisecond past the end must give the exact target and not a value carried on beyond
    // it.
    SetSoundClock(42001);
    EXPECT_EQ(VX5SoundActionDone, fade.Think(16.0f));
    EXPECT_FLOAT_EQ(-80.0f, m_handle->GetVolume());
}

TEST_F(VX5SoundActionTest, ShouldSetTheTargetAtOnceWhenTheFadeEndsWhereItStarts)
{
    SetSoundClock(41000);
    // Start and end are equal, so there is no duration to divide by and the target is set
    // directly.
    VX5SoundActionFade fade(m_handle, -20.0f, 41000, 41000);
    EXPECT_EQ(VX5SoundActionDone, fade.Think(0.0f));
    EXPECT_EQ(-20.0f, m_handle->GetVolume());
}

TEST_F(VX5SoundActionTest, ShouldRunOneActionPerFrameInQueueOrder)
{
    m_handle->AddAction(new VX5SoundActionPlay(m_handle, false, 0));
    m_handle->AddAction(new VX5SoundActionStop(m_handle, 0));
    // Both actions are due at once, yet the first frame takes only the play; the stop waits for
    // the next frame.
    Advance(10);
    EXPECT_TRUE(m_handle->IsPlaying(true));
    EXPECT_EQ(1u, m_handle->GetActionCount());
    Advance(10);
    EXPECT_FALSE(m_handle->IsPlaying(true));
    EXPECT_FALSE(m_handle->HasActions());
}

TEST_F(VX5SoundActionTest, ShouldSkipTheFrontAction)
{
    m_handle->AddAction(new VX5SoundActionPlay(m_handle, false, m_manager->GetTime() + 10000));
    m_handle->SkipAction();
    EXPECT_FALSE(m_handle->HasActions());
    // Skipping reports done although the play did not run.
    EXPECT_EQ(VX5SoundActionDone, m_handle->GetActionResult());
}

TEST(VX5SoundActionWithoutManager, ShouldBeDoneAtOnceWithoutEffect)
{
    // With no handle there is nothing to wait for, so the time of 100 is not looked at and the
    // action can leave a queue at once.
    VX5SoundActionStop stop(nullptr, 100);
    EXPECT_EQ(VX5SoundActionDone, stop.Think(16.0f));
}
