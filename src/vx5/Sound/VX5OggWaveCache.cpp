// VX5OggWaveCache: converting an Ogg file into its cache file and telling whether a cache file is current.
#include "vx5/Sound/VX5OggWaveCache.h"

#include "vx5/Sound/VX5OggDecoder.h"
#include "vx5/Sound/VX5WaveReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Turns Ogg files into commented WAV files, or into samples in memory, and decides whether an
// existing WAV file still matches its source. Both conversions open the source, insist on comments
// and pull samples through the same decoding loop, differing in where each block lands. The check
// walks the chunks of the WAV file and compares the stored comments and format with those of the
// source, without decoding samples. The writer and the checker therefore depend on one layout: a
// change to the chunk order or the note fields in one has to be made in the other.
constexpr int32_t DecodeBufferSize = 4096;
// Appended to a cache file's name while it is being written.
constexpr const wchar_t* PartialSuffix = L".part";
// A wave file's lengths are 32-bit.
constexpr uint64_t LargestWaveFile = 0xFFFFFFFFu;

// Closes and deletes a file of the disk system on every path out.
struct FileCloser
{
    void operator()(VX5File* file) const { VX5ShutdownAndDelete(file); }
};
using OpenFile = std::unique_ptr<VX5File, FileCloser>;

[[noreturn]] void Fail(const std::wstring& message, const char* file, int32_t line)
{
    throw VX5Exception(message, file, line);
}

// With missingIsError false, a file that cannot be opened leaves the decoder closed, and the
// caller has to ask IsOpen before using it. A file that opens but is not Ogg raises in either
// case.
void OpenDecoder(VX5OggDecoder& decoder, const std::wstring& oggPath, bool missingIsError)
{
    switch (decoder.Open(VX5ToNarrow(oggPath)))
    {
    case VX5OggDecoder::OpenResult::Opened:
        return;
    case VX5OggDecoder::OpenResult::FileNotOpened:
        if (missingIsError)
            Fail(L"Could not open ogg file '" + oggPath + L"' for reading.", __FILE__, __LINE__);
        return;
    case VX5OggDecoder::OpenResult::NotOgg:
        Fail(oggPath + L" is not a valid ogg file.", __FILE__, __LINE__);
    }
}

// The comment text of the cache file; a file without comments cannot be told from its older
// versions and is refused.
std::string CommentsOf(const VX5OggDecoder& decoder, const std::wstring& oggPath)
{
    std::string comments = VX5OggWaveCache::OggCommentText(decoder);
    if (comments.empty())
        Fail(L"Ogg file does not contain comments. '" + oggPath +
                 L"'.\n\nOgg file should have the encoding date/time stored in the comments field.",
             __FILE__, __LINE__);
    return comments;
}

// Decodes the rest of the file DecodeBufferSize bytes at a time into the buffer that next gives,
// handing each count to took; raises on a decoding error and on a change of the sample rate.
template <class Next, class Took>
void DecodeToEnd(VX5OggDecoder& decoder, const std::wstring& oggPath, const Next& next, const Took& took)
{
    const uint32_t rate = decoder.GetRate();
    for (;;)
    {
        const int32_t got = decoder.Read(next(), DecodeBufferSize);
        if (got == 0)
            return;
        if (got < 0)
            Fail(L"Error found while decoding ogg vorbis file '" + oggPath + L"'.", __FILE__, __LINE__);
        // A chained Ogg file can switch to a link with another rate midway, while the wave format
        // holds one rate for all samples. The test comes before took, so a block read after the
        // switch is not handed on.
        if (decoder.GetRate() != rate)
            Fail(L"Variable sample rate found in ogg file '" + oggPath + L"'.", __FILE__, __LINE__);
        took(got);
    }
}

void WriteId(VX5File& file, const char* id)
{
    file.WriteRaw(4, id);
}

// Writes value at offset and goes back to the end.
void Patch(VX5File& file, uint32_t offset, uint32_t value)
{
    file.Seek(VX5File::SeekStart, static_cast<int32_t>(offset));
    file.WriteUInt32(value);
    file.Seek(VX5File::SeekEnd, 0);
}
} // namespace

PlatformWaveFormat VX5DecodedOgg::GetFormat() const
{
    PlatformWaveFormat format;
    format.formatTag = PlatformWaveFormat::TagPCM;
    format.channels = channels;
    format.samplesPerSec = rate;
    // For 44100 Hz stereo this is 44100 * 2 * 2 = 176400 bytes a second, with a block of 4 bytes.
    format.avgBytesPerSec = rate * channels * 2u;
    format.blockAlign = static_cast<uint16_t>(channels * 2u);
    format.bitsPerSample = 16;
    VX5CompletePlainWaveFormat(format);
    return format;
}

VX5OggWaveCache::VX5OggWaveCache(VX5FileManager* files) : m_files(files) {}

std::wstring VX5OggWaveCache::GetCacheFolder() const
{
    return m_files != nullptr ? m_files->GetCacheFolder() + L"/Cache" : std::wstring(L"Cache");
}

std::wstring VX5OggWaveCache::GetCachePath(const std::wstring& oggPath) const
{
    std::wstring relative = oggPath;
    for (wchar_t& c : relative)
        if (c == L'\\')
            c = L'/';
    // Leading slashes go so that the path joins below the cache folder with a single separator.
    while (!relative.empty() && relative.front() == L'/')
        relative.erase(0, 1);
    const size_t slash = relative.find_last_of(L'/');
    const size_t dot = relative.find_last_of(L'.');
    // Only a dot after the last slash starts an extension: "\Music\theme.v2.ogg" becomes
    // "Music/theme.v2", while the folder dot in "Set.1/boom" stays.
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
        relative.erase(dot);
    return GetCacheFolder() + L"/" + relative + L".wav";
}

// The writer and the current check both take their text from here, so that equal files compare
// equal byte for byte.
std::string VX5OggWaveCache::OggCommentText(const VX5OggDecoder& decoder)
{
    return decoder.CommentText();
}

void VX5OggWaveCache::ConvertOggToWave(const std::wstring& oggPath, const std::wstring& wavPath)
{
    VX5OggDecoder decoder;
    // Opened before the partial file is created, so a missing or invalid source leaves nothing on
    // disk to remove.
    OpenDecoder(decoder, oggPath, true);
    VX5Win32FileSystem disk(L"");
    const std::wstring partialPath = wavPath + PartialSuffix;
    OpenFile wav(
        disk.LoadFile(VX5FileReference(partialPath), VX5FileSystem::OpenWrite | VX5FileSystem::OpenBinary));
    if (wav == nullptr)
        Fail(L"Could not open wav file '" + wavPath + L"' for writing.", __FILE__, __LINE__);
    bool complete = false;
    // The file has to be closed before it is deleted; resetting it again after a failed move does
    // no harm.
    const auto dropPartial = [&]()
    {
        if (!complete)
        {
            wav.reset();
            disk.Delete(partialPath);
        }
    };
    try
    {
        const uint32_t rate = decoder.GetRate();
        const uint16_t channels = decoder.GetChannels();
        WriteId(*wav, "RIFF");
        // This length and the other zero lengths below hold places that Patch fills once the
        // content is known.
        wav->WriteUInt32(0);
        WriteId(*wav, "WAVE");
        WriteId(*wav, "list");
        wav->WriteUInt32(0);
        const uint32_t listStart = wav->Tell();
        WriteId(*wav, "adtl");
        WriteId(*wav, "note");
        wav->WriteUInt32(0);
        const uint32_t noteStart = wav->Tell();
        wav->WriteUInt32(0);

        const std::string comments = CommentsOf(decoder, oggPath);
        wav->WriteRaw(static_cast<uint32_t>(comments.size()), comments.data());
        // The note length counts the 4-byte cue id but not the pad byte. With 21 bytes of comments
        // the note length is 25, and the list length patched below is 38, pad included.
        Patch(*wav, noteStart - 4, wav->Tell() - noteStart);
        // Chunks start at even offsets, so an odd text gets one zero byte. It is written after the
        // note length is patched and before the list length, which must cover it for a reader to
        // land on "fmt ".
        if (comments.size() % 2 != 0)
            wav->WriteUInt8(0);
        Patch(*wav, listStart - 4, wav->Tell() - listStart);

        WriteId(*wav, "fmt ");
        wav->WriteUInt32(16);
        wav->WriteUInt16(1);
        wav->WriteUInt16(channels);
        wav->WriteUInt32(rate);
        wav->WriteUInt32(rate * channels * 2u);
        wav->WriteUInt16(static_cast<uint16_t>(channels * 2u));
        wav->WriteUInt16(16);
        WriteId(*wav, "data");
        wav->WriteUInt32(0);
        const uint32_t dataStart = wav->Tell();

        char buffer[DecodeBufferSize];
        DecodeToEnd(
            decoder, oggPath, [&]() { return buffer; },
            [&](int32_t got) {
                if (wav->WriteRaw(static_cast<uint32_t>(got), buffer) != static_cast<uint32_t>(got))
                    Fail(L"Could not write wav file '" + wavPath + L"'.", __FILE__, __LINE__);
            });
        const uint32_t end = wav->Tell();
        Patch(*wav, dataStart - 4, end - dataStart);
        // The RIFF length leaves out its own id and length field, 8 bytes. With 21 comment bytes
        // the samples start at offset 90, so n bytes of samples give 82 + n.
        Patch(*wav, 4, end - 8);
        // The header writes and patches are not tested one by one; the file's state is asked here,
        // before the rename can replace an older cache file.
        if (wav->GetState() != VX5File::StateOk)
            Fail(L"Could not write wav file '" + wavPath + L"'.", __FILE__, __LINE__);
        // Closing comes first, so that the rename acts on a finished file that is no longer held
        // open.
        wav.reset();
        if (!disk.Move(partialPath, wavPath))
            Fail(L"Could not write wav file '" + wavPath + L"'.", __FILE__, __LINE__);
        complete = true;
    }
    catch (...)
    {
        dropPartial();
        throw;
    }
}

VX5DecodedOgg VX5OggWaveCache::DecodeOgg(const std::wstring& oggPath)
{
    VX5OggDecoder decoder;
    OpenDecoder(decoder, oggPath, true);
    VX5DecodedOgg decoded;
    decoded.comments = CommentsOf(decoder, oggPath);
    decoded.channels = decoder.GetChannels();
    decoded.rate = decoder.GetRate();
    const uint64_t largest = LargestWaveFile;
    std::vector<uint8_t>& samples = decoded.samples;
    // Room for what the stream says it holds, so that the samples are decoded in place.
    samples.resize(static_cast<size_t>(std::min(decoder.GetDecodedSizeHint(), largest)) + DecodeBufferSize);
    size_t used = 0;
    DecodeToEnd(
        decoder, oggPath,
        [&]() {
            // A hint that is 0 or too small is made up for here; doubling keeps the number of
            // copies low. Growth can move the buffer, which is why the address is worked out anew
            // for each read.
            if (samples.size() - used < static_cast<size_t>(DecodeBufferSize))
                samples.resize(std::max(2 * samples.size(), used + DecodeBufferSize));
            return reinterpret_cast<char*>(samples.data() + used);
        },
        [&](int32_t got) {
            used += static_cast<size_t>(got);
            if (used > largest)
                Fail(L"Ogg file '" + oggPath + L"' decodes to more than a wave file can hold.", __FILE__, __LINE__);
        });
    // Cuts off the spare room, so that the size of the vector is the length of the decoded data.
    samples.resize(used);
    return decoded;
}

bool VX5OggWaveCache::IsWaveCacheCurrent(const std::wstring& oggPath, const std::wstring& wavPath)
{
    VX5Win32FileSystem disk(L"");
    // The cache file first: opening the Ogg file decodes its set-up headers, which a missing
    // cache file makes needless.
    OpenFile wav(
        disk.LoadFile(VX5FileReference(wavPath), VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary));
    if (wav == nullptr)
        return false;
    VX5OggDecoder decoder;
    OpenDecoder(decoder, oggPath, false);
    // A missing source counts as not current rather than as an error, so ListWaiting includes it
    // and a later Convert raises for it.
    if (!decoder.IsOpen())
        return false;
    wav->SetBufferMode(2);
    return IsCacheFileOf(*wav, OggCommentText(decoder), decoder.GetChannels(), decoder.GetRate(), oggPath,
                         wavPath);
}

bool VX5OggWaveCache::IsCacheFileOf(VX5File& wav, const std::string& comments, uint32_t channels,
                                    uint32_t rate, const std::wstring& oggPath, const std::wstring& wavPath)
{
    const uint32_t length = wav.GetSize();
    bool current = true;
    // Skips "RIFF", its length and "WAVE", 12 bytes, to reach the first chunk.
    wav.Seek(VX5File::SeekStart, 12);
    while (!wav.IsEOF())
    {
        char id[4];
        if (wav.ReadRaw(4, id) != 4)
            break;
        const uint32_t size = wav.ReadUInt32();
        if (wav.GetState() != VX5File::StateOk)
            break;
        // The sum is 64-bit so that a huge length in a damaged file cannot wrap round to an
        // earlier offset and repeat the walk.
        const uint64_t next = static_cast<uint64_t>(wav.Tell()) + size;
        if (std::memcmp(id, "list", 4) == 0)
        {
            // Steps over "adtl" and "note", which are taken as given, to the note length.
            wav.Seek(VX5File::SeekCurrent, 8);
            const uint32_t noteSize = wav.ReadUInt32();
            const uint32_t cue = wav.ReadUInt32();
            if (wav.GetState() != VX5File::StateOk)
                return false;
            if (cue != 0)
                return false;
            // A note of 4 bytes holds the cue id alone, so at least 5 are needed for any text.
            if (noteSize < 5)
                Fail(L"Error comparing ogg and wave files. Wave file has no comments.\n" + wavPath, __FILE__,
                     __LINE__);
            // A note longer than the file is damage: such a cache file is not current.
            const uint32_t textSize = noteSize - 4;
            // Testing the position first keeps the subtraction from wrapping, and both tests come
            // before the text is allocated, so a damaged length cannot ask for a huge string.
            if (wav.Tell() > length || textSize > length - wav.Tell())
                return false;
            std::string text(textSize, '\0');
            if (wav.ReadRaw(textSize, text.data()) != textSize)
                return false;
            if (comments.empty())
                Fail(L"Error comparing ogg and wave files. Ogg file has no comments.\n" + oggPath, __FILE__,
                     __LINE__);
            if (text != comments)
                current = false;
        }
        else if (std::memcmp(id, "fmt ", 4) == 0)
        {
            // The && chain reads the fields in file order. It stops at the first mismatch with the
            // position inside the chunk, which is harmless because the function then returns.
            const bool matches = wav.ReadUInt16() == 1 && wav.ReadUInt16() == channels &&
                                 wav.ReadUInt32() == rate && wav.ReadUInt32() == rate * channels * 16 / 8 &&
                                 wav.ReadUInt16() == channels * 16 / 8 && wav.ReadUInt16() == 16;
            if (!matches || wav.GetState() != VX5File::StateOk)
                return false;
        }
        if (length <= next)
            break;
        // Seeking from the chunk's recorded end skips whatever was left unread, including the
        // samples and chunks with other ids.
        wav.Seek(VX5File::SeekStart, static_cast<int32_t>(next));
    }
    return current;
}

std::vector<std::wstring> VX5OggWaveCache::ListWaiting(const std::vector<std::wstring>& oggPaths)
{
    std::vector<std::wstring> waiting;
    for (const std::wstring& oggPath : oggPaths)
        if (!IsWaveCacheCurrent(oggPath, GetCachePath(oggPath)))
            waiting.push_back(oggPath);
    return waiting;
}
