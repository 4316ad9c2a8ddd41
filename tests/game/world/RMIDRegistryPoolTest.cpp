// Tests of the id registry's pool: blocks from growing chunks, blocks given back reused, larger requests
// passed upstream, and every chunk given back when the pool dies; and a registry filled and emptied through
// it.
#include "game/world/RMIDRegistryPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <unordered_map>

namespace
{
// Passes to the default resource, counting what is held.
class CountingResource : public std::pmr::memory_resource
{
public:
    // Only ever grows, so an unchanged value proves that no request reached this resource. The
    // held bytes fall again on each release.
    size_t allocations = 0;
    size_t heldBytes = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override
    {
        ++allocations;
        heldBytes += bytes;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* pointer, size_t bytes, size_t alignment) override
    {
        heldBytes -= bytes;
        std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
    }
    // Equal only to itself, because memory counted here must also be given back here for the byte
    // count to return to zero.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }
};
} // namespace

// With N blocks in the first chunk, block N + 1 forces a second chunk of 2N, so two upstream
// allocations provide 3N blocks. The count is taken from the constant, so the test holds for other
// chunk sizes too.
TEST(RMIDRegistryPoolTest, ShouldCutBlocksFromGrowingChunksAndReuseThoseGivenBack)
{
    CountingResource upstream;
    {
        // The inner scope ends the pool before the upstream resource, which must outlive it to
        // take the chunks back.
        RMIDRegistryPool pool(&upstream);
        EXPECT_EQ(0u, upstream.allocations) << "no chunk before the first block";
        std::set<void*> blocks;
        const size_t count = RMIDRegistryPool::FirstChunkBlocks + 1;
        for (size_t k = 0; k < count; ++k)
        {
            void* block = pool.allocate(24, alignof(void*));
            // The request asks only for pointer alignment, but the blocks are aligned for the
            // strictest standard type.
            EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t));
            blocks.insert(block);
        }
        EXPECT_EQ(count, blocks.size()) << "every block distinct";
        EXPECT_EQ(2u, upstream.allocations) << "a first chunk, then one twice its size";
        EXPECT_EQ(3 * RMIDRegistryPool::FirstChunkBlocks, pool.GetBlockCount());
        void* given = *blocks.begin();
        pool.deallocate(given, 24, alignof(void*));
        // Freed as 24 bytes and asked for again at full block size: blocks have one size, so a
        // freed block serves any request that fits.
        EXPECT_EQ(given, pool.allocate(RMIDRegistryPool::BlockBytes, alignof(void*)))
            << "the block given back goes out next";
        EXPECT_EQ(2u, upstream.allocations);
    }
    EXPECT_EQ(0u, upstream.heldBytes) << "the chunks go back with the pool";
}

// Each case breaks one limit: a size one byte over a block, a size far over it, and 16 bytes that
// would fit but need a stricter alignment.
TEST(RMIDRegistryPoolTest, ShouldPassLargerOrStricterRequestsUpstream)
{
    CountingResource upstream;
    RMIDRegistryPool pool(&upstream);
    struct Case
    {
        size_t bytes;
        size_t alignment;
    };
    for (const Case& c : {Case{RMIDRegistryPool::BlockBytes + 1, alignof(void*)}, Case{4096, alignof(void*)},
                          Case{16, 2 * alignof(std::max_align_t)}})
    {
        SCOPED_TRACE(c.bytes);
        const size_t before = upstream.allocations;
        void* pointer = pool.allocate(c.bytes, c.alignment);
        EXPECT_EQ(before + 1, upstream.allocations);
        // Each request is released before the next one, so the held bytes equal this request
        // alone.
        EXPECT_EQ(c.bytes, upstream.heldBytes);
        pool.deallocate(pointer, c.bytes, c.alignment);
        EXPECT_EQ(0u, upstream.heldBytes);
    }
    EXPECT_EQ(0u, pool.GetBlockCount());
}

TEST(RMIDRegistryPoolTest, ShouldHoldARegistryFilledEmptiedAndFilledAgain)
{
    CountingResource upstream;
    RMIDRegistryPool pool(&upstream);
    // Declared after the pool, so it is destroyed first and can still return its nodes there.
    std::pmr::unordered_map<uint32_t, int*> registry(&pool);
    int object = 0;
    size_t blocksAfterFirstRound = 0;
    for (uint32_t round = 0; round < 2; ++round)
    {
        for (uint32_t id = 1; id <= 1000; ++id)
            registry.emplace(id, &object);
        ASSERT_EQ(1000u, registry.size());
        EXPECT_EQ(&object, registry.at(500));
        if (round == 0)
        {
            blocksAfterFirstRound = pool.GetBlockCount();
            // Each entry takes a node of its own, so 1000 entries need at least that many blocks.
            EXPECT_LE(1000u, blocksAfterFirstRound);
            // Clearing gives the nodes back to the pool, not upstream. If the pool did not reuse
            // them, the second round would raise the block count.
            registry.clear();
        }
    }
    EXPECT_EQ(blocksAfterFirstRound, pool.GetBlockCount())
        << "the second round's entries reuse the first round's blocks";
}
