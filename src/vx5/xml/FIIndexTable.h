// FIIndexTable: the Fast Infoset writer's map from values to their indexes, in one flat array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Hashes and compares wide texts and runs of octets in line, eight bytes at a time: the texts of
// a document (names, short values) and its typed lists are mostly a few items, for which the
// library's byte hash and compare cost more in their calls than in their work, and an item at a
// time costs a step per item.
inline size_t FIHashOctets(const void* data, size_t size, uint64_t hash)
{
    const char* bytes = static_cast<const char*>(data);
    size_t left = size;
    for (; left >= 8; bytes += 8, left -= 8)
    {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    if (left >= 4)
    {
        uint32_t word;
        std::memcpy(&word, bytes, 4);
        hash = (hash ^ word) * 0x100000001B3ull;
        bytes += 4;
        left -= 4;
    }
    for (; left > 0; ++bytes, --left)
        hash = (hash ^ static_cast<uint8_t>(*bytes)) * 0x100000001B3ull;
    return static_cast<size_t>(hash);
}
inline bool FIEqualOctets(const void* a, const void* b, size_t size)
{
    const char* x = static_cast<const char*>(a);
    const char* y = static_cast<const char*>(b);
    size_t left = size;
    for (; left >= 16; x += 16, y += 16, left -= 16)
    {
        uint64_t u[2], v[2];
        std::memcpy(u, x, 16);
        std::memcpy(v, y, 16);
        if (((u[0] ^ v[0]) | (u[1] ^ v[1])) != 0)
            return false;
    }
    if (left >= 8)
    {
        uint64_t u, v;
        std::memcpy(&u, x, 8);
        std::memcpy(&v, y, 8);
        if (u != v)
            return false;
        x += 8;
        y += 8;
        left -= 8;
    }
    if (left >= 4)
    {
        uint32_t u, v;
        std::memcpy(&u, x, 4);
        std::memcpy(&v, y, 4);
        if (u != v)
            return false;
        x += 4;
        y += 4;
        left -= 4;
    }
    for (; left > 0; ++x, ++y, --left)
    {
        if (*x != *y)
            return false;
    }
    return true;
}
struct FIWideTextHash
{
    size_t operator()(std::wstring_view text) const
    {
        return FIHashOctets(text.data(), text.size() * sizeof(wchar_t), text.size());
    }
};
struct FIWideTextEqual
{
    bool operator()(std::wstring_view a, std::wstring_view b) const
    {
        return a.size() == b.size() && FIEqualOctets(a.data(), b.data(), a.size() * sizeof(wchar_t));
    }
};

// The tag of an integer key (a single typed value, or the bits of a floating one): keys that
// differ only in their three lowest bits keep them as the tag's lowest and share the rest, so that
// they choose neighbouring slots, a cache line of them; the rest of the key is mixed over the
// other bits. A run of consecutive numbers (the identifiers of a saved game's objects) then costs
// a table as large as its document's values a miss per eight numbers rather than one each, and no
// pattern in the upper bits crowds the slots: at most eight keys share a group.
struct FINearbyIntegersTag
{
    // FIIndexTable takes what this answers as the tag itself.
    static constexpr bool IsTag = true;
    template <class T> uint32_t operator()(T key) const
    {
        const auto bits = static_cast<uint64_t>(key);
        const uint64_t mixed = (bits >> 3) * 0x9E3779B97F4A7C15ull;
        return (static_cast<uint32_t>((mixed ^ (mixed >> 29)) >> 35) << 3) | static_cast<uint32_t>(bits & 7u);
    }
};

// What the look-ups of FIIndexTable answer for a key the table does not hold, and what the
// giver of a new index answers when it has none. Indexes are plain numbers rather than optional
// ones: a look-up runs for every name and value of a document, and a number travels in a register.
constexpr uint32_t FINoIndex = UINT32_MAX;

/*
 * Maps keys to vocabulary indexes with open addressing: one array of small slots, probed one
 * after the other from the slot the key's hash chooses, kept at most half full, and beside it a
 * dense array of the entries (key and index) in the order they came. A slot holds only the key's
 * 32-bit hash as a tag and the place of its entry, eight bytes, so a probe stays within one cache
 * line of an array a third the size of one holding the keys; an entry is reached only when the
 * tags agree, so keys standing for larger values (texts and item sequences held elsewhere) are
 * compared only then, and are never reached when the table grows. A document's tables grow to
 * hundreds of thousands of entries; each array frees in one piece.
 * Keys are never removed.
 */
template <class Key, class Hash, class Equal> class FIIndexTable
{
public:
    // Stores index for key, which the table does not hold yet.
    void Add(const Key& key, uint32_t index) { Insert(Tag(key), key, index); }
    // The index stored for key, if any; otherwise FINoIndex, after newIndex() has been asked for an
    // index (FINoIndex for none) and key stored with the one it gave. The key is hashed once.
    template <class NewIndex> uint32_t FindOrAdd(const Key& key, NewIndex&& newIndex)
    {
        const uint32_t tag = Tag(key);
        size_t freeSlot = 0;
        const uint32_t found = Probe(tag, key, freeSlot);
        if (found != FINoIndex)
            return found;
        const uint32_t index = newIndex();
        if (index == FINoIndex)
            return FINoIndex;
        // The free slot that ended the probe takes the key, unless the table has to grow first.
        if (2 * (m_entries.size() + 1) > m_slots.size())
        {
            Insert(tag, key, index);
            return FINoIndex;
        }
        m_entries.push_back(Entry{key, index});
        m_slots[freeSlot] = Slot{tag, static_cast<uint32_t>(m_entries.size())};
        return FINoIndex;
    }
    // The index stored for key, or FINoIndex.
    uint32_t Find(const Key& key) const
    {
        size_t freeSlot = 0;
        return Probe(Tag(key), key, freeSlot);
    }

    // The keys stored.
    size_t GetCount() const { return m_entries.size(); }

private:
    // The key's 32-bit hash as a tag, and the place of its entry plus one (0 marks a free slot).
    struct Slot
    {
        uint32_t tag = 0;
        uint32_t entryPlusOne = 0;
    };
    struct Entry
    {
        Key key;
        uint32_t index;
    };

    size_t Mask() const { return m_slots.size() - 1; }
    // The index stored for key, or FINoIndex and the free slot where the probe ended (none in an
    // empty table, which grows before anything is stored).
    uint32_t Probe(uint32_t tag, const Key& key, size_t& freeSlot) const
    {
        if (m_slots.empty())
            return FINoIndex;
        const Slot* const slots = m_slots.data();
        const Entry* const entries = m_entries.data();
        const size_t mask = Mask();
        for (size_t slot = tag & mask;; slot = (slot + 1) & mask)
        {
            const Slot candidate = slots[slot];
            if (candidate.entryPlusOne == 0)
            {
                freeSlot = slot;
                return FINoIndex;
            }
            if (candidate.tag == tag)
            {
                const Entry& entry = entries[candidate.entryPlusOne - 1];
                if (Equal()(entry.key, key))
                    return entry.index;
            }
        }
    }
    void Insert(uint32_t tag, const Key& key, uint32_t index)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Grow();
        m_entries.push_back(Entry{key, index});
        Place(Slot{tag, static_cast<uint32_t>(m_entries.size())});
    }
    // The hash spread over every bit and cut to 32 bits, whose low bits choose the slot; a Hash
    // that marks itself IsTag answers the tag itself. The table never has more than 2^32 slots,
    // so growing places every entry again from its tag alone, without hashing (or reaching) its key.
    static uint32_t Tag(const Key& key)
    {
        if constexpr (requires { Hash::IsTag; })
        {
            return Hash()(key);
        }
        else
        {
            const uint64_t h = static_cast<uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull;
            return static_cast<uint32_t>((h ^ (h >> 29)) >> 32);
        }
    }
    void Place(const Slot& entry)
    {
        size_t slot = entry.tag & Mask();
        while (m_slots[slot].entryPlusOne != 0)
            slot = (slot + 1) & Mask();
        m_slots[slot] = entry;
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : 2 * old.size());
        m_entries.reserve(m_slots.size() / 2);
        for (const Slot& entry : old)
        {
            if (entry.entryPlusOne != 0)
                Place(entry);
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
};
