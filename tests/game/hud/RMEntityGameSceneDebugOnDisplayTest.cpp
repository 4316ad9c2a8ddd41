// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): the game scene's path-region debug view draws, read back from straight above, each region in view outlined in red (a temporary one in blue) through the sample game's "NodeLines.shd", and each region's label centred where the game camera shows its centre, in the colour of its flags.
#include "game/hud/RMEntityGameScene.h"

#include "game/scene/DrawFlag.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Matrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 20 on both axes over its 100 x 100 pixels.
constexpr int32_t Size = 100;
constexpr float MapSpan = 20.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};

// A game scene made by code, with the line buffer its set-up from a layout would make.
class LineBufferScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void MakeLineBuffer()
    {
        regionViewBuffer = GetApplication()->GetResourceManager()->CreateDynamicVB(
            DebugLineFVF, 2 * RMPathRegionDebugView::LineLimit + 2, "Region View (NodeVB)");
    }
};

class RMEntityGameSceneDebugOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        ASSERT_NE(nullptr, LoadSampleShader("NodeLines.shd"));
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene = std::make_unique<LineBufferScene>(App());
        scene->MakeLineBuffer();
        ASSERT_NE(nullptr, scene->GetRegionViewBuffer());
        // Straight down from 20 over the middle of the window: the view takes in the regions below.
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(VX5Vector3D(10.0f, 20.0f, 10.0f));
        camera.LookAt(10.0f, 0.0f, 10.5f);
        camera.Update();
    }
    void TearDown() override { scene.reset(); }

    RMPathRegion& Square(uint32_t id, float u, float v, float side, uint32_t flags, bool temporary)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetOutline(
            {VX5Vector(u, v), VX5Vector(u + side, v), VX5Vector(u + side, v + side), VX5Vector(u, v + side)});
        region->SetRadius(side * 0.7072f);
        region->SetFlags(flags);
        region->SetTemporary(temporary);
        return *Game().AddPathRegion(std::move(region));
    }
    // The pixels of the colour in the column strip at map u over the map rows v0 to v1.
    static int32_t NearColumn(const PlatformImage& frame, float u, float v0, float v1,
                              const PlatformRGBA& colour)
    {
        const PixelArea strip{PixelOf(u) - 1, PixelOf(v0), 3, PixelOf(v1) - PixelOf(v0)};
        return CountPixelsIn(frame, strip,
                             [&](const PlatformRGBA& pixel) { return IsPixelNear(pixel, colour); });
    }
    // Where the game camera shows the map point, in pixels.
    VX5Vector3D OnScreen(const VX5Vector& point) const
    {
        const PlatformViewport& port = App()->GetDisplay()->GetDevice()->GetViewport();
        const VX5Matrix::Viewport viewport{static_cast<float>(port.x),
                                           static_cast<float>(port.y),
                                           static_cast<float>(port.width),
                                           static_cast<float>(port.height),
                                           port.minZ,
                                           port.maxZ};
        const VX5Vector3D anchor(point.y, 0.0f, point.x);
        VX5Vector3D out;
        const VX5Camera& camera = *Game().GetCamera();
        VX5Matrix::ProjectArray(&out, &anchor, 1, viewport, camera.GetProjectionMatrix(),
                                camera.GetViewMatrix(), VX5Matrix::Identity());
        return out;
    }
    std::unique_ptr<LineBufferScene> scene;
};

TEST_F(RMEntityGameSceneDebugOnDisplay, ShouldOutlineTheRegionsInViewInRedAndATemporaryOneInBlue)
{
    Square(1, 5.0f, 5.0f, 4.0f, 0x1, false);
    Square(2, 12.0f, 12.0f, 4.0f, 0x1, true);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawPathRegionDebug(); });
    const PlatformRGBA red = OpaqueRGB(255, 0, 0);
    const PlatformRGBA blue = OpaqueRGB(0, 0, 255);
    for (const float u : {5.0f, 9.0f})
    {
        EXPECT_GT(NearColumn(frame, u, 6.0f, 8.0f, red), 0) << "the plain region's side at u " << u;
        EXPECT_EQ(0, NearColumn(frame, u, 6.0f, 8.0f, blue)) << u;
    }
    for (const float u : {12.0f, 16.0f})
        EXPECT_GT(NearColumn(frame, u, 13.0f, 15.0f, blue), 0) << "the temporary region's side at u " << u;
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(7.0f), PixelOf(7.0f)),
                    "inside the plain region");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(PixelOf(11.0f), PixelOf(3.0f)),
                    "outside both regions");
}

TEST_F(RMEntityGameSceneDebugOnDisplay, ShouldDrawTheRegionsOnlyUnderTheNodesFlag)
{
    Square(1, 5.0f, 5.0f, 4.0f, 0x1, false);
    scene->SetDrawFlags(0);
    const PlatformImage bare = DrawFromAbove(MapSpan, [&] { scene->DrawDebugOverlays(); });
    EXPECT_EQ(0, CountPixelsNear(bare, OpaqueRGB(255, 0, 0)));
    // The world scene's views go first and draw through the game camera.
    scene->SetDrawFlags(DrawNodes);
    const PlatformImage shown = DrawFromAbove(MapSpan, [&] { scene->DrawDebugOverlays(); });
    EXPECT_GT(CountPixelsNear(shown, OpaqueRGB(255, 0, 0)), 0);
}

TEST_F(RMEntityGameSceneDebugOnDisplay, ShouldCentreEachLabelOnItsRegionInTheColourOfItsFlags)
{
    UseSampleDebugFont(*scene);
    // A forest region (flag 0x4) has a green label; no line is green.
    Square(1, 8.0f, 8.0f, 4.0f, 0x5, false);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawPathRegionDebug(); });
    const VX5Vector3D centre = OnScreen(VX5Vector(10.0f, 10.0f));
    const int32_t x = static_cast<int32_t>(centre.x);
    const int32_t y = static_cast<int32_t>(centre.y);
    ASSERT_TRUE(x > 30 && x < Size - 30 && y > 10 && y < Size - 10) << x << ", " << y;
    const auto green = [](const PlatformRGBA& pixel)
    { return pixel.g > 150 && pixel.r < 80 && pixel.b < 80; };
    const int32_t all = CountPixelsIn(frame, PixelArea{0, 0, Size, Size}, green);
    EXPECT_GT(all, 3);
    // The text "1 (0.0)" is about 40 pixels wide and 12 high, centred on the point.
    EXPECT_EQ(all, CountPixelsIn(frame, PixelArea{x - 25, y - 9, 50, 18}, green));
    EXPECT_GT(CountPixelsIn(frame, PixelArea{x - 25, y - 9, 25, 18}, green), 0) << "left of the centre";
    EXPECT_GT(CountPixelsIn(frame, PixelArea{x, y - 9, 25, 18}, green), 0) << "right of the centre";
}
} // namespace

TEST(RMEntityGameSceneDebugOnVirtualDisplay, ShouldPassThePathRegionViewTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the path-region view tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The path-region view is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityGameSceneDebugOnDisplay.*"));
}
