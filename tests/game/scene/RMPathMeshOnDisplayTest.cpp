// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a path request through a forest with a hole beside it, worked on by the running game's
// finder over a local mesh, builds its preview ribbon and draws it from straight above with the sample's path
// ribbon shader; the ribbon's green lies on the points of the request's chain and nowhere away from it.
#include "game/RMPatchWorldSupport.h"
#include "game/scene/RMPathMesh.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSubSearch.h"
#include "game/units/RMPathTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 24 on both axes over its 240 x 240 pixels: 10 pixels a unit.
constexpr int32_t Size = 240;
constexpr float MapSpan = 24.0f;
constexpr float RibbonWidth = 1.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};
// The grid: 5 x 3 land squares of 4, column 2 a forest; the square east of the forest's middle is
// missing, so the way from the west to the east turns round that hole.
constexpr uint32_t Columns = 5;
constexpr uint32_t Rows = 3;
constexpr uint32_t HoleColumn = 3;
constexpr uint32_t HoleRow = 1;
constexpr float Square = 4.0f;
const VX5Vector Start(2.0f, 6.0f);
const VX5Vector End(18.0f, 6.0f);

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
        const auto shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        m_folder.Write("resources/shaders/PathLine.shd", ReadWholeFile(shaders / "PathLine.shd"));
        m_folder.Write("resources/images/path ribbon.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/path ribbon.tga"));
        shader = App()->GetShaderManager()->LoadShader("PathLine.shd");
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(shader->SelectMethod());
        grid = std::make_unique<RMPatchGrid>(Game());
        finder = std::make_unique<RMPathFinder>(App());
        LayForest();
    }
    void TearDown() override { finder.reset(); }

    void LayForest()
    {
        RMPathRegion* laid[Rows][Columns] = {};
        for (uint32_t r = 0; r < Rows; ++r)
            for (uint32_t c = 0; c < Columns; ++c)
            {
                if (c == HoleColumn && r == HoleRow)
                    continue;
                const float x = Square * static_cast<float>(c);
                const float y = Square * static_cast<float>(r);
                const bool forest = c == 2;
                RMPathRegion* square =
                    RMAddBoxRegion(Game(), finder.get(), 1 + r * Columns + c,
                                   RMPathRegion::FlagLand | (forest ? RMPathRegion::FlagForest : 0u), x, y,
                                   x + Square, y + Square);
                square->SetForestGroup(forest ? 1 : 0);
                laid[r][c] = square;
                if (c > 0 && laid[r][c - 1] != nullptr)
                    RMPathRegion::LinkEdges(*laid[r][c - 1], 1, *square, 3);
                if (r > 0 && laid[r - 1][c] != nullptr)
                    RMPathRegion::LinkEdges(*laid[r - 1][c], 2, *square, 0);
            }
    }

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
        return DrawFromAbove(MapSpan, [&] {
            // The ribbon's owner sets the shader's parameters: here its ribbon texture.
            App()->GetShaderManager()->SetParams(shader->GetParams());
            EXPECT_TRUE(request.DrawPath(shader));
        });
    }
    static PlatformRGBA At(const PlatformImage& frame, const VX5Vector& point)
    {
        return frame.GetPixel(PixelOf(point.x), PixelOf(point.y));
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<RMPatchGrid> grid;
    std::unique_ptr<RMPathFinder> finder;
};

TEST_F(RMPathMeshOnDisplay, ShouldDrawTheRibbonOfAWayThroughTheForestAlongItsChain)
{
    RMPathRequest& request = RunRequest();
    ASSERT_TRUE(request.HasSucceeded());
    ASSERT_EQ(1u, request.GetSubSearches().size());
    EXPECT_FALSE(request.GetSubSearches().front()->cells.empty()) << "the way crosses the forest over its own cells";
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
    // Away from the way: the hole it turns round, the map's far corners, and past its end.
    for (const VX5Vector& away : {VX5Vector(14.0f, 6.0f), VX5Vector(1.0f, 11.0f), VX5Vector(19.0f, 1.0f),
                                  VX5Vector(22.0f, 6.0f), VX5Vector(10.0f, 20.0f)})
        ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, away),
                        "away from the way at " + std::to_string(away.x) + ", " + std::to_string(away.y));
}
} // namespace

TEST(RMPathMeshOnVirtualDisplay, ShouldPassThePathRibbonDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the path ribbon drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The path ribbon is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMPathMeshOnDisplay.*"));
}
