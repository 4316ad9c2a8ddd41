// VX5StringTableKeySerializer: an integer string index saved as the name of its entry in a string table.
#pragma once

#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5StringSerializer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstdint>
#include <string>

/*
 Binds a string index (not owned) to a table: saving writes the entry's name (GetName), loading
 turns the name back into the index (FindIndex). Index 0 and the empty name stand for each other,
 and as the default they are left out on saving and set first on loading, so that an absent
 element reads as 0. A name the table does not hold fails the load with the table's own error
 ("Could not find the specified string.").
*/
class VX5StringTableKeySerializer
{
public:
    VX5StringTableKeySerializer(const VX5Language& table, uint32_t& index) : m_table(table), m_index(index) {}

    // One child of that name holding the entry's name; nothing for index 0.
    void SaveChild(const std::wstring& name, VX5XMLTree& element) const
    {
        if (m_index == 0)
            return;
        std::wstring key = VX5ToWide(m_table.GetName(m_index));
        Text().Bind(key)->SaveChild(name, element);
    }
    // Index 0, then the name of the last child of that name looked up (absent: the empty name).
    void LoadChildren(const std::wstring& name, const VX5XMLTree& element) const
    {
        m_index = 0;
        std::wstring key;
        Text().Bind(key)->LoadChildren(name, element);
        m_index = m_table.FindIndex(VX5ToNarrow(key));
    }

private:
    // The empty name as the default, so that it is neither written nor needed.
    static VX5Serializer<std::wstring> Text()
    {
        VX5Serializer<std::wstring> serializer;
        serializer.SetDefault(std::wstring());
        return serializer;
    }

    const VX5Language& m_table;
    uint32_t& m_index;
};
