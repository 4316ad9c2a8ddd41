// RMKeyLookup: the linear scan that every reader of the game's key tables uses.
#pragma once

#include "vx5/VX5StringUtils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// How a key table's reader compares a name with the entries.
enum class RMKeyMatch
{
    Exact,      // letter case included
    IgnoreCase, // ASCII letters folded, equal length required
};

// The position of the first entry, from the start, whose key (the entry itself, or what keyOf
// answers for it) equals name; -1 when none does.
template <class Entry, size_t N, class KeyOf>
int32_t RMFindKey(const std::array<Entry, N>& table, std::string_view name, RMKeyMatch match, KeyOf keyOf)
{
    for (size_t i = 0; i < N; ++i)
    {
        const std::string_view key = keyOf(table[i]);
        if (match == RMKeyMatch::Exact ? key == name : VX5StringEqualsNoCase(key, name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <size_t N>
int32_t RMFindKey(const std::array<const char*, N>& table, std::string_view name, RMKeyMatch match)
{
    return RMFindKey(table, name, match, [](const char* key) { return key; });
}

// The entry at value, or fallback when value lies outside the table.
template <size_t N>
const char* RMKeyAt(const std::array<const char*, N>& table, int32_t value, const char* fallback)
{
    if (value < 0 || static_cast<size_t>(value) >= N)
        return fallback;
    return table[static_cast<size_t>(value)];
}
