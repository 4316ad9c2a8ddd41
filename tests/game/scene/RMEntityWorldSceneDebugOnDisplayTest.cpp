// System test on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): the coordinate grid's lines drawn from straight above through the
// sample game's "NodeLines.shd" show, read back, red lines at the whole map units and black between.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 10 on both axes over its 64 x 64 pixels.
constexpr int32_t Size = 64;
constexpr float MapSpan = 10.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};

// A ready world scene with the sample line shader (every other slot a flat pass).
class RMDebugOverlaysOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        m_scene = AddReadyDebugLineScene();
        ASSERT_NE(nullptr, m_scene);
        ASSERT_NE(nullptr, m_scene->GetRegionViewBuffer());
    }

    // The red pixels of the three columns around the map coordinate u, over the rows of v from
    // 0.2 to 0.8 (between the lines of constant v).
    static int32_t RedNearColumn(const PlatformImage& frame, float u)
    {
        const PixelArea strip{PixelOf(u) - 1, PixelOf(0.2f), 3, PixelOf(0.8f) - PixelOf(0.2f)};
        return CountPixelsIn(frame, strip, [](const PlatformRGBA& pixel) { return IsPixelNear(pixel, OpaqueRGB(255, 0, 0)); });
    }

    RMEntityWorldScene* m_scene = nullptr;
};

TEST_F(RMDebugOverlaysOnDisplay, ShouldDrawTheGridsRedLinesAtTheWholeMapUnits)
{
    const RMEntityWorldScene::GridArea area{0.0f, 0.0f, MapSpan, MapSpan, VX5Vector(5.0f, 5.0f)};
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    RMEntityWorldScene::CollectGridLines(area, 1.0f, false, lines, labels);
    ASSERT_EQ(20u, lines.GetCount());
    const PlatformImage frame =
        DrawFromAbove(MapSpan, [&] { m_scene->SubmitDebugLines(lines, VX5Colour(1.0f, 0.0f, 0.0f, 1.0f)); });
    for (float u : {3.0f, 5.0f, 7.0f})
        EXPECT_GT(RedNearColumn(frame, u), 0) << "along the line u = " << u;
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(5.5f), PixelOf(5.5f)), "between the lines");
}

TEST_F(RMDebugOverlaysOnDisplay, ShouldTintTheLinesByTheLineColour)
{
    DebugLineList lines(1);
    lines.AddMapLine(5.0f, 0.0f, 0.3f, 5.0f, MapSpan, 0.3f, 0xFFFFFFFF);
    // A white line times green shows green.
    const PlatformImage frame =
        DrawFromAbove(MapSpan, [&] { m_scene->SubmitDebugLines(lines, VX5Colour(0.0f, 1.0f, 0.0f, 1.0f)); });
    const PixelArea strip{PixelOf(5.0f) - 1, PixelOf(2.0f), 3, PixelOf(8.0f) - PixelOf(2.0f)};
    EXPECT_GT(CountPixelsIn(frame, strip, [](const PlatformRGBA& pixel) { return IsPixelNear(pixel, OpaqueRGB(0, 255, 0)); }),
              0);
    EXPECT_EQ(0, CountPixelsNear(frame, OpaqueRGB(255, 255, 255)));
}
} // namespace

TEST(RMDebugOverlaysOnVirtualDisplay, ShouldPassTheDebugOverlayDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the debug overlay drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The debug overlays are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMDebugOverlaysOnDisplay.*"));
}
