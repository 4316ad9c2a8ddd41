// VX5LexicalCast: conversions between texts and numbers through a string stream, and their error.
#pragma once

#include <charconv>
#include <cstddef>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>

// The conversion error: a std::bad_cast whose what() is "Bad lexical cast.". Raised when a text
// does not hold exactly one value of the wanted type.
class VX5BadLexicalCast : public std::bad_cast
{
public:
    const char* what() const noexcept override;
};

namespace VX5LexicalCastDetail
{
template <class T> struct TextChar
{
    using type = void;
};
template <class C, class Traits, class Alloc> struct TextChar<std::basic_string<C, Traits, Alloc>>
{
    using type = C;
};
template <> struct TextChar<const char*>
{
    using type = char;
};
template <> struct TextChar<char*>
{
    using type = char;
};
template <> struct TextChar<const wchar_t*>
{
    using type = wchar_t;
};
template <> struct TextChar<wchar_t*>
{
    using type = wchar_t;
};
template <class T> using TextCharOf = typename TextChar<std::decay_t<T>>::type;
template <class T> inline constexpr bool IsText = !std::is_void_v<TextCharOf<T>>;

// The thread's input stream for reading numbers, in the "C" locale: made once, as making a stream
// and giving it its locale costs far more than reading one number from it.
template <class Char> std::basic_istringstream<Char>& NumberStream()
{
    thread_local std::basic_istringstream<Char> stream = []
    {
        std::basic_istringstream<Char> made;
        made.imbue(std::locale::classic());
        return made;
    }();
    return stream;
}

// Reads the whole text as one value from the stream; raises VX5BadLexicalCast otherwise.
template <class Target, class Char> Target ReadWhole(std::basic_istringstream<Char>& stream)
{
    Target value{};
    stream >> std::noskipws >> value;
    if (stream.fail() || stream.peek() != std::char_traits<Char>::eof())
        throw VX5BadLexicalCast();
    return value;
}
} // namespace VX5LexicalCastDetail

/*
 Reads a plain decimal text, an optional "-" (not for unsigned types), digits and, for floating
 types, at most one ".", without a stream: a saved game reads tens of thousands of such numbers,
 and a stream extraction costs many times the conversion. Answers false, value untouched, for any
 other text (blanks, "+", exponents, "inf", too many digits for the type), which the stream then
 reads or refuses as before. The digits are too few to overflow, and the conversion rounds
 correctly as the stream's does, so the value is the stream's own. Characters are not numbers
 here: they and bool are left to the stream.
*/
template <class Number, class Char> bool VX5TryReadPlainDecimal(std::basic_string_view<Char> text, Number& value)
{
    using Plain = std::remove_cv_t<Number>;
    constexpr bool IsCharacter = std::is_same_v<Plain, bool> || std::is_same_v<Plain, char> ||
                                 std::is_same_v<Plain, signed char> || std::is_same_v<Plain, unsigned char> ||
                                 std::is_same_v<Plain, wchar_t> || std::is_same_v<Plain, char8_t> ||
                                 std::is_same_v<Plain, char16_t> || std::is_same_v<Plain, char32_t>;
    if constexpr (IsCharacter || !std::is_arithmetic_v<Plain>)
        return false;
    else
    {
        // Digits that no value of the type can overflow: a float holds any 20-digit decimal.
        constexpr size_t MaxDigits = std::is_floating_point_v<Plain> ? 20 : std::numeric_limits<Plain>::digits10;
        constexpr bool MaySign = std::is_signed_v<Plain>;
        char narrow[MaxDigits + 3];
        size_t length = 0;
        size_t digits = 0;
        bool point = false;
        for (size_t k = 0; k < text.size(); ++k)
        {
            const Char c = text[k];
            const bool sign = c == Char('-') && k == 0 && MaySign;
            if (c >= Char('0') && c <= Char('9'))
            {
                if (++digits > MaxDigits)
                    return false;
            }
            else if (c == Char('.') && std::is_floating_point_v<Plain> && !point)
                point = true;
            else if (!sign)
                return false;
            narrow[length++] = static_cast<char>(c);
        }
        if (digits == 0)
            return false;
        Plain read{};
        const auto [end, error] = std::from_chars(narrow, narrow + length, read);
        if (error != std::errc() || end != narrow + length)
            return false;
        value = read;
        return true;
    }
}

// Writing a value into text gives the stream's default form (decimal integers; floats with six
// significant digits in the shorter of fixed and exponent notation). Reading a text takes the
// whole text: leading blanks, text left over or no value at all raise VX5BadLexicalCast.
// The "C" locale is used, whatever the process's locale.
template <class Target, class Source> Target VX5LexicalCast(const Source& source)
{
    using namespace VX5LexicalCastDetail;
    if constexpr (IsText<Target>)
    {
        using Char = TextCharOf<Target>;
        std::basic_ostringstream<Char> stream;
        stream.imbue(std::locale::classic());
        stream << source;
        if (stream.fail())
            throw VX5BadLexicalCast();
        return stream.str();
    }
    else
    {
        static_assert(IsText<Source>, "VX5LexicalCast converts between texts and values");
        using Char = TextCharOf<Source>;
        if constexpr (std::is_arithmetic_v<Target>)
        {
            if (Target plain{}; VX5TryReadPlainDecimal(std::basic_string_view<Char>(source), plain))
                return plain;
            // A number's extraction calls nothing that could read through the same stream again.
            std::basic_istringstream<Char>& stream = NumberStream<Char>();
            stream.clear();
            if constexpr (std::is_same_v<std::decay_t<Source>, std::basic_string<Char>>)
                stream.str(source);
            else
                stream.str(std::basic_string<Char>(source));
            return ReadWhole<Target>(stream);
        }
        else
        {
            std::basic_istringstream<Char> stream{std::basic_string<Char>(source)};
            stream.imbue(std::locale::classic());
            return ReadWhole<Target>(stream);
        }
    }
}

// VX5LexicalCast of what follows the leading white space a stream extraction skips (blanks,
// tabs, line ends in the "C" locale): " 12" reads as 12, while "12 " and "" still raise.
template <class Target> Target VX5LexicalCastAfterBlanks(const std::wstring& text)
{
    // The facet is looked up once: each look-up is a cast through the locale's facets.
    static const std::ctype<wchar_t>& classic = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
    size_t first = 0;
    while (first < text.size() && classic.is(std::ctype_base::space, text[first]))
        ++first;
    return first == 0 ? VX5LexicalCast<Target>(text) : VX5LexicalCast<Target>(text.substr(first));
}

// The shortest text in the default stream's general notation, at its precision of 6 or more,
// that reads back through VX5LexicalCast as exactly the same value: at most 9 significant digits
// for a float, 17 for a double. A value that 6 digits hold exactly comes out as the stream writes
// it. Infinities and NaNs are written as "inf", "-inf", "nan" and "-nan".
std::wstring VX5RoundTripText(float value);
std::wstring VX5RoundTripText(double value);
// The most octets VX5RoundTripChars writes ("-2.2250738585072014e-308" and the like).
inline constexpr size_t VX5RoundTripCharsMax = 32;
// The same texts as ASCII octets written at out, which has room for VX5RoundTripCharsMax; answers
// the end of what was written.
char* VX5RoundTripChars(float value, char* out);
char* VX5RoundTripChars(double value, char* out);
