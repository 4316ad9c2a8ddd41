// Tests of particles and lofts drawn through the real OpenGL device (directly when there is a display,
// under a virtual display with Mesa's software rasteriser otherwise), read back and compared with the
// coverage and colours they should have.
#include "platform/PlatformGraphicsDevice.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/FrameReadBack.h"
#include "support/TestParticleEmitter.h"
#include "support/VirtualDisplay.h"
#include "vx5/2d/VX5LineSegment3D.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A white texel for the textured shader, so that what shows is the vertex colour.
class WhiteTexture : public VX5TextureResource
{
public:
    explicit WhiteTexture(PlatformGraphicsDevice& device)
    {
        device.CreateTexture(1, 1, 1, 0, PlatformFormat::A8R8G8B8, PlatformPool::Managed, m_texture);
        PlatformLockedRect locked;
        if (m_texture != nullptr && PlatformSucceeded(m_texture->LockRect(0, 0, nullptr, 0, locked)))
        {
            *static_cast<uint32_t*>(locked.bits) = 0xFFFFFFFFu;
            m_texture->UnlockRect(0, 0);
        }
    }
    bool Cache() override { return m_texture != nullptr; }
    bool Flush() override { return true; }
};

// The view and projection are the identity, so mesh and particle coordinates are clip coordinates:
// x and y from -1 to 1 across the 64 x 64 window, y up.
class VX5MeshesOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5MeshesOnDisplay() : EngineDisplayOnDisplay(64, 64) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MountSampleShaders(OpenFiles(L"Meshes"));
        ASSERT_TRUE(resources->CreateSharedVB(65536));
        ASSERT_TRUE(resources->CreateSharedIB(4096));
        const VX5Matrix unit;
        for (uint32_t id : {VX5ShaderParamWorldMat, VX5ShaderParamViewMat, VX5ShaderParamProjMat,
                            VX5ShaderParamViewProjMat, VX5ShaderParamWorldViewProjMat})
            shaders->SetMatrixParam(id, &unit.m[0][0]);
        const float up[4] = {0, 1, 0, 0};
        const float right[4] = {1, 0, 0, 0};
        shaders->SetVectorParam(VX5ShaderParamCamUp, up);
        shaders->SetVectorParam(VX5ShaderParamCamRight, right);
        white = std::make_unique<WhiteTexture>(Device());
        ASSERT_TRUE(shaders->SetTextureParam(VX5ShaderParamTexClr, white.get()));
    }

    // The shader parameters, which hold it, go in the fixture's TearDown; it goes after them.
    std::unique_ptr<WhiteTexture> white;
};

TEST_F(VX5MeshesOnDisplay, ShouldDrawEachParticleAsAQuadFacingTheCameraInItsColour)
{
    auto node = VX5ConfigNode::FromXMLText(&app, "<particleshader>GUI Textured.shd</particleshader>"
                                                 "<usecolour>true</usecolour>");
    TestParticleType type(&app, node.get());
    TestParticleEmitter red(&type);
    red.colour = VX5Colour(1, 0, 0, 1);
    red.size = 0.5f;
    red.velocity = VX5Vector3D(0, 0, 0);
    VX5Matrix centre;
    centre.m[3][2] = 0.5f;
    red.SetWorldMatrix(centre);
    red.EmitParticle();
    TestParticleEmitter green(&type);
    green.colour = VX5Colour(0, 1, 0, 1);
    green.size = 0.125f;
    green.velocity = VX5Vector3D(0, 0, 0);
    VX5Matrix corner;
    corner.m[3][0] = -0.75f;
    corner.m[3][1] = 0.75f;
    corner.m[3][2] = 0.5f;
    green.SetWorldMatrix(corner);
    green.EmitParticle();
    ASSERT_TRUE(type.CacheShaderResources(false, type.GetShader()));
    const PlatformImage image = DrawAndReadBack(Device(), [&] { EXPECT_EQ(1u, type.Draw(nullptr, -1)); });
    // The red quad spans clip -0.5 to 0.5: pixels 16 to 47; the green one 4 to 11 from the top left.
    ExpectPixelNear({255, 0, 0, 255}, image.GetPixel(32, 32), "centre");
    ExpectPixelNear({255, 0, 0, 255}, image.GetPixel(17, 46), "inside the red corner");
    ExpectPixelNear({0, 0, 0, 255}, image.GetPixel(12, 32), "left of the red quad");
    ExpectPixelNear({0, 255, 0, 255}, image.GetPixel(8, 8), "green");
    EXPECT_NEAR(32 * 32, CountPixelsNear(image, {255, 0, 0, 255}), 2 * 32 + 2);
    EXPECT_NEAR(8 * 8, CountPixelsNear(image, {0, 255, 0, 255}), 2 * 8 + 2);
}

TEST_F(VX5MeshesOnDisplay, ShouldDrawTheLoftsFacingSidesInTheShadersFlatColour)
{
    auto node = VX5ConfigNode::FromXMLText(&app, R"(<numvertices>4</numvertices><profile>)"
                                                 R"(<vertices type="float" numvals="8">-0.2, -0.25, -0.2, 0.25, 0.2, 0.25, 0.2, -0.25</vertices>)"
                                                 R"(<texcoords type="float" numvals="4">0, 0.25, 0.5, 0.75</texcoords></profile>)");
    VX5EntityLoftMeshType type(&app, node.get());
    VX5EntityLoftMesh wall(&type);
    // Along path y at path x 0.5: mesh x is path y (-0.75 to 0.75), mesh y the profile's height
    // (-0.25 to 0.25), mesh z 0.5 minus the profile's width: 0.3 and 0.7.
    auto line = std::make_unique<VX5LineSegment3D>();
    line->SetPoints(0.5f, -0.75f, 0, 0.5f, 0.75f, 0);
    wall.AddPathSegment(std::move(line));
    wall.SetFullRange();
    VX5Shader* shader = shaders->LoadShader("Sample Flat.shd");
    ASSERT_TRUE(type.CacheShaderResources(false, shader));
    ASSERT_TRUE(wall.CacheGeometry(false, shader));
    const PlatformImage image = DrawAndReadBack(Device(), [&] { EXPECT_TRUE(wall.Draw(shader, -1)); });
    ExpectPixelNear({64, 128, 191, 255}, image.GetPixel(32, 32), "centre");
    ExpectPixelNear({64, 128, 191, 255}, image.GetPixel(10, 26), "near the left end");
    ExpectPixelNear({0, 0, 0, 255}, image.GetPixel(32, 20), "above the wall");
    ExpectPixelNear({0, 0, 0, 255}, image.GetPixel(4, 32), "beyond its end");
    // 48 x 16 pixels: x from 8 to 55, y from 24 to 39.
    EXPECT_NEAR(48 * 16, CountPixelsNear(image, {64, 128, 191, 255}), 2 * (48 + 16) + 4);
}
} // namespace

TEST(VX5MeshesOnVirtualDisplay, ShouldPassTheMeshDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the mesh drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The meshes are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5MeshesOnDisplay.*"));
}
