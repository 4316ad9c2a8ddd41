// VX5ShaderEntries: counting conversions and values, and the single-entry reads.
#include "vx5/3d/VX5ShaderEntries.h"

// Guards and reads single entries of a configuration node: the named reads first move the node's
// cursor to the child, and the number of conversions in a format tells how many values a scan
// needs.
uint32_t VX5CountConversions(const char* format)
{
    uint32_t count = 0;
    for (const char* p = format; p != nullptr && *p != '\0'; ++p)
    {
        if (p[0] == '%' && p[1] != '\0')
        {
            ++count;
            ++p;
        }
    }
    return count;
}

bool VX5EntryHasValues(const VX5ConfigNode& node, uint32_t count)
{
    const VX5ConfigNode* entry = node.CurrentChild();
    if (entry == nullptr)
        return false;
    // Own values win over children: an entry with 2 values and 5 children fails a count of 3.
    if (entry->GetValueCount() != 0)
        return entry->GetValueCount() >= count;
    return entry->GetChildren().size() >= count;
}

bool VX5ReadEntryWord(VX5ConfigNode& node, const char* name, std::string& word)
{
    return node.FirstChild(name) && node.ReadChildString(word);
}

bool VX5ReadEntryInt(VX5ConfigNode& node, const char* name, int32_t& value)
{
    return node.FirstChild(name) && node.ReadChildInts(&value, 1);
}

bool VX5ReadEntryBool(VX5ConfigNode& node, const char* name, bool& value)
{
    return node.FirstChild(name) && node.ReadChildBool(value);
}

void VX5ReadEntryUnsigned(VX5ConfigNode& node, const char* name, uint32_t& field)
{
    int32_t value = 0;
    // A stored -1 becomes 4294967295; a missing entry leaves field alone.
    if (VX5ReadEntryInt(node, name, value))
        field = static_cast<uint32_t>(value);
}
