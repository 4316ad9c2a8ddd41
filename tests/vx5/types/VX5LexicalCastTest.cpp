// Tests of VX5LexicalCast: numbers to texts, texts to numbers, and the conversion error.
#include "vx5/types/VX5LexicalCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace
{
// The text's code units as bytes, for a failure's message.
std::string VX5NarrowForTest(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

TEST(VX5LexicalCast, ShouldWriteNumbersInTheStreamsDefaultForm)
{
    EXPECT_EQ("4294967295", VX5LexicalCast<std::string>(uint32_t{4294967295u}));
    EXPECT_EQ("-17", VX5LexicalCast<std::string>(int32_t{-17}));
    EXPECT_EQ("1.5", VX5LexicalCast<std::string>(1.5f));
    EXPECT_EQ("0.333333", VX5LexicalCast<std::string>(1.0f / 3.0f));
    EXPECT_EQ("1.23457e+07", VX5LexicalCast<std::string>(12345678.0f));
    EXPECT_EQ(L"3", VX5LexicalCast<std::wstring>(3));
}

struct ReadCase
{
    const char* text;
    bool ok;
    int64_t value;
};

class VX5LexicalCastRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(VX5LexicalCastRead, ShouldTakeTheWholeText)
{
    const ReadCase& c = GetParam();
    if (c.ok)
    {
        EXPECT_EQ(c.value, VX5LexicalCast<int64_t>(std::string(c.text))) << c.text;
    }
    else
    {
        try
        {
            VX5LexicalCast<int64_t>(std::string(c.text));
            ADD_FAILURE() << "no error for \"" << c.text << "\"";
        }
        catch (const std::bad_cast& e)
        {
            EXPECT_STREQ("Bad lexical cast.", e.what());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5LexicalCastRead,
                         testing::Values(ReadCase{"0", true, 0}, ReadCase{"42", true, 42},
                                         ReadCase{"-9000000000", true, -9000000000},
                                         ReadCase{"", false, 0}, ReadCase{"12x", false, 0},
                                         ReadCase{" 12", false, 0}, ReadCase{"12 ", false, 0},
                                         ReadCase{"abc", false, 0}, ReadCase{"-", false, 0},
                                         ReadCase{"99999999999999999999", false, 0}));

TEST(VX5LexicalCast, ShouldReadOtherTypesAndWideTexts)
{
    EXPECT_EQ(7u, VX5LexicalCast<uint32_t>(std::wstring(L"7")));
    EXPECT_EQ(-3, VX5LexicalCast<int32_t>("-3"));
    EXPECT_EQ(2.5f, VX5LexicalCast<float>(std::string("2.5")));
    EXPECT_THROW(VX5LexicalCast<int32_t>("4294967296"), VX5BadLexicalCast);
    EXPECT_THROW(VX5LexicalCast<float>(std::string("2.5.1")), VX5BadLexicalCast);
}

TEST(VX5LexicalCast, AfterBlanksShouldSkipOnlyTheLeadingWhiteSpace)
{
    EXPECT_EQ(12, VX5LexicalCastAfterBlanks<int32_t>(L" \t\n12"));
    EXPECT_EQ(-2.5, VX5LexicalCastAfterBlanks<double>(L"-2.5"));
    EXPECT_THROW(VX5LexicalCastAfterBlanks<int32_t>(L"12 "), VX5BadLexicalCast);
    EXPECT_THROW(VX5LexicalCastAfterBlanks<int32_t>(L"   "), VX5BadLexicalCast);
    EXPECT_THROW(VX5LexicalCastAfterBlanks<uint32_t>(L""), VX5BadLexicalCast);
}

// Numbers are read through one stream per thread: a refused text, or one that ended mid-number,
// leaves nothing behind for the next read.
TEST(VX5LexicalCast, ShouldReadEachNumberAfreshAfterARefusedText)
{
    EXPECT_THROW(VX5LexicalCast<int32_t>(std::string("12x")), VX5BadLexicalCast);
    EXPECT_EQ(7, VX5LexicalCast<int32_t>(std::string("7")));
    EXPECT_THROW(VX5LexicalCast<float>(std::wstring(L"")), VX5BadLexicalCast);
    EXPECT_FLOAT_EQ(2.5f, VX5LexicalCast<float>(std::wstring(L"2.5")));
    EXPECT_THROW(VX5LexicalCast<int16_t>(std::string("40000")), VX5BadLexicalCast);
    EXPECT_EQ(uint16_t{300}, VX5LexicalCast<uint16_t>(std::string("300")));
    EXPECT_DOUBLE_EQ(-0.125, VX5LexicalCast<double>(std::string("-0.125")));
}

namespace
{
// What the number stream alone makes of a text: its value, or nothing when it refuses it.
template <class Number> std::optional<Number> ReadThroughStream(const std::wstring& text)
{
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    try
    {
        return VX5LexicalCastDetail::ReadWhole<Number>(stream);
    }
    catch (const VX5BadLexicalCast&)
    {
        return std::nullopt;
    }
}

template <class Number> std::optional<Number> ReadThroughCast(const std::wstring& text)
{
    try
    {
        return VX5LexicalCast<Number>(text);
    }
    catch (const VX5BadLexicalCast&)
    {
        return std::nullopt;
    }
}

// The cast and the stream agree on the text for this type: both refuse it, or both give the same
// bits (a float's sign of zero included).
template <class Number> void ExpectSameAsStream(const std::wstring& text)
{
    const std::optional<Number> expected = ReadThroughStream<Number>(text);
    const std::optional<Number> read = ReadThroughCast<Number>(text);
    ASSERT_EQ(expected.has_value(), read.has_value()) << "\"" << VX5NarrowForTest(text) << "\"";
    if (expected.has_value())
    {
        EXPECT_EQ(0, std::memcmp(&*expected, &*read, sizeof(Number))) << "\"" << VX5NarrowForTest(text) << "\"";
    }
}

void ExpectEveryTypeSameAsStream(const std::wstring& text)
{
    ExpectSameAsStream<float>(text);
    ExpectSameAsStream<double>(text);
    ExpectSameAsStream<int16_t>(text);
    ExpectSameAsStream<uint16_t>(text);
    ExpectSameAsStream<int32_t>(text);
    ExpectSameAsStream<uint32_t>(text);
    ExpectSameAsStream<int64_t>(text);
    ExpectSameAsStream<uint64_t>(text);
}
} // namespace

class VX5LexicalCastPlainDecimal : public testing::TestWithParam<const wchar_t*>
{
};

// The plain decimals read without the stream, and the texts near them that the stream must still
// read or refuse: each gives what the stream alone gives, for every number type.
TEST_P(VX5LexicalCastPlainDecimal, ShouldReadAsTheStreamReads)
{
    ExpectEveryTypeSameAsStream(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VX5LexicalCastPlainDecimal,
    testing::Values(L"0", L"-0", L"7", L"-7", L"007", L"1.", L".5", L"-.5", L"0.1", L"-0.0", L"3.4028235e38", L"1e3",
                    L"+4", L"-", L".", L"-.", L"", L" 1", L"1 ", L"1.2.3", L"--1", L"1-", L"inf", L"nan", L"0x10",
                    L"32767", L"32768", L"-32768", L"-32769", L"65535", L"65536", L"2147483647", L"2147483648",
                    L"-2147483648", L"4294967295", L"4294967296", L"-1", L"9223372036854775807",
                    L"18446744073709551615", L"18446744073709551616", L"99999999999999999999",
                    L"999999999999999999999", L"0.30000001192092896", L"16777217", L"1.00000005960464477539",
                    L"340282356779733661637539395458142568448", L"0.000000000000000000001", L"\u0661"));

// Seeded random numbers, written as the saved games write them and with fixed decimals, read as the
// stream reads them.
TEST(VX5LexicalCast, ShouldReadRandomPlainDecimalsAsTheStreamReads)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> floats(-100000.0f, 100000.0f);
    std::uniform_int_distribution<int64_t> integers(std::numeric_limits<int64_t>::min(),
                                                    std::numeric_limits<int64_t>::max());
    std::uniform_int_distribution<int> decimals(0, 12);
    for (int k = 0; k < 2000; ++k)
    {
        const float value = floats(random) / static_cast<float>(1 << (k % 20));
        ExpectEveryTypeSameAsStream(VX5RoundTripText(value));
        char fixed[64];
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals(random), static_cast<double>(value));
        ExpectEveryTypeSameAsStream(std::wstring(fixed, fixed + std::strlen(fixed)));
        const int64_t whole = integers(random) >> (k % 63);
        ExpectEveryTypeSameAsStream(std::to_wstring(whole));
    }
}
