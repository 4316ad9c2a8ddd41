// VX5XMLAttributeMap: finding, adding and dropping entries of the sorted array.
#include "vx5/xml/VX5XMLAttributeMap.h"

#include "vx5/xml/VX5XMLNodeArena.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace
{
// Most elements have a few attributes: the first array holds two.
constexpr uint32_t FirstCapacity = 2;
// Up to this many entries a scan from the first finds a key sooner than halving does (measured
// on keys of a few characters: in half to three quarters of the time at 1 to 4 entries, about
// even at 7).
constexpr uint32_t MostScanned = 6;
} // namespace

VX5XMLAttributeMap::iterator VX5XMLAttributeMap::lower_bound(std::wstring_view name) noexcept
{
    if (m_size <= MostScanned)
    {
        iterator entry = begin();
        while (entry != end() && std::wstring_view(entry->first) < name)
            ++entry;
        return entry;
    }
    return std::lower_bound(begin(), end(), name,
                            [](const Entry& entry, std::wstring_view key)
                            { return std::wstring_view(entry.first) < key; });
}

VX5XMLAttributeMap::const_iterator VX5XMLAttributeMap::find(std::wstring_view name) const noexcept
{
    if (m_size <= MostScanned)
    {
        // One comparison per entry tells both whether it is the key and whether the key is past.
        for (const Entry& entry : *this)
        {
            if (const int order = std::wstring_view(entry.first).compare(name); order >= 0)
                return order == 0 ? &entry : end();
        }
        return end();
    }
    const_iterator found = const_cast<VX5XMLAttributeMap*>(this)->lower_bound(name);
    return found != end() && found->first == name ? found : end();
}

VX5XMLAttributeMap::Entry* VX5XMLAttributeMap::Allocate(uint32_t capacity) const
{
    if (m_arena)
        return static_cast<Entry*>(m_arena->Allocate(capacity * sizeof(Entry), alignof(Entry)));
    return std::allocator<Entry>().allocate(capacity);
}

void VX5XMLAttributeMap::MoveToNewArray(uint32_t capacity, uint32_t gap)
{
    Entry* const grown = Allocate(capacity);
    // Moving names and pointers cannot fail: the old array is emptied into the new one.
    for (uint32_t i = 0; i < m_size; ++i)
        std::construct_at(&grown[i < gap ? i : i + 1], std::move(m_entries[i]));
    std::destroy_n(m_entries, m_size);
    Release();
    m_entries = grown;
    m_capacity = capacity;
}

void VX5XMLAttributeMap::reserve(uint32_t count)
{
    if (count > m_capacity)
        MoveToNewArray(count, m_size);
}

VX5XMLAttributeMap::iterator VX5XMLAttributeMap::emplace_hint(const_iterator position, VX5XMLName&& key,
                                                              VX5XMLDataAny* value)
{
    const uint32_t index = static_cast<uint32_t>(position - m_entries);
    if (m_size == m_capacity)
    {
        if (m_capacity > std::numeric_limits<uint32_t>::max() / 2)
            throw std::bad_array_new_length();
        MoveToNewArray(m_capacity ? m_capacity * 2 : FirstCapacity, index);
        std::construct_at(&m_entries[index], Entry{std::move(key), value});
    }
    else if (index == m_size)
    {
        std::construct_at(&m_entries[index], Entry{std::move(key), value});
    }
    else
    {
        std::construct_at(&m_entries[m_size], std::move(m_entries[m_size - 1]));
        std::move_backward(m_entries + index, m_entries + m_size - 1, m_entries + m_size);
        m_entries[index].first = std::move(key);
        m_entries[index].second = value;
    }
    ++m_size;
    return m_entries + index;
}

void VX5XMLAttributeMap::Release() noexcept
{
    if (m_entries && !m_arena)
        std::allocator<Entry>().deallocate(m_entries, m_capacity);
}

void VX5XMLAttributeMap::clear() noexcept
{
    std::destroy_n(m_entries, m_size);
    Release();
    m_entries = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void VX5XMLAttributeMap::SetArena(VX5XMLNodeArena* arena) noexcept
{
    clear();
    m_arena = arena;
}
