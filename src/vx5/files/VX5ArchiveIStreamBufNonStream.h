// VX5ArchiveIStreamBufNonStream: an input stream buffer over one archive entry held in memory.
#pragma once

#include <memory>
#include <streambuf>

class VX5Buffer;

// Owns the entry's VX5Buffer; its get area is the whole buffer. Input only: nothing can be
// written, and a byte can be put back only where it was read from (any other put-back raises
// "Not supporting putback").
class VX5ArchiveIStreamBufNonStream : public std::streambuf
{
public:
    // Takes ownership of buffer (not null).
    explicit VX5ArchiveIStreamBufNonStream(VX5Buffer* buffer);
    ~VX5ArchiveIStreamBufNonStream() override;

protected:
    int_type underflow() override;
    // The bytes left.
    std::streamsize showmanyc() override;
    int_type pbackfail(int_type c) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    // A position from 0 to below the size is taken; any other answers -1 and leaves nothing to read.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::unique_ptr<VX5Buffer> m_buffer;
};
