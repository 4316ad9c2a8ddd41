// Tests of dynamic textures: creation through the resource manager, locks of areas at the pitch, uploads at
// unlock, the starting image, flushes and refusals.
#include "vx5/Resources/VX5DynamicTextureResource.h"

#include "platform/PlatformHeadlessTexture.h"
#include "support/TextureTestApplication.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Every test starts a fresh headless application and goes through its resource manager. A dynamic
// texture keeps two textures: a system-memory source that locks write to, and a default-pool one
// that is shown. The tests write through the first and read back the second, so they see a texel
// only once an unlock has uploaded it.
class VX5DynamicTextureResourceTest : public testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use the resource
    // manager without checking it.
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    static const PlatformTexelMemory& Shown(const VX5DynamicTextureResource& texture)
    {
        // The cast is unchecked and holds only while the application's device makes headless
        // textures. Face 0, level 0 is read.
        return *static_cast<const PlatformHeadlessTexture&>(*texture.GetTexture()).GetMemory(0, 0);
    }

    TextureTestApplication app;
};
} // namespace

TEST_F(VX5DynamicTextureResourceTest, ShouldBeMadeCachedWithOneUseAndDescribeItsSize)
{
    VX5DynamicTextureResource* texture = Resources().CreateDynamicTexture(120, 80, PlatformFormat::A8R8G8B8, 1, "");
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->IsCached());
    EXPECT_EQ(VX5Resource::TypeDynamicTexture, texture->GetType());
    EXPECT_EQ(VX5Resource::PoolDefault, texture->GetPool());
    // The raw pointer comes with one use already counted.
    EXPECT_EQ(1, texture->GetReferenceCount());
    EXPECT_EQ(", Width 120, Height 80, Levels 1", texture->GetDescription());
    EXPECT_EQ(PlatformPool::Default, texture->GetTexture()->GetPool());
    EXPECT_EQ(PlatformPool::SystemMemory, texture->GetSource()->GetPool());
    EXPECT_EQ("Dynamic Texture", std::string(VX5ResourceManager::GetTypeName(texture->GetType())));
}

TEST_F(VX5DynamicTextureResourceTest, ShouldLockAnAreaAtThePitchAndShowItAfterTheUnlock)
{
    VX5DynamicTextureResource* texture = Resources().CreateDynamicTexture(120, 80, PlatformFormat::A8R8G8B8, 1, "");
    const PlatformRect area{10, 20, 110, 70};
    VX5LockedRect locked;
    // The area's right and bottom edges are exclusive: 110 - 10 = 100 texels wide and 70 - 20 = 50
    // high.
    ASSERT_TRUE(texture->Lock(0, locked, 0, &area));
    EXPECT_EQ(100u, locked.width);
    EXPECT_EQ(50u, locked.height);
    // A full row takes 120 x 4 = 480 bytes and a row of the area 400, yet rows lie 512 bytes
    // apart. Writers must step by the pitch, not by a width.
    EXPECT_EQ(512, locked.pitch);
    EXPECT_EQ(PlatformFormat::A8R8G8B8, locked.format);
    for (uint32_t y = 0; y < locked.height; ++y)
        for (uint32_t x = 0; x < locked.width; ++x)
        {
            // Each texel holds its position within the area, so a shifted or skewed upload shows.
            // The area's last texel, x 99 and y 49, is 0xFF003163 and must land at 109, 69 of the
            // texture.
            const uint32_t texel = 0xFF000000u | y << 8 | x;
            std::memcpy(locked.bits + y * static_cast<uint32_t>(locked.pitch) + x * 4, &texel, 4);
        }
    // Nothing shows before the unlock.
    EXPECT_EQ(0u, Shown(*texture).ReadTexel(10, 20));
    ASSERT_TRUE(texture->Unlock(0));
    EXPECT_EQ(0xFF000000u, Shown(*texture).ReadTexel(10, 20));
    EXPECT_EQ(0xFF003163u, Shown(*texture).ReadTexel(109, 69));
    // The texel just left of the area stays untouched.
    EXPECT_EQ(0u, Shown(*texture).ReadTexel(9, 20));

    VX5LockedRect whole;
    ASSERT_TRUE(texture->Lock(0, whole, 0));
    EXPECT_EQ(120u, whole.width);
    EXPECT_EQ(80u, whole.height);
    EXPECT_TRUE(texture->Unlock(0));
    // The second unlock has no open lock to end.
    EXPECT_FALSE(texture->Unlock(0));
}

TEST_F(VX5DynamicTextureResourceTest, ShouldComeBackEmptyAfterAFlushAndStartWithItsNamedImage)
{
    app.Write("overlay.png", MakePNG(2, 1, {0xFFFF0000u, 0xFF00FF00u}));
    VX5DynamicTextureResource* texture =
        Resources().CreateDynamicTexture(4, 4, PlatformFormat::A8R8G8B8, 1, "overlay.png");
    // The 2 x 1 image lies unscaled in the corner of the 4 x 4 texture: texel 1 is its green one
    // and texel 2 is past its edge.
    EXPECT_EQ(0xFF00FF00u, Shown(*texture).ReadTexel(1, 0));
    EXPECT_EQ(0u, Shown(*texture).ReadTexel(2, 0));
    // The first upload replaces it with the source's texels.
    VX5LockedRect locked;
    // Nothing is written under this lock, yet the unlock uploads. The starting image went to the
    // shown texture only, so the source's zeros overwrite it.
    ASSERT_TRUE(texture->Lock(0, locked, 0));
    ASSERT_TRUE(texture->Unlock(0));
    EXPECT_EQ(0u, Shown(*texture).ReadTexel(1, 0));

    texture->Flush();
    EXPECT_FALSE(texture->IsCached());
    // Lock makes the flushed texture again by itself, so callers need no separate step after a
    // flush.
    ASSERT_TRUE(texture->Lock(0, locked, 0));
    EXPECT_TRUE(texture->IsCached());
    EXPECT_TRUE(texture->Unlock(0));

    // A missing starting image is no error.
    EXPECT_TRUE(Resources().CreateDynamicTexture(4, 4, PlatformFormat::A8R8G8B8, 1, "gone.png")->IsCached());
}

TEST_F(VX5DynamicTextureResourceTest, ShouldThrowWhenTheDeviceRefusesTheTexture)
{
    app.Device().ForceResult(PlatformGraphicsCall::CreateTexture, PlatformResultOutOfVideoMemory);
    try
    {
        Resources().CreateDynamicTexture(1024, 1024, PlatformFormat::A8R8G8B8, 1, "");
        // Reached only when the creation returns normally.
        ADD_FAILURE() << "The refusal was not thrown.";
    }
    catch (const VX5Exception& error)
    {
        // The whole message is compared, so any change to its wording breaks this test. The format
        // appears as its number, 21 for A8R8G8B8.
        EXPECT_STREQ("Error creating dynamic texture. (Width: 1024, Height: 1024, Format: 21, Err: "
                     "D3DERR_OUTOFVIDEOMEMORY)\nTry lowering your detail settings or resolution.",
                     error.what());
    }
}
