// FIValueTable: the Fast Infoset writer's table of the values of one kind of position, with their indexes.
#pragma once

#include "vx5/xml/FIIndexTable.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VX5BitStream;
class VX5XMLCData;
class VX5XMLShort;
class VX5XMLInt;
class VX5XMLLong;
class VX5XMLFloat;
class VX5XMLDouble;
class VX5XMLBool;
class VX5XMLShortList;
class VX5XMLIntList;
class VX5XMLLongList;
class VX5XMLFloatList;
class VX5XMLDoubleList;
class VX5XMLBoolList;

/*
 Writes value nodes as non-identifying strings or indexes: a value met before in this table costs
 only its index; a new one is written literally (UTF-8 text, or the built-in encoding algorithm
 of its kind) and gets the table's next index. A document has two tables, one for attribute
 values and one for character chunks, so the same text can have a different index in each.

 Texts, single values and lists are looked up separately, each kind in a hash table of its own:
 the text "5" and the int 5 get two indexes. Floating values and items are compared by their bit
 patterns, so that a negative zero and every NaN come back exactly. The maps refer to the texts
 and items of the nodes written: the tree must not change while a document is written.

 Indexes go up to the table's capacity (2^20, the largest the index encodings carry); once it is
 reached, further literals are written without the add-to-table bit, so every index written
 refers to an entry a reader has.

 A list without items has no octets to carry (lengths start at 1), so it is written as the text
 it stands for, the empty text: as an attribute value index 0, which reads back as empty
 character data. As a character chunk it cannot be written at all; the writer leaves such
 children out, as it does empty text. A boolean list is the exception: without items it is still
 its one octet, the unused count 4, and reads back as an empty boolean list (the reference Java
 decoder refuses that octet).

 Every write first requires the first or the third bit of an octet, else VX5XMLException.
*/
class FIValueTable
{
public:
    // Literals take the indexes 1 to capacity; the empty text is index 0.
    explicit FIValueTable(uint32_t capacity = FIMaxIndex);

    FIValueTable(const FIValueTable&) = delete;
    FIValueTable& operator=(const FIValueTable&) = delete;

    void Write(VX5BitStream& bits, const VX5XMLCData& value);
    void Write(VX5BitStream& bits, const VX5XMLShort& value);
    void Write(VX5BitStream& bits, const VX5XMLInt& value);
    void Write(VX5BitStream& bits, const VX5XMLLong& value);
    void Write(VX5BitStream& bits, const VX5XMLFloat& value);
    void Write(VX5BitStream& bits, const VX5XMLDouble& value);
    void Write(VX5BitStream& bits, const VX5XMLBool& value);
    void Write(VX5BitStream& bits, const VX5XMLShortList& value);
    void Write(VX5BitStream& bits, const VX5XMLIntList& value);
    void Write(VX5BitStream& bits, const VX5XMLLongList& value);
    void Write(VX5BitStream& bits, const VX5XMLFloatList& value);
    void Write(VX5BitStream& bits, const VX5XMLDoubleList& value);
    void Write(VX5BitStream& bits, const VX5XMLBoolList& value);

    // The index the next literal receives; above the capacity once the table is full.
    uint32_t GetNextIndex() const { return m_nextIndex; }

private:
    // Items compare by value, floating ones by bit pattern.
    template <class T> static auto ItemKey(T item)
    {
        if constexpr (std::is_same_v<T, float>)
            return std::bit_cast<uint32_t>(item);
        else if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<uint64_t>(item);
        else
            return item;
    }
    // Item sequences of numbers hash and compare as the octets of their items, which are their
    // bit patterns; booleans, held as bits, item by item.
    template <class T> struct ItemsHash
    {
        size_t operator()(const std::vector<T>* items) const
        {
            return FIHashOctets(items->data(), items->size() * sizeof(T), items->size());
        }
    };
    template <class T> struct ItemsEqual
    {
        bool operator()(const std::vector<T>* a, const std::vector<T>* b) const
        {
            return a->size() == b->size() && FIEqualOctets(a->data(), b->data(), a->size() * sizeof(T));
        }
    };
    struct BooleansHash
    {
        size_t operator()(const std::vector<bool>* items) const
        {
            uint64_t hash = items->size();
            uint64_t word = 0;
            size_t i = 0;
            for (const bool item : *items)
            {
                word = (word << 1) | (item ? 1u : 0u);
                if (++i % 64 == 0)
                {
                    hash = (hash ^ word) * 0x100000001B3ull;
                    hash ^= hash >> 29;
                    word = 0;
                }
            }
            return static_cast<size_t>((hash ^ word) * 0x100000001B3ull);
        }
    };
    struct BooleansEqual
    {
        bool operator()(const std::vector<bool>* a, const std::vector<bool>* b) const { return *a == *b; }
    };
    template <class T> using ListMap = FIIndexTable<const std::vector<T>*, ItemsHash<T>, ItemsEqual<T>>;
    template <class T> using SingleMap = FIIndexTable<T, FINearbyIntegersTag, std::equal_to<T>>;

    // Writes the index when map holds key and answers true. Otherwise answers false and sets
    // addToTable: whether key got the next index (the table still had room); beforeIndex() runs
    // first, and when it raises the table is left as it was.
    template <class Map, class Key, class BeforeIndex = void (*)()>
    bool PutIndexOrRecord(VX5BitStream& bits, Map& map, const Key& key, bool& addToTable,
                          BeforeIndex&& beforeIndex = [] {});
    // The next index for a new literal, or FINoIndex when the table is full.
    uint32_t TakeIndex();
    template <class T>
    void WriteSingle(VX5BitStream& bits, SingleMap<decltype(ItemKey(T{}))>& map, FIAlgorithm algorithm,
                     T value);
    template <class T>
    void WriteList(VX5BitStream& bits, ListMap<T>& map, FIAlgorithm algorithm, const std::vector<T>& items);
    // An empty list: index 0 (the empty text) on the first bit; refused on the third.
    void WriteNoItems(VX5BitStream& bits);

    const uint32_t m_capacity;
    uint32_t m_nextIndex = 1;
    FIIndexTable<std::wstring_view, FIWideTextHash, FIWideTextEqual> m_texts;
    SingleMap<int16_t> m_shorts;
    SingleMap<int32_t> m_ints;
    SingleMap<int64_t> m_longs;
    SingleMap<uint32_t> m_floats;
    SingleMap<uint64_t> m_doubles;
    ListMap<int16_t> m_shortLists;
    ListMap<int32_t> m_intLists;
    ListMap<int64_t> m_longLists;
    ListMap<float> m_floatLists;
    ListMap<double> m_doubleLists;
    FIIndexTable<const std::vector<bool>*, BooleansHash, BooleansEqual> m_boolLists;
    // The octets of the list or text literal being written; its room serves every literal of the document.
    std::string m_octets;
    // 0 until the value has been written.
    uint32_t m_falseIndex = 0;
    uint32_t m_trueIndex = 0;
};
