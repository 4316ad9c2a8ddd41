// VX5XMLTextReader: the character layer of the XML text reader, over UTF-8 octets or wide units in memory.
#pragma once

#include "vx5/xml/VX5XMLCharClasses.h"
#include "vx5/xml/VX5XMLTextBuffer.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

/*
 * Texts for VX5XMLTextReader: a range of units in memory, [begin, end), with what it takes to
 * read them. Decode takes the character that starts at a unit that is not ASCII and moves past
 * it; CountCharacters answers how many characters a range of whole, well-formed characters holds.
 * byteOrderMark names the characters that a byte-order mark reads as.
 */

// UTF-8 octets; no terminator needed. Malformed UTF-8 raises VX5UnicodeException from Decode.
struct VX5XMLByteSource
{
    using Unit = char;
    static constexpr std::wstring_view byteOrderMark = L"\uFEFF";

    VX5XMLByteSource(const char* first, const char* last) : begin(first), end(last) {}

    // Out of line: the readers' loops stay small, and characters outside ASCII are the few.
    static wchar_t Decode(const char*& position, const char* end);
    // Every octet but a continuation octet (10xxxxxx) begins a character.
    static uint32_t CountCharacters(const char* first, const char* last)
    {
        uint32_t count = 0;
        for (; first != last; ++first)
            count += (static_cast<unsigned char>(*first) & 0xC0) != 0x80;
        return count;
    }

    const char* begin;
    const char* end;
};

// A wide text whose every unit is one character, not decoded. Its byte-order-mark test looks
// for the three characters that the mark's octets widen to.
struct VX5XMLWideSource
{
    using Unit = wchar_t;
    static constexpr std::wstring_view byteOrderMark = L"\u00EF\u00BB\u00BF";

    VX5XMLWideSource(const wchar_t* first, const wchar_t* last) : begin(first), end(last) {}

    static wchar_t Decode(const wchar_t*& position, const wchar_t*) { return *position++; }
    static uint32_t CountCharacters(const wchar_t* first, const wchar_t* last)
    {
        return static_cast<uint32_t>(last - first);
    }

    const wchar_t* begin;
    const wchar_t* end;
};

/*
 * Reads the characters of a text where they stand: ASCII ones are looked at in place, others
 * decoded when they are looked at (again each time), so that trying a character or a literal
 * that is not next consumes nothing, and runs of ASCII characters are taken in blocks (runs of
 * character data and values eight octets at a time where the platform allows). Names written in
 * ASCII can be taken as the units they stand in, for a caller that finds them by those. A
 * character is decoded before it is looked at, so malformed text raises its error exactly where
 * the reader first reaches it, never earlier. Its position is the number of characters consumed:
 * the position parse errors report, counted when asked for. A character is classed by what it
 * decodes to, also one written in more octets than it needs (an over-long sequence of an ASCII
 * character counts as that character). It knows nothing of markup beyond the character classes.
 */
template <class Source> class VX5XMLTextReader
{
public:
    using Unit = typename Source::Unit;

    // What PeekChar and ReadChar answer at the end of the text. A U+FFFF inside the text reads
    // the same: AtEnd tells the two apart.
    static constexpr wchar_t EndOfText = 0xFFFF;

    explicit VX5XMLTextReader(Source source) : m_start(source.begin), m_next(source.begin), m_end(source.end) {}

    // True when every character has been consumed.
    bool AtEnd() const { return m_next == m_end; }
    // The number of characters consumed so far (not counting a byte-order mark skipped).
    uint32_t GetPosition() const { return Source::CountCharacters(m_start, m_next); }

    // The next character without consuming it; EndOfText at the end.
    wchar_t PeekChar() const
    {
        const Unit* position = m_next;
        return AtEnd() ? EndOfText : Take(position);
    }
    // Consumes and answers the next character; EndOfText at the end (nothing is consumed then).
    wchar_t ReadChar() { return AtEnd() ? EndOfText : Take(m_next); }
    // Consumes c when it is next.
    bool MatchChar(wchar_t c)
    {
        if (AtEnd())
            return false;
        const Unit* position = m_next;
        if (Take(position) != c)
            return false;
        m_next = position;
        return true;
    }
    // Consumes the whole literal when all of it is next; consumes nothing otherwise. Characters
    // are decoded only as far as they match.
    bool MatchLiteral(std::wstring_view literal)
    {
        const Unit* position = m_next;
        for (const wchar_t c : literal)
        {
            if (position == m_end || Take(position) != c)
                return false;
        }
        m_next = position;
        return true;
    }
    // Consumes the whole literal, ASCII characters only, when each of them comes next in a unit
    // of its own; consumes nothing otherwise. Nothing is decoded: MatchLiteral matches it
    // written in any form.
    bool MatchUnits(std::wstring_view literal)
    {
        if (static_cast<size_t>(m_end - m_next) < literal.size())
            return false;
        for (size_t i = 0; i < literal.size(); ++i)
        {
            if (static_cast<wchar_t>(m_next[i]) != literal[i])
                return false;
        }
        m_next += literal.size();
        return true;
    }
    // Consumes name when its characters come next, each a name character in a unit of its own,
    // and no name character follows; consumes nothing otherwise. Nothing is decoded: a name
    // written otherwise is not matched (ReadWhile reads whatever name stands there).
    bool MatchName(std::wstring_view name)
    {
        if (static_cast<size_t>(m_end - m_next) < name.size())
            return false;
        const Unit* position = m_next;
        for (const wchar_t c : name)
        {
            if (!(VX5XMLUnitClasses(*position) & VX5XMLCharClass::NameChar) || static_cast<wchar_t>(*position) != c)
                return false;
            ++position;
        }
        if (position != m_end &&
            (VX5XMLUnitClasses(*position) & (VX5XMLCharClass::NameChar | VX5XMLCharClass::NotASCII)))
            return false;
        m_next = position;
        return true;
    }
    // Where the reader stands: the unit of the next character (the end after the last), valid
    // while the text is.
    const Unit* GetMark() const { return m_next; }
    // Consumes the name characters that come next when each stands in one ASCII unit and no unit
    // beyond ASCII follows them (which may still be a name character), and answers true; they are
    // then the units from the mark before to the mark after. Consumes nothing and answers false
    // otherwise: ReadWhile reads such a name. see(unit) is called with each unit looked at in the
    // name, also when the answer is false.
    template <class See> bool SkipASCIIName(See&& see)
    {
        const Unit* position = m_next;
        while (position != m_end && (VX5XMLUnitClasses(*position) & VX5XMLCharClass::NameChar))
            see(*position++);
        if (position != m_end && (VX5XMLUnitClasses(*position) & VX5XMLCharClass::NotASCII))
            return false;
        m_next = position;
        return true;
    }
    bool SkipASCIIName() { return SkipASCIIName([](Unit) {}); }
    // Consumes the units [first, last) of a name that SkipASCIIName took when the very same
    // units come next and no name character follows them; consumes nothing otherwise. Answers
    // as MatchName answers for that name.
    bool MatchNameUnits(const Unit* first, const Unit* last)
    {
        const auto size = last - first;
        if (m_end - m_next < size || !VX5XMLSameUnits(first, last, m_next))
            return false;
        const Unit* const after = m_next + size;
        if (after != m_end &&
            (VX5XMLUnitClasses(*after) & (VX5XMLCharClass::NameChar | VX5XMLCharClass::NotASCII)))
            return false;
        m_next = after;
        return true;
    }
    // Consumes space, tab, carriage return and line feed up to the first other character.
    void SkipWhiteSpace() { TakeWhile<VX5XMLCharClass::Space>(nullptr); }
    // Consumes and appends to text the characters of any of classes (VX5XMLCharClass) up to the
    // first other character, which stays next.
    template <uint8_t classes> void ReadWhile(VX5XMLTextBuffer& text) { TakeWhile<classes>(&text); }
    // Consumes and appends to text every character up to the first one of any of classes
    // (VX5XMLCharClass), which stays next, or up to the end.
    template <uint8_t classes> void ReadUntilAny(VX5XMLTextBuffer& text)
    {
        for (;;)
        {
            if (!CopyWords<classes>(text))
                CopyWhile([](uint8_t unit) { return !(unit & (classes | VX5XMLCharClass::NotASCII)); }, text);
            if (m_next == m_end || !(VX5XMLUnitClasses(*m_next) & VX5XMLCharClass::NotASCII))
                return;
            const Unit* after = m_next;
            const wchar_t c = Source::Decode(after, m_end);
            if (VX5XMLCharClassesOf(c) & classes)
                return;
            text.Append(c);
            m_next = after;
        }
    }
    // Consumes everything up to and including the first following occurrence of terminator;
    // false when the text ends first (everything is consumed then).
    bool SkipUntil(std::wstring_view terminator) { return Scan(terminator, nullptr); }
    // As SkipUntil, appending what stood before the terminator to text.
    bool ReadUntil(std::wstring_view terminator, VX5XMLTextBuffer& text) { return Scan(terminator, &text); }

    // Consumes a byte-order mark at the beginning of the text (or right after another one)
    // without counting it, so that positions and columns start at the document's first
    // character. Answers whether there was one.
    bool SkipByteOrderMark()
    {
        if (!MatchLiteral(Source::byteOrderMark))
            return false;
        m_start = m_next;
        return true;
    }

private:
    // The character at position, which is not the end; position moves past it.
    wchar_t Take(const Unit*& position) const
    {
        if (!(VX5XMLUnitClasses(*position) & VX5XMLCharClass::NotASCII))
            return static_cast<wchar_t>(*position++);
        return Source::Decode(position, m_end);
    }
    template <uint8_t classes> void TakeWhile(VX5XMLTextBuffer* text)
    {
        for (;;)
        {
            if (text)
                CopyWhile([](uint8_t unit) { return (unit & classes) != 0; }, *text);
            else
                while (m_next != m_end && (VX5XMLUnitClasses(*m_next) & classes))
                    ++m_next;
            if (m_next == m_end || !(VX5XMLUnitClasses(*m_next) & VX5XMLCharClass::NotASCII))
                return;
            const Unit* after = m_next;
            const wchar_t c = Source::Decode(after, m_end);
            if (!(VX5XMLCharClassesOf(c) & classes))
                return;
            if (text)
                text->Append(c);
            m_next = after;
        }
    }
    // Consumes the units for whose classes keep answers true (never one that is not ASCII),
    // copying their characters to text as they are looked at, a block of room at a time.
    template <class Keep> void CopyWhile(const Keep& keep, VX5XMLTextBuffer& text)
    {
        constexpr ptrdiff_t block = 64;
        for (;;)
        {
            const Unit* const last = m_end - m_next > block ? m_next + block : m_end;
            wchar_t* const room = text.Reserve(block);
            wchar_t* out = room;
            while (m_next != last && keep(VX5XMLUnitClasses(*m_next)))
                *out++ = static_cast<wchar_t>(*m_next++);
            text.Commit(static_cast<size_t>(out - room));
            if (m_next != last || last == m_end)
                return;
        }
    }
    // Writes the eight octets of word, lowest first, as eight wide characters at out: the octets
    // interleaved with zeros twice, in vectors of the compiler (no instruction set named).
    static void WidenWord(uint64_t word, wchar_t* out)
    {
        using Octets = uint8_t __attribute__((vector_size(16)));
        using Halves = uint16_t __attribute__((vector_size(16)));
        Octets octets{};
        std::memcpy(&octets, &word, sizeof(word));
        const Halves halves = reinterpret_cast<Halves>(__builtin_shufflevector(
            octets, Octets{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
        const Halves low = __builtin_shufflevector(halves, Halves{}, 0, 8, 1, 9, 2, 10, 3, 11);
        const Halves high = __builtin_shufflevector(halves, Halves{}, 4, 12, 5, 13, 6, 14, 7, 15);
        std::memcpy(out, &low, sizeof(low));
        std::memcpy(out + 4, &high, sizeof(high));
    }
    // The stop characters that a run of octets is scanned for eight at a time, at most.
    static constexpr size_t maxStopsInWords = 3;
    // Octets are taken eight at a time where the platform allows: little-endian words (so that
    // the first octet is the lowest) and wide characters of 32 bits.
    static constexpr bool wordsOfOctets =
        sizeof(Unit) == 1 && sizeof(wchar_t) == 4 && std::endian::native == std::endian::little;
    // Consumes and copies to text whole words of eight octets that hold no octet beyond ASCII and
    // no character of classes, up to the first word that holds one; consumes and copies that
    // word's octets before the first such octet and answers true, which then comes next. Answers
    // false where fewer than eight octets are left, or always when the source or the classes do
    // not allow it (then nothing is consumed). Each word is tested with the classic test for a
    // zero octet (the lowest octet it flags is exact), once per stop character taken away, and
    // widened whole into room reserved for it, only its clean octets counted.
    template <uint8_t classes> bool CopyWords(VX5XMLTextBuffer& text)
    {
        constexpr VX5XMLCharSet stops = VX5XMLCharactersOf(classes);
        if constexpr (wordsOfOctets && stops.size <= maxStopsInWords)
        {
            constexpr uint64_t ones = 0x0101010101010101u;
            constexpr uint64_t highs = 0x8080808080808080u;
            while (m_end - m_next >= 8)
            {
                uint64_t word;
                std::memcpy(&word, m_next, sizeof(word));
                uint64_t flags = word;
                for (size_t i = 0; i < stops.size; ++i)
                {
                    const uint64_t other = word ^ (ones * static_cast<uint8_t>(stops.characters[i]));
                    flags |= (other - ones) & ~other;
                }
                flags &= highs;
                WidenWord(word, text.Reserve(8));
                if (flags)
                {
                    const auto clean = static_cast<size_t>(std::countr_zero(flags) / 8);
                    text.Commit(clean);
                    m_next += clean;
                    return true;
                }
                text.Commit(8);
                m_next += 8;
            }
        }
        return false;
    }
    // Every occurrence is found, also one that overlaps a partial match ("--->" ends a comment
    // at its last three characters). The terminators are a few characters long, so comparing
    // the last characters read with the whole terminator is cheap.
    bool Scan(std::wstring_view terminator, VX5XMLTextBuffer* text)
    {
        std::wstring window;
        while (m_next != m_end)
        {
            const wchar_t c = Take(m_next);
            if (text)
                text->Append(c);
            if (window.size() == terminator.size())
                window.erase(0, 1);
            window += c;
            if (window == terminator)
            {
                if (text)
                    text->Shorten(terminator.size());
                return true;
            }
        }
        return false;
    }

    // Where positions count from.
    const Unit* m_start;
    const Unit* m_next;
    const Unit* m_end;
};
