// VX5XMLAttributeMap: an element's attributes as one array of (key, value) entries in key order.
#pragma once

#include "vx5/xml/VX5XMLName.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class VX5XMLDataAny;
class VX5XMLNodeArena;

/*
 * The attributes of one element: (key, value) entries in ascending key order (VX5XMLNameLess),
 * at most one per key, in one array that grows by doubling, so that an attribute costs no node of
 * its own; a reader that knows how many attributes an element has makes the array that size at
 * once (reserve). The array comes from a node arena when the map was given one (an element read
 * into a document) and from the heap otherwise; arrays left behind by growth stay in the arena
 * until it goes. Entries read as a standard map's do (->first, ->second, structured bindings).
 *
 * The map neither owns nor deletes the values (the element does). Adding an entry moves those
 * after it, so positions and references to entries are valid only until the next entry is added.
 */
class VX5XMLAttributeMap
{
public:
    struct Entry
    {
        VX5XMLName first;
        VX5XMLDataAny* second;
    };
    using value_type = Entry;
    using iterator = Entry*;
    using const_iterator = const Entry*;
    using size_type = size_t;

    explicit VX5XMLAttributeMap(VX5XMLNodeArena* arena = nullptr) noexcept : m_arena(arena) {}
    VX5XMLAttributeMap(const VX5XMLAttributeMap&) = delete;
    VX5XMLAttributeMap& operator=(const VX5XMLAttributeMap&) = delete;
    ~VX5XMLAttributeMap() { clear(); }

    const_iterator begin() const noexcept { return m_entries; }
    const_iterator end() const noexcept { return m_entries + m_size; }
    iterator begin() noexcept { return m_entries; }
    iterator end() noexcept { return m_entries + m_size; }
    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }

    // The first entry whose key is not before name (the end when there is none).
    iterator lower_bound(std::wstring_view name) noexcept;
    // The entry under exactly name, or the end.
    const_iterator find(std::wstring_view name) const noexcept;
    // Puts (key, value) before position, which must be where key's order places it; answers the
    // new entry.
    iterator emplace_hint(const_iterator position, VX5XMLName&& key, VX5XMLDataAny* value);
    // Makes room for count entries in all, in one array of exactly that size; nothing when the
    // array holds that many already. Positions are valid only until then.
    void reserve(uint32_t count);
    // Drops every entry (the values stay as they are) and gives the heap's array back.
    void clear() noexcept;

    // The arena the entries come from (null for the heap).
    VX5XMLNodeArena* GetArena() const noexcept { return m_arena; }
    // Takes later entries from arena (the heap when null); the map must be empty.
    void SetArena(VX5XMLNodeArena* arena) noexcept;

private:
    // Room for capacity entries, from the arena or the heap.
    Entry* Allocate(uint32_t capacity) const;
    // Moves the entries into a new array of capacity entries, leaving the slot at gap free for one
    // to come (no slot when gap is past the last entry).
    void MoveToNewArray(uint32_t capacity, uint32_t gap);
    void Release() noexcept;

    Entry* m_entries = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    VX5XMLNodeArena* m_arena = nullptr;
};
