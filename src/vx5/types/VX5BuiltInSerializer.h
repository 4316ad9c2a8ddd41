// VX5BuiltInSerializer: the bound serializers of the built-in numbers and of bool.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/xml/VX5XMLBasicType.h"

#include <cstdint>
#include <string>
#include <type_traits>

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

/*
 * The bound serializer of a built-in value: 32-bit signed and unsigned integers, float, double
 * and bool. In a document it writes a typed value node (an unsigned value travels in a signed
 * 32-bit node, so 4294967295 shows as -1 in the document's text and reads back unchanged) and
 * reads any value node through its typed getter, so text and typed documents read alike. Its
 * text form, used by parameter lines, is that of VX5BuiltInToText.
 */
template <class T> class VX5BuiltInSerializer : public VX5BoundSerializerBase<T>
{
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, bool>,
                  "built-in serializers exist for 32-bit integers, float, double and bool");

public:
    using VX5BoundSerializerBase<T>::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override { text = VX5BuiltInToText(this->Object()); }
    void DoFromText(const std::wstring& text) override { VX5BuiltInFromText(text, this->Object()); }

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
    static VX5XMLDataAny* MakeNode(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return new VX5XMLBool(value);
        else if constexpr (std::is_same_v<T, float>)
            return new VX5XMLFloat(value);
        else if constexpr (std::is_same_v<T, double>)
            return new VX5XMLDouble(value);
        else
            return new VX5XMLInt(static_cast<int32_t>(value));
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
            return static_cast<T>(node.GetInt());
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
