// Tests of dynamic vertex buffers: creation, discarding locks, the cached stream binding and flushes.
#include "vx5/Resources/VX5DynamicVBResource.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
using Holder = VX5ResourceHolder<VX5DynamicVBResource>;
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
using Ranges = std::vector<PlatformBufferRange>;

// Tests compare the device's call log with the exact calls expected, and the shader manager's
// cached stream ids with the buffers' own ids. Together these show which requests reach the device
// and which the cache answers.
class VX5DynamicVBResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // Starting the application may log calls of its own; clearing them lets a test compare the
        // whole log.
        app.Device().GetCallLog().Clear();
    }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }
    // This is the shader manager's own list, not a copy. The index is the stream and the value is
    // the id of the bound buffer, with 0 for none.
    std::vector<uint32_t>& StreamIds() { return app.GetShaderManager()->AccessStreamSourceIds(); }

    HeadlessApplication app;
};
} // namespace

TEST_F(VX5DynamicVBResourceTest, ShouldBeMadeCachedWithTheFormatsVertexSize)
{
    // One overload takes a vertex format and a count, the other a size in bytes. Format 0x142 has
    // 24-byte vertices, so 6 of them take 144 bytes; the raw buffer has format 0.
    Holder particles = Resources().CreateDynamicVB(0x142, 6, "particles");
    Holder raw = Resources().CreateDynamicVB(48, "raw");
    EXPECT_TRUE(particles->IsCached());
    EXPECT_EQ(VX5Resource::TypeVertexBuffer, particles->GetType());
    EXPECT_EQ(144u, particles->GetSize());
    EXPECT_EQ(0x142u, particles->GetFVF());
    EXPECT_EQ(0u, raw->GetFVF());
    EXPECT_EQ(1, particles->GetReferenceCount());
    EXPECT_EQ("particles", particles->GetName());
    EXPECT_EQ(", Bytes: 144", particles->GetDescription());
    // The log prints the format in decimal: 322 is 0x142.
    EXPECT_EQ((Texts{"CreateVertexBuffer 144 usage 520 fvf 322", "CreateVertexBuffer 48 usage 520 fvf 0"}),
              Calls());
}

TEST_F(VX5DynamicVBResourceTest, ShouldHandOutTheWholeBufferDiscardedAtEveryLock)
{
    Holder buffer = Resources().CreateDynamicVB(64, "sprites");
    const auto& memory = static_cast<const Memory&>(*buffer->GetBuffer());
    // The second round shows that an unlock leaves the buffer ready for another lock, which
    // discards again and covers all 64 bytes.
    for (int32_t round = 0; round < 2; ++round)
    {
        void* data = nullptr;
        ASSERT_TRUE(buffer->Lock(data));
        EXPECT_EQ(memory.GetBytes().data(), data);
        EXPECT_TRUE(memory.IsDiscarded());
        EXPECT_EQ((Ranges{{0, 64}}), memory.GetWritten());
        // Locks of dynamic buffers do not nest.
        EXPECT_FALSE(buffer->Lock(data));
        ASSERT_TRUE(buffer->Unlock());
    }
    EXPECT_FALSE(buffer->Unlock());
}

// Cache reports success here although no buffer exists, so its result alone does not prove that
// there is one to lock. The device is never called.
TEST_F(VX5DynamicVBResourceTest, ShouldMakeNothingForSizeZeroAndFailItsLock)
{
    Holder empty = Resources().CreateDynamicVB(0, "empty");
    EXPECT_TRUE(empty->Cache());
    EXPECT_FALSE(empty->IsCached());
    void* data = nullptr;
    EXPECT_FALSE(empty->Lock(data));
    EXPECT_FALSE(empty->Unlock());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(VX5DynamicVBResourceTest, ShouldStayUncachedWhenTheDeviceRefusesTheBufferAndMakeItLater)
{
    // Unlike a dynamic texture, a refused vertex buffer does not throw. The resource is still
    // registered, and each lock tries to make the buffer again: it fails while the refusal stands
    // and succeeds once it is cleared.
    app.Device().ForceResult(PlatformGraphicsCall::CreateVertexBuffer, PlatformResultOutOfVideoMemory);
    Holder buffer = Resources().CreateDynamicVB(32, "terrain");
    EXPECT_FALSE(buffer->IsCached());
    EXPECT_EQ(1u, Resources().GetResourceCount());
    void* data = nullptr;
    EXPECT_FALSE(buffer->Lock(data));
    app.Device().ClearForcedResult(PlatformGraphicsCall::CreateVertexBuffer);
    EXPECT_TRUE(buffer->Lock(data));
    EXPECT_TRUE(buffer->Unlock());
    EXPECT_TRUE(buffer->Flush());
    EXPECT_FALSE(buffer->IsCached());
}

TEST_F(VX5DynamicVBResourceTest, ShouldBindOnceWithTheFormatsStrideAndForgetHigherStreamsOnANewStreamZero)
{
    Holder first = Resources().CreateDynamicVB(0x102, 4, "first");
    Holder second = Resources().CreateDynamicVB(0x142, 4, "second");
    // Drops the two creation calls, so the log holds only bindings.
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(first->SetStreamSource(0, 0));
    // The cache already has this buffer on stream 0, so no second call reaches the device.
    ASSERT_TRUE(first->SetStreamSource(0, 0));
    ASSERT_TRUE(second->SetStreamSource(2, 0));
    // Binding stream 2 stretches the list to three entries and leaves 0 for the unused stream 1.
    EXPECT_EQ((std::vector<uint32_t>{first->GetId(), 0, second->GetId()}), StreamIds());
    // A different buffer on stream 0 cuts the list to one entry, so a later binding of stream 2
    // can't be skipped as already done.
    ASSERT_TRUE(second->SetStreamSource(0, 0));
    EXPECT_EQ((std::vector<uint32_t>{second->GetId()}), StreamIds());
    // Strides follow from the formats: 80 bytes / 4 vertices = 20 and 96 / 4 = 24.
    EXPECT_EQ((Texts{"SetStreamSource 0 80 bytes offset 0 stride 20",
                     "SetStreamSource 2 96 bytes offset 0 stride 24",
                     "SetStreamSource 0 96 bytes offset 0 stride 24"}),
              Calls());
}

TEST_F(VX5DynamicVBResourceTest, ShouldKeepTheCacheWhenTheDeviceRefusesTheBinding)
{
    Holder buffer = Resources().CreateDynamicVB(0x102, 4, "buffer");
    ASSERT_TRUE(buffer->SetStreamSource(0, 0));
    // The device has 16 streams.
    EXPECT_FALSE(buffer->SetStreamSource(16, 0));
    // Valid streams are 0 to 15. The refused binding must neither lengthen the list nor record an
    // id, or a later request could be skipped for a buffer the device never took.
    EXPECT_EQ((std::vector<uint32_t>{buffer->GetId()}), StreamIds());
}

TEST_F(VX5DynamicVBResourceTest, ShouldLetTheBufferGoWithTheLastUseAndBeDeletedByTheCleanUp)
{
    Holder buffer = Resources().CreateDynamicVB(16, "short-lived");
    // A weak pointer watches the device's buffer without keeping it alive; a shared one would
    // defeat the test.
    std::weak_ptr<PlatformGraphicsVertexBuffer> device = buffer->GetBuffer();
    // Dropping the last use frees the device's buffer at once, while the resource object stays
    // registered until FlushResources deletes it.
    buffer.Reset();
    EXPECT_TRUE(device.expired());
    EXPECT_EQ(1u, Resources().GetResourceCount());
    Resources().FlushResources();
    EXPECT_EQ(0u, Resources().GetResourceCount());
}
