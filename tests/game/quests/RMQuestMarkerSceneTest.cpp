// Tests of the world scene's objective pillars: which objectives the visible-list step finds in view and has queue their pillars, by the blend, the zoom and the game phase, and which objective and task the highlight step finds under the cursor.
#include "game/RMLoadingTestSupport.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTestSupport.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A world scene whose pointer the tests put over the world, and whose hovered quest task they read.
class MarkerScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    void SetOverWorld(bool over) { mouseOverWorld = over; }
    const RMQuestTask* HoveredTask() const { return hoveredQuestTask; }
};

/*
 A running game on a headless display whose camera stands 50 up over map (100, 100) looking along
 u at the ground 100 ahead; the rules name one triangle mesh for the pillar's base, top and
 segment (no crown). Objective "ahead" at (150, 100) and "behind" at (20, 100), one task each,
 discovered.
*/
class RMQuestMarkerSceneTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        DefineType("RMWorldScene", "world");
        const VX5XMLTree pillar(std::string_view("<entity><class>objectmesh</class><type>pillar</type><numfaces>1</numfaces>"
                                                 "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
                                                 "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" "
                                                 "type=\"float\" numvals=\"9\">0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>"),
                                false);
        VX5EntitySpec spec;
        App()->GetEntityManager()->DefineTypeFromElement(pillar, spec);
        std::string keys;
        for (const char* key : {"questpillarbaseent", "questpillartopent", "questpillarsegmentent"})
            keys += std::string("<") + key + " type=\"stringlist\">objectmesh, pillar</" + key + ">";
        WriteGlobals(keys);
        ASSERT_EQ(1u, Game().LoadGlobals());
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_scene.reset(new MarkerScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(VX5Vector3D(100.0f, 50.0f, 100.0f));
        camera.LookAt(100.0f, 0.0f, 200.0f);
        camera.Update();

        RMQuestTestKinds::Register();
        std::string quest = "<quest>";
        for (const auto& [name, u] : {std::pair{"ahead", 150}, std::pair{"behind", 20}})
        {
            m_folder.Write(std::string(name) + ".xml",
                           std::string("<o><name>") + name + "</name><pos><x>" + std::to_string(u) +
                               "</x><y>100</y></pos><task><name>t</name><testsimple><name>s</name></testsimple></task></o>");
            quest += "<ObjectiveFile>" + (m_folder.Path() / (std::string(name) + ".xml")).string() +
                     "</ObjectiveFile><ObjectiveData><name>" + name + "</name><discovered>true</discovered></ObjectiveData>";
        }
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
    }
    void TearDown() override
    {
        Game().GetQuestManager().Clear();
        m_scene.reset();
    }
    RMQuestObjective& Objective(const wchar_t* name) const { return *Game().GetQuestManager().FindObjective(name); }
    // One frame's visible lists, its render lists emptied first as the game scene's think does.
    void ListFrame(float blend, float zoom, RMGame::GamePhase phase) const
    {
        m_scene->ClearRenderLists();
        m_scene->SetStrategyMapBlend(blend);
        Game().GetStrategyCamera().SetZoom(zoom);
        Game().SetGamePhase(phase);
        m_scene->MakeVisibleLists(0.0f);
    }

    std::unique_ptr<MarkerScene> m_scene;
};

struct ListingCase
{
    std::string name;
    float blend;
    float zoom;
    RMGame::GamePhase phase;
    bool shown;
};

class RMQuestMarkerSceneListing : public RMQuestMarkerSceneTest, public testing::WithParamInterface<ListingCase>
{
};

TEST_P(RMQuestMarkerSceneListing, ShouldQueueThePillarsInViewOnlyOnTheStrategyMapPastThePrelude)
{
    const ListingCase& c = GetParam();
    // A frame that shows the pillar in view first, so that the case must also clear what it set.
    ListFrame(1.0f, 100.0f, RMGame::GamePhase::FirstLeader);
    ASSERT_TRUE(Objective(L"ahead").IsMarkerVisible());
    ListFrame(c.blend, c.zoom, c.phase);
    EXPECT_EQ(c.shown, Objective(L"ahead").IsMarkerVisible());
    EXPECT_FALSE(Objective(L"behind").IsMarkerVisible()) << "behind the camera";
    // Base, top and one segment, each lit in one list and flat in the other.
    const uint32_t pieces = c.shown ? 3u : 0u;
    EXPECT_EQ(pieces, m_scene->GetRenderList(RMQuestMarker::MarkerList).GetCount());
    EXPECT_EQ(pieces, m_scene->GetRenderList(RMQuestMarker::FlatList).GetCount());
    if (c.shown)
    {
        EXPECT_EQ(pieces * 2, Objective(L"ahead").GetMarker().GetRecords().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestMarkerSceneListing,
    testing::Values(ListingCase{"StrategyMapPastThePrelude", 1.0f, 100.0f, RMGame::GamePhase::FirstLeader, true},
                    ListingCase{"HalfBlended", 0.6f, 100.0f, RMGame::GamePhase::SecondLeader, true},
                    ListingCase{"InThePrelude", 1.0f, 100.0f, RMGame::GamePhase::Prelude, false},
                    ListingCase{"AtTheBlendOfTheListing", 0.5f, 100.0f, RMGame::GamePhase::FirstLeader, false},
                    ListingCase{"ZoomedOutToTheLimit", 1.0f, 220.0f, RMGame::GamePhase::FirstLeader, false}),
    [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

// The pillar's meshes are the game's: made into its empty marker slots by the first scene that lists pillars, and
// left as they are by the next scene; a slot whose specification names no mesh stays empty.
TEST_F(RMQuestMarkerSceneTest, ShouldMakeThePillarsMeshesIntoTheGamesMarkerSlotsOnce)
{
    ListFrame(1.0f, 100.0f, RMGame::GamePhase::FirstLeader);
    std::vector<const VX5EntityBase*> made;
    for (size_t slot = 1; slot <= 3; ++slot)
    {
        made.push_back(Game().GetMarkerMesh(slot));
        EXPECT_NE(nullptr, made.back()) << "slot " << slot;
    }
    EXPECT_EQ(nullptr, Game().GetMarkerMesh(4)) << "no crown is named";
    // The scene's release clears the game, which keeps its meshes for the next scene.
    m_scene.reset(new MarkerScene(static_cast<RMEntityWorldSceneType*>(
        App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
    ListFrame(1.0f, 100.0f, RMGame::GamePhase::FirstLeader);
    for (size_t slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(made[slot - 1], Game().GetMarkerMesh(slot)) << "slot " << slot;
}

// The records of objective "ahead" (at (150, 100), tasks "first" and "second" of one subtask each)
// and which of its tasks the pillar under the cursor speaks for.
struct HoverCase
{
    std::string name;
    bool objectiveDiscovered;
    bool firstDiscovered;
    bool firstComplete;
    bool secondDiscovered;
    bool secondComplete;
    // The hovered task's name; empty for none.
    std::wstring hovered;
};

class RMQuestMarkerSceneHover : public RMQuestMarkerSceneTest, public testing::WithParamInterface<HoverCase>
{
protected:
    void SetUp() override
    {
        RMQuestMarkerSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        VX5RootWindow& root = *App()->GetRootWindow();
        if (root.FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
            root.AddChild(new VX5EntityGUIWindow(App()), "Cursor", 0.0f);
        m_scene->SetOverWorld(true);
    }
    void TearDown() override
    {
        RMQuestMarkerSceneTest::TearDown();
        App()->GetRootWindow()->DestroyAllChildren();
    }
    // "ahead" alone, with the case's records.
    void LoadAhead(const HoverCase& c)
    {
        Game().GetQuestManager().Clear();
        m_folder.Write("ahead.xml", "<o><name>ahead</name><pos><x>150</x><y>100</y></pos>"
                                    "<task><name>first</name><testsimple><name>s</name></testsimple></task>"
                                    "<task><name>second</name><testsimple><name>s</name></testsimple></task></o>");
        std::string quest = "<quest><ObjectiveFile>" + (m_folder.Path() / "ahead.xml").string() +
                            "</ObjectiveFile><ObjectiveData><name>ahead</name><discovered>" +
                            (c.objectiveDiscovered ? "true" : "false") + "</discovered></ObjectiveData>";
        for (const auto& [task, discovered, complete] :
             {std::tuple{"first", c.firstDiscovered, c.firstComplete}, std::tuple{"second", c.secondDiscovered, c.secondComplete}})
        {
            quest += std::string("<TaskData><name>ahead.") + task + "</name>" + (discovered ? "<discovered>true</discovered>" : "") +
                     "</TaskData>";
            if (complete)
                quest += std::string("<SubTaskSimpleData><name>ahead.") + task +
                         ".s</name><complete>true</complete><accomplished>true</accomplished></SubTaskSimpleData>";
        }
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
    }
    // The cursor on the screen point of the map point at the height, then one highlight step.
    void HighlightAt(float u, float v, float height) const
    {
        const VX5Vector3D projected =
            VX5Matrix::TransformCoord(VX5Vector3D(v, height, u), Game().GetCamera()->GetViewProjectionMatrix());
        App()->GetCursorManager().SetCursorPosition(VX5Vector(projected.x, projected.y));
        m_scene->DoHighlight();
    }
};

TEST_P(RMQuestMarkerSceneHover, ShouldMakeThePillarsObjectiveHighlightedAndItsOpenKnownTaskHovered)
{
    const HoverCase& c = GetParam();
    LoadAhead(c);
    ListFrame(1.0f, 100.0f, RMGame::GamePhase::FirstLeader);
    ASSERT_TRUE(Objective(L"ahead").IsMarkerVisible());
    HighlightAt(150.0f, 100.0f, 7.5f);
    EXPECT_EQ(&Objective(L"ahead"), m_scene->GetHighlightedObjective());
    if (c.hovered.empty())
        EXPECT_EQ(nullptr, m_scene->HoveredTask());
    else
    {
        ASSERT_NE(nullptr, m_scene->HoveredTask());
        EXPECT_EQ(c.hovered, m_scene->HoveredTask()->GetName());
    }
    // Off the pillar both are gone again.
    HighlightAt(150.0f, 130.0f, 7.5f);
    EXPECT_EQ(nullptr, m_scene->GetHighlightedObjective());
    EXPECT_EQ(nullptr, m_scene->HoveredTask());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestMarkerSceneHover,
    testing::Values(HoverCase{"BothOpen", true, true, false, true, false, L"first"},
                    HoverCase{"FirstDone", true, true, true, true, false, L"second"},
                    HoverCase{"BothDone", true, true, true, true, true, L"first"},
                    HoverCase{"FirstUnknown", true, false, false, true, false, L"second"},
                    HoverCase{"OnlyTheUnknownOpen", true, false, false, true, true, L"second"},
                    HoverCase{"NoTaskKnown", true, false, false, false, false, L""},
                    HoverCase{"ObjectiveUndiscovered", false, true, false, true, false, L""}),
    [](const testing::TestParamInfo<HoverCase>& info) { return info.param.name; });

} // namespace
