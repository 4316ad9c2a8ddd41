// System test on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): the coordinate grid's lines drawn from straight above through the
// sample game's "NodeLines.shd" show, read back, red lines at the whole map units and black between,
// and their labels are written in white in the sample's debug face where the game camera puts them;
// a unit's debug label stands white and centred above a point 30 pixels below the unit.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
        if (!OpenDisplayOrSkip(WindowSize()))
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

    // The side of the square window in pixels.
    virtual int32_t WindowSize() const { return Size; }
    // The game camera at the point looking at the target, square, near plane 1.
    void PlaceGameCamera(const VX5Vector3D& position, const VX5Vector3D& target) const
    {
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(position);
        camera.LookAt(target.x, target.y, target.z);
        camera.Update();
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

TEST_F(RMDebugOverlaysOnDisplay, ShouldWriteTheGridsLabelsInWhiteAtTheirProjectedPlaces)
{
    // The sample's debug face, and the game camera looking down over the grid from its near side.
    UseSampleDebugFont(*m_scene);
    if (HasFatalFailure())
        return;
    PlaceGameCamera(VX5Vector3D(5.0f, 12.0f, -4.0f), VX5Vector3D(5.0f, 0.0f, 5.0f));
    const RMEntityWorldScene::GridArea area{0.0f, 0.0f, MapSpan, MapSpan, VX5Vector(5.0f, 5.0f)};
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    RMEntityWorldScene::CollectGridLines(area, 1.0f, false, lines, labels);
    ASSERT_FALSE(labels.GetLabels().empty());
    // One label alone, so that no other's text reaches into its box.
    std::vector<DebugLabel> one{labels.GetLabels()[5]};
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { m_scene->DrawDebugLabels(one); });
    const int32_t x = static_cast<int32_t>(one[0].screen.x);
    const int32_t y = static_cast<int32_t>(one[0].screen.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x + 16 <= Size && y + 12 <= Size) << one[0].text << " at " << x << ", " << y;
    const auto white = [](const PlatformRGBA& pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; };
    EXPECT_GT(CountPixelsIn(frame, PixelArea{x, y, 16, 12}, white), 3) << one[0].text;
    // Nothing white away from the label's box.
    EXPECT_EQ(CountPixelsIn(frame, PixelArea{0, 0, Size, Size}, white),
              CountPixelsIn(frame, PixelArea{x, y, 16, 12}, white));
    // Without the font no label is written.
    m_scene->SetDebugFont(nullptr);
    EXPECT_EQ(0, CountPixelsNear(DrawFromAbove(MapSpan, [&] { m_scene->DrawDebugLabels(one); }), OpaqueRGB(255, 255, 255)));
}

// A window of 96 pixels square, whose centre a unit's label point stands on.
class RMUnitLabelsOnDisplay : public RMDebugOverlaysOnDisplay
{
protected:
    static constexpr int32_t Side = 96;
    int32_t WindowSize() const override { return Side; }
    void TearDown() override
    {
        m_units.reset();
        RMDebugOverlaysOnDisplay::TearDown();
    }

    // A unit filed in the full-detail list, its label point (0.5 above it) on the camera's axis.
    RMEntityUnit& FileUnitOnTheAxis()
    {
        PlaceGameCamera(VX5Vector3D(5.0f, 1.0f, -10.0f), VX5Vector3D(5.0f, 1.0f, 5.0f));
        m_units = std::make_unique<RMPlacedUnits>(App());
        RMEntityUnit& unit = *m_units->At(VX5Vector(5.0f, 5.0f));
        unit.height = 0.5f;
        RenderObject object;
        object.callback = &RMEntityWorldScene::DrawUnitRenderObject;
        object.a = &unit;
        m_scene->GetRenderLists()[0].Insert(object);
        return unit;
    }
    static bool IsWhite(const PlatformRGBA& pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; }
    // The white pixels of the rows from top to bottom (not included).
    static int32_t WhiteRows(const PlatformImage& frame, int32_t top, int32_t bottom)
    {
        return CountPixelsIn(frame, PixelArea{0, top, Side, bottom - top}, IsWhite);
    }

    std::unique_ptr<RMPlacedUnits> m_units;
};

TEST_F(RMUnitLabelsOnDisplay, ShouldWriteAUnitsLabelInWhiteCentredOnItWithItsBottomThirtyPixelsBelow)
{
    UseSampleDebugFont(*m_scene);
    if (HasFatalFailure())
        return;
    FileUnitOnTheAxis();
    m_scene->SetDrawFlags(DrawUnitForces);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { m_scene->DrawUnits(0); });
    // The point projects to the middle (48, 48): the label's last line ends on row 78 and its three
    // lines reach no higher than row 30; it spreads to both sides of the middle column.
    const int32_t bottom = Side / 2 + RMEntityWorldScene::CentredLabelDrop;
    EXPECT_GT(WhiteRows(frame, bottom - 12, bottom), 3);
    EXPECT_EQ(0, WhiteRows(frame, bottom + 2, Side));
    EXPECT_EQ(0, WhiteRows(frame, 0, 30));
    EXPECT_GT(CountPixelsIn(frame, PixelArea{0, 30, Side / 2 - 4, bottom - 30}, IsWhite), 3);
    EXPECT_GT(CountPixelsIn(frame, PixelArea{Side / 2 + 4, 30, Side / 2 - 4, bottom - 30}, IsWhite), 3);
    // Without "unitforces" the unit is drawn without a label.
    m_scene->SetDrawFlags(DrawDefault & ~DrawUnitForces);
    EXPECT_EQ(0, WhiteRows(DrawFromAbove(MapSpan, [&] { m_scene->DrawUnits(0); }), 0, Side));
}
} // namespace

TEST(RMDebugOverlaysOnVirtualDisplay, ShouldPassTheDebugOverlayDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the debug overlay drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The debug overlays are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMDebugOverlaysOnDisplay.*:RMUnitLabelsOnDisplay.*"));
}
