// VX5XMLShortTextCache: one copy in the arena for the short texts a reader meets again and again.
#pragma once

#include "vx5/xml/VX5XMLCDataText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class VX5XMLNodeArena;

/*
 * The copies of short texts that one reading made in its document's arena, so that texts read
 * again (the white space that indents every element, values such as "true" or "archer") lend the
 * copy made the first time instead of each taking one of its own. Longer texts, and numbers, are
 * copied each time: they seldom repeat exactly, and looking for them would cost more than it saves.
 *
 * A fixed table of the copies most recently made, each at the place a hash of its text gives it,
 * compared by content before it is lent again; a text whose place is taken by another replaces it.
 * The cache belongs to one reading of one document and to the arena that holds the copies: every
 * text it lends is for a node of that arena.
 */
class VX5XMLShortTextCache
{
public:
    explicit VX5XMLShortTextCache(VX5XMLNodeArena& arena) noexcept : m_arena(arena) {}
    VX5XMLShortTextCache(const VX5XMLShortTextCache&) = delete;
    VX5XMLShortTextCache& operator=(const VX5XMLShortTextCache&) = delete;

    // A copy of text in the arena, followed by a terminating 0: the one made before for the same
    // short text, or a new one. A copy found costs no call: the reader asks for one per text.
    VX5XMLCDataText::Lent Lend(std::wstring_view text)
    {
        if (text.size() > MostSharedUnits || (!text.empty() && StartsANumber(text[0])))
            return Copy(text);
        const uint64_t hash = HashEnd(text);
        Slot& slot = m_slots[static_cast<size_t>(hash >> (64 - SlotBits))];
        const auto check = static_cast<uint32_t>(hash);
        const auto size = static_cast<uint32_t>(text.size());
        if (slot.units && slot.check == check && slot.size == size && SameUnits(slot.units, text.data(), size))
            return {slot.units, size};
        slot = {Copy(text).units, size, check};
        return {slot.units, size};
    }

    // The longest text, in code units, that is looked for among the copies made before.
    static constexpr size_t MostSharedUnits = 32;

private:
    // A copy made before, with the count and part of the hash of its text.
    struct Slot
    {
        const wchar_t* units;
        uint32_t size;
        uint32_t check;
    };

    static constexpr unsigned SlotBits = 8;

    // A new copy of text in the arena.
    VX5XMLCDataText::Lent Copy(std::wstring_view text);

    // Two code units as one number.
    static uint64_t TwoUnits(const wchar_t* units) noexcept
    {
        static_assert(2 * sizeof(wchar_t) <= sizeof(uint64_t));
        uint64_t value = 0;
        std::memcpy(&value, units, 2 * sizeof(wchar_t));
        return value;
    }

    // A hash from the count and the last two code units: the same for the same text, and in
    // constant time. Texts alike there share a place and are told apart by their content.
    static uint64_t HashEnd(std::wstring_view text) noexcept
    {
        uint64_t end = text.size();
        if (text.size() >= 2)
            end ^= TwoUnits(text.data() + text.size() - 2) * 0x9E3779B97F4A7C15ull;
        else if (text.size() == 1)
            end ^= static_cast<uint64_t>(text[0]) * 0x9E3779B97F4A7C15ull;
        return end * 0xFF51AFD7ED558CCDull;
    }

    // Numbers (positions, amounts, identifiers) seldom repeat exactly.
    static bool StartsANumber(wchar_t first) noexcept
    {
        return (first >= L'0' && first <= L'9') || first == L'-' || first == L'+' || first == L'.';
    }

    // Whether the count code units at a and b are the same, two at a time: the texts compared
    // are short, and a call to memcmp costs more than they do.
    static bool SameUnits(const wchar_t* a, const wchar_t* b, size_t count) noexcept
    {
        if (count < 2)
            return count == 0 || a[0] == b[0];
        // The last two units first (they tell texts apart soonest), then two at a time from the
        // start; the pairs may overlap.
        bool same = TwoUnits(a + count - 2) == TwoUnits(b + count - 2);
        for (size_t i = 0; same && i + 2 < count; i += 2)
            same = TwoUnits(a + i) == TwoUnits(b + i);
        return same;
    }

    VX5XMLNodeArena& m_arena;
    // Empty slots lend nothing (units null).
    std::array<Slot, size_t{1} << SlotBits> m_slots{};
};
