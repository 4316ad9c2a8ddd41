// Tests of the content markers over a holding: the items filed for each contained brigade (order, heights, passes, colours, alpha), the scene's record store, and the shader parameters a marker's draw sets.
#include "game/objects/RMCmdObject.h"

#include "game/RMCmdObjectTestSupport.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/scene/RMWorldSceneMeshFixture.h"
#include "game/world/RMGame.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/HeadlessApplication.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Files the content markers of holders and brigades into a headless scene and checks the records
// behind them, then draws single markers and reads the shader parameters back. Filing turns three
// counts into one render item per marker in each of two passes; an item refers to a record in the
// scene's store, and the draw callback looks that record up. Clearing the render lists empties the
// store too, so the tests read records first and clear afterwards. The last tests load the marker
// mesh through the rules file. The game holds that mesh, and the fixtures take it out again at the
// end.
constexpr uint32_t MarkerPass = 23;
constexpr uint32_t MarkerCopyPass = 24;
// Grey stands for other brigades, black for combat brigades and gold for generals. The tests
// compare these exactly, so the gold is written as bytes over 255.
constexpr std::array<float, 3> Grey = {0.4f, 0.4f, 0.4f};
constexpr std::array<float, 3> Black = {0.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> Gold = {1.0f, 234.0f / 255.0f, 119.0f / 255.0f};

// A running game on a headless display with a world scene and the content marker mesh; the holder
// has id 12345.
class RMCmdObjectMarkersTest : public RMWorldSceneMeshFixture
{
protected:
    void SetUp() override
    {
        RMWorldSceneMeshFixture::SetUp();
        // A failed assertion in the base only returns from the base's SetUp; without this check
        // the lines below would go on with a half-built scene.
        if (HasFatalFailure())
            return;
        Game().SetContentMarkerMesh(std::unique_ptr<VX5EntityBase>(NewMesh()));
        holder = std::make_unique<PlainCmdObject>(App());
        // The id is fixed because the height of the lowest marker comes from its last four digits,
        // here 2345.
        holder->AssignID(0, 12345);
    }
    void TearDown() override
    {
        holder.reset();
        RMWorldSceneMeshFixture::TearDown();
        // The mesh is held by the game and not by this fixture, so it has to be taken out here.
        Game().SetContentMarkerMesh(nullptr);
    }

    // The holder's markers for generals, combat brigades and others, filed at the world position.
    void File(uint32_t generals, uint32_t combat, uint32_t others, float alpha = 1.0f,
              const VX5Matrix& world = VX5Matrix::Translation(3.0f, 9.0f, 5.0f))
    {
        // The counts are set directly, as the filing works from them and needs no contained
        // brigades.
        holder->contentCounts[0] = generals;
        holder->contentCounts[1] = combat;
        holder->contentCounts[2] = others;
        // The height 9.0 of the default world matrix does not survive: each marker gets a height
        // of its own, while x and z stay as given.
        holder->AddContentMarkers(*scene, world, VX5Matrix::RotationY(0.5f), alpha);
    }
    // The records the pass's items refer to, bottom to top (the list groups alike items, newest
    // first).
    std::vector<const RMMarkerRecord*> Records(uint32_t pass) const
    {
        std::vector<const RMMarkerRecord*> records;
        for (const RenderObject& object : scene->GetRenderList(pass).GetObjects())
            records.push_back(RMMarkerRecordStore::Find(object.c));
        // Element 13 is the y of the translation, thus the marker's height. The comparison tests
        // for null before it reads, since a reference without a record gives null.
        std::sort(records.begin(), records.end(), [](const RMMarkerRecord* a, const RMMarkerRecord* b)
                  { return a != nullptr && b != nullptr && a->world[13] < b->world[13]; });
        return records;
    }
    // Leaves out the alpha, which varies apart from the kind of brigade and is checked by itself.
    static std::array<float, 3> Rgb(const RMMarkerRecord& record)
    {
        return {record.colour[0], record.colour[1], record.colour[2]};
    }

    std::unique_ptr<PlainCmdObject> holder;
};

TEST_F(RMCmdObjectMarkersTest, ShouldStackOneGreyAndOneGoldMarkerInBothPassesForAGeneralAndAnotherBrigade)
{
    File(1, 0, 1);
    // Two markers in two passes make four records, as a marker shares none between its passes.
    EXPECT_EQ(4u, scene->GetMarkerRecords().GetCount());
    for (uint32_t pass : {MarkerPass, MarkerCopyPass})
    {
        const std::vector<const RMMarkerRecord*> records = Records(pass);
        ASSERT_EQ(2u, records.size()) << "pass " << pass;
        ASSERT_NE(nullptr, records[0]);
        ASSERT_NE(nullptr, records[1]);
        // 0.2 x 2345 / 10000, then one step of 0.6 up.
        EXPECT_NEAR(0.0469f, records[0]->world[13], 1e-6f);
        EXPECT_NEAR(0.6469f, records[1]->world[13], 1e-6f);
        EXPECT_EQ(Grey, Rgb(*records[0]));
        EXPECT_EQ(Gold, Rgb(*records[1]));
        for (const RMMarkerRecord* record : records)
        {
            // The rest of the world matrix is the caller's; the object-space matrix is kept whole.
            EXPECT_FLOAT_EQ(3.0f, record->world[12]);
            EXPECT_FLOAT_EQ(5.0f, record->world[14]);
            // For a turn of 0.5 this element is not zero and its mirror element has the other
            // sign, so neither an identity nor a transposed matrix would pass.
            EXPECT_FLOAT_EQ(VX5Matrix::RotationY(0.5f).m[0][2], record->objectSpace[2]);
            EXPECT_FLOAT_EQ(1.0f, record->colour[3]);
        }
        for (const RenderObject& object : scene->GetRenderList(pass).GetObjects())
        {
            // A void pointer carries no type, so the item must hold the address of the RMCmdObject
            // part, which may differ from that of the whole object.
            EXPECT_EQ(static_cast<void*>(static_cast<RMCmdObject*>(holder.get())), object.a);
            EXPECT_EQ(Game().GetContentMarkerMesh(), object.b);
            EXPECT_EQ(&RMCmdObject::DrawMarkerRenderObject, object.callback);
        }
    }
    // Each item has a record of its own.
    EXPECT_NE(Records(MarkerPass)[0], Records(MarkerCopyPass)[0]);
}

TEST_F(RMCmdObjectMarkersTest, ShouldPutOthersBelowCombatBrigadesBelowGenerals)
{
    File(2, 1, 1);
    const std::vector<const RMMarkerRecord*> records = Records(MarkerPass);
    ASSERT_EQ(4u, records.size());
    // Bottom to top: one other, one combat brigade, two generals. The top one stands at 0.0469 + 3
    // x 0.6 = 1.8469.
    const std::array<std::array<float, 3>, 4> colours = {Grey, Black, Gold, Gold};
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(colours[i], Rgb(*records[i])) << "marker " << i;
        EXPECT_NEAR(0.0469f + 0.6f * static_cast<float>(i), records[i]->world[13], 1e-5f) << "marker " << i;
    }
}

// On the strategy map a brigade that holds others files its column with its miniature: as wide as
// the miniature's base, at the brigade's place, turned back by the figure's heading.
TEST_F(RMCmdObjectMarkersTest, ShouldFileABrigadesColumnWithItsMiniature)
{
    RMBrigadeSceneParts parts(App(), 1.0f);
    RMSelfTypedBrigade& brigade = parts.Brigade(0, VX5Vector(20.0f, 30.0f), 0);
    // The miniature is an item of its own in the marker pass, which is why two items are expected
    // there for a single marker.
    brigade.miniature.reset(parts.Mesh().CreateEntity());
    brigade.viewState = 2;
    brigade.viewLevel = 2;
    brigade.contentCounts[0] = 1;
    brigade.contentCounts[1] = 0;
    brigade.contentCounts[2] = 0;
    // With the map fully blended in, the marker's alpha comes out as 1.0.
    scene->SetStrategyMapBlend(1.0f);
    brigade.GetRenderObjects(*scene);

    std::vector<const RMMarkerRecord*> markers;
    // The pass is shared, so the callback tells the markers apart; only for those is the item's
    // reference looked up in the record store.
    for (const RenderObject& object : scene->GetRenderList(MarkerPass).GetObjects())
        if (object.callback == &RMCmdObject::DrawMarkerRenderObject)
            markers.push_back(RMMarkerRecordStore::Find(object.c));
    EXPECT_EQ(2u, scene->GetRenderList(MarkerPass).GetCount()) << "the miniature and one marker";
    ASSERT_EQ(1u, markers.size());
    ASSERT_NE(nullptr, markers[0]);
    const RMMarkerRecord& marker = *markers[0];
    // Elements 0 and 10 scale x and z by this radius, while element 5 leaves the height at 1.0, so
    // a wide base does not make taller markers.
    const float radius = brigade.OwnType().miniatureradius;
    EXPECT_FLOAT_EQ(radius, marker.world[0]);
    EXPECT_FLOAT_EQ(1.0f, marker.world[5]);
    EXPECT_FLOAT_EQ(radius, marker.world[10]);
    // Map and world swap axes: map (20, 30) stands at world x 30 and z 20.
    EXPECT_FLOAT_EQ(30.0f, marker.world[12]);
    EXPECT_FLOAT_EQ(20.0f, marker.world[14]);
    // The brigade's id is not fixed here, so the height is worked out from it. It lies from 0 to
    // just under 0.2, which is less than the step of 0.6 between markers.
    EXPECT_NEAR(0.2f * static_cast<float>(brigade.GetID() % 10000) / 10000.0f, marker.world[13], 1e-6f);
    EXPECT_EQ(Gold, Rgb(marker));
    EXPECT_FLOAT_EQ(1.0f, marker.colour[3]);
    // Facing +y the figure turns by atan2(1, 0) + pi; the object-space matrix turns back.
    const VX5Matrix back = VX5Matrix::RotationY(-std::atan2(brigade.displayDir.y, brigade.displayDir.x) -
                                                std::numbers::pi_v<float>);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR((&back.m[0][0])[i], marker.objectSpace[i], 1e-5f) << "element " << i;
    // The items point to a brigade that goes with this test's local parts, while the scene lives
    // on in the fixture.
    scene->ClearRenderLists();
}

// The markers share their passes with the miniatures: each record names the scene's marker shader of
// its pass, which the draw takes over the pass's own.
TEST_F(RMCmdObjectMarkersTest, ShouldNameTheScenesMarkerShaderOfEachPassInItsRecords)
{
    // This shader declares ObjLightDir because the second half of the test tells by that parameter
    // which shader was used.
    VX5Shader* marker = Shader("own marker.shd", "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant>");
    VX5Shader* shadow = Shader("own shadow.shd", "<vertexconstant type=\"stringlist\">WorldMat, 0, 4</vertexconstant>");
    ASSERT_NE(nullptr, marker);
    ASSERT_NE(nullptr, shadow);
    const struct
    {
        VX5Shader* marker;
        // With no shader set, the records hold null; with only one set, the other pass must not
        // borrow it.
        VX5Shader* shadow;
    } cases[] = {{marker, shadow}, {nullptr, nullptr}, {marker, nullptr}};
    for (const auto& c : cases)
    {
        // Without this, records of the case before, with its shaders, would still be among those
        // read below.
        scene->ClearRenderLists();
        scene->GetMarkerRecords().SetShaders(c.marker, c.shadow);
        File(1, 0, 1);
        for (const RMMarkerRecord* record : Records(MarkerPass))
            EXPECT_EQ(c.marker, record->shader);
        for (const RMMarkerRecord* record : Records(MarkerCopyPass))
            EXPECT_EQ(c.shadow, record->shader);
    }
    scene->ClearRenderLists();
    // The last case set this marker shader and no shadow shader, so it is the one to find again
    // after the clearing.
    EXPECT_EQ(marker, scene->GetMarkerRecords().GetMarkerShader()) << "emptying the records keeps the shaders";

    // Drawn through a pass whose shader knows no "ObjLightDir", the record's shader that does gets it.
    VX5ShaderManager& shaders = *App()->GetShaderManager();
    VX5Shader* plain = Shader("plain pass.shd", "<vertexconstant type=\"stringlist\">WorldViewProjMat, 0, 4</vertexconstant>");
    const float light[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    // A value that the draw would not produce, so finding it again means the parameter was left
    // alone.
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    shaders.SetVectorParam(VX5ShaderParamLightDir, light);
    // The first round has a shader in the record, the second has none and falls back on the
    // pass's.
    for (VX5Shader* own : {marker, static_cast<VX5Shader*>(nullptr)})
    {
        // Set anew in each round, or the light written in the first would still be there in the
        // second.
        shaders.SetVectorParam(VX5ShaderParamObjLightDir, unset);
        RMMarkerRecord record;
        const VX5Matrix objectSpace = VX5Matrix::RotationY(1.0f);
        std::copy(&objectSpace.m[0][0], &objectSpace.m[0][0] + 16, record.objectSpace);
        record.shader = own;
        holder->DrawMarker(Game().GetContentMarkerMesh(), plain, record);
        if (own != nullptr)
            EXPECT_EQ(std::vector<float>(&objectSpace.m[0][0], &objectSpace.m[0][0] + 4),
                      Vector(VX5ShaderParamObjLightDir))
                << "drawn with its own shader";
        else
            EXPECT_EQ(std::vector<float>(unset, unset + 4), Vector(VX5ShaderParamObjLightDir)) << "drawn with the pass's";
    }
}

// A brigade on the march shows a second, fainter figure with its column at its goal: for the player's side (every
// side under control-all), while selected or while the scene shows targets, and only under a move order.
struct TargetFigureCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // True puts the brigade in faction 0, false in faction 1.
    bool players;
    bool controlAll;
    bool selected;
    bool showTargets;
    // The command word of the order's type; null means that the brigade gets no order at all.
    const char* order;
    bool shown;
};

class RMCmdObjectMarkerTargetTest : public RMCmdObjectMarkersTest, public testing::WithParamInterface<TargetFigureCase>
{
};

TEST_P(RMCmdObjectMarkerTargetTest, ShouldShowTheFigureAndColumnAtTheGoalOfAMove)
{
    const TargetFigureCase& c = GetParam();
    RMBrigadeSceneParts parts(App(), 1.0f);
    RMSelfTypedBrigade& brigade = parts.Brigade(c.players ? 0 : 1, VX5Vector(20.0f, 30.0f), 0);
    // The cases count on this: only with the player in faction 0 is faction 1 the other side.
    ASSERT_EQ(0u, Game().GetPlayerFaction());
    Game().SetControlAll(c.controlAll);
    brigade.miniature.reset(parts.Mesh().CreateEntity());
    brigade.viewState = 2;
    brigade.viewLevel = 2;
    brigade.contentCounts[0] = 1;
    brigade.contentCounts[1] = 0;
    brigade.contentCounts[2] = 0;
    brigade.selected = c.selected ? 1 : 0;
    // Differs from the brigade's place in both coordinates, so that the two columns can be told
    // apart and a swap of axes would show.
    brigade.goalPos = VX5Vector(24.0f, 36.0f);
    const ScopedSampleGameStrings strings;
    const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
        App(), std::string("<article>Command_Move</article><command>") + (c.order != nullptr ? c.order : "move") +
                   "</command>");
    RMEntityCommandType type(App(), node.get());
    // Without an order the type is still built, from "move", but no command is given to the
    // brigade.
    if (c.order != nullptr)
    {
        brigade.SetCurrentCommand(new RMEntityCommand(&type));
        // The order points against the brigade's own facing of +y, so a goal figure turned by the
        // brigade's heading would fail the matrix check.
        brigade.currentCommand->SetTargetDir(VX5Vector(0.0f, -1.0f));
    }
    scene->SetStrategyMapBlend(1.0f);
    scene->SetShowingTargets(c.showTargets);
    brigade.GetRenderObjects(*scene);

    std::vector<const RMMarkerRecord*> markers;
    uint32_t figures = 0;
    for (const RenderObject& object : scene->GetRenderList(MarkerPass).GetObjects())
        if (object.callback == &RMCmdObject::DrawMarkerRenderObject)
            markers.push_back(RMMarkerRecordStore::Find(object.c));
        else
            ++figures;
    // Every item that is not a marker counts as a figure: the brigade's own, and one more at the
    // goal if the case shows it.
    ASSERT_EQ(c.shown ? 2u : 1u, figures) << c.name;
    ASSERT_EQ(c.shown ? 2u : 1u, markers.size()) << c.name;
    // Marker items add nothing here, so only the figures' copies are counted. The number stays 1
    // even where the goal's figure is shown.
    uint32_t copies = 0;
    for (const RenderObject& object : scene->GetRenderList(MarkerCopyPass).GetObjects())
        copies += object.callback == &RMCmdObject::DrawMarkerRenderObject ? 0 : 1;
    EXPECT_EQ(1u, copies) << c.name << ": the goal's figure has no copy";
    if (c.shown)
    {
        // The columns stand at pos and at the goal; the goal's at 0.3 of the figure's alpha, turned back by the
        // order's heading atan2(-1, 0) + pi.
        std::sort(markers.begin(), markers.end(),
                  [](const RMMarkerRecord* a, const RMMarkerRecord* b) { return a->world[12] < b->world[12]; });
        // Sorted by world x, which is map y, the column at the brigade comes first with 30 and the
        // one at the goal second with 36.
        EXPECT_FLOAT_EQ(30.0f, markers[0]->world[12]);
        EXPECT_FLOAT_EQ(36.0f, markers[1]->world[12]);
        EXPECT_FLOAT_EQ(24.0f, markers[1]->world[14]);
        // 0.3 x 255 = 76.5 goes up to 77, so the stored alpha is 77 / 255, about 0.302.
        EXPECT_NEAR(std::ceil(0.3f * 255.0f) / 255.0f, markers[1]->colour[3], 1e-6f);
        // The heading is -pi/2 + pi = pi/2, so the matrix turns back by -pi/2.
        const VX5Matrix back = VX5Matrix::RotationY(-std::atan2(-1.0f, 0.0f) - std::numbers::pi_v<float>);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR((&back.m[0][0])[i], markers[1]->objectSpace[i], 1e-5f) << "element " << i;
    }
    scene->ClearRenderLists();
    // The command was made with a pointer to the local type, which is destroyed before the
    // brigade's parts, so the brigade has to let go of it first.
    brigade.SetCurrentCommand(nullptr);
    Game().SetControlAll(false);
}

// The first two cases each meet one of the two conditions for showing, selection or shown targets,
// and "Unselected" meets neither. "OtherSide" meets both and still shows nothing because of its
// faction, which control-all then lifts. The last two fail by the order alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectMarkerTargetTest,
    testing::Values(TargetFigureCase{"SelectedPlayersMove", true, false, true, false, "move", true},
                    TargetFigureCase{"ShownTargets", true, false, false, true, "move", true},
                    TargetFigureCase{"Unselected", true, false, false, false, "move", false},
                    TargetFigureCase{"OtherSide", false, false, true, true, "move", false},
                    TargetFigureCase{"OtherSideUnderControlAll", false, true, true, false, "move", true},
                    TargetFigureCase{"AnotherOrder", true, false, true, false, "camp", false},
                    TargetFigureCase{"NoOrder", true, false, true, false, nullptr, false}),
    [](const testing::TestParamInfo<TargetFigureCase>& info) { return std::string(info.param.name); });

struct AlphaCase
{
    float alpha;
    // The expected alpha, a whole number of 255ths.
    float stored;
};

class RMCmdObjectMarkerAlphaTest : public RMCmdObjectMarkersTest, public testing::WithParamInterface<AlphaCase>
{
};

TEST_P(RMCmdObjectMarkerAlphaTest, ShouldRoundTheAlphaUpToAByte)
{
    // A single combat brigade, so that there is exactly one record to read.
    File(0, 1, 0, GetParam().alpha);
    const std::vector<const RMMarkerRecord*> records = Records(MarkerPass);
    ASSERT_EQ(1u, records.size());
    EXPECT_FLOAT_EQ(GetParam().stored, records[0]->colour[3]) << "alpha " << GetParam().alpha;
}

// A strategy map still fading in hands a negative alpha, a bright one more than 1: both stay within a byte.
INSTANTIATE_TEST_SUITE_P(Alphas, RMCmdObjectMarkerAlphaTest,
                         testing::Values(AlphaCase{0.5f, 128.0f / 255.0f}, AlphaCase{1.0f, 1.0f},
                                         AlphaCase{0.001f, 1.0f / 255.0f}, AlphaCase{0.0f, 0.0f},
                                         AlphaCase{-0.4f, 0.0f}, AlphaCase{1.7f, 1.0f}));

TEST_F(RMCmdObjectMarkersTest, ShouldFileNothingWithoutAMeshOrWithoutContents)
{
    // The mesh is still there in this call, so it is the empty counts alone that keep the list
    // empty.
    File(0, 0, 0);
    EXPECT_EQ(0u, scene->GetRenderList(MarkerPass).GetCount());
    // Now the counts are there and the mesh is not.
    Game().SetContentMarkerMesh(nullptr);
    File(1, 1, 1);
    EXPECT_EQ(0u, scene->GetRenderList(MarkerPass).GetCount());
    EXPECT_EQ(0u, scene->GetRenderList(MarkerCopyPass).GetCount());
    // No record may be made for a marker that is not filed, as no item would refer to it.
    EXPECT_EQ(0u, scene->GetMarkerRecords().GetCount());
}

TEST_F(RMCmdObjectMarkersTest, ShouldEmptyTheRecordsWithTheRenderListsAndForgetTheirReferences)
{
    File(1, 1, 1);
    // Copied out of the item, because the clearing below removes the item itself.
    const RenderRecord reference = scene->GetRenderList(MarkerPass).GetObjects().front().c;
    ASSERT_NE(nullptr, RMMarkerRecordStore::Find(reference));
    scene->ClearRenderLists();
    EXPECT_EQ(0u, scene->GetMarkerRecords().GetCount());
    // A reference can outlive its record: looking it up gives null and not a stale record, which
    // lets a late draw stop early.
    EXPECT_EQ(nullptr, RMMarkerRecordStore::Find(reference));
    // A reference that was never filled in counts as unknown as well.
    EXPECT_EQ(nullptr, RMMarkerRecordStore::Find(RenderRecord{}));
    // A draw through a forgotten reference draws nothing and sets nothing.
    RMCmdObject::DrawMarkerRenderObject(static_cast<RMCmdObject*>(holder.get()), Game().GetContentMarkerMesh(),
                                        nullptr, reference);
}

struct DrawCase
{
    // Used in failure messages only. The names hold spaces and commas, which a test name may not,
    // so the tests are named by index.
    const char* name;
    // Ends up as 1.0 or 0.0 in the second component of the tint.
    uint8_t fogHidden;
    // Goes unchanged into the first component of the tint.
    float hoverFade;
    // Whether the shader declares ObjLightDir; the draw works that parameter out only for a shader
    // that does.
    bool litShader;
};

class RMCmdObjectMarkerDrawTest : public RMCmdObjectMarkersTest, public testing::WithParamInterface<DrawCase>
{
};

TEST_P(RMCmdObjectMarkerDrawTest, ShouldSetTheMarkersParametersBeforeDrawing)
{
    const DrawCase& drawCase = GetParam();
    VX5ShaderManager& shaders = *App()->GetShaderManager();
    VX5Shader* shader = drawCase.litShader
                            ? Shader("lit marker.shd", "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant>")
                            : Shader("plain marker.shd", "<vertexconstant type=\"stringlist\">WorldViewProjMat, 0, 4</vertexconstant>");
    ASSERT_NE(nullptr, shader);
    const float light[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    shaders.SetVectorParam(VX5ShaderParamLightDir, light);
    // Filled with a marker value first, so that the plain shader's case can show that the draw did
    // not touch it.
    shaders.SetVectorParam(VX5ShaderParamObjLightDir, unset);
    holder->fogHidden = drawCase.fogHidden;
    holder->hoverFade = drawCase.hoverFade;

    RMMarkerRecord record;
    // The scaling comes first, so it does not stretch the translation: the last row stays 3, 0.5,
    // 7.
    const VX5Matrix world = VX5Matrix::Multiply(VX5Matrix::Scaling(2.0f, 1.0f, 2.0f),
                                                VX5Matrix::Translation(3.0f, 0.5f, 7.0f));
    const VX5Matrix objectSpace = VX5Matrix::RotationY(1.0f);
    std::copy(&world.m[0][0], &world.m[0][0] + 16, record.world);
    std::copy(&objectSpace.m[0][0], &objectSpace.m[0][0] + 16, record.objectSpace);
    // Four different components, so that a wrong order or a dropped alpha would show in the
    // diffuse parameter.
    const float colour[4] = {1.0f, 234.0f / 255.0f, 119.0f / 255.0f, 128.0f / 255.0f};
    std::copy(colour, colour + 4, record.colour);
    holder->DrawMarker(Game().GetContentMarkerMesh(), shader, record);

    // For the fog-hidden and hovered case this is 0.75, 1, 0, 0.
    EXPECT_EQ(std::vector<float>({drawCase.hoverFade, drawCase.fogHidden != 0 ? 1.0f : 0.0f, 0.0f, 0.0f}),
              Vector(VX5ShaderParamTint))
        << drawCase.name;
    EXPECT_EQ(std::vector<float>(colour, colour + 4), Vector(VX5ShaderParamDiffuse)) << drawCase.name;
    float* worldParam = nullptr;
    ASSERT_TRUE(shaders.AccessMatrixParam(VX5ShaderParamWorldMat, worldParam));
    // The shader parameter holds the matrix transposed: the translation sits in elements 3, 7 and
    // 11 instead of 12, 13 and 14.
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], worldParam[i]) << drawCase.name << " element " << i;
    // The draw also places the mesh itself, which is one object shared by the markers, so it must
    // be set again for each of them.
    EXPECT_EQ(world.m[3][0], Game().GetContentMarkerMesh()->GetWorldMatrix().m[3][0]) << drawCase.name;
    const std::vector<float> objectLight = Vector(VX5ShaderParamObjLightDir);
    if (drawCase.litShader)
    {
        // The light's row vector (1, 0, 0, 0) picks the object-space matrix's first row.
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(objectSpace.m[0][i], objectLight[i]) << drawCase.name << " component " << i;
    }
    else
        EXPECT_EQ(std::vector<float>(unset, unset + 4), objectLight) << drawCase.name;
}

INSTANTIATE_TEST_SUITE_P(Objects, RMCmdObjectMarkerDrawTest,
                         testing::Values(DrawCase{"seen, plain shader", 0, 0.0f, false},
                                         DrawCase{"fog-hidden and hovered", 1, 0.75f, false},
                                         DrawCase{"lit shader", 0, 0.25f, true}),
                         [](const testing::TestParamInfo<DrawCase>& info)
                         { return std::to_string(info.index); });

// The rules file names the content marker mesh; the sample's own marker is defined from its file.
class RMCmdObjectMarkerMeshRules : public RMLoadingFixture
{
protected:
    RMCmdObjectMarkerMeshRules()
    {
        AttachHeadlessRendering(*App(), 64, 48);
        VX5XMLTree definition;
        definition.LoadFile((SampleGameDir() / "Resources/Entities/meshes/content marker.xnt").wstring());
        VX5EntitySpec spec;
        App()->GetEntityManager()->DefineTypeFromElement(definition, spec);
        // A type that exists but is no mesh, for the case in which the rules name the wrong kind.
        DefineType("brigade", "banner");
    }
    ~RMCmdObjectMarkerMeshRules() override { Game().SetContentMarkerMesh(nullptr); }
    // Takes the class and the type name with a comma between them, and wraps them as the rules
    // file writes the key.
    static std::string Key(const std::string& spec)
    {
        return "<contentmarkerent type=\"stringlist\">" + spec + "</contentmarkerent>";
    }
};

TEST_F(RMCmdObjectMarkerMeshRules, ShouldMakeTheMeshTheRulesNameAndNoneForAnUnknownOrNonMeshType)
{
    WriteGlobals(Key("objectmesh, contentmarker"));
    ASSERT_EQ(1u, Game().LoadGlobals());
    VX5EntityMesh* made = Game().GetContentMarkerMesh();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("contentmarker", made->GetType()->GetSpec().typeName);
    // A reload without the key keeps the mesh there is.
    WriteGlobals("");
    ASSERT_EQ(1u, Game().LoadGlobals());
    // The same pointer as before: a missing key does not even rebuild the mesh.
    EXPECT_EQ(made, Game().GetContentMarkerMesh());
    // One type is not defined at all, the other is defined but not a mesh. A key that names either
    // leaves the game without a mesh, unlike a missing key.
    for (const char* missing : {"objectmesh, nosuchmarker", "brigade, banner"})
    {
        WriteGlobals(Key(missing));
        // The load still reports 1, so a marker type that cannot be used does not make the rules
        // file fail.
        ASSERT_EQ(1u, Game().LoadGlobals()) << missing;
        EXPECT_EQ(nullptr, Game().GetContentMarkerMesh()) << missing;
    }
}

TEST_F(RMCmdObjectMarkerMeshRules, ShouldNameTheSampleMarkerInTheSampleRules)
{
    // The search is for the exact text, spaces included, so writing the key differently in the
    // sample file fails here even if it would load.
    const std::string rules = ReadWholeFile(SampleGameDir() / "Resources/data/globals.xnt");
    EXPECT_NE(std::string::npos, rules.find(Key("objectmesh, contentmarker"))) << "the sample rules file";
}

TEST_F(RMCmdObjectMarkerMeshRules, ShouldShipTheMarkersOwnShadersInTheSampleShaderFolder)
{
    // The path leaves the sample game's folder for the packs beside it, where the shaders lie as
    // plain files that can be searched as text.
    const auto folder = SampleGameDir() / "../packs/Resources/shaders.vxa/resources/shaders";
    for (const char* file : {RMMarkerRecordStore::ContentMarkerShaderFile, RMMarkerRecordStore::ContentMarkerShadowShaderFile})
        EXPECT_NE(std::string::npos, ReadWholeFile(folder / file).find("Diffuse")) << file << " takes the marker's colour";
}
} // namespace
