// VX5PolymorphicRegistry: the classes a polymorphic member may hold, by registered name and by run-time type.
#pragma once

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5CommonSerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

// The readable name of a run-time type, for messages.
std::wstring VX5RunTimeTypeName(const std::type_info& type);

/*
 * The registry that the serializer of a polymorphic list carries: one factory entry per
 * concrete class under its name (names compare exactly), and for each class the name it is
 * written under (the latest registered). Each item is saved as an element named by its class's
 * name holding the item's members, and re-created from such an element by that name.
 *
 * Copies clone the entries. The registry's own entries are never bound: every item is saved and
 * loaded through a fresh clone, so no entry refers to an object after its operation.
 */
template <class B> class VX5PolymorphicRegistry
{
public:
    // listName names the container in messages ("VX5PtrList<T>").
    explicit VX5PolymorphicRegistry(const std::wstring& listName) : m_listName(listName) {}
    VX5PolymorphicRegistry(const VX5PolymorphicRegistry& other)
        : m_listName(other.m_listName), m_types(other.m_types)
    {
        for (const auto& [name, entry] : other.m_names)
            m_names.emplace(name, std::unique_ptr<VX5CommonSerializerBase<B>>(entry->Clone()));
    }
    VX5PolymorphicRegistry& operator=(const VX5PolymorphicRegistry& other)
    {
        VX5PolymorphicRegistry copy(other);
        std::swap(m_listName, copy.m_listName);
        std::swap(m_names, copy.m_names);
        std::swap(m_types, copy.m_types);
        return *this;
    }

    // Registers class T under name. Raises VX5Exception when the name is taken (the first entry
    // stays). A class registered under a second name is written under the later one.
    template <class T> void Register(const VX5Serializer<T>& prototype, const std::wstring& name)
    {
        if (m_names.count(name) != 0)
            VX5_THROW(VX5Exception, L"Serializer named '" + name + L"' already mapped to VX5Serializer<" +
                                        m_listName + L">");
        m_names.emplace(name, std::make_unique<VX5CommonSerializer<T, B>>(prototype));
        m_types[std::type_index(typeid(T))] = name;
    }

    // The entry registered under name, or null.
    const VX5CommonSerializerBase<B>* FindByName(const std::wstring& name) const
    {
        const auto found = m_names.find(name);
        return found == m_names.end() ? nullptr : found->second.get();
    }

    // Appends an element named by the item's class holding the item's members. Raises
    // VX5Exception when the item's class (its most derived one) is not registered.
    void SaveItem(B& item, VX5XMLTree& element) const
    {
        const auto type = m_types.find(std::type_index(typeid(item)));
        if (type == m_types.end())
            VX5_THROW(VX5Exception, m_listName + L" contains a type (" + VX5RunTimeTypeName(typeid(item)) +
                                        L") that is not mapped in the serializer.");
        std::unique_ptr<VX5CommonSerializerBase<B>> entry(m_names.at(type->second)->Clone());
        auto child = std::make_unique<VX5XMLTree>();
        child->SetName(type->second);
        entry->Bind(&item)->SaveTo(*child);
        element.AddChild(child.release());
    }
    // A new object of the class that the child's name registers, loaded from the child; null for
    // a name not registered.
    std::unique_ptr<B> LoadItem(const VX5XMLTree& child) const
    {
        const VX5CommonSerializerBase<B>* registered = FindByName(child.GetName());
        if (registered == nullptr)
            return nullptr;
        std::unique_ptr<VX5CommonSerializerBase<B>> entry(registered->Clone());
        std::unique_ptr<B> object(entry->Create());
        entry->Bind(object.get())->LoadFrom(child);
        return object;
    }

private:
    std::wstring m_listName;
    std::map<std::wstring, std::unique_ptr<VX5CommonSerializerBase<B>>> m_names;
    std::map<std::type_index, std::wstring> m_types;
};
