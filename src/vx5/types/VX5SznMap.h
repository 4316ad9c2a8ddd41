// VX5SznMap: the adapter through which an ordered map is saved as one child element per entry.
#pragma once

#include "vx5/types/VX5BoundSerializer.h"

#include <memory>
#include <string>

/*
 * Wraps a standard ordered map from K to V for one save or load, with the name of the attribute
 * that carries each entry's key; it owns nothing. Saved as children under a name N, each entry
 * (in ascending key order) is one child element N, directly in the element, holding what the
 * value writes into it and the key's text in the key attribute. Loading empties the map and
 * reads every child N. A map has no text form and no parameter form.
 */
template <class M> class VX5SznMap
{
public:
    VX5SznMap(M& target, const std::wstring& keyAttribute) : map(&target), keyAttributeName(keyAttribute) {}

    M* map;
    std::wstring keyAttributeName;
};

template <class M> class VX5BoundSerializer<VX5SznMap<M>> : public VX5BoundSerializerBase<VX5SznMap<M>>
{
public:
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;
    using VX5BoundSerializerBase<VX5SznMap<M>>::VX5BoundSerializerBase;

protected:
    // Raises VX5Exception when a value writes an attribute of the key attribute's name.
    void DoSaveChild(const std::wstring& name, VX5XMLTree& element) override
    {
        const std::wstring& keyName = this->Object().keyAttributeName;
        for (auto& [key, value] : *this->Object().map)
        {
            auto entry = std::make_unique<VX5XMLTree>();
            entry->SetName(name);
            VX5Serializer<Value>().Bind(value)->SaveTo(*entry);
            Key keyCopy = key;
            std::wstring keyText;
            VX5Serializer<Key>().Bind(keyCopy)->ToText(keyText);
            if (entry->GetAttribute(keyName) != nullptr)
                VX5_THROW(VX5Exception, L"Attempted to set attribute for key named '" + keyName +
                                            L"' but the type being serialized already used an attribute with "
                                            L"the same name!");
            entry->SetAttribute(keyName, new VX5XMLCData(keyText));
            element.AddChild(entry.release());
        }
    }
    // Raises VX5Exception for an entry without the key attribute and for a key read twice; the
    // entries loaded before stay.
    bool DoLoadChildren(const std::wstring& name, const VX5XMLTree& element) override
    {
        M& map = *this->Object().map;
        const std::wstring& keyName = this->Object().keyAttributeName;
        map.clear();
        bool found = false;
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child == nullptr || child->GetName() != name)
                continue;
            const VX5XMLDataAny* keyValue = child->GetAttribute(keyName);
            if (keyValue == nullptr)
                VX5_THROW(VX5Exception, L"Key named '" + name +
                                            L"' was expected to have an attribute named '" + keyName + L"'.");
            const std::wstring keyText = *keyValue->GetText();
            Key key{};
            VX5Serializer<Key>().Bind(key)->FromText(keyText);
            if (map.find(key) != map.end())
                VX5_THROW(VX5Exception, L"Key named '" + name + L"' with attribute " + keyName + L"='" +
                                            keyText + L"' is a duplicate!");
            Value& value = map.try_emplace(key).first->second;
            VX5Serializer<Value>().Bind(value)->LoadFrom(*child);
            found = true;
        }
        return found;
    }
};
