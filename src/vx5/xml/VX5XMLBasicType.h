// VX5XMLBasicType: typed single values (short, int, long, float, double, bool) and their conversions.
#pragma once

#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTextWriter.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

// The conversion of a typed value to another number type. Integers keep their value when
// widened and their low bits when narrowed; floating values become integers truncated toward
// zero (to 32 bits for 16- and 32-bit results, to 64 bits for 64-bit ones), saturating at the
// limits of those widths, NaN giving 0. A double becomes the nearest float.
template <class To, class From> To VX5XMLConvertNumber(From value)
{
    if constexpr (std::is_same_v<To, bool>)
    {
        return value != From{};
    }
    else if constexpr (std::is_floating_point_v<From> && std::is_integral_v<To>)
    {
        using Wide = std::conditional_t<(sizeof(To) > 4), int64_t, int32_t>;
        if (std::isnan(value))
            return 0;
        // The limits are powers of two, exact in every floating type.
        constexpr From upper = -static_cast<From>(std::numeric_limits<Wide>::min());
        if (value >= upper)
            return static_cast<To>(std::numeric_limits<Wide>::max());
        if (value <= static_cast<From>(std::numeric_limits<Wide>::min()))
            return static_cast<To>(std::numeric_limits<Wide>::min());
        return static_cast<To>(static_cast<Wide>(value));
    }
    else
    {
        return static_cast<To>(value);
    }
}

// The text forms of single values: decimal integers, exact floating texts (VX5RoundTripText),
// "true" and "false". They are ASCII and hold nothing that markup escapes.
std::wstring VX5XMLValueText(int16_t value);
std::wstring VX5XMLValueText(int32_t value);
std::wstring VX5XMLValueText(int64_t value);
std::wstring VX5XMLValueText(float value);
std::wstring VX5XMLValueText(double value);
std::wstring VX5XMLValueText(bool value);
// The most octets VX5XMLValueChars writes.
inline constexpr size_t VX5XMLValueCharsMax = VX5RoundTripCharsMax;
// The same text forms as octets written at out, which has room for VX5XMLValueCharsMax; answer the
// end of what was written. Defined here, since they are called once per value or list item.
namespace VX5XMLValueCharsDetail
{
template <class Integer> char* IntegerChars(Integer value, char* out)
{
    return std::to_chars(out, out + VX5XMLValueCharsMax, value).ptr;
}
} // namespace VX5XMLValueCharsDetail
inline char* VX5XMLValueChars(int16_t value, char* out)
{
    return VX5XMLValueCharsDetail::IntegerChars(value, out);
}
inline char* VX5XMLValueChars(int32_t value, char* out)
{
    return VX5XMLValueCharsDetail::IntegerChars(value, out);
}
inline char* VX5XMLValueChars(int64_t value, char* out)
{
    return VX5XMLValueCharsDetail::IntegerChars(value, out);
}
inline char* VX5XMLValueChars(float value, char* out)
{
    return VX5RoundTripChars(value, out);
}
inline char* VX5XMLValueChars(double value, char* out)
{
    return VX5RoundTripChars(value, out);
}
inline char* VX5XMLValueChars(bool value, char* out)
{
    // One store of eight octets, the form and what the room may hold after it.
    static_assert(VX5XMLValueCharsMax >= 8);
    std::memcpy(out, value ? "true\0\0\0\0" : "false\0\0\0", 8);
    return out + (value ? 4 : 5);
}

/*
 * One typed value. The getters without an index convert it (VX5XMLConvertNumber); those with an
 * index accept only 0. The named kinds below add their own comparison and kind query.
 */
template <class T> class VX5XMLBasicType : public VX5XMLDataAny
{
public:
    explicit VX5XMLBasicType(T initial = T{}) : value(initial) {}
    bool KeepsStorageOfItsOwn() const override { return false; }

    // A new text holding the value's text form.
    OwnedPtr<std::wstring> GetText() const override
    {
        return OwnedPtr<std::wstring>(new std::wstring(VX5XMLValueText(value)), true);
    }
    // The text form needs no escaping: its octets go straight into the writer's block.
    void PutText(VX5XMLTextWriter& writer, bool) const override
    {
        writer.Commit(VX5XMLValueChars(value, writer.Reserve(VX5XMLValueCharsMax)));
    }
    using VX5XMLDataAny::GetBool;
    using VX5XMLDataAny::GetDouble;
    using VX5XMLDataAny::GetFloat;
    using VX5XMLDataAny::GetInt;
    using VX5XMLDataAny::GetLong;
    using VX5XMLDataAny::GetShort;
    int16_t GetShort() const override { return VX5XMLConvertNumber<int16_t>(value); }
    int32_t GetInt() const override { return VX5XMLConvertNumber<int32_t>(value); }
    int64_t GetLong() const override { return VX5XMLConvertNumber<int64_t>(value); }
    float GetFloat() const override { return VX5XMLConvertNumber<float>(value); }
    double GetDouble() const override { return VX5XMLConvertNumber<double>(value); }
    bool GetBool() const override { return VX5XMLConvertNumber<bool>(value); }

    T value;
};

// A 16-bit signed integer.
class VX5XMLShort final : public VX5XMLBasicType<int16_t>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLShort* Clone() const override { return new VX5XMLShort(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLShort& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLShort* AsShort() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A 32-bit signed integer.
class VX5XMLInt final : public VX5XMLBasicType<int32_t>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLInt* Clone() const override { return new VX5XMLInt(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLInt& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLInt* AsInt() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A 64-bit signed integer.
class VX5XMLLong final : public VX5XMLBasicType<int64_t>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLLong* Clone() const override { return new VX5XMLLong(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLLong& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLLong* AsLong() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A 32-bit float; compares as a number (a NaN equals nothing, zero equals negative zero).
class VX5XMLFloat final : public VX5XMLBasicType<float>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLFloat* Clone() const override { return new VX5XMLFloat(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLFloat& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLFloat* AsFloat() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A 64-bit float; compares as a number (a NaN equals nothing, zero equals negative zero).
class VX5XMLDouble final : public VX5XMLBasicType<double>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLDouble* Clone() const override { return new VX5XMLDouble(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLDouble& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLDouble* AsDouble() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};

// A bool; reads as 0 or 1 through the numeric getters.
class VX5XMLBool final : public VX5XMLBasicType<bool>
{
public:
    using VX5XMLBasicType::VX5XMLBasicType;
    VX5XMLBool* Clone() const override { return new VX5XMLBool(value); }
    using VX5XMLElement::Equals;
    bool Equals(const VX5XMLBool& other) const override { return value == other.value; }
    bool Equals(const VX5XMLElement& other) const override { return other.Equals(*this); }
    VX5XMLBool* AsBool() override { return this; }
    void WriteFastInfosetValue(VX5BitStream& bits, FIValueTable& table) const override;
};
