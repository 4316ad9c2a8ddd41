// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a path request across the sample map's Greywood, worked on by the running game's
// finder over a local mesh, builds its preview ribbon and draws it from straight above with the sample's path
// ribbon shader; the ribbon's green lies on the points of the request's chain and nowhere away from it.
#include "game/scene/RMPathMesh.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSampleRegions.h"
#include "game/units/RMPathSubSearch.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{
// The window shows the map from (662, 684) over 40 units on both axes on its 240 x 240 pixels: 6
// pixels a unit.
constexpr int32_t Size = 240;
constexpr float MapSpan = 40.0f;
const VX5Vector Origin(662.0f, 684.0f);
constexpr float RibbonWidth = 1.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};
// From the fields north of the Greywood across it to the land beside the Thornwood.
const VX5Vector Start(676.0f, 686.0f);
const VX5Vector End(678.5f, 712.0f);

// Green as the ribbon shader gives the key (0, 1, 0): well lit green, little red or blue.
bool IsRibbonGreen(const PlatformRGBA& pixel)
{
    return pixel.g > 40 && pixel.r < 16 && pixel.b < 16;
}

class RMPathMeshOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = LoadSampleRibbonShader();
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(shader->SelectMethod());
        finder = std::make_unique<RMPathFinder>(App());
        regions = std::make_unique<RMPathSampleRegions>(Game(), finder.get());
    }
    void TearDown() override { finder.reset(); }

    // The request made and stepped a frame at a time until it is done.
    RMPathRequest& RunRequest()
    {
        RMPathRequest* request = finder->CreatePath(Start, End, false, RibbonWidth, true, true, true, "test");
        for (int frame = 0; frame < 10 && request->GetState() != RMPathRequest::StateDone; ++frame)
            finder->UpdateRequests(16.0f);
        return *request;
    }

    PlatformImage DrawRibbon(RMPathRequest& request)
    {
        // As DrawFromAbove, with the map's origin moved to the window's corner.
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 1] = -2.0f / MapSpan;
        viewProjection[2 * 4 + 0] = 2.0f / MapSpan;
        viewProjection[3 * 4 + 0] = -1.0f - 2.0f * Origin.x / MapSpan;
        viewProjection[3 * 4 + 1] = 1.0f + 2.0f * Origin.y / MapSpan;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        return DrawThrough(viewProjection, [&] {
            // The ribbon's owner sets the shader's parameters: here its ribbon texture.
            App()->GetShaderManager()->SetParams(shader->GetParams());
            EXPECT_TRUE(request.DrawPath(shader));
        });
    }
    static PlatformRGBA At(const PlatformImage& frame, const VX5Vector& point)
    {
        return frame.GetPixel(PixelOf(point.x - Origin.x), PixelOf(point.y - Origin.y));
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<RMPathFinder> finder;
    std::unique_ptr<RMPathSampleRegions> regions;
};

TEST_F(RMPathMeshOnDisplay, ShouldDrawTheRibbonOfAWayThroughTheGreywoodAlongItsChain)
{
    RMPathRequest& request = RunRequest();
    ASSERT_TRUE(request.HasSucceeded());
    ASSERT_FALSE(request.GetSubSearches().empty());
    EXPECT_TRUE(std::any_of(request.GetSubSearches().begin(), request.GetSubSearches().end(),
                            [](const std::unique_ptr<RMPathSubSearch>& stretch) {
                                return stretch->child != nullptr && !stretch->cells.empty();
                            }))
        << "the way crosses the wood over cells of its own";
    const VX5PathSegment* chain = request.GetSegments();
    ASSERT_NE(nullptr, chain);
    ASSERT_TRUE(request.BuildPathMesh(RibbonWidth, {RMPathMesh::ColourKey{0.0f, VX5Colour(0.0f, 1.0f, 0.0f, 1.0f)}}));
    ASSERT_NE(nullptr, request.GetPathMesh());
    EXPECT_GT(request.GetPathMesh()->GetTriangleCount(), 0u);

    const PlatformImage frame = DrawRibbon(request);
    // Points of the chain, clear of its two ends, where the caps take other bands of the texture.
    const float length = chain->GetChainLength();
    uint32_t checked = 0;
    for (float d = 1.0f; d <= length - 1.0f; d += 0.5f, ++checked)
    {
        VX5Vector point;
        chain->PointAtDistance(d, point);
        const PlatformRGBA pixel = At(frame, point);
        EXPECT_TRUE(IsRibbonGreen(pixel)) << "at " << d << " along, (" << point.x << ", " << point.y
                                          << "): " << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b);
    }
    EXPECT_GT(checked, 20u);
    // Away from the way: the lake, the corridor's west side, the east of the map and the far corners.
    for (const VX5Vector& away : {VX5Vector(664.0f, 697.0f), VX5Vector(690.0f, 690.0f), VX5Vector(698.0f, 700.0f),
                                  VX5Vector(663.0f, 685.0f), VX5Vector(700.0f, 722.0f), VX5Vector(665.0f, 722.0f)})
    {
        float nearest = MapSpan;
        for (float d = 0.0f; d <= length; d += 0.25f)
        {
            VX5Vector point;
            chain->PointAtDistance(d, point);
            nearest = std::min(nearest, VX5Vector::Distance(point, away));
        }
        ASSERT_GT(nearest, 2.0f) << "the point chosen away from the way is near it";
        ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, away),
                        "away from the way at " + std::to_string(away.x) + ", " + std::to_string(away.y));
    }
}
} // namespace

TEST(RMPathMeshOnVirtualDisplay, ShouldPassThePathRibbonDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the path ribbon drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The path ribbon is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMPathMeshOnDisplay.*"));
}
