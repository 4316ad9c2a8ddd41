// VX5LexicalCast: the conversion error's text and the exact texts of floating values.
#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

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

// Writes the last count decimal digits of value at out (leading zeros where it has fewer), with a
// point after the first pointAfter of them when that leaves digits after it; answers the end.
char* PutDigits(uint32_t value, int count, int pointAfter, char* out)
{
    const bool point = pointAfter < count;
    char* const end = out + count + (point ? 1 : 0);
    char* place = end;
    for (int digit = count; digit > 0; --digit)
    {
        if (point && digit == pointAfter)
            *--place = '.';
        *--place = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

// Writes the general form of the value digits * 10^(exponent - count + 1), where digits (not
// zero) has count digits, without its trailing zeros: fixed when the exponent lies from -4 to
// below count, scientific otherwise.
char* PutGeneralForm(uint32_t digits, int count, int exponent, char* out)
{
    int kept = count;
    for (; digits % 10 == 0; digits /= 10)
        --kept;
    if (exponent < -4 || exponent >= count)
    {
        out = PutDigits(digits, kept, 1, out);
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        const int exponentDigits = magnitude < 100 ? 2 : 3;
        return PutDigits(static_cast<uint32_t>(magnitude), exponentDigits, exponentDigits, out);
    }
    if (exponent < 0)
    {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return PutDigits(digits, kept, kept, out);
    }
    const int whole = exponent + 1;
    if (kept <= whole)
        return std::fill_n(PutDigits(digits, kept, kept, out), whole - kept, '0');
    return PutDigits(digits, kept, whole, out);
}

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> ExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value times 10 to the power exponent (no more than 22 either way), in one rounding.
double ScaleByPowerOfTen(double value, int exponent)
{
    assert(std::abs(exponent) < static_cast<int>(ExactPowersOfTen.size()));
    return exponent >= 0 ? value * ExactPowersOfTen[static_cast<size_t>(exponent)]
                         : value / ExactPowersOfTen[static_cast<size_t>(-exponent)];
}

// How a float's digits at one precision stand against the texts that read back as the float.
enum class DigitsFit
{
    ReadBack,
    Outside,
    Undecided,
};

/*
 * The float's value scaled to nine whole digits, and the ends of the range of decimals that read
 * back as the float (halfway to each neighbouring float) at the same scale, each found with one
 * rounded scaling of an exact double. Below 2^30 such a scaling errs by no more than 2^-24, far
 * inside the margin every decision keeps from a half and from the range's ends.
 */
struct NineDigitScaling
{
    static constexpr int Digits = std::numeric_limits<float>::max_digits10;
    static constexpr double Margin = 1.0 / (1 << 20);

    double scaled = 0;
    double low = 0;
    double high = 0;
    uint32_t whole = 0;
    double fraction = 0;

    // The digits at the precision Digits - dropped, where divisor is 10 to the power dropped: the
    // scaled value rounded to a multiple of divisor, given as rounded, that multiple's quotient.
    // Answers whether those digits read back, Undecided where the rounding or an end of the range
    // is too near to call.
    template <uint32_t divisor> DigitsFit Round(uint32_t& rounded) const
    {
        const uint32_t quotient = whole / divisor;
        // Exact: a whole number below the divisor plus the scaled value's fraction, of fewer than 27 bits.
        const double remainder = static_cast<double>(whole % divisor) + fraction;
        constexpr double half = divisor / 2.0;
        if (std::fabs(remainder - half) < Margin)
            return DigitsFit::Undecided;
        rounded = quotient + (remainder > half ? 1 : 0);
        const double candidate = static_cast<double>(rounded) * divisor;
        if (candidate > low + Margin && candidate < high - Margin)
            return DigitsFit::ReadBack;
        if (candidate < low - Margin || candidate > high + Margin)
            return DigitsFit::Outside;
        return DigitsFit::Undecided;
    }
};

/*
 * The text of a float of ordinary magnitude found with double arithmetic: its nine-digit scaling
 * gives the nearest digits at each precision from the default up, and the first precision whose
 * digits fall inside the range of decimals that read back is the one the search finds. Answers
 * null, leaving the value to the search, where the magnitude is out of reach of exact powers of
 * ten or a decision falls within the margin.
 */
char* QuickFloatChars(float value, char* out)
{
    // Decimal exponents for which the scaling by 10 to the power 8 - exponent stays within the
    // exact powers of ten.
    constexpr int lowestExponent = -13;
    constexpr int highestExponent = 21;
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude >= 1e-13 && magnitude < 1e22))
        return nullptr;
    // The decimal exponent: an estimate from the binary one, put right by one comparison; a wrong
    // one shows below as a scaled value out of range.
    constexpr int fractionBits = std::numeric_limits<float>::digits - 1;
    constexpr int exponentBias = std::numeric_limits<float>::max_exponent - 1;
    const uint32_t bits = std::bit_cast<uint32_t>(value) & 0x7FFFFFFF;
    const int binaryExponent = static_cast<int>(bits >> fractionBits) - exponentBias;
    // floor(binaryExponent * log10(2)), in integers.
    int exponent = (binaryExponent * 78913) >> 18;
    exponent = std::clamp(exponent, lowestExponent, highestExponent);
    if (exponent < highestExponent && magnitude >= ScaleByPowerOfTen(1.0, exponent + 1))
        ++exponent;
    constexpr int digits = NineDigitScaling::Digits;
    const int scale = digits - 1 - exponent;
    NineDigitScaling nine;
    nine.scaled = ScaleByPowerOfTen(magnitude, scale);
    if (!(nine.scaled >= 1e8 && nine.scaled < 1e9))
        return nullptr;
    nine.whole = static_cast<uint32_t>(nine.scaled);
    nine.fraction = nine.scaled - nine.whole;
    // The neighbours are normal floats or zero (the magnitude is far above the subnormals and far
    // below the largest float), and each halfway point is exact in a double.
    const double below = static_cast<double>(std::bit_cast<float>(bits - 1));
    const double above = static_cast<double>(std::bit_cast<float>(bits + 1));
    nine.low = ScaleByPowerOfTen((magnitude + below) / 2, scale);
    nine.high = ScaleByPowerOfTen((magnitude + above) / 2, scale);

    // The nearest digits at each precision from the default up, until they read back (nine
    // digits always do).
    static_assert(DefaultDigits == digits - 3);
    uint32_t rounded = 0;
    int precision = DefaultDigits;
    DigitsFit fit = nine.Round<1000>(rounded);
    if (fit == DigitsFit::Outside)
    {
        precision = 7;
        fit = nine.Round<100>(rounded);
    }
    if (fit == DigitsFit::Outside)
    {
        precision = 8;
        fit = nine.Round<10>(rounded);
    }
    if (fit == DigitsFit::Outside)
    {
        precision = 9;
        fit = nine.Round<1>(rounded);
    }
    if (fit != DigitsFit::ReadBack)
        return nullptr;
    // Rounding up may carry into one more whole digit.
    int roundedExponent = exponent;
    const auto lowest = static_cast<uint32_t>(ExactPowersOfTen[static_cast<size_t>(precision - 1)]);
    if (rounded == lowest * 10)
    {
        rounded = lowest;
        ++roundedExponent;
    }
    if (std::signbit(value))
        *out++ = '-';
    return PutGeneralForm(rounded, precision, roundedExponent, out);
}

template <class T> char* RoundTripChars(T value, char* out)
{
    if (!std::isfinite(value))
        return std::to_chars(out, out + VX5RoundTripCharsMax, value).ptr;
    if constexpr (std::is_same_v<T, float>)
    {
        if (char* end = QuickFloatChars(value, out))
            return end;
    }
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
