// VX5XMLTextWriter: escaping character data and attribute values as UTF-8 XML text.
#include "vx5/xml/VX5XMLTextWriter.h"

#include "vx5/VX5UTF8Strings.h"

#include <cstdint>

namespace
{
void AppendCharacterReference(wchar_t c, std::string& out)
{
    out += "&#";
    out += std::to_string(static_cast<uint32_t>(c));
    out += ';';
}

void WriteEscaped(const std::wstring& text, bool attributeValue, std::streambuf& out)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (const wchar_t c : text)
    {
        switch (c)
        {
        case L'&':
            bytes += "&amp;";
            break;
        case L'<':
            bytes += "&lt;";
            break;
        case L'>':
            bytes += "&gt;";
            break;
        case L'\'':
            if (attributeValue)
                bytes += "&apos;";
            else
                bytes += '\'';
            break;
        case L'\t':
        case L'\n':
            if (attributeValue)
                AppendCharacterReference(c, bytes);
            else
                bytes += static_cast<char>(c);
            break;
        default:
            if (c >= 0 && c < 0x20)
                AppendCharacterReference(c, bytes);
            else if (c >= 0 && c < 0x80)
                bytes += static_cast<char>(c);
            else
                VX5AppendUTF8(c, bytes);
            break;
        }
    }
    out.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace

void VX5XMLWriteEscapedText(const std::wstring& text, std::streambuf& out)
{
    WriteEscaped(text, false, out);
}

void VX5XMLWriteEscapedAttribute(const std::wstring& text, std::streambuf& out)
{
    WriteEscaped(text, true, out);
}
