// Tests of sounds and their WAV loader: fmt forms, chunk order, header-only, damage, worker caching.
#include "vx5/Sound/VX5Sound.h"

#include "vx5/Sound/SoundManagerFixture.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace
{
// Builds RIFF files chunk by chunk.
class RiffBuilder
{
public:
    // Appends the id, the body's true size and the body, and returns the builder so that calls can
    // be chained. No pad byte is written: RIFF needs one after a body of odd length, so bodies
    // passed here must have an even length.
    RiffBuilder& Chunk(const char* id, const std::vector<uint8_t>& body)
    {
        // Exactly four characters are copied, which is why ids such as "fmt " carry their trailing
        // space.
        m_body.insert(m_body.end(), id, id + 4);
        U32(m_body, static_cast<uint32_t>(body.size()));
        m_body.insert(m_body.end(), body.begin(), body.end());
        return *this;
    }
    // A chunk header claiming size bytes, followed by the bytes given.
    RiffBuilder& ChunkClaiming(const char* id, uint32_t size, const std::vector<uint8_t>& body)
    {
        m_body.insert(m_body.end(), id, id + 4);
        // The size is written as given and not checked against the body. Build still counts the
        // real bytes, so only the chunk's own header is wrong.
        U32(m_body, size);
        m_body.insert(m_body.end(), body.begin(), body.end());
        return *this;
    }
    std::vector<uint8_t> Build(const char* form = "WAVE") const
    {
        std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
        // The RIFF size leaves out its own 8-byte header but counts the form type. A 16-byte
        // format and 8 data bytes give 4 + 24 + 16 = 44 in a file of 52 bytes.
        U32(out, static_cast<uint32_t>(4 + m_body.size()));
        out.insert(out.end(), form, form + 4);
        out.insert(out.end(), m_body.begin(), m_body.end());
        return out;
    }
    static void U32(std::vector<uint8_t>& out, uint32_t value)
    {
        // Lowest byte first, as RIFF stores numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // Takes a 32-bit value and keeps its low 16 bits, so products such as channels * 2u can be
    // passed without a cast.
    static void U16(std::vector<uint8_t>& out, uint32_t value)
    {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }

private:
    std::vector<uint8_t> m_body;
};

// A plain PCM "fmt " body of 16 bytes plus extra bytes.
std::vector<uint8_t> PlainFormat(uint16_t channels, uint32_t rate, size_t extra = 0)
{
    std::vector<uint8_t> out;
    RiffBuilder::U16(out, 1);
    RiffBuilder::U16(out, channels);
    RiffBuilder::U32(out, rate);
    // Bytes per second and bytes per block must agree with rate and channels. Stereo at 44100
    // gives 176400 and 4.
    RiffBuilder::U32(out, rate * channels * 2);
    RiffBuilder::U16(out, channels * 2u);
    RiffBuilder::U16(out, 16);
    // Two extra zero bytes form an empty extension size field, the 18-byte variant. Four make a
    // 20-byte body, which the loader must refuse.
    out.resize(out.size() + extra, 0);
    return out;
}

std::vector<uint8_t> ExtensibleFormat(uint16_t channels, uint32_t rate, uint32_t mask)
{
    std::vector<uint8_t> out;
    RiffBuilder::U16(out, 0xFFFE);
    RiffBuilder::U16(out, channels);
    RiffBuilder::U32(out, rate);
    RiffBuilder::U32(out, rate * channels * 2);
    RiffBuilder::U16(out, channels * 2u);
    RiffBuilder::U16(out, 16);
    // The extension holds 22 bytes: 2 for the valid bits, 4 for the channel mask and 16 for the
    // sub-format. With the 16 plain bytes and this field the body comes to 40.
    RiffBuilder::U16(out, 22);
    // 12 valid bits in a 16-bit sample differ from what a completed plain format gets, so a test
    // can tell copying from filling in.
    RiffBuilder::U16(out, 12);
    RiffBuilder::U32(out, mask);
    out.insert(out.end(), PlatformSubFormatPCM.begin(), PlatformSubFormatPCM.end());
    return out;
}

// Eight bytes are four mono or two stereo frames of 16 bits, a whole number of blocks either way.
const std::vector<uint8_t> Samples = {1, 2, 3, 4, 5, 6, 7, 8};

class VX5SoundTest : public SoundManagerFixture
{
protected:
    // Writes the file and gets its sound, but does not cache it. The tests call Cache or
    // CacheSoundAsync themselves, since that is the step they examine.
    VX5Sound* Load(const std::string& path, const std::vector<uint8_t>& file, bool keepSamples = true)
    {
        WriteGameFile(path, file);
        return m_manager->GetSound(path, keepSamples);
    }
};

struct FormatCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    size_t extra;
};

class VX5SoundPlainFormat : public VX5SoundTest, public ::testing::WithParamInterface<FormatCase>
{
};
} // namespace

TEST_P(VX5SoundPlainFormat, ShouldCompleteAPlainFormatToExtensiblePCM)
{
    VX5Sound* sound = Load(
        "sounds/plain.wav",
        RiffBuilder().Chunk("fmt ", PlainFormat(2, 44100, GetParam().extra)).Chunk("data", Samples).Build());
    ASSERT_TRUE(sound->Cache());
    const PlatformWaveFormat& format = sound->GetFormat();
    // Both lengths of plain format must end up in the same extensible form, whatever tag the file
    // carried. The valid bits come out as 16 and the channel mask stays 0.
    EXPECT_EQ(PlatformWaveFormat::TagExtensible, format.formatTag);
    EXPECT_EQ(2, format.channels);
    EXPECT_EQ(44100u, format.samplesPerSec);
    EXPECT_EQ(22, format.extensionSize);
    EXPECT_EQ(16, format.validBitsPerSample);
    EXPECT_EQ(0u, format.channelMask);
    EXPECT_EQ(PlatformSubFormatPCM, format.subFormat);
    EXPECT_EQ(Samples.size(), sound->GetDataSize());
    EXPECT_EQ(0, std::memcmp(Samples.data(), sound->GetData(), Samples.size()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, VX5SoundPlainFormat,
                         ::testing::Values(FormatCase{"Sixteen", 0}, FormatCase{"Eighteen", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VX5SoundTest, ShouldCopyAnExtensibleFormatWhole)
{
    VX5Sound* sound =
        Load("sounds/ext.wav",
             RiffBuilder().Chunk("fmt ", ExtensibleFormat(2, 22050, 3)).Chunk("data", Samples).Build());
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(3u, sound->GetFormat().channelMask);
    EXPECT_EQ(12, sound->GetFormat().validBitsPerSample);
}

TEST_F(VX5SoundTest, ShouldSkipAListChunkBeforeTheFormat)
{
    // Unknown chunks are passed over by their size, in upper and lower case alike, until the
    // format is found.
    VX5Sound* sound = Load("sounds/list.wav", RiffBuilder()
                                                  .Chunk("LIST", {'I', 'N', 'F', 'O', 'x', 'y'})
                                                  .Chunk("list", {'a', 'd', 't', 'l'})
                                                  .Chunk("fmt ", PlainFormat(1, 44100))
                                                  .Chunk("data", Samples)
                                                  .Build());
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(1, sound->GetChannels());
}

TEST_F(VX5SoundTest, ShouldSkipDataBeforeTheFormat)
{
    // The two bytes ahead of the format must not be taken as samples; the size check below expects
    // the 8 bytes that follow it.
    VX5Sound* both = Load("sounds/both.wav", RiffBuilder()
                                                 .Chunk("data", {9, 9})
                                                 .Chunk("fmt ", PlainFormat(1, 44100))
                                                 .Chunk("data", Samples)
                                                 .Build());
    ASSERT_TRUE(both->Cache());
    EXPECT_EQ(Samples.size(), both->GetDataSize());
    VX5Sound* only = Load("sounds/only.wav",
                          RiffBuilder().Chunk("data", Samples).Chunk("fmt ", PlainFormat(1, 44100)).Build());
    // The search for data goes on from the format and does not turn back. Finding none is reported
    // by false and an error text, not by an exception.
    EXPECT_FALSE(only->Cache());
    EXPECT_EQ(VX5SoundStateNone, only->GetState());
    EXPECT_FALSE(only->GetCacheError().empty());
}

TEST_F(VX5SoundTest, ShouldCacheOnlyTheHeaderUnlessSamplesAreWanted)
{
    // One second of mono 16-bit sound: 44100 x 2 = 88200 bytes, hence the duration of 1000 ms
    // below.
    std::vector<uint8_t> second(44100 * 2, 0);
    VX5Sound* sound =
        Load("sounds/header.wav",
             RiffBuilder().Chunk("fmt ", PlainFormat(1, 44100)).Chunk("data", second).Build(), false);
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(0u, sound->GetDataSize());
    EXPECT_EQ(nullptr, sound->GetData());
    EXPECT_EQ(1000u, sound->GetDuration());
    EXPECT_EQ(1000u, m_manager->GetSoundDuration("sounds/header.wav"));
    // Giving up samples that were never kept changes nothing. Asking for them afterwards drops the
    // cached state, because the header alone no longer suffices, and the next Cache reads the file
    // again.
    sound->SetInMemory(false);
    EXPECT_TRUE(sound->IsCached());
    sound->SetInMemory(true);
    EXPECT_EQ(VX5SoundStateNone, sound->GetState());
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(second.size(), sound->GetDataSize());
}

TEST_F(VX5SoundTest, ShouldCacheFromSamplesInMemoryAsFromItsFile)
{
    // The file that the samples would otherwise come from.
    VX5Sound* fromFile =
        Load("sounds/file.wav", RiffBuilder().Chunk("fmt ", PlainFormat(2, 44100)).Chunk("data", Samples).Build());
    ASSERT_TRUE(fromFile->Cache());
    // No file is written under this path, so the sound can only have come from the samples in
    // memory.
    VX5Sound* fromMemory = m_manager->GetSound("sounds/absent.wav", true);
    ASSERT_TRUE(fromMemory->CacheFrom(fromFile->GetFormat(), Samples));
    EXPECT_TRUE(fromMemory->IsCached());
    EXPECT_EQ(fromFile->GetFormat(), fromMemory->GetFormat());
    ASSERT_EQ(Samples.size(), fromMemory->GetDataSize());
    EXPECT_EQ(0, std::memcmp(Samples.data(), fromMemory->GetData(), Samples.size()));
    EXPECT_EQ(fromFile->GetDuration(), fromMemory->GetDuration());
    EXPECT_EQ("", fromMemory->GetCacheError());

    // Cached once, the sound keeps what it holds.
    EXPECT_TRUE(fromMemory->CacheFrom(PlatformWaveFormat(), {9, 9}));
    EXPECT_EQ(fromFile->GetFormat(), fromMemory->GetFormat());
    EXPECT_EQ(Samples.size(), fromMemory->GetDataSize());
    EXPECT_TRUE(fromMemory->Cache()) << "cached, it reads no file";

    VX5Sound* header = m_manager->GetSound("sounds/header-only.wav", false);
    // A sound that keeps no samples still takes its format and duration from them.
    ASSERT_TRUE(header->CacheFrom(fromFile->GetFormat(), Samples));
    EXPECT_EQ(nullptr, header->GetData());
    EXPECT_EQ(fromFile->GetDuration(), header->GetDuration());
}

TEST_F(VX5SoundTest, ShouldConvertBetweenBytesAndTime)
{
    VX5Sound* sound = Load("sounds/time.wav",
                           RiffBuilder().Chunk("fmt ", PlainFormat(2, 44100)).Chunk("data", Samples).Build());
    ASSERT_TRUE(sound->Cache());
    // Stereo 16-bit sound at 44100 runs at 176400 bytes per second, so 88200 bytes last half a
    // second.
    EXPECT_FLOAT_EQ(0.5f, sound->BytesToSeconds(88200));
    EXPECT_EQ(88200u, sound->SecondsToBytes(0.5f));
    // 176400 x 0.3 in single precision lies just above 52920 and rounds up.
    EXPECT_EQ(52921u, sound->SecondsToBytes(0.3f));
    // 176400 x 0.0000001 is about 0.018 and still gives a whole byte. The result is rounded up to
    // bytes, not to blocks, so a caller who needs whole frames has to align it.
    EXPECT_EQ(1u, sound->SecondsToBytes(0.0000001f));
}

TEST_F(VX5SoundTest, ShouldRaiseForAMissingFileAndLeaveTheSoundUncached)
{
    // Getting a sound for a missing file succeeds; the file is first looked for when the sound is
    // cached.
    VX5Sound* sound = m_manager->GetSound("sounds/missing.wav", true);
    try
    {
        sound->Cache();
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Sound File Not Found: sounds/missing.wav", error.what());
    }
    EXPECT_EQ(VX5SoundStateNone, sound->GetState());
    // The text is kept on the sound as well as thrown, so code that cannot catch the exception,
    // such as the caller of a background caching, can still read it.
    EXPECT_EQ("Sound File Not Found: sounds/missing.wav", sound->GetCacheError());
}

TEST_F(VX5SoundTest, ShouldRaiseForAFormatChunkOfAnotherSize)
{
    VX5Sound* sound =
        Load("sounds/odd.wav",
             RiffBuilder().Chunk("fmt ", PlainFormat(1, 44100, 4)).Chunk("data", Samples).Build());
    EXPECT_THROW(sound->Cache(), VX5Exception);
    EXPECT_EQ(VX5SoundStateNone, sound->GetState());
}

TEST_F(VX5SoundTest, ShouldRefuseADataChunkThatRunsPastTheEndOfTheFile)
{
    VX5Sound* sound = Load("sounds/short.wav", RiffBuilder()
                                                   .Chunk("fmt ", PlainFormat(1, 44100))
                                                   .ChunkClaiming("data", 0x7FFFFFF0u, Samples)
                                                   .Build());
    EXPECT_FALSE(sound->Cache());
    EXPECT_EQ(0u, sound->GetDataSize());
}

TEST_F(VX5SoundTest, ShouldTakeTheFirstWaveFormAfterOthers)
{
    // The first form takes 22 bytes and is no WAVE, so the loader must step over it to the second
    // RIFF header. The rate of 8000 shows which form was read.
    std::vector<uint8_t> file = RiffBuilder().Chunk("junk", {1, 2}).Build("AVI ");
    const std::vector<uint8_t> wave =
        RiffBuilder().Chunk("fmt ", PlainFormat(1, 8000)).Chunk("data", Samples).Build();
    file.insert(file.end(), wave.begin(), wave.end());
    VX5Sound* sound = Load("sounds/forms.wav", file);
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(8000u, sound->GetFormat().samplesPerSec);
}

TEST_F(VX5SoundTest, ShouldFindASoundBelowTheSoundCacheFolder)
{
    const std::filesystem::path cached =
        std::filesystem::path(m_manager->GetSoundCacheFolder()) / "sounds" / "cached.wav";
    std::filesystem::create_directories(cached.parent_path());
    const std::vector<uint8_t> bytes =
        RiffBuilder().Chunk("fmt ", PlainFormat(1, 44100)).Chunk("data", Samples).Build();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the sound is cached.
    std::ofstream(cached, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    VX5Sound* sound = m_manager->GetSound("sounds/cached.wav", true);
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(Samples.size(), sound->GetDataSize());
}

TEST_F(VX5SoundTest, ShouldLeaveACachedSoundAloneWhenAskedToCacheItInTheBackground)
{
    VX5Sound* sound = Load("sounds/big.wav", RiffBuilder()
                                                 .Chunk("fmt ", PlainFormat(2, 44100))
                                                 .Chunk("data", std::vector<uint8_t>(4 << 20, 7))
                                                 .Build());
    m_manager->CacheSoundAsync(sound);
    // Until the worker has begun the sound still reads none, so waiting is for the cached state.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a worker that never finishes into a failed assertion instead of a test
    // that hangs.
    while (!sound->IsCached() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sound->IsCached());
    // The second request must neither reset the state nor load again; the very next line would see
    // a sound that is no longer cached.
    m_manager->CacheSoundAsync(sound);
    EXPECT_TRUE(sound->IsCached());
    EXPECT_EQ(4u << 20, sound->GetDataSize());
}

TEST_F(VX5SoundTest, ShouldCacheOnAWorkerThreadAndHandTheSamplesOver)
{
    std::vector<uint8_t> samples(1 << 20);
    // The bytes run through all 256 values, as 31 is odd, so blocks that are swapped or shifted by
    // anything but a multiple of 256 bytes show up in the comparison.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(i * 31);
    VX5Sound* sound = Load("sounds/worker.wav",
                           RiffBuilder().Chunk("fmt ", PlainFormat(2, 44100)).Chunk("data", samples).Build());
    m_manager->CacheSoundAsync(sound);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!sound->IsCached() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Samples are compared only after the cached state is seen. Until then the worker may still be
    // filling them.
    ASSERT_TRUE(sound->IsCached());
    ASSERT_EQ(samples.size(), sound->GetDataSize());
    EXPECT_EQ(0, std::memcmp(samples.data(), sound->GetData(), samples.size()));
}

TEST_F(VX5SoundTest, ShouldRecordAFailedCachingOnAWorkerThreadWithoutEndingTheProgram)
{
    VX5Sound* sound = m_manager->GetSound("sounds/absent.wav", true);
    m_manager->CacheSoundAsync(sound);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for the error text and not the state, because the state reads none both before the
    // worker starts and after it has failed.
    while (sound->GetCacheError().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(VX5SoundStateNone, sound->GetState());
    EXPECT_EQ("Sound File Not Found: sounds/absent.wav", sound->GetCacheError());
}

TEST_F(VX5SoundTest, ShouldNotDeleteSoundsWhileAWorkerIsAboutToCacheThem)
{
    // Whether the worker has started when the release comes depends on timing, so the race is run
    // twenty times.
    for (int round = 0; round < 20; ++round)
    {
        VX5Sound* sound =
            Load("sounds/quick.wav",
                 RiffBuilder().Chunk("fmt ", PlainFormat(1, 44100)).Chunk("data", Samples).Build());
        m_manager->CacheSoundAsync(sound);
        // The release follows the request at once, with no wait for the worker. The sound pointer
        // must not be used after this call, as no sound is left in the manager.
        EXPECT_TRUE(m_manager->ReleaseSoundsIfIdle());
        EXPECT_EQ(0u, m_manager->GetSoundCount());
    }
}
