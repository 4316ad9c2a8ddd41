// VX5AVIReader: the RIFF walk, the format checks and the frame copy.
#include "vx5/Resources/VX5AVIReader.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
// Turns an open file into a run of frames held in one reused buffer. Parse resets the state, walks
// the chunks and keeps the raw header bytes and the movie list's bounds; CheckFormat then derives
// the frame geometry from them, sizes the buffer and leaves the file at the first movie chunk.
// ReadFrame goes on from wherever the file position stands, so that position is state shared
// between calls and Parse has to come first. CopyFrame touches only the buffer and needs a
// ReadFrame that succeeded. Failures leave as exceptions.
constexpr uint32_t FourCC(const char (&text)[5])
{
    // Each character passes through uint8_t so that a negative char cannot spread its sign into
    // the higher bytes. The first letter lands in the lowest byte: "RIFF" gives 0x46464952.
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) | static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

constexpr uint32_t RIFF = FourCC("RIFF");
constexpr uint32_t AVI = FourCC("AVI ");
constexpr uint32_t LIST = FourCC("LIST");
constexpr uint32_t MOVI = FourCC("movi");
constexpr uint32_t AVIH = FourCC("avih");
constexpr uint32_t STRH = FourCC("strh");
constexpr uint32_t STRF = FourCC("strf");
constexpr uint32_t BitmapRGB = 0; // BI_RGB: uncompressed

uint32_t Get32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint32_t Get16(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

// Chunks are padded to an even length.
uint64_t Even(uint64_t size)
{
    // 5 becomes 6 and 6 stays 6. The sum is 64-bit, so a size field of 0xFFFFFFFF becomes
    // 0x100000000 instead of wrapping to 0 and passing the range checks.
    return size + (size & 1);
}

[[noreturn]] void RefuseFile(const char* why)
{
    VX5_THROW(VX5Exception, std::string("Error loading AVI File. ") + why);
}

[[noreturn]] void RefuseFrame()
{
    VX5_THROW(VX5Exception, "Error reading AVI file. Not enough data to fill frame buffer.");
}
} // namespace

void VX5AVIReader::SetFile(VX5File* file)
{
    m_file = file;
    m_fileSize = 0;
    m_haveMainHeader = m_haveFormat = false;
    m_movieStart = m_movieSize = 0;
    // With this cleared, CopyFrame throws until ReadFrame has succeeded again.
    m_frameRead = false;
}

// The state is tested after the read because the value alone cannot tell a short read from real
// data.
uint32_t VX5AVIReader::ReadU32()
{
    const uint32_t value = m_file->ReadUInt32();
    if (m_file->GetState() != VX5File::StateOk)
        RefuseFile("The file ends early.");
    return value;
}

// The cast to int32_t keeps the value, since Parse refuses files above INT32_MAX bytes and
// positions at or past the size take the other branch.
void VX5AVIReader::SeekTo(uint32_t position)
{
    // A seek from the start must stay below the size; the very end is reached from the end.
    const bool moved = position >= m_fileSize ? m_file->Seek(VX5File::SeekEnd, 0)
                                              : m_file->Seek(VX5File::SeekStart, static_cast<int32_t>(position));
    if (!moved)
        RefuseFile("The file ends early.");
}

void VX5AVIReader::Parse()
{
    if (m_file == nullptr)
        VX5_THROW(VX5Exception, "Error loading AVI File. File not open.");
    const uint32_t size = m_file->GetSize();
    if (size > static_cast<uint32_t>(INT32_MAX))
        RefuseFile("The file is too large.");
    // Drops what an earlier Parse found. The size must be stored after this call, which zeroes it,
    // and before SeekTo, which compares against it.
    SetFile(m_file);
    m_fileSize = size;
    SeekTo(0);
    if (size < 12 || ReadU32() != RIFF)
        RefuseFile("File is not in RIFF format.");
    ReadU32(); // the RIFF size: the file's own size is what counts
    if (ReadU32() != AVI)
        RefuseFile("RIFF file is not an AVI.");
    // 20 bytes are the 12 of the RIFF header plus the 8 of the first chunk's id and size.
    if (size < 20 || ReadU32() != LIST)
        RefuseFile("List chunk expected in AVI file.");
    // The size is read as the argument, so ParseList starts with the file at the list's type, the
    // first byte the size counts.
    ParseList(ReadU32(), 0);
    // The top-level chunks after the header list, up to the movie list.
    while (static_cast<uint64_t>(m_file->Tell()) + 8 <= m_fileSize)
    {
        const uint32_t id = ReadU32();
        const uint32_t chunkSize = ReadU32();
        const uint64_t start = m_file->Tell();
        // With 5 bytes left, a chunk of 5 pads to 6 and passes, as 6 is not above 5 + 1.
        if (Even(chunkSize) > m_fileSize - start + 1) // the last pad byte may be missing
            RefuseFile("A chunk runs past the end of the file.");
        if (id == LIST)
        {
            if (chunkSize < 4)
                RefuseFile("A list is too short for its type.");
            if (ReadU32() == MOVI)
            {
                m_movieStart = m_file->Tell();
                // The 4 bytes of the list's type are already read and do not count. The check
                // above lets a size reach one byte past the file, so the smaller value wins.
                m_movieSize = std::min(chunkSize - 4, m_fileSize - m_movieStart);
                break;
            }
        }
        // Measured from the chunk's start, so a list whose type was read but was not the movie
        // list is skipped whole.
        SeekTo(static_cast<uint32_t>(std::min<uint64_t>(start + Even(chunkSize), m_fileSize)));
    }
    // 0 can stand for "not found" because a movie list's data always follows at least the RIFF
    // header.
    if (m_movieStart == 0 || m_movieSize == 0)
        RefuseFile("Could not find data.");
    if (!m_haveMainHeader || !m_haveFormat)
        VX5_THROW(VX5Exception, "Error caching AVI texture. Stream could not be initialized.");
    CheckFormat();
}

// Expects the file just past the list's size field and leaves it just past the list. Nested lists
// recurse with depth + 1; since each chunk must end within its list and each step reads at least 8
// bytes, the walk ends.
void VX5AVIReader::ParseList(uint32_t size, uint32_t depth)
{
    if (depth >= MaxListDepth)
        RefuseFile("Lists are nested too deeply.");
    const uint64_t start = m_file->Tell();
    const uint64_t end = start + Even(size);
    if (size < 4 || end > static_cast<uint64_t>(m_fileSize) + 1)
        RefuseFile("A list runs past the end of the file.");
    ReadU32(); // the list's type
    while (m_file->Tell() - start + 8 < size)
    {
        const uint32_t id = ReadU32();
        const uint32_t chunkSize = ReadU32();
        const uint64_t chunkEnd = m_file->Tell() + Even(chunkSize);
        if (chunkEnd > end)
            RefuseFile("A chunk runs past the end of its list.");
        if (id == LIST)
            ParseList(chunkSize, depth + 1);
        else
            ParseChunk(id, chunkSize, static_cast<uint32_t>(chunkEnd));
    }
    // Skips a tail too short for another chunk header. The end may lie one byte past the file when
    // the last pad byte is missing, hence the limit.
    SeekTo(static_cast<uint32_t>(std::min<uint64_t>(end, m_fileSize)));
}

// Headers longer than their array are accepted: only the leading bytes are kept, and the closing
// seek passes the rest, as it does for chunks with an unknown id.
void VX5AVIReader::ParseChunk(uint32_t id, uint32_t size, uint32_t end)
{
    // A later chunk of an id replaces the earlier one: the file holds one stream.
    const auto read = [&](auto& into, const char* error) {
        if (size < into.size() || m_file->ReadRaw(static_cast<uint32_t>(into.size()), into.data()) != into.size() ||
            m_file->GetState() != VX5File::StateOk)
            RefuseFile(error);
    };
    if (id == AVIH)
    {
        read(m_mainHeader, "Error loading main avi header.");
        m_haveMainHeader = true;
    }
    else if (id == STRH)
        read(m_streamHeader, "Error loading stream header.");
    else if (id == STRF)
    {
        read(m_format, "Error loading data format.");
        m_haveFormat = true;
    }
    SeekTo(std::min(end, m_fileSize));
}

void VX5AVIReader::CheckFormat()
{
    const uint32_t width = Get32(m_mainHeader.data() + 32);
    const uint32_t height = Get32(m_mainHeader.data() + 36);
    // Read as signed because a negative height marks rows stored top-down, and widened to 64 bits
    // so that negating the lowest int32_t cannot overflow.
    const int64_t formatWidth = static_cast<int32_t>(Get32(m_format.data() + 4));
    const int64_t formatHeight = static_cast<int32_t>(Get32(m_format.data() + 8));
    const uint32_t bitCount = Get16(m_format.data() + 14);
    if (Get32(m_format.data() + 16) != BitmapRGB)
        RefuseFile("Only uncompressed frames can be read.");
    if (bitCount != 24 && bitCount != 32)
        VX5_THROW(VX5Exception, "Don't know how to decode this bitcount.");
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        RefuseFile("Bad frame size.");
    if (formatWidth != width || (formatHeight != height && -formatHeight != height))
        RefuseFile("The stream's frame size differs from the file's.");
    // Rounds the row up to 4 bytes: a 24-bit row 5 texels wide holds 15 bytes and takes 16.
    const uint32_t stride = (width * (bitCount / 8) + 3) / 4 * 4;
    const uint64_t frameSize = static_cast<uint64_t>(stride) * height;
    // The 8 bytes are the frame's chunk header. Testing this before the buffer is sized keeps the
    // allocation below the movie data's length.
    if (frameSize + 8 > m_movieSize)
        RefuseFile("A frame is larger than the file's data.");
    m_width = width;
    m_height = height;
    m_bitCount = bitCount;
    m_bottomUp = formatHeight > 0;
    m_stride = stride;
    m_frame.assign(static_cast<size_t>(frameSize), 0);
    m_frameRead = false;
    SeekTo(m_movieStart);
}

void VX5AVIReader::ReadFrame()
{
    if (m_file == nullptr || m_frame.empty())
        VX5_THROW(VX5Exception, "Error reading AVI file. File not open.");
    // Cleared first, so a read that throws halfway leaves no partly overwritten frame for
    // CopyFrame to hand out.
    m_frameRead = false;
    const uint32_t position = m_file->Tell();
    // After the last chunk (or anywhere outside the list) the video starts again.
    if (position < m_movieStart || m_movieSize < static_cast<uint64_t>(position - m_movieStart) + 8)
        SeekTo(m_movieStart);
    const uint32_t id = m_file->ReadUInt32();
    const uint32_t size = m_file->ReadUInt32();
    static_cast<void>(id); // any chunk of the list is a frame
    const uint64_t start = m_file->Tell();
    // A chunk larger than the frame is accepted and its surplus skipped below; a smaller one, even
    // an empty one, is refused. The frame must also end inside the movie list.
    if (m_file->GetState() != VX5File::StateOk || size < m_frame.size() ||
        start + m_frame.size() > static_cast<uint64_t>(m_movieStart) + m_movieSize)
        RefuseFrame();
    if (m_file->ReadRaw(static_cast<uint32_t>(m_frame.size()), m_frame.data()) != m_frame.size() ||
        m_file->GetState() != VX5File::StateOk)
        RefuseFrame();
    SeekTo(static_cast<uint32_t>(std::min<uint64_t>(start + Even(size), m_fileSize)));
    m_frameRead = true;
}

void VX5AVIReader::CopyFrame(const VX5RasterRegion& region) const
{
    if (!m_frameRead)
        VX5_THROW(VX5Exception, "Error reading AVI file. No frame has been read.");
    // A negative region side counts as 0, so nothing is copied; without the max it would turn into
    // a huge unsigned number.
    const uint32_t rows = std::min(m_height, static_cast<uint32_t>(std::max(region.height, 0)));
    const uint32_t columns = std::min(m_width, static_cast<uint32_t>(std::max(region.width, 0)));
    for (uint32_t y = 0; y < rows; ++y)
    {
        // For a bottom-up frame 3 rows high, y = 0 takes stored row 2 and y = 2 takes row 0.
        const uint8_t* from = m_frame.data() + static_cast<size_t>(m_bottomUp ? m_height - 1 - y : y) * m_stride;
        uint8_t* to = region.Texel(0, static_cast<int32_t>(y), 4);
        if (m_bitCount == 32)
        {
            // The fourth byte is copied as stored, so alpha is whatever the file holds there.
            std::memcpy(to, from, static_cast<size_t>(columns) * 4);
            continue;
        }
        for (uint32_t x = 0; x < columns; ++x)
        {
            to[x * 4] = from[x * 3];
            to[x * 4 + 1] = from[x * 3 + 1];
            to[x * 4 + 2] = from[x * 3 + 2];
            to[x * 4 + 3] = 255;
        }
    }
}
