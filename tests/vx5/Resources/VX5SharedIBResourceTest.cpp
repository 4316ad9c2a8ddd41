// Tests of the shared index buffers and their chunks: placement counted in indices, the first index of a
// chunk's draws, byte offsets of its locks, the errors of a full or too small buffer, and chunk bindings.
#include "vx5/Resources/VX5SharedIBResource.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/HeadlessApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Chunk = VX5ResourceHolder<VX5SharedIBChunk>;
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsIndexBuffer>;
using Blocks = std::vector<VX5SharedFreeBlock>;
using Ranges = std::vector<PlatformBufferRange>;

// Each test gets a headless application with one shared buffer of 100 indices. The holders in
// chunks keep the placed chunks in use until a test resets one or the test ends.
class VX5SharedIBResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        Resources().CreateSharedIB(100);
        // Creating the buffer may log calls of its own; clearing here leaves Calls() with what the
        // test itself causes.
        app.Device().GetCallLog().Clear();
    }
    // Gives the chunks up while the application and its resource manager still exist.
    void TearDown() override { chunks.clear(); }

    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    VX5SharedIBResource& Pool() { return *Resources().GetSharedIBs()[0]; }
    // The cast is unchecked: it relies on the headless device making its index buffers as this
    // memory class.
    const Memory& Device() { return static_cast<const Memory&>(*Pool().GetBuffer()); }
    VX5SharedIBChunk& Add(uint32_t indices)
    {
        // If the manager throws, nothing is pushed. The reference returned is to the chunk and not
        // to the holder, so it survives the vector growing.
        chunks.push_back(Resources().CreateSharedIBChunk(indices, "indices"));
        return *chunks.back();
    }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
    std::vector<Chunk> chunks;
};
} // namespace

TEST_F(VX5SharedIBResourceTest, ShouldMakeABufferOfTwoBytesAnIndex)
{
    EXPECT_TRUE(Pool().IsCached());
    EXPECT_EQ(VX5Resource::TypeSharedIndexBuffer, Pool().GetType());
    EXPECT_EQ(200u, Pool().GetBuffer()->GetLength());
    EXPECT_EQ(PlatformUsageWriteOnly, Pool().GetBuffer()->GetUsage());
    EXPECT_EQ(", Indices: 100", Pool().GetDescription());
    // The shared buffer itself cannot be bound as a whole; its chunks are bound instead.
    EXPECT_FALSE(Pool().SetIndices());
}

TEST_F(VX5SharedIBResourceTest, ShouldPlaceChunksInIndicesAndStartTheirDrawsAtTheirFirstIndex)
{
    VX5SharedIBChunk& sixty = Add(60);
    VX5SharedIBChunk& forty = Add(40);
    EXPECT_EQ(0u, sixty.GetBaseOffset());
    // Offsets count indices: the second chunk starts at index 60, which is byte 120 of the buffer.
    EXPECT_EQ(60u, forty.GetBaseOffset());
    EXPECT_TRUE(Pool().GetCore().GetFreeList().IsEmpty());
    EXPECT_EQ(
        L"Insufficient free indices to cache new chunk. (New: 10, Total: 100, Free: 0, Total Chunks: 2, "
        L"Free Chunks: 0, Largest Chunk: 0)",
        ThrownMessage([this] { Add(10); }));
    // Dropping the last use of the chunk gives indices 0 to 59 back, while the chunk at 60 stays
    // placed.
    chunks[0].Reset();
    EXPECT_EQ((Blocks{{0, 60}}), Pool().GetCore().GetFreeList().GetBlocks());
    // The index row counts the free blocks among its blocks.
    const VX5ResourceManager::SharedStats stats = Resources().GetSharedIBStats();
    EXPECT_EQ(100, stats.total);
    EXPECT_EQ(60, stats.free);
    // One chunk still placed plus one free block gives 2.
    EXPECT_EQ(2, stats.chunks);
    EXPECT_EQ(1, stats.freeBlocks);
    EXPECT_EQ(60, stats.largestFree);
    EXPECT_EQ(L"IB chunk size (101) exceeds max size of shared resource (100).",
              ThrownMessage([this] { Add(101); }));
}

TEST_F(VX5SharedIBResourceTest, ShouldHandOutAndMarkTheChunksBytesInsideOneDeviceLock)
{
    Add(10);
    VX5SharedIBChunk& second = Add(6);
    void* wholeData = nullptr;
    ASSERT_TRUE(chunks[0]->Lock(wholeData));
    void* data = nullptr;
    ASSERT_TRUE(second.Lock(data));
    // The second chunk starts at index 10, and 10 indices of two bytes are 20 bytes.
    EXPECT_EQ(static_cast<uint8_t*>(wholeData) + 20, data);
    // The locks mark bytes 0 to 19 and 20 to 31 (6 indices of two bytes). The ranges touch, so
    // they are kept as one.
    EXPECT_EQ((Ranges{{0, 32}}), Device().GetWritten());
    ASSERT_TRUE(second.Unlock());
    // The device lock lasts until the last chunk lock ends, whichever chunk was locked first.
    EXPECT_TRUE(Device().IsLocked());
    ASSERT_TRUE(chunks[0]->Unlock());
    EXPECT_FALSE(Device().IsLocked());
}

TEST_F(VX5SharedIBResourceTest, ShouldAnswerFalseWhenTheDeviceRefusesTheFirstLock)
{
    VX5SharedIBChunk& chunk = Add(10);
    void* data = nullptr;
    // Locks the device buffer behind the pool's back, so that the pool's own first lock is
    // refused.
    ASSERT_EQ(PlatformResultOk, Pool().GetBuffer()->Lock(0, 0, data, 0));
    // Cleared so that the check below shows that the refused lock handed out no pointer.
    data = nullptr;
    EXPECT_FALSE(chunk.Lock(data));
    EXPECT_EQ(nullptr, data);
    // A refused lock must not be counted, or a later lock would take the device buffer for locked
    // already.
    EXPECT_EQ(0, Pool().GetLockCount());
    ASSERT_EQ(PlatformResultOk, Pool().GetBuffer()->Unlock());
}

TEST_F(VX5SharedIBResourceTest, ShouldSetTheBufferOnceForChunksAlreadySet)
{
    VX5SharedIBChunk& first = Add(10);
    VX5SharedIBChunk& second = Add(10);
    ASSERT_TRUE(first.SetIndices());
    // Sends nothing to the device, as this chunk is already the current one. The skip goes by the
    // chunk's id and not by the device buffer, so setting the second chunk is logged although both
    // share one buffer: three calls, two records.
    ASSERT_TRUE(first.SetIndices());
    ASSERT_TRUE(second.SetIndices());
    EXPECT_EQ((Texts{"SetIndices 200 bytes", "SetIndices 200 bytes"}), Calls());
    EXPECT_EQ(second.GetId(), app.GetShaderManager()->GetCurrentIndexBufferId());
    ASSERT_TRUE(Pool().Flush());
    EXPECT_FALSE(first.IsCached());
    // Setting a chunk that lost its place answers false and does not place it again, and the
    // current id stays that of the last chunk set.
    EXPECT_FALSE(first.SetIndices());
    EXPECT_EQ(second.GetId(), app.GetShaderManager()->GetCurrentIndexBufferId());
}
