// VX5LogDeferred: a wide output stream whose lines go, with a prefix, to another stream.
#pragma once

#include "vx5/Core/VX5LogBufDeferred.h"

#include <ostream>
#include <string>

// A wide output stream over its own VX5LogBufDeferred. Whoever makes one owns it.
class VX5LogDeferred : public std::wostream
{
public:
    // target: the address of the stream pointer lines go to (read at every write; may hold null).
    VX5LogDeferred(std::wostream* const* target, std::wstring prefix);
    ~VX5LogDeferred() override = default;
    VX5LogDeferred(const VX5LogDeferred&) = delete;
    VX5LogDeferred& operator=(const VX5LogDeferred&) = delete;

    VX5LogBufDeferred& GetBuffer() { return m_buffer; }

private:
    VX5LogBufDeferred m_buffer;
};
