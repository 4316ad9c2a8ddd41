// VX5BuiltInSerializer: the text forms of the built-in numbers and of bool.
#include "vx5/types/VX5BuiltInSerializer.h"

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5LexicalCast.h"

// Converts the built-in numbers and bool to text and back, with one overload per type. The number
// readers share one cast template, while bool matches a fixed list of words. A reader assigns only
// after the text has been accepted, so a raised VX5BadLexicalCast leaves the caller's value as it
// was.
std::wstring VX5BuiltInToText(int32_t value)
{
    return std::to_wstring(value);
}

std::wstring VX5BuiltInToText(uint32_t value)
{
    return std::to_wstring(value);
}

std::wstring VX5BuiltInToText(float value)
{
    return VX5RoundTripText(value);
}

std::wstring VX5BuiltInToText(double value)
{
    return VX5RoundTripText(value);
}

std::wstring VX5BuiltInToText(bool value)
{
    return value ? L"true" : L"false";
}

void VX5BuiltInFromText(const std::wstring& text, int32_t& value)
{
    value = VX5LexicalCastAfterBlanks<int32_t>(text);
}

void VX5BuiltInFromText(const std::wstring& text, uint32_t& value)
{
    value = VX5LexicalCastAfterBlanks<uint32_t>(text);
}

void VX5BuiltInFromText(const std::wstring& text, float& value)
{
    value = VX5LexicalCastAfterBlanks<float>(text);
}

void VX5BuiltInFromText(const std::wstring& text, double& value)
{
    value = VX5LexicalCastAfterBlanks<double>(text);
}

void VX5BuiltInFromText(const std::wstring& text, bool& value)
{
    std::wstring lower = text;
    // Folds A to Z only, whatever the locale, so "TRUE" and "On" match below. Nothing is trimmed:
    // " true" with its leading blank raises.
    for (wchar_t& c : lower)
    {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    if (lower == L"1" || lower == L"true" || lower == L"on")
        value = true;
    else if (lower == L"0" || lower == L"false" || lower == L"off")
        value = false;
    else
        throw VX5BadLexicalCast();
}

// The width is that of the type that refused the value: 40000 read into a short reports 16 bits.
void VX5BuiltInRaiseOutOfRange(const std::wstring& value, uint32_t bits)
{
    VX5_THROW(VX5Exception, L"The value " + value + L" does not fit in " + std::to_wstring(bits) + L" bits.");
}
