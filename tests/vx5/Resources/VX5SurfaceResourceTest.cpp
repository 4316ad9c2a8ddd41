// Tests of surfaces: loaded by name through the file manager (scaled, or at the file's size), made empty,
// locked at the pitch, found by name and flushed.
#include "vx5/Resources/VX5SurfaceResource.h"

#include "support/TextureTestApplication.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Files are written through the test application and surfaces are asked for by name from its
// manager. Reading a surface back goes through a lock and Texel.
class VX5SurfaceResourceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    // Reads one texel of four bytes from a locked area. Rows are a pitch apart, not width * 4:
    // with a pitch of 64, texel (2, 1) starts at byte 64 + 8 = 72.
    static uint32_t Texel(const VX5LockedRect& locked, uint32_t x, uint32_t y)
    {
        uint32_t texel = 0;
        std::memcpy(&texel, locked.bits + y * static_cast<uint32_t>(locked.pitch) + x * 4, 4);
        return texel;
    }

    TextureTestApplication app;
};
} // namespace

TEST_F(VX5SurfaceResourceTest, ShouldTakeTheFilesSizeInA8R8G8B8WhenGivenNone)
{
    app.Write("cursor.png", MakePNG(3, 2, {1, 2, 3, 0xFF000004u, 0xFF000005u, 0xFF000006u}));
    // A size of 0 and an unknown format leave both to the file and the default. The name differs
    // in case from the file and still finds it.
    VX5SurfaceResource* surface = Resources().GetSurface("Cursor.PNG", 0, 0, PlatformFormat::Unknown, 0);
    ASSERT_TRUE(surface->IsCached());
    EXPECT_EQ(VX5Resource::PoolSystemMemory, surface->GetPool());
    EXPECT_EQ(3u, surface->GetWidth());
    EXPECT_EQ(2u, surface->GetHeight());
    EXPECT_EQ(PlatformFormat::A8R8G8B8, surface->GetFormat());
    EXPECT_EQ(", Width 3, Height 2", surface->GetDescription());
    // The same name in another case gives the same surface and adds a use, which makes 2.
    EXPECT_EQ(surface, Resources().GetSurface("cursor.png", 0, 0, PlatformFormat::Unknown, 0));
    EXPECT_EQ(2, surface->GetReferenceCount());
    VX5LockedRect locked;
    ASSERT_TRUE(surface->Lock(locked, 0));
    EXPECT_EQ(64, locked.pitch);
    // Texel (2, 1) of a picture 3 wide is number 1 * 3 + 2 = 5 counted from 0, the last one
    // written.
    EXPECT_EQ(0xFF000006u, Texel(locked, 2, 1));
    EXPECT_TRUE(surface->Unlock());
}

TEST_F(VX5SurfaceResourceTest, ShouldScaleTheFileToTheSizeItIsGiven)
{
    std::vector<uint32_t> texels;
    // Two white columns and two black ones. Halving the width gives one texel for each colour,
    // before the filter blends them.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            texels.push_back(x < 2 ? 0xFFFFFFFFu : 0xFF000000u);
    app.Write("band.png", MakePNG(4, 4, texels));
    VX5SurfaceResource* surface = Resources().GetSurface("band.png", 2, 2, PlatformFormat::X8R8G8B8, 0);
    VX5LockedRect locked;
    ASSERT_TRUE(surface->Lock(locked, 0));
    EXPECT_EQ(2u, locked.width);
    // The filter blends a little across the band's edge: light on the left, dark on the right.
    EXPECT_GT(Texel(locked, 0, 1) & 0xFF, 0xC0u);
    EXPECT_LT(Texel(locked, 1, 1) & 0xFF, 0x40u);
    // X8R8G8B8 has no alpha, yet its top byte is filled with 0xFF.
    EXPECT_EQ(0xFF000000u, Texel(locked, 1, 1) & 0xFF000000u);
    surface->Unlock();
}

TEST_F(VX5SurfaceResourceTest, ShouldAnswerFalseWithoutThrowingForAMissingOrUnreadableFile)
{
    // A missing file still yields a surface object, not null, so callers have to look at IsCached.
    VX5SurfaceResource* missing = Resources().GetSurface("none.png", 0, 0, PlatformFormat::Unknown, 0);
    EXPECT_FALSE(missing->IsCached());
    EXPECT_FALSE(missing->Cache());
    app.Write("junk.png", std::vector<uint8_t>{0, 1, 2});
    EXPECT_FALSE(Resources().GetSurface("junk.png", 0, 0, PlatformFormat::Unknown, 0)->IsCached());
    VX5LockedRect locked;
    // Nothing is there to lock, and an unlock without a lock answers false as well.
    EXPECT_FALSE(missing->Lock(locked, 0));
    EXPECT_FALSE(missing->Unlock());
}

TEST_F(VX5SurfaceResourceTest, ShouldMakeAnEmptySurfaceWithoutANameAndForgetUnusedNamedOnes)
{
    // Made at once and handed over with one use, without a name.
    VX5SurfaceResource* plain =
        Resources().CreateOffscreenSurface(16, 8, PlatformFormat::A8R8G8B8, VX5Resource::PoolSystemMemory);
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(plain->IsCached());
    EXPECT_TRUE(plain->GetName().empty());
    EXPECT_EQ(1, plain->GetReferenceCount());
    // The numbers are edges: left 4, top 2, right 8, bottom 6, an area of 4 by 4.
    const PlatformRect area{4, 2, 8, 6};
    VX5LockedRect locked;
    ASSERT_TRUE(plain->Lock(locked, 0, &area));
    EXPECT_EQ(4u, locked.width);
    EXPECT_EQ(4u, locked.height);
    EXPECT_TRUE(plain->Unlock());
    // A width of 0 gives null, where a surface by name would be returned uncached.
    EXPECT_EQ(nullptr, Resources().CreateOffscreenSurface(0, 8, PlatformFormat::A8R8G8B8, VX5Resource::PoolSystemMemory));

    app.Write("once.png", MakePNG(1, 1, {0xFFFFFFFFu}));
    // Gives up the one use, so the clean-up deletes the surface and its name is no longer found.
    Resources().GetSurface("once.png", 0, 0, PlatformFormat::Unknown, 0)->Release();
    Resources().FlushResources();
    EXPECT_EQ(nullptr, Resources().FindSurface("once.png"));
}
