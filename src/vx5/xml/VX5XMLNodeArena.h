// VX5XMLNodeArena: the memory of one document's nodes, taken in large blocks and given back all at once.
#pragma once

#include "vx5/VX5XMLElement.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

/*
 * Memory for the nodes of one document and for the entries of their child lists and attribute
 * maps, cut from blocks of growing size so that a large document is a few hundred blocks rather
 * than millions. Nothing is given back piece by piece: the blocks go with the arena.
 *
 * The element that owns an arena (VX5XMLTree) owns every node made in it, and those nodes only
 * ever lie below that element. Deleting such a node runs its destructor and leaves its memory in
 * the arena (VX5XMLElement's operator delete), so the ownership rules of the tree stay as they are.
 */
class VX5XMLNodeArena
{
public:
    VX5XMLNodeArena() = default;
    VX5XMLNodeArena(const VX5XMLNodeArena&) = delete;
    VX5XMLNodeArena& operator=(const VX5XMLNodeArena&) = delete;

    // Room for size octets aligned to alignment (a power of two up to the heap's own alignment).
    void* Allocate(size_t size, size_t alignment)
    {
        const uintptr_t next = reinterpret_cast<uintptr_t>(m_next);
        const uintptr_t aligned = (next + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
        if (!m_next || aligned > reinterpret_cast<uintptr_t>(m_end) ||
            size > reinterpret_cast<uintptr_t>(m_end) - aligned)
            return AllocateInNewBlock(size);
        m_next = reinterpret_cast<std::byte*>(aligned + size);
        return reinterpret_cast<void*>(aligned);
    }

    // A node made in the arena, marked so that deleting it keeps its memory here.
    template <class Node, class... Arguments> Node* Make(Arguments&&... arguments)
    {
        Node* node = ::new (Allocate(sizeof(Node), alignof(Node))) Node(std::forward<Arguments>(arguments)...);
        node->m_inArena = true;
        return node;
    }

private:
    void* AllocateInNewBlock(size_t size);

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    size_t m_blockSize = 0;
};
