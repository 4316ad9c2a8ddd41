// Tests of object meshes on a real display (directly when there is one, under a virtual display with
// Mesa's software rasteriser otherwise): the sample signboard cached into shared buffers and drawn
// through the sample vertex-colour shader with the OpenGL device, and the pixels read back.
#include "vx5/3d/VX5EntityObjectMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformImage.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/FrameReadBack.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr int32_t Size = 64;

class VX5ObjectMeshOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5ObjectMeshOnDisplay() : EngineDisplayOnDisplay(Size, Size) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MountSampleShaders(OpenFiles(L"Object Meshes"));
        ASSERT_TRUE(resources->CreateSharedVB(65536));
        ASSERT_TRUE(resources->CreateSharedIB(4096));
        const VX5Matrix identityMatrix;
        shaders->SetMatrixParam(VX5ShaderParamViewProjMat, &identityMatrix.m[0][0]);
        const float white[4] = {1, 1, 1, 1};
        shaders->SetVectorParam(VX5ShaderParamTint, white);
        shader = shaders->LoadShader("Sample Glow.shd");
        ASSERT_NE(nullptr, shader);

        std::ifstream file(SampleGameDir() / "Resources/Entities/meshes/signboard.xnt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        auto definition = VX5ConfigNode::FromXMLText(&app, text.str());
        ASSERT_TRUE(definition->FirstChild("entity"));
        type = std::make_unique<VX5EntityObjectMeshType>(&app, definition->CurrentChild());
        ASSERT_TRUE(type->CacheShaderResources(false, shader));
        mesh = std::make_unique<VX5EntityObjectMesh>(type.get());
    }
    void TearDown() override
    {
        mesh.reset();
        type.reset();
        EngineDisplayOnDisplay::TearDown();
    }

    // Clears to black, draws the mesh through every pass and reads the target back.
    PlatformImage Draw()
    {
        return DrawAndReadBack(Device(), [&] { EXPECT_TRUE(mesh->Draw(shader, -1)); });
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<VX5EntityObjectMeshType> type;
    std::unique_ptr<VX5EntityObjectMesh> mesh;
};

const PlatformRGBA Red{0xFF, 0, 0, 0xFF};
const PlatformRGBA Green{0, 0xFF, 0, 0xFF};
const PlatformRGBA Black{0, 0, 0, 0xFF};
// Each panel covers 0.8 x 1 of the 2 x 2 clip square: a fifth of the pixels.
constexpr int32_t PanelPixels = Size * Size / 5;

TEST_F(VX5ObjectMeshOnDisplay, ShouldDrawBothLayersInTheirVertexColours)
{
    const PlatformImage image = Draw();
    EXPECT_EQ(Red.r, image.GetPixel(16, 32).r);
    EXPECT_EQ(Red.g, image.GetPixel(16, 32).g);
    EXPECT_EQ(Green.g, image.GetPixel(48, 32).g);
    EXPECT_EQ(Green.r, image.GetPixel(48, 32).r);
    EXPECT_EQ(Black.g, image.GetPixel(32, 4).g) << "above the board";
    EXPECT_NEAR(PanelPixels, CountPixelsNear(image, Red), Size * 2);
    EXPECT_NEAR(PanelPixels, CountPixelsNear(image, Green), Size * 2);
}

TEST_F(VX5ObjectMeshOnDisplay, ShouldDrawOnlyTheLayersOfTheRange)
{
    mesh->SetLayerRange(1, 1);
    const PlatformImage image = Draw();
    EXPECT_EQ(0, CountPixelsNear(image, Red));
    EXPECT_NEAR(PanelPixels, CountPixelsNear(image, Green), Size * 2);
}

TEST_F(VX5ObjectMeshOnDisplay, ShouldMoveWithItsWorldMatrix)
{
    VX5Matrix world;
    world.m[3][1] = 1.0f; // half the board leaves the top of the target
    mesh->SetWorldMatrix(world);
    const PlatformImage image = Draw();
    EXPECT_NEAR(PanelPixels / 2, CountPixelsNear(image, Red), Size * 2);
    EXPECT_NEAR(PanelPixels / 2, CountPixelsNear(image, Green), Size * 2);
}
} // namespace

TEST(VX5ObjectMeshOnVirtualDisplay, ShouldPassTheObjectMeshDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the object mesh drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The object meshes are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5ObjectMeshOnDisplay.*"));
}
