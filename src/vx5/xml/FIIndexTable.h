// FIIndexTable: the Fast Infoset writer's map from values to their indexes, in one flat array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/*
 * Maps keys to vocabulary indexes with open addressing: one array of slots, probed one after
 * the other from the slot the key's hash chooses, kept at most half full. Each slot holds the
 * key's hash beside it, so that keys standing for larger values (item sequences held elsewhere)
 * are compared only when their hashes agree. A document's tables grow to hundreds of thousands of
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
        const size_t hash = Mixed(key);
        for (size_t slot = hash & Mask();; slot = (slot + 1) & Mask())
        {
            const Slot& candidate = m_slots[slot];
            if (!candidate.used)
                return std::nullopt;
            if (candidate.hash == hash && Equal()(candidate.key, key))
                return candidate.index;
        }
    }
    // Stores index for key, which the table does not hold yet.
    void Add(const Key& key, uint32_t index)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow();
        Place(Slot{Mixed(key), key, index, true});
        ++m_count;
    }

private:
    struct Slot
    {
        size_t hash = 0;
        Key key{};
        uint32_t index = 0;
        bool used = false;
    };

    size_t Mask() const { return m_slots.size() - 1; }
    // The hash spread over every bit, so that the low bits choosing the slot differ for keys
    // whose plain hashes differ only high up (integers are their own hash).
    static size_t Mixed(const Key& key)
    {
        const uint64_t h = static_cast<uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    void Place(const Slot& entry)
    {
        size_t slot = entry.hash & Mask();
        while (m_slots[slot].used)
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
            if (entry.used)
                Place(entry);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
