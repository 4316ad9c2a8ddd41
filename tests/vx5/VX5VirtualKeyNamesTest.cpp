// Tests of the virtual-key names and their codes.
#include "vx5/VX5VirtualKeyNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the lookup between virtual-key names and codes in both directions. A parameterized test
// runs the name table through VX5KeyNameToCode, and a sweep over codes 0 to 255 feeds each name
// from VX5KeyCodeToName back into it. Zero answers an unknown name, an empty string a code without
// one.
struct NameCase
{
    const char* name;
    uint32_t code;
};

const NameCase NameToCode[] = {
    {"VK_A", 65},      {"VK_7", 55},       {"VK_BACK", 8},    {"VK_RETURN", 13},  {"VK_SPACE", 32},
    {"VK_PRIOR", 33},  {"VK_DOWN", 40},    {"VK_HELP", 47},   {"VK_NUMPAD0", 96}, {"VK_NUMPAD9", 105},
    {"VK_F1", 112},    {"VK_F24", 135},    {"VK_OEM_1", 186}, {"VK_OEM_3", 192},  {"VK_OEM_4", 219},
    {"VK_OEM_8", 223}, {"VK_HANGEUL", 21}, {"VK_HANGUL", 21}, {"VK_KANJI", 25},   {"VK_KANA", 21},
    {"VK_", 0},        {"VK", 0},          {"vk_return", 0},  {"VK_RETURNS", 0},  {"A", 0},
    {"", 0},
};

class VX5VirtualKeyNamesToCode : public testing::TestWithParam<NameCase>
{
};

TEST_P(VX5VirtualKeyNamesToCode, ShouldGiveTheCodeOfTheName)
{
    EXPECT_EQ(GetParam().code, VX5KeyNameToCode(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Names, VX5VirtualKeyNamesToCode, testing::ValuesIn(NameToCode));

TEST(VX5VirtualKeyNames, ShouldNameEveryTableCodeAndNoLetterOrDigit)
{
    // Names can share a code: VK_HANGEUL, VK_HANGUL and VK_KANA all give 21, but the way back
    // gives VK_KANA.
    EXPECT_EQ("VK_KANA", VX5KeyCodeToName(21));
    EXPECT_EQ("VK_HANJA", VX5KeyCodeToName(25));
    EXPECT_EQ("VK_OEM_PLUS", VX5KeyCodeToName(187));
    EXPECT_EQ("", VX5KeyCodeToName('A'));
    EXPECT_EQ("", VX5KeyCodeToName('5'));
    EXPECT_EQ("", VX5KeyCodeToName(7));
    EXPECT_EQ("", VX5KeyCodeToName(224));
    int32_t named = 0;
    for (uint32_t code = 0; code < 256; ++code)
    {
        const std::string name = VX5KeyCodeToName(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(code, VX5KeyNameToCode(name)) << name;
    }
    // Adding or removing a named code changes this count; a further alias of a named code does
    // not.
    EXPECT_EQ(110, named);
}
} // namespace
