// RMMapRecordText: a holding's name as map records keep it, one byte a character.
#pragma once

#include <cstdint>
#include <string>

// The inverse of widening byte by byte; a character beyond one byte has no such form and is
// written as '?'.
inline std::string RMNarrowBytes(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text)
        bytes.push_back(static_cast<uint32_t>(c) <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}
