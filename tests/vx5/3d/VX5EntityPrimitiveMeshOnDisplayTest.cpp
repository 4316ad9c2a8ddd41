// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's parade ground plane drawn through the OpenGL device with a
// sample shader, read back, and its coverage and colour compared with where its world matrix puts it.
#include "vx5/3d/VX5EntityPrimitiveMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/FrameReadBack.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityPrimitiveMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Size = 64;

class VX5EntityPrimitiveMeshOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Size, Size);
        auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
        app->GetFileManager()->Mount(game, 0);
        app->GetFileManager()->Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), 0);
        ASSERT_TRUE(app->GetResourceManager()->CreateSharedVB(65536));
        type = dynamic_cast<VX5EntityPrimitiveMeshType*>(app->GetEntityManager()->FindType(
            {.className = "primitivemesh", .typeName = "paradeground"}, VX5EntityPrimitiveMeshType::ClassId));
        ASSERT_NE(nullptr, type);
        VX5ShaderManager* shaders = app->GetShaderManager();
        // As the game's start-up does: the built-in parameters, the device's shader versions.
        ASSERT_TRUE(shaders->RegisterBuiltInParams(app.get()));
        float identity[16] = {};
        for (int k = 0; k < 4; ++k)
            identity[k * 5] = 1.0f;
        shaders->SetMatrixParam(VX5ShaderParamViewProjMat, identity);
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        shaders->SetVectorParam(VX5ShaderParamTint, white);
        shader = shaders->LoadShader("Sample Glow.shd");
        ASSERT_NE(nullptr, shader);
    }

    // Draws the mesh alone on black and reads the picture back.
    PlatformImage DrawAlone(VX5EntityPrimitiveMesh& mesh)
    {
        PlatformGraphicsDevice& device = *app->GetDisplay()->GetDevice();
        const PlatformImage image = DrawAndReadBack(device, [&] {
            EXPECT_TRUE(type->CacheShaderResources(false, shader));
            EXPECT_TRUE(mesh.Draw(shader, -1));
        });
        device.SetStreamSource(0, nullptr, 0, 0);
        return image;
    }

    ScopedEnvironment environment;
    std::unique_ptr<OpenGLSampleApplication> app;
    VX5EntityPrimitiveMeshType* type = nullptr;
    VX5Shader* shader = nullptr;
};

// Whether a pixel shows the parade ground's earth colour (0.6, 0.4, 0.2).
bool IsEarth(const PlatformRGBA& pixel)
{
    return std::abs(pixel.r - 153) <= 2 && std::abs(pixel.g - 102) <= 2 && std::abs(pixel.b - 51) <= 2;
}

bool IsBlack(const PlatformRGBA& pixel)
{
    return pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
}

// The ground plane (x, z) turned to face the screen as (x, y), moved by (x, y) and kept at depth 0.5.
VX5Matrix FacingTheScreen(float x, float y)
{
    VX5Matrix world;
    world.m[1][1] = 0.0f;
    world.m[1][2] = 1.0f;
    world.m[2][1] = 1.0f;
    world.m[2][2] = 0.0f;
    world.m[3][0] = x;
    world.m[3][1] = y;
    world.m[3][2] = 0.5f;
    return world;
}
} // namespace

TEST_F(VX5EntityPrimitiveMeshOnDisplay, ShouldCoverTheQuarterOfTheScreenItsWorldMatrixPutsItOn)
{
    type->IncrementUseCount();
    VX5EntityPrimitiveMesh mesh(type);
    // Moved to the upper left quarter.
    mesh.SetWorldMatrix(FacingTheScreen(-0.5f, 0.5f));
    const PlatformImage image = DrawAlone(mesh);

    // Pixels whose centres lie on an edge may fall either side (D3D and OpenGL place pixel centres
    // half a pixel apart); every other pixel is inside or outside for sure.
    int32_t covered = 0;
    for (int32_t y = 0; y < Size; ++y)
    {
        for (int32_t x = 0; x < Size; ++x)
        {
            const PlatformRGBA pixel = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            covered += IsEarth(pixel) ? 1 : 0;
            const bool inside = x >= 1 && x <= Size / 2 - 2 && y >= 1 && y <= Size / 2 - 2;
            const bool outside = x >= Size / 2 + 1 || y >= Size / 2 + 1;
            if (inside)
            {
                EXPECT_TRUE(IsEarth(pixel)) << x << ", " << y << ": " << int(pixel.r) << " " << int(pixel.g) << " "
                                            << int(pixel.b);
            }
            else if (outside)
            {
                EXPECT_TRUE(IsBlack(pixel)) << x << ", " << y;
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // The quarter: 32 x 32 pixels, give or take the pixels of one edge row and column.
    EXPECT_NEAR(Size * Size / 4, covered, Size);
}

TEST_F(VX5EntityPrimitiveMeshOnDisplay, ShouldDrawTheSameAfterItsBuffersWereFlushed)
{
    type->IncrementUseCount();
    VX5EntityPrimitiveMesh mesh(type);
    mesh.SetWorldMatrix(FacingTheScreen(0.0f, 0.0f));
    DrawAlone(mesh);
    ASSERT_TRUE(type->FlushVertexStreams());
    const PlatformImage image = DrawAlone(mesh);
    EXPECT_TRUE(IsEarth(image.GetPixel(32, 32)));
    EXPECT_TRUE(IsEarth(image.GetPixel(17, 46)));
    EXPECT_TRUE(IsBlack(image.GetPixel(8, 8)));
    EXPECT_TRUE(IsBlack(image.GetPixel(56, 32)));
}

TEST(VX5EntityPrimitiveMeshOnVirtualDisplay, ShouldPassThePlaneDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the plane drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The plane is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5EntityPrimitiveMeshOnDisplay.*"));
}
