// VX5XMLArenaAllocator: the allocator of an element's child list and attribute map, over its document's arena.
#pragma once

#include "vx5/xml/VX5XMLNodeArena.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

/*
 * Takes container entries from a node arena, or from the heap when it has none (elements built
 * by hand). Entries taken from an arena are never given back one by one: the arena keeps them
 * until it goes. Containers keep the allocator they were made with (copying, moving and swapping
 * containers do not carry it over), so an element's entries always come from one place.
 */
template <class T> class VX5XMLArenaAllocator
{
public:
    using value_type = T;

    VX5XMLArenaAllocator() noexcept = default;
    explicit VX5XMLArenaAllocator(VX5XMLNodeArena* arena) noexcept : m_arena(arena) {}
    template <class U>
    VX5XMLArenaAllocator(const VX5XMLArenaAllocator<U>& other) noexcept : m_arena(other.GetArena())
    {
    }

    T* allocate(size_t count)
    {
        if (!m_arena)
            return std::allocator<T>().allocate(count);
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(m_arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* entries, size_t count) noexcept
    {
        if (!m_arena)
            std::allocator<T>().deallocate(entries, count);
    }

    VX5XMLNodeArena* GetArena() const noexcept { return m_arena; }
    template <class U> bool operator==(const VX5XMLArenaAllocator<U>& other) const noexcept
    {
        return m_arena == other.GetArena();
    }

private:
    VX5XMLNodeArena* m_arena = nullptr;
};
