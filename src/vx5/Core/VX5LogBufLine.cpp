// VX5LogBufLine: collecting characters into lines and emitting them.
#include "vx5/Core/VX5LogBufLine.h"

VX5LogBufLine::int_type VX5LogBufLine::overflow(int_type c)
{
    // The end-of-file value is no character: it asks for nothing to be written.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    m_pending = true;
    const wchar_t character = traits_type::to_char_type(c);
    if (character == L'\n')
        sync();
    else
        m_line.push_back(character);
    return c;
}

std::streamsize VX5LogBufLine::xsputn(const wchar_t* text, std::streamsize count)
{
    m_pending = true;
    std::streamsize lineStart = 0;
    for (std::streamsize i = 0; i < count; ++i)
    {
        if (text[i] != L'\n')
            continue;
        m_line.append(text + lineStart, static_cast<size_t>(i - lineStart));
        // Every newline ends a line of its own, also after an earlier line of the same write
        // has gone out.
        m_pending = true;
        sync();
        lineStart = i + 1;
    }
    if (lineStart < count)
    {
        m_line.append(text + lineStart, static_cast<size_t>(count - lineStart));
        // The text after the last newline is still waiting to go out: a flush must emit it
        // rather than let it run into the next line.
        m_pending = true;
    }
    return count;
}

int VX5LogBufLine::sync()
{
    if (!m_pending)
        return 0;
    const int32_t result = EmitLine();
    m_line.clear();
    m_pending = false;
    return result;
}

void VX5LogBufLine::DiscardLine()
{
    m_line.clear();
    m_pending = false;
}
