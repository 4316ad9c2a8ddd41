// VX5UTF16Strings: surrogate pairs made and joined.
#include "vx5/VX5UTF16Strings.h"

#include <cstdint>

namespace
{
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kLargest = 0x10FFFF;

bool IsHigh(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

std::u16string VX5ToUTF16(const std::wstring& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t c : text)
    {
        uint32_t value = static_cast<uint32_t>(c);
        if (value > kLargest)
            value = kReplacement;
        if (value <= 0xFFFF)
        {
            units += static_cast<char16_t>(value);
            continue;
        }
        value -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (value >> 10));
        units += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
    return units;
}

std::wstring VX5FromUTF16(const std::u16string& units)
{
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i)
    {
        const uint32_t unit = units[i];
        if (IsHigh(unit) && i + 1 < units.size() && IsLow(units[i + 1]))
        {
            const uint32_t low = units[++i];
            text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            continue;
        }
        text += static_cast<wchar_t>(unit);
    }
    return text;
}
