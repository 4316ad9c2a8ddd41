// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): the sample game's ground cover, its patches generated from the sample's tufts and drawn by the world scene with the sample's shaders, shows near the camera and is gone beyond its fade; the crop rows show green in spring and golden in autumn; a water region shows in its colour and pale in winter.
#include "game/scene/RMGroundCover.h"

#include "game/app/RMShaderParams.h"
#include "game/scene/RMGroundCoverInstance.h"
#include "game/scene/RMGroundCoverPatch.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/RMWaterRegionSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int32_t Size = 96;
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

// The world scene with the lists the visible-list step fills open to the test.
class ListedScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    using RMEntityWorldScene::groundCoverBuffer;
    using RMEntityWorldScene::pathRegionsInView;
    using RMEntityWorldScene::pathRegionsInViewCount;
};

class RMGroundCoverOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        App()->RegisterPrototypes();
        for (const char* image : {"grass.dds", "earth.dds", "clover.dds"})
            m_folder.Write(std::string("resources/images/terrain/") + image,
                           ReadWholeFile(SampleGameDir() / "Resources/images/terrain" / image));
        m_folder.Write("resources/data/groundcover.xnt", ReadWholeFile(SampleGameDir() / "Resources/data/groundcover.xnt"));
        DefineSampleTypes({"meshes/groundcover/gctuft.xnt", "meshes/groundcover/gctuftlong.xnt",
                           "meshes/groundcover/gcflower.xnt", "meshes/groundcover/gcbush.xnt",
                           "meshes/groundcover/gccroprow.xnt"});
        WriteFlatSlotShaders();
        // The sample's ground-cover and water shaders in the files the settings choose for slots 9 and 14.
        const auto files = ShaderSlot::ChooseFiles(App()->GetSettings());
        const auto sample = [&](const std::string& file, const char* slotFile) {
            m_folder.Write(std::string("resources/shaders/") + slotFile,
                           ReadWholeFile(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders" / file));
        };
        sample("GroundCover.shd", files[9]);
        sample("water high.shd", files[14]);
        crops = LoadSampleShader("GroundCover Crops.shd");
        ASSERT_NE(nullptr, crops);
        Game().LoadGroundCover();
        ASSERT_EQ(3u, Game().GetGroundCoverTypes().size());
        // A ready world scene, as the fixture makes one.
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        scene = new ListedScene(type);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        ASSERT_TRUE(scene->CacheResources());
        ASSERT_NE(nullptr, scene->GetShader(9));
        ASSERT_NE(nullptr, scene->GetShader(14));
        // The world scene's caching built every sample type's patches.
        ASSERT_EQ(8u, Game().GetGroundCoverTypes()[0]->patches.size());
        for (const auto& groundCover : Game().GetGroundCoverTypes())
            ASSERT_TRUE(groundCover->enabled) << groundCover->name;
        ASSERT_NE(nullptr, Game().GetCamera());
    }

    // One size-8 patch of the grass at cells (0, 0), seen from the side with the camera that far
    // away along x.
    PlatformImage DrawGrass(float cameraDistance)
    {
        RMGroundCoverInstance instance;
        scene->GroundCoverList(0, scene->groundCoverBuffer).assign({&instance});
        Game().GetCamera()->SetPosition(VX5Vector3D(1.44f + cameraDistance, 0.0f, 1.44f));
        const PlatformImage frame = DrawFromSide(3.0f, [&] { scene->DrawGroundCover2(nullptr, 0); });
        scene->GroundCoverList(0, scene->groundCoverBuffer).clear();
        return frame;
    }
    static int32_t Lit(const PlatformImage& frame)
    {
        return CountPixelsIn(frame, {0, 0, Size, Size}, [](const PlatformRGBA& p) { return !IsPixelNear(p, Black, 8); });
    }

    VX5Shader* crops = nullptr;
    ListedScene* scene = nullptr;
};

TEST_F(RMGroundCoverOnDisplay, ShouldShowTheGrassNearTheCameraAndNothingBeyondItsFade)
{
    const PlatformImage near = DrawGrass(5.0f);
    const int32_t lit = Lit(near);
    EXPECT_GT(lit, 20);
    // What shows is the grass texture's green, low on the ground.
    const int32_t green = CountPixelsIn(near, {0, Size / 2, Size, Size / 2},
                                        [](const PlatformRGBA& p) { return p.g > p.r && p.g > p.b && p.g > 16; });
    EXPECT_GT(green, lit / 2);
    EXPECT_EQ(0, CountPixelsIn(near, {0, 0, Size, Size / 3}, [](const PlatformRGBA& p) { return !IsPixelNear(p, Black, 8); }));
    // Past both clumps' fade ends (18 and 30) nothing is drawn.
    EXPECT_EQ(0, Lit(DrawGrass(40.0f)));
}

TEST_F(RMGroundCoverOnDisplay, ShouldColourTheCropRowsGreenInSpringAndGoldenInAutumn)
{
    RMGroundCoverType& cropType = *Game().GetGroundCoverTypes()[2];
    ASSERT_FALSE(cropType.patches.empty());
    VX5EntityObjectMesh& mesh = *cropType.patches[0]->mesh;
    ASSERT_TRUE(mesh.GetObjectType()->CacheShaderResources(false, crops));
    const auto drawAt = [&](float ripening) {
        const float level[4] = {1.0f, 0.0f, ripening, 1.0f};
        App()->GetShaderManager()->SetVectorParam(RMShaderParamCropLevel, level);
        const float origin[4] = {1.44f, 0.0f, 1.44f, 1.0f};
        App()->GetShaderManager()->SetVectorParam(VX5ShaderParamPosition, origin);
        App()->GetShaderManager()->SetTextureParam(VX5ShaderParamTexClr, cropType.GetColourTexture());
        return DrawFromSide(3.0f, [&] { mesh.Draw(crops, 0); });
    };
    // Spring (day 100 of 360: not yet ripening) and autumn (day 300: ripe).
    const auto greener = [](const PlatformRGBA& p) { return p.g > p.r + 8; };
    const auto golden = [](const PlatformRGBA& p) { return p.r + 8 > p.g && p.r > p.b + 24; };
    const PlatformImage spring = drawAt(0.0f);
    const PlatformImage autumn = drawAt(1.0f);
    EXPECT_GT(CountPixelsIn(spring, {0, 0, Size, Size}, greener), 20);
    EXPECT_EQ(0, CountPixelsIn(spring, {0, 0, Size, Size}, golden));
    EXPECT_GT(CountPixelsIn(autumn, {0, 0, Size, Size}, golden), 20);
    EXPECT_EQ(0, CountPixelsIn(autumn, {0, 0, Size, Size}, greener));
}

TEST_F(RMGroundCoverOnDisplay, ShouldShowTheWaterInItsColourAndPaleInWinter)
{
    // A square of water over map (2, 2) to (6, 6), in world (y, 0, x), the one path region in view.
    const std::unique_ptr<RMPathRegion> region =
        RMMakeWaterRegion(1, 2.0f, 2.0f, 6.0f, 6.0f, RMWaterSquare(2.0f, 2.0f, 6.0f, 6.0f, 0xFF2060C0));
    scene->pathRegionsInView[0] = region.get();
    scene->pathRegionsInViewCount = 1;
    const RMMapPixels pixels{Size, 8.0f};
    const PlatformImage summer = DrawFromAbove(8.0f, [&] { scene->DrawWater(); });
    ExpectPixelNear(OpaqueRGB(0x20, 0x60, 0xC0), summer.GetPixel(pixels(4.0f), pixels(4.0f)), "the water");
    ExpectPixelNear(Black, summer.GetPixel(pixels(1.0f), pixels(7.0f)), "beside the water");
    // In the first quarter's winter the water is ice.
    Game().GetGameTime().SetDay(40.0f);
    const PlatformImage winter = DrawFromAbove(8.0f, [&] { scene->DrawWater(); });
    ExpectPixelNear(OpaqueRGB(204, 217, 230), winter.GetPixel(pixels(4.0f), pixels(4.0f)), "the ice");
    scene->pathRegionsInViewCount = 0;
}
} // namespace

TEST(RMGroundCoverOnVirtualDisplay, ShouldPassTheGroundCoverDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the ground-cover drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The ground cover is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMGroundCoverOnDisplay.*"));
}
