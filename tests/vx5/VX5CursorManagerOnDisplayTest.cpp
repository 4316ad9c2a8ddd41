// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the cursor's sprite, cut out of the sample game's cursor sheet, is drawn over the
// window tree where the cursor is, and follows it.
#include "platform/PlatformGraphicsDevice.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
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

// The white arrow of the sheet's left cell (32 x 32 texels: an outlined triangle in the lower left),
// 0.1 window units (24 pixels) square, centred on the cursor.
const char* const Registry = "<cursorregistry><cursor name='Normal'><sprite>"
                             "<rect>0 0 0.5 1</rect><offset><x>0</x><y>0</y></offset>"
                             "<size><x>2</x><y>2</y></size><rotation>0</rotation>"
                             "</sprite></cursor></cursorregistry>";

class VX5CursorManagerOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        VX5CursorManager& cursors = app->GetCursorManager();
        cursors.LoadRegistry(VX5XMLTree(std::string(Registry), false));
        cursors.RegisterCursorId("Normal", 0);
        cursors.SetCursor(0);
    }

    // The colour (0xRRGGBB) shown at a pixel after one frame.
    uint32_t Shown(int32_t x, int32_t y)
    {
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        const PlatformRGBA rgba = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return (static_cast<uint32_t>(rgba.r) << 16) | (static_cast<uint32_t>(rgba.g) << 8) | rgba.b;
    }
    void Frame()
    {
        app->Think(16.0f);
        app->Draw(16.0f);
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    std::unique_ptr<OpenGLSampleApplication> app;
};
} // namespace

TEST_F(VX5CursorManagerOnDisplay, ShouldDrawTheCursorSpriteWhereTheCursorIs)
{
    // The sprite spans pixels 88 to 112 across and 68 to 92 down; texel (x, y) shows at
    // (88 + 0.75 x, 68 + 0.75 y).
    app->GetCursorManager().SetPixelPosition(VX5Vector(100.0f, 80.0f));
    Frame();
    EXPECT_EQ(0xFFFFFFu, Shown(92, 82)) << "inside the arrow";
    EXPECT_EQ(0x000000u, Shown(108, 72)) << "the transparent part of the cell";
    EXPECT_EQ(0x000000u, Shown(192, 152));

    app->GetCursorManager().SetPixelPosition(VX5Vector(200.0f, 150.0f));
    Frame();
    EXPECT_EQ(0xFFFFFFu, Shown(192, 152)) << "the arrow moved with the cursor";
    EXPECT_EQ(0x000000u, Shown(92, 82));
}

TEST(VX5CursorManagerOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Cursors on OpenGL are tested under Xvfb, which is missing.";
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5CursorManagerOnDisplay.*", "1024x768x24"));
}
