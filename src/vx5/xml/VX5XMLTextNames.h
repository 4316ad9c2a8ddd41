// VX5XMLTextNames: the names met in one text, found by their units without widening them again.
#pragma once

#include "vx5/xml/VX5XMLCharClasses.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/*
 * The arena's interned copy (VX5XMLNodeArena::Intern) of each name the text reader meets, found
 * by the units the name is written in, so that a name met again is neither widened nor looked up
 * in the arena. A name is given as units of the text, [first, last), each one ASCII character as
 * it stands (a name written otherwise is not given here); the units must stay where they are
 * while this table lives, as the text being read does. The table serves one arena, given when it
 * is made; it holds as many entries as the text has distinct names.
 */
template <class Unit> class VX5XMLTextNames
{
public:
    explicit VX5XMLTextNames(VX5XMLNodeArena& arena) : m_arena(arena), m_slots(initialSlots) {}
    VX5XMLTextNames(const VX5XMLTextNames&) = delete;
    VX5XMLTextNames& operator=(const VX5XMLTextNames&) = delete;

    // The hash of a name (FNV-1a), taken a unit at a time while the name is read: hashStart,
    // then HashStep for each unit in turn.
    static constexpr uint32_t hashStart = 2166136261u;
    static constexpr uint32_t HashStep(uint32_t hash, Unit unit)
    {
        return (hash ^ static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit))) * 16777619u;
    }

    // The arena's copy of the name written in the units [first, last).
    const std::wstring& Intern(const Unit* first, const Unit* last)
    {
        return Intern(first, last, Hash(first, last));
    }
    // The same for the name whose hash is already taken.
    const std::wstring& Intern(const Unit* first, const Unit* last, uint32_t hash)
    {
        const auto size = static_cast<size_t>(last - first);
        const size_t mask = m_slots.size() - 1;
        for (size_t index = hash & mask;; index = (index + 1) & mask)
        {
            Slot& slot = m_slots[index];
            if (!slot.interned)
                return Add(slot, first, size, hash);
            if (slot.hash == hash && slot.size == size && VX5XMLSameUnits(first, last, slot.units))
                return *slot.interned;
        }
    }

private:
    struct Slot
    {
        const Unit* units = nullptr;
        size_t size = 0;
        uint32_t hash = 0;
        const std::wstring* interned = nullptr;
    };

    // A power of two; the table is kept at most half full.
    static constexpr size_t initialSlots = 64;

    static uint32_t Hash(const Unit* first, const Unit* last)
    {
        uint32_t hash = hashStart;
        for (; first != last; ++first)
            hash = HashStep(hash, *first);
        return hash;
    }

    const std::wstring& Add(Slot& slot, const Unit* first, size_t size, uint32_t hash)
    {
        m_wide.assign(size, L'\0');
        for (size_t i = 0; i < size; ++i)
            m_wide[i] = static_cast<wchar_t>(static_cast<std::make_unsigned_t<Unit>>(first[i]));
        const std::wstring& interned = m_arena.Intern(m_wide);
        slot = Slot{first, size, hash, &interned};
        if (2 * ++m_count > m_slots.size())
            Grow();
        return interned;
    }

    void Grow()
    {
        std::vector<Slot> slots(2 * m_slots.size());
        const size_t mask = slots.size() - 1;
        for (const Slot& slot : m_slots)
        {
            if (!slot.interned)
                continue;
            size_t index = slot.hash & mask;
            while (slots[index].interned)
                index = (index + 1) & mask;
            slots[index] = slot;
        }
        m_slots = std::move(slots);
    }

    VX5XMLNodeArena& m_arena;
    std::vector<Slot> m_slots;
    size_t m_count = 0;
    // Room for the wide text of a name met for the first time.
    std::wstring m_wide;
};
