// VX5XMLCharClasses: the character classes of the XML text reader and the trimming built on them.
#pragma once

#include <string>

// Only ASCII characters belong to any of these classes.

// Space, tab, carriage return, line feed.
constexpr bool VX5XMLIsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// A letter a to z or A to Z, underscore, colon.
constexpr bool VX5XMLIsNameStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':';
}

// A name start, a digit, full stop or hyphen.
constexpr bool VX5XMLIsNameChar(wchar_t c)
{
    return VX5XMLIsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'.' || c == L'-';
}

// A name character or the number sign (the names of entity and character references).
constexpr bool VX5XMLIsEntityNameChar(wchar_t c)
{
    return VX5XMLIsNameChar(c) || c == L'#';
}

// The text without its leading and trailing white space (VX5XMLIsSpace); only white space gives "".
std::string VX5TrimText(const std::string& text);
// Without its leading white space.
std::string VX5TrimTextStart(const std::string& text);
// Without its trailing white space.
std::string VX5TrimTextEnd(const std::string& text);
