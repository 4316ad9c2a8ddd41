// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): the game scene's selection overlays draw a selected brigade's current path as a green ribbon with the sample game's path line shader, seen from straight above: green along the rest of the path, nothing away from it, and nothing for a brigade not selected.
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The window shows map units 0 to 20 on both axes on its 100 x 100 pixels: 5 pixels a unit.
constexpr int32_t Size = 100;
constexpr float MapSpan = 20.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};
// The path runs along x at y = 10 from 2 to 18; the brigade has walked the first 4 units of it.
constexpr float PathY = 10.0f;
constexpr float PathStart = 2.0f;
constexpr float PathEnd = 18.0f;
constexpr float Walked = 4.0f;

// The game scene with its path line slot filled by the test.
class OverlayScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void SetShader(uint32_t slot, VX5Shader* shader) { shaders[slot] = shader; }
};

class RMEntityGameSceneOverlaysOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        VX5Shader* ribbon = LoadSampleRibbonShader();
        ASSERT_NE(nullptr, ribbon);
        AIEntities(*App());
        AIAddFaction(*App(), Game(), "player");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        parts = std::make_unique<RMBrigadeSceneParts>(App(), 6.0f);
        scene = std::make_unique<OverlayScene>(App());
        // The path line shader's slot.
        scene->SetShader(48, ribbon);
        // 20 up: ribbons 0.6 wide.
        RMBrigadeSceneParts::PlaceCamera(*Game().GetCamera(), VX5Vector3D(10.0f, 20.0f, 10.0f),
                                         VX5Vector3D(10.0f, 0.0f, 10.5f));
    }
    void TearDown() override
    {
        Game().ClearSelection();
        scene.reset();
        parts.reset();
        Game().ClearUnits();
        Game().GetFactions().clear();
    }
    RMBrigade& Walking(bool selected)
    {
        RMBrigade& brigade = parts->Brigade(0, VX5Vector(PathStart + Walked, PathY), 1);
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(PathStart, PathY, PathEnd, PathY);
        brigade.path = std::move(line);
        brigade.pathDistance = Walked;
        if (selected)
            Game().Select(RMGame::CmdLinkList{brigade.GetGameListLink()}, false, false);
        return brigade;
    }

    std::unique_ptr<RMBrigadeSceneParts> parts;
    std::unique_ptr<OverlayScene> scene;
};

PlatformRGBA At(const PlatformImage& frame, float x, float y)
{
    return frame.GetPixel(PixelOf(x), PixelOf(y));
}

TEST_F(RMEntityGameSceneOverlaysOnDisplay, ShouldDrawTheRestOfASelectedBrigadesPathAsAGreenRibbon)
{
    Walking(true);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawSelectionOverlays(); });
    for (float x = PathStart + Walked + 1.0f; x < PathEnd - 1.0f; x += 1.0f)
    {
        const PlatformRGBA pixel = At(frame, x, PathY);
        EXPECT_GT(pixel.g, 60) << "green along the path at x " << x;
        EXPECT_LT(pixel.r, 20) << "at x " << x;
        EXPECT_LT(pixel.b, 20) << "at x " << x;
    }
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, PathStart + 1.0f, PathY), "the walked part of the path");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, 10.0f, PathY + 2.0f), "beside the path");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, 10.0f, PathY - 2.0f), "beside the path");
}

// The trade-route plot of a selected brigade: the wheel's "createtraderoute" with found legs.
class RMEntityGameSceneRoutePlotOnDisplay : public RMEntityGameSceneOverlaysOnDisplay
{
protected:
    void SetUp() override
    {
        RMEntityGameSceneOverlaysOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        static const char* const names[] = {"Command_Preview"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        ASSERT_TRUE(RMDefineCommandType(
            *App(), RMCommandDefinition("createtraderoute", "createtraderoute", "Command_Preview")));
        finder = std::make_unique<RMPathFinder>(App());
    }
    void TearDown() override
    {
        if (scene != nullptr)
            scene->GetContextWheel().SetCurrentCommand(nullptr);
        RMEntityGameSceneOverlaysOnDisplay::TearDown();
        finder.reset();
    }
    // The wheel aims "createtraderoute" for the brigade with found legs from point to point.
    void AimRoute(const RMBrigade& brigade, const std::vector<VX5Vector>& points)
    {
        auto command = RMEntityCommand::CreateCommand(App(), "createtraderoute", nullptr, points.back(),
                                                      VX5Vector(), false);
        ASSERT_NE(nullptr, command);
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            RMPathRequest* leg = finder->AdoptRequest(std::make_unique<RMPathRequest>(finder.get()));
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
            leg->Finish(false, std::move(line));
            // Found long enough ago to have faded in.
            finder->StepRequest(*leg, 1.0f);
            command->AddPathRequest(static_cast<int32_t>(brigade.GetID()), leg);
        }
        scene->GetContextWheel().SetCurrentCommand(std::move(command));
    }

    std::unique_ptr<RMPathFinder> finder;
};

TEST_F(RMEntityGameSceneRoutePlotOnDisplay,
       ShouldDrawTheFoundLegsOfAShortRouteInYellowButNotTheLegToThePointer)
{
    RMBrigade& brigade = Walking(true);
    brigade.path.reset();
    // 8 along y = 10, then 6 up to the pointer at (10, 16): 14 in all, yellow.
    AimRoute(brigade, {VX5Vector(2.0f, PathY), VX5Vector(10.0f, PathY), VX5Vector(10.0f, 16.0f)});
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawSelectionOverlays(); });
    for (float x = 3.0f; x < 9.0f; x += 1.0f)
    {
        const PlatformRGBA pixel = At(frame, x, PathY);
        EXPECT_GT(pixel.r, 60) << "yellow along the first leg at x " << x;
        EXPECT_GT(pixel.g, 60) << "at x " << x;
        EXPECT_LT(pixel.b, 20) << "at x " << x;
    }
    // Without an end node the last leg, which runs to the pointer, is not shown.
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, 10.0f, 14.0f), "on the leg to the pointer");
}

TEST_F(RMEntityGameSceneRoutePlotOnDisplay, ShouldDrawALongRouteInRed)
{
    RMBrigade& brigade = Walking(true);
    brigade.path.reset();
    // Three times across and back: 16 x 4 = 64 before the last leg, red.
    AimRoute(brigade, {VX5Vector(2.0f, 4.0f), VX5Vector(18.0f, 4.0f), VX5Vector(2.0f, 4.0f),
                       VX5Vector(18.0f, 4.0f), VX5Vector(2.0f, 4.0f), VX5Vector(2.0f, 16.0f)});
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawSelectionOverlays(); });
    const PlatformRGBA pixel = At(frame, 10.0f, 4.0f);
    EXPECT_GT(pixel.r, 60) << "red along the route";
    EXPECT_LT(pixel.g, 20);
    EXPECT_LT(pixel.b, 20);
}

TEST_F(RMEntityGameSceneOverlaysOnDisplay, ShouldDrawNoPathOfABrigadeNotSelected)
{
    Walking(false);
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { scene->DrawSelectionOverlays(); });
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, 10.0f, PathY), "on the path");
}
} // namespace

TEST(RMEntityGameSceneOverlaysOnVirtualDisplay, ShouldPassTheOverlayDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the overlay drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Overlays are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay(
                     "RMEntityGameSceneOverlaysOnDisplay.*:RMEntityGameSceneRoutePlotOnDisplay.*"));
}
