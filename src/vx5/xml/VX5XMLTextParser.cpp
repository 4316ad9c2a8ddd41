// VX5XMLTextParser: the grammar of the XML text reader over its character layer, and its entry points.
#include "vx5/xml/VX5XMLTextParser.h"

#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLParsingException.h"
#include "vx5/xml/VX5XMLTextReader.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
};

constexpr std::array<NamedEntity, 6> NamedEntities{{
    {L"quot", L'"'},
    {L"apos", L'\''},
    {L"amp", L'&'},
    {L"lt", L'<'},
    {L"gt", L'>'},
    {L"nbsp", L'\u00A0'},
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
public:
    explicit VX5XMLTextParser(Source source) : m_reader(source) {}

    void ReadDocument(VX5XMLTree& root)
    {
        root.Clear();
        m_arena = &root.GetNodeArena();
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
            if (ReadStartTag(root))
                ReadElementContent(root, true);
        }
    }

    void ReadContent(VX5XMLTree& root)
    {
        m_arena = &root.GetNodeArena();
        SkipByteOrderMark();
        ReadElementContent(root, false);
    }

private:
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
    void ReadElementContent(VX5XMLTree& root, bool document)
    {
        std::vector<VX5XMLTree*> open{&root};
        std::wstring pending;
        const auto markupOrReference = [](wchar_t c) { return c == L'<' || c == L'&'; };
        while (!m_reader.AtEnd())
        {
            m_reader.ReadUntilStop(markupOrReference, pending);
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
            AddText(pending, *open.back());
            if (next == L'/')
            {
                m_reader.ReadChar();
                ReadEndTag(*open.back());
                open.pop_back();
                if (open.empty())
                    return;
                continue;
            }
            auto* child = m_arena->Make<VX5XMLTree>(*m_arena);
            open.back()->AddChild(child);
            if (ReadStartTag(*child))
                open.push_back(child);
        }
        // A document always ends with its root's end tag, and content with every element it
        // opened closed again: anything else is a cut-off text.
        if (document || open.size() > 1)
            RaiseEnd(L"The text ended before the end tag of the element '" + open.back()->GetName() + L"'.");
        AddText(pending, root);
    }

    void AddText(std::wstring& pending, VX5XMLTree& element)
    {
        if (pending.empty())
            return;
        // Copied rather than swapped: the copy takes no more room than the text, and pending
        // keeps its room for the next text.
        element.AddChild(m_arena->Make<VX5XMLCData>(*m_arena, pending));
        pending.clear();
    }

    // After "</": the name, optional white space, ">"; the name must close element.
    void ReadEndTag(const VX5XMLTree& element)
    {
        std::wstring& name = m_name;
        ReadName(L"an end tag", name);
        m_reader.SkipWhiteSpace();
        if (!m_reader.MatchChar(L'>'))
        {
            RaiseIfAtEnd(L"an end tag");
            RaiseInvalidChar(m_reader.PeekChar(), m_reader.GetPosition());
        }
        if (name != element.GetName())
        {
            std::wstring text = VX5XMLMessageText(VX5XMLStrings::XMLTagMismatch);
            VX5StringReplaceAll(text, L"%START%", element.GetName());
            VX5StringReplaceAll(text, L"%END%", name);
            Raise(text);
        }
    }

    // After "<": the name and the attributes; answers true for ">" (content follows), false for
    // "/>".
    bool ReadStartTag(VX5XMLTree& element)
    {
        ReadName(L"a start tag", m_name);
        element.SetName(m_name);
        wchar_t c = TakeInStartTag();
        if (VX5XMLIsSpace(c))
        {
            m_reader.SkipWhiteSpace();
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
            ReadAttribute(c, element);
            m_reader.SkipWhiteSpace();
            c = TakeInStartTag();
        }
    }

    // An attribute whose first character, first, is already taken: name="value" or name='value',
    // no white space around "=". The other quotation mark and "<" are ordinary characters in
    // the value; references are expanded.
    void ReadAttribute(wchar_t first, VX5XMLTree& element)
    {
        if (!VX5XMLIsNameStart(first))
            RaiseInvalidChar(first, m_reader.GetPosition() - 1);
        std::wstring name(1, first);
        m_reader.ReadUntilStop(NotNameChar, name);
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
        std::wstring& value = m_text;
        value.clear();
        const auto quoteOrReference = [quote](wchar_t c) { return c == quote || c == L'&'; };
        for (;;)
        {
            m_reader.ReadUntilStop(quoteOrReference, value);
            if (m_reader.AtEnd())
                RaiseEnd(L"The text ended inside the value of the attribute '" + name + L"'.");
            const wchar_t c = m_reader.ReadChar();
            if (c == quote)
                break;
            AppendExpanded(c, value);
        }
        element.SetAttribute(name, m_arena->Make<VX5XMLCData>(*m_arena, value));
    }

    wchar_t TakeInStartTag()
    {
        RaiseIfAtEnd(L"a start tag");
        return m_reader.ReadChar();
    }

    static bool NotNameChar(wchar_t c) { return !VX5XMLIsNameChar(c); }

    // A name: a name start character, then name characters up to the first other character.
    void ReadName(const wchar_t* construct, std::wstring& name)
    {
        RaiseIfAtEnd(construct);
        const wchar_t first = m_reader.PeekChar();
        if (!VX5XMLIsNameStart(first))
            RaiseInvalidChar(first, m_reader.GetPosition());
        name.clear();
        m_reader.ReadUntilStop(NotNameChar, name);
    }

    // Appends c, or the character that the reference c begins names.
    void AppendExpanded(wchar_t c, std::wstring& text)
    {
        if (c != L'&')
        {
            text += c;
            return;
        }
        std::wstring& name = m_reference;
        name.clear();
        while (!m_reader.AtEnd() && VX5XMLIsEntityNameChar(m_reader.PeekChar()))
            name += m_reader.ReadChar();
        const bool ended = !m_reader.AtEnd() && m_reader.ReadChar() == L';';
        wchar_t expanded = 0;
        if (!ended || !ExpandReference(name, expanded))
            Raise(MessageText(VX5XMLStrings::XMLErrorInvalidReference, L"%REFNAME%", L"&" + name));
        text += expanded;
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
    // Where the nodes read are made: the arena of the element read into.
    VX5XMLNodeArena* m_arena = nullptr;
    // Room for names, attribute values and reference names while they are read, kept from one
    // to the next.
    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_reference;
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
    auto parse = [&]
    {
        VX5XMLTextParser<VX5XMLStreamSource> parser{VX5XMLStreamSource(*buffer)};
        parser.ReadDocument(target);
    };
    // The report reads the document again from where it began; a stream that cannot go back
    // gives an empty pass, which leaves the error unlocated.
    auto restart = [&]() -> std::function<bool(wchar_t&)>
    {
        if (start == std::streampos(-1) || buffer->pubseekpos(start, std::ios::in) != start)
            return [](wchar_t&) { return false; };
        return Restart(VX5XMLStreamSource(*buffer));
    };
    VX5XMLParseLocated(parse, restart);
}

void VX5XMLParseWideText(VX5XMLTree& target, std::wstring_view text)
{
    Parse<VX5XMLWideSource>(target, VX5XMLTextMode::Document,
                            [text] { return VX5XMLWideSource(text.data(), text.data() + text.size()); });
}
