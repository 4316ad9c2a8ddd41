// XMLTreeDump: writes the one-line picture of a tree.
#include "support/XMLTreeDump.h"

#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Pictures a tree by recursion: an element writes its name, attributes and children, and a value
// node ends the descent with its text. The kind of a value is found by trying the node's casts in
// turn, the first non-null one giving the name. A value that matches none shows as "Value", and a
// node that is neither value nor element as "?".
const wchar_t* KindName(const VX5XMLElement& node)
{
    if (node.AsShort())
        return L"Short";
    if (node.AsInt())
        return L"Int";
    if (node.AsLong())
        return L"Long";
    if (node.AsFloat())
        return L"Float";
    if (node.AsDouble())
        return L"Double";
    if (node.AsBool())
        return L"Bool";
    if (node.AsShortList())
        return L"ShortList";
    if (node.AsIntList())
        return L"IntList";
    if (node.AsLongList())
        return L"LongList";
    if (node.AsFloatList())
        return L"FloatList";
    if (node.AsDoubleList())
        return L"DoubleList";
    if (node.AsBoolList())
        return L"BoolList";
    return L"Value";
}

// Character data is caught first because KindName has no case for it and would call it "Value".
std::wstring ValueDump(const VX5XMLDataAny& value)
{
    if (value.AsCData())
        return L"\"" + *value.GetText() + L"\"";
    return std::wstring(KindName(value)) + L":" + *value.GetText();
}
} // namespace

// An element "a" with an integer attribute v of 5, a text x and an empty child "b" gives
// a{v=Int:5}("x" b()). The parentheses stay even without children.
std::wstring XMLTreeDump(const VX5XMLElement& node)
{
    if (const VX5XMLDataAny* value = node.AsDataAny())
        return ValueDump(*value);
    const VX5XMLTree* element = node.AsTree();
    if (!element)
        return L"?";
    std::wstring out = element->GetName();
    if (!element->GetAttributes().empty())
    {
        out += L'{';
        bool first = true;
        for (const auto& [name, value] : element->GetAttributes())
        {
            if (!first)
                out += L';';
            first = false;
            out += name.GetText() + L"=" + ValueDump(*value);
        }
        out += L'}';
    }
    out += L'(';
    bool first = true;
    for (const VX5XMLElement* child : element->GetChildren())
    {
        if (!first)
            out += L' ';
        first = false;
        out += XMLTreeDump(*child);
    }
    out += L')';
    return out;
}
