// Tests of the terrain drawn on a real display (directly when there is one, under a virtual display with
// Mesa's software rasteriser otherwise): the tiny map through the engine's default blend shader on the
// OpenGL device, read back, its layers blended and its heights lit by the season's sun.
#include "vx5/3d/VX5TerrainEngine.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/DDSSamples.h"
#include "support/EngineDisplayOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TerrainTestMap.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Side = 64;

class VX5TerrainEngineOnDisplay : public EngineDisplayOnDisplay
{
protected:
    VX5TerrainEngineOnDisplay() : EngineDisplayOnDisplay(Side, Side) {}

    void SetUp() override
    {
        EngineDisplayOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The slot textures and a white colour map come first; the blend shader is the game's.
        folder.Write("resources/images/terrain/terrainclr.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
        folder.Write("slot0.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFFFF0000u)));
        folder.Write("slot1.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u)));
        folder.Write("slot2.dds", MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)));
        VX5FileManager& files = OpenFiles(L"Terrain");
        files.Mount(new VX5Win32FileSystem(VX5ToWide(folder.Path().string())), 0);
        MountSampleShaders(files);
        resources->CreateSharedIB(4096);
        resources->CreateSharedVB(65536);
    }

    void TearDown() override
    {
        map.reset();
        EngineDisplayOnDisplay::TearDown();
    }

    // Makes the map, names the slot textures, and draws it from above with the season's light.
    PlatformImage Draw(const TerrainTestMap::Options& options, const VX5Vector4& sun)
    {
        map = std::make_unique<TerrainTestMap>(&app, engine, options);
        for (uint32_t slot = 0; slot < engine.GetTextureSlotCount(); ++slot)
        {
            VX5TerrainTextureSlot* record = engine.GetTextureSlot(slot);
            record->textureFile = "slot" + std::to_string(slot) + ".dds";
            record->texture = VX5ResourceHolder<VX5TextureResource>(
                app.GetResourceManager()->GetTexture(record->textureFile, 0));
        }
        VX5TerrainLightEntry light;
        light.direction = sun;
        engine.SetLighting(0, light);
        EXPECT_TRUE(engine.Init(&app));
        camera.SetPosition(VX5Vector3D(39.0f, 250.0f, 40.0f));
        camera.LookAt(40.0f, 100.0f, 40.0f);
        camera.Update();
        engine.SetCamera(&camera);
        EXPECT_TRUE(engine.Think(16.0f));
        EXPECT_EQ(4u, engine.GetVisibleCount());
        // What the world scene does for its terrain pass: vertex maps and device objects of the
        // visible patches, the view and the light.
        for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        {
            VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
            patch->BuildVertexStreams();
            EXPECT_TRUE(patch->CacheDeviceObjects(false, engine.GetDefaultShader()));
        }
        VX5Matrix viewProjection = camera.GetViewProjectionMatrix();
        VX5Matrix transposed;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                transposed.m[r][c] = viewProjection.m[c][r];
        shaders->SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
        const VX5Vector3D direction = engine.GetLightVector(VX5TerrainEngine::LightDirection);
        const float lightDir[4] = {direction.x, direction.y, direction.z, 0.0f};
        shaders->SetVectorParam(VX5ShaderParamLightDir, lightDir);

        PlatformGraphicsDevice& device = Device();
        EXPECT_EQ(PlatformResultOk, device.SetRenderTarget(0, device.GetBackBuffer()));
        EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, device.BeginScene());
        EXPECT_TRUE(engine.Draw(nullptr, 0));
        EXPECT_EQ(PlatformResultOk, device.EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
        return image;
    }

    // Pixels drawn (not the black clear), those of layer 0 (red only) and of layer 1 (green and
    // blue blended half and half), and the mean red of layer 0.
    struct Census
    {
        uint32_t drawn = 0;
        uint32_t red = 0;
        uint32_t blended = 0;
        double meanRed = 0.0;
    };

    static Census Count(const PlatformImage& image)
    {
        Census census;
        double redSum = 0.0;
        for (int32_t y = 0; y < Side; ++y)
        {
            for (int32_t x = 0; x < Side; ++x)
            {
                const PlatformRGBA pixel = image.GetPixel(x, y);
                if (pixel.r + pixel.g + pixel.b < 10)
                    continue;
                ++census.drawn;
                if (pixel.r > 40 && pixel.g < 10 && pixel.b < 10)
                {
                    ++census.red;
                    redSum += pixel.r;
                }
                if (pixel.r < 10 && pixel.g > 40 && std::abs(pixel.g - pixel.b) <= 3)
                    ++census.blended;
            }
        }
        census.meanRed = census.red != 0 ? redSum / census.red : 0.0;
        return census;
    }

    TempFolder folder;
    VX5TerrainEngine engine;
    VX5Camera camera;
    std::unique_ptr<TerrainTestMap> map;
};

// The light's direction points towards the sun.
const VX5Vector4 SunAbove{0.0f, 1.0f, 0.0f, 0.0f};
// Low in the -x sky: it falls on ground rising toward +x square on.
const VX5Vector4 SunSlanting{-0.70710678f, 0.70710678f, 0.0f, 0.0f};

TEST_F(VX5TerrainEngineOnDisplay, ShouldDrawBothLayersOfEveryPatch)
{
    const Census census = Count(Draw(TerrainTestMap::Options(), SunAbove));
    // The 80-unit map seen from 150 units above it fills the middle of the view.
    EXPECT_GT(census.drawn, 1200u);
    EXPECT_LT(census.drawn, static_cast<uint32_t>(Side * Side));
    // Half of each patch is layer 0 (slot 0, red), half layer 1 (slots 1 and 2 blended).
    EXPECT_GT(census.red, census.drawn / 3);
    EXPECT_GT(census.blended, census.drawn / 3);
    // Flat ground under the sun straight above is fully lit.
    EXPECT_NEAR(255.0, census.meanRed, 3.0);
}

TEST_F(VX5TerrainEngineOnDisplay, ShouldLightTheGroundByItsSlopeUnderTheSeasonsSun)
{
    TerrainTestMap::Options slope;
    // Rising 10 a sample along world x (v): a 45-degree slope facing -x.
    slope.height = [](uint32_t, uint32_t j) { return static_cast<int32_t>(j * 10); };
    const double flatUnderSlanting = Count(Draw(TerrainTestMap::Options(), SunSlanting)).meanRed;
    map.reset();
    const double slopeUnderSlanting = Count(Draw(slope, SunSlanting)).meanRed;
    // Flat ground: dot = 0.707, light 0.78; the slope faces the sun square on (light 1), but for
    // the rows along the patch borders, whose stored normals are rounded differently.
    EXPECT_NEAR(255.0 * (0.70710678 * 0.75 + 0.25), flatUnderSlanting, 6.0);
    EXPECT_GT(slopeUnderSlanting, 225.0);
    EXPECT_GT(slopeUnderSlanting, flatUnderSlanting + 25.0);
}
} // namespace

TEST(VX5TerrainEngineOnVirtualDisplay, ShouldPassTheTerrainDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the terrain drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The terrain is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("VX5TerrainEngineOnDisplay.*"));
}
