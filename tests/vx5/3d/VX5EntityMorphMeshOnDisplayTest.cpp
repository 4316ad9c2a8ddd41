// Tests of the morph mesh on a real display (directly when there is one, under a virtual display with
// Mesa's software rasteriser otherwise): a two-state mesh drawn through its shader's pass with the
// OpenGL device at different blends, and the pixels it covers read back.
#include "vx5/3d/VX5EntityMorphMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/FrameReadBack.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMorphMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// Blends the two key frames' positions by "TweenFactor" and fills in one colour.
const char* const MorphShader = R"(<shader><method>
<vertexstream morphstream="true"><vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling>
<vertexshader language="hlsl" version="vs_2_0"><![CDATA[
float4 TweenFactor;
float4 VX5VertexShader(float4 first : POSITION0, float4 second : POSITION1) : POSITION
{
	return first * TweenFactor.x + second * TweenFactor.y;
}
]]></vertexshader>
<vertexconstant type="stringlist">TweenFactor, 0, 1</vertexconstant>
<pixelshader language="hlsl" version="ps_2_0"><![CDATA[
float4 VX5PixelShader() : COLOR0
{
	return float4(1.0, 0.5, 0.25, 1.0);
}
]]></pixelshader>
</pass></method></shader>)";

// A quad over the left half of the view, then over the right half.
const char* const SlidingQuad = R"(<numvertices>4</numvertices>
<morphstate><duration>1</duration><vertices type="stringlist">-1,-1,0.5, 0,-1,0.5, -1,1,0.5, 0,1,0.5</vertices></morphstate>
<morphstate><duration>1</duration><vertices type="stringlist">0,-1,0.5, 1,-1,0.5, 0,1,0.5, 1,1,0.5</vertices></morphstate>
<numfaces>2</numfaces><indices type="stringlist">0,1,2, 2,1,3</indices><uv1 type="stringlist">0,0, 1,0, 0,1, 1,1</uv1>)";

class VX5EntityMorphMeshOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5EntityMorphMeshOnDisplay() : EngineDisplayOnDisplay(64, 64) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        folder.Write("resources/shaders/morph.shd", MorphShader);
        OpenFiles(L"Morph").Mount(new VX5Win32FileSystem(VX5ToWide(folder.Path().string())), 0);
        ASSERT_TRUE(resources->CreateSharedVB(65536));
        ASSERT_TRUE(resources->CreateSharedIB(1024));
        std::array<float, 16> identityMatrix{};
        for (int k = 0; k < 4; ++k)
            identityMatrix[k * 5] = 1.0f;
        shaders->SetMatrixParam(VX5ShaderParamViewProjMat, identityMatrix.data());

        auto node = VX5ConfigNode::FromXMLText(&app, SlidingQuad);
        type = std::make_unique<VX5EntityMorphMeshType>(&app, node.get());
        type->SetSpec(VX5EntitySpec{.className = "morphmesh", .typeName = "slidingquad"});
        type->IncrementUseCount();
        mesh.reset(static_cast<VX5EntityMorphMesh*>(type->CreateEntity()));
        shader = shaders->LoadShader("morph.shd");
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(type->CacheShaderResources(false, shader));
    }
    void TearDown() override
    {
        mesh.reset();
        type.reset();
        EngineDisplayOnDisplay::TearDown();
    }

    // Draws the mesh blended from state 0 into state 1 by blend and reads the target back.
    PlatformImage Draw(float blend)
    {
        mesh->SetIntProperty(514, 0);
        mesh->SetIntProperty(515, 1);
        mesh->SetFloatProperty(516, blend);
        return DrawAndReadBack(Device(), [&] { EXPECT_TRUE(mesh->Draw(shader, -1)); });
    }
    // The pixels of the row through the middle that the mesh covers, as their first and last
    // column; -1, -1 when it covers none.
    static std::pair<int32_t, int32_t> CoveredColumns(const PlatformImage& image)
    {
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < 64; ++x)
        {
            const PlatformRGBA pixel = image.GetPixel(x, 32);
            if (pixel.r > 128)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    TempFolder folder;
    VX5Shader* shader = nullptr;
    std::unique_ptr<VX5EntityMorphMeshType> type;
    std::unique_ptr<VX5EntityMorphMesh> mesh;
};

// The covered columns of the middle row run from first to last. An edge through a row of pixel
// centres may fall to either side of it (the tie is the rasteriser's), so each end may be one off.
void ExpectCovered(const std::pair<int32_t, int32_t>& covered, int32_t first, int32_t last, const char* where)
{
    EXPECT_NEAR(first, covered.first, 1) << where;
    EXPECT_NEAR(last, covered.second, 1) << where;
}

TEST_F(VX5EntityMorphMeshOnDisplay, ShouldCoverTheFirstKeyFrameAtBlendZero)
{
    const PlatformImage image = Draw(0.0f);
    ExpectCovered(CoveredColumns(image), 0, 31, "blend 0");
    const PlatformRGBA inside = image.GetPixel(16, 32);
    EXPECT_NEAR(255, inside.r, 2);
    EXPECT_NEAR(128, inside.g, 2);
    EXPECT_NEAR(64, inside.b, 2);
    EXPECT_EQ(0, image.GetPixel(48, 10).r);
}

TEST_F(VX5EntityMorphMeshOnDisplay, ShouldMoveItsCoverageWithTheBlend)
{
    ExpectCovered(CoveredColumns(Draw(1.0f)), 32, 63, "blend 1");
    ExpectCovered(CoveredColumns(Draw(0.5f)), 16, 47, "blend 0.5");
    ExpectCovered(CoveredColumns(Draw(0.0f)), 0, 31, "back to blend 0");
}
} // namespace

TEST(VX5EntityMorphMeshOnVirtualDisplay, ShouldPassTheMorphDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the morph drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The morph mesh is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5EntityMorphMeshOnDisplay.*"));
}
