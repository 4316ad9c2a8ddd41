// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a cached brigade of 12 units that the world scene lists and has file its
// units, drawn by the scene's unit pass with the sample game's unit shader from straight above and
// read back: the faction's tint where each unit stands and the clear colour everywhere else.
#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMUnitDrawState.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformSDLWindow.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The window shows map units 0 to 40 on both axes over its 64 x 64 pixels, y downwards.
constexpr int32_t Size = 64;
constexpr float MapSpan = 40.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

// Where the 12 units stand: four columns and three rows, 8 and 10 map units apart.
VX5Vector Place(uint32_t index)
{
    return VX5Vector(8.0f + 8.0f * static_cast<float>(index % 4), 10.0f + 10.0f * static_cast<float>(index / 4));
}

class RMBrigadeRenderOnDisplay : public RMSceneOnDisplayFixture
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
        AIDefineFactionType(*App(), "red", "<article>Wardens</article><guicolour>1 0 0 1</guicolour>"
                                            "<unitcolour type=\"stringlist\">1, 0, 0, 1, 1, 0, 0, 1</unitcolour>");
        AIAddFaction(*App(), Game(), "red");

        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        // A unit of height range 6 covers a square of 3.6 map units.
        parts = std::make_unique<RMBrigadeSceneParts>(App(), 6.0f);
        ASSERT_TRUE(parts->Mesh().CacheShaderResources(false, shader));
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        scene->SetShader(0, shader);
        scene->SetShader(1, shader);
        // The listing camera looks at the brigade from afar; the picture is taken from above.
        RMBrigadeSceneParts::PlaceCamera(*Game().GetCamera(), VX5Vector3D(20.0f, 50.0f, -80.0f),
                                         VX5Vector3D(20.0f, 0.0f, 20.0f));
        App()->GetSettings().unitShaderLODDist = 200.0f;
        App()->GetSettings().shadowMap = false;
        g_unitDrawState.Reset();
    }
    void TearDown() override
    {
        g_unitDrawState.Reset();
        // The brigades go before the scene, which clears the game's lists as it goes.
        parts.reset();
        scene.reset();
        Game().ClearUnits();
        Game().GetFactions().clear();
    }

    // Draws the unit pass over black from straight above: map (x, y) at world (y, 0, x) lands on
    // pixel (x, y) scaled by the window over the map's span.
    PlatformImage DrawUnitPass()
    {
        return DrawFromAbove([&] { scene->DrawUnits(0); });
    }
    // Draws with the same view from above.
    PlatformImage DrawFromAbove(const std::function<void()>& draw)
    {
        float viewProjection[16] = {};
        viewProjection[0 * 4 + 1] = -2.0f / MapSpan;
        viewProjection[2 * 4 + 0] = 2.0f / MapSpan;
        viewProjection[3 * 4 + 0] = -1.0f;
        viewProjection[3 * 4 + 1] = 1.0f;
        viewProjection[3 * 4 + 2] = 0.5f;
        viewProjection[3 * 4 + 3] = 1.0f;
        App()->GetShaderManager()->SetMatrixParam(VX5ShaderParamViewProjMat, viewProjection);
        return DrawAndReadBack(*App()->GetDisplay()->GetDevice(), draw);
    }

    // The faction type's article.
    AIFactionStrings m_factionStrings;
    VX5Shader* shader = nullptr;
    std::unique_ptr<RMBrigadeSceneParts> parts;
    std::unique_ptr<RMShaderSlotScene> scene;
};

const PlatformRGBA Red = OpaqueRGB(255, 0, 0);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);
// A unit covers about 5.8 pixels a side.
constexpr int32_t UnitPixels = 33;

TEST_F(RMBrigadeRenderOnDisplay, ShouldDrawEachUnitOfACachedBrigadeWhereItStandsAndNothingElse)
{
    std::vector<VX5Vector> places;
    for (uint32_t index = 0; index < 12; ++index)
        places.push_back(Place(index));
    RMSelfTypedBrigade& brigade = parts->MadeBrigade(VX5Vector(20.0f, 20.0f), places);
    scene->MakeVisibleLists(0.0f);
    ASSERT_EQ(1u, scene->GetVisibleBrigades().size());
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        ASSERT_EQ(1, entry.Live()->visible);
    scene->GetRenderObjects();
    ASSERT_EQ(12u, scene->GetRenderList(0).GetCount());

    const PlatformImage frame = DrawUnitPass();
    for (uint32_t index = 0; index < 12; ++index)
        ExpectPixelNear(Red, frame.GetPixel(PixelOf(Place(index).x), PixelOf(Place(index).y)),
                        "on unit " + std::to_string(index));
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(12.0f), PixelOf(15.0f)), "between the units");
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(38.0f), PixelOf(38.0f)), "past the last row");
    EXPECT_NEAR(12 * UnitPixels, CountPixelsNear(frame, Red), 12 * 12);
    EXPECT_EQ(12u, g_unitDrawState.unitsDrawn);
}

// On the strategy map a brigade shows as its miniature: one figure in its faction's colour in each
// of the two miniature passes, drawn at the brigade's place.
TEST_F(RMBrigadeRenderOnDisplay, ShouldFileAndDrawTheMiniatureOfABrigadeOnTheStrategyMap)
{
    m_folder.Write("resources/shaders/miniatures.shd",
                   ReadWholeFile(SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders/miniatures.shd"));
    VX5Shader* miniatures = App()->GetShaderManager()->LoadShader("miniatures.shd");
    ASSERT_NE(nullptr, miniatures);
    ASSERT_TRUE(parts->Mesh().CacheShaderResources(false, miniatures));
    RMSelfTypedBrigade& brigade = parts->MadeBrigade(VX5Vector(20.0f, 20.0f), {VX5Vector(20.0f, 20.0f)});
    brigade.miniature.reset(parts->Mesh().CreateEntity());
    scene->SetStrategyMapBlend(1.0f);
    scene->MakeVisibleLists(0.0f);
    ASSERT_EQ(1u, scene->GetVisibleBrigades().size());
    scene->GetRenderObjects();
    EXPECT_EQ(0u, scene->GetRenderList(1).GetCount()) << "no units on the map";
    ASSERT_EQ(1u, scene->GetRenderList(23).GetCount());
    ASSERT_EQ(1u, scene->GetRenderList(24).GetCount());

    const PlatformImage frame = DrawFromAbove([&] { scene->GetRenderList(23).Draw(miniatures); });
    ExpectPixelNear(Red, frame.GetPixel(PixelOf(20.0f), PixelOf(20.0f)), "at the brigade");
    ExpectPixelNear(Black, frame.GetPixel(PixelOf(20.0f), PixelOf(30.0f)), "beside the figure");
    // The 8 x 8 figure covers about 13 pixels a side.
    EXPECT_NEAR(13 * 13, CountPixelsNear(frame, Red), 40);
}

// Other passes of a frame write "Alpha" between two unit passes; the units must not trust what
// they wrote last time.
TEST_F(RMBrigadeRenderOnDisplay, ShouldDrawTheUnitsAgainAfterAnotherPassChangedTheirAlpha)
{
    std::vector<VX5Vector> places;
    for (uint32_t index = 0; index < 4; ++index)
        places.push_back(Place(index));
    parts->MadeBrigade(VX5Vector(20.0f, 10.0f), places);
    scene->MakeVisibleLists(0.0f);
    scene->GetRenderObjects();
    (void)DrawUnitPass();
    const float hidden[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    App()->GetShaderManager()->SetVectorParam(VX5ShaderParamAlpha, hidden);

    const PlatformImage frame = DrawUnitPass();
    for (uint32_t index = 0; index < 4; ++index)
        ExpectPixelNear(Red, frame.GetPixel(PixelOf(Place(index).x), PixelOf(Place(index).y)),
                        "on unit " + std::to_string(index));
}
} // namespace

TEST(RMBrigadeRenderOnVirtualDisplay, ShouldPassTheBrigadeDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the brigade drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Brigades are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMBrigadeRenderOnDisplay.*"));
}
