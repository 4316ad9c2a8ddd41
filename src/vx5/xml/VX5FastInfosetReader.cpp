// VX5FastInfosetReader: the document, element, attribute and value decoding of Fast Infoset documents.
#include "vx5/xml/VX5FastInfosetReader.h"

#include "vx5/VX5BitStream.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
// Makes, in the arena, a copy of a value met before; each table entry carries the one for its kind,
// so that a value repeated by index is copied without asking its kind again.
using FICopyValue = VX5XMLDataAny* (*)(const VX5XMLDataAny& value, VX5XMLNodeArena& arena);

template <class Node> VX5XMLDataAny* FICopySingle(const VX5XMLDataAny& value, VX5XMLNodeArena& arena)
{
    return arena.Make<Node>(static_cast<const Node&>(value).value);
}

template <class Node> VX5XMLDataAny* FICopyList(const VX5XMLDataAny& value, VX5XMLNodeArena& arena)
{
    return arena.Make<Node>(static_cast<const Node&>(value).items);
}

// A text read into this document lends its copy again; any other (the placeholder entry) is copied.
VX5XMLDataAny* FICopyText(const VX5XMLDataAny& value, VX5XMLNodeArena& arena)
{
    const VX5XMLCDataText& text = static_cast<const VX5XMLCData&>(value).text;
    if (text.IsLent() && &VX5XMLNodeArena::LenderOf(text.data()) == &arena)
        return arena.Make<VX5XMLCData>(text.GetLent());
    return arena.Make<VX5XMLCData>(arena, text.View());
}

// A value table's entry: the value and how it is copied.
struct FIValueEntry
{
    const VX5XMLDataAny* value;
    FICopyValue copy;
};

// The reader's tables, created for one document. Every table has its placeholder entry 0 and
// grows in reading order. The value tables refer to nodes of the tree being read: those nodes
// stay alive until the document ends, the ones an attribute named twice replaces included.
struct FIReadVocabulary
{
    explicit FIReadVocabulary(VX5XMLNodeArena& treeArena) : arena(&treeArena)
    {
        localNames.push_back(&arena->Intern(std::wstring_view()));
        elementNames.push_back(0);
        attributeNames.push_back(0);
        attributeValues.push_back({&emptyText, FICopyText});
        contentChunks.push_back({&emptyText, FICopyText});
    }

    FIReadVocabulary(const FIReadVocabulary&) = delete;
    FIReadVocabulary& operator=(const FIReadVocabulary&) = delete;

    // Entry 0 of both value tables.
    const VX5XMLCData emptyText;
    // The local names, each the arena's one copy of its text, so that the elements and keys so
    // named share it without looking it up again.
    std::vector<const std::wstring*> localNames;
    // The qualified names, as the index of their local name: prefixes and namespaces are not
    // supported, so a qualified name is its local name alone.
    std::vector<uint32_t> elementNames;
    std::vector<uint32_t> attributeNames;
    std::vector<FIValueEntry> attributeValues;
    std::vector<FIValueEntry> contentChunks;
    // Values that a later attribute of the same name replaced, kept for the tables' sake.
    std::vector<std::unique_ptr<VX5XMLDataAny>> replacedValues;
    // The attributes of the element being read, by local-name index, before they go into it.
    std::vector<std::pair<uint32_t, std::unique_ptr<VX5XMLDataAny>>> pendingAttributes;
    // The octets of the value being read and their text; their room serves every value of the document.
    std::string octets;
    std::wstring text;
    // The local name being read literally, before it goes into its table.
    std::wstring literalName;
    // Where the elements read are made: the arena of the root.
    VX5XMLNodeArena* arena;
};

[[noreturn]] void RaiseMissingEntry(uint32_t index, size_t tableSize, const wchar_t* tableName)
{
    VX5_THROW(VX5XMLException, L"Fast Infoset document refers to entry " + std::to_wstring(index) +
                                   L" of its " + tableName + L" table, which holds entries up to " +
                                   std::to_wstring(tableSize - 1) + L".");
}

// An index read from the document must name an entry its table already has.
template <class Entry>
const Entry& TableEntry(const std::vector<Entry>& table, uint32_t index, const wchar_t* tableName)
{
    if (index >= table.size())
        RaiseMissingEntry(index, table.size(), tableName);
    return table[index];
}

// The most octets of items made room for ahead of the ones actually read: a length read from the
// input is never trusted to size an allocation.
constexpr size_t kItemOctetsAhead = 64u * 1024u;

// Big-endian items of a fixed-size algorithm.
template <class T> T DecodeItem(const char* octets)
{
    using Bits =
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<Bits>((bits << 8) | static_cast<uint8_t>(octets[i]));
    return std::bit_cast<T>(bits);
}

// Reads count items into items, their octets straight into the items' own room, which grows with
// the octets that actually arrive; each item is then turned from its big-endian octets in place.
template <class T> void ReadItems(VX5BitStream& bits, uint64_t count, std::vector<T>& items)
{
    static_assert(std::is_trivially_copyable_v<T>);
    while (items.size() < count)
    {
        const size_t done = items.size();
        const size_t chunk =
            static_cast<size_t>(std::min<uint64_t>(count - done, kItemOctetsAhead / sizeof(T)));
        items.resize(done + chunk);
        bits.ReadOctets(reinterpret_cast<char*>(items.data() + done), chunk * sizeof(T));
    }
    for (T& item : items)
    {
        char octets[sizeof(T)];
        std::memcpy(octets, &item, sizeof(T));
        item = DecodeItem<T>(octets);
    }
}

// A value node made in the arena of the tree being read; deleting it runs its destructor only.
template <class Node, class... Arguments>
std::unique_ptr<VX5XMLDataAny> MakeValue(VX5XMLNodeArena& arena, Arguments&&... arguments)
{
    return std::unique_ptr<VX5XMLDataAny>(arena.Make<Node>(std::forward<Arguments>(arguments)...));
}

// One item gives the single kind, any other count the list kind.
template <class Single, class List, class T>
std::unique_ptr<VX5XMLDataAny> DecodeItems(VX5BitStream& bits, FIAlgorithm algorithm, uint64_t octetCount,
                                           VX5XMLNodeArena& arena, FICopyValue& copy)
{
    const uint64_t count = FIGetAlgorithmItemCount(algorithm, octetCount);
    bits.CheckOctetsLeft(octetCount);
    if (count == 1)
    {
        copy = FICopySingle<Single>;
        char octets[sizeof(T)];
        bits.ReadOctets(octets, sizeof(T));
        return MakeValue<Single>(arena, DecodeItem<T>(octets));
    }
    copy = FICopyList<List>;
    std::vector<T> items;
    ReadItems(bits, count, items);
    return MakeValue<List>(arena, std::move(items));
}

std::unique_ptr<VX5XMLDataAny> DecodeBooleans(VX5BitStream& bits, uint64_t octetCount, VX5XMLNodeArena& arena,
                                              FICopyValue& copy)
{
    const uint32_t unused = bits.ReadBits8(4);
    const uint64_t count = FIGetBooleanItemCount(octetCount, unused);
    if (octetCount == 1 && unused == 3)
    {
        copy = FICopySingle<VX5XMLBool>;
        std::unique_ptr<VX5XMLDataAny> single = MakeValue<VX5XMLBool>(arena, bits.ReadBit());
        bits.Align();
        return single;
    }
    copy = FICopyList<VX5XMLBoolList>;
    // The items grow with the bits that arrive; the count was checked against the input.
    std::unique_ptr<VX5XMLDataAny> made = MakeValue<VX5XMLBoolList>(arena);
    VX5XMLBoolList* list = made->AsBoolList();
    list->items.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
    for (uint64_t i = 0; i < count; ++i)
        list->items.push_back(bits.ReadBit());
    bits.Align();
    return made;
}

// A value node from a non-identifying string or index (attribute values on the first bit,
// character chunks on the third), recorded in table when the document says so.
std::unique_ptr<VX5XMLDataAny> FIGetValue(VX5BitStream& bits, std::vector<FIValueEntry>& table,
                                          const wchar_t* tableName, std::string& octets, std::wstring& text,
                                          VX5XMLNodeArena& arena)
{
    const FINonIdentifyingHeader header = FIGetNonIdentifyingHeader(bits);
    if (header.isIndex)
    {
        const FIValueEntry& entry = TableEntry(table, header.index, tableName);
        return std::unique_ptr<VX5XMLDataAny>(entry.copy(*entry.value, arena));
    }
    std::unique_ptr<VX5XMLDataAny> value;
    FICopyValue copy = FICopyText;
    if (!header.algorithm)
    {
        FIGetOctets(bits, header.octetCount, octets);
        VX5DecodeUTF8(octets, text);
        value = MakeValue<VX5XMLCData>(arena, arena, text);
    }
    else
    {
        switch (*header.algorithm)
        {
        case FIAlgorithm::Short:
            value = DecodeItems<VX5XMLShort, VX5XMLShortList, int16_t>(bits, *header.algorithm,
                                                                       header.octetCount, arena, copy);
            break;
        case FIAlgorithm::Int:
            value = DecodeItems<VX5XMLInt, VX5XMLIntList, int32_t>(bits, *header.algorithm, header.octetCount,
                                                                   arena, copy);
            break;
        case FIAlgorithm::Long:
            value = DecodeItems<VX5XMLLong, VX5XMLLongList, int64_t>(bits, *header.algorithm,
                                                                     header.octetCount, arena, copy);
            break;
        case FIAlgorithm::Float:
            value = DecodeItems<VX5XMLFloat, VX5XMLFloatList, float>(bits, *header.algorithm,
                                                                     header.octetCount, arena, copy);
            break;
        case FIAlgorithm::Double:
            value = DecodeItems<VX5XMLDouble, VX5XMLDoubleList, double>(bits, *header.algorithm,
                                                                        header.octetCount, arena, copy);
            break;
        case FIAlgorithm::Boolean:
            value = DecodeBooleans(bits, header.octetCount, arena, copy);
            break;
        }
    }
    if (header.addToTable)
        table.push_back({value.get(), copy});
    return value;
}

// A local name, literal or by index; a literal one becomes the local-name table's next entry.
// Answers the name's index in that table, which is known to hold it.
uint32_t ReadLocalName(VX5BitStream& bits, FIReadVocabulary& vocabulary)
{
    const std::optional<uint32_t> index = FIGetIdentifyingStringOrIndex(bits, vocabulary.literalName);
    if (index)
    {
        TableEntry(vocabulary.localNames, *index, L"local-name");
        return *index;
    }
    vocabulary.localNames.push_back(&vocabulary.arena->Intern(vocabulary.literalName));
    return static_cast<uint32_t>(vocabulary.localNames.size() - 1);
}

void ReadAttribute(VX5BitStream& bits, FIReadVocabulary& vocabulary)
{
    if (bits.ReadBit())
        VX5_THROW(VX5XMLException, L"Expected identification bit of 0 when reading attribute");
    if (bits.GetBitPosition() != FISecondBit)
        VX5_THROW(VX5XMLException, L"Expected to be reading second bit of a byte");
    uint32_t localName = 0;
    if (bits.PeekBits(4) == FITerminator)
    {
        bits.SkipBits(5); // 11110: a literal qualified name
        if (bits.ReadBit())
            VX5_THROW(VX5XMLException,
                      L"Attribute specified prefix component, which isn't currently supported");
        if (bits.ReadBit())
            VX5_THROW(VX5XMLException,
                      L"Attribute specified namespace-name component, which isn't currently supported");
        localName = ReadLocalName(bits, vocabulary);
        vocabulary.attributeNames.push_back(localName);
    }
    else
    {
        localName = TableEntry(vocabulary.attributeNames, FIGetIndex(bits), L"attribute-name");
        TableEntry(vocabulary.localNames, localName, L"local-name");
    }
    std::unique_ptr<VX5XMLDataAny> value =
        FIGetValue(bits, vocabulary.attributeValues, L"attribute-value", vocabulary.octets, vocabulary.text,
                   *vocabulary.arena);
    vocabulary.pendingAttributes.emplace_back(localName, std::move(value));
}

// Moves the attributes read into the element. A name given twice keeps its later value; the
// earlier one stays with the vocabulary, whose table may refer to it.
void StoreAttributes(VX5XMLTree& element, FIReadVocabulary& vocabulary)
{
    auto& pending = vocabulary.pendingAttributes;
    const auto& names = vocabulary.localNames;
    const auto byName = [&names](const auto& a, const auto& b) { return *names[a.first] < *names[b.first]; };
    // Writers that keep attributes in name order (ours does) need no sorting.
    if (!std::is_sorted(pending.begin(), pending.end(), byName))
        std::stable_sort(pending.begin(), pending.end(), byName);
    // Names given twice stand together now: the array is made for the names that stay.
    uint32_t kept = 0;
    for (size_t i = 0; i < pending.size(); ++i)
        kept += i + 1 == pending.size() || *names[pending[i + 1].first] != *names[pending[i].first];
    element.ReserveAttributes(kept);
    for (size_t i = 0; i < pending.size(); ++i)
    {
        const std::wstring& name = *names[pending[i].first];
        if (i + 1 < pending.size() && *names[pending[i + 1].first] == name)
            vocabulary.replacedValues.push_back(std::move(pending[i].second));
        else
            element.SetAttribute(*vocabulary.arena, name, pending[i].second.release());
    }
    pending.clear();
}

// An element's name and attributes; its identification bit 0 has been read.
void FIGetElementHeader(VX5BitStream& bits, FIReadVocabulary& vocabulary, VX5XMLTree& element)
{
    if (bits.GetBitPosition() != FISecondBit)
        VX5_THROW(VX5XMLException,
                  L"Expected to be reading the second bit of of a byte before decoding an element.");
    const bool hasAttributes = bits.ReadBit();
    const uint8_t form = bits.PeekBits(4);
    if (form == 0xE)
    {
        bits.SkipBits(4);
        VX5_THROW(VX5XMLException,
                  L"Namespace attributes are not currently supported for Fast Infoset documents.");
    }
    if (form == FITerminator)
    {
        bits.SkipBits(4); // a literal qualified name
        if (bits.ReadBit())
            VX5_THROW(VX5XMLException, L"Prefixes are not currently supported for Fast Infoset documents.");
        if (bits.ReadBit())
            VX5_THROW(VX5XMLException, L"Namespaces are not currently supported for Fast Infoset documents.");
        const uint32_t localName = ReadLocalName(bits, vocabulary);
        element.SetName(*vocabulary.arena, *vocabulary.localNames[localName]);
        vocabulary.elementNames.push_back(localName);
    }
    else
    {
        const uint32_t localName = TableEntry(vocabulary.elementNames, FIGetIndex(bits), L"element-name");
        element.SetName(*vocabulary.arena, *TableEntry(vocabulary.localNames, localName, L"local-name"));
    }
    if (!hasAttributes)
        return;
    while (bits.PeekBits(4) != FITerminator)
        ReadAttribute(bits, vocabulary);
    bits.SkipBits(4);
    StoreAttributes(element, vocabulary);
}

// The element to go on with after the next item of element's content: a child element just
// begun, or, when element ends, its parent (none for the root).
VX5XMLTree* FIGetNextContent(VX5BitStream& bits, FIReadVocabulary& vocabulary, VX5XMLTree& element,
                             const VX5XMLTree& root)
{
    auto ended = [&]() -> VX5XMLTree*
    {
        bits.SkipBits(4);
        return &element == &root ? nullptr : element.GetParent()->AsTree();
    };
    if (bits.PeekBits(4) == FITerminator)
        return ended();
    for (;;)
    {
        bits.Align();
        if (!bits.ReadBit())
        {
            VX5XMLNodeArena& arena = *vocabulary.arena;
            auto* child = arena.Make<VX5XMLTree>(arena);
            element.AddChild(child);
            FIGetElementHeader(bits, vocabulary, *child);
            return child;
        }
        if (!bits.ReadBit())
        {
            element.AddChild(
                FIGetValue(bits, vocabulary.contentChunks, L"content-chunk", vocabulary.octets, vocabulary.text,
                           *vocabulary.arena)
                    .release());
            if (bits.PeekBits(4) == FITerminator)
                return ended();
            continue;
        }
        if (bits.PeekBits(6) == 0x21)
            VX5_THROW(
                VX5XMLException,
                L"Processing instructions currently aren't supported by our Fast Infoset implementation");
        if (bits.PeekBits(4) == 0x2)
            VX5_THROW(VX5XMLException, L"Unexpanded entity references currently aren't supported by our Fast "
                                       L"Infoset implementation");
        if (bits.PeekBits(6) == 0x22)
            VX5_THROW(VX5XMLException,
                      L"Comments currently aren't supported by our Fast Infoset implementation");
        VX5_THROW(VX5XMLException, L"Unknown component found in Fast Infoset document");
    }
}
} // namespace

void VX5XMLReadFastInfoset(VX5XMLTree& tree, std::istream& in)
{
    tree.Clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        VX5_THROW(VX5XMLException, L"The Fast Infoset stream has no buffer to read from.");
    VX5BitStream bits(buffer, true);
    FIGetDocumentHeader(bits);
    bits.Align();
    if (bits.ReadBit())
        VX5_THROW(VX5XMLException,
                  L"Fast Infoset document specifies processing instruction, comment, or document "
                  L"type declaration.  These features are not yet supported.");
    FIReadVocabulary vocabulary(tree.GetNodeArena());
    FIGetElementHeader(bits, vocabulary, tree);
    for (VX5XMLTree* current = &tree; current;)
        current = FIGetNextContent(bits, vocabulary, *current, tree);
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFirstBit && position != FIFifthBit)
        VX5_THROW(
            VX5XMLException,
            L"Fast Infoset document content was expected to end on the fourth or eigth bit of an octet.");
    if (bits.ReadBits8(FITerminatorBits) != FITerminator)
        VX5_THROW(VX5XMLException, L"Fast Infoset document was expected to end with the bit pattern 1111.");
}

VX5XMLTree& VX5XMLTree::ReadFastInfoset(std::istream& in)
{
    VX5XMLReadFastInfoset(*this, in);
    return *this;
}
