// VX5Win32File: typed reads and writes, the memory copy and line reading over a C stream.
#include "vx5/files/VX5Win32File.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileSystem.h"

#include <algorithm>
#include <cstring>
#include <new>

// Moves typed values, strings and raw blocks between callers and a C stream, and records in
// m_state how operations went. The base's typed calls arrive at ReadWord and WriteWord, string
// bodies at ReadRaw and WriteRaw. A null m_stream means the file is closed, so the public
// operations test it before touching the stream. The owning file system takes the stream away
// through DetachStream when it closes the file. Once GetData has made its memory copy, GetSize
// answers for that copy and no longer for the stream.
VX5Win32File::VX5Win32File(VX5FileSystem* owner, std::FILE* stream) : VX5File(owner), m_stream(stream)
{
    m_state = stream != nullptr ? StateOk : StateFailed;
}

VX5Win32File::~VX5Win32File()
{
    // A file deleted while open would leave a stale entry in its file system's list.
    if (m_owner != nullptr)
        m_owner->CloseFile(this);
}

// Only gives the stream up; the caller has to close it. Clearing m_stream makes later calls fail
// by state instead of using a closed stream.
std::FILE* VX5Win32File::DetachStream()
{
    std::FILE* stream = m_stream;
    m_stream = nullptr;
    m_state = StateFailed;
    return stream;
}

bool VX5Win32File::Seek(uint32_t origin, int32_t offset)
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return false;
    }
    int whence;
    switch (origin)
    {
    case SeekStart:
        whence = SEEK_SET;
        break;
    case SeekCurrent:
        whence = SEEK_CUR;
        break;
    case SeekEnd:
        whence = SEEK_END;
        break;
    default:
        m_state = StateOk;
        return false;
    }
    // The state says only that a stream was there; whether the seek worked is in the answer.
    m_state = StateOk;
    return std::fseek(m_stream, offset, whence) == 0;
}

// Measures by seeking to the end and back. A successful fseek clears the end-of-file indicator, so
// IsEOF is false afterwards until another read runs into the end.
uint64_t VX5Win32File::StreamLength()
{
    const int64_t position = static_cast<int64_t>(std::ftell(m_stream));
    std::fseek(m_stream, 0, SEEK_END);
    const int64_t length = static_cast<int64_t>(std::ftell(m_stream));
    std::fseek(m_stream, static_cast<long>(position), SEEK_SET);
    // ftell answers -1 on failure, which becomes a length of 0 here.
    return length > 0 ? static_cast<uint64_t>(length) : 0;
}

uint32_t VX5Win32File::GetSize()
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    m_state = StateOk;
    if (m_memory)
        return m_memorySize;
    return static_cast<uint32_t>(StreamLength());
}

uint8_t* VX5Win32File::GetData()
{
    // A closed file answers null even when a copy was made, though the copy itself lives until the
    // object is deleted.
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return nullptr;
    }
    if (!m_memory)
    {
        // The buffer is sized for the whole stream, but reading starts at the current position: at
        // 40 of 100 bytes, 100 are allocated, 60 are read and GetSize answers 60 from then on.
        // Later writes do not change the copy.
        const uint32_t size = GetSize();
        if (size > 0)
        {
            m_memory.reset(new (std::nothrow) uint8_t[size]);
            if (!m_memory)
                VX5_THROW(VX5Exception, L"Error allocating file memory buffer.");
            m_memorySize = ReadRaw(size, m_memory.get());
        }
    }
    return m_memory.get();
}

bool VX5Win32File::ReadWord(uint32_t width, uint64_t& bits)
{
    bits = 0;
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return false;
    }
    // Starts as zeros so that a short read has defined high bytes. It holds eight bytes, the
    // largest width allowed.
    uint8_t bytes[8] = {};
    const size_t got = std::fread(bytes, 1, width, m_stream);
    m_state = got == width ? StateOk : StateFailed;
    // The first byte is the lowest, whatever the machine's own order: 34 12 gives 0x1234.
    for (uint32_t i = 0; i < width; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return m_state == StateOk;
}

std::string VX5Win32File::ReadString()
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return std::string();
    }
    // Read as signed, so a stored count of 0x80000000 or more turns negative and is refused below.
    const int32_t count = ReadInt32();
    if (m_state != StateOk)
        return std::string();
    // A count the file cannot hold would make the reader allocate and read far past the file.
    const uint64_t position = static_cast<uint64_t>(std::ftell(m_stream));
    const uint64_t length = StreamLength();
    // The position is already past the count here. With length 10 and position 4, 6 bytes are left
    // and a count of 7 is refused; the min keeps the unsigned subtraction from wrapping when the
    // position lies beyond the length.
    if (count < 0 || static_cast<uint64_t>(count) > length - std::min(length, position))
    {
        // Steps back over the four count bytes, so a refused string leaves the position where it
        // was.
        std::fseek(m_stream, -4, SEEK_CUR);
        m_state = StateFailed;
        return std::string();
    }
    std::unique_ptr<char[]> block(new (std::nothrow) char[static_cast<size_t>(count) + 1]);
    if (!block)
    {
        VX5_THROW(
            VX5Exception,
            VX5FormatWString(L"Unable to load string. Insufficient memory to create buffer: %d", count + 1));
    }
    const uint32_t got = ReadRaw(static_cast<uint32_t>(count), block.get());
    // ReadRaw has already set StateFailed in this case. A count of 0 passes and gives an empty
    // text in StateOk.
    if (got < static_cast<uint32_t>(count))
        return std::string();
    // The block has no terminator of its own, so the search stops at got. Five stored bytes "ab",
    // 0, "cd" give "ab", with the position past all five.
    return std::string(block.get(), strnlen(block.get(), got));
}

VX5Block16 VX5Win32File::ReadBlock16()
{
    VX5Block16 block;
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return block;
    }
    std::fread(block.bytes, 1, sizeof block.bytes, m_stream);
    m_state = StateOk;
    return block;
}

uint32_t VX5Win32File::ReadRaw(uint32_t size, void* dest)
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    if (dest == nullptr || size == 0)
    {
        m_state = StateOk;
        return 0;
    }
    const size_t got = std::fread(dest, 1, size, m_stream);
    // A short count alone may just be the end of the file, which the state reports; only a stream
    // error raises.
    if (got < size && std::ferror(m_stream) != 0)
    {
        VX5_THROW(VX5Exception,
                  VX5FormatWString(L"Error reading raw file data. (%d, %d/%d)", std::ferror(m_stream),
                                   static_cast<int32_t>(got), static_cast<int32_t>(size)));
    }
    m_state = got == size ? StateOk : StateFailed;
    return static_cast<uint32_t>(got);
}

uint32_t VX5Win32File::WriteWord(uint32_t width, uint64_t bits)
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    uint8_t bytes[8];
    // Lowest byte first, matching ReadWord: 0x1234 in width 2 is stored as 34 12, and bits above
    // the width are dropped.
    for (uint32_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    const size_t wrote = std::fwrite(bytes, 1, width, m_stream);
    m_state = wrote == width ? StateOk : StateFailed;
    return static_cast<uint32_t>(wrote);
}

uint32_t VX5Win32File::WriteBlock16(const void* block)
{
    VX5Block16 zeros;
    // A null block is written as sixteen zero bytes, so the record keeps its place in the file.
    return WriteRaw(sizeof zeros.bytes, block != nullptr ? block : zeros.bytes);
}

uint32_t VX5Win32File::WriteRaw(uint32_t size, const void* src)
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    // Unlike ReadRaw with nothing to do, this leaves the state as the previous operation set it.
    if (src == nullptr || size == 0)
        return 0;
    const size_t wrote = std::fwrite(src, 1, size, m_stream);
    m_state = wrote == size ? StateOk : StateFailed;
    return static_cast<uint32_t>(wrote);
}

uint32_t VX5Win32File::Tell()
{
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    return static_cast<uint32_t>(std::ftell(m_stream));
}

bool VX5Win32File::IsEOF()
{
    // A closed file answers false, so a loop must test the state as well as IsEOF.
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return false;
    }
    return std::feof(m_stream) != 0;
}

void VX5Win32File::SetBufferMode(uint32_t mode)
{
    if (m_stream == nullptr)
        VX5_THROW(VX5Exception, L"Attempted to set buffer mode before opening a file.");
    const int kind = mode == 0 ? _IOFBF : (mode == 1 ? _IOLBF : _IONBF);
    // The C library allows setvbuf only between opening the stream and the first other operation
    // on it. The null buffer leaves the allocation to the library.
    std::setvbuf(m_stream, nullptr, kind, BUFSIZ);
}

std::string VX5Win32File::ReadLine()
{
    std::string line;
    if (m_stream == nullptr)
    {
        m_state = StateFailed;
        return line;
    }
    bool sawCR = false;
    bool sawLF = false;
    int c = std::fgetc(m_stream);
    while (c != EOF)
    {
        if (c == '\r' || c == '\n')
        {
            bool& seen = c == '\r' ? sawCR : sawLF;
            // A line end holds at most one CR and one LF. In CR LF LF the second LF is put back
            // and becomes an empty line of its own.
            if (seen)
            {
                std::ungetc(c, m_stream);
                break;
            }
            seen = true;
        }
        else if (sawCR || sawLF)
        {
            std::ungetc(c, m_stream);
            break;
        }
        else
        {
            line += static_cast<char>(c);
        }
        // The character after a line end has to be read to see whether it belongs to it. So a last
        // line "ab\n" is answered as "ab" with StateFailed, and callers should not drop the text
        // for that.
        c = std::fgetc(m_stream);
    }
    // As a byte read would: a line that ran into the end of the file leaves the failed state.
    m_state = c == EOF ? StateFailed : StateOk;
    return line;
}
