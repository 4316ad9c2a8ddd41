// VX5XMLTextReader: the character layer of the XML text reader, with its three character sources.
#pragma once

#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCharClasses.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

/*
 * Character sources for VX5XMLTextReader. Each answers AtEnd and Next (the next character; only
 * called when AtEnd is false) and names the characters that a byte-order mark decodes to.
 * Malformed UTF-8 raises VX5UnicodeException from Next. PeekASCII answers the next character
 * without taking it when it is ASCII (nothing to decode), -1 at the end or before any other;
 * SkipASCII takes that character.
 *
 * AppendUntil(stop, text, ahead) takes characters in bulk: it appends to text every character up
 * to the first for which stop answers true, or up to the end, and answers how many it took. That
 * first character is not taken: an ASCII one stays in the source, any other (decoded already) is
 * appended to ahead. Characters are decoded only as far as that one.
 */

// UTF-8 octets held in memory, [begin, end); no terminator needed.
class VX5XMLByteSource
{
public:
    static constexpr std::wstring_view byteOrderMark = L"\uFEFF";

    VX5XMLByteSource(const char* begin, const char* end) : m_position(begin), m_end(end) {}
    bool AtEnd() const { return m_position == m_end; }
    int PeekASCII() const
    {
        return m_position != m_end && static_cast<unsigned char>(*m_position) < 0x80 ? *m_position : -1;
    }
    void SkipASCII() { ++m_position; }
    wchar_t Next()
    {
        const auto first = static_cast<unsigned char>(*m_position++);
        if (first < 0x80)
            return static_cast<wchar_t>(first);
        int32_t length = 0;
        return VX5UTF8DecodeSequence(
            first,
            [this]() -> int { return m_position == m_end ? -1 : static_cast<unsigned char>(*m_position++); },
            length);
    }
    template <class Stop> uint32_t AppendUntil(const Stop& stop, std::wstring& text, std::wstring& ahead)
    {
        uint32_t count = 0;
        for (;;)
        {
            // A run of ASCII octets is widened in one step.
            const char* const run = m_position;
            while (m_position != m_end && static_cast<unsigned char>(*m_position) < 0x80 &&
                   !stop(static_cast<wchar_t>(*m_position)))
                ++m_position;
            if (m_position != run)
            {
                const size_t length = static_cast<size_t>(m_position - run);
                const size_t old = text.size();
                text.resize(old + length);
                std::copy(run, m_position, text.begin() + static_cast<std::ptrdiff_t>(old));
                count += static_cast<uint32_t>(length);
            }
            if (m_position == m_end || static_cast<unsigned char>(*m_position) < 0x80)
                return count;
            const wchar_t c = Next();
            if (stop(c))
            {
                ahead.push_back(c);
                return count;
            }
            text += c;
            ++count;
        }
    }

private:
    const char* m_position;
    const char* m_end;
};

// UTF-8 octets taken from a stream buffer from its current position on.
class VX5XMLStreamSource
{
public:
    static constexpr std::wstring_view byteOrderMark = L"\uFEFF";

    explicit VX5XMLStreamSource(std::streambuf& buffer) : m_buffer(&buffer) {}
    bool AtEnd() const { return m_buffer->sgetc() == std::streambuf::traits_type::eof(); }
    int PeekASCII() const
    {
        const int next = m_buffer->sgetc();
        return next < 0x80 ? next : -1;
    }
    void SkipASCII() { m_buffer->sbumpc(); }
    wchar_t Next()
    {
        const int first = m_buffer->sbumpc();
        if (first < 0x80)
            return static_cast<wchar_t>(first);
        int32_t length = 0;
        return VX5UTF8DecodeSequence(
            static_cast<unsigned char>(first),
            [this]() -> int
            {
                const int b = m_buffer->sbumpc();
                return b == std::streambuf::traits_type::eof() ? -1 : b;
            },
            length);
    }
    template <class Stop> uint32_t AppendUntil(const Stop& stop, std::wstring& text, std::wstring& ahead)
    {
        uint32_t count = 0;
        for (int next = m_buffer->sgetc(); next != std::streambuf::traits_type::eof();
             next = m_buffer->sgetc())
        {
            if (next < 0x80)
            {
                if (stop(static_cast<wchar_t>(next)))
                    return count;
                m_buffer->sbumpc();
                text += static_cast<wchar_t>(next);
            }
            else
            {
                const wchar_t c = Next();
                if (stop(c))
                {
                    ahead.push_back(c);
                    return count;
                }
                text += c;
            }
            ++count;
        }
        return count;
    }

private:
    std::streambuf* m_buffer;
};

// A wide text whose every unit is one character, not decoded. Its byte-order-mark test looks
// for the three characters that the mark's octets widen to.
class VX5XMLWideSource
{
public:
    static constexpr std::wstring_view byteOrderMark = L"\u00EF\u00BB\u00BF";

    VX5XMLWideSource(const wchar_t* begin, const wchar_t* end) : m_position(begin), m_end(end) {}
    bool AtEnd() const { return m_position == m_end; }
    int PeekASCII() const
    {
        return m_position != m_end && *m_position >= 0 && *m_position < 0x80 ? *m_position : -1;
    }
    void SkipASCII() { ++m_position; }
    wchar_t Next() { return *m_position++; }
    // Nothing to decode: every character stays in the text until it is taken.
    template <class Stop> uint32_t AppendUntil(const Stop& stop, std::wstring& text, std::wstring&)
    {
        const wchar_t* const run = m_position;
        while (m_position != m_end && !stop(*m_position))
            ++m_position;
        text.append(run, m_position);
        return static_cast<uint32_t>(m_position - run);
    }

private:
    const wchar_t* m_position;
    const wchar_t* m_end;
};

/*
 * Reads characters from a source one at a time and keeps a look-ahead buffer of characters
 * decoded but not yet consumed, so that trying a character or a literal that is not next
 * consumes nothing. It counts the characters consumed: that count is the position parse errors
 * report. It knows nothing of markup beyond white space and name characters.
 */
template <class Source> class VX5XMLTextReader
{
public:
    // What PeekChar and ReadChar answer at the end of the text. A U+FFFF inside the text reads
    // the same: AtEnd tells the two apart.
    static constexpr wchar_t EndOfText = 0xFFFF;

    explicit VX5XMLTextReader(Source source) : m_source(source) {}

    // True when the source is exhausted and no character waits in the look-ahead.
    bool AtEnd() const { return m_head == m_ahead.size() && m_source.AtEnd(); }
    // The number of characters consumed so far.
    uint32_t GetPosition() const { return m_position; }

    // The next character without consuming it; EndOfText at the end.
    wchar_t PeekChar()
    {
        if (m_head == m_ahead.size())
        {
            // An ASCII character is looked at where it stands; only decoded ones wait here.
            if (const int next = m_source.PeekASCII(); next >= 0)
                return static_cast<wchar_t>(next);
            if (m_source.AtEnd())
                return EndOfText;
            m_ahead.push_back(m_source.Next());
        }
        return m_ahead[m_head];
    }
    // Consumes and answers the next character; EndOfText at the end (nothing is consumed then).
    wchar_t ReadChar()
    {
        if (m_head < m_ahead.size())
        {
            const wchar_t c = m_ahead[m_head];
            Consume(1);
            return c;
        }
        if (m_source.AtEnd())
            return EndOfText;
        ++m_position;
        return m_source.Next();
    }
    // Consumes c when it is next.
    bool MatchChar(wchar_t c)
    {
        // Most markup is ASCII and waits in the source: looked at there, it needs no look-ahead.
        if (const int next = PeekASCIIInSource(); next >= 0)
        {
            if (static_cast<wchar_t>(next) != c)
                return false;
            TakeASCIIFromSource();
            return true;
        }
        if (AtEnd() || PeekChar() != c)
            return false;
        Consume(1);
        return true;
    }
    // Consumes the whole literal when all of it is next; consumes nothing otherwise.
    bool MatchLiteral(std::wstring_view literal)
    {
        if (!IsNext(literal))
            return false;
        Consume(literal.size());
        return true;
    }
    // Consumes space, tab, carriage return and line feed up to the first other character.
    void SkipWhiteSpace()
    {
        for (;;)
        {
            if (const int next = PeekASCIIInSource(); next >= 0)
            {
                if (!VX5XMLIsSpace(static_cast<wchar_t>(next)))
                    return;
                TakeASCIIFromSource();
                continue;
            }
            if (AtEnd() || !VX5XMLIsSpace(PeekChar()))
                return;
            Consume(1);
        }
    }
    // Consumes and answers the next character when it is a name character; answers 0 otherwise.
    wchar_t ReadNameChar()
    {
        if (AtEnd())
            return 0;
        if (!VX5XMLIsNameChar(PeekChar()))
            return 0;
        return ReadChar();
    }
    // Consumes everything up to and including the first following occurrence of terminator;
    // false when the text ends first (everything is consumed then).
    bool SkipUntil(std::wstring_view terminator) { return Scan(terminator, nullptr); }
    // As SkipUntil, appending what stood before the terminator to text.
    bool ReadUntil(std::wstring_view terminator, std::wstring& text) { return Scan(terminator, &text); }
    // Consumes and appends to text every character up to the first for which stop answers true,
    // which stays next, or up to the end.
    template <class Stop> void ReadUntilStop(const Stop& stop, std::wstring& text)
    {
        while (m_head < m_ahead.size())
        {
            const wchar_t c = m_ahead[m_head];
            if (stop(c))
                return;
            text += c;
            Consume(1);
        }
        m_position += m_source.AppendUntil(stop, text, m_ahead);
    }

    // Consumes a byte-order mark at the current place without counting it, so that positions
    // and columns start at the document's first character. Answers whether there was one.
    bool SkipByteOrderMark()
    {
        if (!IsNext(Source::byteOrderMark))
            return false;
        m_head += Source::byteOrderMark.size();
        Compact();
        return true;
    }

private:
    // The next character when the look-ahead is empty and the source holds an ASCII one next;
    // -1 otherwise.
    int PeekASCIIInSource() const { return m_head == m_ahead.size() ? m_source.PeekASCII() : -1; }
    // Consumes the character PeekASCIIInSource answered.
    void TakeASCIIFromSource()
    {
        m_source.SkipASCII();
        ++m_position;
    }
    // Whether the literal comes next. Characters are decoded only as far as they match, so that
    // malformed text further on is not met before the reader gets there.
    bool IsNext(std::wstring_view literal)
    {
        for (size_t i = 0; i < literal.size(); ++i)
        {
            if (m_ahead.size() - m_head == i)
            {
                if (m_source.AtEnd())
                    return false;
                m_ahead.push_back(m_source.Next());
            }
            if (m_ahead[m_head + i] != literal[i])
                return false;
        }
        return true;
    }
    // Consumes count characters that wait in the look-ahead.
    void Consume(size_t count)
    {
        m_head += count;
        m_position += static_cast<uint32_t>(count);
        Compact();
    }
    void Compact()
    {
        if (m_head == m_ahead.size())
        {
            m_ahead.clear();
            m_head = 0;
        }
    }
    // Every occurrence is found, also one that overlaps a partial match ("--->" ends a comment
    // at its last three characters). The terminators are a few characters long, so comparing
    // the last characters read with the whole terminator is cheap.
    bool Scan(std::wstring_view terminator, std::wstring* text)
    {
        std::wstring window;
        while (!AtEnd())
        {
            const wchar_t c = ReadChar();
            if (text)
                *text += c;
            if (window.size() == terminator.size())
                window.erase(0, 1);
            window += c;
            if (window == terminator)
            {
                if (text)
                    text->resize(text->size() - terminator.size());
                return true;
            }
        }
        return false;
    }

    Source m_source;
    std::wstring m_ahead;
    size_t m_head = 0;
    uint32_t m_position = 0;
};
