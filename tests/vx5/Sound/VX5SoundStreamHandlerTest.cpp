// Tests of the stream handlers: chunks, files to their end or looped, memory, the queued mixer.
#include "vx5/Sound/VX5SoundStreamFileHandler.h"
#include "vx5/Sound/VX5SoundStreamMemHandler.h"
#include "vx5/Sound/VX5SoundStreamQueuedMemHandler.h"

#include "vx5/Sound/SoundManagerFixture.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Plays stream handlers through a sound manager and compares the mixed output, frame by frame,
// with the tone it was made from. A playback test builds a tone, gives a handler to the manager,
// starts the returned handle, advances time in short frames and collects what the mixer gives. The
// playback tests release the handle last, because they still read the stream through a raw pointer
// until then. Chunk alignment, refusal and queue naming are checked on handlers that never play.
class VX5SoundStreamHandlerTest : public SoundManagerFixture
{
protected:
    // Plays the handle's stream for milliseconds in frames of step milliseconds.
    MixedSound Run(uint32_t milliseconds, uint32_t step = 10)
    {
        // Time passes in whole steps, so a length that is no multiple of step is rounded up: 25 ms
        // in steps of 10 plays 30 ms. A step of 0 would never end the loop.
        MixedSound mixed;
        for (uint32_t at = 0; at < milliseconds; at += step)
            mixed.Append(Advance(step));
        return mixed;
    }

    // The source sample (of 32768) that frame frame of a stereo 16-bit tone holds.
    static float SourceSample(const std::vector<uint8_t>& samples, size_t frame)
    {
        // A frame takes 4 bytes, two channels of 16 bits, and only the first channel is read, low
        // byte first. The cast to int16_t brings back the sign: bytes 00 80 make 0x8000, which is
        // -32768 and gives -1.0. The caller keeps frame inside the tone.
        const size_t at = frame * 4;
        return static_cast<float>(static_cast<int16_t>(samples[at] | (samples[at + 1] << 8))) / 32768.0f;
    }
};

struct ChunkCase
{
    uint32_t requested;
    // The requested size rounded down to a multiple of the 4-byte block, so that no chunk splits a
    // frame.
    uint32_t used;
};

class VX5SoundStreamChunk : public VX5SoundStreamHandlerTest, public ::testing::WithParamInterface<ChunkCase>
{
};
} // namespace

TEST_P(VX5SoundStreamChunk, ShouldAlignTheChunkToWholeBlocks)
{
    WriteGameFile("sounds/stream.wav",
                  MakeWaveFile(MakeToneSamples(1000, 2, Rate, 441.0, Amplitude), 2, Rate));
    VX5SoundStreamFileHandler stream("sounds/stream.wav", GetParam().requested);
    EXPECT_EQ(GetParam().used, stream.GetChunkSize());
    // The buffer holds two chunks, and its size follows the aligned chunk rather than the
    // requested one: 103 gives 2 x 100 = 200.
    EXPECT_EQ(2 * GetParam().used, stream.GetBufferSize());
}

INSTANTIATE_TEST_SUITE_P(Sizes, VX5SoundStreamChunk,
                         ::testing::Values(ChunkCase{100, 100}, ChunkCase{102, 100}, ChunkCase{103, 100},
                                           ChunkCase{104, 104}));

TEST_F(VX5SoundStreamHandlerTest, ShouldClearTheTwoLowestBitsForAFormatWithoutBlocks)
{
    PlatformWaveFormat format = MakePCMFormat(2, Rate);
    // With a block size of 0 there is nothing to round to, so the handler falls back to multiples
    // of 4: 103 becomes 100.
    format.blockAlign = 0;
    VX5SoundStreamQueuedMemHandler queue(format, 103);
    EXPECT_EQ(100u, queue.GetChunkSize());
}

TEST_F(VX5SoundStreamHandlerTest, ShouldRefuseAFileThatCannotBeStreamed)
{
    try
    {
        VX5SoundStreamFileHandler stream("sounds/none.wav", 1000);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Error opening streaming sound file: sounds/none.wav", error.what());
    }
    // These twelve bytes are as long as a RIFF header, so the file opens and can be read; it is
    // refused for its content, unlike the missing file above.
    WriteGameFile("sounds/text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'});
    EXPECT_THROW(VX5SoundStreamFileHandler("sounds/text.wav", 1000), VX5Exception);
}

TEST_F(VX5SoundStreamHandlerTest, ShouldRefuseQueuedStreamsOfOtherThan16Bits)
{
    PlatformWaveFormat format = MakePCMFormat(1, Rate);
    format.bitsPerSample = 8;
    try
    {
        VX5SoundStreamQueuedMemHandler queue(format, 1000);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Queued Sounds Streams only support 16 bit sounds buffers.", error.what());
    }
}

TEST_F(VX5SoundStreamHandlerTest, ShouldStreamAFileToItsEndThenSilenceAndStop)
{
    // Three chunks of 0.1 s each.
    const uint32_t chunk = 4410 * 4;
    const std::vector<uint8_t> samples = MakeToneSamples(3 * 4410, 2, Rate, 441.0, Amplitude);
    WriteGameFile("sounds/three.wav", MakeWaveFile(samples, 2, Rate));
    auto* stream = new VX5SoundStreamFileHandler("sounds/three.wav", chunk);
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(stream, nullptr, nullptr, 0, L"three");
    ASSERT_NE(nullptr, handle);
    // One chunk is already in the buffer when the handle is created, before Play is called.
    EXPECT_EQ(chunk, stream->GetBytesWritten());
    ASSERT_TRUE(handle->Play());
    EXPECT_FALSE(stream->IsLooping());
    // The sound lasts 300 ms, so the run goes on for another 300 ms, longer than the two-chunk
    // buffer. Old buffer content played again would show up in the silence check.
    const MixedSound mixed = Run(600);
    for (size_t frame = 0; frame < 3 * 4410; ++frame)
        ASSERT_NEAR(SourceSample(samples, frame), mixed.GetSample(frame, 0), 1e-4) << frame;
    EXPECT_EQ(0.0, mixed.Peak(3 * 4410, mixed.GetFrames()));
    EXPECT_TRUE(stream->IsEnded());
    EXPECT_TRUE(stream->IsFinished());
    EXPECT_FALSE(handle->IsPlaying(true));
    handle->Release();
}

TEST_F(VX5SoundStreamHandlerTest, ShouldLoopAFileStreamFromItsEndToItsStartWithoutAGap)
{
    const uint32_t chunk = 4410 * 4;
    // 6615 frames are one and a half chunks. The second chunk must therefore take 2205 frames from
    // the end of the file and 2205 from its start.
    const std::vector<uint8_t> samples = MakeToneSamples(6615, 2, Rate, 441.0, Amplitude);
    WriteGameFile("sounds/loop.wav", MakeWaveFile(samples, 2, Rate));
    auto* stream = new VX5SoundStreamFileHandler("sounds/loop.wav", chunk);
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(stream, nullptr, nullptr, 0, L"loop");
    ASSERT_TRUE(handle->Loop());
    EXPECT_TRUE(stream->IsLooping());
    const MixedSound mixed = Run(500);
    // 500 ms give 22050 frames, fewer than the 26460 of four passes, so the second bound ends the
    // loop. The joins at 6615, 13230 and 19845 are all covered.
    for (size_t frame = 0; frame < 4 * 6615 && frame < mixed.GetFrames(); ++frame)
        ASSERT_NEAR(SourceSample(samples, frame % 6615), mixed.GetSample(frame, 0), 1e-4) << frame;
    EXPECT_TRUE(handle->IsPlaying(false));
    EXPECT_TRUE(handle->IsLooping());
    EXPECT_FALSE(handle->SetPlayPosition(0.0f)) << "a playing stream cannot seek";
    handle->Release();
}

TEST_F(VX5SoundStreamHandlerTest, ShouldSeekAStoppedFileStream)
{
    const std::vector<uint8_t> samples = MakeToneSamples(Rate, 2, Rate, 441.0, Amplitude);
    WriteGameFile("sounds/seek.wav", MakeWaveFile(samples, 2, Rate));
    auto* stream = new VX5SoundStreamFileHandler("sounds/seek.wav", 4410 * 4);
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(stream, nullptr, nullptr, 0, L"");
    ASSERT_TRUE(handle->SetPlayPosition(0.5f));
    // The count of bytes played starts at the seek target: 22050 frames of 4 bytes make 88200.
    EXPECT_EQ(Rate / 2 * 4, stream->GetBytesPlayed());
    ASSERT_TRUE(handle->Play());
    const MixedSound mixed = Run(100);
    // Half a second is 220.5 periods of the 441 Hz tone, so the expected samples have the opposite
    // sign to those at the start. A seek without effect cannot pass.
    for (size_t frame = 0; frame < 4000; ++frame)
        ASSERT_NEAR(SourceSample(samples, frame + Rate / 2), mixed.GetSample(frame, 0), 1e-4) << frame;
    EXPECT_FLOAT_EQ(1.0f, handle->GetDuration());
    handle->Release();
}

TEST_F(VX5SoundStreamHandlerTest, ShouldStreamASoundFromMemory)
{
    // The sound is shorter than a chunk of 4410 frames, so filling a single chunk already wraps:
    // 3000 frames, then 1410 from the start.
    const std::vector<uint8_t> samples = MakeToneSamples(3000, 2, Rate, 441.0, Amplitude);
    WriteGameFile("sounds/memory.wav", MakeWaveFile(samples, 2, Rate));
    VX5Sound* sound = m_manager->GetSound("sounds/memory.wav", false);
    auto* stream = new VX5SoundStreamMemHandler(sound, 4410 * 4);
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(stream, nullptr, nullptr, 0, L"");
    ASSERT_TRUE(handle->Loop());
    const MixedSound mixed = Run(300);
    for (size_t frame = 0; frame < 12000; ++frame)
        ASSERT_NEAR(SourceSample(samples, frame % 3000), mixed.GetSample(frame, 0), 1e-4) << frame;
    std::string name;
    handle->GetName(name);
    EXPECT_EQ("memory.wav", name);
    handle->Release();
}

TEST_F(VX5SoundStreamHandlerTest, ShouldNameTheQueueByItsFirstEntry)
{
    VX5SoundStreamQueuedMemHandler queue(MakePCMFormat(2, Rate), 4410 * 4);
    std::string name;
    queue.GetName(name);
    EXPECT_EQ("queue empty", name);
    const uint32_t index = RegisterTone("sounds/beep.wav", 441);
    // The later start goes in first. The name must then show 39000, which proves that entries are
    // ordered by start time and not by insertion.
    ASSERT_TRUE(queue.Enqueue(40000, m_manager->GetSoundByIndex(index, true)));
    ASSERT_TRUE(queue.Enqueue(39000, m_manager->GetSoundByIndex(index, true)));
    queue.GetName(name);
    EXPECT_EQ("39000, beep.wav", name);
    EXPECT_FALSE(queue.Enqueue(1, nullptr));
}

TEST_F(VX5SoundStreamHandlerTest, ShouldMixQueuedSoundsOfTheSameStartFromTheSameSampleAndClipTheirSum)
{
    const std::vector<uint8_t> loud = MakeToneSamples(8820, 2, Rate, 441.0, 30000.0);
    WriteGameFile("sounds/loud.wav", MakeWaveFile(loud, 2, Rate));
    VX5Sound* sound = m_manager->GetSound("sounds/loud.wav", true);
    auto* queue = new VX5SoundStreamQueuedMemHandler(MakePCMFormat(2, Rate), 4410 * 4);
    // Read once, so both entries share the same start. 200 ms ahead is 8820 frames, the offset
    // used as begin below.
    const uint32_t start = m_manager->GetTime() + 200;
    ASSERT_TRUE(queue->Enqueue(start, sound));
    ASSERT_TRUE(queue->Enqueue(start, sound));
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(queue, nullptr, nullptr, 0, L"queued");
    ASSERT_TRUE(handle->Loop());
    const MixedSound mixed = Run(500);
    // Before its time: silence; then twice the tone, clipped to the 16-bit range, never wrapped.
    EXPECT_EQ(0.0, mixed.Peak(0, 8000));
    const size_t begin = 8820;
    for (size_t frame = begin; frame < begin + 8820; ++frame)
    {
        // Two samples of 20000 add up to 40000 and must come out as 32767; wrapped to 16 bits they
        // would be -25536. The upper bound lies one step below 1.0 because the 16-bit range is not
        // symmetrical.
        const float doubled =
            std::clamp(2.0f * SourceSample(loud, frame - begin), -1.0f, 32767.0f / 32768.0f);
        ASSERT_NEAR(doubled, mixed.GetSample(frame, 0), 1e-4) << frame;
    }
    EXPECT_EQ(0.0, mixed.Peak(begin + 8820 + 10, mixed.GetFrames()));
    handle->Release();
}

TEST_F(VX5SoundStreamHandlerTest, ShouldJoinAQueuedSoundPartWayWhenItsStartHasPassed)
{
    const std::vector<uint8_t> samples = MakeToneSamples(Rate, 2, Rate, 441.0, Amplitude);
    WriteGameFile("sounds/late.wav", MakeWaveFile(samples, 2, Rate));
    VX5Sound* sound = m_manager->GetSound("sounds/late.wav", true);
    auto* queue = new VX5SoundStreamQueuedMemHandler(MakePCMFormat(2, Rate), 4410 * 4);
    // The start lies 500 ms back, so the first sample heard has to be frame 22050 of the tone, not
    // frame 0.
    ASSERT_TRUE(queue->Enqueue(m_manager->GetTime() - 500, sound));
    VX5SoundHandle2D* handle = m_manager->CreateStreamHandle2D(queue, nullptr, nullptr, 0, L"");
    ASSERT_TRUE(handle->Loop());
    const MixedSound mixed = Run(200);
    for (size_t frame = 0; frame < 4000; ++frame)
        ASSERT_NEAR(SourceSample(samples, frame + Rate / 2), mixed.GetSample(frame, 0), 1e-4) << frame;
    handle->Release();
}
