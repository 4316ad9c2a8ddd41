// VX5XMLTextWriter: the block of octets and the escaping of character data and attribute values.
#include "vx5/xml/VX5XMLTextWriter.h"

#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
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

// Writes the UTF-8 form of a character outside ASCII; answers the end.
char* PutEncoded(wchar_t c, char* out)
{
    std::string bytes;
    VX5AppendUTF8(c, bytes);
    return PutLiteral(bytes, out);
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

char* VX5XMLTextWriter::Room(size_t count)
{
    if (BlockSize - m_used < count)
        Flush();
    return m_block.get() + m_used;
}

void VX5XMLTextWriter::Put(std::string_view octets)
{
    if (octets.size() > BlockSize)
    {
        Flush();
        m_out.sputn(octets.data(), static_cast<std::streamsize>(octets.size()));
        return;
    }
    m_used = static_cast<size_t>(PutLiteral(octets, Room(octets.size())) - m_block.get());
}

void VX5XMLTextWriter::PutUTF8(std::wstring_view text)
{
    constexpr size_t piece = BlockSize / 4;
    for (size_t start = 0; start < text.size(); start += piece)
    {
        const std::wstring_view part = text.substr(start, piece);
        char* out = Room(part.size() * 4);
        for (const wchar_t c : part)
        {
            if (c >= 0 && c < 0x80)
                *out++ = static_cast<char>(c);
            else
                out = PutEncoded(c, out);
        }
        m_used = static_cast<size_t>(out - m_block.get());
    }
}

void VX5XMLTextWriter::PutEscaped(std::wstring_view text, bool attributeValue)
{
    constexpr size_t piece = BlockSize / LongestForm;
    for (size_t start = 0; start < text.size(); start += piece)
    {
        const std::wstring_view part = text.substr(start, piece);
        char* out = Room(part.size() * LongestForm);
        for (const wchar_t c : part)
        {
            if (c >= 0x20 && c < 0x80 && c != L'&' && c != L'<' && c != L'>' && c != L'\'')
            {
                *out++ = static_cast<char>(c);
                continue;
            }
            switch (c)
            {
            case L'&':
                out = PutLiteral("&amp;", out);
                break;
            case L'<':
                out = PutLiteral("&lt;", out);
                break;
            case L'>':
                out = PutLiteral("&gt;", out);
                break;
            case L'\'':
                out = attributeValue ? PutLiteral("&apos;", out) : PutLiteral("'", out);
                break;
            case L'\t':
            case L'\n':
                if (attributeValue)
                    out = PutCharacterReference(static_cast<uint32_t>(c), out);
                else
                    *out++ = static_cast<char>(c);
                break;
            default:
                if (c >= 0 && c < 0x20)
                    out = PutCharacterReference(static_cast<uint32_t>(c), out);
                else
                    out = PutEncoded(c, out);
                break;
            }
        }
        m_used = static_cast<size_t>(out - m_block.get());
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
