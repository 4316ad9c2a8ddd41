// FIValueTable: index look-ups and the literal encodings of texts, typed values and typed lists.
#include "vx5/xml/FIValueTable.h"

#include "vx5/VX5BitStream.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace
{
// Stores the octets of one item at octets, most significant first.
template <class T> void StoreItem(char* octets, T item)
{
    using Bits =
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
    Bits bits = std::bit_cast<Bits>(item);
    if constexpr (std::endian::native == std::endian::little)
    {
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else
            bits = __builtin_bswap64(bits);
    }
    std::memcpy(octets, &bits, sizeof(T));
}

// The octets of the lists most documents hold are gathered on the stack.
constexpr size_t kStackListOctets = 256;

// Texts up to this many characters take room for the longest UTF-8 they could need, four octets
// a character; longer ones are measured first, so that the room never grows far past the text.
constexpr size_t kMeasuredTextCharacters = 64u * 1024u;

size_t UTF8Length(std::wstring_view text)
{
    size_t length = 0;
    for (const wchar_t c : text)
    {
        const auto code = static_cast<uint32_t>(c);
        length += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }
    return length;
}

void CheckPosition(const VX5BitStream& bits)
{
    const uint8_t position = bits.GetBitPosition();
    if (position != FIFirstBit && position != FIThirdBit)
        VX5_THROW(VX5XMLException, L"Expected to be writing to the first or third bit before encoding a "
                                   L"non-identifying string or index.  (C.14.2, C.15.2)");
}

void PutTypedLiteral(VX5BitStream& bits, FIAlgorithm algorithm, const char* octets, size_t count,
                     bool addToTable)
{
    FIPutNonIdentifyingAlgorithmHeader(bits, algorithm, count, addToTable);
    bits.WriteOctets(octets, count);
}
} // namespace

FIValueTable::FIValueTable(uint32_t capacity) : m_capacity(capacity)
{
    m_texts.Add(std::wstring_view(), 0u);
}

uint32_t FIValueTable::TakeIndex()
{
    if (m_nextIndex > m_capacity)
        return FINoIndex;
    return m_nextIndex++;
}

template <class Map, class Key, class BeforeIndex>
bool FIValueTable::PutIndexOrRecord(VX5BitStream& bits, Map& map, const Key& key, bool& addToTable,
                                    BeforeIndex&& beforeIndex)
{
    CheckPosition(bits);
    const uint32_t found = map.FindOrAdd(key,
                                         [&]
                                         {
                                             beforeIndex();
                                             const uint32_t index = TakeIndex();
                                             addToTable = index != FINoIndex;
                                             return index;
                                         });
    if (found == FINoIndex)
        return false;
    FIPutNonIdentifyingIndex(bits, found);
    return true;
}

template <class T>
void FIValueTable::WriteSingle(VX5BitStream& bits, SingleMap<decltype(ItemKey(T{}))>& map, FIAlgorithm algorithm,
                               T value)
{
    bool addToTable = false;
    if (PutIndexOrRecord(bits, map, ItemKey(value), addToTable))
        return;
    char octets[sizeof(T)];
    StoreItem(octets, value);
    PutTypedLiteral(bits, algorithm, octets, sizeof(T), addToTable);
}

template <class T>
void FIValueTable::WriteList(VX5BitStream& bits, ListMap<T>& map, FIAlgorithm algorithm,
                             const std::vector<T>& items)
{
    if (items.empty())
    {
        WriteNoItems(bits);
        return;
    }
    bool addToTable = false;
    if (PutIndexOrRecord(bits, map, &items, addToTable))
        return;
    const size_t count = items.size() * sizeof(T);
    char onStack[kStackListOctets];
    if (count > sizeof(onStack))
        m_octets.resize(count);
    char* const octets = count > sizeof(onStack) ? m_octets.data() : onStack;
    char* next = octets;
    for (const T item : items)
    {
        StoreItem(next, item);
        next += sizeof(T);
    }
    PutTypedLiteral(bits, algorithm, octets, count, addToTable);
}

void FIValueTable::WriteNoItems(VX5BitStream& bits)
{
    CheckPosition(bits);
    if (bits.GetBitPosition() != FIFirstBit)
        VX5_THROW(VX5XMLException, L"A list without items cannot be written as a character chunk.");
    FIPutNonIdentifyingIndex(bits, 0);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLBoolList& value)
{
    // Unlike the other lists, a boolean list without items has an octet to carry: its unused count 4.
    const std::vector<bool>& items = value.items;
    bool addToTable = false;
    if (PutIndexOrRecord(bits, m_boolLists, &items, addToTable))
        return;
    // The unused count in the first four bits, one bit per item, then the unused bits as zeros.
    std::string& octets = m_octets;
    octets.assign(FIBooleanOctetCount(items.size()), '\0');
    octets[0] = static_cast<char>(FIBooleanUnusedBits(items.size()) << 4);
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i])
        {
            const size_t bit = i + 4;
            octets[bit / 8] = static_cast<char>(static_cast<uint8_t>(octets[bit / 8]) | (0x80u >> (bit % 8)));
        }
    }
    PutTypedLiteral(bits, FIAlgorithm::Boolean, octets.data(), octets.size(), addToTable);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLCData& value)
{
    // A new text is encoded into the literals' room, lent or owned alike (no copy of it, no string
    // of its own), before it takes an index: a text that cannot be encoded is refused without
    // leaving an entry that no literal introduced.
    const std::wstring_view text = value.text.View();
    size_t count = 0;
    const auto encode = [&]
    {
        m_octets.resize(text.size() <= kMeasuredTextCharacters ? 4 * text.size() : UTF8Length(text));
        count = static_cast<size_t>(VX5PutUTF8Text(text, m_octets.data()) - m_octets.data());
    };
    bool addToTable = false;
    if (PutIndexOrRecord(bits, m_texts, text, addToTable, encode))
        return;
    FIPutNonIdentifyingUTF8(bits, std::string_view(m_octets.data(), count), addToTable);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLShort& value)
{
    WriteSingle(bits, m_shorts, FIAlgorithm::Short, value.value);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLInt& value)
{
    WriteSingle(bits, m_ints, FIAlgorithm::Int, value.value);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLLong& value)
{
    WriteSingle(bits, m_longs, FIAlgorithm::Long, value.value);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLFloat& value)
{
    WriteSingle(bits, m_floats, FIAlgorithm::Float, value.value);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLDouble& value)
{
    WriteSingle(bits, m_doubles, FIAlgorithm::Double, value.value);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLBool& value)
{
    CheckPosition(bits);
    uint32_t& index = value.value ? m_trueIndex : m_falseIndex;
    if (index != 0)
    {
        FIPutNonIdentifyingIndex(bits, index);
        return;
    }
    const uint32_t added = TakeIndex();
    if (added != FINoIndex)
        index = added;
    // One item: the unused count 3, the value bit and three unused bits.
    const char octet = static_cast<char>(value.value ? 0x38 : 0x30);
    PutTypedLiteral(bits, FIAlgorithm::Boolean, &octet, 1, added != FINoIndex);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLShortList& value)
{
    WriteList(bits, m_shortLists, FIAlgorithm::Short, value.items);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLIntList& value)
{
    WriteList(bits, m_intLists, FIAlgorithm::Int, value.items);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLLongList& value)
{
    WriteList(bits, m_longLists, FIAlgorithm::Long, value.items);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLFloatList& value)
{
    WriteList(bits, m_floatLists, FIAlgorithm::Float, value.items);
}

void FIValueTable::Write(VX5BitStream& bits, const VX5XMLDoubleList& value)
{
    WriteList(bits, m_doubleLists, FIAlgorithm::Double, value.items);
}
