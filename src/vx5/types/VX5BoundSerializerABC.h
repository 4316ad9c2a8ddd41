// VX5BoundSerializerABC: the non-template base of every serializer bound to one object.
#pragma once

#include "vx5/types/VX5PropertySerializer.h"

#include <memory>
#include <string>
#include <utility>

class VX5XMLTree;
class SerializerKeyList;

/*
 * A serializer bound to one object (or to a property accessor's copy of it), made by Bind for
 * one operation and destroyed right after. It writes the object as text, into an XML element,
 * as an attribute or a named child, or as command parameters, and reads it back the same ways.
 *
 * Callers use the entry points only. Every save fetches the accessor's value through the getter
 * first; each load that took something stores it through the setter afterwards. A load reads
 * into the accessor's value whatever the object held before: it does not ask the getter, so a
 * property whose current value cannot be read (an index whose name is gone) still loads. Only
 * LoadFrom, which stores even when the element held nothing to read, fetches first, so that it
 * stores the property's own value back; when that fetch fails, it loads from an empty value.
 * Without an accessor those steps are skipped. The virtual operations behind them are what
 * bound serializers of a type override; VX5BoundSerializerBase gives them their common
 * behaviour.
 *
 * Owns its accessor; never owns the object.
 */
class VX5BoundSerializerABC
{
public:
    // The accessor may be null.
    explicit VX5BoundSerializerABC(std::unique_ptr<VX5PropertySerializerABC> accessor)
        : m_accessor(std::move(accessor))
    {
    }
    VX5BoundSerializerABC(const VX5BoundSerializerABC&) = delete;
    VX5BoundSerializerABC& operator=(const VX5BoundSerializerABC&) = delete;
    virtual ~VX5BoundSerializerABC() = default;

    // The object's text form.
    void ToText(std::wstring& text);
    void FromText(const std::wstring& text);
    // Writes the object into the element itself (character data, or the members of a class).
    void SaveTo(VX5XMLTree& element);
    void LoadFrom(const VX5XMLTree& element);
    // An attribute of the element.
    void SaveAttribute(const std::wstring& name, VX5XMLTree& element);
    void LoadAttribute(const std::wstring& name, const VX5XMLTree& element);
    // Child elements of that name.
    void SaveChild(const std::wstring& name, VX5XMLTree& element);
    void LoadChildren(const std::wstring& name, const VX5XMLTree& element);
    // A positional command parameter appended to the line (after a blank) or read from the list.
    void AppendParam(std::wstring& line);
    void ReadNextParam(SerializerKeyList& list);
    // A named command option: the name, then the value.
    void AppendNamedParam(const std::wstring& name, std::wstring& line);
    void ReadNamedParam(const std::wstring& name, SerializerKeyList& list);

    VX5PropertySerializerABC* GetAccessor() const { return m_accessor.get(); }

protected:
    virtual void DoToText(std::wstring& text) = 0;
    virtual void DoFromText(const std::wstring& text) = 0;
    virtual void DoSave(VX5XMLTree& element) = 0;
    virtual void DoLoad(const VX5XMLTree& element) = 0;
    virtual void DoSaveAttribute(const std::wstring& name, VX5XMLTree& element) = 0;
    // Answers whether something was loaded or defaulted.
    virtual bool DoLoadAttribute(const std::wstring& name, const VX5XMLTree& element) = 0;
    virtual void DoSaveChild(const std::wstring& name, VX5XMLTree& element) = 0;
    // Answers whether something was loaded or defaulted.
    virtual bool DoLoadChildren(const std::wstring& name, const VX5XMLTree& element) = 0;
    virtual void DoAppendParam(std::wstring& line) = 0;
    virtual void DoReadNextParam(SerializerKeyList& list) = 0;
    virtual void DoAppendNamedParam(const std::wstring& name, std::wstring& line) = 0;
    // Answers whether something was read or defaulted.
    virtual bool DoReadNamedParam(const std::wstring& name, SerializerKeyList& list) = 0;

private:
    void Fetch();
    // Fetch for a load, which a getter that fails does not stop.
    void FetchUnchangedValue();
    void Store();

    std::unique_ptr<VX5PropertySerializerABC> m_accessor;
};
