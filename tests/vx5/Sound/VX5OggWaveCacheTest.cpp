// Tests of the Ogg-to-WAV sound cache: its bytes, samples against oggdec, refusals, current files.
#include "vx5/Sound/VX5OggWaveCache.h"

#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Sound/SoundManagerFixture.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Converts small Ogg fixtures to WAV cache files and checks the result byte by byte, against an
// external decoder and against decoding into memory. Most tests go through the fixture's Convert,
// which writes into a per-test temporary folder, and then read fields at fixed offsets with U32At
// and U16At. The note chunk ahead of the format carries the Ogg comments, and the currency tests
// compare a cache file with an Ogg file after replacing either one or patching bytes of that note.
// The last test uses a real sound manager and runs from waiting Ogg files to a loaded sound.
std::wstring Wide(const std::filesystem::path& path)
{
    return path.wstring();
}

std::filesystem::path Fixture(const char* name)
{
    return TestDataDir() / "sound" / name;
}

// Reads a little-endian number by starting at the highest byte and shifting down to the lowest: 22
// 56 00 00 in hex becomes 0x5622, which is 22050. The cast to uint8_t keeps bytes from 0x80 up
// from being sign-extended into the upper bits. The caller must make sure that four bytes exist
// from that offset, as nothing is checked here.
uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Both bytes are promoted to int before the shift and the OR, so the result is cast back to 16
// bits. Like U32At it leaves the bounds to the caller.
uint16_t U16At(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

class VX5OggWaveCacheTest : public ::testing::Test
{
protected:
    // Has no file manager, so the tests that read or write files pass full paths.
    VX5OggWaveCache m_cache{nullptr};
    TempFolder m_folder;

    // Appends to the whole fixture name, so date_mono22050.ogg ends up as
    // cache/date_mono22050.ogg.wav and two fixtures do not overwrite each other. An exception from
    // the conversion passes through and fails the calling test.
    std::filesystem::path Convert(const char* fixture)
    {
        const std::filesystem::path wav = m_folder.Path() / "cache" / (std::string(fixture) + ".wav");
        m_cache.ConvertOggToWave(Wide(Fixture(fixture)), Wide(wav));
        return wav;
    }
};
} // namespace

TEST_F(VX5OggWaveCacheTest, ShouldWriteTheNoteBeforeTheFormatInTheFixedLayout)
{
    const std::string bytes = ReadWholeFile(Convert("date_mono22050.ogg"));
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ("RIFF", bytes.substr(0, 4));
    // The RIFF size leaves out the eight bytes of the RIFF id and the size field itself.
    EXPECT_EQ(bytes.size() - 8, U32At(bytes, 4));
    EXPECT_EQ("WAVElist", bytes.substr(8, 8));
    // 38 is 4 for "adtl", 8 for the id and size of the note, and 26 for the note's content.
    EXPECT_EQ(38u, U32At(bytes, 16));
    EXPECT_EQ("adtlnote", bytes.substr(20, 8));
    // 26 is the 4-byte cue id at offset 32 plus 22 characters of text, the closing newline
    // included.
    EXPECT_EQ(26u, U32At(bytes, 28));
    EXPECT_EQ(0u, U32At(bytes, 32));
    EXPECT_EQ("DATE=2008-05-01 12:00\n", bytes.substr(36, 22));
    // The text starts at 36 and has an even 22 bytes, so the format chunk follows without padding
    // at 58.
    const size_t fmt = 58;
    EXPECT_EQ("fmt ", bytes.substr(fmt, 4));
    EXPECT_EQ(16u, U32At(bytes, fmt + 4));
    EXPECT_EQ(1, U16At(bytes, fmt + 8));
    EXPECT_EQ(1, U16At(bytes, fmt + 10));
    EXPECT_EQ(22050u, U32At(bytes, fmt + 12));
    // 22050 frames a second times 1 channel times 2 bytes.
    EXPECT_EQ(44100u, U32At(bytes, fmt + 16));
    EXPECT_EQ(2, U16At(bytes, fmt + 20));
    EXPECT_EQ(16, U16At(bytes, fmt + 22));
    EXPECT_EQ("data", bytes.substr(fmt + 24, 4));
    // The samples start 32 bytes after the format chunk: 8 for its header, 16 for its content and
    // 8 for the data header. The size has to reach the end of the file, so no chunk may follow the
    // samples.
    EXPECT_EQ(bytes.size() - (fmt + 32), U32At(bytes, fmt + 28));
}

TEST_F(VX5OggWaveCacheTest, ShouldPadAnOddCommentTextWithOneZeroByte)
{
    // This comment text is one byte shorter, 21 instead of 22, which makes the note 4 + 21 = 25
    // bytes. RIFF chunks start at even offsets, so a zero at 36 + 21 = 57 moves the format chunk
    // to 58, and the list still counts 12 + 25 + 1 = 38.
    const std::string bytes = ReadWholeFile(Convert("odd_stereo44100.ogg"));
    EXPECT_EQ(25u, U32At(bytes, 28)) << "the note excludes the pad";
    EXPECT_EQ(38u, U32At(bytes, 16)) << "the list includes it";
    EXPECT_EQ("DATE=2008-05-01 12:0\n", bytes.substr(36, 21));
    EXPECT_EQ('\0', bytes[57]);
    EXPECT_EQ("fmt ", bytes.substr(58, 4));
    EXPECT_EQ(2, U16At(bytes, 58 + 10));
    EXPECT_EQ(176400u, U32At(bytes, 58 + 16));
}

TEST_F(VX5OggWaveCacheTest, ShouldDecodeTheSamplesOggdecDecodes)
{
    for (const char* fixture : {"date_mono22050.ogg", "odd_stereo44100.ogg"})
    {
        const std::string bytes = ReadWholeFile(Convert(fixture));
        // The search is case-sensitive, so the "DATE=" of the comment text is not taken for the
        // data chunk.
        const size_t data = bytes.find("data", 36);
        ASSERT_NE(std::string::npos, data);
        const std::string samples = bytes.substr(data + 8);
        const std::filesystem::path raw = m_folder.Path() / "oggdec.raw";
        // With -R oggdec writes bare samples without a WAV header, so its whole output can be
        // compared with what follows the data header. The quotes keep paths with spaces together
        // in the shell.
        const std::string command =
            "oggdec -Q -R -o '" + raw.string() + "' '" + Fixture(fixture).string() + "'";
        // Stops the test when oggdec is not installed or fails, since the comparison below would
        // then mean nothing.
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        const std::string expected = ReadWholeFile(raw);
        // Two empty results would compare as equal, so an empty reference ends the test.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.size(), samples.size()) << fixture;
        // Compared as a bool so that a mismatch does not print the samples into the test log.
        EXPECT_TRUE(expected == samples) << fixture;
    }
}

// Decoding into memory is the peer of the conversion: the cache file's note, format and samples.
TEST_F(VX5OggWaveCacheTest, ShouldDecodeIntoMemoryWhatTheCacheFileHolds)
{
    for (const char* fixture : {"date_mono22050.ogg", "odd_stereo44100.ogg"})
    {
        const std::string bytes = ReadWholeFile(Convert(fixture));
        const VX5DecodedOgg decoded = m_cache.DecodeOgg(Wide(Fixture(fixture)));
        // The note size counts the 4-byte cue id but not the pad, so 26 - 4 = 22 and 25 - 4 = 21
        // characters are the exact text. A pad byte in the decoded comments would fail here for
        // the odd fixture.
        EXPECT_EQ(bytes.substr(36, U32At(bytes, 28) - 4), decoded.comments) << fixture;
        const size_t fmt = bytes.find("fmt ", 36);
        ASSERT_NE(std::string::npos, fmt);
        EXPECT_EQ(U16At(bytes, fmt + 10), decoded.channels) << fixture;
        EXPECT_EQ(U32At(bytes, fmt + 12), decoded.rate) << fixture;
        const PlatformWaveFormat format = decoded.GetFormat();
        // The tag differs from the file on purpose of the format: the cache file stores plain tag
        // 1, while the decoded format is already the extensible one with a PCM subformat.
        EXPECT_EQ(PlatformWaveFormat::TagExtensible, format.formatTag) << "as the loader completes it";
        EXPECT_EQ(U32At(bytes, fmt + 16), format.avgBytesPerSec) << fixture;
        EXPECT_EQ(U16At(bytes, fmt + 20), format.blockAlign) << fixture;
        EXPECT_EQ(16, format.validBitsPerSample);
        EXPECT_EQ(PlatformSubFormatPCM, format.subFormat);
        const size_t data = bytes.find("data", fmt);
        ASSERT_NE(std::string::npos, data);
        const std::string samples = bytes.substr(data + 8);
        // Must be fatal, because memcmp below reads samples.size() bytes from both buffers.
        ASSERT_EQ(samples.size(), decoded.samples.size()) << fixture;
        EXPECT_EQ(0, std::memcmp(samples.data(), decoded.samples.data(), samples.size())) << fixture;
    }
    // The loop converted two fixtures, so exactly two files may be there; a third would come from
    // DecodeOgg.
    EXPECT_EQ(2u, static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder.Path() / "cache"),
                                                    std::filesystem::directory_iterator())))
        << "decoding writes nothing";
}

// What the conversion refuses, decoding refuses with the same text.
TEST_F(VX5OggWaveCacheTest, ShouldRefuseInMemoryWhatItRefusesToConvert)
{
    m_folder.Write("bad.ogg", std::string("not an ogg file at all"));
    for (const std::wstring& ogg : {Wide(m_folder.Path() / "missing.ogg"), Wide(m_folder.Path() / "bad.ogg"),
                                    Wide(Fixture("nocomment.ogg"))})
    {
        // Stays empty when nothing is thrown. The check that it is not empty keeps two calls that
        // both succeed from passing as the same refusal.
        std::wstring converting;
        try
        {
            m_cache.ConvertOggToWave(ogg, Wide(m_folder.Path() / "x.wav"));
        }
        catch (const VX5Exception& error)
        {
            converting = error.GetMessage();
        }
        std::wstring decoding;
        try
        {
            m_cache.DecodeOgg(ogg);
        }
        catch (const VX5Exception& error)
        {
            decoding = error.GetMessage();
        }
        EXPECT_FALSE(converting.empty());
        EXPECT_EQ(converting, decoding);
    }
}

TEST_F(VX5OggWaveCacheTest, ShouldRefuseAnOggFileWithoutCommentsAndLeaveNoFileBehind)
{
    const std::filesystem::path wav = m_folder.Path() / "cache" / "nocomment.wav";
    const std::wstring ogg = Wide(Fixture("nocomment.ogg"));
    try
    {
        m_cache.ConvertOggToWave(ogg, Wide(wav));
        // FAIL returns from the test, so a conversion that succeeds is reported here and the
        // checks below are not reached.
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Ogg file does not contain comments. '" + ogg +
                      L"'.\n\nOgg file should have the encoding date/time stored in the comments field.",
                  error.GetMessage());
    }
    EXPECT_FALSE(std::filesystem::exists(wav));
    // Catches a partly written file under any other name as well. is_empty throws if the folder
    // does not exist, so the folder must be there even though the conversion was refused.
    EXPECT_TRUE(std::filesystem::is_empty(wav.parent_path()));
}

TEST_F(VX5OggWaveCacheTest, ShouldKeepTheOldCacheFileWhenAConversionFails)
{
    const std::filesystem::path wav = Convert("date_mono22050.ogg");
    const std::string before = ReadWholeFile(wav);
    // Aims the failing conversion at an existing cache file. The old bytes survive only if the
    // target is left alone until the Ogg file has been accepted.
    EXPECT_THROW(m_cache.ConvertOggToWave(Wide(Fixture("nocomment.ogg")), Wide(wav)), VX5Exception);
    EXPECT_EQ(before, ReadWholeFile(wav));
}

TEST_F(VX5OggWaveCacheTest, ShouldRefuseMissingAndInvalidOggFiles)
{
    const std::wstring wav = Wide(m_folder.Path() / "x.wav");
    const std::wstring missing = Wide(m_folder.Path() / "missing.ogg");
    try
    {
        m_cache.ConvertOggToWave(missing, wav);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Could not open ogg file '" + missing + L"' for reading.", error.GetMessage());
    }
    m_folder.Write("bad.ogg", std::string("not an ogg file at all"));
    const std::wstring bad = Wide(m_folder.Path() / "bad.ogg");
    try
    {
        m_cache.ConvertOggToWave(bad, wav);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(bad + L" is not a valid ogg file.", error.GetMessage());
    }
}

TEST_F(VX5OggWaveCacheTest, ShouldTellACurrentCacheFileFromAnOutdatedOne)
{
    const std::filesystem::path wav = Convert("date_mono22050.ogg");
    // The Ogg file comes first and the cache file second, the same order as in ConvertOggToWave.
    EXPECT_TRUE(m_cache.IsWaveCacheCurrent(Wide(Fixture("date_mono22050.ogg")), Wide(wav)));
    EXPECT_FALSE(m_cache.IsWaveCacheCurrent(Wide(Fixture("changed_mono22050.ogg")), Wide(wav)));
    EXPECT_FALSE(m_cache.IsWaveCacheCurrent(Wide(Fixture("odd_stereo44100.ogg")), Wide(wav)));
    EXPECT_FALSE(
        m_cache.IsWaveCacheCurrent(Wide(Fixture("date_mono22050.ogg")), Wide(m_folder.Path() / "none.wav")));
    // An absent file on either side gives false, but an Ogg file without comments throws, even
    // when the cache file exists. Callers have to be ready for both outcomes.
    EXPECT_FALSE(m_cache.IsWaveCacheCurrent(Wide(m_folder.Path() / "none.ogg"), Wide(wav)));
    EXPECT_THROW(m_cache.IsWaveCacheCurrent(Wide(Fixture("nocomment.ogg")), Wide(wav)), VX5Exception);
}

TEST_F(VX5OggWaveCacheTest, ShouldJudgeACacheFileWithAnotherCueIdNotCurrent)
{
    const std::filesystem::path wav = Convert("date_mono22050.ogg");
    std::string bytes = ReadWholeFile(wav);
    // Changes the lowest byte of the cue id from 0 to 1 and leaves the text as it was, so
    // comparing the text alone would still call the file current.
    bytes[32] = 1;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read again. Binary mode keeps the newline in the note as one byte.
    std::ofstream(wav, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(m_cache.IsWaveCacheCurrent(Wide(Fixture("date_mono22050.ogg")), Wide(wav)));
}

TEST_F(VX5OggWaveCacheTest, ShouldJudgeACacheFileWithADamagedNoteNotCurrent)
{
    const std::filesystem::path wav = Convert("date_mono22050.ogg");
    std::string bytes = ReadWholeFile(wav);
    // The four bytes form the little-endian note size 0x7FFFFFFF, about 2 GB in a file of a few
    // kilobytes. The answer must be a plain false, without an exception from the attempt to read
    // that much.
    bytes[28] = '\xFF';
    bytes[29] = '\xFF';
    bytes[30] = '\xFF';
    bytes[31] = '\x7F';
    std::ofstream(wav, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(m_cache.IsWaveCacheCurrent(Wide(Fixture("date_mono22050.ogg")), Wide(wav)));
}

TEST_F(VX5OggWaveCacheTest, ShouldPlaceCacheFilesUnderTheOggFilesPathWithTheWavExtension)
{
    EXPECT_EQ(L"Cache/sounds/music/theme.wav", m_cache.GetCachePath(L"sounds\\music\\theme.ogg"));
    // The leading slash is dropped, and the dot in the folder a.b is not taken for the start of an
    // extension, so .wav is appended to c.
    EXPECT_EQ(L"Cache/a.b/c.wav", m_cache.GetCachePath(L"/a.b/c"));
}

class VX5OggWaveCacheOfGame : public SoundManagerFixture
{
};

TEST_F(VX5OggWaveCacheOfGame, ShouldConvertWaitingFilesIntoTheSoundCacheWhereTheLoaderFindsThem)
{
    std::filesystem::create_directories(m_folder.Path() / "game" / "sounds");
    std::filesystem::copy_file(Fixture("date_mono22050.ogg"),
                               m_folder.Path() / "game" / "sounds" / "tone.ogg");
    std::filesystem::copy_file(Fixture("odd_stereo44100.ogg"),
                               m_folder.Path() / "game" / "sounds" / "wide.ogg");
    VX5OggWaveCache cache(m_app->GetFileManager());
    EXPECT_EQ(m_manager->GetSoundCacheFolder(), cache.GetCacheFolder());
    {
        // Ogg files are read from the program's folder, the game folder.
        ScopedCurrentFolder inGame(m_folder.Path() / "game");
        // These names are relative, so they only resolve while inGame holds the game folder as the
        // current one.
        const std::vector<std::wstring> oggFiles = {L"sounds/tone.ogg", L"sounds/wide.ogg"};
        EXPECT_EQ(2u, cache.CountWaiting(oggFiles));
        cache.Convert(L"sounds/tone.ogg");
        // Converting one file takes just that file off the list.
        EXPECT_EQ(std::vector<std::wstring>{L"sounds/wide.ogg"}, cache.ListWaiting(oggFiles));
        // Takes the manager's own conversion for the second file, which shows that it and the
        // cache object agree on paths and on what is current.
        m_manager->ConvertOggToWave(L"sounds/wide.ogg", cache.GetCachePath(L"sounds/wide.ogg"), m_app.get());
        EXPECT_EQ(0u, cache.CountWaiting(oggFiles));
        EXPECT_TRUE(
            m_manager->IsWaveCacheCurrent(L"sounds/wide.ogg", cache.GetCachePath(L"sounds/wide.ogg")));
    }

    // The game folder holds only tone.ogg, so a sound asked for as tone.wav has to come from the
    // cache.
    VX5Sound* sound = m_manager->GetSound("sounds/tone.wav", true);
    ASSERT_TRUE(sound->Cache());
    EXPECT_EQ(22050u, sound->GetFormat().samplesPerSec);
    // 4410 mono frames of 2 bytes, which is 8820 bytes or 0.2 seconds at 22050 Hz.
    EXPECT_EQ(4410u * 2, sound->GetDataSize());
}
