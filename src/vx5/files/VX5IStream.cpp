// VX5IStream: construction over an owned stream buffer, and copies that share it.
#include "vx5/files/VX5IStream.h"

VX5IStream::VX5IStream(std::streambuf* buffer) : std::istream(buffer), m_buffer(buffer) {}

VX5IStream::VX5IStream(const VX5IStream& other)
    : std::basic_ios<char>(), std::istream(other.m_buffer.get()), m_buffer(other.m_buffer)
{
    clear(other.rdstate());
}

VX5IStream& VX5IStream::operator=(const VX5IStream& other)
{
    if (this != &other)
    {
        m_buffer = other.m_buffer;
        rdbuf(m_buffer.get());
        clear(other.rdstate());
    }
    return *this;
}
