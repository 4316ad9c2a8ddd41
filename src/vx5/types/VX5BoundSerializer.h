// VX5BoundSerializer: the serializer bound to one object of T, with the common behaviour of its operations.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/types/SerializerKeyList.h"
#include "vx5/types/VX5BoundSerializerABC.h"
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"
#include "vx5/types/VX5Serializer.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

/*
 * The bound serializer of T: the object (not owned: the bound object or an accessor's value)
 * and an owned copy of the serializer it was bound from, which supplies the default and any
 * extra fields. Its operations work through the text form (DoToText, DoFromText), which this
 * base does not have: a type with a text form overrides those two, a class stored in XML
 * overrides DoSave and DoLoad with its own routines, a command class DoAppendParam and
 * DoReadNextParam.
 *
 * Defaults: saving an attribute, a child or a named option writes nothing for an object equal
 * to the default; loading them assigns the default first, so an absent one gets it back.
 * Positional parameters are always written, and a positional read at the end of the list takes
 * the default, so a written line always reads back and shorter lines still read.
 */
template <class T> class VX5BoundSerializerBase : public VX5BoundSerializerABC
{
public:
    // The accessor may be null.
    VX5BoundSerializerBase(T* object, std::unique_ptr<VX5Serializer<T>> serializer,
                           std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerABC(std::move(accessor)), m_object(object), m_serializer(std::move(serializer))
    {
    }

    virtual T* GetObject() const { return m_object; }

protected:
    T& Object() const { return *m_object; }
    // The serializer copy, with the default and the extra fields of T's serializer.
    const VX5Serializer<T>& GetSerializer() const { return *m_serializer; }
    bool EqualsDefault() const { return m_serializer->EqualsDefault(*m_object); }
    // Copies the default into the object; false without a default.
    bool AssignDefault() const { return m_serializer->AssignDefault(*m_object); }

    void DoToText(std::wstring&) override { VX5_THROW(VX5Exception, L"Could not serialize"); }
    void DoFromText(const std::wstring&) override { VX5_THROW(VX5Exception, L"Could not serialize"); }

    // The text form as the element's character data.
    void DoSave(VX5XMLTree& element) override
    {
        std::wstring text;
        DoToText(text);
        element.AddChild(new VX5XMLCData(text));
    }
    // Reads the first child when it is a value; anything else leaves the object as it is.
    void DoLoad(const VX5XMLTree& element) override
    {
        if (const VX5XMLDataAny* value = FirstValue(element))
            DoFromText(*value->GetText());
    }

    void DoSaveAttribute(const std::wstring& name, VX5XMLTree& element) override
    {
        if (EqualsDefault())
            return;
        std::wstring text;
        DoToText(text);
        element.SetAttribute(name, new VX5XMLCData(text));
    }
    bool DoLoadAttribute(const std::wstring& name, const VX5XMLTree& element) override
    {
        const bool defaulted = AssignDefault();
        const VX5XMLDataAny* value = element.GetAttribute(name);
        if (value == nullptr)
            return defaulted;
        DoFromText(*value->GetText());
        return true;
    }

    // A new child saved into, then named: the name holds even when the save copied a whole
    // element into it.
    void DoSaveChild(const std::wstring& name, VX5XMLTree& element) override
    {
        if (EqualsDefault())
            return;
        auto* child = new VX5XMLTree;
        element.AddChild(child);
        DoSave(*child);
        child->SetName(name);
    }
    // Loads every child of exactly that name in document order: the last one wins.
    bool DoLoadChildren(const std::wstring& name, const VX5XMLTree& element) override
    {
        bool found = AssignDefault();
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child != nullptr && child->GetName() == name)
            {
                DoLoad(*child);
                found = true;
            }
        }
        return found;
    }

    void DoAppendParam(std::wstring& line) override
    {
        std::wstring text;
        DoToText(text);
        SerializerAppendParamText(line, text);
    }
    // The token at the cursor through the text form, then that token consumed. At the end of
    // the list the default is taken; without one the read raises.
    void DoReadNextParam(SerializerKeyList& list) override
    {
        if (TakeDefaultAtEnd(list))
            return;
        const SerializerKeyList::Position start = list.GetPosition();
        DoFromText(list.Current());
        list.NextUnmarked();
        list.MarkUsedFrom(start);
    }
    // The name and the value, nothing for a value equal to the default. A value that fails to
    // write leaves the line as it was.
    void DoAppendNamedParam(const std::wstring& name, std::wstring& line) override
    {
        if (EqualsDefault())
            return;
        const size_t length = line.size();
        try
        {
            line += L' ';
            line += name;
            DoAppendParam(line);
        }
        catch (...)
        {
            line.resize(length);
            throw;
        }
    }
    // The first available token equal to the name, and the value after it; both consumed, the
    // cursor back where it was (past what was consumed). A missing name takes the default.
    bool DoReadNamedParam(const std::wstring& name, SerializerKeyList& list) override
    {
        const SerializerKeyList::Position start = list.GetPosition();
        if (!FindName(name, list))
        {
            list.TrimTo(start);
            if (AssignDefault())
                return true;
            VX5_THROW(VX5ExceptionUnexpectedEndOfParams, VX5UnexpectedEndOfParamsText());
        }
        const SerializerKeyList::Position nameToken = list.GetPosition();
        list.NextUnmarked();
        // A name without a value is an error even when the option has a default.
        if (list.AtEnd())
            VX5_THROW(VX5ExceptionUnexpectedEndOfParams, VX5UnexpectedEndOfParamsText());
        DoReadNextParam(list);
        list.MarkUsedFrom(nameToken);
        list.SetPosition(start);
        return true;
    }

    // At the end of the list: takes the default and answers true, or raises without one.
    // Elsewhere answers false.
    bool TakeDefaultAtEnd(SerializerKeyList& list) const
    {
        if (!list.AtEnd())
            return false;
        if (AssignDefault())
            return true;
        VX5_THROW(VX5ExceptionUnexpectedEndOfParams, VX5UnexpectedEndOfParamsText());
    }
    // Rewinds and moves the cursor to the first available token equal to name; false when none.
    static bool FindName(const std::wstring& name, SerializerKeyList& list)
    {
        list.Rewind();
        while (!list.AtEnd() && list.Current() != name)
            list.NextUnmarked();
        return !list.AtEnd();
    }
    // The element's first child when it is a value node, else null.
    static const VX5XMLDataAny* FirstValue(const VX5XMLTree& element)
    {
        if (element.GetChildren().empty())
            return nullptr;
        return element.GetChildren().front()->AsDataAny();
    }

private:
    T* m_object;
    std::unique_ptr<VX5Serializer<T>> m_serializer;
};

// The bound serializer that Bind makes. Types specialise it (deriving VX5BoundSerializerBase,
// VX5BuiltInSerializer or VX5BoundSerializerEnum) to override what they need; a type without a
// specialisation has no text form and raises "Could not serialize".
template <class T> class VX5BoundSerializer : public VX5BoundSerializerBase<T>
{
    // A number without a built-in serializer would compile and then fail at run time.
    static_assert(!std::is_arithmetic_v<T>,
                  "numbers are serialized as int32_t, uint32_t, long, unsigned long, "
                  "short, float, double or bool");

public:
    using VX5BoundSerializerBase<T>::VX5BoundSerializerBase;
};

template <class T> std::unique_ptr<VX5BoundSerializer<T>> VX5SerializerBase<T>::Bind(T& object) const
{
    auto copy = std::make_unique<VX5Serializer<T>>(static_cast<const VX5Serializer<T>&>(*this));
    return std::make_unique<VX5BoundSerializer<T>>(&object, std::move(copy), nullptr);
}

template <class T>
template <class C>
std::unique_ptr<VX5BoundSerializer<T>>
VX5SerializerBase<T>::Bind(VX5PropertySerializerBase<T, C>* accessor) const
{
    std::unique_ptr<VX5PropertySerializerABC> owned(accessor);
    auto copy = std::make_unique<VX5Serializer<T>>(static_cast<const VX5Serializer<T>&>(*this));
    return std::make_unique<VX5BoundSerializer<T>>(&accessor->value, std::move(copy), std::move(owned));
}

// The value types every routine uses have their bound serializers with this one.
#include "vx5/types/VX5BuiltInSerializer.h"
#include "vx5/types/VX5StringSerializer.h"
#include "vx5/types/VX5VectorSerializer.h"
#include "vx5/types/VX5XMLTreeSerializer.h"
