// FastInfosetTrees: in-memory Fast Infoset documents and the every-kind tree of the codec's tests.
#include "support/FastInfosetTrees.h"

#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace
{
// The codec tests get their sample tree, in-memory reading and writing, and readable forms of the
// results from here. FastInfosetTreeOfEveryKind builds the tree, FastInfosetWrite and
// FastInfosetRead pass it through string streams, and FastInfosetDumpOf turns a tree into lines
// that can be compared with the peer's. The dump descends recursively: AppendDump handles
// elements, DumpValue picks the value's kind and DumpItems formats its items. The hexadecimal and
// bit helpers work on plain octet strings and need no tree.
VX5XMLAttribute* Attribute(const wchar_t* name, VX5XMLDataAny* value)
{
    return new VX5XMLAttribute(name, value);
}

VX5XMLCData* Text(const std::wstring& text)
{
    return new VX5XMLCData(text);
}

// One brigade of the scenario; the second brigade repeats most values of the first.
VX5XMLTree* Brigade(int32_t id, const wchar_t* owner, float x)
{
    // The numbers sit at the edges of their types: negative zero, infinity, the subnormals
    // 3.0e-39f and -2.5e-310, the smallest 64-bit and the largest 32-bit integer. The boolean
    // lists hold 20 and 5 items, neither a multiple of eight, so packing them into octets cannot
    // rely on full groups. NaN must stay out because it does not compare equal to itself.
    return new VX5XMLTree(
        L"brigade", Attribute(L"id", new VX5XMLInt(id)), Attribute(L"owner", Text(owner)),
        Attribute(L"speeds",
                  new VX5XMLFloatList({1.5f, -0.0f, 3.0e-39f, std::numeric_limits<float>::infinity()})),
        Attribute(L"flags",
                  new VX5XMLBoolList({true, false, true, true,  false, false, true, false, true, true,
                                      true, false, true, false, false, true,  true, false, true, false})),
        Text(L"\n\t\t"), new VX5XMLTree(L"position", new VX5XMLFloatList({x, -34.25f}), nullptr),
        Text(L"\n\t\t"), new VX5XMLTree(L"strength", new VX5XMLShortList({900, 880, -875}), nullptr),
        new VX5XMLTree(L"orders", Attribute(L"ready", new VX5XMLBool(id == 1)),
                       new VX5XMLBoolList({true, false, true, true, false}), nullptr),
        new VX5XMLTree(L"supply", new VX5XMLDoubleList({0.125, 1e300, -2.5e-310}), nullptr),
        new VX5XMLTree(L"clock", new VX5XMLLongList({86400000, std::numeric_limits<int64_t>::min()}),
                       nullptr),
        new VX5XMLTree(L"ids", new VX5XMLIntList({1, 2, std::numeric_limits<int32_t>::max()}), nullptr),
        new VX5XMLTree(L"single", new VX5XMLShort(-7), new VX5XMLInt(id), new VX5XMLLong(1ll << 40),
                       new VX5XMLFloat(0.75f), new VX5XMLDouble(0.1), new VX5XMLBool(true),
                       new VX5XMLBool(false), nullptr),
        Text(L"\n\t"), nullptr);
}
template <class T> std::string DumpItem(T item)
{
    // The longest result is the smallest 64-bit integer, 20 characters with its sign, plus the
    // terminator; a double needs 16 digits.
    char digits[24];
    // Bits, unlike decimal text, show every difference: 1.5f gives 3fc00000, and -0.0f gives
    // 80000000 where 0.0f gives 00000000. The leading zeros keep the width fixed.
    if constexpr (std::is_same_v<T, float>)
        std::snprintf(digits, sizeof digits, "%08x", std::bit_cast<uint32_t>(item));
    else if constexpr (std::is_same_v<T, double>)
        std::snprintf(digits, sizeof digits, "%016llx",
                      static_cast<unsigned long long>(std::bit_cast<uint64_t>(item)));
    else if constexpr (std::is_same_v<T, bool>)
        return item ? "true" : "false";
    else
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(item));
    return digits;
}

template <class T> std::string DumpItems(const char* kind, const std::vector<T>& items)
{
    std::string line = std::string("#") + kind + ":";
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i != 0)
            line += ' ';
        // With vector<bool> an element may be a proxy object in some standard libraries; the cast
        // makes DumpItem see a real bool and choose the true or false branch.
        line += DumpItem(static_cast<T>(items[i]));
    }
    return line;
}

std::string DumpValue(const VX5XMLDataAny& value)
{
    // A single value is dumped as a list of one, so a VX5XMLInt of 5 and a VX5XMLIntList holding
    // only 5 both give #int:5. The dump therefore cannot tell these two node types apart.
    if (const VX5XMLShort* v = value.AsShort())
        return DumpItems("short", std::vector<int16_t>{v->value});
    if (const VX5XMLInt* v = value.AsInt())
        return DumpItems("int", std::vector<int32_t>{v->value});
    if (const VX5XMLLong* v = value.AsLong())
        return DumpItems("long", std::vector<int64_t>{v->value});
    if (const VX5XMLFloat* v = value.AsFloat())
        return DumpItems("float", std::vector<float>{v->value});
    if (const VX5XMLDouble* v = value.AsDouble())
        return DumpItems("double", std::vector<double>{v->value});
    if (const VX5XMLBool* v = value.AsBool())
        return DumpItems("boolean", std::vector<bool>{v->value});
    if (const VX5XMLShortList* v = value.AsShortList())
        return DumpItems("short", v->items);
    if (const VX5XMLIntList* v = value.AsIntList())
        return DumpItems("int", v->items);
    if (const VX5XMLLongList* v = value.AsLongList())
        return DumpItems("long", v->items);
    if (const VX5XMLFloatList* v = value.AsFloatList())
        return DumpItems("float", v->items);
    if (const VX5XMLDoubleList* v = value.AsDoubleList())
        return DumpItems("double", v->items);
    if (const VX5XMLBoolList* v = value.AsBoolList())
        return DumpItems("boolean", v->items);
    // Whatever is not a typed value is written as text after an opening quote. There is no closing
    // quote: the value runs to the end of the line, which is why line breaks inside it must be
    // escaped.
    std::string line = "\"";
    const OwnedPtr<std::wstring> text = value.GetText();
    for (const wchar_t c : *text)
    {
        // The backslash is doubled so that a text holding a backslash and the letter n differs
        // from one holding a line feed.
        if (c == L'\\')
            line += "\\\\";
        else if (c == L'\t')
            line += "\\t";
        else if (c == L'\n')
            line += "\\n";
        else if (c == L'\r')
            line += "\\r";
        else if (c < 0x20)
        {
            // Other control characters become two hexadecimal digits, so U+0001 is written as
            // \x01.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
            line += escaped;
        }
        else
            VX5AppendUTF8(c, line);
    }
    return line;
}

void AppendDump(const VX5XMLTree& element, std::string& out)
{
    // Opening and closing lines carry the nesting without indentation: an element a holding an
    // empty b gives the lines (a, (b, ) and ).
    out += '(';
    out += VX5ToNarrow(element.GetName());
    out += '\n';
    for (const auto& [name, value] : element.GetAttributes())
    {
        out += '@';
        out += VX5ToNarrow(name);
        out += '=';
        out += DumpValue(*value);
        out += '\n';
    }
    for (const VX5XMLElement* child : element.GetChildren())
    {
        // Elements recurse and write their own lines; a child that is neither an element nor a
        // value adds nothing to the dump.
        if (const VX5XMLTree* tree = child->AsTree())
            AppendDump(*tree, out);
        else if (const VX5XMLDataAny* value = child->AsDataAny())
        {
            out += DumpValue(*value);
            out += '\n';
        }
    }
    out += ")\n";
}
} // namespace

std::string FastInfosetDumpOf(const VX5XMLTree& tree)
{
    std::string out;
    AppendDump(tree, out);
    return out;
}

std::string FastInfosetWrite(const VX5XMLTree& tree)
{
    std::ostringstream out(std::ios::binary);
    tree.WriteFastInfoset(out);
    return out.str();
}

std::unique_ptr<VX5XMLTree> FastInfosetRead(const std::string& document)
{
    std::istringstream in(document, std::ios::binary);
    // The tree is owned before reading begins, so a partly read one is freed if ReadFastInfoset
    // throws.
    auto tree = std::make_unique<VX5XMLTree>();
    tree->ReadFastInfoset(in);
    return tree;
}

std::unique_ptr<VX5XMLTree> FastInfosetTreeOfEveryKind()
{
    // The 40 pieces come to 1110 characters: ten of 27 and thirty of 28.
    std::wstring longText;
    for (int i = 0; i < 40; ++i)
        longText += L"line " + std::to_wstring(i) + L" of the long report; ";
    std::vector<int32_t> manyInts;
    // The hundred values are all different and rise from -300000 to 483981, turning positive at i
    // = 38, where the value is 922.
    for (int32_t i = 0; i < 100; ++i)
        manyInts.push_back(i * 7919 - 300000);
    // The text "5" and the integer 5 appear side by side, as attributes and as children, so a
    // codec that confuses text with typed values changes the tree. In the element five the integer
    // also separates two equal texts that would otherwise be adjacent. The note mixes characters
    // of one, two and three UTF-8 octets with signs that XML text would have to escape.
    return std::make_unique<VX5XMLTree>(
        L"scenario", Attribute(L"name", Text(L"Ford of Aldermoor")),
        Attribute(L"seed", new VX5XMLInt(20240611)), Attribute(L"empty", Text(L"")),
        Attribute(L"ratio", new VX5XMLFloat(0.75f)), Attribute(L"big", new VX5XMLLong(-1)),
        Attribute(L"flag", new VX5XMLBool(true)), Attribute(L"small", new VX5XMLShort(-7)),
        Attribute(L"exact", new VX5XMLDouble(0.1)), Attribute(L"five", Text(L"5")),
        Attribute(L"fiveInt", new VX5XMLInt(5)), Attribute(L"strengths", new VX5XMLShortList({1, 2, 3})),
        Attribute(L"clocks", new VX5XMLLongList({4, 5})),
        Attribute(L"ranges", new VX5XMLDoubleList({0.5, 0.25})),
        Attribute(L"marks", new VX5XMLIntList(manyInts)), Text(L"\n\t"), Brigade(1, L"north", 120.5f),
        Text(L"\n\t"), Brigade(2, L"south", 98.0f), Text(L"\n\t"),
        new VX5XMLTree(L"note", Attribute(L"lang", Text(L"de")),
                       Text(L"Über den Pass, durch Schnee; 前进 — vorwärts. <hold> & wait"), nullptr),
        new VX5XMLTree(L"report", Text(longText), new VX5XMLTree(L"break"), Text(longText), nullptr),
        new VX5XMLTree(L"empty"), new VX5XMLTree(L"five", Text(L"5"), new VX5XMLInt(5), Text(L"5"), nullptr),
        new VX5XMLTree(L"marks", new VX5XMLIntList(manyInts), nullptr), Text(L"\n"), nullptr);
}

std::string FastInfosetHex(const std::string& octets)
{
    std::string text;
    // Unsigned octets keep the shift within 0 to 15: E0 splits into 14 and 0. With a signed char
    // it would be negative and index outside the digit string.
    for (unsigned char c : octets)
    {
        if (!text.empty())
            text += ' ';
        text += "0123456789ABCDEF"[c >> 4];
        text += "0123456789ABCDEF"[c & 15];
    }
    return text;
}

std::string FastInfosetOctetsOfBits(const std::string& bits)
{
    std::string octets;
    uint32_t octet = 0;
    uint32_t count = 0;
    for (char c : bits)
    {
        if (c == ' ')
            continue;
        if (c != '0' && c != '1')
            throw std::invalid_argument("bits are written as 0 and 1");
        // The first bit written ends up as the highest: "0011 1100" gives the octet 3C.
        octet = (octet << 1) | (c == '1' ? 1u : 0u);
        if (++count == 8)
        {
            octets += static_cast<char>(octet);
            octet = 0;
            count = 0;
        }
    }
    // Leftover bits move to the top of the last octet: "101" is 5, shifted left by 5 to give A0.
    // An input without bits gives an empty string.
    if (count != 0)
        octets += static_cast<char>(octet << (8 - count));
    return octets;
}
