// VX5XMLCharClasses: the character classes of the XML text reader and the trimming built on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Only ASCII characters belong to any of these classes. Each class is one bit of the class set
// that VX5XMLCharClassesOf answers, so that a reader scanning a run tests one table entry per
// character whatever the classes that end the run.
namespace VX5XMLCharClass
{
// Space, tab, carriage return, line feed.
constexpr uint8_t Space = 0x01;
// A letter a to z or A to Z, underscore, colon.
constexpr uint8_t NameStart = 0x02;
// A name start, a digit, full stop or hyphen.
constexpr uint8_t NameChar = 0x04;
// A name character or the number sign (the names of entity and character references).
constexpr uint8_t EntityNameChar = 0x08;
// "<" and "&": where character data between tags stops.
constexpr uint8_t EndsText = 0x10;
// The quotation mark and "&": where a value in quotation marks stops.
constexpr uint8_t EndsDoubleQuoted = 0x20;
// The apostrophe and "&": where a value in apostrophes stops.
constexpr uint8_t EndsSingleQuoted = 0x40;
// Not a class of characters: the set of a unit that is not ASCII (VX5XMLUnitClasses).
constexpr uint8_t NotASCII = 0x80;
} // namespace VX5XMLCharClass

// The class sets of the 128 ASCII characters, by code.
inline constexpr std::array<uint8_t, 128> VX5XMLASCIIClasses = []
{
    using namespace VX5XMLCharClass;
    std::array<uint8_t, 128> classes{};
    for (const char c : {' ', '\t', '\r', '\n'})
        classes[static_cast<size_t>(c)] |= Space;
    for (size_t c = 0; c < classes.size(); ++c)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || c == '_' || c == ':')
            classes[c] |= NameStart | NameChar | EntityNameChar;
        else if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            classes[c] |= NameChar | EntityNameChar;
    }
    classes['#'] |= EntityNameChar;
    classes['<'] |= EndsText;
    classes['&'] |= EndsText | EndsDoubleQuoted | EndsSingleQuoted;
    classes['"'] |= EndsDoubleQuoted;
    classes['\''] |= EndsSingleQuoted;
    return classes;
}();

// The class sets of the 256 octets: those of the ASCII characters, NotASCII for every other.
inline constexpr std::array<uint8_t, 256> VX5XMLOctetClasses = []
{
    std::array<uint8_t, 256> classes{};
    for (size_t octet = 0; octet < classes.size(); ++octet)
        classes[octet] = octet < VX5XMLASCIIClasses.size() ? VX5XMLASCIIClasses[octet] : VX5XMLCharClass::NotASCII;
    return classes;
}();

// The ASCII characters that belong to any of a set of classes, in code order.
struct VX5XMLCharSet
{
    std::array<char, 128> characters{};
    size_t size = 0;
};

constexpr VX5XMLCharSet VX5XMLCharactersOf(uint8_t classes)
{
    VX5XMLCharSet set;
    for (size_t c = 0; c < VX5XMLASCIIClasses.size(); ++c)
    {
        if (VX5XMLASCIIClasses[c] & classes)
            set.characters[set.size++] = static_cast<char>(c);
    }
    return set;
}

// The classes of a character: none for any outside ASCII.
constexpr uint8_t VX5XMLCharClassesOf(wchar_t c)
{
    return static_cast<uint32_t>(c) < VX5XMLASCIIClasses.size() ? VX5XMLASCIIClasses[static_cast<uint32_t>(c)] : 0;
}

// The classes of one unit of a text in UTF-8 (char) or in wide units (wchar_t): those of its
// character when it is ASCII, VX5XMLCharClass::NotASCII otherwise. An octet is looked up in one
// step, without a range test.
template <class Unit> constexpr uint8_t VX5XMLUnitClasses(Unit unit)
{
    const auto code = static_cast<std::make_unsigned_t<Unit>>(unit);
    if constexpr (sizeof(Unit) == 1)
        return VX5XMLOctetClasses[code];
    else
        return code < VX5XMLASCIIClasses.size() ? VX5XMLASCIIClasses[code] : VX5XMLCharClass::NotASCII;
}

constexpr bool VX5XMLIsSpace(wchar_t c)
{
    return (VX5XMLCharClassesOf(c) & VX5XMLCharClass::Space) != 0;
}

constexpr bool VX5XMLIsNameStart(wchar_t c)
{
    return (VX5XMLCharClassesOf(c) & VX5XMLCharClass::NameStart) != 0;
}

constexpr bool VX5XMLIsNameChar(wchar_t c)
{
    return (VX5XMLCharClassesOf(c) & VX5XMLCharClass::NameChar) != 0;
}

constexpr bool VX5XMLIsEntityNameChar(wchar_t c)
{
    return (VX5XMLCharClassesOf(c) & VX5XMLCharClass::EntityNameChar) != 0;
}

// Whether the units [first, last) of a text equal those from other on: a loop, which for the short
// runs that names are takes fewer steps than a call.
template <class Unit> constexpr bool VX5XMLSameUnits(const Unit* first, const Unit* last, const Unit* other)
{
    for (; first != last; ++first, ++other)
    {
        if (*first != *other)
            return false;
    }
    return true;
}

// The text without its leading and trailing white space (VX5XMLIsSpace); only white space gives "".
std::string VX5TrimText(const std::string& text);
// Without its leading white space.
std::string VX5TrimTextStart(const std::string& text);
// Without its trailing white space.
std::string VX5TrimTextEnd(const std::string& text);
