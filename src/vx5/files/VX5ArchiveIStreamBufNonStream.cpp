// VX5ArchiveIStreamBufNonStream: reading, seeking and the refused put-back over an entry's buffer.
#include "vx5/files/VX5ArchiveIStreamBufNonStream.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

// Serves reads straight from the memory of an owned buffer. The get area spans the whole block
// from the start, so nothing is ever refilled, and seeking only moves the get pointer: seekoff
// turns each request into an absolute position and seekpos checks and applies it.
VX5ArchiveIStreamBufNonStream::VX5ArchiveIStreamBufNonStream(VX5Buffer* buffer) : m_buffer(buffer)
{
    char* begin = reinterpret_cast<char*>(m_buffer->GetData());
    setg(begin, begin, begin + m_buffer->GetSize());
}

VX5ArchiveIStreamBufNonStream::~VX5ArchiveIStreamBufNonStream() = default;

// Reaching the end of the get area is the end of the entry, as there is no further source to fetch
// from.
VX5ArchiveIStreamBufNonStream::int_type VX5ArchiveIStreamBufNonStream::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    return traits_type::eof();
}

std::streamsize VX5ArchiveIStreamBufNonStream::showmanyc()
{
    return egptr() - gptr();
}

// The base class calls this when the get pointer is at the start or the byte differs from the one
// before it; a matching put-back never gets here.
VX5ArchiveIStreamBufNonStream::int_type VX5ArchiveIStreamBufNonStream::pbackfail(int_type)
{
    VX5_THROW(VX5Exception, L"Not supporting putback");
}

VX5ArchiveIStreamBufNonStream::pos_type VX5ArchiveIStreamBufNonStream::seekoff(off_type offset,
                                                                               std::ios_base::seekdir way,
                                                                               std::ios_base::openmode which)
{
    off_type position;
    // With 100 bytes and 40 read, cur with 10 gives 50 and end with -1 gives 99; end with 0 gives
    // 100, which seekpos refuses.
    if (way == std::ios_base::beg)
        position = offset;
    else if (way == std::ios_base::cur)
        position = (gptr() - eback()) + offset;
    else if (way == std::ios_base::end)
        position = (egptr() - eback()) + offset;
    else
        VX5_THROW(VX5Exception, L"Invalid 'way' parameter specified for VX5ArchiveIStreamBuf::seekoff()");
    return seekpos(pos_type(position), which);
}

VX5ArchiveIStreamBufNonStream::pos_type VX5ArchiveIStreamBufNonStream::seekpos(pos_type position,
                                                                               std::ios_base::openmode)
{
    const off_type offset = off_type(position);
    const off_type size = egptr() - eback();
    if (offset < 0 || offset >= size)
    {
        // Moving the get pointer to the end makes the next read answer end of file instead of
        // continuing from the old place.
        setg(eback(), egptr(), egptr());
        return pos_type(off_type(-1));
    }
    setg(eback(), eback() + offset, egptr());
    return position;
}
