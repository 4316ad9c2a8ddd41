// VX5LexicalCast: the conversion error's text and the exact texts of floating values.
#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// The stream's default precision, where the texts start.
constexpr int DefaultDigits = 6;

// The general form at increasing precision until it reads back: the definition of the text, for
// the values the quicker way below does not cover.
template <class T> char* SearchedRoundTripChars(T value, char* out)
{
    // Start from the stream's default precision, so that values it already writes exactly keep
    // their familiar form, and add digits until the text reads back as the same value. The
    // maximum always does; the shortest digit count alone need not in general notation.
    constexpr int maximumDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = std::max(DefaultDigits, ShortestDigitCount(value));; ++digits)
    {
        const auto result = std::to_chars(out, out + VX5RoundTripCharsMax, value, std::chars_format::general, digits);
        if (digits >= maximumDigits || ReadsBackAs(out, result.ptr, value))
            return result.ptr;
    }
}

/*
 * Whether the general form at the precision digits (no fewer than the shortest text's digit count)
 * rounds the value to its shortest text, given the decimal exponent of that text. It does when the
 * value is normal and not a power of two (so its neighbours lie at equal distances, and no two
 * texts of digits digits fall between them) and its exact decimal expansion runs on more than one
 * digit past that precision (so it is no tie between two such texts): the nearest text of that
 * precision then reads back, and the shortest text is the nearest that reads back.
 */
template <class T> bool ShortestIsRounded(T value, int decimalExponent, int digits)
{
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    constexpr int fractionBits = std::numeric_limits<T>::digits - 1;
    constexpr int exponentBias = std::numeric_limits<T>::max_exponent - 1;
    constexpr Bits fractionMask = (Bits{1} << fractionBits) - 1;
    const Bits bits = std::bit_cast<Bits>(value);
    const Bits fraction = bits & fractionMask;
    const int biasedExponent = static_cast<int>((bits & ~(Bits{1} << (sizeof(Bits) * 8 - 1))) >> fractionBits);
    if (biasedExponent == 0 || fraction == 0)
        return false;
    // The value is an odd number times 2 to the power lowestBit; when that power is negative,
    // the exact decimal expansion ends at the place 10^lowestBit and starts no lower than the place
    // 10^(decimalExponent - 1).
    const Bits significand = fraction | (Bits{1} << fractionBits);
    const int lowestBit = biasedExponent - exponentBias - fractionBits + std::countr_zero(significand);
    return lowestBit < 0 && decimalExponent - lowestBit >= digits + 2;
}

// The parts of a shortest text in scientific form, "-d.ddde-XX".
struct ScientificText
{
    bool negative = false;
    // The significant digits, without the point after the first.
    char digits[std::numeric_limits<double>::max_digits10] = {};
    int count = 0;
    int exponent = 0;
};

ScientificText ReadScientific(const char* c, const char* last)
{
    ScientificText text;
    text.negative = *c == '-';
    if (text.negative)
        ++c;
    text.digits[text.count++] = *c++;
    if (*c == '.')
    {
        for (++c; *c != 'e'; ++c)
            text.digits[text.count++] = *c;
    }
    const bool negativeExponent = c[1] == '-';
    for (c += 2; c != last; ++c)
        text.exponent = text.exponent * 10 + (*c - '0');
    if (negativeExponent)
        text.exponent = -text.exponent;
    return text;
}

// Writes the digits in fixed form, as the general form writes a value whose exponent is below its
// precision and no lower than -4: leading "0." and zeros, or zeros after the digits up to the point.
char* FixedFromScientific(const ScientificText& text, char* out)
{
    const char* const digits = text.digits;
    if (text.negative)
        *out++ = '-';
    if (text.exponent < 0)
    {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -text.exponent - 1, '0');
        return std::copy(digits, digits + text.count, out);
    }
    const int whole = text.exponent + 1;
    if (text.count <= whole)
        return std::fill_n(std::copy(digits, digits + text.count, out), whole - text.count, '0');
    out = std::copy(digits, digits + whole, out);
    *out++ = '.';
    return std::copy(digits + whole, digits + text.count, out);
}

template <class T> char* RoundTripChars(T value, char* out)
{
    if (!std::isfinite(value))
        return std::to_chars(out, out + VX5RoundTripCharsMax, value).ptr;
    // The shortest text gives the digit count and the exponent; most values are written with just
    // those digits, in the general form's fixed or scientific notation, without a search.
    char shortest[VX5RoundTripCharsMax];
    const char* const last = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const ScientificText text = ReadScientific(shortest, last);
    const int digits = std::max(DefaultDigits, text.count);
    if (!ShortestIsRounded(value, text.exponent, digits))
        return SearchedRoundTripChars(value, out);
    if (text.exponent < -4 || text.exponent >= digits)
        return std::copy(static_cast<const char*>(shortest), last, out);
    return FixedFromScientific(text, out);
}

template <class T> std::wstring RoundTripText(T value)
{
    char text[VX5RoundTripCharsMax];
    return std::wstring(text, RoundTripChars(value, text));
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

char* VX5RoundTripChars(float value, char* out)
{
    return RoundTripChars(value, out);
}

char* VX5RoundTripChars(double value, char* out)
{
    return RoundTripChars(value, out);
}
