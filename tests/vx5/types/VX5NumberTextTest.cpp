// Tests of VX5NumberText: numbers read as the C library reads them on a 32-bit runtime, and
// decimal texts.
#include "vx5/types/VX5NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Widens char by char, which is right for ASCII only. It lets one table of narrow texts test both
// the narrow and the wide overloads; texts beyond ASCII need their own wide literals.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

struct DecimalCase
{
    const char* text;
    double value;
};

class VX5ReadDecimalTest : public testing::TestWithParam<DecimalCase>
{
};

// Compares doubles exactly, so a result one rounding step off fails.
TEST_P(VX5ReadDecimalTest, ShouldReadTheDecimalPrefix)
{
    const DecimalCase& c = GetParam();
    EXPECT_EQ(c.value, VX5ReadDecimal(std::string(c.text))) << c.text;
    EXPECT_EQ(c.value, VX5ReadDecimal(Widen(c.text))) << c.text;
}

// Reading stops at the first character that doesn't fit, and a text without a number gives 0. An
// exponent lacking digits is dropped, so "3e+" is 3. Unlike strtod, hexadecimal, "inf" and "nan"
// aren't recognised: "0x1F" ends after its 0. Overflow gives a signed infinity and underflow 0,
// even when the exponent itself is too long for an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5ReadDecimalTest,
    testing::Values(DecimalCase{"12", 12.0}, DecimalCase{"  -1.5", -1.5}, DecimalCase{"+2.25x", 2.25},
                    DecimalCase{".5", 0.5}, DecimalCase{"5.", 5.0}, DecimalCase{"3e2", 300.0},
                    DecimalCase{"3E-2", 0.03}, DecimalCase{"3e", 3.0}, DecimalCase{"3e+", 3.0},
                    DecimalCase{"0x1F", 0.0}, DecimalCase{"inf", 0.0}, DecimalCase{"nan", 0.0},
                    DecimalCase{"", 0.0}, DecimalCase{"-", 0.0}, DecimalCase{".", 0.0},
                    DecimalCase{"--1", 0.0}, DecimalCase{"\t\n\v\f\r7", 7.0}, DecimalCase{"1,5", 1.0},
                    DecimalCase{"00012.50", 12.5},
                    DecimalCase{"1e999999999999999999", std::numeric_limits<double>::infinity()},
                    DecimalCase{"-1e400", -std::numeric_limits<double>::infinity()},
                    DecimalCase{"1e-400", 0.0}, DecimalCase{"0.000e999", 0.0}));

TEST(VX5ReadDecimal, ShouldStopAtCharactersBeyondASCII)
{
    // U+0660 is a digit in Unicode, yet must end the number: the result is 4, not 40.
    EXPECT_EQ(4.0, VX5ReadDecimal(std::wstring(L"4\u0660")));
    // The escape takes exactly four hex digits, so this is a no-break space followed by 5. That
    // space isn't skipped as leading white space, so no number is found.
    EXPECT_EQ(0.0, VX5ReadDecimal(std::wstring(L"\u00a05")));
}

// The same text has two answers because the two functions treat sign and overflow differently.
struct IntegerCase
{
    const char* text;
    int32_t signedValue;
    uint32_t unsignedValue;
};

class VX5ReadLongTest : public testing::TestWithParam<IntegerCase>
{
};

// The prefix chooses the base: 0x means 16, a leading 0 means 8, anything else 10. VX5ReadLong
// clamps to the ends of its range, while VX5ReadULong negates modulo 2^32.
TEST_P(VX5ReadLongTest, ShouldReadBaseZeroIntegersAsA32BitRuntime)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(c.signedValue, VX5ReadLong(std::string(c.text))) << c.text;
    EXPECT_EQ(c.unsignedValue, VX5ReadULong(std::string(c.text))) << c.text;
    EXPECT_EQ(c.signedValue, VX5ReadLong(Widen(c.text))) << c.text;
    EXPECT_EQ(c.unsignedValue, VX5ReadULong(Widen(c.text))) << c.text;
}

// "09" is 0 because 9 is no octal digit. "-2147483649" clamps to the lowest signed value but wraps
// to 4294967296 - 2147483649 = 2147483647 unsigned. Once the magnitude passes 32 bits, the
// unsigned result is 4294967295 whatever the sign. The lowest value is spelled -2147483647 - 1
// because the literal 2147483648 doesn't fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, VX5ReadLongTest,
                         testing::Values(IntegerCase{"42", 42, 42u}, IntegerCase{"  -7z", -7, 4294967289u},
                                         IntegerCase{"+9", 9, 9u}, IntegerCase{"0x1F", 31, 31u},
                                         IntegerCase{"0XfF", 255, 255u}, IntegerCase{"0x", 0, 0u},
                                         IntegerCase{"0xg", 0, 0u}, IntegerCase{"010", 8, 8u},
                                         IntegerCase{"09", 0, 0u}, IntegerCase{"0", 0, 0u},
                                         IntegerCase{"", 0, 0u}, IntegerCase{"abc", 0, 0u},
                                         IntegerCase{"- 1", 0, 0u}, IntegerCase{"1.9", 1, 1u},
                                         IntegerCase{"2147483647", 2147483647, 2147483647u},
                                         IntegerCase{"2147483648", 2147483647, 2147483648u},
                                         IntegerCase{"-2147483648", -2147483647 - 1, 2147483648u},
                                         IntegerCase{"-2147483649", -2147483647 - 1, 2147483647u},
                                         IntegerCase{"4294967295", 2147483647, 4294967295u},
                                         IntegerCase{"4294967296", 2147483647, 4294967295u},
                                         IntegerCase{"-4294967295", -2147483647 - 1, 1u},
                                         IntegerCase{"-4294967296", -2147483647 - 1, 4294967295u},
                                         IntegerCase{"0xFFFFFFFFFFFFFFFFFFFF", 2147483647, 4294967295u},
                                         IntegerCase{"99999999999999999999999", 2147483647, 4294967295u}));

TEST(VX5DecimalText, ShouldWriteIntegersAndShortestFloats)
{
    EXPECT_EQ(L"-17", VX5DecimalText(int32_t{-17}));
    EXPECT_EQ(L"4294967295", VX5DecimalText(uint32_t{4294967295u}));
    // Uses the fewest digits that still identify the float: 0.1, not the 0.100000001 of a fixed
    // nine-digit format.
    EXPECT_EQ(L"0.1", VX5DecimalText(0.1f));
    EXPECT_EQ(L"-3.75", VX5DecimalText(-3.75f));
    EXPECT_EQ(L"1e+10", VX5DecimalText(1e10f));
}

// The values sit at the edges of float: the largest, the smallest normal and the smallest
// denormal. 16777217 can't be held and is already 16777216 when the loop starts.
TEST(VX5DecimalText, ShouldReadBackToTheSameFloat)
{
    for (const float value :
         {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, -123.456f, 1e-45f})
    {
        const std::wstring text = VX5DecimalText(value);
        // The text is read as a double and then narrowed, and the result must still be exactly the
        // float that was written.
        EXPECT_EQ(value, static_cast<float>(VX5ReadDecimal(text))) << std::string(text.begin(), text.end());
    }
}
} // namespace
