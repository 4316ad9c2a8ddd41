// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): two units of the sample infantry's shape, of two factions, drawn from straight
// above through RMEntityUnit::Draw with the sample game's unit shader, read back: each shows its
// faction's tint where its world matrix puts it, and a unit at opacity 0 leaves the clear colour.
#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMRenderList.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitDrawState.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/AITestWorld.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The window shows map units 0 to 40 on both axes over its 64 x 64 pixels, y downwards.
constexpr int32_t Size = 64;
constexpr float MapSpan = 40.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// A flat square of side 8 in the model's ground plane; at the scale 10 x 0.075 it covers 6 map units.
const std::string Square = "<numfaces>2</numfaces><indices type=\"short\" numvals=\"6\">0, 1, 2, 2, 1, 3</indices>"
                           "<numvertices>4</numvertices><vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" "
                           "type=\"float\" numvals=\"12\">-4, 0, -4, 4, 0, -4, -4, 0, 4, 4, 0, 4</vertexmap>";

class RMEntityUnitOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        m_folder.Write("resources/shaders/UnitBasic.shd",
                       ReadWholeFile(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders/UnitBasic.shd"));
        shader = App()->GetShaderManager()->LoadShader("UnitBasic.shd");
        ASSERT_NE(nullptr, shader);

        AIEntities(*App());
        AIDefineFactionType(*App(), "red", "<article>Wardens</article><unitcolour type=\"stringlist\">1, 0, 0, 1, 1, 0, 0, 1</unitcolour>");
        AIAddFaction(*App(), Game(), "red");
        AIDefineFactionType(*App(), "blue", "<article>Wardens</article><unitcolour type=\"stringlist\">0, 0, 1, 1, 0, 0, 1, 1</unitcolour>");
        AIAddFaction(*App(), Game(), "blue");

        m_definitions.push_back(ParseDefinition(App(), "<entity><class>objectmesh</class><type>square</type>" + Square + "</entity>"));
        meshType = std::make_unique<VX5EntityObjectMeshType>(App(), m_definitions.back().definition);
        meshType->IncrementUseCount();
        ASSERT_TRUE(meshType->CacheShaderResources(false, shader));
        m_definitions.push_back(ParseDefinition(
            App(), "<entity><class>skeleton</class><type>rest</type><numbones>1</numbones>"
                   "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>"
                   "<skeletonstate><duration>1</duration></skeletonstate></entity>"));
        skeletonType = std::make_unique<VX5EntitySkeletonType>(App(), m_definitions.back().definition);
        skeletonType->IncrementUseCount();
        m_definitions.push_back(ParseDefinition(
            App(), "<entity><class>unit</class><type>sampleinfantry</type><mode><id>foot</id>"
                   "<heightrange type=\"stringlist\">10, 10</heightrange><action actiontype=\"Idle\"/></mode></entity>"));
        unitType = std::make_unique<RMEntityUnitType>(App(), m_definitions.back().definition);
        g_unitDrawState.Reset();
    }
    void TearDown() override
    {
        g_unitDrawState.Reset();
        Game().ClearUnits();
        brigades.clear();
        Game().GetFactions().clear();
    }

    // A unit of the faction standing at the map point.
    RMEntityUnit& UnitAt(int32_t faction, const VX5Vector& point)
    {
        brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        brigades.back()->faction = faction;
        auto& unit = *new RMEntityUnit(unitType.get());
        unit.SetBrigade(brigades.back().get());
        unit.position = point;
        unit.poseDirty = 1;
        skeletonType->IncrementUseCount();
        unit.skeleton.reset(skeletonType->CreateEntity());
        meshType->IncrementUseCount();
        unit.lodMesh.reset(meshType->CreateEntity());
        return unit;
    }

    // Draws the units over black from straight above: map (x, y) at world (y, 0, x) lands on pixel
    // (x, y) scaled by the window over the map's span.
    PlatformImage Draw(const std::vector<RMEntityUnit*>& units)
    {
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 1] = -2.0f / MapSpan;
        viewProjection[2 * 4 + 0] = 2.0f / MapSpan;
        viewProjection[3 * 4 + 0] = -1.0f;
        viewProjection[3 * 4 + 1] = 1.0f;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        App()->GetShaderManager()->SetMatrixParam(VX5ShaderParamViewProjMat, viewProjection);
        return DrawAndReadBack(*App()->GetDisplay()->GetDevice(), [&] {
            for (RMEntityUnit* unit : units)
                unit->Draw(RenderRecord::Distance(1.0f, 0), static_cast<VX5EntityMesh*>(unit->lodMesh.get()), shader);
        });
    }

    std::vector<ParsedDefinition> m_definitions;
    AIFactionStrings m_factionStrings;
    VX5Shader* shader = nullptr;
    std::unique_ptr<VX5EntityObjectMeshType> meshType;
    std::unique_ptr<VX5EntitySkeletonType> skeletonType;
    std::unique_ptr<RMEntityUnitType> unitType;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> brigades;
};

const PlatformRGBA Red = OpaqueRGB(255, 0, 0);
const PlatformRGBA Blue = OpaqueRGB(0, 0, 255);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);
// A unit covers a square of 6 map units, about 9.6 pixels a side.
constexpr int32_t UnitPixels = 92;

TEST_F(RMEntityUnitOnDisplay, ShouldShowEachUnitInItsFactionsTintWhereItStands)
{
    RMEntityUnit& red = UnitAt(0, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& blue = UnitAt(1, VX5Vector(30.0f, 25.0f));
    const PlatformImage frame = Draw({&red, &blue});
    ExpectPixelNear(Red, frame.GetPixel(PixelOf(10), PixelOf(10)), "on the red unit");
    ExpectPixelNear(Blue, frame.GetPixel(PixelOf(30), PixelOf(25)), "on the blue unit");
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(20), PixelOf(20)), "between the units");
    EXPECT_NEAR(UnitPixels, CountPixelsNear(frame, Red), 30);
    EXPECT_NEAR(UnitPixels, CountPixelsNear(frame, Blue), 30);
    EXPECT_EQ(2u, g_unitDrawState.unitsDrawn);
}

TEST_F(RMEntityUnitOnDisplay, ShouldLeaveTheClearColourForAUnitFadedOut)
{
    RMEntityUnit& shown = UnitAt(0, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& faded = UnitAt(1, VX5Vector(30.0f, 25.0f));
    faded.opacity = 0.0f;
    const PlatformImage frame = Draw({&shown, &faded});
    ExpectPixelNear(Red, frame.GetPixel(PixelOf(10), PixelOf(10)), "on the shown unit");
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(30), PixelOf(25)), "where the faded unit stands");
    EXPECT_EQ(0, CountPixelsNear(frame, Blue, 60));
}
} // namespace

TEST(RMEntityUnitOnVirtualDisplay, ShouldPassTheUnitDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the unit drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Units are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityUnitOnDisplay.*"));
}
