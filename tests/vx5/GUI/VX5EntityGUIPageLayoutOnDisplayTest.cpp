// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a page layout with plain and bold text, a link and an inline image is laid out in
// the sample game's Body font, drawn through the OpenGL device and read back from the screen.
#include "platform/PlatformGraphicsDevice.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Width = 320;
constexpr int32_t Height = 240;

// "<entity><class>…</class><type>…</type>" + body + "</entity>".
std::string Entity(const std::string& className, const std::string& typeName, const std::string& body = "")
{
    return "<entity><class>" + className + "</class><type>" + typeName + "</type>" + body + "</entity>";
}

class VX5EntityGUIPageLayoutOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        app->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        app->Define(Entity("spritemesh", "pagepicturemesh",
                           "<textureparam type=\"stringlist\">TexClr, resources\\images\\gui\\marker.png</textureparam>") +
                    Entity("guisprite", "pagepicture",
                           "<meshent><class>spritemesh</class><type>pagepicturemesh</type></meshent>") +
                    Entity("guipage", "displaypage",
                           "<font><family>Body</family></font><emsize>0.1</emsize>"));
    }

    // One frame: the tree thinks (the page renders) and draws, and the picture is shown.
    void Frame()
    {
        app->Think(16.0f);
        app->Draw(16.0f);
    }

    // The colour (0xAARRGGBB) shown at a pixel.
    uint32_t Shown(const PlatformImage& image, int32_t x, int32_t y) const
    {
        const PlatformRGBA rgba = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return (static_cast<uint32_t>(rgba.a) << 24) | (static_cast<uint32_t>(rgba.r) << 16) |
               (static_cast<uint32_t>(rgba.g) << 8) | rgba.b;
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    std::unique_ptr<OpenGLSampleApplication> app;
};
} // namespace

TEST_F(VX5EntityGUIPageLayoutOnDisplay, ShouldShowTheGlyphsTheLinkAndTheImageWhereTheLayoutPutsThem)
{
    auto page = std::make_unique<VX5EntityGUIPageLayout>(dynamic_cast<VX5EntityGUIPageLayoutType*>(
        app->GetEntityManager()->FindType(VX5EntitySpec{"guipage", "displaypage"}, VX5EntityGUIPageLayoutType::ClassId)));
    VX5EntityGUIPageLayout& shown = *page;
    app->GetRootWindow()->AddChild(std::move(page), "page", 0.0f);
    // The root is 4/3 wide: the page covers pixels 24 to 264 across and 24 to 216 down.
    shown.SetPosition(0.1f, 0.1f);
    shown.SetSize(1.0f, 0.8f);
    shown.SetText(L"Hi <b>Bold</b> <a id='go'>link</a> <img src='pagepicture'/>");
    Frame();
    Frame();
    PlatformImage image;
    ASSERT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));

    // The H: white coverage inside its cell, nothing right of the line's end.
    const VX5XMLCData* hi = shown.GetDocument().GetChildren().front()->AsCData();
    ASSERT_NE(nullptr, hi);
    const VX5IntRect h = shown.GetPageTexture().FindRectOfChar(hi->text.data());
    int32_t lit = 0;
    for (int32_t y = h.top; y < h.bottom; ++y)
        for (int32_t x = h.left; x < h.right; ++x)
            if ((Shown(image, 24 + x, 24 + y) & 0xFF) > 200)
                ++lit;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(0xFF000000u, Shown(image, 250, 30));
    EXPECT_EQ(0xFF000000u, Shown(image, 150, 150));

    // The link: orange glyphs inside its rectangle.
    const VX5FloatRect link = shown.FindElementRect(L"go");
    ASSERT_GT(link.right, link.left);
    const int32_t left = static_cast<int32_t>(link.left / (4.0f / 3.0f) * Width);
    const int32_t right = static_cast<int32_t>(link.right / (4.0f / 3.0f) * Width);
    const int32_t top = static_cast<int32_t>(link.top * Height);
    const int32_t bottom = static_cast<int32_t>(link.bottom * Height);
    uint32_t brightest = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (((Shown(image, x, y) >> 16) & 0xFF) > ((brightest >> 16) & 0xFF))
                brightest = Shown(image, x, y);
    EXPECT_GT((brightest >> 16) & 0xFF, 200u) << std::hex << brightest;
    EXPECT_LT(brightest & 0xFF, 60u) << std::hex << brightest;
    EXPECT_GT((brightest >> 8) & 0xFF, 100u) << std::hex << brightest;
    EXPECT_LT((brightest >> 8) & 0xFF, 200u) << std::hex << brightest;

    // The image: a red square right of the link.
    ASSERT_EQ(1u, shown.GetImageWindow()->GetChildren().size());
    const VX5EntityGUIWindow* picture = shown.GetImageWindow()->GetChildren().front();
    const float centreX = 0.1f + picture->GetPosition().x + picture->GetSize().x / 2.0f;
    const float centreY = 0.1f + picture->GetPosition().y + picture->GetSize().y / 2.0f;
    EXPECT_EQ(0xFFFF0000u, Shown(image, static_cast<int32_t>(centreX / (4.0f / 3.0f) * Width),
                                 static_cast<int32_t>(centreY * Height)));
}

TEST(VX5EntityGUIPageLayoutOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Page layouts on OpenGL are tested under Xvfb, which is missing.";
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5EntityGUIPageLayoutOnDisplay.*", "1024x768x24"));
}
