// VX5StringUtils: printf-style formatting into strings, GUID text, XML and URL escapes, base64,
// replace-all and ASCII case helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vx5/types/VX5GUID.h"

// Formatting follows the C runtime's printf conventions. In a wide format "%s" takes a wide
// string and "%c" a wide character; "%S" and "%C" take a narrow (UTF-8) string and character;
// "%hs", "%hc", "%ls" and "%lc" name the width explicitly. In a narrow format "%s" is narrow and
// "%ls" wide. Text converted between the widths is UTF-8, and numbers always use "." as the
// decimal point.
//
// Each thread formats into a buffer of its own of VX5FormatBufferSize characters: a result holds
// at most VX5FormatBufferSize - 1 characters, and longer output is cut there (a narrow result is
// cut before a UTF-8 sequence that would not fit whole).
constexpr size_t VX5FormatBufferSize = 2048;

std::string VX5FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::wstring VX5FormatWString(const wchar_t* format, ...);
// Assign the formatted text to out.
void VX5FormatStringTo(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void VX5FormatWStringTo(std::wstring& out, const wchar_t* format, ...);

// Upper-case hexadecimal "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" without braces; answers true.
bool VX5GUIDToString(const VX5GUID& guid, std::string& out);
// Reads the form above in either case, optionally enclosed in braces; text after the last field
// is ignored. Answers false and an all-zero GUID when the fields are not all there.
bool VX5StringToGUID(const std::string& text, VX5GUID& out);

// Text safe inside an XML attribute value and inside the comma-separated lists held there:
// "<" "&lt;", ">" "&gt;", "&" "&amp;", "'" "&apos;", "," "&com;", control characters as
// "&#NN;" (decimal, at least two digits). The double quote is not escaped; bytes 0x80 to 0xFF
// (UTF-8 sequences) are copied.
std::string VX5EscapeXMLText(const std::string& text);
// Text safe in XML element text and in any quoted attribute value, as every XML reader knows it:
// the five markup characters as "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;", and control
// characters as decimal references ("&#9;"); other bytes are copied.
std::string VX5EscapeXMLMarkup(const std::string& text);
// Percent-encoding: ASCII letters and digits are kept, a space becomes "+" when spacesAsPlus is
// set, every other byte becomes "%" and two upper-case hexadecimal digits.
std::string VX5EscapeURL(const std::string& text, bool spacesAsPlus);
// Reverses VX5EscapeURL. A "%" that is not followed by two hexadecimal digits is kept as it is.
std::string VX5UnescapeURL(const std::string& text, bool plusAsSpace);
// Copy with every tab, line feed, carriage return and space replaced by U+00A0 (no-break space).
std::wstring VX5MakeNonBreaking(const std::wstring& text);

// Base64 with the RFC 4648 alphabet, "=" pads and no line breaks; 4 * ceil(count / 3) characters.
std::string VX5Base64Encode(const uint8_t* bytes, size_t count);
// Decodes into out, writing at most capacity bytes; answers the count written. Decoding stops
// at the end of the text, at a pad character and at the first character outside the alphabet.
size_t VX5Base64Decode(uint8_t* out, size_t capacity, std::string_view text);

// Replaces every occurrence of pattern, searching on after each inserted replacement (text
// inside a replacement is never searched again); an empty pattern changes nothing. Answers text.
std::wstring& VX5StringReplaceAll(std::wstring& text, const std::wstring& pattern,
                                  const std::wstring& replacement);
// Equal length and equal characters once the ASCII letters A to Z are lower-cased; every other
// character must match exactly.
bool VX5StringEqualsNoCase(std::string_view a, std::string_view b);
bool IsEqualNoCase(std::wstring_view a, std::wstring_view b);
// Lower-cases the ASCII letters A to Z in place; answers text.
std::string& VX5StringToLower(std::string& text);
