// RMIDRegistryPool: the store the game keeps its id registry's entries in.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <utility>
#include <vector>

/*
 A memory resource for the id registry: its entries, all of one small size, are blocks cut from chunks the
 pool keeps (each chunk twice the blocks of the one before, up to a limit), and a block given back goes onto a
 free list for the next entry. A map load registers every holding at once; this way it costs a few chunks
 instead of one allocation an entry. Requests larger than a block (the registry's bucket arrays) go to the
 upstream resource. The chunks go back upstream when the pool dies, so it must outlive what it served. Like
 the registry, it is for one thread.
*/
class RMIDRegistryPool : public std::pmr::memory_resource
{
public:
    // Room for an entry of the registry (a link, the id and the object pointer) with some to spare.
    static constexpr size_t BlockBytes = 32;
    static constexpr size_t FirstChunkBlocks = 64;
    static constexpr size_t LargestChunkBlocks = 4096;

    explicit RMIDRegistryPool(std::pmr::memory_resource* upstream = std::pmr::new_delete_resource())
        : m_upstream(upstream)
    {
    }
    RMIDRegistryPool(const RMIDRegistryPool&) = delete;
    RMIDRegistryPool& operator=(const RMIDRegistryPool&) = delete;
    ~RMIDRegistryPool() override;

    // Blocks cut from the chunks so far.
    size_t GetBlockCount() const { return m_blockCount; }

private:
    // A free block holds the next free block.
    struct FreeBlock
    {
        FreeBlock* next;
    };

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* pointer, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    static bool IsBlock(size_t bytes, size_t alignment)
    {
        return bytes <= BlockBytes && alignment <= alignof(std::max_align_t);
    }
    // Cuts a new chunk into blocks on the free list.
    void Grow();

    std::pmr::memory_resource* m_upstream;
    FreeBlock* m_free = nullptr;
    // Each chunk's start and its number of blocks.
    std::vector<std::pair<void*, size_t>> m_chunks;
    size_t m_blockCount = 0;
};
