// Tests of the sample shaders on a real display (directly when there is one, under a virtual display
// with Mesa's software rasteriser otherwise): a quad drawn through each shader's pass with the OpenGL
// device, and the pixels read back compared with what the program or the texture stages compute.
#include "vx5/3d/VX5Shader.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A texture resource over a device texture the test fills.
class FilledTexture : public VX5TextureResource
{
public:
    explicit FilledTexture(std::shared_ptr<PlatformGraphicsTexture> texture)
    {
        m_texture = std::move(texture);
    }
    bool Cache() override { return m_texture != nullptr; }
    bool Flush() override { return true; }
};

// One vertex of every sample stream: the position, a normal, the packed colour and one texture
// coordinate; a quad's vertices are written in the layout each shader declares.
struct QuadVertex
{
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};

class VX5ShaderOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5ShaderOnDisplay() : EngineDisplayOnDisplay(64, 64) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MountSampleShaders(OpenFiles(L"Shaders"));
        std::array<float, 16> identityMatrix{};
        for (int k = 0; k < 4; ++k)
            identityMatrix[k * 5] = 1.0f;
        for (uint32_t id : {VX5ShaderParamWorldMat, VX5ShaderParamViewMat, VX5ShaderParamProjMat,
                            VX5ShaderParamWorldViewProjMat})
            shaders->SetMatrixParam(id, identityMatrix.data());
    }

    // A texture of width x height texels (0xAARRGGBB, row after row) for a parameter.
    void SetTexture(uint32_t id, uint32_t width, uint32_t height, const std::vector<uint32_t>& texels)
    {
        std::shared_ptr<PlatformGraphicsTexture> texture;
        ASSERT_EQ(PlatformResultOk, Device().CreateTexture(width, height, 1, 0, PlatformFormat::A8R8G8B8,
                                                           PlatformPool::Managed, texture));
        PlatformLockedRect locked;
        ASSERT_EQ(PlatformResultOk, texture->LockRect(0, 0, nullptr, 0, locked));
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, &texels[y * width], width * 4);
        ASSERT_EQ(PlatformResultOk, texture->UnlockRect(0, 0));
        textures.push_back(std::make_unique<FilledTexture>(texture));
        ASSERT_TRUE(shaders->SetTextureParam(id, textures.back().get()));
    }

    // Draws a quad over the whole target through every pass of the shader file and reads it back.
    PlatformImage Draw(const std::string& file, uint32_t colour)
    {
        PlatformImage image;
        VX5Shader* shader = shaders->LoadShader(file);
        EXPECT_TRUE(shader->SelectMethod());
        shaders->SetParams(shader->GetParams());
        EXPECT_TRUE(shader->ApplyVertexDeclaration());
        const QuadVertex corners[4] = {{-1, -1, 0.5f, 0, 1, 0, colour, 0, 1},
                                       {-1, 1, 0.5f, 0, 1, 0, colour, 0, 0},
                                       {1, -1, 0.5f, 0, 1, 0, colour, 1, 1},
                                       {1, 1, 0.5f, 0, 1, 0, colour, 1, 0}};
        std::vector<uint8_t> bytes;
        const VX5VertexStream& stream = *shader->GetStreams()[0];
        for (const QuadVertex& corner : corners)
        {
            for (const VX5VertexElement& element : stream.GetElements())
            {
                const void* source = element.id == 4    ? static_cast<const void*>(&corner.nx)
                                     : element.id == 11 ? static_cast<const void*>(&corner.colour)
                                     : element.id == 6  ? static_cast<const void*>(&corner.u)
                                                        : static_cast<const void*>(&corner.x);
                const auto* from = static_cast<const uint8_t*>(source);
                bytes.insert(bytes.end(), from, from + 4 * element.floatCount);
            }
        }
        EXPECT_EQ(PlatformResultOk, Device().CreateVertexBuffer(static_cast<uint32_t>(bytes.size()),
                                                                PlatformUsageWriteOnly, 0, buffer));
        void* data = nullptr;
        EXPECT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, PlatformLockDiscard));
        std::memcpy(data, bytes.data(), bytes.size());
        EXPECT_EQ(PlatformResultOk, buffer->Unlock());
        EXPECT_EQ(PlatformResultOk, Device().SetStreamSource(0, buffer, 0, stream.GetStride()));
        EXPECT_EQ(PlatformResultOk, Device().SetRenderTarget(0, Device().GetBackBuffer()));
        EXPECT_EQ(PlatformResultOk,
                  Device().Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, Device().BeginScene());
        for (size_t k = 0; k < shader->GetPassCount(); ++k)
        {
            EXPECT_TRUE(shader->GetPass(k)->ApplyRenderStates()) << file << " pass " << k;
            EXPECT_EQ(PlatformResultOk, Device().DrawPrimitive(PlatformPrimitiveType::TriangleStrip, 0, 2));
            shader->GetPass(k)->End();
        }
        EXPECT_EQ(PlatformResultOk, Device().EndScene());
        EXPECT_EQ(PlatformResultOk, Device().ReadSurface(Device().GetBackBuffer(), image));
        return image;
    }

    static void ExpectNear(const PlatformRGBA& expected, const PlatformRGBA& actual, const std::string& where)
    {
        EXPECT_NEAR(expected.r, actual.r, 2) << where;
        EXPECT_NEAR(expected.g, actual.g, 2) << where;
        EXPECT_NEAR(expected.b, actual.b, 2) << where;
    }

    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    // The shader parameters, which hold them, go in the fixture's TearDown; they go after them.
    std::vector<std::unique_ptr<FilledTexture>> textures;
};

TEST_F(VX5ShaderOnDisplay, ShouldDrawTheFlatColourOfTheAssemblyPrograms)
{
    const PlatformImage image = Draw("Sample Flat.shd", 0xFFFFFFFFu);
    // The pixel program's constant register holds the flat colour (0.25, 0.5, 0.75).
    ExpectNear({64, 128, 191, 255}, image.GetPixel(32, 32), "centre");
    ExpectNear({64, 128, 191, 255}, image.GetPixel(2, 61), "corner");
}

TEST_F(VX5ShaderOnDisplay, ShouldDrawTheVertexColourTimesTheTintThroughTheHighLevelPrograms)
{
    const float tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    shaders->SetVectorParam(VX5ShaderParamTint, tint);
    const PlatformImage image = Draw("Sample Glow.shd", 0xFFC08040u);
    ExpectNear({0xC0, 0x40, 0x10, 255}, image.GetPixel(32, 32), "centre");
}

TEST_F(VX5ShaderOnDisplay, ShouldDrawTheTextureTimesTheVertexColourThroughTheStages)
{
    SetTexture(VX5ShaderParamTexClr, 2, 1, {0xFFFF8000u, 0xFF2040FFu});
    const PlatformImage image = Draw("GUI Textured.shd", 0xFF80FFFFu);
    // Modulate: texel times diffuse, left texel on the left half, right texel on the right.
    ExpectNear({0x80, 0x80, 0x00, 255}, image.GetPixel(10, 32), "left");
    ExpectNear({0x10, 0x40, 0xFF, 255}, image.GetPixel(54, 32), "right");
}

TEST_F(VX5ShaderOnDisplay, ShouldTintTheTextureThroughThePixelProgramMethod)
{
    SetTexture(VX5ShaderParamTexClr, 1, 1, {0xFF8080FFu});
    const float tint[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    shaders->SetVectorParam(VX5ShaderParamTint, tint);
    const PlatformImage image = Draw("Sample Tint.shd", 0xFFFFFFFFu);
    ExpectNear({0x40, 0x80, 0x80, 255}, image.GetPixel(32, 32), "centre");
}

TEST_F(VX5ShaderOnDisplay, ShouldTintTheTextureThroughTheStagesOnOlderMachines)
{
    shaders->SetPixelShaderVersion(1, 4);
    SetTexture(VX5ShaderParamTexClr, 1, 1, {0xFF8080FFu});
    const PlatformImage image = Draw("Sample Tint.shd", 0xFF80FF80u);
    ExpectNear({0x40, 0x80, 0x80, 255}, image.GetPixel(32, 32), "centre");
}

TEST_F(VX5ShaderOnDisplay, ShouldDrawTheGroundAsTheColourMapTimesTheSlotTexture)
{
    SetTexture(VX5ShaderParamTexClr, 1, 1, {0xFFFFFFFFu});
    SetTexture(VX5ShaderParamTexClr2, 1, 1, {0xFFC86432u});
    const float slots[4] = {0, -1, -1, -1};
    // Towards the sun, straight above: the flat ground is fully lit.
    const float light[4] = {0, 1, 0, 0};
    const float scale[4] = {1, 1, 1, 1};
    shaders->SetVectorParam(VX5ShaderParamTerrainTextureSlots, slots);
    shaders->SetVectorParam(VX5ShaderParamLightDir, light);
    shaders->SetVectorParam(VX5ShaderParamTerrainTextureScale, scale);
    const PlatformImage image = Draw("Terrain Blend Bump.shd", 0xFFFFFFFFu);
    ExpectNear({0xC8, 0x64, 0x32, 255}, image.GetPixel(32, 32), "centre");
}
} // namespace

TEST(VX5ShaderOnVirtualDisplay, ShouldPassTheShaderDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the shader drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The shaders are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5ShaderOnDisplay.*"));
}
