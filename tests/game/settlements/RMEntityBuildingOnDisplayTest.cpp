// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's plain building, its meshes made from its type for the building
// slot's shader, seen from the side at its first and its last stage and as a ruin, with its banner
// flying from its flag's attach point. The meshes are drawn as the building's render items give them:
// the model up to the stage's mesh layer, the ruins mesh alone at stage 0, and the flag in its own
// colour from the flag stage on.
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMSamplePlainBuilding.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// The window shows 8 map units across and 8 up over its 160 x 160 pixels: 20 pixels a unit.
constexpr int32_t Size = 160;
constexpr float Span = 8.0f;
// The building stands at map (16, 16); the view looks along u, so v runs across the frame from
// Left, and the height up from the bottom edge.
constexpr float Left = 12.0f;
const VX5Vector Place(16.0f, 16.0f);

// The banner's own colour, drawn by a shader of the test's that moves the banner's two key frames
// as the sample's building shader moves a mesh.
const char* const BannerShader = R"(<shader><method>
<vertexstream morphstream="true"><vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling>
<vertexshader language="hlsl" version="vs_2_0"><![CDATA[
float4x4 WorldViewProjMat;
float4 TweenFactor;
float4 VX5VertexShader(float4 first : POSITION0, float4 second : POSITION1) : POSITION
{
	return mul(first * TweenFactor.x + second * TweenFactor.y, WorldViewProjMat);
}
]]></vertexshader>
<vertexconstant type="stringlist">WorldViewProjMat, 0, 4</vertexconstant>
<vertexconstant type="stringlist">TweenFactor, 4, 1</vertexconstant>
<pixelshader language="hlsl" version="ps_2_0"><![CDATA[
float4 VX5PixelShader() : COLOR0
{
	return float4(1.0, 0.25, 0.25, 1.0);
}
]]></pixelshader>
</pass></method></shader>)";

// The colour the test's flat building shader draws in, (0.25, 0.5, 0.75), and the banner's.
const PlatformRGBA Stone = OpaqueRGB(64, 128, 191);
const PlatformRGBA Banner = OpaqueRGB(255, 64, 64);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

class RMEntityBuildingOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        m_folder.Write("resources/shaders/banner colour.shd", BannerShader);
        // The decal texture that the type loads with its stages.
        m_folder.Write("resources/images/buildings/yard.png",
                       ReadWholeFile(SampleGameDir() / "Resources/images/buildings/yard.png"));
        // The building slot's file, as a flat shader of the test's: the meshes' shapes are read here.
        shader = LoadFlatShader("Buildings Bump.shd", 0.25f, 0.5f, 0.75f);
        ASSERT_NE(nullptr, shader);
        bannerShader = App()->GetShaderManager()->LoadShader("banner colour.shd");
        ASSERT_NE(nullptr, bannerShader);
        DefineSampleTypes({"meshes/building plain.xnt", "meshes/building plain low.xnt", "meshes/building ruins.xnt",
                           "meshes/building scaffold.xnt", "meshes/building miniature.xnt", "meshes/banner flap.xnt",
                           "meshes/banner bones.xnt", "buildings/plain building.xnt"});
        building = RMMakeSamplePlainBuilding(*App(), Place);
        ASSERT_NE(nullptr, building);
        ASSERT_TRUE(building->CacheMeshes(shader));
        ASSERT_NE(nullptr, building->GetMeshInstance(RMEntityBuildingType::HighDetail));
        ASSERT_NE(nullptr, building->GetRuinsMesh());
        ASSERT_NE(nullptr, building->GetFlagMesh());
        ASSERT_TRUE(building->GetFlagMesh()->GetMeshType()->CacheShaderResources(false, bannerShader));
    }
    void TearDown() override { building.reset(); }

    // The building at the stage, drawn from the side.
    PlatformImage Draw(float stage)
    {
        building->SetStage(stage);
        // Row vectors: v across from Left, the height up from the bottom, u into the frame.
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 0] = 2.0f / Span;
        viewProjection[1 * 4 + 1] = 2.0f / Span;
        viewProjection[2 * 4 + 2] = 1.0f / 64.0f;
        viewProjection[3 * 4 + 0] = -2.0f * Left / Span - 1.0f;
        viewProjection[3 * 4 + 1] = -1.0f;
        viewProjection[3 * 4 + 3] = 1.0f;
        return DrawThrough(viewProjection, [&] { DrawMeshes(); });
    }
    void DrawMeshes()
    {
        building->RefreshTransforms();
        const float stage = building->GetStage();
        if (stage == 0.0f)
        {
            VX5EntityObjectMesh* ruins = building->GetRuinsMesh();
            ruins->SetWorldMatrix(building->worldTransform);
            EXPECT_TRUE(ruins->Draw(shader, -1));
        }
        else
        {
            VX5EntityObjectMesh* model = building->GetMeshInstance(RMEntityBuildingType::HighDetail);
            float fraction = 0.0f;
            const int32_t layer = building->GetStageMeshLayer(fraction);
            ASSERT_GE(layer, 0);
            model->SetWorldMatrix(building->worldTransform);
            model->SetLayerRange(0, static_cast<uint32_t>(layer));
            EXPECT_TRUE(model->Draw(shader, -1));
        }
        if (std::floor(stage) >= static_cast<float>(building->GetBuildingType()->flagstage))
        {
            VX5EntityMesh* flag = building->GetFlagMesh();
            flag->SetWorldMatrix(VX5Matrix::Multiply(building->reverseRotation, building->flagTransform));
            EXPECT_TRUE(flag->Draw(bannerShader, -1));
        }
    }
    // The pixel of the point at v across and h up.
    static PlatformRGBA At(const PlatformImage& frame, float v, float h)
    {
        const float perUnit = static_cast<float>(Size) / Span;
        return frame.GetPixel(static_cast<int32_t>((v - Left) * perUnit), static_cast<int32_t>((Span - h) * perUnit));
    }

    // The sample game's texts, which hold the building's article.
    ScopedSampleGameStrings strings;
    VX5Shader* shader = nullptr;
    VX5Shader* bannerShader = nullptr;
    std::unique_ptr<RMEntityBuilding> building;
};

TEST_F(RMEntityBuildingOnDisplay, ShouldShowMoreOfTheBuildingAtItsLastStageThanAtItsFirst)
{
    const PlatformImage first = Draw(1.0f);
    const PlatformImage last = Draw(3.0f);
    // The first stage stands two storeys and a half high (layers 0 to 2), the last eight (0 to 7).
    for (const float h : {0.25f, 1.25f})
    {
        ExpectPixelNear(Stone, At(first, Place.y, h), "first stage at height " + std::to_string(h));
        ExpectPixelNear(Stone, At(last, Place.y, h), "last stage at height " + std::to_string(h));
    }
    for (const float h : {2.0f, 3.75f})
    {
        ExpectPixelNear(Black, At(first, Place.y, h), "first stage at height " + std::to_string(h));
        ExpectPixelNear(Stone, At(last, Place.y, h), "last stage at height " + std::to_string(h));
    }
    const int32_t lower = CountPixelsNear(first, Stone);
    const int32_t higher = CountPixelsNear(last, Stone);
    EXPECT_GT(lower, 0);
    EXPECT_GT(higher, 2 * lower);
    // Two units wide: nothing of it beyond its walls.
    ExpectPixelNear(Black, At(last, Place.y - 1.5f, 1.0f), "beside the building");
}

TEST_F(RMEntityBuildingOnDisplay, ShouldShowTheRuinsOwnLowWideMeshAsARuin)
{
    const PlatformImage standing = Draw(1.0f);
    const PlatformImage ruin = Draw(0.0f);
    // The rubble is 2.4 wide and 0.4 high: wider than the building's walls, far lower than them.
    ExpectPixelNear(Stone, At(ruin, Place.y - 1.1f, 0.2f), "rubble beyond the left wall");
    ExpectPixelNear(Stone, At(ruin, Place.y + 1.1f, 0.2f), "rubble beyond the right wall");
    ExpectPixelNear(Black, At(standing, Place.y - 1.1f, 0.2f), "beyond the standing building's wall");
    ExpectPixelNear(Black, At(ruin, Place.y, 1.0f), "above the rubble");
    EXPECT_LT(CountPixelsNear(ruin, Stone), CountPixelsNear(standing, Stone));
    EXPECT_EQ(0, CountPixelsNear(ruin, Banner)) << "a ruin flies no banner";
}

TEST_F(RMEntityBuildingOnDisplay, ShouldFlyTheBannerInItsColourFromTheFlagsAttachPoint)
{
    EXPECT_EQ(0, CountPixelsNear(Draw(1.0f), Banner)) << "no banner below the flag stage";
    // Twice, at two places and heights: the banner goes with the attach point.
    for (const VX5Vector3D place : {VX5Vector3D(Place.x, 0.0f, Place.y), VX5Vector3D(Place.x, 0.5f, Place.y - 1.5f)})
    {
        building->SetPlacement(place.x, place.z, place.y, 0.0f);
        // The flag's transform, and with it the attach point, follows at the next refresh.
        building->RefreshTransforms();
        VX5Vector3D attach;
        building->GetPosition3D(attach, RMEntityBuilding::FlagAttachPoint);
        EXPECT_FLOAT_EQ(place.z, attach.x);
        EXPECT_FLOAT_EQ(place.y + 4.0f, attach.y);
        const PlatformImage frame = Draw(3.0f);
        // The cloth hangs from 1.5 to 2.5 above the attach point, one unit out along v.
        const std::string where = "on the banner of the building at v " + std::to_string(place.z);
        ExpectPixelNear(Banner, At(frame, attach.x + 0.5f, attach.y + 2.0f), where);
        ExpectPixelNear(Banner, At(frame, attach.x + 0.1f, attach.y + 1.6f), where);
        ExpectPixelNear(Black, At(frame, attach.x - 0.5f, attach.y + 2.0f), "before the banner's pole");
        EXPECT_GT(CountPixelsNear(frame, Banner), 300) << where;
    }
}
} // namespace

TEST(RMEntityBuildingOnVirtualDisplay, ShouldPassTheBuildingDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the building drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Buildings are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityBuildingOnDisplay.*"));
}
