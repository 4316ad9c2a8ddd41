// Tests of VX5LexicalCast: numbers to texts, texts to numbers, and the conversion error.
#include "vx5/types/VX5LexicalCast.h"

#include <gtest/gtest.h>

#include <cstdint>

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
