// Tests of the OpenAL sound device, heard on its loopback: levels, cursors, looping, speakers, 3-D.
#include "platform/PlatformOpenALSoundDevice.h"

#include "support/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// At this rate the 441 Hz tones below repeat every 100 frames, so buffers of 1000, 2000 or 8000
// frames hold whole periods and join smoothly when they loop.
constexpr uint32_t Rate = 44100;
// About half of the 16-bit range, which leaves the mixed tone well short of clipping.
constexpr double Amplitude = 16000.0;

// Gives every test a new loopback device. Sound advances by the frames a test renders, so the
// tests can expect exact cursor positions without waiting.
class PlatformOpenALSoundDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests use the device
        // without checking it.
        m_device = OpenLoopbackDevice();
        ASSERT_NE(nullptr, m_device);
    }

    // A buffer holding samples (frames of the format), filled through a whole-buffer lock.
    std::unique_ptr<PlatformSoundBuffer> MakeBuffer(const std::vector<uint8_t>& samples,
                                                    const PlatformWaveFormat& format, uint32_t flags = 0)
    {
        PlatformSoundBufferDesc description;
        // Volume control is asked for in every buffer made here, and the caller's flags are added
        // to it.
        description.flags = PlatformSoundCtrlVolume | flags;
        description.bufferBytes = static_cast<uint32_t>(samples.size());
        description.format = format;
        auto buffer = m_device->CreateBuffer(description);
        EXPECT_NE(nullptr, buffer);
        if (buffer == nullptr)
            return nullptr;
        void* first = nullptr;
        uint32_t firstBytes = 0;
        // The last argument asks for the entire buffer, so the zero offset and size do not matter.
        // A lock of the whole buffer does not wrap, which is why no second piece is requested.
        EXPECT_TRUE(buffer->Lock(0, 0, &first, &firstBytes, nullptr, nullptr, true));
        std::memcpy(first, samples.data(), firstBytes);
        EXPECT_TRUE(buffer->Unlock(first, firstBytes, nullptr, 0));
        return buffer;
    }

    // Frames are 4 bytes, two channels of 16 bits, which is where the factor of 4 in the cursor
    // checks comes from.
    std::unique_ptr<PlatformSoundBuffer> MakeStereoTone(uint32_t frames, uint32_t flags = 0)
    {
        return MakeBuffer(MakeToneSamples(frames, 2, Rate, 441.0, Amplitude), MakePCMFormat(2, Rate), flags);
    }

    // Owned by the fixture. Buffers are owned by the tests, and one test destroys the device
    // first.
    std::unique_ptr<PlatformOpenALSoundDevice> m_device;
};

// The volume is in hundredths of a decibel, and the factor is what it does to the amplitude, 10 to
// the power of volume / 2000.
struct VolumeCase
{
    int32_t volume;
    double factor;
};

// Adds the volume parameter to the device fixture, so these cases share its set-up and helpers.
class PlatformOpenALSoundVolume : public PlatformOpenALSoundDeviceTest,
                                  public ::testing::WithParamInterface<VolumeCase>
{
};
} // namespace

// The buffer lasts one second and only a quarter is rendered, so its end cannot lower the measured
// level. Both channels are checked, since the tone must reach each side unchanged.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldMixAStereoToneAtItsOwnLevel)
{
    auto buffer = MakeStereoTone(Rate);
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, Rate / 4);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(0, 0, Rate / 4), 0.002);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(1, 0, Rate / 4), 0.002);
}

TEST_P(PlatformOpenALSoundVolume, ShouldScaleTheLevelByTheVolumeInHundredthsOfADecibel)
{
    auto buffer = MakeStereoTone(Rate);
    // The volume is set before playing, so the whole measured stretch is at the new level.
    ASSERT_TRUE(buffer->SetVolume(GetParam().volume));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, Rate / 4);
    EXPECT_NEAR(SineLevel(Amplitude) * GetParam().factor, mixed.Level(0, 0, Rate / 4), 0.002);
}

// For -600 the factor is 10^-0.3, about 0.5012, and for -2000 it is 10^-1. At -10000 it would be
// 0.00001, far below the tolerance, so 0.0 serves as the expected value.
INSTANTIATE_TEST_SUITE_P(Volumes, PlatformOpenALSoundVolume,
                         ::testing::Values(VolumeCase{0, 1.0}, VolumeCase{-600, 0.5012},
                                           VolumeCase{-2000, 0.1}, VolumeCase{-10000, 0.0}));

// The range runs from -10000 to 0, so a buffer can be made quieter but not louder than its
// samples. A refused value leaves the earlier volume in place.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldRefuseVolumesOutsideTheRange)
{
    auto buffer = MakeStereoTone(1000);
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    int32_t volume = 5;
    ASSERT_TRUE(buffer->GetVolume(&volume));
    EXPECT_EQ(0, volume);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldBeSilentOnceStoppedAndKeepThePlayCursor)
{
    auto buffer = MakeStereoTone(Rate);
    ASSERT_TRUE(buffer->Play(0));
    // The frames are thrown away, as the call is only there to move playback on by 4410 frames.
    RenderFrames(*m_device, 4410);
    ASSERT_TRUE(buffer->Stop());
    uint32_t play = 0;
    uint32_t write = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, &write));
    // Cursors count bytes, so 4410 frames are 17640. Once stopped, the write cursor no longer runs
    // ahead and equals the play cursor.
    EXPECT_EQ(4410u * 4, play);
    EXPECT_EQ(play, write);
    // Starts at a value that is not expected, so the check shows that the call wrote the status.
    uint32_t status = 9;
    ASSERT_TRUE(buffer->GetStatus(&status));
    EXPECT_EQ(0u, status);
    EXPECT_EQ(0.0, RenderFrames(*m_device, 4410).Peak(0, 4410));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldStopAtTheEndOfAOneShotAndGoBackToTheStart)
{
    auto buffer = MakeStereoTone(1000);
    ASSERT_TRUE(buffer->Play(0));
    uint32_t status = 0;
    ASSERT_TRUE(buffer->GetStatus(&status));
    EXPECT_EQ(PlatformSoundStatusPlaying, status);
    // Renders past the end: 1000 frames of tone, then 2000 that must be exactly silent.
    const MixedSound mixed = RenderFrames(*m_device, 3000);
    EXPECT_GT(mixed.Level(0, 0, 1000), 0.1);
    EXPECT_EQ(0.0, mixed.Peak(1000, 3000));
    ASSERT_TRUE(buffer->GetStatus(&status));
    EXPECT_EQ(0u, status);
    // Running out returns the cursor to 0, whereas Stop keeps it where it was.
    uint32_t play = 7;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    EXPECT_EQ(0u, play);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldWrapALoopingBufferWithoutAGap)
{
    auto buffer = MakeStereoTone(1000);
    ASSERT_TRUE(buffer->Play(PlatformSoundPlayLooping));
    // Three and a half laps of 1000 frames, so the cursor ends at frame 500, byte 2000.
    const MixedSound mixed = RenderFrames(*m_device, 3500);
    uint32_t status = 0;
    ASSERT_TRUE(buffer->GetStatus(&status));
    EXPECT_EQ(PlatformSoundStatusPlaying | PlatformSoundStatusLooping, status);
    // Compares the first lap with the third, sample by sample. A gap or a repeated frame at either
    // join would shift the later lap and fail.
    for (size_t frame = 0; frame < 1000; ++frame)
        ASSERT_NEAR(mixed.GetSample(frame, 0), mixed.GetSample(frame + 2000, 0), 1e-4) << frame;
    uint32_t play = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    EXPECT_EQ(500u * 4, play);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldLoopAStaticBufferFromAnyPlayCursor)
{
    auto buffer = MakeStereoTone(1000, PlatformSoundStatic);
    // Starting in the middle shows that each later lap returns to frame 0 and not to the frame
    // playback began at.
    ASSERT_TRUE(buffer->SetCurrentPosition(600 * 4));
    ASSERT_TRUE(buffer->Play(PlatformSoundPlayLooping));
    // From frame 600, 3400 more frames reach 4000, exactly four laps, so the cursor is back at 0.
    const MixedSound mixed = RenderFrames(*m_device, 3400);
    for (size_t frame = 0; frame < 1000; ++frame)
        ASSERT_NEAR(mixed.GetSample(frame, 0), mixed.GetSample(frame + 1000, 0), 1e-4) << frame;
    uint32_t play = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, nullptr));
    EXPECT_EQ(0u, play);
    // Playing again without the looping flag lets the current lap finish. The cursor is at 0, so
    // one full lap of 1000 frames sounds before the silence.
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound rest = RenderFrames(*m_device, 2000);
    EXPECT_GT(rest.Level(0, 0, 1000), 0.1);
    EXPECT_EQ(0.0, rest.Peak(1000, 2000));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldPlayALoopOutToItsEndOnceItIsPlayedWithoutLooping)
{
    auto buffer = MakeStereoTone(1000);
    ASSERT_TRUE(buffer->Play(PlatformSoundPlayLooping));
    // Leaves the loop halfway through its second lap, with 500 frames to go.
    RenderFrames(*m_device, 1500);
    // Play on a sounding buffer changes the looping without moving the cursor. A restart would
    // sound for 1000 frames instead of 500, and an immediate stop for none.
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 1500);
    EXPECT_GT(mixed.Level(0, 0, 500), 0.1);
    EXPECT_EQ(0.0, mixed.Peak(500, 1500));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldKeepTheWriteCursorAheadOfThePlayCursor)
{
    auto buffer = MakeStereoTone(8000);
    ASSERT_TRUE(buffer->Play(PlatformSoundPlayLooping));
    RenderFrames(*m_device, 2100);
    uint32_t play = 0;
    uint32_t write = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(&play, &write));
    EXPECT_EQ(2100u * 4, play);
    // Adding the size first keeps the unsigned subtraction from wrapping when the write cursor has
    // passed the end and the play cursor has not. With 32000 bytes, write 400 and play 31600 give
    // 800.
    const uint32_t ahead = (write + buffer->GetSize() - play) % buffer->GetSize();
    EXPECT_GT(ahead, 0u);
    // The lead is at most an eighth of the buffer, here 4000 bytes or 1000 frames, so most of the
    // buffer stays open for writing.
    EXPECT_LE(ahead, buffer->GetSize() / 8);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldHearWhatIsWrittenBeyondTheWriteCursorOnTheNextLap)
{
    auto buffer = MakeStereoTone(8000);
    ASSERT_TRUE(buffer->Play(PlatformSoundPlayLooping));
    RenderFrames(*m_device, 1000);
    uint32_t write = 0;
    // Taken while the buffer plays. Data before this cursor may already be queued, so only what is
    // written from here on is sure to be heard in this lap.
    ASSERT_TRUE(buffer->GetCurrentPosition(nullptr, &write));
    // Silence from the write cursor to the end.
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    ASSERT_TRUE(
        buffer->Lock(write, buffer->GetSize() - write, &first, &firstBytes, &second, &secondBytes, false));
    std::memset(first, 0, firstBytes);
    ASSERT_TRUE(buffer->Unlock(first, firstBytes, second, secondBytes));
    // The 7000 frames end exactly at the buffer's end, so the tone kept at its start is not
    // reached again.
    const MixedSound mixed = RenderFrames(*m_device, 7000);
    // Turns the write cursor into a frame of this rendering by taking off the 1000 frames rendered
    // before. A cursor at byte 4800 is frame 1200, leaving 200 frames of tone before the silence.
    const size_t silentFrom = write / 4 - 1000;
    EXPECT_GT(mixed.Level(0, 0, silentFrom), 0.1);
    EXPECT_EQ(0.0, mixed.Peak(silentFrom, 7000));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldLockARegionThatWrapsAsTwoPieces)
{
    auto buffer = MakeStereoTone(100);
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    // The buffer has 400 bytes, so 200 from offset 300 split into 100 up to the end and 100 from
    // the start.
    ASSERT_TRUE(buffer->Lock(300, 200, &first, &firstBytes, &second, &secondBytes, false));
    EXPECT_EQ(100u, firstBytes);
    EXPECT_EQ(100u, secondBytes);
    EXPECT_NE(nullptr, second);
    // An offset equal to the size is already outside the buffer, and a region may not be longer
    // than the buffer, so 401 bytes are refused.
    EXPECT_FALSE(buffer->Lock(400, 4, &first, &firstBytes, &second, &secondBytes, false));
    EXPECT_FALSE(buffer->Lock(0, 401, &first, &firstBytes, &second, &secondBytes, false));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldStartFromASetPlayCursor)
{
    std::vector<uint8_t> samples = MakeToneSamples(2000, 2, Rate, 441.0, Amplitude);
    // The first half is made silent, so playback that ignored the cursor would render nothing but
    // silence.
    std::fill(samples.begin(), samples.begin() + 1000 * 4, 0);
    auto buffer = MakeBuffer(samples, MakePCMFormat(2, Rate));
    ASSERT_TRUE(buffer->SetCurrentPosition(1000 * 4));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 1000);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(0, 0, 1000), 0.003);
}

// A mono format with no speaker mask goes to both sides at full level and is not divided between
// them.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldSoundAMonoBufferWithoutSpeakersOnBothSidesAtItsLevel)
{
    auto buffer = MakeBuffer(MakeToneSamples(Rate, 1, Rate, 441.0, Amplitude), MakePCMFormat(1, Rate));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 4410);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(0, 0, 4410), 0.002);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(1, 0, 4410), 0.002);
}

// The mask names one speaker for two channels. The left side must be exactly silent, and the right
// keeps its full level without the other channel added to it.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldRouteAStereoSoundWithAOneSpeakerMaskToThatSpeaker)
{
    auto buffer = MakeBuffer(MakeToneSamples(Rate, 2, Rate, 441.0, Amplitude),
                             MakePCMFormat(2, Rate, PlatformSpeakerFrontRight));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 4410);
    EXPECT_EQ(0.0, mixed.Level(0, 0, 4410));
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(1, 0, 4410), 0.002);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldFoldACentreSpeakerIntoBothSidesEqually)
{
    auto buffer = MakeBuffer(MakeToneSamples(Rate, 1, Rate, 441.0, Amplitude),
                             MakePCMFormat(1, Rate, PlatformSpeakerFrontCenter));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 4410);
    // Only audibility and balance are required here, so the test does not fix how much the centre
    // is lowered on its way to each side.
    EXPECT_GT(mixed.Level(0, 0, 4410), 0.05);
    EXPECT_NEAR(mixed.Level(0, 0, 4410), mixed.Level(1, 0, 4410), 1e-4);
}

// A positive pan of 2000 lowers the left by 20 decibels, a factor of 0.1, and leaves the right at
// its own level.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldPanTowardsOneSideByAttenuatingTheOther)
{
    auto buffer = MakeStereoTone(Rate, PlatformSoundCtrlPan);
    ASSERT_TRUE(buffer->SetPan(2000));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 4410);
    EXPECT_NEAR(SineLevel(Amplitude) * 0.1, mixed.Level(0, 0, 4410), 0.002);
    EXPECT_NEAR(SineLevel(Amplitude), mixed.Level(1, 0, 4410), 0.002);
    EXPECT_FALSE(buffer->SetPan(10001));
    auto withoutPan = MakeStereoTone(100);
    // Even a centred pan is refused when the buffer was made without the pan flag.
    EXPECT_FALSE(withoutPan->SetPan(0));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldPlayTwiceAsFastAtTwiceTheFrequency)
{
    auto buffer = MakeStereoTone(2000, PlatformSoundCtrlFrequency);
    ASSERT_TRUE(buffer->SetFrequency(2 * Rate));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 2000);
    // At double speed 2000 frames last about 1000. The checks stay 100 frames clear of that point
    // on either side, because resampling can blur the end.
    EXPECT_GT(mixed.Level(0, 0, 900), 0.1);
    EXPECT_EQ(0.0, mixed.Peak(1100, 2000));
    EXPECT_FALSE(buffer->SetFrequency(99));
}

// Each step breaks one requirement and restores what the previous step changed, so a refusal can
// be traced to a single cause.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldRefuseFormatsItCannotPlay)
{
    PlatformSoundBufferDesc description;
    description.flags = PlatformSoundCtrlVolume | PlatformSoundCtrl3D;
    description.bufferBytes = 400;
    description.format = MakePCMFormat(2, Rate);
    EXPECT_EQ(nullptr, m_device->CreateBuffer(description)) << "3-D buffers are mono";
    description.flags = PlatformSoundCtrlVolume;
    description.format.bitsPerSample = 12;
    EXPECT_EQ(nullptr, m_device->CreateBuffer(description));
    description.format = MakePCMFormat(2, Rate);
    description.bufferBytes = 0;
    EXPECT_EQ(nullptr, m_device->CreateBuffer(description));
    description.bufferBytes = 400;
    // A stereo 16-bit frame takes 4 bytes, so a block of 3 contradicts the other fields.
    description.format.blockAlign = 3;
    EXPECT_EQ(nullptr, m_device->CreateBuffer(description));
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldPlaceA3DSoundToTheRightOfTheListener)
{
    auto buffer = MakeBuffer(MakeToneSamples(Rate, 1, Rate, 441.0, Amplitude), MakePCMFormat(1, Rate),
                             PlatformSoundCtrl3D);
    PlatformSound3DBuffer* placed = buffer->Get3DBuffer();
    ASSERT_NE(nullptr, placed);
    PlatformSound3DParameters parameters;
    // Positive x is to the listener's right.
    parameters.position = {5.0f, 0.0f, 0.0f};
    // A minimum far beyond the 5 units of distance rules out attenuation, leaving direction alone
    // to shape the two levels. The maximum of 0, below the minimum, must still be accepted.
    parameters.minDistance = 1.0e9f;
    parameters.maxDistance = 0.0f;
    ASSERT_TRUE(placed->SetAllParameters(parameters));
    ASSERT_TRUE(buffer->Play(0));
    const MixedSound mixed = RenderFrames(*m_device, 4410);
    EXPECT_GT(mixed.Level(1, 0, 4410), 2.0 * mixed.Level(0, 0, 4410));
    EXPECT_GT(mixed.Level(1, 0, 4410), 0.1);
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldAttenuateA3DSoundByDistanceFromItsMinimum)
{
    auto near = MakeBuffer(MakeToneSamples(Rate, 1, Rate, 441.0, Amplitude), MakePCMFormat(1, Rate),
                           PlatformSoundCtrl3D);
    PlatformSound3DParameters parameters;
    parameters.position = {0.0f, 0.0f, 2.0f};
    // The first position lies exactly at the minimum distance, the farthest point that is still at
    // full level.
    parameters.minDistance = 2.0f;
    parameters.maxDistance = 500.0f;
    ASSERT_TRUE(near->Get3DBuffer()->SetAllParameters(parameters));
    ASSERT_TRUE(near->Play(0));
    const double atMinimum = RenderFrames(*m_device, 4410).Level(0, 0, 4410);
    ASSERT_TRUE(near->Stop());
    // Going back to the start makes both renderings cover the same frames, so distance is the only
    // difference.
    ASSERT_TRUE(near->SetCurrentPosition(0));
    parameters.position = {0.0f, 0.0f, 4.0f};
    ASSERT_TRUE(near->Get3DBuffer()->SetAllParameters(parameters));
    ASSERT_TRUE(near->Play(0));
    const double twiceAsFar = RenderFrames(*m_device, 4410).Level(0, 0, 4410);
    // Beyond the minimum the level falls as minimum / distance: 2 / 4 gives half.
    EXPECT_NEAR(atMinimum / 2.0, twiceAsFar, 0.002);
    EXPECT_EQ(nullptr, MakeStereoTone(100)->Get3DBuffer());
}

TEST_F(PlatformOpenALSoundDeviceTest, ShouldKeepTheListenerItWasGiven)
{
    PlatformSoundListener listener;
    listener.position = {1.0f, 2.0f, 3.0f};
    listener.rolloffFactor = 2.0f;
    ASSERT_TRUE(m_device->SetListener(listener));
    PlatformSoundListener read;
    ASSERT_TRUE(m_device->GetListener(&read));
    EXPECT_EQ(3.0f, read.position.z);
    EXPECT_EQ(2.0f, read.rolloffFactor);
    // A distance factor of zero is refused, although the rest of the listener is the one accepted
    // above.
    listener.distanceFactor = 0.0f;
    EXPECT_FALSE(m_device->SetListener(listener));
}

// The buffer is still owned by the test after its device is gone. Its calls must then report
// failure instead of reaching for the device.
TEST_F(PlatformOpenALSoundDeviceTest, ShouldSilenceBuffersThatOutliveTheirDevice)
{
    auto buffer = MakeStereoTone(1000);
    m_device.reset();
    EXPECT_FALSE(buffer->Play(0));
    uint32_t status = 0;
    EXPECT_FALSE(buffer->GetStatus(&status));
}
