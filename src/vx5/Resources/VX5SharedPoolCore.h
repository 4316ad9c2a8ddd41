// VX5SharedPoolCore: the placements of one shared buffer: its chunks and its free list.
#pragma once

#include "vx5/Resources/VX5SharedFreeList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 What a shared vertex or index buffer (Owner) knows of its chunks (Chunk): the chunks placed in it
 (not owned) and its free ranges. Place puts a chunk at the front of the first free range that
 holds it; Release gives its range back and unplaces it; ForgetAll unplaces every chunk and
 forgets every range, as a buffer that is let go does. Units are the buffer's own (bytes or
 indices); a chunk tells its size in them (GetRangeSize), is placed with SetPlacement and keeps
 its place in the chunk list (SetListIndex), whose order is not kept.
*/
template <class Owner, class Chunk> class VX5SharedPoolCore
{
public:
    // The offset a chunk has while it is not placed.
    static constexpr uint32_t Unplaced = 0xFFFFFFFFu;

    // A buffer that holds neither chunks nor free blocks is new or was let go.
    bool IsFresh() const { return m_chunks.empty() && m_blocks.IsEmpty(); }

    // Places the chunk in a buffer of total units (which holds it: the caller checked); false,
    // nothing changed, when no free range is large enough.
    bool Place(Owner* owner, Chunk& chunk, uint32_t total)
    {
        const uint32_t size = chunk.GetRangeSize();
        uint32_t offset = 0;
        if (IsFresh())
            m_blocks.TakeFirst(size, total);
        else if (!m_blocks.Take(size, offset))
            return false;
        chunk.SetPlacement(owner, offset);
        chunk.SetListIndex(m_chunks.size());
        m_chunks.push_back(&chunk);
        return true;
    }

    // Gives a placed chunk's range back and unplaces it; nothing for a chunk placed elsewhere.
    void Release(Chunk& chunk)
    {
        const size_t index = chunk.GetListIndex();
        if (index >= m_chunks.size() || m_chunks[index] != &chunk)
            return;
        m_blocks.Give(chunk.GetOffset(), chunk.GetRangeSize());
        chunk.SetPlacement(nullptr, Unplaced);
        // The last chunk takes the released one's place, so that giving back does not walk the list.
        m_chunks[index] = m_chunks.back();
        m_chunks[index]->SetListIndex(index);
        m_chunks.pop_back();
    }

    void ForgetAll()
    {
        for (Chunk* chunk : m_chunks)
            chunk->SetPlacement(nullptr, Unplaced);
        m_chunks.clear();
        m_blocks.Clear();
    }

    const std::vector<Chunk*>& GetChunks() const { return m_chunks; }
    const VX5SharedFreeList& GetFreeList() const { return m_blocks; }

private:
    std::vector<Chunk*> m_chunks;
    VX5SharedFreeList m_blocks;
};
