// VX5XMLNodeArena: the memory of one document's nodes, taken in large blocks and given back all at once.
#pragma once

#include "vx5/VX5XMLElement.h"
#include "vx5/xml/VX5XMLNameRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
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
 *
 * The arena knows whether everything below its element still lies in it (HoldsOnlyItsOwn): the
 * tree and the texts tell it when a node from elsewhere is added, or a node's storage moves to the
 * heap. While nothing has, the element gives its nodes back with the blocks, without visiting them.
 *
 * The arena also keeps the texts of its document: one copy of each distinct name (Intern), shared
 * by every element and attribute key so named, and the character data read (CopyText). A name's
 * copy is the text of a VX5XMLNameRecord made in the arena's blocks, with the name's UTF-8 octets
 * beside it (RecordOf).
 */
class VX5XMLNodeArena
{
public:
    VX5XMLNodeArena() = default;
    VX5XMLNodeArena(const VX5XMLNodeArena&) = delete;
    VX5XMLNodeArena& operator=(const VX5XMLNodeArena&) = delete;
    ~VX5XMLNodeArena();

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

    // The arena's one copy of name, made on first request; valid as long as the arena.
    const std::wstring& Intern(std::wstring_view name);
    // The record of interned, a copy that Intern answered (of any arena).
    static const VX5XMLNameRecord& RecordOf(const std::wstring& interned) noexcept
    {
        return VX5XMLNameRecord::Of(interned);
    }
    // A copy of text in the arena, followed by a terminating 0; valid as long as the arena.
    const wchar_t* CopyText(std::wstring_view text);
    // The arena that made copy (CopyText), which the copy's octets just before it name.
    static VX5XMLNodeArena& LenderOf(const wchar_t* copy) noexcept;

    // Whether every node below the owning element lies in this arena and keeps nothing elsewhere.
    bool HoldsOnlyItsOwn() const { return !m_foreignStorage; }
    // Notes that a node below the owning element keeps memory outside this arena.
    void NoteForeignStorage() { m_foreignStorage = true; }

    // A node made in the arena, marked so that deleting it keeps its memory here.
    template <class Node, class... Arguments> Node* Make(Arguments&&... arguments)
    {
        Node* node =
            ::new (Allocate(sizeof(Node), alignof(Node))) Node(std::forward<Arguments>(arguments)...);
        node->m_parentAndMark |= VX5XMLElement::ArenaMark;
        return node;
    }

private:
    struct InternSlot
    {
        VX5XMLNameRecord* name = nullptr;
        size_t hash = 0;
    };

    void* AllocateInNewBlock(size_t size);
    void GrowInternTable();

    // The open-addressed table of the interned names' records (made in the blocks, ended with the
    // arena); its size is a power of two, at most half full.
    std::vector<InternSlot> m_internTable;
    size_t m_internCount = 0;

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    size_t m_blockSize = 0;
    bool m_foreignStorage = false;
};
