// VX5UTF8Strings: the UTF-8 encoder and decoder.
#include "vx5/VX5UTF8Strings.h"

#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cstring>

void VX5RaiseUTF8Error(VX5UTF8Error error)
{
    switch (error)
    {
    case VX5UTF8Error::ContinuationAtStart:
        VX5_THROW(VX5UnicodeException, "Invalid bit pattern 10xxxxxx at start of UTF8 char.");
    case VX5UTF8Error::ExpectedContinuation:
        VX5_THROW(VX5UnicodeException, "Expected 10xxxxxx while parsing UTF8 char.");
    case VX5UTF8Error::UnrecognizedPattern:
        break;
    }
    VX5_THROW(VX5UnicodeException, "Unrecognized UTF8 char with bit pattern 11111xxx.");
}

namespace
{
// Writes the encoding of one character into bytes (room for four); answers the byte count.
int EncodeCharacter(wchar_t character, char* bytes)
{
    const uint32_t c = static_cast<uint32_t>(character);
    if (c <= 0x7F)
    {
        bytes[0] = static_cast<char>(c);
        return 1;
    }
    if (c <= 0x7FF)
    {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c <= 0xFFFF)
    {
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    if (c <= 0x1FFFFF)
    {
        bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
        return 4;
    }
    VX5_THROW(VX5UnicodeException, "Found a character which is out of range.");
}
} // namespace

void VX5AppendUTF8(wchar_t character, std::string& out)
{
    char bytes[4];
    out.append(bytes, static_cast<size_t>(EncodeCharacter(character, bytes)));
}

char* VX5PutUTF8(wchar_t character, char* out)
{
    return out + EncodeCharacter(character, out);
}

char* VX5PutUTF8Text(std::wstring_view text, char* out)
{
    const wchar_t* next = text.data();
    const wchar_t* const end = next + text.size();
    while (next != end)
    {
        if (end - next >= 4)
        {
            static_assert(sizeof(wchar_t) == sizeof(uint32_t), "a wide character is 32 bits");
            uint32_t four[4];
            std::memcpy(four, next, sizeof(four));
            if (((four[0] | four[1] | four[2] | four[3]) & ~uint32_t{0x7F}) == 0)
            {
                for (size_t i = 0; i < 4; ++i)
                    out[i] = static_cast<char>(four[i]);
                out += 4;
                next += 4;
                continue;
            }
        }
        const wchar_t c = *next++;
        if (static_cast<uint32_t>(c) < 0x80)
            *out++ = static_cast<char>(c);
        else
            out = VX5PutUTF8(c, out);
    }
    return out;
}

void VX5EncodeUTF8(const std::wstring& text, std::string& out)
{
    out.clear();
    out.reserve(text.size() + 1);
    for (const wchar_t c : text)
    {
        if (static_cast<uint32_t>(c) < 0x80)
            out.push_back(static_cast<char>(c));
        else
            VX5AppendUTF8(c, out);
    }
}

std::string VX5ToNarrow(const std::wstring& text)
{
    std::string out;
    VX5EncodeUTF8(text, out);
    return out;
}

void VX5WriteUTF8(const std::wstring& text, std::streambuf& out)
{
    // Bytes are gathered in a small block so that the stream buffer is called once per block.
    char block[256];
    size_t used = 0;
    for (const wchar_t c : text)
    {
        if (used + 4 > sizeof(block))
        {
            out.sputn(block, static_cast<std::streamsize>(used));
            used = 0;
        }
        used += static_cast<size_t>(EncodeCharacter(c, block + used));
    }
    out.sputn(block, static_cast<std::streamsize>(used));
}

wchar_t VX5UTF8DecodeChar(const char*& position, int32_t& length)
{
    const unsigned char first = static_cast<unsigned char>(*position);
    // A terminator ends the text: reading stops there, so a cut sequence fails cleanly.
    auto next = [&position]() -> int
    {
        const unsigned char b = static_cast<unsigned char>(position[1]);
        if (b == 0)
            return -1;
        ++position;
        return b;
    };
    return VX5UTF8DecodeSequence(first, next, length);
}

void VX5DecodeUTF8(const std::string& text, std::wstring& out)
{
    out.clear();
    out.reserve(text.size() + 1);
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; ++p)
    {
        const unsigned char first = static_cast<unsigned char>(*p);
        if (first < 0x80)
        {
            out += static_cast<wchar_t>(first);
            continue;
        }
        int32_t length = 0;
        auto next = [&p, end]() -> int
        {
            if (p + 1 >= end)
                return -1;
            ++p;
            return static_cast<unsigned char>(*p);
        };
        out += VX5UTF8DecodeSequence(first, next, length);
    }
}

std::wstring VX5ToWide(const std::string& text)
{
    std::wstring out;
    VX5DecodeUTF8(text, out);
    return out;
}

std::wstring VX5WidenBytes(const std::string& bytes)
{
    // Sized once and filled in one pass: a map's names are widened by the thousand.
    std::wstring out(bytes.size(), L'\0');
    std::transform(bytes.begin(), bytes.end(), out.begin(),
                   [](char b) { return static_cast<wchar_t>(static_cast<unsigned char>(b)); });
    return out;
}
