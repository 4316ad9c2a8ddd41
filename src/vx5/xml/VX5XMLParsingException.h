// VX5XMLParsingException: a parse error at a character position, and the located report made from it.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLException.h"

#include <cstdint>
#include <string>

/*
 * A parse error of the text reader, carrying the number of characters the reader had taken when
 * it found the error. It lives only inside a parse: the located-report step below replaces it by
 * a VX5XMLException that names the line, the column and the text near the error.
 */
class VX5XMLParsingException : public VX5XMLException
{
public:
    VX5XMLParsingException(const std::wstring& message, uint32_t position, const char* file, int32_t line)
        : VX5XMLException(message, file, line), m_position(position)
    {
    }
    const char* GetTypeName() const override { return "VX5XMLParsingException"; }
    uint32_t GetPosition() const { return m_position; }

private:
    uint32_t m_position;
};

// The text of the located report: message XMLErrorAtChar with its placeholders filled in. Each
// placeholder is replaced wherever it occurs in the message, in one pass, so that texts taken
// from the input are never searched for placeholders themselves.
std::wstring VX5XMLLocatedMessage(uint32_t line, uint32_t column, const std::wstring& near,
                                  const std::wstring& error);

// Raises the located report of error. nextChar(wchar_t&) takes the next character of a fresh pass
// over the same input, decoded as the parse decoded it, and answers false at the end. Lines and
// columns count from 1; a line feed starts a new line, every other character (tab and carriage
// return too) is one column. The near text is up to 32 characters from the error position on.
// When the input ends before the error position, error itself is raised again.
template <class NextChar>
[[noreturn]] void VX5XMLRaiseLocated(const VX5XMLParsingException& error, NextChar&& nextChar)
{
    constexpr uint32_t nearLength = 32;
    uint32_t line = 1;
    uint32_t column = 1;
    wchar_t c = 0;
    for (uint32_t count = 0;; ++count)
    {
        if (!nextChar(c))
            throw error;
        if (count == error.GetPosition())
            break;
        if (c == L'\n')
        {
            ++line;
            column = 1;
        }
        else
        {
            ++column;
        }
    }
    std::wstring near(1, c);
    try
    {
        while (near.size() < nearLength && nextChar(c))
            near += c;
    }
    catch (const VX5UnicodeException&)
    {
        // Text past the error that does not decode only shortens the near text.
    }
    VX5_THROW(VX5XMLException, VX5XMLLocatedMessage(line, column, near, error.GetMessage()));
}

// Runs parse() and answers its result. A VX5XMLParsingException leaving it is replaced by its
// located report over the input that restart() gives again from the beginning (a nextChar
// function as above); every other exception passes unchanged.
template <class Parse, class Restart> decltype(auto) VX5XMLParseLocated(Parse&& parse, Restart&& restart)
{
    try
    {
        return parse();
    }
    catch (const VX5XMLParsingException& error)
    {
        VX5XMLRaiseLocated(error, restart());
    }
}
