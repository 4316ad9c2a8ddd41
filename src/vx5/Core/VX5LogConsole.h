// VX5LogConsole: the console's wide output stream, which keeps its lines for the console window.
#pragma once

#include "vx5/Core/VX5LogBufConsole.h"

#include <ostream>

class VX5App;

// A wide output stream over its own VX5LogBufConsole. Whoever makes one owns it.
class VX5LogConsole : public std::wostream
{
public:
    explicit VX5LogConsole(VX5App* application);
    ~VX5LogConsole() override = default;
    VX5LogConsole(const VX5LogConsole&) = delete;
    VX5LogConsole& operator=(const VX5LogConsole&) = delete;

    VX5LogBufConsole& GetBuffer() { return m_buffer; }
    const VX5LogBufConsole& GetBuffer() const { return m_buffer; }

private:
    VX5LogBufConsole m_buffer;
};
