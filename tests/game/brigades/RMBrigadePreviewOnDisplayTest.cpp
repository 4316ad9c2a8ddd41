// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): the outline of an aimed move drawn by the brigade into the world scene's shared outline buffers with the sample game's outline shader and texture, read back from straight above: the outline colour where the formation would stand and the clear colour elsewhere; a fleet's outline on water in the same unblocked colour.
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/world/RMGame.h"
#include "support/AITestWorld.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace
{
// The window shows map units 0 to 16 on both axes over its 64 x 64 pixels, y downwards.
constexpr int32_t Size = 64;
constexpr float MapSpan = 16.0f;

constexpr RMMapPixels PixelOf{Size, MapSpan};

class RMBrigadePreviewOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        const auto shaders = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
        m_folder.Write("resources/shaders/BrigadeOutlines.shd", ReadWholeFile(shaders / "BrigadeOutlines.shd"));
        m_folder.Write("resources/images/brigade outline.tga",
                       ReadWholeFile(SampleGameDir() / "Resources/images/brigade outline.tga"));
        AIEntities(*App());
        AIDefineFactionType(*App(), "red", "<article>Wardens</article><guicolour>1 0 0 1</guicolour>");
        AIAddFaction(*App(), Game(), "red");
        static const char* const names[] = {"Command_Preview"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "move", "Command_Preview")));

        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        parts = std::make_unique<RMBrigadeSceneParts>(App(), 6.0f);
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        ASSERT_TRUE(scene->CacheResources());
        // Close enough for outlines: the camera stands 50 up.
        RMBrigadeSceneParts::PlaceCamera(*Game().GetCamera(), VX5Vector3D(8.0f, 50.0f, -20.0f),
                                         VX5Vector3D(8.0f, 0.0f, 8.0f));
    }
    void TearDown() override
    {
        command.reset();
        parts.reset();
        scene.reset();
        Game().ClearUnits();
        Game().GetFactions().clear();
    }

    // A brigade of twelve in a line at the point, its target where it stands, facing +y.
    RMBrigade& StandingBrigade(const VX5Vector& at, bool water)
    {
        RMSelfTypedBrigade& brigade = parts->Brigade(0, at, 12);
        brigade.OwnType().waterunit = water;
        brigade.goalPos = at;
        brigade.goalDir = brigade.dir;
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(
                                 static_cast<RMEntityFormationType*>(brigade.OwnType().formation[1])->CreateFormation(12)),
                             RMFormationManager::LocalTarget);
        brigade.ResetTargetFormations(false);
        return brigade;
    }
    // A brigade of twelve at the point whose move is aimed at (8, 8) facing +y.
    RMBrigade& AimedBrigade(const VX5Vector& at, bool water)
    {
        RMBrigade& brigade = StandingBrigade(at, water);
        brigade.SetSelectedFlag();
        command = RMEntityCommand::CreateCommand(App(), "move", nullptr, VX5Vector(8.0f, 8.0f), VX5Vector(0.0f, 1.0f),
                                                 true);
        return brigade;
    }
    // The map rectangle the outline's vertices span: (min x, min y, max x, max y).
    std::array<float, 4> OutlineBounds(RMBrigade& brigade)
    {
        RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
        RMBrigade::OutlineWriter writer{staging.vertices.data(), RMBrigade::OutlineVertexLimit,
                                        staging.indices.data(), RMBrigade::OutlineIndexLimit};
        EXPECT_TRUE(brigade.FillCommandOutlines(writer, *command));
        std::array<float, 4> bounds{1e9f, 1e9f, -1e9f, -1e9f};
        for (uint32_t index = 0; index < writer.vertexCount; ++index)
        {
            // A vertex stands at the world point (map y, 0, map x).
            const RMBrigade::OutlineVertex& v = staging.vertices[index];
            bounds = {std::min(bounds[0], v.z), std::min(bounds[1], v.x), std::max(bounds[2], v.z),
                      std::max(bounds[3], v.x)};
        }
        return bounds;
    }

    // The faction type's article.
    AIFactionStrings m_factionStrings;
    std::unique_ptr<RMBrigadeSceneParts> parts;
    std::unique_ptr<RMShaderSlotScene> scene;
    std::unique_ptr<RMEntityCommand> command;
};

const PlatformRGBA White = OpaqueRGB(255, 255, 255);
const PlatformRGBA Red = OpaqueRGB(255, 0, 0);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

TEST_F(RMBrigadePreviewOnDisplay, ShouldDrawTheOutlineOfAnAimedMoveWhereTheFormationWouldStand)
{
    struct Case
    {
        const char* what;
        VX5Vector at;
        bool water;
        PlatformRGBA colour;
    };
    // The test world has no land regions: a foot brigade's footprint reads as blocked (red), while
    // a fleet is never asked the land's question and shows the unblocked colour.
    for (const Case& c : {Case{"foot", VX5Vector(3.0f, 3.0f), false, Red}, Case{"fleet", VX5Vector(12.0f, 12.0f), true, White}})
    {
        SCOPED_TRACE(c.what);
        RMBrigade& brigade = AimedBrigade(c.at, c.water);
        const std::array<float, 4> bounds = OutlineBounds(brigade);
        ASSERT_LT(bounds[0], bounds[2]);
        ASSERT_LT(bounds[1], bounds[3]);
        EXPECT_LE(bounds[0], 8.0f);
        EXPECT_GE(bounds[2], 8.0f);

        bool drawn = false;
        const PlatformImage frame = DrawFromAbove(MapSpan, [&] { drawn = brigade.DrawOutline(*scene, command.get()); });
        EXPECT_TRUE(drawn);
        ExpectPixelNear(c.colour,
                        frame.GetPixel(PixelOf(0.5f * (bounds[0] + bounds[2])), PixelOf(0.5f * (bounds[1] + bounds[3]))),
                        "inside the outline");
        ExpectPixelNear(Black, frame.GetPixel(PixelOf(bounds[2]) + 3, PixelOf(bounds[1]) - 3), "beside the outline");
        ExpectPixelNear(Black, frame.GetPixel(2, Size - 3), "far from the outline");
        const int32_t area = (PixelOf(bounds[2]) - PixelOf(bounds[0]) + 1) * (PixelOf(bounds[3]) - PixelOf(bounds[1]) + 1);
        EXPECT_GT(CountPixelsNear(frame, c.colour), 0);
        EXPECT_LE(CountPixelsNear(frame, c.colour), area);
        parts->Destroy(brigade);
    }
}

// A brigade dragged beside another's line draws the marker on that line's right flank, white, where
// the flank runs: seen closer (16 pixels a unit), since the marker is a quarter unit wide.
TEST_F(RMBrigadePreviewOnDisplay, ShouldDrawTheJoinMarkerAlongTheFlankOfTheLineToJoin)
{
    constexpr float Span = 4.0f;
    constexpr RMMapPixels CloseUp{Size, Span};
    RMBrigade& dragged = AimedBrigade(VX5Vector(12.0f, 12.0f), false);
    // The line moved so that its right flank runs at x = 2 back from its front at y = 3.
    RMBrigade& line = StandingBrigade(VX5Vector(0.0f, 3.0f), false);
    const float halfWidth = 0.5f * line.GetFormation(RMFormationManager::Preview)->GetWidth();
    VX5Vector flank;
    line.GetFormationPos(flank, RMFormationManager::LocalTarget, 1, 0.0f, halfWidth, nullptr, nullptr);
    const VX5Vector at(2.0f - flank.x, 3.0f);
    line.SetPosition(at);
    line.goalPos = at;
    line.ResetTargetFormations(false);
    scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
    scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    g_joinCandidate = line.gameListLink;
    g_joinSide = RMFormationManager::right;
    g_joinOffset = 0.0f;

    const std::array<float, 4> bounds = OutlineBounds(dragged);
    ASSERT_LT(bounds[0], bounds[2]);
    // The right of a line facing +y lies towards -x: the marker runs 0.25 beyond the flank there.
    EXPECT_NEAR(1.75f, bounds[0], 0.01f);
    EXPECT_NEAR(2.0f, bounds[2], 0.01f);
    ASSERT_GT(bounds[1], 0.0f) << "the marker lies in the frame";
    bool drawn = false;
    const PlatformImage frame =
        DrawFromAbove(Span, [&] { drawn = dragged.DrawOutline(*scene, command.get()); });
    g_joinCandidate = RMBrigade::Link();
    EXPECT_TRUE(drawn);
    const float middleY = 0.5f * (bounds[1] + bounds[3]);
    ExpectPixelNear(White, frame.GetPixel(CloseUp(1.875f), CloseUp(middleY)), "on the marker");
    ExpectPixelNear(Black, frame.GetPixel(CloseUp(2.5f), CloseUp(middleY)), "inside the line");
    ExpectPixelNear(Black, frame.GetPixel(CloseUp(1.25f), CloseUp(middleY)), "outside the flank");
    ExpectPixelNear(Black, frame.GetPixel(CloseUp(1.875f), CloseUp(bounds[3]) + 3),
                    "ahead of the line's front");
    parts->Destroy(dragged);
    parts->Destroy(line);
}

// Seen from too far, or on the strategy map, nothing is drawn but the call still succeeds.
TEST_F(RMBrigadePreviewOnDisplay, ShouldDrawNoOutlineOnTheStrategyMap)
{
    RMBrigade& brigade = AimedBrigade(VX5Vector(3.0f, 3.0f), false);
    scene->SetStrategyMapBlend(0.01f);
    bool drawn = false;
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { drawn = brigade.DrawOutline(*scene, command.get()); });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(0, CountPixelsNear(frame, White));
    EXPECT_EQ(0, CountPixelsNear(frame, Red));
}
} // namespace

TEST(RMBrigadePreviewOnVirtualDisplay, ShouldPassThePreviewDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the preview drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Previews are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMBrigadePreviewOnDisplay.*"));
}
