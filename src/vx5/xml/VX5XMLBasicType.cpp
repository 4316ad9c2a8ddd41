// VX5XMLBasicType: the text forms of typed single values.
#include "vx5/xml/VX5XMLBasicType.h"

#include "vx5/types/VX5LexicalCast.h"

std::wstring VX5XMLValueText(int16_t value)
{
    return VX5LexicalCast<std::wstring>(value);
}

std::wstring VX5XMLValueText(int32_t value)
{
    return VX5LexicalCast<std::wstring>(value);
}

std::wstring VX5XMLValueText(int64_t value)
{
    return VX5LexicalCast<std::wstring>(value);
}

std::wstring VX5XMLValueText(float value)
{
    return VX5RoundTripText(value);
}

std::wstring VX5XMLValueText(double value)
{
    return VX5RoundTripText(value);
}

std::wstring VX5XMLValueText(bool value)
{
    return value ? L"true" : L"false";
}
