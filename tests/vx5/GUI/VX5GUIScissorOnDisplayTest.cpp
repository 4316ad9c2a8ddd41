// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a sprite group with a clip rectangle and a page whose inline image is taller than
// the page are drawn through the OpenGL device and read back; nothing shows outside the rectangle.
#include "platform/PlatformGraphicsDevice.h"
#include "support/GUITestApplication.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
// The root is 4/3 wide: one unit is 240 pixels either way.
constexpr float PixelsPerUnit = 240.0f;

// A rectangle of pixels, right and bottom excluded.
struct PixelRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class VX5GUIScissorOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        app->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        // The sample game's marker picture is red; its frame stretches it over the whole window.
        app->Define(
            EntityXML("guiframe", "redpanel",
                      "<texture>resources\\images\\gui\\marker.png</texture>"
                      "<xvals type=\"stringlist\">0, 0, 8, 8</xvals>"
                      "<yvals type=\"stringlist\">0, 0, 8, 8</yvals>") +
            EntityXML("spritemesh", "clippedpicturemesh",
                      "<textureparam type=\"stringlist\">TexClr, resources\\images\\gui\\marker.png"
                      "</textureparam>") +
            EntityXML("guisprite", "clippedpicture",
                      "<meshent><class>spritemesh</class><type>clippedpicturemesh</type></meshent>") +
            EntityXML("guipage", "clippedpage", "<font><family>Body</family></font><emsize>0.3</emsize>"));
    }

    void Frame()
    {
        app->Think(16.0f);
        app->Draw(16.0f);
    }

    // Whether the shown pixel is the marker's red.
    static bool Red(const PlatformImage& image, int32_t x, int32_t y)
    {
        const PlatformRGBA c = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return c.r > 200 && c.g < 60 && c.b < 60;
    }
    // The red pixels inside and outside the rectangle.
    void CountRed(const PixelRect& rect, int32_t& inside, int32_t& outside) const
    {
        PlatformImage image;
        ASSERT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        inside = outside = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
                if (Red(image, x, y))
                    ++(rect.Contains(x, y) ? inside : outside);
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    std::unique_ptr<OpenGLSampleApplication> app;
};
} // namespace

TEST_F(VX5GUIScissorOnDisplay, ShouldShowASpriteGroupOnlyInsideItsClipRectangle)
{
    std::unique_ptr<VX5EntityGUIWindow> made = MakeWindow(*app->GetEntityManager(), "guiframe", "redpanel");
    auto* panel = dynamic_cast<VX5EntityGUISpriteGroup*>(made.get());
    ASSERT_NE(nullptr, panel);
    app->GetRootWindow()->AddChild(std::move(made), "panel", 0.0f);
    // Pixels 60 to 180 either way; the clip rectangle keeps its left half, 60 to 120 across.
    panel->SetRect(0.25f, 0.25f, 0.5f, 0.5f);
    Frame();
    int32_t inside = 0;
    int32_t outside = 0;
    CountRed(PixelRect{60, 60, 180, 180}, inside, outside);
    ASSERT_GT(inside, 100 * 100) << "the panel is drawn whole without a clip rectangle";
    panel->SetClipRect(VX5FloatRect(0.0f, 0.0f, 0.25f, 0.5f));
    Frame();
    CountRed(PixelRect{60, 60, 120, 180}, inside, outside);
    EXPECT_GT(inside, 50 * 100);
    EXPECT_EQ(0, outside);
    EXPECT_EQ(0u, app->GetDisplay()->GetDevice()->GetRenderState(PlatformRenderState::ScissorTestEnable));
}

TEST_F(VX5GUIScissorOnDisplay, ShouldCutAnInlineImageTallerThanThePageAtThePage)
{
    auto page = std::make_unique<VX5EntityGUIPageLayout>(
        dynamic_cast<VX5EntityGUIPageLayoutType*>(app->GetEntityManager()->FindType(
            VX5EntitySpec{"guipage", "clippedpage"}, VX5EntityGUIPageLayoutType::ClassId)));
    VX5EntityGUIPageLayout& shown = *page;
    app->GetRootWindow()->AddChild(std::move(page), "page", 0.0f);
    // Pixels 60 to 180 across and 60 to 84 down.
    shown.SetPosition(0.25f, 0.25f);
    shown.SetSize(0.5f, 0.1f);
    shown.SetText(L"<img src='clippedpicture'/>");
    Frame();
    Frame();
    ASSERT_EQ(1u, shown.GetImageWindow()->GetChildren().size());
    const VX5EntityGUIWindow* picture = shown.GetImageWindow()->GetChildren().front();
    ASSERT_GT(picture->GetPosition().y + picture->GetSize().y, 0.1f) << "the image must run past the page";
    int32_t inside = 0;
    int32_t outside = 0;
    const auto pixel = [](float units) { return static_cast<int32_t>(units * PixelsPerUnit); };
    CountRed(PixelRect{pixel(0.25f), pixel(0.25f), pixel(0.75f), pixel(0.35f)}, inside, outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(0, outside);
}

TEST(VX5GUIScissorOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Clipping on OpenGL is tested under Xvfb, which is missing.";
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS",
                    std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5GUIScissorOnDisplay.*", "1024x768x24"));
}
