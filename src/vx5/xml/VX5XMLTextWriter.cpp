// VX5XMLTextWriter: the block of octets and the escaping of character data and attribute values.
#include "vx5/xml/VX5XMLTextWriter.h"

#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace
{
// Writes the decimal character reference of a control character; answers the end.
char* PutCharacterReference(uint32_t c, char* out)
{
    *out++ = '&';
    *out++ = '#';
    if (c >= 10)
        *out++ = static_cast<char>('0' + c / 10);
    *out++ = static_cast<char>('0' + c % 10);
    *out++ = ';';
    return out;
}

char* PutLiteral(std::string_view literal, char* out)
{
    std::memcpy(out, literal.data(), literal.size());
    return out + literal.size();
}

// What an ASCII character becomes in written text.
enum class EscapeForm : uint8_t
{
    Itself,
    Ampersand,
    LessThan,
    GreaterThan,
    Apostrophe,
    Reference,
};

// The forms of the ASCII characters in character data (attributeValue false) or in a value
// between single quotation marks, looked up once per character.
constexpr std::array<EscapeForm, 128> MakeEscapeForms(bool attributeValue)
{
    std::array<EscapeForm, 128> forms{};
    for (uint32_t c = 0; c < 0x20; ++c)
        forms[c] = EscapeForm::Reference;
    if (!attributeValue)
    {
        forms['\t'] = EscapeForm::Itself;
        forms['\n'] = EscapeForm::Itself;
    }
    forms['&'] = EscapeForm::Ampersand;
    forms['<'] = EscapeForm::LessThan;
    forms['>'] = EscapeForm::GreaterThan;
    if (attributeValue)
        forms['\''] = EscapeForm::Apostrophe;
    return forms;
}

constexpr std::array<EscapeForm, 128> TextForms = MakeEscapeForms(false);
constexpr std::array<EscapeForm, 128> AttributeForms = MakeEscapeForms(true);

// Writes the form of a character that does not stand for itself; answers the end.
char* PutEscapedCharacter(wchar_t c, const std::array<EscapeForm, 128>& forms, char* out)
{
    const auto code = static_cast<uint32_t>(c);
    if (code >= 0x80)
        return VX5PutUTF8(c, out);
    switch (forms[code])
    {
    case EscapeForm::Ampersand:
        return PutLiteral("&amp;", out);
    case EscapeForm::LessThan:
        return PutLiteral("&lt;", out);
    case EscapeForm::GreaterThan:
        return PutLiteral("&gt;", out);
    case EscapeForm::Apostrophe:
        return PutLiteral("&apos;", out);
    case EscapeForm::Reference:
        return PutCharacterReference(code, out);
    case EscapeForm::Itself:
        break;
    }
    *out++ = static_cast<char>(code);
    return out;
}
} // namespace

VX5XMLTextWriter::VX5XMLTextWriter(std::streambuf& out) : m_out(out), m_block(new char[BlockSize]) {}

VX5XMLTextWriter::~VX5XMLTextWriter()
{
    Flush();
}

void VX5XMLTextWriter::Flush()
{
    if (m_used)
        m_out.sputn(m_block.get(), static_cast<std::streamsize>(m_used));
    m_used = 0;
}

void VX5XMLTextWriter::PutBeyondRoom(std::string_view octets)
{
    if (octets.size() > BlockSize)
    {
        Flush();
        m_out.sputn(octets.data(), static_cast<std::streamsize>(octets.size()));
        return;
    }
    m_used = static_cast<size_t>(PutLiteral(octets, Room(octets.size())) - m_block.get());
}

void VX5XMLTextWriter::PutUTF8Rest(std::wstring_view text)
{
    // A piece of the text at a time, with room for the longest encoding of each character.
    constexpr size_t longestEncoding = 4;
    while (!text.empty())
    {
        const size_t part = std::min(text.size(), BlockSize / longestEncoding);
        char* out = Room(part * longestEncoding);
        for (const wchar_t c : text.substr(0, part))
        {
            if (static_cast<uint32_t>(c) < 0x80)
                *out++ = static_cast<char>(c);
            else
                out = VX5PutUTF8(c, out);
        }
        m_used = static_cast<size_t>(out - m_block.get());
        text.remove_prefix(part);
    }
}

void VX5XMLTextWriter::PutEscaped(std::wstring_view text, bool attributeValue)
{
    const std::array<EscapeForm, 128>& forms = attributeValue ? AttributeForms : TextForms;
    while (!text.empty())
    {
        const size_t part = std::min(text.size(), BlockSize / LongestForm);
        char* out = Room(part * LongestForm);
        for (const wchar_t c : text.substr(0, part))
        {
            const auto code = static_cast<uint32_t>(c);
            if (code < 0x80 && forms[code] == EscapeForm::Itself)
                *out++ = static_cast<char>(code);
            else
                out = PutEscapedCharacter(c, forms, out);
        }
        m_used = static_cast<size_t>(out - m_block.get());
        text.remove_prefix(part);
    }
}

void VX5XMLWriteEscapedText(const std::wstring& text, std::streambuf& out)
{
    VX5XMLTextWriter(out).PutEscapedText(text);
}

void VX5XMLWriteEscapedAttribute(const std::wstring& text, std::streambuf& out)
{
    VX5XMLTextWriter(out).PutEscapedAttribute(text);
}
