// VX5XMLTextWriter: how the XML text writer escapes character data and attribute values.
#pragma once

#include <streambuf>
#include <string>

// Both write UTF-8 in which "&", "<" and ">" are the entity references "&amp;", "&lt;" and
// "&gt;" and every other control character below U+0020 is a decimal character reference
// ("&#1;"), so that whatever the text holds reads back unchanged and never forms markup.

// Character data: tab and line feed stay as they are; carriage return becomes "&#13;", which
// readers that turn line ends into line feeds keep.
void VX5XMLWriteEscapedText(const std::wstring& text, std::streambuf& out);
// A value between single quotation marks: the apostrophe becomes "&apos;", and tab, line feed
// and carriage return become references, which readers that turn white space in attribute values
// into spaces keep.
void VX5XMLWriteEscapedAttribute(const std::wstring& text, std::streambuf& out);
