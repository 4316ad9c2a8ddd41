// VX5XMLBasicType: the text forms of typed single values and their Fast Infoset encoding.
#include "vx5/xml/VX5XMLBasicType.h"

#include "vx5/xml/FIValueTable.h"

namespace
{
// Gives numbers and bools their wide text form and passes typed nodes on for Fast Infoset
// encoding. The VX5XMLValueText overloads share one template, where the argument's type selects
// the VX5XMLValueChars overload; each WriteFastInfosetValue hands its own node to the table, which
// does the encoding.
template <class T> std::wstring ValueText(T value)
{
    // The bool form stores eight octets whatever its length, so the buffer needs its full size.
    char text[VX5XMLValueCharsMax];
    // Each char widens to one wchar_t, which suffices because the forms are ASCII.
    return std::wstring(text, VX5XMLValueChars(value, text));
}
} // namespace

std::wstring VX5XMLValueText(int16_t value)
{
    return ValueText(value);
}

std::wstring VX5XMLValueText(int32_t value)
{
    return ValueText(value);
}

std::wstring VX5XMLValueText(int64_t value)
{
    return ValueText(value);
}

std::wstring VX5XMLValueText(float value)
{
    return ValueText(value);
}

std::wstring VX5XMLValueText(double value)
{
    return ValueText(value);
}

std::wstring VX5XMLValueText(bool value)
{
    return ValueText(value);
}

void VX5XMLShort::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLInt::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLLong::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLFloat::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLDouble::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}

void VX5XMLBool::WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const
{
    table.Write(bits, *this);
}
