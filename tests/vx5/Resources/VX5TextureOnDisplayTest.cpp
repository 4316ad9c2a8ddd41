// Tests of textures on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): quads drawn from DDS and PNG files and from a render texture, read back.
#include "vx5/Resources/VX5TextureResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/DDSSamples.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TextureTestApplication.h"
#include "support/TexturedQuad.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Width = 64;
constexpr uint32_t Height = 48;
constexpr uint32_t DXT1 = 0x31545844;

// The application has no shader manager: the textures are drawn on the device alone.
class VX5TextureOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5TextureOnDisplay() : EngineDisplayOnDisplay(Width, Height, Shaders::None) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenFiles(L"Textures").Mount(new VX5Win32FileSystem(folder.WideText()), 0);
        device = &Device();
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::CullMode, PlatformCullNone));
        ASSERT_EQ(PlatformResultOk, device->SetRenderState(PlatformRenderState::ZEnable, 0));
    }
    // Draws the texture over the whole back buffer and reads the back buffer.
    PlatformImage Show(const std::shared_ptr<PlatformGraphicsTexture>& texture)
    {
        EXPECT_EQ(PlatformResultOk, device->SetTexture(0, texture));
        EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0));
        EXPECT_TRUE(DrawTexturedTriangles(*device, TexturedQuad(Width, Height)));
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), image));
        return image;
    }
    // Whether the quarters show red, green (top), blue and white (bottom).
    static void ExpectQuarters(const PlatformImage& image)
    {
        EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), image.GetPixel(8, 8));
        EXPECT_EQ((PlatformRGBA{0, 0xFF, 0, 0xFF}), image.GetPixel(56, 8));
        EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), image.GetPixel(8, 40));
        EXPECT_EQ((PlatformRGBA{0xFF, 0xFF, 0xFF, 0xFF}), image.GetPixel(56, 40));
    }

    TempFolder folder;
    PlatformGraphicsDevice* device = nullptr;
};

const std::vector<uint32_t> Quarters = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
} // namespace

TEST_F(VX5TextureOnDisplay, ShouldDrawQuadsFromAnUncompressedDDSAndAPNG)
{
    folder.Write("plain.dds", MakeDDS(2, 2, Quarters));
    folder.Write("picture.png", MakePNG(2, 2, Quarters));
    for (const char* name : {"plain.dds", "picture.png"})
    {
        VX5TextureResource* texture = app.GetResourceManager()->GetTexture(name, 0);
        ASSERT_TRUE(texture->IsCached()) << name;
        ExpectQuarters(Show(texture->GetTexture()));
    }
}

TEST_F(VX5TextureOnDisplay, ShouldDrawAQuadFromACompressedDDSSentCompressed)
{
    // 8 x 8 in DXT1: four blocks, one colour each (R5G6B5), row of blocks by row.
    std::vector<uint8_t> file = MakeDDS(8, 8, 1, DXT1, 4 * 8);
    size_t offset = 128;
    for (const uint16_t colour : {uint16_t{0xF800}, uint16_t{0x07E0}, uint16_t{0x001F}, uint16_t{0xFFFF}})
        for (const uint8_t byte : SolidDXT1Block(colour))
            file[offset++] = byte;
    folder.Write("packed.dds", file);
    VX5TextureResource* texture = app.GetResourceManager()->GetTexture("packed.dds", 0);
    ASSERT_TRUE(texture->IsCached());
    EXPECT_EQ(PlatformFormat::DXT1, texture->GetTexture()->GetFormat());
    ExpectQuarters(Show(texture->GetTexture()));
}

TEST_F(VX5TextureOnDisplay, ShouldDrawIntoARenderTextureBetweenBeginAndEndAndShowItUpright)
{
    VX5ResourceHolder<VX5RenderTextureResource> target = app.GetResourceManager()->CreateRenderTexture(
        32, 16, PlatformFormat::A8R8G8B8, PlatformFormat::D24S8, 1, "");
    ASSERT_TRUE(target);
    target->SetClearColour(0xFF0000FFu);
    ASSERT_TRUE(target->Begin(0));
    EXPECT_EQ((PlatformViewport{0, 0, 32, 16, 0.0f, 1.0f}), device->GetViewport());
    // A red band over the top half, inside the scene that Begin opened.
    std::vector<TexturedVertex> band = TexturedQuad(32, 8, 0xFFFF0000u);
    ASSERT_EQ(PlatformResultOk, device->EndScene());
    EXPECT_TRUE(DrawTexturedTriangles(*device, band));
    ASSERT_EQ(PlatformResultOk, device->BeginScene());
    ASSERT_TRUE(target->End());

    PlatformImage drawn;
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(target->GetTexture()->GetSurfaceLevel(0), drawn));
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), drawn.GetPixel(16, 2));
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), drawn.GetPixel(16, 12));

    // The caller makes the screen the target again, which covers it whole.
    ASSERT_EQ(PlatformResultOk, device->SetRenderTarget(0, device->GetBackBuffer()));
    ASSERT_EQ(PlatformResultOk, device->SetDepthStencilSurface(device->GetAutoDepthStencilSurface()));
    EXPECT_EQ((PlatformViewport{0, 0, Width, Height, 0.0f, 1.0f}), device->GetViewport());
    const PlatformImage shown = Show(target->GetTexture());
    EXPECT_EQ((PlatformRGBA{0xFF, 0, 0, 0xFF}), shown.GetPixel(30, 5));
    EXPECT_EQ((PlatformRGBA{0, 0, 0xFF, 0xFF}), shown.GetPixel(30, 40));
}

TEST(VX5TextureOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Textures on OpenGL are tested under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5TextureOnDisplay.*"));
}
