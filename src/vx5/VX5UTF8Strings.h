// VX5UTF8Strings: conversions between wide text and UTF-8, and byte-for-character widening.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

// Wide strings hold one character per wchar_t (32 bits here). Code points up to U+FFFF take one,
// two or three bytes; larger ones take four. Surrogate values are encoded like any other value.
// The encoder refuses only values that no UTF-8 sequence of at most four bytes can hold.

// UTF-8 encoding of the whole text.
std::string VX5ToNarrow(const std::wstring& text);
// Clears out, then appends the UTF-8 encoding of text.
void VX5EncodeUTF8(const std::wstring& text, std::string& out);
// Writes the UTF-8 encoding into a byte stream buffer; escapes nothing.
void VX5WriteUTF8(const std::wstring& text, std::streambuf& out);
// Appends the UTF-8 encoding of one character.
void VX5AppendUTF8(wchar_t c, std::string& out);
// Writes the UTF-8 encoding of one character at out, which has room for four bytes; answers the end.
char* VX5PutUTF8(wchar_t c, char* out);
// Writes the UTF-8 encoding of text at out, which has room for four bytes a character; answers the
// end. Runs of ASCII, what most texts are, go four characters a step.
char* VX5PutUTF8Text(std::wstring_view text, char* out);

// UTF-8 decoding of the whole text; raises VX5UnicodeException on malformed input.
std::wstring VX5ToWide(const std::string& text);
// Clears out, then appends one character per decoded sequence.
void VX5DecodeUTF8(const std::string& text, std::wstring& out);
// Decodes the sequence that starts at position, leaves position on its last byte and stores the
// sequence length (1 to 4). The bytes must be followed by a terminator, as in a std::string.
wchar_t VX5UTF8DecodeChar(const char*& position, int32_t& length);

// Decodes a sequence whose first byte is given; further bytes come from next(), which answers
// an int in 0..255 or a negative value at the end of the input. Used by readers over streams.
template <class NextByte> wchar_t VX5UTF8DecodeSequence(unsigned char first, NextByte&& next, int32_t& length);

// One wide character per byte, no decoding.
std::wstring VX5WidenBytes(const std::string& bytes);

// The decoding errors, raised from this file's source.
enum class VX5UTF8Error
{
    ContinuationAtStart,
    ExpectedContinuation,
    UnrecognizedPattern,
};
[[noreturn]] void VX5RaiseUTF8Error(VX5UTF8Error error);

template <class NextByte> wchar_t VX5UTF8DecodeSequence(unsigned char first, NextByte&& next, int32_t& length)
{
    auto continuation = [&next]() -> uint32_t {
        const int b = next();
        if (b < 0 || (b & 0xC0) != 0x80)
            VX5RaiseUTF8Error(VX5UTF8Error::ExpectedContinuation);
        return static_cast<uint32_t>(b & 0x3F);
    };
    if (first < 0x80)
    {
        length = 1;
        return static_cast<wchar_t>(first);
    }
    if ((first & 0xC0) == 0x80)
        VX5RaiseUTF8Error(VX5UTF8Error::ContinuationAtStart);
    if ((first & 0xE0) == 0xC0)
    {
        const uint32_t c = (static_cast<uint32_t>(first & 0x1F) << 6) | continuation();
        length = 2;
        return static_cast<wchar_t>(c);
    }
    if ((first & 0xF0) == 0xE0)
    {
        uint32_t c = static_cast<uint32_t>(first & 0x0F) << 12;
        c |= continuation() << 6;
        c |= continuation();
        length = 3;
        return static_cast<wchar_t>(c);
    }
    if ((first & 0xF8) == 0xF0)
    {
        uint32_t c = static_cast<uint32_t>(first & 0x07) << 18;
        c |= continuation() << 12;
        c |= continuation() << 6;
        c |= continuation();
        length = 4;
        return static_cast<wchar_t>(c);
    }
    VX5RaiseUTF8Error(VX5UTF8Error::UnrecognizedPattern);
}
