// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a city on the strategy map that holds a general and another brigade, its column of
// content markers filed at its place, which the sample's marker mesh and the markers' own shaders draw grey below and gold above even
// though their passes hold the miniatures' shaders, and whose copies lay their shadows on the map.
#include "game/objects/RMCmdObject.h"

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows world x and heights 0 to 2 over its 160 x 160 pixels: 80 pixels a unit.
constexpr int32_t Size = 160;
constexpr float Span = 2.0f;
// The city stands at map (4, 1), which is world x 1.
constexpr float CityWorldX = 1.0f;
// The sample marker is 0.5 wide and 0.4 high; the column of id 12345 starts at 0.0469.
constexpr float MarkerHeight = 0.4f;
constexpr float FirstMarker = 0.0469f;
constexpr float MarkerSpacing = 0.6f;

constexpr RMMapPixels PixelOf{Size, Span};

const PlatformRGBA Grey = OpaqueRGB(102, 102, 102);
const PlatformRGBA Gold = OpaqueRGB(255, 234, 119);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

class RMCmdObjectMarkersOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = LoadSampleShader(RMMarkerRecordStore::ContentMarkerShaderFile);
        shadowShader = LoadSampleShader(RMMarkerRecordStore::ContentMarkerShadowShaderFile);
        // The passes hold the miniatures' shaders, as the world scene loads them.
        VX5Shader* miniatures = LoadSampleShader("miniatures.shd");
        VX5Shader* miniatureShadows = LoadSampleShader("ShadowVolumeMiniatures.shd");
        ASSERT_NE(nullptr, shader);
        ASSERT_NE(nullptr, shadowShader);
        ASSERT_NE(nullptr, miniatures);
        ASSERT_NE(nullptr, miniatureShadows);
        // The sample's marker, named by the sample rules file as the game reads it.
        VX5XMLTree definition;
        definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes/content marker.xnt").wstring());
        VX5EntitySpec spec;
        App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        WriteGlobals("<contentmarkerent type=\"stringlist\">objectmesh, contentmarker</contentmarkerent>");
        ASSERT_EQ(1u, Game().LoadGlobals());
        VX5EntityMesh* mesh = Game().GetContentMarkerMesh();
        ASSERT_NE(nullptr, mesh);
        ASSERT_TRUE(mesh->GetMeshType()->CacheShaderResources(false, shader));

        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        scene->SetShader(23, miniatures);
        scene->SetShader(24, miniatureShadows);
        scene->GetMarkerRecords().SetShaders(shader, shadowShader);
        scene->SetStrategyMapBlend(1.0f);

        city = std::make_unique<RMCity>(App());
        city->AssignID(0, 12345);
        city->SetName(L"Korthen");
        city->SetPosition(VX5Vector(4.0f, CityWorldX));
        city->discovered = 1;
        city->fogHidden = 0;
        city->viewState = 2;
        city->viewLevel = 2;
    }
    void TearDown() override
    {
        city.reset();
        scene.reset();
        Game().SetContentMarkerMesh(nullptr);
    }

    // The city's column filed and both passes drawn with their slots' shaders, seen from the side.
    PlatformImage DrawColumn(uint32_t generals, uint32_t others)
    {
        File(generals, others);
        return DrawFromSide(Span, [&] { DrawPasses(); });
    }
    void File(uint32_t generals, uint32_t others)
    {
        city->contentCounts[0] = generals;
        city->contentCounts[2] = others;
        scene->ClearRenderLists();
        // The column at the city's place, as a holding files it (its own ring is the render items'
        // business): the city at map (4, 1) stands at world (1, 0, 4).
        city->AddContentMarkers(*scene, VX5Matrix::Translation(CityWorldX, 0.0f, 4.0f), VX5Matrix(), 1.0f);
    }
    void DrawPasses()
    {
        scene->GetRenderList(23).Draw(scene->GetShader(23));
        scene->GetRenderList(24).Draw(scene->GetShader(24));
    }
    // The pixel in the column at that height.
    static PlatformRGBA At(const PlatformImage& frame, float height)
    {
        return frame.GetPixel(PixelOf(CityWorldX), Size - 1 - PixelOf(height));
    }
    static float Middle(uint32_t marker)
    {
        return FirstMarker + MarkerSpacing * static_cast<float>(marker) + MarkerHeight / 2.0f;
    }

    VX5Shader* shader = nullptr;
    VX5Shader* shadowShader = nullptr;
    std::unique_ptr<RMShaderSlotScene> scene;
    std::unique_ptr<RMCity> city;
};

TEST_F(RMCmdObjectMarkersOnDisplay, ShouldDrawTheOtherBrigadeGreyBelowTheGeneralInGold)
{
    const PlatformImage frame = DrawColumn(1, 1);
    EXPECT_EQ(2u, scene->GetRenderList(23).GetCount());
    EXPECT_EQ(2u, scene->GetRenderList(24).GetCount());
    ExpectPixelNear(Grey, At(frame, Middle(0)), "on the lower marker");
    ExpectPixelNear(Gold, At(frame, Middle(1)), "on the upper marker");
    ExpectPixelNear(Black, At(frame, FirstMarker + MarkerHeight + 0.1f), "between the markers");
    ExpectPixelNear(Black, At(frame, Middle(2)), "above the column");
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(CityWorldX + 0.5f), Size - 1 - PixelOf(Middle(0))),
                    "beside the column");
    // Each marker is 0.5 by 0.4, 40 by 32 pixels.
    EXPECT_NEAR(40 * 32, CountPixelsNear(frame, Grey), 120);
    EXPECT_NEAR(40 * 32, CountPixelsNear(frame, Gold), 120);
}

// From above, over a grey map, the copies lay the column's shadows: darker ground out along the map's x and z from
// the city, none on the far side.
TEST_F(RMCmdObjectMarkersOnDisplay, ShouldLayTheColumnsShadowOnTheMapOutFromTheCity)
{
    File(1, 1);
    const PlatformRGBA Ground = OpaqueRGB(128, 128, 128);
    const PlatformImage frame = DrawFromAbove(Span * 4.0f, [&] {
        ASSERT_EQ(PlatformResultOk,
                  App()->GetDisplay()->GetDevice()->Clear(PlatformClearTarget, 0xFF808080u, 1.0f, 0));
        scene->GetRenderList(24).Draw(scene->GetShader(24));
    });
    // The window shows map 0 to 8 both ways, 20 pixels a unit; the city stands at map (4, 1).
    const RMMapPixels pixel{Size, Span * 4.0f};
    const int32_t shadowed = Size * Size - CountPixelsNear(frame, Ground, 4);
    EXPECT_GT(shadowed, 0) << "the shadows darken the map";
    // The upper marker (0.6469 to 1.0469 high) falls 0.23 to 0.37 out along both axes.
    const PlatformRGBA under = frame.GetPixel(pixel(4.0f + 0.3f), pixel(1.0f + 0.3f));
    EXPECT_LT(under.r, 120) << "in the shadow";
    const PlatformRGBA behind = frame.GetPixel(pixel(4.0f - 0.6f), pixel(1.0f - 0.6f));
    ExpectPixelNear(Ground, behind, "on the far side of the city");
}

TEST_F(RMCmdObjectMarkersOnDisplay, ShouldDrawNothingForACityThatHoldsNoBrigades)
{
    const PlatformImage frame = DrawColumn(0, 0);
    EXPECT_EQ(0u, scene->GetRenderList(23).GetCount());
    EXPECT_EQ(0u, CountPixelsNear(frame, Grey) + CountPixelsNear(frame, Gold));
}
} // namespace

TEST(RMCmdObjectMarkersOnVirtualDisplay, ShouldPassTheContentMarkerDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the content marker drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Content markers are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMCmdObjectMarkersOnDisplay.*"));
}
