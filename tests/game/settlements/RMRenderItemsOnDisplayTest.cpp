// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the render items that the sample's plain building under construction and a city whose
// walls are worked hand a world scene, drawn as the scene's passes draw them (each slot's list with the slot's
// shader, through the holdings' own draw callbacks) and read back: in the 3-D view the rising layer stops short of
// the whole building and scaffolding stands on the city's wall pieces; the miniatures appear on the strategic map
// only, with the ring of what a holding holds under them.
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMSamplePlainBuilding.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Game.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// The window shows 8 units across and 8 up over its 160 x 160 pixels: 20 pixels a unit.
constexpr int32_t Size = 160;
constexpr float Span = 8.0f;
// The building stands at map (16, 4): world x 4, z 16. From the side the view looks along the
// world's z, world x 0 to 8 across.
const VX5Vector Place(16.0f, 4.0f);

const PlatformRGBA Black = OpaqueRGB(0, 0, 0);
// The colour the test's flat building shader draws in, (0.25, 0.5, 0.75).
const PlatformRGBA Stone = OpaqueRGB(64, 128, 191);

// The highest pixel row from the bottom (0 the bottom row) that is near the colour; -1 for none.
int32_t HighestRowOf(const PlatformImage& frame, const PlatformRGBA& colour)
{
    for (int32_t y = 0; y < Size; ++y)
        for (int32_t x = 0; x < Size; ++x)
            if (IsPixelNear(frame.GetPixel(x, y), colour, 8))
                return Size - 1 - y;
    return -1;
}

int32_t CountLit(const PlatformImage& frame)
{
    return Size * Size - CountPixelsNear(frame, Black, 4);
}

class RMRenderItemsOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        // The decal texture that the building type loads with its stages.
        m_folder.Write("resources/images/buildings/yard.png",
                       ReadWholeFile(SampleGameDir() / "Resources/images/buildings/yard.png"));
        // The building slot's file, as a flat shader of the test's: the meshes' shapes are read here.
        buildingShader = LoadFlatShader("Buildings Bump.shd", 0.25f, 0.5f, 0.75f);
        miniatureShader = LoadSampleShader("miniatures.shd");
        VX5Shader* miniatureShadows = LoadSampleShader("ShadowVolumeMiniatures.shd");
        markerShader = LoadSampleShader(RMMarkerRecordStore::ContentMarkerShaderFile);
        VX5Shader* markerShadows = LoadSampleShader(RMMarkerRecordStore::ContentMarkerShadowShaderFile);
        ASSERT_NE(nullptr, buildingShader);
        ASSERT_NE(nullptr, miniatureShader);
        ASSERT_NE(nullptr, miniatureShadows);
        ASSERT_NE(nullptr, markerShader);
        ASSERT_NE(nullptr, markerShadows);
        DefineSampleTypes({"meshes/building plain.xnt", "meshes/building plain low.xnt", "meshes/building ruins.xnt",
                           "meshes/building scaffold.xnt", "meshes/building miniature.xnt", "meshes/banner flap.xnt",
                           "meshes/banner bones.xnt", "meshes/city wall scaffold a.xnt",
                           "meshes/city wall scaffold b.xnt", "meshes/content marker.xnt",
                           "buildings/plain building.xnt"});
        WriteGlobals("<contentmarkerent type=\"stringlist\">objectmesh, contentmarker</contentmarkerent>");
        ASSERT_EQ(1u, Game().LoadGlobals());
        ASSERT_NE(nullptr, Game().GetContentMarkerMesh());
        ASSERT_TRUE(Game().GetContentMarkerMesh()->GetMeshType()->CacheShaderResources(false, markerShader));

        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        for (const uint32_t slot : {RMHoldingSlot::Building, RMHoldingSlot::Props})
            scene->SetShader(slot, buildingShader);
        scene->SetShader(RMHoldingSlot::Miniature, miniatureShader);
        scene->SetShader(RMHoldingSlot::MiniatureCopy, miniatureShadows);
        scene->GetMarkerRecords().SetShaders(markerShader, markerShadows);

        building = RMMakeSamplePlainBuilding(*App(), Place);
        ASSERT_NE(nullptr, building);
        building->discovered = 1;
        building->fogHidden = 0;
        building->viewState = 1;
        ASSERT_TRUE(building->CacheMeshes(buildingShader));
        VX5EntityMesh* miniature = building->GetMiniatureMesh();
        ASSERT_NE(nullptr, miniature);
        ASSERT_TRUE(miniature->GetMeshType()->CacheShaderResources(false, miniatureShader));
    }
    void TearDown() override
    {
        city.reset();
        building.reset();
        scene.reset();
        Game().SetContentMarkerMesh(nullptr);
    }

    // The object's items at the resource level (1 the 3-D view, 2 the strategic map) with the map
    // blend of that view.
    void Collect(RMWorldObject& object, uint32_t level)
    {
        scene->ClearRenderLists();
        scene->SetStrategyMapBlend(level == 2 ? 1.0f : 0.0f);
        object.viewLevel = level;
        object.GetRenderObjects(*scene);
    }
    // The slot's list drawn with the slot's shader.
    void DrawSlot(uint32_t slot) const { scene->GetRenderList(slot).Draw(scene->GetShader(slot)); }
    // The building at the stage in the 3-D view, its model's items alone, seen from the side.
    PlatformImage ModelFromTheSide(float stage)
    {
        building->SetStage(stage);
        Collect(*building, 1);
        return DrawFromSide(Span, [&] { DrawSlot(RMHoldingSlot::Building); });
    }
    // The miniature passes' items drawn from above over map 0 to 32.
    PlatformImage MiniaturesFromAbove() const
    {
        return DrawFromAbove(4.0f * Span, [&] { DrawSlot(RMHoldingSlot::Miniature); });
    }

    ScopedSampleGameStrings strings;
    VX5Shader* buildingShader = nullptr;
    VX5Shader* miniatureShader = nullptr;
    VX5Shader* markerShader = nullptr;
    std::unique_ptr<RMShaderSlotScene> scene;
    std::unique_ptr<RMEntityBuilding> building;
    std::unique_ptr<RMCity> city;
};

TEST_F(RMRenderItemsOnDisplay, ShouldStopTheRisingLayerShortOfTheWholeBuilding)
{
    // Near enough for the full model, whose layers rise with the stages.
    Game().GetCamera()->SetPosition(VX5Vector3D(4.0f, 2.0f, 12.0f));
    const PlatformImage whole = ModelFromTheSide(1.0f);
    const PlatformImage rising = ModelFromTheSide(0.5f);
    const int32_t wholeTop = HighestRowOf(whole, Stone);
    const int32_t risingTop = HighestRowOf(rising, Stone);
    ASSERT_GT(wholeTop, 0) << "the first stage stands";
    EXPECT_GT(risingTop, 0) << "the lower layers stand whole";
    // A tenth of a unit at least: the layer under work is sunk by half its height.
    EXPECT_LT(risingTop, wholeTop - 2);
    EXPECT_LT(CountPixelsNear(rising, Stone), CountPixelsNear(whole, Stone));
}

TEST_F(RMRenderItemsOnDisplay, ShouldShowTheFarModelWholeThoughItHasFewerLayersThanTheStages)
{
    // Far off: the far model has one layer, the stage's layers reach beyond it.
    Game().GetCamera()->SetPosition(VX5Vector3D(4.0f, 2.0f, 200.0f));
    const PlatformImage far = ModelFromTheSide(1.0f);
    EXPECT_GT(CountPixelsNear(far, Stone), 0) << "the far model stands";
    EXPECT_EQ(CountPixelsNear(far, Stone), CountPixelsNear(ModelFromTheSide(0.5f), Stone))
        << "under construction it shows whole, with no layer to raise";
}

TEST_F(RMRenderItemsOnDisplay, ShouldStandTheScaffoldingOfABuildingUnderConstruction)
{
    building->SetStage(0.5f);
    Collect(*building, 1);
    const PlatformImage frame = DrawFromSide(Span, [&] { DrawSlot(RMHoldingSlot::Props); });
    EXPECT_GT(CountLit(frame), 0) << "the scaffolding in its pass";
    building->SetStage(1.0f);
    Collect(*building, 1);
    EXPECT_EQ(0u, scene->GetRenderList(RMHoldingSlot::Props).GetCount()) << "none once the stage stands";
}

TEST_F(RMRenderItemsOnDisplay, ShouldShowTheMiniatureAndItsRingOnlyOnTheStrategicMap)
{
    building->SetStage(2.0f);
    building->contentCounts[0] = 1;
    Collect(*building, 1);
    EXPECT_EQ(0u, scene->GetRenderList(RMHoldingSlot::Miniature).GetCount());
    EXPECT_EQ(0, CountLit(MiniaturesFromAbove())) << "nothing of the miniature in the 3-D view";

    Collect(*building, 2);
    // The miniature and the one marker of what the building holds.
    ASSERT_EQ(2u, scene->GetRenderList(RMHoldingSlot::Miniature).GetCount());
    const PlatformImage frame = MiniaturesFromAbove();
    EXPECT_GT(CountLit(frame), 0);
    // Both stand at the building's place: map (16, 4), pixel (80, 20) at 5 pixels a unit.
    const RMMapPixels pixel{Size, 4.0f * Span};
    EXPECT_FALSE(IsPixelNear(frame.GetPixel(pixel(Place.x), pixel(Place.y)), Black, 4)) << "at the building";
    EXPECT_TRUE(IsPixelNear(frame.GetPixel(pixel(Place.x + 8.0f), pixel(Place.y)), Black, 4)) << "away from it";
}

TEST_F(RMRenderItemsOnDisplay, ShouldStandScaffoldingOnTheWallPiecesOfACityWhoseWallsAreWorked)
{
    city = std::make_unique<RMCity>(App());
    city->AssignID(0xFFFF, 0x40000);
    // A wall from world x 1 to 7 at z 16 and back: pieces 0.88 apart along it.
    city->SetPosition(VX5Vector(16.0f, 4.0f));
    city->wallPoints.push_back(RMCity::WallPoint{0.0f, -3.0f, 0.0f, false});
    city->wallPoints.push_back(RMCity::WallPoint{0.0f, 3.0f, 0.0f, false});
    city->ComputeRadius();
    city->CacheEntrances();
    ASSERT_FALSE(city->wallPieceTransforms.empty());
    city->discovered = 1;
    city->fogHidden = 0;
    city->viewState = 1;
    city->walls = 0.5f;
    Collect(*city, 1);
    ASSERT_EQ(city->wallPieceTransforms.size(), scene->GetRenderList(RMHoldingSlot::Props).GetCount());
    const PlatformImage worked = DrawFromSide(Span, [&] { DrawSlot(RMHoldingSlot::Props); });
    const int32_t lit = CountLit(worked);
    EXPECT_GT(lit, 0);
    // Along the wall, not beyond its ends.
    const RMMapPixels pixel{Size, Span};
    int32_t beyond = 0;
    for (int32_t y = 0; y < Size; ++y)
        for (const int32_t x : {pixel(0.5f), pixel(7.5f)})
            beyond += IsPixelNear(worked.GetPixel(x, y), Black, 4) ? 0 : 1;
    EXPECT_EQ(0, beyond);

    city->walls = 1.0f;
    Collect(*city, 1);
    EXPECT_EQ(0, CountLit(DrawFromSide(Span, [&] { DrawSlot(RMHoldingSlot::Props); }))) << "whole walls";
}
} // namespace

TEST(RMRenderItemsOnVirtualDisplay, ShouldPassTheRenderItemDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the render item drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Render items are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMRenderItemsOnDisplay.*"));
}
