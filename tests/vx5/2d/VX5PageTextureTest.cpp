// Tests of a page's dynamic texture: made at the page's size, locked at the device's pitch, drawn
// into by the glyph renderer and shown after the unlock.
#include "vx5/2d/VX5PageTexture.h"

#include "platform/PlatformHeadlessTexture.h"
#include "support/FontTestSupport.h"
#include "support/TextureTestApplication.h"
#include "vx5/2d/VX5GlyphRenderer.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

namespace
{
class VX5PageTextureTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, m_app.Init()); }
    // Reads the texture's own memory through the headless platform's class, so the cast holds only
    // while the test application runs on that platform.
    static const PlatformTexelMemory& Shown(const VX5DynamicTextureResource& texture)
    {
        return *static_cast<const PlatformHeadlessTexture&>(*texture.GetTexture()).GetMemory(0, 0);
    }

    TextureTestApplication m_app;
};

TEST_F(VX5PageTextureTest, ShouldMakeTheTextureOnceForASizeAndAgainForANewOne)
{
    VX5PageTexture page(&m_app);
    // Prepare answers true only when it has made a texture. False can mean no area or an unchanged
    // size, so GetResource tells whether there is one.
    EXPECT_FALSE(page.Prepare(0, 16)) << "a page without area has no texture";
    EXPECT_FALSE(page.Prepare(16, -1));
    EXPECT_EQ(nullptr, page.GetResource());
    ASSERT_TRUE(page.Prepare(100, 30));
    VX5DynamicTextureResource* first = page.GetResource();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(", Width 100, Height 30, Levels 1", first->GetDescription());
    EXPECT_EQ(PlatformFormat::A8R8G8B8, first->GetFormat());
    EXPECT_EQ(1, first->GetReferenceCount());
    EXPECT_FALSE(page.Prepare(100, 30)) << "the same size keeps the texture";
    EXPECT_EQ(first, page.GetResource());
    // The extra reference keeps the first texture alive after the page drops it, so its count can
    // still be read. The count goes from 1 to 2, back to 1 when the page moves to the new size,
    // and the Release below gives up the last one.
    first->AddRef();
    ASSERT_TRUE(page.Prepare(128, 32));
    EXPECT_EQ(1, first->GetReferenceCount()) << "the old texture's use is given back";
    first->Release();
    EXPECT_EQ(", Width 128, Height 32, Levels 1", page.GetResource()->GetDescription());
}

TEST_F(VX5PageTextureTest, ShouldShowWhatTheRendererDrewAfterTheUnlock)
{
    FontTestFolder fonts;
    VX5FontManager& manager = fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)));
    VX5SizedFont& font = manager.GetFamily("body").GetVariant(VX5FontFamily::Regular).GetSizedFont(16);

    VX5PageTexture page(&m_app);
    ASSERT_TRUE(page.Prepare(40, 20));
    VX5RasterRegion region;
    ASSERT_TRUE(page.Lock(region));
    EXPECT_TRUE(page.IsLocked());
    EXPECT_EQ(40, region.width);
    EXPECT_EQ(20, region.height);
    // 40 texels of 4 bytes need 160, and the device may pad its rows, so only the lower bound is
    // fixed.
    EXPECT_GE(region.pitch, 160);
    EXPECT_EQ(VX5Colour::FormatA8R8G8B8, region.format);
    VX5RasterRegion again;
    EXPECT_FALSE(page.Lock(again)) << "one lock at a time";

    VX5GlyphRenderer renderer(region, 40, 20, 0, 0);
    // Clearing first means that the zero expected at (5, 18) does not depend on what the locked
    // memory held before.
    renderer.Clear();
    // Extents include their end, so a width of 39 reaches the last column, 39, and a thickness of
    // 0 still draws one row, row 19. The glyph's baseline at 15 keeps the letter clear of that
    // row.
    renderer.DrawRule(0, 19, 39, 0, 0, 10, -4, VX5ColourList(255, 0, 0, 255));
    renderer.DrawGlyph(font.GetGlyph(font.GetGlyphIndex('H')), 2, 15, 15, -4, VX5ColourList(0, 255, 0, 255));
    EXPECT_EQ(0u, Shown(*page.GetResource()).ReadTexel(5, 19)) << "nothing shows before the unlock";
    ASSERT_TRUE(page.Unlock());
    // The first unlock ended the lock, so a second one has nothing to give back.
    EXPECT_FALSE(page.Unlock());

    const PlatformTexelMemory& shown = Shown(*page.GetResource());
    // ReadTexel gives alpha, red, green and blue from the highest byte down, so this is opaque
    // red.
    EXPECT_EQ(0xFFFF0000u, shown.ReadTexel(5, 19)) << "the rule in red";
    EXPECT_EQ(0xFFFF0000u, shown.ReadTexel(39, 19));
    EXPECT_EQ(0u, shown.ReadTexel(5, 18));
    // Counts only texels with full coverage, pure green with an alpha of 255. Edge texels have the
    // same colour but a lower alpha and are left out.
    int32_t green = 0;
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 40; ++x)
            if ((shown.ReadTexel(x, y) & 0x00FFFFFFu) == 0x0000FF00u && (shown.ReadTexel(x, y) >> 24) == 255)
                ++green;
    EXPECT_GT(green, 10) << "the glyph's stems in green";
}

TEST_F(VX5PageTextureTest, ShouldRefuseToLockWithoutATexture)
{
    VX5PageTexture page(&m_app);
    VX5RasterRegion region;
    // No Prepare has been called, so there is no texture: Lock and Unlock both answer false and do
    // not throw.
    EXPECT_FALSE(page.Lock(region));
    EXPECT_FALSE(page.Unlock());
}

TEST(VX5PageTextureWithoutResources, ShouldMakeNoTextureWithoutAResourceManager)
{
    // The page accepts a null application. Prepare then answers false although the size is valid,
    // and no resource is left behind.
    VX5PageTexture page(nullptr);
    EXPECT_FALSE(page.Prepare(10, 10));
    EXPECT_EQ(nullptr, page.GetResource());
}
} // namespace
