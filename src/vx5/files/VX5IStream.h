// VX5IStream: an input stream that shares the ownership of its stream buffer with its copies.
#pragma once

#include <istream>
#include <memory>
#include <streambuf>

// What the file manager and the file systems hand out for reading documents and text. Copies
// read from the same buffer (and so share its position); the buffer lives as long as the last
// copy. A stream made from a null buffer is bad from the start.
class VX5IStream : public std::istream
{
public:
    // Takes ownership of buffer.
    explicit VX5IStream(std::streambuf* buffer);
    VX5IStream(const VX5IStream& other);
    VX5IStream& operator=(const VX5IStream& other);
    ~VX5IStream() override = default;

    const std::shared_ptr<std::streambuf>& GetBuffer() const { return m_buffer; }

private:
    std::shared_ptr<std::streambuf> m_buffer;
};
