// RMIDRegistryPool: blocks from chunks, a free list, and the chunks given back at the end.
#include "game/world/RMIDRegistryPool.h"

#include <algorithm>

RMIDRegistryPool::~RMIDRegistryPool()
{
    for (const auto& [start, blocks] : m_chunks)
        m_upstream->deallocate(start, blocks * BlockBytes, alignof(std::max_align_t));
}

void* RMIDRegistryPool::do_allocate(size_t bytes, size_t alignment)
{
    if (!IsBlock(bytes, alignment))
        return m_upstream->allocate(bytes, alignment);
    if (m_free == nullptr)
        Grow();
    FreeBlock* block = m_free;
    m_free = block->next;
    return block;
}

void RMIDRegistryPool::do_deallocate(void* pointer, size_t bytes, size_t alignment)
{
    if (!IsBlock(bytes, alignment))
    {
        m_upstream->deallocate(pointer, bytes, alignment);
        return;
    }
    auto* block = static_cast<FreeBlock*>(pointer);
    block->next = m_free;
    m_free = block;
}

void RMIDRegistryPool::Grow()
{
    const size_t blocks =
        m_chunks.empty() ? FirstChunkBlocks : std::min(m_chunks.back().second * 2, LargestChunkBlocks);
    // Room in the list first, so that a failure leaves the pool as it was.
    m_chunks.reserve(m_chunks.size() + 1);
    auto* start =
        static_cast<std::byte*>(m_upstream->allocate(blocks * BlockBytes, alignof(std::max_align_t)));
    m_chunks.emplace_back(start, blocks);
    m_blockCount += blocks;
    // Threaded back to front, so that the blocks go out in address order.
    for (size_t k = blocks; k-- > 0;)
    {
        auto* block = reinterpret_cast<FreeBlock*>(start + k * BlockBytes);
        block->next = m_free;
        m_free = block;
    }
}
