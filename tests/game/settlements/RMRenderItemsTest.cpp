// Tests of the render items buildings and cities hand the world scene, read back as render dumps: the stage layers, ruins, detail choice, map flags, fog, scaffolding, banner, miniatures with their rings and the city's wall pieces; and the radii of a building's selection ring.
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMPathMesh.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMCityFixture.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMRenderDump.h"
#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/HeadlessApplication.h"
#include "support/LayeredMeshDefinition.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Game.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 A running game on a headless display with a world scene, the camera 10 above map (0, 0) looking
 along the map's first axis; the mesh types "model" and "far" (8 layers), "ruins" (2), "scaffold"
 (3), "mini", "flag", the flag skeleton "pole", the wall scaffolds and the faction "Wardens" with
 a banner (offset 0.25, 0.5) and the colour (1, 0, 0, 1).
*/
class RMRenderItemsTest : public RMCityFixture
{
protected:
    // The order matters: the scene's type is defined before FindType looks it up, and the mesh,
    // skeleton and faction types are in place before a test builds a building that names them.
    void SetUp() override
    {
        // Buffers made on the headless device stay in memory, which is what lets the selection
        // ring tests read vertices back.
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        // The engine's and the game's classes, beside those the fixture registered already.
        App()->RegisterPrototypes();
        App()->GetEntityManager()->DefineType({.className = "RMWorldScene", .typeName = "world"});
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_scene.reset(new RMEntityWorldScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        // The eye height of 10 enters the detail tests: a building at distance x along the ground
        // lies sqrt(x^2 + 100) from the camera.
        VX5Camera& camera = *Game().GetCamera();
        camera.SetPosition(VX5Vector3D(0.0f, 10.0f, 0.0f));
        camera.LookAt(0.0f, 0.0f, 10.0f);
        camera.Update();
        // The number beside each name is its layer count. In the expected dumps a layer's top is
        // its index plus one, so layer 6 of "model" tops out at 7.
        for (const auto& [name, layers] : {std::pair<const char*, uint32_t>{"model", 8}, {"far", 8}, {"ruins", 2},
                                           {"scaffold", 3}, {"mini", 0}, {"flag", 0}, {"WallScaffold_1A", 0},
                                           {"WallScaffold_1B", 0}, {"citymini", 0}})
            Define(LayeredMeshDefinition(name, layers));
        // One bone whose rest matrix is the identity, given row by row, so the pole itself adds no
        // offset or turn to the flag.
        Define("<entity><class>skeleton</class><type>pole</type><numbones>1</numbones>"
               "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>"
               "<skeletonstate><duration>1</duration></skeletonstate></entity>");
        // These values come back in the dumps: the banner offset as "banner=0.25,0.50" in slot 36
        // and the red GUI colour as the miniature's colour.
        ASSERT_NE(nullptr, AIDefineFactionType(*App(), "Banners",
                                               "<article>Wardens</article><bannertexture>banner.png</bannertexture>"
                                               "<banneroffset type=\"stringlist\">0.25, 0.5</banneroffset>"
                                               "<guicolour type=\"stringlist\">1, 0, 0, 1</guicolour>"));
        // Building() gives this index to each building it makes; without it the banner and the
        // miniature's colour would have no faction to come from.
        m_faction = static_cast<int32_t>(AIAddFaction(*App(), Game(), "Banners").GetIndex());
    }
    // The city miniature is a global that some tests overwrite. It is put back here, or the next
    // test in the process would start with "citymini".
    void TearDown() override
    {
        m_scene.reset();
        g_cityMiniature = m_savedMiniature;
    }

    // Registers one type from XML text. The ASSERT inside leaves only this function, so a caller
    // carries on after a failed definition and the test is merely marked as failed.
    void Define(const std::string& definition) const
    {
        // The parsed tree is owned here and dies on return; the type is created while the tree
        // still exists.
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(App(), definition);
        // Moves the root's cursor to the entity element, which CurrentChild() then hands to the
        // manager.
        root->FirstChild("entity");
        ASSERT_NE(nullptr, App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false));
    }

    // A building of stages with "meshlayer" 3 and 7, the meshes above, in view at map (20, 0),
    // seen, out of fog and of the faction; keys add to or override the type's.
    template <class Type = RMEntityBuildingType> RMEntityBuilding& Building(const std::string& keys = "", float stage = 2.0f)
    {
        // The type reads the first of a repeated key: the test's own come first.
        const std::string all = keys + "<buildingstage><meshlayer>3</meshlayer></buildingstage>"
                                "<buildingstage><meshlayer>7</meshlayer></buildingstage>"
                                "<buildingmesh type=\"stringlist\">objectmesh, model</buildingmesh>"
                                "<buildingmeshlow type=\"stringlist\">objectmesh, far</buildingmeshlow>"
                                "<ruinsmesh type=\"stringlist\">objectmesh, ruins</ruinsmesh>"
                                "<scaffoldmesh type=\"stringlist\">objectmesh, scaffold</scaffoldmesh>"
                                "<miniaturemesh type=\"stringlist\">objectmesh, mini</miniaturemesh>"
                                "<flagent type=\"stringlist\">objectmesh, flag</flagent>"
                                "<flagskelent type=\"stringlist\">skeleton, pole</flagskelent>"
                                "<loddist>30</loddist>";
        // The parsed tree is a temporary that dies at the end of this statement, so the type must
        // take what it needs from it in its constructor.
        m_types.push_back(std::make_unique<Type>(App(), VX5ConfigNode::FromXMLText(App(), all).get()));
        m_types.back()->IncrementUseCount();
        // The vector owns the building and the function returns a reference into it. The building
        // is held by pointer, so the reference stays valid when a later call makes the vector
        // grow.
        m_ownBuildings.push_back(
            std::unique_ptr<RMEntityBuilding>(static_cast<RMEntityBuilding*>(m_types.back()->CreateEntity())));
        RMEntityBuilding& building = *m_ownBuildings.back();
        // The 20 ends up as world x, as "at=20.00" in the miniature dumps shows. The eye is then
        // sqrt(20^2 + 10^2) = 22.4 away, inside the loddist of 30, so the near mesh is drawn by
        // default.
        building.SetPlacement(0.0f, 20.0f, 0.0f, 0.0f);
        building.stage = stage;
        building.faction = m_faction;
        building.discovered = 1;
        building.fogHidden = 0;
        building.viewState = 1;
        // Level 1 gives the items of the 3-D view; the miniature tests raise it to 2 for the
        // strategic map.
        building.viewLevel = 1;
        // An EXPECT, because gtest's fatal assertions need a function returning void and this one
        // returns the building.
        EXPECT_TRUE(building.CacheMeshes(nullptr));
        return building;
    }

    // Collects one object's items and returns them as text. The lists are emptied first, so a
    // second dump in the same test holds the new items alone. They stay filled afterwards, and
    // tests go on to read single slots from the scene. The blends set on the scene carry over from
    // one dump to the next.
    std::string Dump(RMWorldObject& object)
    {
        m_scene->ClearRenderLists();
        object.GetRenderObjects(*m_scene);
        return RMRenderDump::Of(*m_scene);
    }

    std::unique_ptr<RMEntityWorldScene> m_scene;
    // Declared before the buildings and so destroyed after them: a building never outlives its
    // type.
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_types;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_ownBuildings;
    int32_t m_faction = 0;
    // The rules' city miniature, which a test names for itself.
    VX5EntitySpec m_savedMiniature = g_cityMiniature;
};

// The 3-D items of the model at a stage; the building at 20 is near, so the model is "model". In
// each slot the list puts a later item of the same mesh before an earlier one: the rising layer
// is listed before the whole ones.
struct StageCase
{
    const char* name;
    float stage;
    // The complete dump, one line an item, starting with its slot number. The comparison is exact,
    // so an extra item or another order fails the case.
    const char* dump;
};

class RMBuildingStageItems : public RMRenderItemsTest, public testing::WithParamInterface<StageCase>
{
};

// Runs each stage through the same building type. The layer reached is found between the
// "meshlayer" values of the stage before and the stage under work, and whatever lies below it is
// drawn whole.
TEST_P(RMBuildingStageItems, ShouldDrawTheWholeLayersAndLowerTheRisingOne)
{
    const StageCase& c = GetParam();
    RMEntityBuilding& building = Building("", c.stage);
    building.fogHidden = 1; // no banner: the model alone
    EXPECT_EQ(c.dump, Dump(building));
}

// Stage 1.6 in full: 3 + 0.6 x (7 - 3) = 5.4, so layer ceil(5.4) = 6 is rising and has come 0.4 of
// its way; 0.6 x 7 gives the offset of -4.20. A whole-numbered stage such as 2.0 leaves no layer
// rising and draws 0 to 7 as one item. Ruins go to slot 27 and leave slot 33 empty.
INSTANTIATE_TEST_SUITE_P(
    Stages, RMBuildingStageItems,
    testing::Values(
        // Stage 1.6 of layers 3 to 7: layer 6 at 0.4, whole layers 0 to 5, layer 6 lowered by
        // 0.6 of its top (7).
        StageCase{"Rising", 1.6f,
                  "21 model tex=n data=own mesh alpha=1.00 offset=-4.20 layers=6-6 mark=1 mask=0\n"
                  "21 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-5 mark=1 mask=0\n"
                  "22 model tex=n data=own mesh alpha=1.00 offset=-4.20 layers=6-6 mark=1 mask=0\n"
                  "22 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-5 mark=1 mask=0\n"
                  "33 model tex=n data=own mesh alpha=1.00 offset=-4.20 layers=6-6 mark=0 mask=0\n"
                  "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-5 mark=0 mask=0\n"},
        StageCase{"Complete", 2.0f,
                  "21 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=1 mask=0\n"
                  "22 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=1 mask=0\n"
                  "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=0\n"},
        // Stage 0.3 of the first stage (layers 0 to 3): layer ceil(0.9) = 1 at 0.9; whole layer
        // 0, layer 1 (top 2) lowered by 0.1 x 2, and the scaffolding under construction.
        StageCase{"FirstStage", 0.3f,
                  "21 model tex=n data=own mesh alpha=1.00 offset=-0.20 layers=1-1 mark=1 mask=0\n"
                  "21 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-0 mark=1 mask=0\n"
                  "21 scaffold tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-2 mark=1 mask=0\n"
                  "22 model tex=n data=own mesh alpha=1.00 offset=-0.20 layers=1-1 mark=1 mask=0\n"
                  "22 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-0 mark=1 mask=0\n"
                  "22 scaffold tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-2 mark=1 mask=0\n"
                  "27 scaffold tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-2 mark=0 mask=0\n"
                  "33 model tex=n data=own mesh alpha=1.00 offset=-0.20 layers=1-1 mark=0 mask=0\n"
                  "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-0 mark=0 mask=0\n"},
        StageCase{"Ruins", 0.0f,
                  "21 ruins tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-1 mark=1 mask=0\n"
                  "22 ruins tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-1 mark=1 mask=0\n"
                  "27 ruins tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-1 mark=0 mask=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// No type called "missing" is defined. Caching the meshes must still succeed, since Building()
// expects it, and at stage 0 the building then adds nothing: it does not fall back to the standing
// model.
TEST_F(RMRenderItemsTest, ShouldDrawNoModelForRuinsWithoutARuinsMesh)
{
    RMEntityBuilding& building = Building("<ruinsmesh type=\"stringlist\">objectmesh, missing</ruinsmesh>", 0.0f);
    building.fogHidden = 1;
    EXPECT_EQ("", Dump(building));
}

// The detail by the squared camera distance to loddist + the offset, with the other as fallback.
struct DetailCase
{
    const char* name;
    float x;
    // Either "far", which is defined, or "missing", which is not and so forces the fallback.
    const char* lowMesh;
    // The mesh name expected in slot 33.
    const char* expected;
};

class RMBuildingDetailItems : public RMRenderItemsTest, public testing::WithParamInterface<DetailCase>
{
};

TEST_P(RMBuildingDetailItems, ShouldChooseTheMeshByDistanceAndFallBackToTheOther)
{
    const DetailCase& c = GetParam();
    // The case's low-detail key goes in front of the shared ones and therefore wins over their
    // "far".
    RMEntityBuilding& building =
        Building(std::string("<buildingmeshlow type=\"stringlist\">objectmesh, ") + c.lowMesh + "</buildingmeshlow>");
    building.fogHidden = 1;
    // Moved after the meshes were cached: the choice of detail is made when the items are
    // collected, from the distance at that moment.
    building.SetPlacement(0.0f, c.x, 0.0f, 0.0f);
    // The comma operator runs Dump for its effect of filling the lists, discards its text and
    // passes the scene on, so slot 33 is read only after it is filled.
    EXPECT_EQ(std::string("33 ") + c.expected + " tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=0\n",
              RMRenderDump::OfSlot((Dump(building), *m_scene), 33));
}

// The eye is 10 up: a building at x lies sqrt(x^2 + 100) away, against 30.
INSTANTIATE_TEST_SUITE_P(Details, RMBuildingDetailItems,
                         testing::Values(DetailCase{"Near", 28.0f, "far", "model"},
                                         DetailCase{"Far", 29.0f, "far", "far"},
                                         DetailCase{"FarWithoutLowDetail", 29.0f, "missing", "model"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Map flags: 1 adds the slot 34 item (of the low-detail mesh) and marks the banner; 2 only sets
// bit 1 of the colour items' flags.
struct FlagCase
{
    const char* name;
    bool flag1;
    bool flag2;
    // The lines of slots 33, 34 and 36 joined in that order; the other slots are left out of the
    // comparison.
    const char* dump;
};

class RMBuildingMapFlagItems : public RMRenderItemsTest, public testing::WithParamInterface<FlagCase>
{
};

// Uses a complete building out of fog, so that the banner in slot 36 is there to be marked or left
// alone.
TEST_P(RMBuildingMapFlagItems, ShouldReflectAndMarkByTheMapFlags)
{
    const FlagCase& c = GetParam();
    RMEntityBuilding& building = Building();
    building.mapFlag1 = c.flag1;
    building.mapFlag2 = c.flag2;
    const std::string dump = Dump(building);
    EXPECT_EQ(c.dump, RMRenderDump::OfSlot(*m_scene, 33) + RMRenderDump::OfSlot(*m_scene, 34) +
                          RMRenderDump::OfSlot(*m_scene, 36));
}

// The building is near, so slot 33 shows "model", yet slot 34 shows "far": the choice by distance
// does not reach slot 34. Flag two alone gives mask 2 in slot 33, adds no slot 34 item and leaves
// the banner's mask at 0.
INSTANTIATE_TEST_SUITE_P(
    Flags, RMBuildingMapFlagItems,
    testing::Values(FlagCase{"None", false, false,
                             "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=0\n"
                             "36 flag tex=y data=own flag alpha=1.00 banner=0.25,0.50 mask=0\n"},
                    FlagCase{"One", true, false,
                             "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=1\n"
                             "34 far tex=n data=other mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=1\n"
                             "36 flag tex=y data=own flag alpha=1.00 banner=0.25,0.50 mask=1\n"},
                    FlagCase{"TwoAlone", false, true,
                             "33 model tex=n data=own mesh alpha=1.00 offset=0.00 layers=0-7 mark=0 mask=2\n"
                             "36 flag tex=y data=own flag alpha=1.00 banner=0.25,0.50 mask=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stage 0.3 is used because it puts both the model and the scaffolding into slot 21, where the two
// must differ.
TEST_F(RMRenderItemsTest, ShouldFadeTheModelWithTheMapBlendButKeepTheScaffoldShadowsWhole)
{
    RMEntityBuilding& building = Building("", 0.3f);
    building.fogHidden = 1;
    // A blend of 0.25 already halves the alpha, so the model fades faster than the map blends in.
    m_scene->SetStrategyMapBlend(0.25f);
    Dump(building);
    // In slot 27 the scaffolding does fade; it keeps its full alpha only in slot 21, checked
    // below.
    EXPECT_EQ("27 scaffold tex=n data=own mesh alpha=0.50 offset=0.00 layers=0-2 mark=0 mask=0\n",
              RMRenderDump::OfSlot(*m_scene, 27));
    for (const RenderObject& item : m_scene->GetRenderList(21).GetObjects())
    {
        // Items carry their mesh as a base pointer, so the scaffold mesh is converted to that base
        // before the addresses are compared.
        const bool scaffold = item.b == static_cast<VX5EntityMesh*>(building.GetScaffoldMesh());
        // The alpha is not in the item itself but in the record that its third value unpacks to.
        EXPECT_FLOAT_EQ(scaffold ? 1.0f : 0.5f, RMBuildingMeshRecord::Unpack(item.c).alpha);
    }
}

// The flag stage is inclusive: with a flag stage of 2, stage 1.5 has no banner and stage 2.0 has
// one. The second dump needs no new call to CacheMeshes.
TEST_F(RMRenderItemsTest, ShouldShowNoBannerBeforeTheFlagStage)
{
    RMEntityBuilding& building = Building("<flagstage>2</flagstage>", 1.5f);
    Dump(building);
    EXPECT_EQ(0u, m_scene->GetRenderList(36).GetCount());
    building.stage = 2.0f;
    Dump(building);
    EXPECT_EQ(1u, m_scene->GetRenderList(36).GetCount());
}

// Each condition is tested with the other one met: first a level but no view state, then a view
// state but level 0. Either zero is enough to suppress all items.
TEST_F(RMRenderItemsTest, ShouldAddNothingOutOfViewOrWithoutAResourceLevel)
{
    RMEntityBuilding& building = Building();
    building.viewState = 0;
    EXPECT_EQ("", Dump(building));
    building.viewState = 2;
    building.viewLevel = 0;
    EXPECT_EQ("", Dump(building));
}

// The strategic map: the miniature's height, colour and fog rules.
struct MiniatureCase
{
    const char* name;
    float stage;
    // Makes the building from the mine type, which stays grey up to and including stage 1.
    bool mine;
    uint8_t discovered;
    uint8_t fogHidden;
    // The scene's fog blend, from 0 for none to 1 for full fog.
    float fog;
    const char* dump;
};

class RMBuildingMiniatureItems : public RMRenderItemsTest, public testing::WithParamInterface<MiniatureCase>
{
};

// The game has no content marker mesh in this fixture, so the one thing held changes the
// miniature's height but adds no marker items to the dump.
TEST_P(RMBuildingMiniatureItems, ShouldStandTheMiniatureByTheFogAndColourItByTheStage)
{
    const MiniatureCase& c = GetParam();
    RMEntityBuilding& building = c.mine ? Building<RMEntityMineType>("", c.stage) : Building("", c.stage);
    building.viewLevel = 2;
    building.discovered = c.discovered;
    building.fogHidden = c.fogHidden;
    building.contentCounts[0] = 1; // the figure stands 0.6 - 0.288 up
    // Full map blend, as on the strategic map with the 3-D view gone.
    m_scene->SetStrategyMapBlend(1.0f);
    m_scene->SetFogBlend(c.fog);
    EXPECT_EQ(c.dump, Dump(building));
}

// One held thing lifts a visible miniature to 0.6 - 0.288 = 0.312, printed as 0.31; under fog it
// drops to 0. The faction's red gives way to grey 0.30 for ruins and for a mine at stage 1.0, and
// is back at 1.5. A building never discovered shows nothing under full fog.
INSTANTIATE_TEST_SUITE_P(
    Miniatures, RMBuildingMiniatureItems,
    testing::Values(
        MiniatureCase{"Seen", 2.0f, false, 1, 0, 1.0f,
                      "23 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"
                      "24 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"},
        MiniatureCase{"UnderFog", 2.0f, false, 1, 1, 1.0f,
                      "23 mini tex=n data=own miniature at=20.00,0.00,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"
                      "24 mini tex=n data=own miniature at=20.00,0.00,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"},
        MiniatureCase{"NeverSeenUnderFullFog", 2.0f, false, 0, 1, 1.0f, ""},
        MiniatureCase{"Ruins", 0.0f, false, 1, 0, 0.0f,
                      "23 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=0.30,0.30,0.30,1.00 mask=0\n"
                      "24 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=0.30,0.30,0.30,1.00 mask=0\n"},
        MiniatureCase{"MineNotPastItsFirstStage", 1.0f, true, 1, 0, 0.0f,
                      "23 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=0.30,0.30,0.30,1.00 mask=0\n"
                      "24 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=0.30,0.30,0.30,1.00 mask=0\n"},
        MiniatureCase{"WorkingMine", 1.5f, true, 1, 0, 0.0f,
                      "23 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"
                      "24 mini tex=n data=own miniature at=20.00,0.31,0.00 colour=1.00,0.00,0.00,1.00 mask=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The link to the city marks the building as contained. Dump asks only the building for items, so
// the empty result says nothing about the city's own miniature.
TEST_F(RMRenderItemsTest, ShouldDrawNoMiniatureOfAContainedBuilding)
{
    RMCity& city = City();
    RMEntityBuilding& building = Cluster(city, "<miniaturemesh type=\"stringlist\">objectmesh, mini</miniaturemesh>");
    building.containerLink = city.GetGameListLink();
    building.viewState = 1;
    building.viewLevel = 2;
    building.discovered = 1;
    EXPECT_EQ("", Dump(building));
}

// The tests above that set fogHidden to get the model alone rely on this rule: slot 36 empties
// while slot 33 keeps its item.
TEST_F(RMRenderItemsTest, ShouldHideTheBannerAndCargoUnderFogButNotTheModel)
{
    RMEntityBuilding& building = Building();
    building.fogHidden = 1;
    Dump(building);
    EXPECT_EQ(0u, m_scene->GetRenderList(36).GetCount());
    EXPECT_EQ(1u, m_scene->GetRenderList(33).GetCount());
}

// A city's wall pieces: floor(L / 0.88 + 0.25) a segment, centred, 0.88 apart.
TEST_F(RMRenderItemsTest, ShouldCacheWallPiecesCentredOnEachSegmentOnce)
{
    // A closed outline of two points 2.0 apart gives two segments of 2.0 each.
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-1.0f, 0.0f), VX5Vector(1.0f, 0.0f)});
    // The second call must not append the pieces again. A segment of 2.0 takes floor(2.0 / 0.88 +
    // 0.25) = floor(2.52) = 2 pieces, so the two segments have 4 together, not 8.
    city.CacheEntrances();
    city.CacheEntrances();
    ASSERT_EQ(4u, city.wallPieceTransforms.size());
    // The two vectors run in parallel, one inverse rotation for each piece's transform.
    ASSERT_EQ(4u, city.wallPieceInverseRotations.size());
    // The segment into the second point runs from map (4, 5) to (6, 5): pieces at 0.56 and 1.44
    // from its start; the 3-D point of map (x, y) is (y, h, x).
    EXPECT_NEAR(4.56f, city.wallPieceTransforms[2].m[3][2], 1e-4f);
    // Two pieces 0.88 apart and centred on 2.0 stand at 1.0 - 0.44 and 1.0 + 0.44 from the start,
    // hence 4.56 and 5.44. Row 3 of the matrix is the translation, with map x in its third column
    // and map y in its first. Pieces 0 and 1 belong to the closing segment.
    EXPECT_NEAR(5.44f, city.wallPieceTransforms[3].m[3][2], 1e-4f);
    EXPECT_NEAR(5.0f, city.wallPieceTransforms[3].m[3][0], 1e-4f);
}

TEST_F(RMRenderItemsTest, ShouldCacheNoWallPieceOnASegmentShorterThanTwoThirdsOfAPiece)
{
    // The segments are 0.64 long: 0.64 / 0.88 + 0.25 = 0.977, which floors to 0. The first piece
    // appears at a length of about 0.66.
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-0.32f, 0.0f), VX5Vector(0.32f, 0.0f)});
    city.CacheEntrances();
    EXPECT_TRUE(city.wallPieceTransforms.empty());
}

// The scaffolding while the walls are worked, alternating by the parity of id x piece.
struct ScaffoldCase
{
    const char* name;
    uint32_t id;
    // How far the walls have come: 0.5 is under work, 1.0 is whole and needs no scaffolding.
    float walls;
    // One letter for each item in slot 27, in list order: the last letter of the mesh type's name,
    // A or B.
    const char* meshes;
};

class RMCityScaffoldItems : public RMRenderItemsTest, public testing::WithParamInterface<ScaffoldCase>
{
};

TEST_P(RMCityScaffoldItems, ShouldStandScaffoldingOnEveryWallPieceWhileTheWallsAreWorked)
{
    const ScaffoldCase& c = GetParam();
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-1.0f, 0.0f), VX5Vector(1.0f, 0.0f)});
    // The scaffolding stands on the cached wall pieces, so they have to be cached before the items
    // are collected.
    city.CacheEntrances();
    const uint32_t id = c.id;
    // This call is how the case's id reaches the city; the expected pattern of A and B depends on
    // its parity.
    city.CheckIDConflict(id);
    city.walls = c.walls;
    city.viewState = 1;
    city.viewLevel = 1;
    Dump(city);
    std::string meshes;
    for (const RenderObject& item : m_scene->GetRenderList(27).GetObjects())
        meshes += item.b->GetMeshType()->GetSpec().typeName.back();
    EXPECT_EQ(c.meshes, meshes);
    // Each scaffolded piece also has an item in slots 21 and 22. Slot 34 stays empty because map
    // flag one is not set.
    EXPECT_EQ(meshes.size(), m_scene->GetRenderList(21).GetCount());
    EXPECT_EQ(meshes.size(), m_scene->GetRenderList(22).GetCount());
    EXPECT_EQ(0u, m_scene->GetRenderList(34).GetCount());
}

// The list groups each mesh's items together: the A pieces first, then the B ones.
INSTANTIATE_TEST_SUITE_P(Scaffolds, RMCityScaffoldItems,
                         testing::Values(ScaffoldCase{"EvenId", 0x40004, 0.5f, "AAAA"},
                                         ScaffoldCase{"OddIdAlternates", 0x40005, 0.5f, "AABB"},
                                         ScaffoldCase{"WholeWalls", 0x40005, 1.0f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Map flag one does for wall scaffolding what it does for a building's model: it adds slot 34
// items and sets mask 1 on them. Each item names the city and the index of its piece, from 3 down
// to 0.
TEST_F(RMRenderItemsTest, ShouldReflectTheScaffoldingWithMapFlagOne)
{
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-1.0f, 0.0f), VX5Vector(1.0f, 0.0f)});
    city.CacheEntrances();
    city.walls = 0.5f;
    city.mapFlag1 = true;
    city.viewState = 1;
    city.viewLevel = 1;
    Dump(city);
    // The list puts each new item of a mesh before the earlier ones.
    EXPECT_EQ("34 WallScaffold_1A tex=n data=own city piece3 offset=0.00 alpha=1.00 mark=0 mask=1\n"
              "34 WallScaffold_1A tex=n data=own city piece2 offset=0.00 alpha=1.00 mark=0 mask=1\n"
              "34 WallScaffold_1A tex=n data=own city piece1 offset=0.00 alpha=1.00 mark=0 mask=1\n"
              "34 WallScaffold_1A tex=n data=own city piece0 offset=0.00 alpha=1.00 mark=0 mask=1\n",
              RMRenderDump::OfSlot(*m_scene, 34));
}

// The walls are under work and their pieces cached, so there would be scaffolding to draw if the
// view state and the level were both set.
TEST_F(RMRenderItemsTest, ShouldAddNothingForACityOutOfViewOrWithoutAResourceLevel)
{
    RMCity& city = City(VX5Vector(5.0f, 5.0f), {VX5Vector(-1.0f, 0.0f), VX5Vector(1.0f, 0.0f)});
    city.CacheEntrances();
    city.walls = 0.5f;
    city.viewState = 0;
    city.viewLevel = 1;
    EXPECT_EQ("", Dump(city));
    city.viewState = 1;
    city.viewLevel = 0;
    EXPECT_EQ("", Dump(city));
}

// The city's miniature on the strategic map under the fog rules.
struct CityMiniatureCase
{
    const char* name;
    uint8_t discovered;
    uint8_t fogHidden;
    // How many items slot 24 is to hold. With 0 the test stops there and the height is not looked
    // at.
    size_t items;
    float height;
};

class RMCityMiniatureItems : public RMRenderItemsTest, public testing::WithParamInterface<CityMiniatureCase>
{
};

TEST_P(RMCityMiniatureItems, ShouldShowTheMiniatureOfASeenCityAtItsHeight)
{
    const CityMiniatureCase& c = GetParam();
    // Names a mesh type that this fixture defines; TearDown restores the global.
    g_cityMiniature = {.className = "objectmesh", .typeName = "citymini"};
    RMCity& city = City();
    city.viewState = 1;
    city.viewLevel = 2;
    city.discovered = c.discovered;
    city.fogHidden = c.fogHidden;
    city.contentCounts[0] = 1;
    m_scene->SetStrategyMapBlend(1.0f);
    m_scene->SetFogBlend(1.0f);
    Dump(city);
    ASSERT_EQ(c.items, m_scene->GetRenderList(24).GetCount());
    if (c.items == 0)
        return;
    // The item holds only a key to its marker record; the record has the world matrix.
    const RMMarkerRecord* record = RMMarkerRecordStore::Find(m_scene->GetRenderList(24).GetObjects().back().c);
    ASSERT_NE(nullptr, record);
    // Elements 12 to 14 of the matrix are the translation: 13 is the height above the ground and
    // 12 the world x, which is the city's map y.
    EXPECT_NEAR(c.height, record->world[13], 1e-4f);
    EXPECT_FLOAT_EQ(5.0f, record->world[12]);
}

// The height follows the same rule as for buildings, 0.6 - 0.288 with one thing held and 0 under
// fog. Under full fog a city seen before keeps its miniature, and one never seen has none.
INSTANTIATE_TEST_SUITE_P(CityMiniatures, RMCityMiniatureItems,
                         testing::Values(CityMiniatureCase{"Seen", 1, 0, 1, 0.312f},
                                         CityMiniatureCase{"UnderFog", 1, 1, 1, 0.0f},
                                         CityMiniatureCase{"NeverSeen", 0, 1, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// The selection ring of a building: its path's middle line, read from the ribbon's vertices,
// which lie half the ribbon's width of 0.4 either side of it.
struct RingCase
{
    const char* name;
    const char* keys;
    bool farm;
    // The radius of the ribbon's middle line, not of its edges.
    float radius;
    VX5Colour colour;
};

class RMBuildingSelectionRing : public RMRenderItemsTest, public testing::WithParamInterface<RingCase>
{
};

// Measures the ring by the distance of its vertices from the building: the smallest must be the
// inner edge and the largest the outer one.
TEST_P(RMBuildingSelectionRing, ShouldRingTheBuffsReachOrTheFarmsSpacing)
{
    const RingCase& c = GetParam();
    RMEntityBuilding& building = c.farm ? Building<RMEntityFarmType>(c.keys, 1.0f) : Building(c.keys, 1.0f);
    building.BuildOutline();
    const RMPathMesh* ring = building.GetOutline();
    ASSERT_NE(nullptr, ring);
    // Fails here on an empty ring, before the buffer is read.
    ASSERT_GT(ring->GetTriangleCount(), 0u);
    using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
    // The cast holds because the fixture's headless device keeps its vertex buffers in memory.
    const auto& memory = static_cast<const Memory&>(*ring->GetBuffer()->GetBuffer());
    // The ribbon is a triangle strip, in which n triangles use n + 2 vertices.
    std::vector<RMPathMesh::Vertex> vertices(ring->GetTriangleCount() + 2);
    std::memcpy(vertices.data(), memory.GetBytes().data(), vertices.size() * sizeof(RMPathMesh::Vertex));
    // The building stands at map (0, 20): world x 20, z 0.
    float nearest = 1.0e9f;
    float farthest = 0.0f;
    for (const RMPathMesh::Vertex& vertex : vertices)
    {
        const float distance = std::hypot(vertex.x - 20.0f, vertex.z);
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    EXPECT_NEAR(c.radius - 0.2f, nearest, 0.01f);
    EXPECT_NEAR(c.radius + 0.2f, farthest, 0.05f);
    const uint32_t expected = VX5Colour(c.colour).ToARGB();
    EXPECT_EQ(expected, vertices.front().colour);
}

// A buff of 20 puts the middle line at 19.5, so the ribbon runs from 19.3 to 19.7. That case's own
// stage comes before the shared ones, so stage 1 is the one with the buff. The farm has no buff,
// and its radii of 3 and 2 give 4.75, from 4.55 to 4.95, in another colour.
INSTANTIATE_TEST_SUITE_P(
    Rings, RMBuildingSelectionRing,
    testing::Values(
        RingCase{"BuffOfTwenty", "<buildingstage><meshlayer>7</meshlayer><buff type=\"stringlist\">moralebuff, 20</buff>"
                                 "</buildingstage>",
                 false, 19.5f, VX5Colour(0.25f, 0.25f, 1.0f, 1.0f)},
        RingCase{"FarmWithoutBuffs", "<supplyradius>3</supplyradius><blockradius>2</blockradius>", true, 4.75f,
                 VX5Colour(0.75f, 0.75f, 0.0f, 1.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

// The ring of what a holding holds, under its miniature on the strategic map: the content marker
// column with the ring's scale in its world matrix.
class RMHoldingMiniatureRing : public RMRenderItemsTest
{
protected:
    // The base set-up comes first, since the marker type needs the running application and the
    // scene.
    void SetUp() override
    {
        RMRenderItemsTest::SetUp();
        Define(LayeredMeshDefinition("marker", 0));
        auto* type = App()->GetEntityManager()->FindType({"objectmesh", "marker"}, VX5EntityBaseType::ClassId);
        ASSERT_NE(nullptr, type);
        // The game takes ownership of the marker mesh. The tests recognise marker items by this
        // one mesh's address.
        Game().SetContentMarkerMesh(std::unique_ptr<VX5EntityBase>(type->CreateEntity()));
        m_scene->SetStrategyMapBlend(1.0f);
        m_scene->SetFogBlend(1.0f);
    }
    // The marker mesh is released before the base tears down, and the game is left without one, as
    // the other tests here expect.
    void TearDown() override
    {
        Game().SetContentMarkerMesh(nullptr);
        RMRenderItemsTest::TearDown();
    }
    // The scale along x of each marker of slot 23, in filing order (the list puts later ones first).
    std::vector<float> MarkerScales() const
    {
        std::vector<float> scales;
        for (const RenderObject& item : m_scene->GetRenderList(23).GetObjects())
            if (item.b == Game().GetContentMarkerMesh())
                if (const RMMarkerRecord* record = RMMarkerRecordStore::Find(item.c))
                    scales.push_back(record->world[0]);
        return scales;
    }
};

// Checks the ring and its fog rule for both kinds of building. Under fog the ring goes while the
// miniature itself stays in slot 23.
TEST_F(RMHoldingMiniatureRing, ShouldScaleAMinesRingByTwoAndAHalfAndAnyOtherBuildingsByOnePointFour)
{
    for (const bool mine : {false, true})
    {
        RMEntityBuilding& building = mine ? Building<RMEntityMineType>("", 2.0f) : Building("", 2.0f);
        building.viewLevel = 2;
        building.contentCounts[0] = 1;
        Dump(building);
        const std::vector<float> scales = MarkerScales();
        ASSERT_EQ(1u, scales.size()) << mine;
        EXPECT_FLOAT_EQ(mine ? 2.5f : 1.4f, scales[0]);
        EXPECT_EQ(2u, m_scene->GetRenderList(24).GetCount()) << "the miniature's copy and the marker's";
        building.fogHidden = 1;
        Dump(building);
        EXPECT_TRUE(MarkerScales().empty()) << "no ring under fog";
        EXPECT_EQ(1u, m_scene->GetRenderList(23).GetCount()) << "the miniature stays";
    }
}

TEST_F(RMHoldingMiniatureRing, ShouldRingACityAtOnePointSixTurnedWithItsMiniatureUnlessHiddenUnderFullFog)
{
    g_cityMiniature = {.className = "objectmesh", .typeName = "citymini"};
    RMCity& city = City();
    city.viewState = 1;
    city.viewLevel = 2;
    city.discovered = 1;
    city.fogHidden = 0;
    city.contentCounts[0] = 1;
    // A turned miniature shows whether the ring turns with it: the first matrix element is then
    // 1.6 x cos(0.5) = 1.404, not 1.6.
    city.miniatureRotation = VX5Matrix::RotationY(0.5f);
    Dump(city);
    const std::vector<float> scales = MarkerScales();
    ASSERT_EQ(1u, scales.size());
    EXPECT_NEAR(1.6f * std::cos(0.5f), scales[0], 1e-5f);
    city.fogHidden = 1;
    Dump(city);
    EXPECT_TRUE(MarkerScales().empty()) << "hidden under full fog";
    // The city is still marked as hidden by fog; lowering the blend from 1 to 0.5 is enough to
    // bring the ring back.
    m_scene->SetFogBlend(0.5f);
    Dump(city);
    EXPECT_EQ(1u, MarkerScales().size()) << "under fog that is not full";
}
} // namespace
