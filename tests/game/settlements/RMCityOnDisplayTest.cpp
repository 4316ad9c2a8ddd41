// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a selected city's selection ring, built once by the city and drawn from straight
// above with the sample's path ribbon shader, lies round the anchor at the walls' radius plus the city's
// spacing less a quarter, in its yellow, and nowhere inside.
#include "game/scene/RMPathMesh.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMCity.h"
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
#include <numbers>
#include <string>

namespace
{
// The window shows map units 0 to 40 on both axes over its 200 x 200 pixels: 5 pixels a unit.
constexpr int32_t Size = 200;
constexpr float MapSpan = 40.0f;
constexpr float Centre = 20.0f;
constexpr float WallRadius = 10.0f;
// The ring's middle line: the radius, plus the spacing of 4.0, less a quarter.
constexpr float RingRadius = WallRadius + 3.75f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// Yellow as the ribbon shader gives it: red and green alike and well lit, no blue.
bool IsRingYellow(const PlatformRGBA& pixel)
{
    return pixel.r > 40 && std::abs(static_cast<int32_t>(pixel.r) - static_cast<int32_t>(pixel.g)) < 12 &&
           pixel.b < 16;
}

class RMCityOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = LoadSampleRibbonShader();
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(shader->SelectMethod());

        city = std::make_unique<RMCity>(App());
        city->SetName(L"Korthen");
        city->SetPosition(VX5Vector(Centre, Centre));
        for (uint32_t k = 0; k < 8; ++k)
        {
            const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
            city->wallPoints.push_back(
                RMCity::WallPoint{WallRadius * std::cos(angle), WallRadius * std::sin(angle), 0.0f, k == 0});
        }
        city->ComputeRadius();
        city->SetSelectedFlag();
    }
    void TearDown() override { city.reset(); }

    PlatformImage DrawRing()
    {
        city->BuildOutline();
        RMPathMesh* ring = city->GetOutline();
        EXPECT_NE(nullptr, ring);
        return DrawFromAbove(MapSpan, [&] {
            // The ribbon's owner sets the shader's parameters: here its ribbon texture.
            App()->GetShaderManager()->SetParams(shader->GetParams());
            if (ring != nullptr)
                ring->Draw(shader);
        });
    }
    // The pixel at the distance from the anchor along the angle.
    static PlatformRGBA At(const PlatformImage& frame, float distance, float angle)
    {
        return frame.GetPixel(PixelOf(Centre + distance * std::cos(angle)), PixelOf(Centre + distance * std::sin(angle)));
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<RMCity> city;
};

TEST_F(RMCityOnDisplay, ShouldDrawItsYellowRingRoundTheWallsAndNothingInside)
{
    const PlatformImage frame = DrawRing();
    for (uint32_t k = 0; k < 12; ++k)
    {
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f + 0.1f;
        const std::string where = "at angle step " + std::to_string(k);
        const PlatformRGBA ring = At(frame, RingRadius, angle);
        EXPECT_TRUE(IsRingYellow(ring)) << "on the ring " << where << ": " << int(ring.r) << ", " << int(ring.g)
                                        << ", " << int(ring.b);
        for (const float inside : {0.0f, WallRadius * 0.5f, WallRadius, RingRadius - 1.0f})
            ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, inside, angle), where + " inside, at " + std::to_string(inside));
        ExpectPixelNear(OpaqueRGB(0, 0, 0), At(frame, RingRadius + 1.0f, angle), where + " outside");
    }
}

TEST_F(RMCityOnDisplay, ShouldBuildItsRingOnlyOnce)
{
    city->BuildOutline();
    const RMPathMesh* first = city->GetOutline();
    ASSERT_NE(nullptr, first);
    EXPECT_GT(first->GetTriangleCount(), 0u);
    city->BuildOutline();
    EXPECT_EQ(first, city->GetOutline());
}
} // namespace

TEST(RMCityOnVirtualDisplay, ShouldPassTheCityRingDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the city ring drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The city ring is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMCityOnDisplay.*"));
}
