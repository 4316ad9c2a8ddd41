// Tests of the shared vertex buffers and their chunks: first-fit placement, the errors of a full or too
// small buffer, nested locks inside one device lock, the written ranges, chunk bindings and flushes.
#include "vx5/Resources/VX5SharedVBResource.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/HeadlessApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Chunk = VX5ResourceHolder<VX5SharedVBChunk>;
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
using Blocks = std::vector<VX5SharedFreeBlock>;
using Ranges = std::vector<PlatformBufferRange>;

// Holds a headless application with two vertex pools of different formats. Tests place chunks
// through Add or the manager and then compare the pool's free blocks, its lock count and the bytes
// and ranges that the headless buffer recorded.
class VX5SharedVBResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An assertion that fails here ends SetUp, so the test body does not run on an application
        // that did not start.
        ASSERT_EQ(1u, app.Init());
        // A 100-byte pool for any layout, then one of 10 vertices of XYZ|TEX1 (20 bytes each).
        Resources().CreateSharedVB(100);
        // 10 vertices of 20 bytes make a pool of 200 bytes, whose offsets and sizes count bytes
        // just like those of the first pool.
        Resources().CreateSharedVB(0x102, 10);
        app.Device().GetCallLog().Clear();
    }
    void TearDown() override { chunks.clear(); }

    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    // The manager lists pools in the order they were made, so index 0 is the 100-byte pool and
    // index 1 the one for 0x102. Both accessors need the pool to exist still: after a clean-up
    // that deletes the pools there is nothing to index.
    VX5SharedVBResource& Pool() { return *Resources().GetSharedVBs()[0]; }
    VX5SharedVBResource& TexPool() { return *Resources().GetSharedVBs()[1]; }
    const Memory& Device(const VX5SharedVBResource& pool)
    {
        // Unchecked cast, valid because the headless device keeps its vertex buffers in this
        // memory class.
        return static_cast<const Memory&>(*pool.GetBuffer());
    }
    // Chunks made here have no vertex format and land in the 100-byte pool. The name appears in
    // none of the checks.
    VX5SharedVBChunk& Add(uint32_t bytes, const std::string& name = "chunk")
    {
        chunks.push_back(Resources().CreateSharedVBChunkNoFVF(bytes, name));
        return *chunks.back();
    }
    Blocks FreeBlocks() { return Pool().GetCore().GetFreeList().GetBlocks(); }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
    std::vector<Chunk> chunks;
};

} // namespace

TEST_F(VX5SharedVBResourceTest, ShouldBeMadeCachedAtOnceWithOneUseAndNoPlacements)
{
    EXPECT_TRUE(Pool().IsCached());
    EXPECT_EQ(VX5Resource::TypeSharedVertexBuffer, Pool().GetType());
    // This one use belongs to whoever made the pool; releasing it lets the next clean-up delete
    // the pool.
    EXPECT_EQ(1, Pool().GetReferenceCount());
    EXPECT_EQ(100u, Pool().GetSize());
    EXPECT_EQ(200u, TexPool().GetSize());
    EXPECT_EQ(0x102u, TexPool().GetFVF());
    // The free list is empty before the first chunk and also when the pool is full. An empty list
    // alone therefore does not mean that there is no room; the chunks have to be looked at too.
    EXPECT_TRUE(FreeBlocks().empty());
    EXPECT_EQ(", Bytes: 100", Pool().GetDescription());
    EXPECT_FALSE(Pool().SetStreamSource(0, 0));
    EXPECT_EQ(PlatformUsageWriteOnly, Pool().GetBuffer()->GetUsage());
}

TEST_F(VX5SharedVBResourceTest, ShouldFillTheBufferExactlyAndRefuseTheNextChunkWithTheFigures)
{
    VX5SharedVBChunk& sixty = Add(60);
    EXPECT_TRUE(sixty.IsCached());
    EXPECT_EQ(&Pool(), sixty.GetOwner());
    EXPECT_EQ(0u, sixty.GetBaseOffset());
    // The first chunk turns the rest of the buffer into its one free block: 100 - 60 = 40 bytes
    // from offset 60.
    EXPECT_EQ((Blocks{{60, 40}}), FreeBlocks());
    // An exact fit removes the free block, so the pool is full without a block of size 0 left
    // behind.
    VX5SharedVBChunk& forty = Add(40);
    EXPECT_EQ(60u, forty.GetOffset());
    EXPECT_TRUE(FreeBlocks().empty());

    // The figures in the message describe the pool as it was before the refused chunk: 0 bytes
    // free and 2 chunks placed.
    EXPECT_EQ(
        L"Insufficient free vertices to cache new chunk. (New: 10, Total: 100, Free: 0, Total Chunks: 2, "
        "Free Chunks: 0, Largest Chunk: 0)",
        ThrownMessage([this] { Add(10); }));
    // The refused chunk must not be left in the pool's list of chunks.
    EXPECT_EQ(2u, Pool().GetCore().GetChunks().size());
    // The refused chunk stays registered without a use, for the next clean-up.
    EXPECT_EQ(5u, Resources().GetResourceCount());
    Resources().FlushResources();
    // Two pools and the two placed chunks remain; the clean-up dropped the refused chunk, which
    // nobody uses, and left the placed ones where they were.
    EXPECT_EQ(4u, Resources().GetResourceCount());

    chunks[0].Reset(); // the last use of the 60-byte chunk gives its range back
    EXPECT_EQ((Blocks{{0, 60}}), FreeBlocks());
    // First fit puts the new chunk at the start of the returned range, leaving {10, 50}. The chunk
    // at 60 to 99 is not moved to close gaps.
    VX5SharedVBChunk& ten = Add(10);
    EXPECT_EQ(0u, ten.GetOffset());
    EXPECT_EQ((Blocks{{10, 50}}), FreeBlocks());
}

TEST_F(VX5SharedVBResourceTest, ShouldJoinTheRangesOfReleasedNeighbours)
{
    Add(10);
    Add(10);
    Add(10);
    // The chunks stand at 0, 10 and 20. Bytes 10 to 19 come back between two placed chunks, so
    // they stay a block apart from the unused tail at 30.
    chunks[1]->Uncache();
    EXPECT_EQ((Blocks{{10, 10}, {30, 70}}), FreeBlocks());
    // Bytes 0 to 9 join the block at 10 into {0, 20}. The flush after it returns bytes 20 to 29,
    // which touch both that block and the tail at 30, so a single block of 100 remains. Uncache
    // and Flush both give the range back.
    chunks[0]->Uncache();
    chunks[2]->Flush();
    EXPECT_EQ((Blocks{{0, 100}}), FreeBlocks());
    EXPECT_FALSE(chunks[2]->IsCached());
    // This offset marks a chunk without a place, so it must not be used to reach into the buffer.
    EXPECT_EQ(0xFFFFFFFFu, chunks[2]->GetOffset());
    // Its next Cache places it again.
    EXPECT_TRUE(chunks[2]->Cache());
    EXPECT_EQ(0u, chunks[2]->GetOffset());
}

TEST_F(VX5SharedVBResourceTest, ShouldRefuseAChunkLargerThanTheBufferLeavingEverythingAsItWas)
{
    Add(30);
    // The size is compared with the whole pool, not with what is free. 101 can never fit in 100,
    // which gets its own message, apart from that of a pool that is merely full.
    EXPECT_EQ(L"VB chunk size (101) exceeds max size of shared resource (100).",
              ThrownMessage([this] { Add(101); }));
    // The refusal takes no range: the block after the 30-byte chunk is still whole.
    EXPECT_EQ((Blocks{{30, 70}}), FreeBlocks());
    EXPECT_EQ(1u, Pool().GetCore().GetChunks().size());
}

TEST_F(VX5SharedVBResourceTest, ShouldPlaceChunksOnlyInPoolsOfTheirVertexFormat)
{
    // 3 vertices of 20 bytes need 60 bytes, taken from the pool of the same format although the
    // first pool has room as well.
    chunks.push_back(Resources().CreateSharedVBChunk(0x102, 3, "sprite"));
    EXPECT_EQ(&TexPool(), chunks.back()->GetOwner());
    EXPECT_EQ(60u, chunks.back()->GetSize());
    // No pool has the format 0x112. That is no error at creation: the chunk is returned without a
    // place, and binding or locking it answers false.
    chunks.push_back(Resources().CreateSharedVBChunk(0x112, 1, "mesh"));
    EXPECT_FALSE(chunks.back()->IsCached());
    EXPECT_FALSE(Resources().FindPoolForVBChunk(*chunks.back()));
    EXPECT_FALSE(chunks.back()->SetStreamSource(0, 0));
    void* data = nullptr;
    EXPECT_FALSE(chunks.back()->Lock(data));
    // Neither chunk touched the first pool, so it still has no free list.
    EXPECT_TRUE(FreeBlocks().empty());
}

TEST_F(VX5SharedVBResourceTest, ShouldLockTheDeviceBufferOnceForNestedChunkLocks)
{
    VX5SharedVBChunk& first = Add(16);
    VX5SharedVBChunk& second = Add(24);
    void* firstData = nullptr;
    void* secondData = nullptr;
    ASSERT_TRUE(first.Lock(firstData));
    // The device buffer is already locked, so this raises the pool's count and works out the
    // pointer from the chunk's offset, 16 bytes after the first.
    ASSERT_TRUE(second.Lock(secondData));
    EXPECT_EQ(2, Pool().GetLockCount());
    EXPECT_EQ(Device(Pool()).GetBytes().data(), firstData);
    EXPECT_EQ(static_cast<uint8_t*>(firstData) + 16, secondData);
    // Bytes 0 to 15 and 16 to 39 touch and are kept as one range of 40.
    EXPECT_EQ((Ranges{{0, 40}}), Device(Pool()).GetWritten());
    // Fills exactly the second chunk, bytes 16 to 39. The checks further down look at both ends of
    // it and at byte 40 just after.
    std::memset(secondData, 0xAB, 24);

    // Locks need not end in the reverse of their order: the chunk locked first is unlocked first,
    // and the device lock stays for the other one.
    ASSERT_TRUE(first.Unlock());
    EXPECT_TRUE(Device(Pool()).IsLocked());
    ASSERT_TRUE(second.Unlock());
    EXPECT_FALSE(Device(Pool()).IsLocked());
    EXPECT_EQ(0, Pool().GetLockCount());
    EXPECT_EQ(0xAB, Device(Pool()).GetBytes()[16]);
    EXPECT_EQ(0xAB, Device(Pool()).GetBytes()[39]);
    EXPECT_EQ(0x00, Device(Pool()).GetBytes()[40]);
    // Once the last lock ended, an unlock has nothing to end.
    EXPECT_FALSE(Pool().Unlock());
}

TEST_F(VX5SharedVBResourceTest, ShouldCountOnlyTheLockedChunksRangesAsWritten)
{
    // Places the chunks at 0, 10, 30 and 40. The 10 bytes at 30 are not locked later and keep the
    // two written ranges apart.
    Add(10);
    VX5SharedVBChunk& middle = Add(20);
    Add(10);
    VX5SharedVBChunk& last = Add(30);
    // Locks both pools on the device without marking anything as written. The chunk locks that
    // follow then run inside this lock and add their own ranges.
    Resources().SetLockAllShared(true);
    EXPECT_TRUE(Device(Pool()).IsLocked());
    EXPECT_TRUE(Device(TexPool()).IsLocked());
    EXPECT_TRUE(Device(Pool()).GetWritten().empty());
    void* data = nullptr;
    ASSERT_TRUE(middle.Lock(data));
    ASSERT_TRUE(last.Lock(data));
    // Bytes 10 to 29 and 40 to 69: the ranges have the chunk at 30 between them and are not merged
    // across it.
    EXPECT_EQ((Ranges{{10, 20}, {40, 30}}), Device(Pool()).GetWritten());
    ASSERT_TRUE(middle.Unlock());
    ASSERT_TRUE(last.Unlock());
    // The chunk locks have ended, but the lock over all shared buffers still counts, so the device
    // buffer stays locked until that is switched off.
    EXPECT_TRUE(Device(Pool()).IsLocked());
    Resources().SetLockAllShared(false);
    EXPECT_FALSE(Device(Pool()).IsLocked());
    EXPECT_FALSE(Device(TexPool()).IsLocked());
    // A lock of the whole buffer may write anywhere in it.
    ASSERT_TRUE(Pool().Lock(data));
    EXPECT_EQ((Ranges{{0, 100}}), Device(Pool()).GetWritten());
    ASSERT_TRUE(Pool().Unlock());
}

TEST_F(VX5SharedVBResourceTest, ShouldRefuseToLockOrBindAChunkOfAnotherBuffer)
{
    // Placed in the second pool. Its offset would mean other data in the first, which is why the
    // first pool has to check the owner before it locks, unlocks or binds a chunk.
    chunks.push_back(Resources().CreateSharedVBChunk(0x102, 1, "sprite"));
    void* data = nullptr;
    EXPECT_FALSE(Pool().LockChunk(*chunks.back(), data));
    // The refusal comes before the pointer is written and before the lock is counted.
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, Pool().GetLockCount());
    EXPECT_FALSE(Device(Pool()).IsLocked());
    EXPECT_FALSE(Pool().UnlockChunk(*chunks.back()));
    EXPECT_FALSE(Pool().SetChunkStreamSource(*chunks.back(), 0, 0));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(VX5SharedVBResourceTest, ShouldThrowWhenTheDeviceRefusesTheFirstLock)
{
    VX5SharedVBChunk& chunk = Add(10);
    void* data = nullptr;
    // Holds the device lock outside the pool, whose count is still 0. The pool therefore tries a
    // first lock of its own, and the device refuses it.
    ASSERT_EQ(PlatformResultOk, Pool().GetBuffer()->Lock(0, 0, data, 0));
    // Gives the pool a name that the error text can show.
    Pool().SetName("pool");
    // A refused vertex lock is thrown, with the device's result and the pool's name, while the
    // index pool answers false in the same situation.
    EXPECT_EQ(L"Could not lock vertex buffer. (Err: -2005530516, Resource: pool",
              ThrownMessage([&chunk, &data] { chunk.Lock(data); }));
    // The count stays at 0 after the throw, so that the pool does not believe it holds a lock.
    EXPECT_EQ(0, Pool().GetLockCount());
    ASSERT_EQ(PlatformResultOk, Pool().GetBuffer()->Unlock());
}

TEST_F(VX5SharedVBResourceTest, ShouldUnplaceEveryChunkWhenFlushedAndStartAgainAtOffsetZero)
{
    Add(30);
    Add(30);
    void* data = nullptr;
    // A lock is deliberately left open across the flush.
    ASSERT_TRUE(chunks[1]->Lock(data));
    ASSERT_TRUE(Pool().Flush());
    EXPECT_FALSE(Pool().IsCached());
    EXPECT_FALSE(chunks[0]->IsCached());
    EXPECT_FALSE(chunks[1]->IsCached());
    EXPECT_TRUE(Pool().GetCore().GetChunks().empty());
    // Not one free block of 100 but no block at all, as in a pool that was never used.
    EXPECT_TRUE(FreeBlocks().empty());
    // The lock went with the old buffer: the next one locks the new buffer.
    EXPECT_EQ(0, Pool().GetLockCount());
    // Locking is enough to make the pool's buffer again and place the chunk. It is the first to
    // return, so it gets offset 0 instead of its former 30.
    ASSERT_TRUE(chunks[1]->Lock(data));
    EXPECT_TRUE(Pool().IsCached());
    EXPECT_EQ(0u, chunks[1]->GetOffset());
    // The pointer lies in the new buffer; the one handed out before the flush must not be used any
    // more.
    EXPECT_EQ(Device(Pool()).GetBytes().data(), data);
    EXPECT_TRUE(Device(Pool()).IsLocked());
    ASSERT_TRUE(chunks[1]->Unlock());
}

TEST_F(VX5SharedVBResourceTest, ShouldBindAChunkAtItsOffsetAndSkipTheSameChunkOnTheSameStream)
{
    // Two vertices of 20 bytes are 40 bytes, so the first chunk stands at 0 and the second at 40,
    // the offsets seen in the log.
    chunks.push_back(Resources().CreateSharedVBChunk(0x102, 2, "a"));
    chunks.push_back(Resources().CreateSharedVBChunk(0x102, 2, "b"));
    VX5SharedVBChunk& a = *chunks[0];
    VX5SharedVBChunk& b = *chunks[1];
    ASSERT_TRUE(a.SetStreamSource(0, 0));
    // The same chunk on the same stream is skipped, so four calls leave three records.
    ASSERT_TRUE(a.SetStreamSource(0, 0));
    // A stride of 24 is passed on as given, while a stride of 0 is replaced by the 20 bytes of the
    // pool's vertex format.
    ASSERT_TRUE(b.SetStreamSource(1, 24));
    ASSERT_TRUE(b.SetStreamSource(0, 0));
    EXPECT_EQ((Texts{"SetStreamSource 0 200 bytes offset 0 stride 20",
                     "SetStreamSource 1 200 bytes offset 40 stride 24",
                     "SetStreamSource 0 200 bytes offset 40 stride 20"}),
              Calls());
    // Stream 0 took another chunk: what stream 1 held is forgotten.
    EXPECT_EQ((std::vector<uint32_t>{b.GetId()}), app.GetShaderManager()->AccessStreamSourceIds());
}

TEST_F(VX5SharedVBResourceTest, ShouldSumThePoolsOfAVertexFormatInTheFigures)
{
    Add(10);
    Add(20);
    Add(30);
    // Bytes 10 to 29 come back while 60 to 99 were never used: 20 + 40 = 60 bytes free in two
    // blocks, the larger of 40.
    chunks[1]->Uncache();
    const VX5ResourceManager::SharedStats stats = Resources().GetSharedVBStats(0);
    EXPECT_EQ(100, stats.total);
    EXPECT_EQ(60, stats.free);
    // Counts the placed chunks alone, without the free blocks that the index figures add.
    EXPECT_EQ(2, stats.chunks);
    EXPECT_EQ(2, stats.freeBlocks);
    EXPECT_EQ(40, stats.largestFree);
    // A pool that holds no chunk yet is free as a whole.
    const VX5ResourceManager::SharedStats fresh = Resources().GetSharedVBStats(0x102);
    EXPECT_EQ(200, fresh.total);
    EXPECT_EQ(200, fresh.free);
    EXPECT_EQ(0, fresh.chunks);
    EXPECT_EQ(1, fresh.freeBlocks);
    EXPECT_EQ(200, fresh.largestFree);
    // The row gives 60 free, 100 in total and 40 as the largest block; the last two columns are
    // the two chunks and the two free blocks.
    EXPECT_NE(std::string::npos,
              Resources().FormatResources().find("Non-FVF\t\t60\t\t100\t\t40\t\t2\t\t2\n"));
}

TEST_F(VX5SharedVBResourceTest, ShouldLetTheDeviceResetAfterTheFlushAndPlaceTheChunksAgainOnTheirNextLock)
{
    VX5SharedVBChunk& chunk = Add(40);
    // Binds the chunk first, so that the reset happens with the pool's buffer in use on a stream.
    ASSERT_TRUE(chunk.SetStreamSource(0, 16));
    // Puts the device in the state in which it waits for a reset.
    app.Device().SetCooperativeLevel(PlatformHeadlessGraphicsDevice::CooperativeLevel::NotReset);
    app.Device().GetCallLog().Clear();
    // The display flushes every resource and then resets the device, which no buffer blocks.
    app.GetDisplay()->ResetDevice();
    const auto& records = app.Device().GetCallLog().GetRecords();
    // Searches the log for the reset, since other calls may stand before or after it.
    const auto reset = std::find_if(records.begin(), records.end(),
                                    [](const PlatformGraphicsCallRecord& record)
                                    { return record.call == PlatformGraphicsCall::Reset; });
    ASSERT_NE(records.end(), reset);
    EXPECT_EQ(PlatformResultOk, reset->result);
    EXPECT_FALSE(chunk.IsCached());
    void* data = nullptr;
    // The chunk needs no step of its own after the reset: its next lock brings back the pool and
    // the place.
    ASSERT_TRUE(chunk.Lock(data));
    EXPECT_TRUE(Pool().IsCached());
    EXPECT_EQ(0u, chunk.GetOffset());
    ASSERT_TRUE(chunk.Unlock());
}

TEST_F(VX5SharedVBResourceTest, ShouldForgetAPoolThatTheCleanUpDeletes)
{
    VX5SharedVBChunk& chunk = Add(10);
    // Drops the one use that each pool was made with. The clean-up then deletes them, after which
    // Pool() and TexPool() must not be called, as the list they index is empty.
    TexPool().Release();
    Pool().Release();
    Resources().FlushResources();
    EXPECT_TRUE(Resources().GetSharedVBs().empty());
    EXPECT_FALSE(chunk.IsCached());
    // Without any pool left, Cache answers false and does not throw, unlike the case of a pool
    // that is full.
    EXPECT_FALSE(chunk.Cache());
    EXPECT_FALSE(Resources().FindPoolForVBChunk(chunk));
}
