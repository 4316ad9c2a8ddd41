// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a trade route's line drawn by the world scene with the sample's roads shader and
// route line texture, seen from straight above: the band of its length class (or the water band) lies along
// its path and nowhere away from it; the ribbon in the class colour widens it while the route is selected,
// and not while it is only hovered.
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMTradeRoute.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
// The window shows map units 0 to 20 on both axes on its 200 x 200 pixels: 10 pixels a unit.
constexpr int32_t Size = 200;
constexpr float MapSpan = 20.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};
// The route runs along x at y = 10 from 2 to 18. The line is 0.5 wide, the ribbon 1.0 (its texture
// fading towards its edges): the pixel rows 0.3 either side of the path are the ribbon's alone.
constexpr float PathY = 10.0f;
constexpr float PathStart = 2.0f;
constexpr float PathEnd = 18.0f;
constexpr float RibbonOnly = 0.3f;

// The world scene with the frame's visible routes set by hand.
class RouteScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;

    void ListRoute(RMTradeRoute& route, RMGame& game)
    {
        const uint32_t current = tradeRouteBuffers[0];
        tradeRouteCounts[current] = 0;
        for (auto it = game.GetTradeRoutes().begin(); it != game.GetTradeRoutes().end(); ++it)
            if (*it == &route)
                tradeRoutes[current][tradeRouteCounts[current]++] =
                    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(it);
    }
};

// A route's kind and class and the colour its line shows: the route line texture's band.
struct RouteCase
{
    const char* name;
    bool water;
    uint32_t lengthClass;
    PlatformRGBA band;
};
void PrintTo(const RouteCase& routeCase, std::ostream* out)
{
    *out << routeCase.name;
}

class RMTradeRouteOnDisplay : public RMSceneOnDisplayFixture, public testing::WithParamInterface<RouteCase>
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        WriteFlatSlotShaders();
        m_folder.Write("resources/images/trade route.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/trade route.tga"));
        ASSERT_NE(nullptr, LoadSampleShader("Roads.shd"));
        ASSERT_NE(nullptr, LoadSampleRibbonShader());
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        scene = new RouteScene(type);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        ASSERT_TRUE(scene->CacheResources());
        route = std::make_unique<RMTradeRoute>(App());
        route->waterroute = GetParam().water;
        route->lengthclass = GetParam().lengthClass;
        route->faction = static_cast<int32_t>(Game().GetPlayerFaction());
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(PathStart, PathY, PathEnd, PathY);
        route->path = std::move(line);
        route->pathlength = PathEnd - PathStart;
        // As the visible patches gather it: the line is built, then the route listed.
        route->PrepareDraw();
        ASSERT_TRUE(route->IsLineReady());
        scene->ListRoute(*route, Game());
    }
    void TearDown() override
    {
        if (scene != nullptr)
            scene->ListRoute(*route, Game());
        route.reset();
    }

    // The frame of the roads pass that draws this route's kind, then the selected ribbons.
    PlatformImage DrawRoute()
    {
        return DrawFromAbove(MapSpan,
                             [&]
                             {
                                 EXPECT_EQ(1u, scene->DrawRoads(!route->waterroute));
                                 scene->DrawSelectedRouteRibbons();
                             });
    }
    static PlatformRGBA At(const PlatformImage& frame, float x, float y)
    {
        return frame.GetPixel(PixelOf(x), PixelOf(y));
    }
    // The band's colour, within the rasteriser's rounding, at every half unit of the path.
    static void ExpectBandAlongThePath(const PlatformImage& frame, const PlatformRGBA& band, float offset)
    {
        for (float x = PathStart + 0.25f; x < PathEnd; x += 0.5f)
        {
            const PlatformRGBA pixel = At(frame, x, PathY + offset);
            EXPECT_NEAR(band.r, pixel.r, 8) << "at x " << x << ", " << offset << " off the path";
            EXPECT_NEAR(band.g, pixel.g, 8) << "at x " << x << ", " << offset << " off the path";
            EXPECT_NEAR(band.b, pixel.b, 8) << "at x " << x << ", " << offset << " off the path";
        }
    }

    RouteScene* scene = nullptr;
    std::unique_ptr<RMTradeRoute> route;
};

TEST_P(RMTradeRouteOnDisplay, ShouldDrawTheLineInItsBandAlongThePathAndNothingAwayFromIt)
{
    const PlatformImage frame = DrawRoute();
    ExpectBandAlongThePath(frame, GetParam().band, 0.0f);
    for (const float off : {-RibbonOnly, RibbonOnly, -2.0f, 3.0f})
        ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, 10.0f, PathY + off),
                        "beside the line, " + std::to_string(off));
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, PathStart - 0.5f, PathY), "before the start");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, PathEnd + 0.5f, PathY), "past the end");
}

TEST_P(RMTradeRouteOnDisplay, ShouldWidenTheLineByTheRibbonInTheClassColourOnlyWhileSelected)
{
    route->SetHoverFlag();
    route->KeepRibbon();
    ASSERT_NE(nullptr, route->GetRibbon());
    const PlatformImage hovered = DrawRoute();
    ExpectPixelNear(OpaqueRGB(0, 0, 0), At(hovered, 10.0f, PathY + RibbonOnly), "hovered, beside the line");

    route->SetSelectedFlag();
    const PlatformImage selected = DrawRoute();
    // The ribbon in the class colour (yellow for any water route) is twice as wide as the line.
    const VX5Colour colour = route->GetClassColour();
    for (const float off : {-RibbonOnly, RibbonOnly})
    {
        const PlatformRGBA pixel = At(selected, 10.0f, PathY + off);
        EXPECT_GT(pixel.r, 60) << "the ribbon's red, " << off << " off the path";
        EXPECT_NEAR(colour.g * static_cast<float>(pixel.r), static_cast<float>(pixel.g), 30.0f)
            << "in the class colour, " << off << " off the path";
        EXPECT_LT(pixel.b, 20) << "no blue in the ribbon, " << off << " off the path";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, RMTradeRouteOnDisplay,
                         testing::Values(RouteCase{"ShortLandRouteYellow", false, 0, OpaqueRGB(255, 255, 0)},
                                         RouteCase{"LongLandRouteRed", false, 3, OpaqueRGB(255, 0, 0)},
                                         RouteCase{"WaterRouteOfClassTwoInTheWaterBand", true, 2,
                                                   OpaqueRGB(90, 170, 255)}),
                         [](const testing::TestParamInfo<RouteCase>& info)
                         { return std::string(info.param.name); });
} // namespace

TEST(RMTradeRouteOnVirtualDisplay, ShouldPassTheTradeRouteDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the trade route drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The trade route is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("Routes/RMTradeRouteOnDisplay.*"));
}
