// Tests of the UTF-8 encoder and decoder, checked against the C library's own converter.
#include "vx5/VX5UTF8Strings.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Converts with glibc's iconv, an encoder written independently of ours.
std::string IconvUTF32LEToUTF8(const std::string& utf32)
{
    iconv_t converter = iconv_open("UTF-8", "UTF-32LE");
    EXPECT_NE(reinterpret_cast<iconv_t>(-1), converter);
    std::string out(utf32.size(), '\0');
    char* in = const_cast<char*>(utf32.data());
    size_t inLeft = utf32.size();
    char* to = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
    EXPECT_NE(static_cast<size_t>(-1), result) << "iconv failed, errno " << errno;
    EXPECT_EQ(0u, inLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

std::string LittleEndianUTF32(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size() * 4);
    for (const wchar_t c : text)
    {
        const uint32_t v = static_cast<uint32_t>(c);
        for (int shift = 0; shift < 32; shift += 8)
            out += static_cast<char>((v >> shift) & 0xFF);
    }
    return out;
}
} // namespace

// ---- encoding table ---------------------------------------------------------------------------

namespace
{
struct CodeCase
{
    uint32_t code;
    std::string bytes;
};

class VX5UTF8StringsCodes : public testing::TestWithParam<CodeCase>
{
};
} // namespace

TEST_P(VX5UTF8StringsCodes, ShouldEncodeToTheExpectedBytes)
{
    const std::wstring text(1, static_cast<wchar_t>(GetParam().code));
    EXPECT_EQ(GetParam().bytes, VX5ToNarrow(text));
    std::stringbuf written;
    VX5WriteUTF8(text, written);
    EXPECT_EQ(GetParam().bytes, written.str());
}

TEST_P(VX5UTF8StringsCodes, ShouldDecodeBackToTheCodePoint)
{
    EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(GetParam().code)), VX5ToWide(GetParam().bytes));
    const std::string terminated = GetParam().bytes;
    const char* position = terminated.c_str();
    int32_t length = 0;
    EXPECT_EQ(static_cast<wchar_t>(GetParam().code), VX5UTF8DecodeChar(position, length));
    EXPECT_EQ(static_cast<int32_t>(terminated.size()), length);
    EXPECT_EQ(terminated.c_str() + terminated.size() - 1, position) << "position must rest on the last byte";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, VX5UTF8StringsCodes,
    testing::Values(CodeCase{0x41, "A"}, CodeCase{0x7F, Bytes({0x7F})}, CodeCase{0x80, Bytes({0xC2, 0x80})},
                    CodeCase{0xE9, Bytes({0xC3, 0xA9})}, CodeCase{0x7FF, Bytes({0xDF, 0xBF})},
                    CodeCase{0x800, Bytes({0xE0, 0xA0, 0x80})}, CodeCase{0x20AC, Bytes({0xE2, 0x82, 0xAC})},
                    CodeCase{0xD800, Bytes({0xED, 0xA0, 0x80})}, CodeCase{0xDFFF, Bytes({0xED, 0xBF, 0xBF})},
                    CodeCase{0xFFFF, Bytes({0xEF, 0xBF, 0xBF})},
                    CodeCase{0x10000, Bytes({0xF0, 0x90, 0x80, 0x80})},
                    CodeCase{0x1F600, Bytes({0xF0, 0x9F, 0x98, 0x80})},
                    CodeCase{0x10FFFF, Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
                    CodeCase{0x1FFFFF, Bytes({0xF7, 0xBF, 0xBF, 0xBF})}));

TEST(VX5UTF8Strings, ShouldEncodeTheZeroCharacterAsOneZeroByte)
{
    const std::wstring text(L"a\0b", 3);
    EXPECT_EQ(std::string("a\0b", 3), VX5ToNarrow(text));
    EXPECT_EQ(text, VX5ToWide(std::string("a\0b", 3)));
}

// ---- every code point against an independent encoder ------------------------------------------

TEST(VX5UTF8Strings, EveryCodePointShouldMatchIconvAndRoundTrip)
{
    std::wstring all;
    all.reserve(0x110000);
    for (uint32_t c = 0; c <= 0x10FFFF; ++c)
    {
        if (c < 0xD800 || c > 0xDFFF)
            all += static_cast<wchar_t>(c);
    }
    const std::string ours = VX5ToNarrow(all);
    const std::string reference = IconvUTF32LEToUTF8(LittleEndianUTF32(all));
    ASSERT_EQ(reference.size(), ours.size());
    EXPECT_TRUE(reference == ours) << "the encodings differ";
    const std::wstring back = VX5ToWide(reference);
    ASSERT_EQ(all.size(), back.size());
    EXPECT_TRUE(all == back) << "decoding does not give every code point back";
}

TEST(VX5UTF8Strings, StreamFormShouldMatchTheStringForm)
{
    std::wstring mixed;
    for (int i = 0; i < 500; ++i)
        mixed += L"a\u00E9\u20AC\U0001F600";
    std::stringbuf written;
    VX5WriteUTF8(mixed, written);
    EXPECT_EQ(VX5ToNarrow(mixed), written.str());
}

// The buffer form steps over ASCII four characters at a time: texts around that step, with the
// other forms at each position, give the string form's bytes.
TEST(VX5UTF8Strings, BufferFormShouldMatchTheStringForm)
{
    const std::wstring texts[] = {L"", L"a", L"abc", L"abcd", L"abcde", L"abcdefgh", L"\u00E9bcd", L"abc\u20AC",
                                  L"abcd\U0001F600", L"\U0001F600abcdefg", L"ab\u00E9defghi\u20ACk"};
    for (const std::wstring& text : texts)
    {
        std::string room(4 * text.size(), '\xFF');
        char* end = VX5PutUTF8Text(text, room.data());
        EXPECT_EQ(VX5ToNarrow(text), std::string(room.data(), end)) << VX5ToNarrow(text);
    }
    char room[4];
    EXPECT_THROW(VX5PutUTF8Text(std::wstring(1, static_cast<wchar_t>(0x200000)), room), VX5UnicodeException);
}

// ---- what the decoder accepts as it comes -----------------------------------------------------

namespace
{
class VX5UTF8StringsLenient : public testing::TestWithParam<CodeCase>
{
};
} // namespace

TEST_P(VX5UTF8StringsLenient, ShouldAcceptOverlongFormsAndEncodedSurrogates)
{
    EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(GetParam().code)), VX5ToWide(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Forms, VX5UTF8StringsLenient,
                         testing::Values(CodeCase{0x00, Bytes({0xC0, 0x80})},
                                         CodeCase{0x7F, Bytes({0xC1, 0xBF})},
                                         CodeCase{0x00, Bytes({0xE0, 0x80, 0x80})},
                                         CodeCase{0x7FF, Bytes({0xE0, 0x9F, 0xBF})},
                                         CodeCase{0xDC00, Bytes({0xED, 0xB0, 0x80})},
                                         CodeCase{0xFFFF, Bytes({0xF0, 0x8F, 0xBF, 0xBF})},
                                         CodeCase{0x110000, Bytes({0xF4, 0x90, 0x80, 0x80})}));

// ---- malformed input --------------------------------------------------------------------------

namespace
{
const char* const ContinuationAtStart = "Invalid bit pattern 10xxxxxx at start of UTF8 char.";
const char* const ExpectedContinuation = "Expected 10xxxxxx while parsing UTF8 char.";
const char* const Unrecognized = "Unrecognized UTF8 char with bit pattern 11111xxx.";

struct MalformedCase
{
    std::string bytes;
    const char* message;
};

class VX5UTF8StringsMalformed : public testing::TestWithParam<MalformedCase>
{
};

template <class Decode> void ExpectUnicodeError(Decode&& decode, const char* message)
{
    try
    {
        decode();
        ADD_FAILURE() << "no exception for " << message;
    }
    catch (const VX5UnicodeException& e)
    {
        EXPECT_STREQ(message, e.what());
        EXPECT_STREQ("VX5UnicodeException", e.GetTypeName());
        EXPECT_STREQ("src/vx5/VX5UTF8Strings.cpp", e.GetFile());
    }
}
} // namespace

TEST_P(VX5UTF8StringsMalformed, StringDecodingShouldRaiseTheExactMessage)
{
    ExpectUnicodeError([&] { VX5ToWide("ok" + GetParam().bytes); }, GetParam().message);
    std::wstring out;
    ExpectUnicodeError([&] { VX5DecodeUTF8(GetParam().bytes, out); }, GetParam().message);
}

TEST_P(VX5UTF8StringsMalformed, CharacterDecodingShouldRaiseTheExactMessage)
{
    const std::string terminated = GetParam().bytes;
    ExpectUnicodeError(
        [&]
        {
            const char* position = terminated.c_str();
            int32_t length = 0;
            VX5UTF8DecodeChar(position, length);
        },
        GetParam().message);
}

TEST_P(VX5UTF8StringsMalformed, StreamDecodingShouldRaiseTheExactMessage)
{
    const std::string bytes = GetParam().bytes;
    size_t next = 1;
    ExpectUnicodeError(
        [&]
        {
            int32_t length = 0;
            VX5UTF8DecodeSequence(
                static_cast<unsigned char>(bytes[0]),
                [&]() -> int { return next < bytes.size() ? static_cast<unsigned char>(bytes[next++]) : -1; },
                length);
        },
        GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Inputs, VX5UTF8StringsMalformed,
                         testing::Values(MalformedCase{Bytes({0x80}), ContinuationAtStart},
                                         MalformedCase{Bytes({0xBF, 0x41}), ContinuationAtStart},
                                         MalformedCase{Bytes({0xC3}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xC3, 0x41}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xC3, 0xC3, 0xA9}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xE2, 0x82}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xE2, 0x41, 0xAC}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xE2, 0x82, 0x41}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xF0, 0x9F, 0x98}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xF0, 0x9F, 0x98, 0xF0}), ExpectedContinuation},
                                         MalformedCase{Bytes({0xF8}), Unrecognized},
                                         MalformedCase{Bytes({0xFC, 0x80, 0x80}), Unrecognized},
                                         MalformedCase{Bytes({0xFF}), Unrecognized}));

TEST(VX5UTF8Strings, StringDecodingShouldTreatAnInnerZeroByteAsNoContinuation)
{
    ExpectUnicodeError([] { VX5ToWide(std::string("\xC3\0\xA9", 3)); }, ExpectedContinuation);
}

TEST(VX5UTF8Strings, EncodingShouldRefuseValuesNoFourByteSequenceHolds)
{
    for (const uint32_t value : {0x200000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        try
        {
            VX5ToNarrow(std::wstring(1, static_cast<wchar_t>(value)));
            ADD_FAILURE() << "no exception for " << value;
        }
        catch (const VX5UnicodeException& e)
        {
            EXPECT_STREQ("Found a character which is out of range.", e.what());
        }
    }
}

// ---- character decoding over a terminated text ------------------------------------------------

TEST(VX5UTF8Strings, CharacterDecodingShouldWalkAMixedText)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    std::wstring decoded;
    std::vector<int32_t> lengths;
    for (const char* p = text.c_str(); *p != '\0'; ++p)
    {
        int32_t length = 0;
        decoded += VX5UTF8DecodeChar(p, length);
        lengths.push_back(length);
    }
    EXPECT_EQ(L"a\u00E9\u20AC\U0001F600z", decoded);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 1}), lengths);
}

// ---- output strings and widening --------------------------------------------------------------

TEST(VX5UTF8Strings, ConversionsShouldReplaceWhatTheOutputHeld)
{
    std::string narrow = "old";
    VX5EncodeUTF8(L"\u00E9", narrow);
    EXPECT_EQ(Bytes({0xC3, 0xA9}), narrow);
    std::wstring wide = L"old";
    VX5DecodeUTF8(Bytes({0xC3, 0xA9}), wide);
    EXPECT_EQ(L"\u00E9", wide);
    VX5DecodeUTF8("", wide);
    EXPECT_EQ(L"", wide);
}

TEST(VX5UTF8Strings, WideningShouldMakeOneCharacterPerByte)
{
    std::string all;
    std::wstring expected;
    for (int b = 0; b < 256; ++b)
    {
        all += static_cast<char>(b);
        expected += static_cast<wchar_t>(b);
    }
    EXPECT_EQ(expected, VX5WidenBytes(all));
    EXPECT_EQ(2u, VX5WidenBytes(Bytes({0xC3, 0xA9})).size());
}
