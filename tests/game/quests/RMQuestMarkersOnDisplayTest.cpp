// System test on a real display (directly when there is one, under a virtual display with Mesa's software rasteriser otherwise): objective pillars of the sample's marker meshes queued in the world scene's marker list and drawn by their pieces' own draw with the sample's miniatures shader, seen from the side and from above and read back; and the HUD's quest tracker with two tracked tasks, its background shown only while the cursor is over its text.
#include "game/hud/RMHudOnDisplay.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace
{
// 16 world units over 160 pixels: 10 pixels a unit, across and up.
constexpr int32_t Size = 160;
constexpr float Span = 16.0f;

// The objective's colours (0.9 bright, 0.3 dim, 0.1 dark) as the miniatures' shader lights them: in
// full on a face turned to the light, at half on one across it, brightened by 0.3 when highlighted.
constexpr float Bright = 0.9f;
constexpr float Dim = 0.3f;
constexpr float Dark = 0.1f;
constexpr float Highlight = 0.3f;
PlatformRGBA Grey(float level)
{
    const auto value = static_cast<uint8_t>(std::min(level, 1.0f) * 255.0f + 0.5f);
    return OpaqueRGB(value, value, value);
}
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

// The sample's marker meshes in the order of the marker's meshes; the crown is left out.
constexpr std::array<const char*, 3> PillarTypes = {"questpillarbase", "questpillartop", "questpillarsegment"};

/*
 A world scene on the display with the sample's miniatures shader and marker meshes, lit by a light
 straight down; objective "known" at map (5, 4) with four tasks, the first complete, discovered, and
 "unknown" at map (5, 12) with the same tasks, undiscovered. Map (x, y) stands at world (y, height,
 x), so seen from the side along the world's z the known pillar stands 4 from the left, the unknown
 one 12; seen from above, map (x, y) is pixel (x, y) over ten.
*/
class RMQuestMarkersOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = LoadSampleShader("miniatures.shd");
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(shader->SelectMethod());
        ASSERT_TRUE(shader->UsesName("ObjLightDir"));
        DefineSampleTypes({"meshes/quest pillar base.xnt", "meshes/quest pillar top.xnt",
                           "meshes/quest pillar segment.xnt"});
        for (size_t i = 0; i < PillarTypes.size(); ++i)
        {
            VX5EntityBaseType* type =
                App()->GetEntityManager()->FindType({"objectmesh", PillarTypes[i]}, VX5EntityMeshType::ClassId);
            ASSERT_NE(nullptr, type) << PillarTypes[i];
            meshes[i].reset(static_cast<VX5EntityMesh*>(App()->GetEntityManager()->CreateFromType(type)));
            ASSERT_NE(nullptr, meshes[i]);
            ASSERT_TRUE(meshes[i]->GetMeshType()->CacheShaderResources(false, shader)) << PillarTypes[i];
            view.meshes[i] = meshes[i].get();
        }
        SetLight({0.0f, -1.0f, 0.0f, 0.0f});
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMEntityWorldScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));

        RMQuestTestKinds::Register();
        std::string quest = "<quest>";
        for (const auto& [name, y, discovered] : {std::tuple{"known", 4, true}, std::tuple{"unknown", 12, false}})
        {
            std::string text = std::string("<o><name>") + name + "</name><pos><x>5</x><y>" + std::to_string(y) + "</y></pos>";
            for (const char* task : {"a", "b", "c", "d"})
                text += std::string("<task><name>") + task + "</name><testsimple><name>s</name></testsimple></task>";
            m_folder.Write(std::string(name) + ".xml", text + "</o>");
            quest += "<ObjectiveFile>" + (m_folder.Path() / (std::string(name) + ".xml")).string() +
                     "</ObjectiveFile><ObjectiveData><name>" + name + "</name><discovered>" +
                     (discovered ? "true" : "false") + "</discovered></ObjectiveData>";
            quest += std::string("<SubTaskSimpleData><name>") + name +
                     ".a.s</name><accomplished>true</accomplished><complete>true</complete></SubTaskSimpleData>";
        }
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
        view.blend = 1.0f;
        view.pulse = 1.0f;
        view.shaders = App()->GetShaderManager();
    }
    void TearDown() override
    {
        Game().GetQuestManager().Clear();
        scene.reset();
        for (std::unique_ptr<VX5EntityMesh>& mesh : meshes)
            mesh.reset();
    }
    // The world's light direction, which each piece's draw hands the shader as the object's.
    void SetLight(const std::array<float, 4>& direction) const
    {
        App()->GetShaderManager()->SetVectorParam(VX5ShaderParamLightDir, direction.data());
    }
    // Both pillars queued, then the marker list drawn by its pieces' own callback, from the side or
    // from above.
    PlatformImage DrawPillars(bool fromAbove = false)
    {
        scene->ClearRenderLists();
        for (const wchar_t* name : {L"known", L"unknown"})
            Game().GetQuestManager().FindObjective(name)->DrawMarker(*scene, view);
        const auto draw = [&]
        {
            for (const RenderObject& object : scene->GetRenderList(RMQuestMarker::MarkerList).GetObjects())
                object.callback(object.a, object.b, shader, object.c);
        };
        return fromAbove ? DrawFromAbove(Span, draw) : DrawFromSide(Span, draw);
    }
    // The pixel at world x across and height h up, seen from the side.
    static PlatformRGBA At(const PlatformImage& frame, float x, float h)
    {
        const float perUnit = static_cast<float>(Size) / Span;
        return frame.GetPixel(static_cast<int32_t>(x * perUnit), static_cast<int32_t>((Span - h) * perUnit));
    }
    // The pixel over map (x, y), seen from above.
    static PlatformRGBA Over(const PlatformImage& frame, float x, float y)
    {
        const float perUnit = static_cast<float>(Size) / Span;
        return frame.GetPixel(static_cast<int32_t>(x * perUnit), static_cast<int32_t>(y * perUnit));
    }

    VX5Shader* shader = nullptr;
    std::array<std::unique_ptr<VX5EntityMesh>, PillarTypes.size()> meshes;
    std::unique_ptr<RMEntityWorldScene> scene;
    RMQuestMarker::View view;
};

struct SideCase
{
    const char* label;
    bool highlighted;
};

class RMQuestMarkersSideOnDisplay : public RMQuestMarkersOnDisplay, public testing::WithParamInterface<SideCase>
{
};

// The light comes straight down, across the pillars' sides: they show their colours at half.
TEST_P(RMQuestMarkersSideOnDisplay, ShouldLightTheCompletedTasksSegmentAndLeaveTheUndiscoveredPillarDark)
{
    if (GetParam().highlighted)
        view.highlighted = Game().GetQuestManager().FindObjective(L"known");
    const float tint = GetParam().highlighted ? Highlight : 0.0f;
    ASSERT_TRUE(Game().GetQuestManager().FindObjective(L"known")->GetTasks().front()->IsComplete());
    const PlatformImage frame = DrawPillars();
    // Four segments 2.85 tall from 1.705, 3.0 apart: their middles at 3.13, 6.13, 9.13 and 12.13.
    ExpectPixelNear(Grey(Bright / 2.0f + tint), At(frame, 4.0f, 3.13f), "the completed task's segment");
    for (const float h : {6.13f, 9.13f, 12.13f})
        ExpectPixelNear(Grey(Dim / 2.0f + tint), At(frame, 4.0f, h), "an open task's segment at " + std::to_string(h));
    ExpectPixelNear(Grey(Bright / 2.0f + tint), At(frame, 4.0f, 0.3f), "the plinth");
    ExpectPixelNear(Grey(Bright / 2.0f + tint), At(frame, 4.0f, 13.8f), "the cap");
    // The gap of 0.15 between the first segment (up to 4.555) and the second (from 4.705).
    ExpectPixelNear(Black, At(frame, 4.0f, 4.65f), "between the first two segments");
    for (const float h : {0.3f, 3.13f, 9.13f, 13.8f})
        ExpectPixelNear(Grey(Dark / 2.0f), At(frame, 12.0f, h), "the undiscovered pillar at " + std::to_string(h));
    // The segments are one wide about the pillar's foot, the plinth 1.8: nothing beside or between the pillars.
    ExpectPixelNear(Black, At(frame, 4.7f, 6.0f), "beside the known pillar's segments");
    ExpectPixelNear(Black, At(frame, 8.0f, 6.0f), "between the pillars");
    ExpectPixelNear(Black, At(frame, 1.5f, 0.3f), "left of the known pillar's plinth");
}

INSTANTIATE_TEST_SUITE_P(Cases, RMQuestMarkersSideOnDisplay,
                         testing::Values(SideCase{"plain", false}, SideCase{"highlighted", true}),
                         [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.label); });

struct LightCase
{
    const char* label;
    std::array<float, 4> direction;
    // The share of its colour the plinth's top shows.
    float lit;
};

class RMQuestMarkersLightOnDisplay : public RMQuestMarkersOnDisplay, public testing::WithParamInterface<LightCase>
{
};

// Seen from above only the plinth's top shows beside the cap: lit in full by a light from above,
// at half by one from below.
TEST_P(RMQuestMarkersLightOnDisplay, ShouldLightTheTopOfThePlinthByTheWorldsLight)
{
    SetLight(GetParam().direction);
    const PlatformImage frame = DrawPillars(true);
    // The plinth reaches 0.9 from the pillar's foot, the cap 0.7.
    ExpectPixelNear(Grey(Bright * GetParam().lit), Over(frame, 5.75f, 4.0f), "the known plinth's top");
    ExpectPixelNear(Grey(Dark * GetParam().lit), Over(frame, 5.75f, 12.0f), "the unknown plinth's top");
    ExpectPixelNear(Black, Over(frame, 6.05f, 4.0f), "beyond the plinth");
}

INSTANTIATE_TEST_SUITE_P(
    Lights, RMQuestMarkersLightOnDisplay,
    testing::Values(LightCase{"from_above", {0.0f, -1.0f, 0.0f, 0.0f}, 1.0f},
                    LightCase{"from_below", {0.0f, 1.0f, 0.0f, 0.0f}, 0.5f}),
    [](const testing::TestParamInfo<LightCase>& info) { return std::string(info.param.label); });

// ---- The tracker

// The sample layout's tracker page and its background, on a square screen one unit wide.
constexpr int32_t TrackerScreen = 512;
constexpr float TrackerLeft = 1.0f - 0.42f;
constexpr float TrackerTop = 0.1f;
constexpr float TrackerWidth = 0.4f;
constexpr float TrackerHeight = 0.3f;
// The background reaches this far past the page; its picture is one dark blue.
constexpr float Margin = 0.0125f;
const PlatformRGBA BackgroundColour = OpaqueRGB(24, 30, 40);

/*
 The sample HUD's "QuestTracker" page and "QuestTrackerBackground" picture in the game scene's
 "Items", the game's scene; objective "keep" with two tracked tasks titled by the sample's strings.
*/
class RMQuestTrackerOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(TrackerScreen, TrackerScreen))
            return;
        Add("guipage", "gamescenesmalltext", "QuestTracker", 6.0f);
        Add("guisprite", "gamescenepanel", "QuestTrackerBackground", 7.0f);
        if (HasFatalFailure())
            return;
        panel = m_items->FindPageLayout("QuestTracker", false);
        background = m_items->FindChild("QuestTrackerBackground", VX5EntityBaseType::ClassId, false);
        ASSERT_NE(nullptr, panel);
        ASSERT_NE(nullptr, background);
        panel->SetRect(TrackerLeft, TrackerTop, TrackerWidth, TrackerHeight);
        background->SetRect(TrackerLeft, TrackerTop, TrackerWidth, TrackerHeight);
        background->SetVisible(false);
        background->SetAlpha(0.0f);
        Game().SetGameScene(m_scene);

        RMQuestTestKinds::Register();
        m_folder.Write("keep.xml", "<o><name>keep</name><pos><x>5</x><y>4</y></pos>"
                                   "<task><name>garrison</name><title>Objectives::HoldKorthenGarrison</title>"
                                   "<testsimple><name>s</name></testsimple></task>"
                                   "<task><name>road</name><title>Objectives::SouthRoadOpen</title>"
                                   "<testsimple><name>s</name></testsimple></task></o>");
        std::string quest = "<quest><ObjectiveFile>" + (m_folder.Path() / "keep.xml").string() +
                            "</ObjectiveFile><ObjectiveData><name>keep</name><discovered>true</discovered>"
                            "</ObjectiveData>";
        for (const char* task : {"keep.garrison", "keep.road"})
            quest += std::string("<TaskData><name>") + task +
                     "</name><tracked>true</tracked><discovered>true</discovered></TaskData>";
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
        Game().GetQuestManager().UpdateTracker();
        // Every hover step a tenth of a second.
        Game().GetGameTime().Advance(100.0f);
    }
    void TearDown() override
    {
        Game().SetGameScene(nullptr);
        DestroyHud();
        Game().GetQuestManager().Clear();
    }
    // Frames of the hover with the cursor at the point of the page (its units) for that many tenths.
    void Hover(const VX5Vector& at, int tenths) const
    {
        App()->GetCursorManager().SetCursorPosition(panel->LocalToScreen(at));
        for (int k = 0; k < tenths; ++k)
            Game().GetQuestManager().UpdateTrackerHover();
    }
    // A frame or two for the page's texture to take the text.
    PlatformImage Settled() const
    {
        Frame();
        return Frame();
    }
    // The page's text: lit, and apart from the background's dark blue too.
    int32_t TextPixels(const PlatformImage& frame) const
    {
        return CountIn(frame, TrackerLeft, TrackerTop, TrackerWidth, TrackerHeight, [](const PlatformRGBA& pixel)
                       { return IsLit(pixel) && !IsPixelNear(pixel, BackgroundColour, 12); });
    }
    // The lit pixels of the background's strip left of the page, as high as the text (a pixel in
    // from its edges), and the strip's size.
    std::pair<int32_t, int32_t> BackgroundPixels(const PlatformImage& frame) const
    {
        const float inset = 1.0f / TrackerScreen;
        const float left = TrackerLeft - Margin + inset;
        const float width = Margin - 2.0f * inset;
        const float height = panel->GetTextSize().y - 2.0f * inset;
        return {LitIn(frame, left, TrackerTop + inset, width, height), Pixel(width) * Pixel(height)};
    }

    VX5EntityGUIPageLayout* panel = nullptr;
    VX5EntityGUIWindow* background = nullptr;
};

TEST_F(RMQuestTrackerOnDisplay, ShouldShowTheTrackedTasksInItsPageAndItsBackgroundOnlyWhileTheCursorIsOverIt)
{
    PlatformImage frame = Settled();
    const float textHeight = panel->GetTextSize().y;
    ASSERT_GT(textHeight, 0.04f) << "two tasks and the link: three lines at least";
    ASSERT_LT(textHeight, TrackerHeight);
    EXPECT_GT(TextPixels(frame), 200) << "the tracked tasks' titles and the link";
    EXPECT_EQ(0, LitIn(frame, 0.0f, 0.0f, TrackerLeft - Margin, 1.0f)) << "nothing left of the tracker";
    EXPECT_EQ(0, LitIn(frame, TrackerLeft, TrackerTop + textHeight + 0.01f, TrackerWidth, 0.05f))
        << "nothing below the text";
    EXPECT_EQ(0, BackgroundPixels(frame).first) << "no background before the cursor comes";

    Hover(VX5Vector(TrackerWidth / 2.0f, textHeight / 2.0f), 5);
    frame = Settled();
    EXPECT_EQ(1.0f, background->GetAlpha()) << "fully shown after half a second";
    const auto [shown, strip] = BackgroundPixels(frame);
    EXPECT_GT(strip, 0);
    EXPECT_EQ(strip, shown) << "the background covers the strip beside the text";
    EXPECT_GT(TextPixels(frame), 200) << "the text over its background";

    Hover(VX5Vector(TrackerWidth / 2.0f, -0.05f), 10);
    frame = Settled();
    EXPECT_FALSE(background->IsVisible()) << "hidden a second after the cursor left";
    EXPECT_EQ(0, BackgroundPixels(frame).first);
    EXPECT_GT(TextPixels(frame), 200) << "the text stays";
}
} // namespace

TEST(RMQuestMarkersOnVirtualDisplay, ShouldPassTheMarkerDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the marker drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Markers are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("*/RMQuestMarkers*OnDisplay.*:RMQuestTrackerOnDisplay.*"));
}
