// VX5WaveReader: the two chunk walks over RIFF WAVE files and the "fmt " chunk.
#include "vx5/Sound/VX5WaveReader.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <cstring>
#include <limits>

namespace
{
// A four-character chunk id; false when the file had no four bytes left.
bool ReadId(VX5File& file, char (&id)[4])
{
    return file.ReadRaw(4, id) == 4;
}

bool IsId(const char (&id)[4], const char* expected)
{
    // The ids have no terminating zero, so exactly four bytes are compared.
    return std::memcmp(id, expected, 4) == 0;
}

bool ReadU32(VX5File& file, uint32_t& value)
{
    // The read returns only a value, so a failure shows in the file's state; the value means
    // nothing when this answers false.
    value = file.ReadUInt32();
    return file.GetState() == VX5File::StateOk;
}

uint32_t BytesLeft(VX5File& file)
{
    const uint32_t size = file.GetSize();
    const uint32_t at = file.Tell();
    // A position at or past the end gives 0 and not a wrapped, huge count.
    return at < size ? size - at : 0;
}

// Moves count bytes on; false (position kept) when that would pass the end of the file.
bool Skip(VX5File& file, uint32_t count)
{
    if (count > BytesLeft(file))
        return false;
    const uint64_t target = static_cast<uint64_t>(file.Tell()) + count;
    // Seek takes a signed 32-bit offset, so a target beyond that range is refused before the cast.
    if (target > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    return file.Seek(VX5File::SeekStart, static_cast<int32_t>(target));
}

// Skips what is left of a top-level chunk of size bytes whose first four bytes (read as its form)
// are already behind: the size counts them, so skipping all of it would land inside the next chunk.
bool SkipRestOfChunk(VX5File& file, uint32_t size)
{
    // A size of 100 leaves 96 to skip; one below 4 skips nothing, where a plain subtraction would
    // wrap.
    return Skip(file, size >= 4 ? size - 4 : 0);
}

// The RIFF header at the position: id, size and form; false when it is not all there.
bool ReadFormHeader(VX5File& file, char (&id)[4], uint32_t& size, char (&form)[4])
{
    // The reads run in file order and stop at the first failure, leaving the file wherever that
    // read ended.
    return ReadId(file, id) && ReadU32(file, size) && ReadId(file, form);
}
} // namespace

void VX5CompletePlainWaveFormat(PlatformWaveFormat& format)
{
    format.formatTag = PlatformWaveFormat::TagExtensible;
    format.extensionSize = 22;
    // Copied from the record, so bitsPerSample must be filled in before this function is called.
    format.validBitsPerSample = format.bitsPerSample;
    format.channelMask = 0;
    format.subFormat = PlatformSubFormatPCM;
}

bool VX5ReadWaveFormatChunk(VX5File& file, uint32_t size, PlatformWaveFormat& format)
{
    if (size != 16 && size != 18 && size != 40)
        return false;
    // Tested before the first field is read, so a cut-off chunk is refused as a whole.
    if (size > BytesLeft(file))
        return false;
    // Filled apart from the caller's record, which stays untouched when a later step fails.
    PlatformWaveFormat read;
    read.formatTag = file.ReadUInt16();
    read.channels = file.ReadUInt16();
    read.samplesPerSec = file.ReadUInt32();
    read.avgBytesPerSec = file.ReadUInt32();
    read.blockAlign = file.ReadUInt16();
    read.bitsPerSample = file.ReadUInt16();
    if (size == 40)
    {
        read.extensionSize = file.ReadUInt16();
        read.validBitsPerSample = file.ReadUInt16();
        read.channelMask = file.ReadUInt32();
        if (file.ReadRaw(16, read.subFormat.data()) != 16)
            return false;
    }
    else
    {
        // Skips nothing for 16 bytes and the two trailing bytes for 18.
        if (!Skip(file, size - 16))
            return false;
        VX5CompletePlainWaveFormat(read);
    }
    // The integer reads above are not checked one by one, so the file's state is tested before the
    // result is handed over.
    if (file.GetState() != VX5File::StateOk)
        return false;
    format = read;
    return true;
}

bool VX5ReadWave(VX5File& file, const std::string& path, PlatformWaveFormat& format, uint32_t& dataSize,
                 std::vector<uint8_t>* data)
{
    format = PlatformWaveFormat();
    dataSize = 0;
    if (data != nullptr)
        data->clear();
    // Kept apart from dataSize because a data chunk of 0 bytes also counts as read.
    bool dataRead = false;
    bool stop = false;
    while (!stop && !file.IsEOF())
    {
        char id[4];
        char form[4];
        uint32_t riffSize = 0;
        // Running out of headers is no error in itself; the return at the end judges by what has
        // been gathered.
        if (!ReadFormHeader(file, id, riffSize, form))
            break;
        const uint32_t formStart = file.Tell();
        if (!IsId(id, "RIFF") || !IsId(form, "WAVE"))
        {
            // Another kind of form is stepped over as a whole. A size of 0 offers no way forward,
            // so the walk ends.
            if (file.IsEOF() || riffSize == 0 || !SkipRestOfChunk(file, riffSize))
                break;
            continue;
        }
        // Leaving this loop without stop set sends the outer one looking for another RIFF header
        // at the position reached.
        while (!stop && !file.IsEOF() && file.Tell() - formStart <= riffSize)
        {
            char chunk[4];
            uint32_t size = 0;
            if (!ReadId(file, chunk) || !ReadU32(file, size))
            {
                // Ends both loops. Stray bytes after the samples therefore do not spoil a file
                // whose format and data were already read.
                stop = true;
                break;
            }
            // A format tag of 0 means none has been taken yet. Later "fmt " chunks, and "data"
            // chunks met before the format, fall through to the last branch and are skipped.
            if (IsId(chunk, "fmt ") && format.formatTag == 0)
            {
                // Tested here as well because VX5ReadWaveFormatChunk would only answer false,
                // while the loader reports the path.
                if (size != 16 && size != 18 && size != 40)
                    VX5_THROW(VX5Exception, VX5FormatString("Unrecognized Wave Format: %s", path.c_str()));
                // On failure the format is still cleared, so the final test answers false.
                if (!VX5ReadWaveFormatChunk(file, size, format))
                    stop = true;
            }
            else if (IsId(chunk, "data") && !dataRead && format.formatTag != 0)
            {
                // A size beyond the file is damage, not a reason to allocate it.
                if (size > BytesLeft(file))
                    return false;
                dataSize = size;
                if (data == nullptr)
                {
                    // Only the size was wanted, so the samples are left unread.
                    stop = true;
                    break;
                }
                data->resize(size);
                // An empty chunk needs no read; a short read fails the whole load.
                if (size > 0 && file.ReadRaw(size, data->data()) != size)
                    return false;
                dataRead = true;
            }
            else if (size == 0 || !Skip(file, size))
                break;
        }
    }
    // Without a data request the format alone is enough, so a file with no "data" chunk answers
    // true with a size of 0.
    return format.formatTag != 0 && (data == nullptr || dataRead);
}

bool VX5FindWaveData(VX5File& file, PlatformWaveFormat& format, uint32_t& dataOffset, uint32_t& dataSize)
{
    // Cleared first and set again only just before success, so each false return leaves both at 0.
    dataOffset = 0;
    dataSize = 0;
    while (!file.IsEOF())
    {
        char id[4];
        char form[4];
        uint32_t riffSize = 0;
        if (!ReadFormHeader(file, id, riffSize, form))
            return false;
        const uint32_t formStart = file.Tell();
        if (!IsId(id, "RIFF") || !IsId(form, "WAVE"))
        {
            // Unlike in VX5ReadWave, failing to step over a form is the final answer here, since
            // nothing gathered so far would be of use.
            if (file.IsEOF() || riffSize == 0 || !SkipRestOfChunk(file, riffSize))
                return false;
            continue;
        }
        while (!file.IsEOF() && file.Tell() - formStart <= riffSize)
        {
            char chunk[4];
            uint32_t size = 0;
            if (!ReadId(file, chunk) || !ReadU32(file, size))
                return false;
            if (IsId(chunk, "fmt "))
            {
                // Each "fmt " chunk replaces the one before, so the last one ahead of the data
                // counts. A wrong size gives false here, not an exception.
                if (!VX5ReadWaveFormatChunk(file, size, format))
                    return false;
            }
            else if (IsId(chunk, "data"))
            {
                // Guarantees that the offset and size handed to the stream lie within the file.
                if (size > BytesLeft(file))
                    return false;
                // The position just after the chunk's size field. With a 16-byte "fmt " chunk
                // directly before the data that is 12 + 8 + 16 + 8 = 44.
                dataOffset = file.Tell();
                dataSize = size;
                return true;
            }
            else if (size == 0 || !Skip(file, size))
                break;
        }
    }
    return false;
}
