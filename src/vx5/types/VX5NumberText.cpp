// VX5NumberText: C-library-style number reading over narrow and wide texts, and decimal texts.
#include "vx5/types/VX5NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace
{
bool IsBlank(uint32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// The value of c as a digit of the given base, or -1.
int32_t DigitValue(uint32_t c, uint32_t base)
{
    int32_t value = -1;
    if (IsDigit(c))
        value = static_cast<int32_t>(c - '0');
    else if (c >= 'a' && c <= 'z')
        value = static_cast<int32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'Z')
        value = static_cast<int32_t>(c - 'A' + 10);
    return value >= 0 && static_cast<uint32_t>(value) < base ? value : -1;
}

// Reads characters of either width as unsigned code values; the end reads as 0.
template <class Char> class Cursor
{
public:
    explicit Cursor(std::basic_string_view<Char> text) : m_text(text) {}

    uint32_t Peek(size_t ahead = 0) const
    {
        const size_t at = m_position + ahead;
        if (at >= m_text.size())
            return 0;
        return static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(m_text[at]));
    }
    void Skip(size_t count = 1) { m_position += count; }

    void SkipBlanks()
    {
        while (m_position < m_text.size() && IsBlank(Peek()))
            ++m_position;
    }

    // Consumes a sign; answers true for a minus.
    bool TakeSign()
    {
        const uint32_t c = Peek();
        if (c == '+' || c == '-')
        {
            ++m_position;
            return c == '-';
        }
        return false;
    }

private:
    std::basic_string_view<Char> m_text;
    size_t m_position = 0;
};

template <class Char> double ReadDecimal(std::basic_string_view<Char> text)
{
    Cursor<Char> cursor(text);
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();

    // The digits, the point and the exponent are collected into a narrow text for from_chars,
    // which reads the same decimal form independently of the locale.
    std::string number;
    int64_t leadExponent = 0; // decimal exponent of the first non-zero digit, before the exponent part
    bool nonZero = false;
    size_t integerDigits = 0;
    while (IsDigit(cursor.Peek()))
    {
        const uint32_t c = cursor.Peek();
        if (nonZero)
            ++leadExponent;
        else if (c != '0')
            nonZero = true;
        number += static_cast<char>(c);
        ++integerDigits;
        cursor.Skip();
    }
    size_t fractionDigits = 0;
    if (cursor.Peek() == '.')
    {
        number += '.';
        cursor.Skip();
        while (IsDigit(cursor.Peek()))
        {
            const uint32_t c = cursor.Peek();
            if (!nonZero)
            {
                --leadExponent;
                if (c != '0')
                    nonZero = true;
            }
            number += static_cast<char>(c);
            ++fractionDigits;
            cursor.Skip();
        }
    }
    if (integerDigits + fractionDigits == 0)
        return 0.0;

    int64_t exponent = 0;
    const uint32_t e = cursor.Peek();
    if (e == 'e' || e == 'E')
    {
        // The exponent counts only when at least one digit follows its optional sign.
        const uint32_t afterE = cursor.Peek(1);
        const size_t signLength = (afterE == '+' || afterE == '-') ? 1 : 0;
        if (IsDigit(cursor.Peek(1 + signLength)))
        {
            const bool negativeExponent = afterE == '-';
            cursor.Skip(1 + signLength);
            number += 'e';
            if (negativeExponent)
                number += '-';
            while (IsDigit(cursor.Peek()))
            {
                if (exponent < 1000000000)
                    exponent = exponent * 10 + static_cast<int64_t>(cursor.Peek() - '0');
                number += static_cast<char>(cursor.Peek());
                cursor.Skip();
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = leadExponent + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

// The sign and the magnitude of a base-0 integer, the magnitude capped just above 32 bits.
template <class Char> uint64_t ReadMagnitude(std::basic_string_view<Char> text, bool& negative)
{
    constexpr uint64_t cap = uint64_t{1} << 32;
    Cursor<Char> cursor(text);
    cursor.SkipBlanks();
    negative = cursor.TakeSign();
    uint32_t base = 10;
    if (cursor.Peek() == '0')
    {
        const uint32_t x = cursor.Peek(1);
        if ((x == 'x' || x == 'X') && DigitValue(cursor.Peek(2), 16) >= 0)
        {
            base = 16;
            cursor.Skip(2);
        }
        else
            base = 8;
    }
    uint64_t magnitude = 0;
    for (int32_t digit = DigitValue(cursor.Peek(), base); digit >= 0; digit = DigitValue(cursor.Peek(), base))
    {
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
        if (magnitude > cap)
            magnitude = cap;
        cursor.Skip();
    }
    return magnitude;
}

template <class Char> int32_t ReadLong(std::basic_string_view<Char> text)
{
    bool negative = false;
    const uint64_t magnitude = ReadMagnitude(text, negative);
    if (negative)
        return magnitude >= uint64_t{1} << 31 ? std::numeric_limits<int32_t>::min()
                                              : -static_cast<int32_t>(magnitude);
    return magnitude > uint64_t{std::numeric_limits<int32_t>::max()} ? std::numeric_limits<int32_t>::max()
                                                                     : static_cast<int32_t>(magnitude);
}

template <class Char> uint32_t ReadULong(std::basic_string_view<Char> text)
{
    bool negative = false;
    const uint64_t magnitude = ReadMagnitude(text, negative);
    if (magnitude > uint64_t{std::numeric_limits<uint32_t>::max()})
        return std::numeric_limits<uint32_t>::max();
    const uint32_t value = static_cast<uint32_t>(magnitude);
    return negative ? 0u - value : value;
}
} // namespace

double VX5ReadDecimal(std::string_view text)
{
    return ReadDecimal(text);
}

double VX5ReadDecimal(std::wstring_view text)
{
    return ReadDecimal(text);
}

int32_t VX5ReadLong(std::string_view text)
{
    return ReadLong(text);
}

int32_t VX5ReadLong(std::wstring_view text)
{
    return ReadLong(text);
}

uint32_t VX5ReadULong(std::string_view text)
{
    return ReadULong(text);
}

uint32_t VX5ReadULong(std::wstring_view text)
{
    return ReadULong(text);
}

std::wstring VX5DecimalText(int32_t value)
{
    return std::to_wstring(value);
}

std::wstring VX5DecimalText(uint32_t value)
{
    return std::to_wstring(value);
}

std::wstring VX5DecimalText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::wstring(buffer, result.ptr);
}
