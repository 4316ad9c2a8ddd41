// Tests of the XML character classes and the trimming of narrow texts.
#include "vx5/xml/VX5XMLCharClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One row of the predicate table: a character and the answer each of the four predicates must give
// for it. The rows are filled by position, so the order of these fields has to match the order of
// the values in the braces below.
struct ClassCase
{
    wchar_t c;
    bool space;
    bool nameStart;
    bool nameChar;
    bool entityNameChar;
};

class VX5XMLCharClasses : public ::testing::TestWithParam<ClassCase>
{
};

// Each predicate is checked on its own, so a character that lands in one wrong class fails just
// that line. '-' shows why there are three name predicates: it may stand inside a name but may not
// start one.
TEST_P(VX5XMLCharClasses, ShouldPlaceTheCharacterInItsClasses)
{
    const ClassCase& c = GetParam();
    EXPECT_EQ(c.space, VX5XMLIsSpace(c.c));
    EXPECT_EQ(c.nameStart, VX5XMLIsNameStart(c.c));
    EXPECT_EQ(c.nameChar, VX5XMLIsNameChar(c.c));
    EXPECT_EQ(c.entityNameChar, VX5XMLIsEntityNameChar(c.c));
}

// Many rows stand at the borders of the ranges: '@' (0x40) and '[' (0x5B) enclose 'A' to 'Z', '`'
// and '{' enclose 'a' to 'z', and '/' comes just before '0'. Vertical tab, form feed and the
// no-break space are not white space here. Characters beyond ASCII are in none of the four
// classes; U+0430 would look like '0' (0x30) if it were cut to its low octet.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLCharClasses,
    ::testing::Values(
        ClassCase{L' ', true, false, false, false}, ClassCase{L'\t', true, false, false, false},
        ClassCase{L'\r', true, false, false, false}, ClassCase{L'\n', true, false, false, false},
        ClassCase{L'\v', false, false, false, false}, ClassCase{L'\f', false, false, false, false},
        ClassCase{L'\u00A0', false, false, false, false}, ClassCase{L'a', false, true, true, true},
        ClassCase{L'z', false, true, true, true}, ClassCase{L'A', false, true, true, true},
        ClassCase{L'Z', false, true, true, true}, ClassCase{L'_', false, true, true, true},
        ClassCase{L':', false, true, true, true}, ClassCase{L'0', false, false, true, true},
        ClassCase{L'9', false, false, true, true}, ClassCase{L'.', false, false, true, true},
        ClassCase{L'-', false, false, true, true}, ClassCase{L'#', false, false, false, true},
        ClassCase{L'@', false, false, false, false}, ClassCase{L'[', false, false, false, false},
        ClassCase{L'`', false, false, false, false}, ClassCase{L'{', false, false, false, false},
        ClassCase{L'/', false, false, false, false}, ClassCase{L'\u00E9', false, false, false, false},
        ClassCase{L'\u0430', false, false, false, false}, ClassCase{L'\uFF21', false, false, false, false},
        ClassCase{L'\0', false, false, false, false}));

TEST(VX5XMLCharClassesSets, ShouldListTheCharactersOfTheClassesInCodeOrder)
{
    // As a constexpr variable the set has to be computable while compiling, so this line also
    // guards that property of VX5XMLCharactersOf.
    constexpr VX5XMLCharSet text = VX5XMLCharactersOf(VX5XMLCharClass::EndsText);
    EXPECT_EQ("&<", std::string(text.characters.data(), text.size));
    // '&' belongs to both classes but is listed once, and the order is that of the codes: 0x22,
    // 0x26, 0x27.
    constexpr VX5XMLCharSet quoted =
        VX5XMLCharactersOf(VX5XMLCharClass::EndsDoubleQuoted | VX5XMLCharClass::EndsSingleQuoted);
    EXPECT_EQ("\"&'", std::string(quoted.characters.data(), quoted.size));
    EXPECT_EQ(4u, VX5XMLCharactersOf(VX5XMLCharClass::Space).size);
    // 26 small and 26 capital letters, 10 digits and the four characters '_', ':', '.' and '-'
    // make 66.
    EXPECT_EQ(66u, VX5XMLCharactersOf(VX5XMLCharClass::NameChar).size);
    EXPECT_EQ(0u, VX5XMLCharactersOf(VX5XMLCharClass::NotASCII).size);
}

// The first two pointers bound one run and the third starts the other, which therefore has to hold
// at least as many units. "name" and "namf" agree over three units and differ at the fourth; an
// empty run equals whatever it is compared with.
TEST(VX5XMLCharClassesSets, ShouldCompareRunsOfUnits)
{
    const std::string a = "name";
    const std::string b = "namf";
    EXPECT_TRUE(VX5XMLSameUnits(a.data(), a.data() + 3, b.data()));
    EXPECT_FALSE(VX5XMLSameUnits(a.data(), a.data() + 4, b.data()));
    EXPECT_TRUE(VX5XMLSameUnits(a.data(), a.data(), b.data() + 3));
}

// One text and what is left of it after trimming both ends, the start alone and the end alone.
struct TrimCase
{
    const char* text;
    const char* both;
    const char* start;
    const char* end;
};

class VX5TrimText : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(VX5TrimText, ShouldRemoveWhiteSpaceFromTheEnds)
{
    const TrimCase& c = GetParam();
    // The fixture class has the same name as the function and hides it here, so the call needs the
    // leading "::".
    EXPECT_EQ(c.both, ::VX5TrimText(c.text));
    EXPECT_EQ(c.start, VX5TrimTextStart(c.text));
    EXPECT_EQ(c.end, VX5TrimTextEnd(c.text));
}

// Only space, tab, carriage return and line feed go, and only at the ends: " \ta  b\r\n" keeps its
// two inner spaces. The octets C2 A0 are the UTF-8 form of the no-break space and stay, as do
// vertical tab and form feed.
INSTANTIATE_TEST_SUITE_P(Cases, VX5TrimText,
                         ::testing::Values(TrimCase{"", "", "", ""}, TrimCase{" \t\r\n ", "", "", ""},
                                           TrimCase{"a b", "a b", "a b", "a b"},
                                           TrimCase{" \ta  b\r\n", "a  b", "a  b\r\n", " \ta  b"},
                                           TrimCase{"\va\f", "\va\f", "\va\f", "\va\f"},
                                           TrimCase{"\xC2\xA0x ", "\xC2\xA0x", "\xC2\xA0x ", "\xC2\xA0x"}));
} // namespace

namespace
{
// One unit in its narrow and its wide form with the class bits both must give. The label becomes
// part of the test's name, so it may hold no spaces or punctuation.
struct UnitCase
{
    const char* what;
    uint8_t narrow;
    uint8_t wide;
    uint8_t classes;
};

class VX5XMLUnitClasses : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(VX5XMLUnitClasses, ShouldClassAnASCIIUnitByItsCharacterAndEveryOtherAsNotASCII)
{
    const UnitCase& c = GetParam();
    // Where char is signed, 0x80 and 0xFF turn negative in this cast, and they still have to come
    // out as NotASCII. The "::" reaches the function behind the fixture of the same name.
    EXPECT_EQ(c.classes, ::VX5XMLUnitClasses(static_cast<char>(c.narrow)));
    EXPECT_EQ(c.classes, ::VX5XMLUnitClasses(static_cast<wchar_t>(c.wide)));
}

using namespace VX5XMLCharClass;

// The expected values are unions of bits: '&' ends plain text and both kinds of quoted text, so it
// carries three. Delete (0x7F) is still ASCII but in no class, which gives 0, while 0x80 is the
// first unit to give NotASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLUnitClasses,
    ::testing::Values(UnitCase{"Letter", 'q', L'q', NameStart | NameChar | EntityNameChar},
                      UnitCase{"Digit", '7', L'7', NameChar | EntityNameChar},
                      UnitCase{"NumberSign", '#', L'#', EntityNameChar}, UnitCase{"Tab", '\t', L'\t', Space},
                      UnitCase{"LessThanSign", '<', L'<', EndsText},
                      UnitCase{"Ampersand", '&', L'&', EndsText | EndsDoubleQuoted | EndsSingleQuoted},
                      UnitCase{"QuotationMark", '"', L'"', EndsDoubleQuoted},
                      UnitCase{"Apostrophe", '\'', L'\'', EndsSingleQuoted}, UnitCase{"Delete", 0x7F, 0x7F, 0},
                      UnitCase{"FirstBeyondASCII", 0x80, 0x80, NotASCII},
                      UnitCase{"LastOctet", 0xFF, 0xFF, NotASCII}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.what); });

TEST(VX5XMLUnitClasses, ShouldClassEveryWideUnitBeyondASCIIAsNotASCII)
{
    // 0x100 has a low octet of zero, so a lookup by the low octet alone would take it for the null
    // character. The -1 sets all bits of the unit, which is a negative value where wchar_t is
    // signed.
    for (const wchar_t unit : {static_cast<wchar_t>(0x100), static_cast<wchar_t>(0x10FFFF), static_cast<wchar_t>(-1)})
        EXPECT_EQ(NotASCII, ::VX5XMLUnitClasses(unit));
    // VX5XMLCharClassesOf answers no class at all for 0xFF, where VX5XMLUnitClasses answers
    // NotASCII; the two are not interchangeable beyond ASCII.
    EXPECT_EQ(0, VX5XMLCharClassesOf(static_cast<wchar_t>(0xFF)));
}
} // namespace
