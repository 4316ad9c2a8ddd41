// VX5LexicalCast: the conversion error's text and the exact texts of floating values.
#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace
{
// The number of significant digits of the shortest text that reads back exactly.
template <class T> int ShortestDigitCount(T value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c != result.ptr && *c != 'e'; ++c)
    {
        if (*c >= '0' && *c <= '9')
            ++digits;
    }
    return digits;
}

template <class T> bool ReadsBackAs(const char* first, const char* last, T value)
{
    T back{};
    const auto result = std::from_chars(first, last, back, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last && std::memcmp(&back, &value, sizeof value) == 0;
}

template <class T> std::wstring RoundTripText(T value)
{
    char text[64];
    if (!std::isfinite(value))
    {
        const auto result = std::to_chars(text, text + sizeof text, value);
        return std::wstring(text, result.ptr);
    }
    // Start from the stream's default precision, so that values it already writes exactly keep
    // their familiar form, and add digits until the text reads back as the same value. The
    // maximum always does; the shortest digit count alone need not in general notation.
    constexpr int defaultDigits = 6;
    constexpr int maximumDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = std::max(defaultDigits, ShortestDigitCount(value));; ++digits)
    {
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        if (digits >= maximumDigits || ReadsBackAs(text, result.ptr, value))
            return std::wstring(text, result.ptr);
    }
}
} // namespace

const char* VX5BadLexicalCast::what() const noexcept
{
    return "Bad lexical cast.";
}

std::wstring VX5RoundTripText(float value)
{
    return RoundTripText(value);
}

std::wstring VX5RoundTripText(double value)
{
    return RoundTripText(value);
}
