// FIIndexTable: the Fast Infoset writer's map from values to their indexes, in one flat array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/*
 * Maps keys to vocabulary indexes with open addressing: one array of slots, probed one after
 * the other from the slot the key's hash chooses, kept at most half full. Each slot holds part of
 * the key's hash beside it, so that keys standing for larger values (item sequences held
 * elsewhere) are compared only when their hashes agree. A document's tables grow to hundreds of thousands of
 * entries; one array keeps a look-up to about one cache line and frees in one piece.
 * Keys are never removed.
 */
template <class Key, class Hash, class Equal> class FIIndexTable
{
public:
    // The index stored for key, if any.
    std::optional<uint32_t> Find(const Key& key) const
    {
        if (m_slots.empty())
            return std::nullopt;
        const uint64_t hash = Mixed(key);
        const uint32_t tag = Tag(hash);
        for (size_t slot = hash & Mask();; slot = (slot + 1) & Mask())
        {
            const Slot& candidate = m_slots[slot];
            if (candidate.indexPlusOne == 0)
                return std::nullopt;
            if (candidate.tag == tag && Equal()(candidate.key, key))
                return candidate.indexPlusOne - 1;
        }
    }
    // Stores index for key, which the table does not hold yet.
    void Add(const Key& key, uint32_t index)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        Place(Mixed(key), Slot{Tag(Mixed(key)), index + 1, key});
        ++m_count;
    }

private:
    // Small, so that many slots share a cache line: the high half of the hash as a tag, the index
    // plus one (0 marks a free slot), the key.
    struct Slot
    {
        uint32_t tag = 0;
        uint32_t indexPlusOne = 0;
        Key key{};
    };

    size_t Mask() const { return m_slots.size() - 1; }
    // The hash spread over every bit, so that the low bits choosing the slot differ for keys
    // whose plain hashes differ only high up (integers are their own hash).
    static uint64_t Mixed(const Key& key)
    {
        const uint64_t h = static_cast<uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    void Place(uint64_t hash, const Slot& entry)
    {
        size_t slot = static_cast<size_t>(hash) & Mask();
        while (m_slots[slot].indexPlusOne != 0)
            slot = (slot + 1) & Mask();
        m_slots[slot] = entry;
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : 2 * old.size());
        for (const Slot& entry : old)
        {
            if (entry.indexPlusOne != 0)
                Place(Mixed(entry.key), entry);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
