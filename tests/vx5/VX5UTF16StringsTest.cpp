// Tests of the UTF-16 conversions: single units, surrogate pairs, unpaired surrogates, invalid values.
#include "vx5/VX5UTF16Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct UnitCase
{
    std::wstring text;
    std::u16string units;
};

const UnitCase kUnitCases[] = {
    {L"", u""},
    {L"Az", u"Az"},
    {std::wstring(1, wchar_t(0x00E9)), std::u16string(1, char16_t(0x00E9))},
    {std::wstring(1, wchar_t(0xFFFF)), std::u16string(1, char16_t(0xFFFF))},
    {std::wstring(1, wchar_t(0x10000)), std::u16string{char16_t(0xD800), char16_t(0xDC00)}},
    {std::wstring(1, wchar_t(0x1F600)), std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
    {std::wstring(1, wchar_t(0x10FFFF)), std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},
    {std::wstring{L'a', wchar_t(0x1F600), L'b'},
     std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b'}},
};

class VX5UTF16StringsUnitTest : public testing::TestWithParam<UnitCase>
{
};

TEST_P(VX5UTF16StringsUnitTest, ShouldConvertBothWays)
{
    EXPECT_EQ(VX5ToUTF16(GetParam().text), GetParam().units);
    EXPECT_EQ(VX5FromUTF16(GetParam().units), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, VX5UTF16StringsUnitTest, testing::ValuesIn(kUnitCases));

TEST(VX5UTF16StringsTest, ShouldReplaceValuesThatNoUnitsCanHold)
{
    const std::wstring text{L'x', wchar_t(0x110000), static_cast<wchar_t>(-1)};
    EXPECT_EQ(VX5ToUTF16(text), (std::u16string{u'x', char16_t(0xFFFD), char16_t(0xFFFD)}));
}

TEST(VX5UTF16StringsTest, ShouldKeepUnpairedSurrogatesAsTheirValues)
{
    const std::u16string units{char16_t(0xDC00), char16_t(0xD800), u'a', char16_t(0xD800)};
    EXPECT_EQ(VX5FromUTF16(units), (std::wstring{wchar_t(0xDC00), wchar_t(0xD800), L'a', wchar_t(0xD800)}));
    // A lone surrogate in wide text is written as the unit it is.
    EXPECT_EQ(VX5ToUTF16(std::wstring(1, wchar_t(0xD800))), std::u16string(1, char16_t(0xD800)));
}
} // namespace
