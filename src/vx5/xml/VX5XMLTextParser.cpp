// VX5XMLTextParser: the grammar of the XML text reader over its character layer, and its entry points.
#include "vx5/xml/VX5XMLTextParser.h"

#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLParsingException.h"
#include "vx5/xml/VX5XMLShortTextCache.h"
#include "vx5/xml/VX5XMLTextBuffer.h"
#include "vx5/xml/VX5XMLTextNames.h"
#include "vx5/xml/VX5XMLTextReader.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
using namespace std::string_view_literals;

struct NamedEntity
{
    std::wstring_view name;
    wchar_t character;
    // The name and the semicolon after it, as a reference that is written in ASCII reads.
    std::wstring_view reference;
};

constexpr std::array<NamedEntity, 6> NamedEntities{{
    {L"quot", L'"', L"quot;"},
    {L"apos", L'\'', L"apos;"},
    {L"amp", L'&', L"amp;"},
    {L"lt", L'<', L"lt;"},
    {L"gt", L'>', L"gt;"},
    {L"nbsp", L'\u00A0', L"nbsp;"},
}};

// The largest code point a character reference may name.
constexpr uint32_t LastCodePoint = 0x10FFFF;

// Answers the digits as a number, or false when they are empty, hold anything but digits of the
// base, or name a value beyond the last code point.
bool ReadReferenceNumber(std::wstring_view digits, uint32_t base, uint32_t& value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (const wchar_t c : digits)
    {
        uint32_t digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<uint32_t>(c - L'0');
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = static_cast<uint32_t>(c - L'a' + 10);
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = static_cast<uint32_t>(c - L'A' + 10);
        else
            return false;
        if (digit >= base)
            return false;
        value = value * base + digit;
        if (value > LastCodePoint)
            return false;
    }
    return true;
}

std::wstring MessageText(VX5XMLStrings::Index message)
{
    return VX5XMLMessageText(message);
}

std::wstring MessageText(VX5XMLStrings::Index message, const wchar_t* placeholder, const std::wstring& value)
{
    std::wstring text = VX5XMLMessageText(message);
    VX5StringReplaceAll(text, placeholder, value);
    return text;
}

/*
 * The grammar over one character layer. Each method consumes what it reads; errors are raised
 * with the position at which they were found (before the offending character when it was only
 * looked at or was taken to be rejected, after it where the check needs the whole construct).
 */
template <class Source> class VX5XMLTextParser
{
    using Unit = typename Source::Unit;
    using Names = VX5XMLTextNames<Unit>;

    // An attribute read, before it goes into its element: its key, the arena's copy of the name.
    struct PendingAttribute
    {
        const std::wstring* key;
        VX5XMLCData* value;
    };

    // An element whose end tag is still to come, with the units its name was written in when
    // they were ASCII as they stand (then its end tag is compared with them), null otherwise.
    struct OpenElement
    {
        VX5XMLTree* element;
        const Unit* nameFirst = nullptr;
        const Unit* nameLast = nullptr;
    };

public:
    explicit VX5XMLTextParser(Source source) : m_reader(source) {}

    void ReadDocument(VX5XMLTree& root)
    {
        root.Clear();
        UseArena(root.GetNodeArena());
        SkipByteOrderMark();
        bool rootRead = false;
        for (;;)
        {
            m_reader.SkipWhiteSpace();
            if (m_reader.AtEnd())
                return;
            if (!m_reader.MatchChar(L'<'))
                RaiseInvalidChar(m_reader.PeekChar(), m_reader.GetPosition());
            if (SkipMarkupBesideElements())
                continue;
            if (m_reader.MatchLiteral(L"!DOCTYPE"sv))
            {
                if (!m_reader.SkipUntil(L">"sv))
                    Raise(MessageText(VX5XMLStrings::XMLUnexpectedEOSDoctype));
                continue;
            }
            if (rootRead)
                Raise(MessageText(VX5XMLStrings::XMLSecondTagFoundAfterRoot));
            rootRead = true;
            OpenElement open{&root};
            if (ReadStartTag(open))
                ReadElementContent(open, true);
        }
    }

    void ReadContent(VX5XMLTree& root)
    {
        UseArena(root.GetNodeArena());
        SkipByteOrderMark();
        ReadElementContent(OpenElement{&root}, false);
    }

private:
    void UseArena(VX5XMLNodeArena& arena)
    {
        m_arena = &arena;
        m_names.emplace(arena);
        m_texts.emplace(arena);
    }

    // One mark is skipped; a second one right after it is refused.
    void SkipByteOrderMark()
    {
        if (m_reader.SkipByteOrderMark() && m_reader.SkipByteOrderMark())
            VX5_THROW(VX5XMLException, MessageText(VX5XMLStrings::XMLUnexpectedBOM));
    }

    // A comment or processing instruction after its "<"; answers false when neither follows.
    bool SkipMarkupBesideElements()
    {
        if (m_reader.MatchLiteral(L"!--"sv))
        {
            if (!m_reader.SkipUntil(L"-->"sv))
                Raise(MessageText(VX5XMLStrings::XMLUnexpectedEOSComment));
            return true;
        }
        if (m_reader.MatchChar(L'?'))
        {
            if (!m_reader.SkipUntil(L"?>"sv))
                Raise(MessageText(VX5XMLStrings::XMLUnexpectedEOSPI));
            return true;
        }
        return false;
    }

    // The content below root up to root's end tag, without recursion: open holds the elements
    // whose end tags are still to come. Text between tags gathers in pending until the next tag.
    void ReadElementContent(const OpenElement& rootElement, bool document)
    {
        VX5XMLTree& root = *rootElement.element;
        std::vector<OpenElement> open{rootElement};
        VX5XMLTextBuffer pending;
        while (!m_reader.AtEnd())
        {
            m_reader.template ReadUntilAny<VX5XMLCharClass::EndsText>(pending);
            if (m_reader.AtEnd())
                break;
            const wchar_t c = m_reader.ReadChar();
            if (c != L'<')
            {
                AppendExpanded(c, pending);
                continue;
            }
            // The character after "<" tells the markup apart: only "!" and "?" begin markup
            // that keeps the text going.
            const wchar_t next = m_reader.PeekChar();
            if (next == L'!' || next == L'?')
            {
                if (m_reader.MatchLiteral(L"![CDATA["sv))
                {
                    if (!m_reader.ReadUntil(L"]]>"sv, pending))
                        Raise(MessageText(VX5XMLStrings::XMLUnexpectedEOSCDATA));
                    continue;
                }
                if (SkipMarkupBesideElements())
                    continue;
            }
            AddText(pending, *open.back().element);
            if (next == L'/')
            {
                m_reader.ReadChar();
                ReadEndTag(open.back());
                open.pop_back();
                if (open.empty())
                    return;
                continue;
            }
            auto* child = m_arena->Make<VX5XMLTree>(*m_arena);
            open.back().element->AddChild(child);
            OpenElement opened{child};
            if (ReadStartTag(opened))
                open.push_back(opened);
        }
        // A document always ends with its root's end tag, and content with every element it
        // opened closed again: anything else is a cut-off text.
        if (document || open.size() > 1)
            RaiseEnd(L"The text ended before the end tag of the element '" + open.back().element->GetName() +
                     L"'.");
        AddText(pending, root);
    }

    void AddText(VX5XMLTextBuffer& pending, VX5XMLTree& element)
    {
        if (pending.empty())
            return;
        element.AddChild(MakeText(pending));
        pending.Clear();
    }

    // Character data whose text lies in the arena, short texts read before sharing one copy;
    // the buffer keeps its room for the next text.
    VX5XMLCData* MakeText(const VX5XMLTextBuffer& text)
    {
        return m_arena->Make<VX5XMLCData>(m_texts->Lend(text.View()));
    }

    // After "</": the name, optional white space, ">"; the name must close the open element.
    void ReadEndTag(const OpenElement& open)
    {
        // An end tag almost always closes its element: then its name is only looked at where it
        // stands, against the units of the start tag's name when they are known. Any other name
        // is read to tell what it is.
        const VX5XMLTree& element = *open.element;
        CheckNameStart(L"an end tag");
        VX5XMLTextBuffer& name = m_name;
        const bool closes = open.nameFirst ? m_reader.MatchNameUnits(open.nameFirst, open.nameLast)
                                           : m_reader.MatchName(element.GetName());
        if (!closes)
        {
            name.Clear();
            m_reader.template ReadWhile<VX5XMLCharClass::NameChar>(name);
        }
        m_reader.SkipWhiteSpace();
        if (!m_reader.MatchChar(L'>'))
        {
            RaiseIfAtEnd(L"an end tag");
            RaiseInvalidChar(m_reader.PeekChar(), m_reader.GetPosition());
        }
        if (!closes && name.View() != element.GetName())
        {
            std::wstring text = VX5XMLMessageText(VX5XMLStrings::XMLTagMismatch);
            VX5StringReplaceAll(text, L"%START%", element.GetName());
            VX5StringReplaceAll(text, L"%END%", name.ToString());
            Raise(text);
        }
    }

    // After "<": the name and the attributes of open's element, and the units of the name;
    // answers true for ">" (content follows), false for "/>".
    bool ReadStartTag(OpenElement& open)
    {
        VX5XMLTree& element = *open.element;
        CheckNameStart(L"a start tag");
        const Unit* const nameFirst = m_reader.GetMark();
        uint32_t hash = Names::hashStart;
        if (m_reader.SkipASCIIName([&hash](Unit unit) { hash = Names::HashStep(hash, unit); }))
        {
            open.nameFirst = nameFirst;
            open.nameLast = m_reader.GetMark();
            element.SetName(*m_arena, m_names->Intern(open.nameFirst, open.nameLast, hash));
        }
        else
        {
            m_name.Clear();
            m_reader.template ReadWhile<VX5XMLCharClass::NameChar>(m_name);
            element.SetName(m_name.View());
        }
        // The attributes gather until the tag ends, then go into the element at once; when the
        // tag is cut off or wrong, those read before stay with the element.
        bool content = false;
        try
        {
            content = ReadAttributes();
        }
        catch (...)
        {
            StoreAttributes(element);
            throw;
        }
        StoreAttributes(element);
        return content;
    }

    // What follows a start tag's name: the attributes up to ">" (answers true) or "/>" (false).
    bool ReadAttributes()
    {
        const Unit* mark = m_reader.GetMark();
        wchar_t c = TakeInStartTag();
        if (VX5XMLIsSpace(c))
        {
            m_reader.SkipWhiteSpace();
            mark = m_reader.GetMark();
            c = TakeInStartTag();
        }
        else if (c != L'>' && c != L'/')
        {
            RaiseInvalidChar(c, m_reader.GetPosition());
        }
        for (;;)
        {
            if (c == L'/')
            {
                if (m_reader.MatchChar(L'>'))
                    return false;
                RaiseIfAtEnd(L"a start tag");
                Raise(MessageText(VX5XMLStrings::XMLInvalidCharSequence, L"%SEQUENCE%",
                                  std::wstring{L'/', m_reader.PeekChar()}));
            }
            if (c == L'>')
                return true;
            ReadAttribute(c, mark);
            m_reader.SkipWhiteSpace();
            mark = m_reader.GetMark();
            c = TakeInStartTag();
        }
    }

    // The attributes gathered go into element, in an array of their number.
    void StoreAttributes(VX5XMLTree& element)
    {
        if (m_attributes.empty())
            return;
        element.ReserveAttributes(static_cast<uint32_t>(m_attributes.size()));
        for (const PendingAttribute& attribute : m_attributes)
            element.SetAttribute(*m_arena, *attribute.key, attribute.value);
        m_attributes.clear();
    }

    // An attribute whose first character, first, is already taken from the units at firstUnit:
    // name="value" or name='value', no white space around "=". The other quotation mark and "<"
    // are ordinary characters in the value; references are expanded.
    void ReadAttribute(wchar_t first, const Unit* firstUnit)
    {
        if (!VX5XMLIsNameStart(first))
            RaiseInvalidChar(first, m_reader.GetPosition() - 1);
        // A key written in ASCII as it stands, its first character in one unit, is interned by
        // its units; any other is read character by character.
        const std::wstring* interned = nullptr;
        VX5XMLTextBuffer& name = m_key;
        uint32_t hash = Names::HashStep(Names::hashStart, *firstUnit);
        if (m_reader.GetMark() == firstUnit + 1 &&
            m_reader.SkipASCIIName([&hash](Unit unit) { hash = Names::HashStep(hash, unit); }))
        {
            interned = &m_names->Intern(firstUnit, m_reader.GetMark(), hash);
        }
        else
        {
            name.Clear();
            name.Append(first);
            m_reader.template ReadWhile<VX5XMLCharClass::NameChar>(name);
        }
        if (!m_reader.MatchChar(L'='))
        {
            RaiseIfAtEnd(L"a start tag");
            RaiseInvalidChar(m_reader.PeekChar(), m_reader.GetPosition());
        }
        RaiseIfAtEnd(L"a start tag");
        const wchar_t quote = m_reader.PeekChar();
        if (quote != L'"' && quote != L'\'')
            RaiseInvalidChar(quote, m_reader.GetPosition());
        m_reader.ReadChar();
        VX5XMLTextBuffer& value = m_text;
        value.Clear();
        for (;;)
        {
            if (quote == L'"')
                m_reader.template ReadUntilAny<VX5XMLCharClass::EndsDoubleQuoted>(value);
            else
                m_reader.template ReadUntilAny<VX5XMLCharClass::EndsSingleQuoted>(value);
            if (m_reader.AtEnd())
                RaiseEnd(L"The text ended inside the value of the attribute '" +
                         (interned ? *interned : name.ToString()) + L"'.");
            const wchar_t c = m_reader.ReadChar();
            if (c == quote)
                break;
            AppendExpanded(c, value);
        }
        // A key not interned by its units is interned by its text: the element takes either as
        // it takes any name of the arena.
        m_attributes.push_back({interned ? interned : &m_arena->Intern(name.View()), MakeText(value)});
    }

    wchar_t TakeInStartTag()
    {
        RaiseIfAtEnd(L"a start tag");
        return m_reader.ReadChar();
    }

    // A name start character must come next.
    void CheckNameStart(const wchar_t* construct)
    {
        RaiseIfAtEnd(construct);
        const wchar_t first = m_reader.PeekChar();
        if (!VX5XMLIsNameStart(first))
            RaiseInvalidChar(first, m_reader.GetPosition());
    }

    // Appends c, or the character that the reference c begins names.
    void AppendExpanded(wchar_t c, VX5XMLTextBuffer& text)
    {
        if (c != L'&')
        {
            text.Append(c);
            return;
        }
        // Most references name an entity in plain ASCII: the units are then compared where
        // they stand. Any other reference is read as a name, then looked up.
        for (const NamedEntity& entity : NamedEntities)
        {
            if (m_reader.MatchUnits(entity.reference))
            {
                text.Append(entity.character);
                return;
            }
        }
        VX5XMLTextBuffer& name = m_reference;
        name.Clear();
        m_reader.template ReadWhile<VX5XMLCharClass::EntityNameChar>(name);
        const bool ended = !m_reader.AtEnd() && m_reader.ReadChar() == L';';
        wchar_t expanded = 0;
        if (!ended || !ExpandReference(name, expanded))
            Raise(MessageText(VX5XMLStrings::XMLErrorInvalidReference, L"%REFNAME%", L"&" + name.ToString()));
        text.Append(expanded);
    }

    static bool ExpandReference(std::wstring_view name, wchar_t& expanded)
    {
        if (!name.empty() && name.front() == L'#')
        {
            const bool hexadecimal = name.size() > 1 && name[1] == L'x';
            uint32_t value = 0;
            if (!ReadReferenceNumber(name.substr(hexadecimal ? 2 : 1), hexadecimal ? 16 : 10, value))
                return false;
            expanded = static_cast<wchar_t>(value);
            return true;
        }
        for (const NamedEntity& entity : NamedEntities)
        {
            if (entity.name == name)
            {
                expanded = entity.character;
                return true;
            }
        }
        return false;
    }

    void RaiseIfAtEnd(const wchar_t* construct)
    {
        if (m_reader.AtEnd())
            RaiseEndInside(construct);
    }

    [[noreturn]] void RaiseEndInside(const wchar_t* construct)
    {
        RaiseEnd(std::wstring(L"The text ended inside ") + construct + L".");
    }

    // The input ends where more of a construct must follow. No message of the XML table says
    // so, hence the literal text.
    [[noreturn]] void RaiseEnd(const std::wstring& text) { Raise(text); }

    [[noreturn]] void RaiseInvalidChar(wchar_t c, uint32_t position)
    {
        Raise(MessageText(VX5XMLStrings::XMLInvalidChar, L"%CHAR%", std::wstring(1, c)), position);
    }

    [[noreturn]] void Raise(const std::wstring& text) { Raise(text, m_reader.GetPosition()); }

    [[noreturn]] void Raise(const std::wstring& text, uint32_t position)
    {
        throw VX5XMLParsingException(text, position, __FILE__, __LINE__);
    }

    VX5XMLTextReader<Source> m_reader;
    // Where the nodes read are made: the arena of the element read into, and its names by their
    // units.
    VX5XMLNodeArena* m_arena = nullptr;
    std::optional<Names> m_names;
    // The copies of the short texts read, lent again to the same texts read later.
    std::optional<VX5XMLShortTextCache> m_texts;
    // Room for names, attribute keys and values and reference names while they are read, kept
    // from one to the next.
    VX5XMLTextBuffer m_name;
    VX5XMLTextBuffer m_key;
    VX5XMLTextBuffer m_text;
    VX5XMLTextBuffer m_reference;
    // The attributes of the start tag being read (StoreAttributes).
    std::vector<PendingAttribute> m_attributes;
};

// A fresh pass over the input for the located report: the next character, false at the end.
template <class Source> std::function<bool(wchar_t&)> Restart(Source source)
{
    auto reader = std::make_shared<VX5XMLTextReader<Source>>(source);
    reader->SkipByteOrderMark();
    return [reader](wchar_t& c)
    {
        if (reader->AtEnd())
            return false;
        c = reader->ReadChar();
        return true;
    };
}

// Everything from the buffer's position to its end, read in blocks; a block is as large as what
// the buffer tells it still holds (a string buffer, a file), so that most texts take one read.
std::string ReadToEnd(std::streambuf& buffer)
{
    constexpr std::streamsize smallest = 64 * 1024;
    std::string text;
    for (;;)
    {
        const size_t old = text.size();
        const std::streamsize block = std::max(smallest, buffer.in_avail());
        text.resize(old + static_cast<size_t>(block));
        const std::streamsize got = buffer.sgetn(text.data() + old, block);
        text.resize(old + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
        if (got < block)
            return text;
    }
}

template <class Source, class MakeSource>
void Parse(VX5XMLTree& target, VX5XMLTextMode mode, MakeSource&& makeSource)
{
    VX5XMLParseLocated(
        [&]
        {
            VX5XMLTextParser<Source> parser(makeSource());
            if (mode == VX5XMLTextMode::Document)
                parser.ReadDocument(target);
            else
                parser.ReadContent(target);
        },
        [&] { return Restart<Source>(makeSource()); });
}
} // namespace

void VX5XMLParseText(VX5XMLTree& target, std::string_view text, VX5XMLTextMode mode)
{
    Parse<VX5XMLByteSource>(target, mode,
                            [text] { return VX5XMLByteSource(text.data(), text.data() + text.size()); });
}

void VX5XMLParseText(VX5XMLTree& target, std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        VX5_THROW(VX5XMLException, L"The XML stream has no buffer to read from.");
    const std::streampos start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    // The octets are read in blocks and parsed where they lie, as a text in memory is.
    const std::string text = ReadToEnd(*buffer);
    const VX5XMLByteSource source(text.data(), text.data() + text.size());
    auto parse = [&]
    {
        VX5XMLTextParser<VX5XMLByteSource> parser(source);
        parser.ReadDocument(target);
    };
    // The report is made from the octets read, for a stream that can go back to where the
    // document began; for one that cannot, the error leaves unlocated.
    auto restart = [&]() -> std::function<bool(wchar_t&)>
    {
        if (start == std::streampos(-1) || buffer->pubseekpos(start, std::ios::in) != start)
            return [](wchar_t&) { return false; };
        return Restart(source);
    };
    VX5XMLParseLocated(parse, restart);
}

void VX5XMLParseWideText(VX5XMLTree& target, std::wstring_view text)
{
    Parse<VX5XMLWideSource>(target, VX5XMLTextMode::Document,
                            [text] { return VX5XMLWideSource(text.data(), text.data() + text.size()); });
}
