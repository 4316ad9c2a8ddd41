// Tests of dynamic index buffers: creation, discarding locks and the cached index binding.
#include "vx5/Resources/VX5DynamicIBResource.h"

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
using Holder = VX5ResourceHolder<VX5DynamicIBResource>;
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsIndexBuffer>;

class VX5DynamicIBResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running on an application that did not
        // start.
        ASSERT_EQ(1u, app.Init());
        // Drops the calls made during start-up, so the tests can compare the complete log.
        app.Device().GetCallLog().Clear();
    }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    Texts Calls() { return app.Device().GetCallLog().GetTexts(); }

    HeadlessApplication app;
};
} // namespace

TEST_F(VX5DynamicIBResourceTest, ShouldMakeADynamicSixteenBitBufferAndLockItWholeDiscarded)
{
    Holder indices = Resources().CreateDynamicIB(30, "ground cover");
    EXPECT_TRUE(indices->IsCached());
    EXPECT_EQ(VX5Resource::TypeIndexBuffer, indices->GetType());
    EXPECT_EQ(0u, indices->GetBaseOffset());
    EXPECT_EQ(", Indices: 30", indices->GetDescription());
    // 30 indices of 2 bytes each make the 60 bytes.
    EXPECT_EQ((Texts{"CreateIndexBuffer 60 usage 520 format 101"}), Calls());
    // The headless device keeps its buffers in ordinary memory, and the cast gives the test access
    // to the bytes and the discard mark.
    const auto& memory = static_cast<const Memory&>(*indices->GetBuffer());
    void* data = nullptr;
    ASSERT_TRUE(indices->Lock(data));
    EXPECT_EQ(memory.GetBytes().data(), data);
    EXPECT_TRUE(memory.IsDiscarded());
    ASSERT_TRUE(indices->Unlock());
    // The first Unlock ended the lock, so a second one has nothing to end and answers false.
    EXPECT_FALSE(indices->Unlock());
}

TEST_F(VX5DynamicIBResourceTest, ShouldSetTheBufferOnlyWhenAnotherWasSet)
{
    Holder first = Resources().CreateDynamicIB(3, "first");
    Holder second = Resources().CreateDynamicIB(3, "second");
    // Removes the two creation calls, leaving only the bindings to compare.
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(first->SetIndices());
    ASSERT_TRUE(first->SetIndices());
    ASSERT_TRUE(second->SetIndices());
    ASSERT_TRUE(first->SetIndices());
    // Four requests give three calls: the repeated one is skipped. The last is not, since only the
    // current buffer's id is remembered and second had replaced first.
    EXPECT_EQ((Texts{"SetIndices 6 bytes", "SetIndices 6 bytes", "SetIndices 6 bytes"}), Calls());
    EXPECT_EQ(first->GetId(), app.GetShaderManager()->GetCurrentIndexBufferId());
}

TEST_F(VX5DynamicIBResourceTest, ShouldMakeNothingForCountZeroAndStayUncachedWhenRefused)
{
    Holder empty = Resources().CreateDynamicIB(0, "empty");
    // With no indices to hold, Cache counts as successful although no buffer exists, so its answer
    // alone does not mean that the buffer can be locked.
    EXPECT_TRUE(empty->Cache());
    EXPECT_FALSE(empty->IsCached());
    void* data = nullptr;
    EXPECT_FALSE(empty->Lock(data));
    // Forced only now, so that it meets the next creation. CreateDynamicIB still answers a holder,
    // whose resource is left uncached.
    app.Device().ForceResult(PlatformGraphicsCall::CreateIndexBuffer, PlatformResultOutOfVideoMemory);
    Holder refused = Resources().CreateDynamicIB(8, "refused");
    EXPECT_FALSE(refused->IsCached());
    EXPECT_FALSE(refused->SetIndices());
    // The failed binding must not record its id, or a later request could be skipped as already
    // set.
    EXPECT_EQ(0u, app.GetShaderManager()->GetCurrentIndexBufferId());
}
