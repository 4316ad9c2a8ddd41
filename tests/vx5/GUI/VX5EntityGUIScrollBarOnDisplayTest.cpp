// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the scroll bar of the sample game's welcome scene is paged, dragged and stepped
// with mouse presses sent through the input layer, and the thumb is read back where it moved to.
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformMessage.h"
#include "support/GUITestApplication.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIScrollBar.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5InputManager.h"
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

// The welcome scene, without the start-up script's question over it. On 320 x 240 its bar spans
// pixels 296 to 308 across; its square buttons take rows 60 to 72 and 168 to 180, so the track is
// rows 72 to 168 (96 pixels).
class VX5EntityGUIScrollBarOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        VX5XMLTree controls;
        controls.LoadFile(L"controls.xml");
        app->GetInputManager().LoadSettings(controls);
        app->GetRootWindow()->AddChild(MakeWindow(*app->GetEntityManager(), "guiscene", "welcomescene"), "", 0.0f);
        bar = dynamic_cast<VX5EntityGUIScrollBar*>(
            app->GetRootWindow()->FindChild("ScrollBar", VX5EntityBaseType::ClassId, true));
        ASSERT_NE(nullptr, bar);
        bar->SetThumbSize(0.25f);
        bar->SetStep(0.1f);
        Frame();
    }

    void Frame()
    {
        app->Think(16.0f);
        app->Draw(16.0f);
    }
    // The cursor to a pixel, as the mouse moves it.
    void Point(int32_t x, int32_t y)
    {
        app->GetCursorManager().SetPixelPosition(VX5Vector(static_cast<float>(x), static_cast<float>(y)));
        app->GetInputManager().HandleWindowMessage(PlatformMessage::Mouse(PlatformMessageKind::MouseMove, x, y));
        Frame();
    }
    void Button(PlatformMessageKind kind)
    {
        const VX5Vector& at = app->GetCursorManager().GetPixelPosition();
        app->GetInputManager().HandleWindowMessage(
            PlatformMessage::Mouse(kind, static_cast<int32_t>(at.x), static_cast<int32_t>(at.y)));
        Frame();
    }
    void Click()
    {
        Button(PlatformMessageKind::LeftButtonDown);
        Button(PlatformMessageKind::LeftButtonUp);
    }
    // Whether the thumb's red shows across the bar on rows y - 1 to y + 1.
    bool ThumbAt(int32_t y) const
    {
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        for (int32_t row = y - 1; row <= y + 1; ++row)
            for (int32_t x = 297; x < 308; ++x)
            {
                const PlatformRGBA c = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(row));
                if (c.r > 200 && c.g < 60 && c.b < 60)
                    return true;
            }
        return false;
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    std::unique_ptr<OpenGLSampleApplication> app;
    VX5EntityGUIScrollBar* bar = nullptr;
};
} // namespace

TEST_F(VX5EntityGUIScrollBarOnDisplay, ShouldPageDragAndStepUnderTheMouse)
{
    // At 0 the thumb covers rows 72 to 96 of the trough.
    EXPECT_TRUE(ThumbAt(84));
    EXPECT_FALSE(ThumbAt(140));

    // A press on the trough below it pages down by one thumb: rows 96 to 120.
    Point(302, 150);
    Click();
    EXPECT_FLOAT_EQ(0.25f, bar->GetValue());
    EXPECT_TRUE(ThumbAt(108));
    EXPECT_FALSE(ThumbAt(84));

    // Held 14 rows into it and dragged down 29 rows, it follows: to 0.55, rows 125 to 149.
    Point(302, 110);
    Button(PlatformMessageKind::LeftButtonDown);
    Point(302, 139);
    Button(PlatformMessageKind::LeftButtonUp);
    EXPECT_NEAR(0.55f, bar->GetValue(), 0.01f);
    EXPECT_TRUE(ThumbAt(137));
    EXPECT_FALSE(ThumbAt(108));
    Point(302, 90);
    EXPECT_NEAR(0.55f, bar->GetValue(), 0.01f) << "released, it stays";

    // The advance button steps it by 0.1: rows 134 to 158.
    Point(302, 174);
    Click();
    EXPECT_NEAR(0.65f, bar->GetValue(), 0.01f);
    EXPECT_TRUE(ThumbAt(152));
    EXPECT_FALSE(ThumbAt(128));
}

TEST(VX5EntityGUIScrollBarOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Scroll bars on OpenGL are tested under Xvfb, which is missing.";
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5EntityGUIScrollBarOnDisplay.*", "1024x768x24"));
}
