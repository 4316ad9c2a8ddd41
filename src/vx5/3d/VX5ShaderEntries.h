// VX5ShaderEntries: reading the entries of shader files: whole scans, single words and flags, and the
// walk over every entry of a name.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"

#include <cstdint>
#include <string>

// The number of conversions ("%s", "%d", "%f", "%b") in a format.
uint32_t VX5CountConversions(const char* format);
// Whether the current child of node holds at least count values (or, without own values, count
// children).
bool VX5EntryHasValues(const VX5ConfigNode& node, uint32_t count);

// Scans the current child of node only when it holds a value for every conversion; false (the
// outputs untouched) otherwise.
template <class... Outputs>
bool VX5ScanWholeEntry(VX5ConfigNode& node, const char* format, Outputs*... outputs)
{
    if (!VX5EntryHasValues(node, VX5CountConversions(format)))
        return false;
    return node.Scan(format, outputs...) != 0;
}

// The first entry of the name: its value as a word, a whole number or a flag; false (the output
// untouched) when the entry is missing.
bool VX5ReadEntryWord(VX5ConfigNode& node, const char* name, std::string& word);
bool VX5ReadEntryInt(VX5ConfigNode& node, const char* name, int32_t& value);
bool VX5ReadEntryBool(VX5ConfigNode& node, const char* name, bool& value);

// The first entry of the name read as a word and turned into a value by parse, or as a whole
// number; field is left as it is when the entry is missing.
template <class Parse>
void VX5ReadEntryValue(VX5ConfigNode& node, const char* name, uint32_t& field, Parse parse)
{
    std::string word;
    if (VX5ReadEntryWord(node, name, word))
        field = parse(word);
}
void VX5ReadEntryUnsigned(VX5ConfigNode& node, const char* name, uint32_t& field);

// Calls visit with node for every entry of the name in file order, the cursor on it; visit may
// read the entry (through node's current child) but must not move node's cursor.
template <class Visit> void VX5ForEachEntry(VX5ConfigNode& node, const char* name, Visit visit)
{
    node.Rewind();
    while (node.NextChild(name))
    {
        VX5ConfigNode* entry = node.CurrentChild();
        visit(*entry);
    }
}
