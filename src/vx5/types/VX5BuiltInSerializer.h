// VX5BuiltInSerializer: the bound serializers of the built-in numbers and of bool.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// Text forms of the built-in values. Numbers are written in decimal (unsigned without a sign)
// or as the shortest text that reads back as the same float or double; bools as "true" or
// "false".
std::wstring VX5BuiltInToText(int32_t value);
std::wstring VX5BuiltInToText(uint32_t value);
std::wstring VX5BuiltInToText(float value);
std::wstring VX5BuiltInToText(double value);
std::wstring VX5BuiltInToText(bool value);
// Reads a whole text: leading white space, then one number and nothing after it, or one of
// "1", "true", "on", "0", "false", "off" in any letter case for a bool. Anything else raises
// VX5BadLexicalCast ("Bad lexical cast.").
void VX5BuiltInFromText(const std::wstring& text, int32_t& value);
void VX5BuiltInFromText(const std::wstring& text, uint32_t& value);
void VX5BuiltInFromText(const std::wstring& text, float& value);
void VX5BuiltInFromText(const std::wstring& text, double& value);
void VX5BuiltInFromText(const std::wstring& text, bool& value);

// The 32-bit form a built-in integer travels in: long and short as int32_t, unsigned long as
// uint32_t; every other built-in travels as itself.
template <class T> struct VX5BuiltInCarrier
{
    using type = T;
};
template <> struct VX5BuiltInCarrier<long>
{
    using type = int32_t;
};
template <> struct VX5BuiltInCarrier<unsigned long>
{
    using type = uint32_t;
};
template <> struct VX5BuiltInCarrier<short>
{
    using type = int32_t;
};

// Raises VX5Exception "The value <value> does not fit in <bits> bits.", value in decimal.
[[noreturn]] void VX5BuiltInRaiseOutOfRange(const std::wstring& value, uint32_t bits);

/*
 * The bound serializer of a built-in value: 32-bit signed and unsigned integers, float, double
 * and bool. In a document it writes a typed value node (an unsigned value travels in a signed
 * 32-bit node, so 4294967295 shows as -1 in the document's text and reads back unchanged) and
 * reads any value node through its typed getter, so text and typed documents read alike. Its
 * text form, used by parameter lines, is that of VX5BuiltInToText.
 *
 * long and unsigned long are 32-bit integers in documents and parameter lines, as int32_t and
 * uint32_t; short is an int32_t there too. A value that its form cannot hold is refused with
 * VX5Exception ("The value 4294967296 does not fit in 32 bits."), on writing and on reading
 * alike, rather than cut to other bits; a text outside the 32-bit range does not read at all.
 */
template <class T> class VX5BuiltInSerializer : public VX5BoundSerializerBase<T>
{
    using Carrier = typename VX5BuiltInCarrier<T>::type;
    static_assert(std::is_same_v<Carrier, int32_t> || std::is_same_v<Carrier, uint32_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool>,
                  "built-in serializers exist for 32-bit integers, long, unsigned long, short, float, double "
                  "and bool");

public:
    using VX5BoundSerializerBase<T>::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5BuiltInToText(ToCarrier(this->Object())); }
    void DoFromText(const std::wstring& text) override
    {
        Carrier value{};
        VX5BuiltInFromText(text, value);
        this->Object() = FromCarrier(value);
    }

    void DoSave(VX5XMLTree& element) override { element.AddChild(MakeNode(this->Object())); }
    void DoLoad(const VX5XMLTree& element) override
    {
        if (const VX5XMLDataAny* value = this->FirstValue(element))
            this->Object() = ReadNode(*value);
    }
    void DoSaveAttribute(const std::wstring& name, VX5XMLTree& element) override
    {
        if (this->EqualsDefault())
            return;
        element.SetAttribute(name, MakeNode(this->Object()));
    }
    bool DoLoadAttribute(const std::wstring& name, const VX5XMLTree& element) override
    {
        const bool defaulted = this->AssignDefault();
        const VX5XMLDataAny* value = element.GetAttribute(name);
        if (value == nullptr)
            return defaulted;
        this->Object() = ReadNode(*value);
        return true;
    }

private:
    // The value in its 32-bit form; refused when it does not fit.
    static Carrier ToCarrier(T value)
    {
        if constexpr (!std::is_same_v<T, Carrier>)
        {
            if (!std::in_range<Carrier>(value))
                VX5BuiltInRaiseOutOfRange(std::to_wstring(value), 8 * sizeof(Carrier));
        }
        return static_cast<Carrier>(value);
    }
    // The value read in the 32-bit form; refused when T cannot hold it.
    static T FromCarrier(Carrier value)
    {
        if constexpr (!std::is_same_v<T, Carrier>)
        {
            if (!std::in_range<T>(value))
                VX5BuiltInRaiseOutOfRange(std::to_wstring(value), 8 * sizeof(T));
        }
        return static_cast<T>(value);
    }
    static VX5XMLDataAny* MakeNode(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return new VX5XMLBool(value);
        else if constexpr (std::is_same_v<T, float>)
            return new VX5XMLFloat(value);
        else if constexpr (std::is_same_v<T, double>)
            return new VX5XMLDouble(value);
        else
            return new VX5XMLInt(static_cast<int32_t>(ToCarrier(value)));
    }
    static T ReadNode(const VX5XMLDataAny& node)
    {
        if constexpr (std::is_same_v<T, bool>)
            return node.GetBool();
        else if constexpr (std::is_same_v<T, float>)
            return node.GetFloat();
        else if constexpr (std::is_same_v<T, double>)
            return node.GetDouble();
        else
            return FromCarrier(static_cast<Carrier>(node.GetInt()));
    }
};

template <> class VX5BoundSerializer<int32_t> : public VX5BuiltInSerializer<int32_t>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

template <> class VX5BoundSerializer<uint32_t> : public VX5BuiltInSerializer<uint32_t>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

// The widths the C++ types have here are not those of documents: these travel as 32-bit integers.
template <> class VX5BoundSerializer<long> : public VX5BuiltInSerializer<long>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

template <> class VX5BoundSerializer<unsigned long> : public VX5BuiltInSerializer<unsigned long>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

template <> class VX5BoundSerializer<short> : public VX5BuiltInSerializer<short>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

template <> class VX5BoundSerializer<float> : public VX5BuiltInSerializer<float>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

template <> class VX5BoundSerializer<double> : public VX5BuiltInSerializer<double>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;
};

/*
 * A bool also has the flag form of a named option: the name alone, written only when the value
 * is true, and read as true wherever it stands in the line. An absent flag reads as its default,
 * or false without one.
 */
template <> class VX5BoundSerializer<bool> : public VX5BuiltInSerializer<bool>
{
public:
    using VX5BuiltInSerializer::VX5BuiltInSerializer;

protected:
    void DoAppendNamedParam(const std::wstring& name, std::wstring& line) override
    {
        if (!Object())
            return;
        line += L' ';
        line += name;
    }
    bool DoReadNamedParam(const std::wstring& name, SerializerKeyList& list) override
    {
        const SerializerKeyList::Position start = list.GetPosition();
        if (!FindName(name, list))
        {
            list.TrimTo(start);
            if (AssignDefault())
                return true;
            Object() = false;
            return false;
        }
        const SerializerKeyList::Position flag = list.GetPosition();
        list.NextUnmarked();
        Object() = true;
        list.MarkUsedFrom(flag);
        list.SetPosition(start);
        return true;
    }
};
