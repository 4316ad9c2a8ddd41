// VX5UTF16Strings: conversions between wide text and UTF-16 code units, for formats that store units.
#pragma once

#include <string>

// Wide text holds one character per wchar_t (32 bits here); files that store UTF-16 need it
// converted explicitly at their boundary.

// Characters up to U+FFFF become one unit, larger ones a surrogate pair. A value that no UTF-16
// text can hold (above U+10FFFF) becomes U+FFFD, the replacement character.
std::u16string VX5ToUTF16(const std::wstring& text);
// A high surrogate followed by a low one becomes one character; every other unit, an unpaired
// surrogate included, becomes the character of its value.
std::wstring VX5FromUTF16(const std::u16string& units);
