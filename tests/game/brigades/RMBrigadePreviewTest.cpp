// Tests of a brigade's preview of an aimed command: the target's ground for its medium, the drag away from the click, the rotation about the pivot, and the outline batch cut where the staging arrays end.
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// A scene made by code whose mouse point the tests place.
class PreviewScene : public RMEntityWorldScene
{
public:
    explicit PreviewScene(VX5App* application) : RMEntityWorldScene(application) {}
    // Writes the map point under the mouse directly, so that a test can aim without a cursor or a
    // camera ray.
    void SetMouse(const VX5Vector& point) { mouseMap.mapPoint = point; }
};

/*
 Land below y = 17 and water above it over the patch grid; brigades of faction 0 (the player's)
 of types of their own, a line formation of 12 facing +y; the command types "move" (with paths)
 and "formationrotate".
*/
class RMBrigadePreviewTest : public RMUnitFixture
{
protected:
    RMBrigadePreviewTest()
    {
        // A fixed seed makes whatever draws from rand() repeat from run to run.
        std::srand(7);
        // The two boxes meet at y = 17 and end at 34.56. In the tests below y = 5 to 9 is
        // therefore land, y = 25 and 30 are water, and (80, 80) lies in neither.
        Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 34.56f, 17.0f);
        Box(2, RMPathRegion::FlagWater, 0.0f, 17.0f, 34.56f, 34.56f);
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        static const char* const names[] = {"Command_Preview"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        // Static, so the prototype outlives each fixture that sets up the command entities with
        // it.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        // Of the two command types only this one carries usespath; the tests of path requests aim
        // it.
        RMDefineCommandType(*App(), RMCommandDefinition("move", "move", "Command_Preview", "<usespath>true</usespath>"));
        RMDefineCommandType(*App(), RMCommandDefinition("formationrotate", "formationrotate", "Command_Preview"));
        m_scene = std::make_unique<PreviewScene>(App());
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
    }
    // The brigades belong to the base fixture and would otherwise be destroyed after this class's
    // members. Their types hold a raw pointer to m_line, so they are dropped here while it still
    // exists, after the commands aimed with them.
    ~RMBrigadePreviewTest() override
    {
        m_commands.clear();
        m_brigades.clear();
    }

    // Makes a brigade of twelve that stands at its goal and faces +y. The type is filled in before
    // the units are made from it, and the brigade is cached last. goalDir is not set here, so a
    // test that depends on the goal's facing sets it itself.
    RMSelfTypedBrigade& LineBrigade(const VX5Vector& at, bool water = false)
    {
        RMSelfTypedBrigade& brigade = Brigade(0);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{&Type(), 0, 0, 1.0f}};
        // The type does not own the formation: m_line does. The slot has to agree with
        // defaultformation below.
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        // Decides which ground the preview accepts: water for a fleet, land for a foot brigade.
        type.waterunit = water;
        brigade.SetPosition(at);
        brigade.goalPos = at;
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.InitUnits();
        brigade.RecruitUnits(12);
        brigade.Cache();
        return brigade;
    }
    // Makes a command that starts out facing +y, which is what the tests see when the preview
    // leaves the aim alone. The fixture keeps it until the end; the reference stays valid when the
    // vector grows, since the vector holds pointers.
    RMEntityCommand& Command(const std::string& type, const VX5Vector& point, bool chosen)
    {
        m_commands.push_back(RMEntityCommand::CreateCommand(App(), type, nullptr, point, VX5Vector(0.0f, 1.0f), chosen));
        return *m_commands.back();
    }

    // Declared before m_line and so destroyed after it: the formation type is made from this
    // definition.
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::unique_ptr<PreviewScene> m_scene;
    std::vector<std::unique_ptr<RMEntityCommand>> m_commands;
};

TEST_F(RMBrigadePreviewTest, ShouldRefuseATargetOnGroundTheBrigadeCannotStandOn)
{
    struct Case
    {
        bool water;
        VX5Vector at;
        VX5Vector target;
        uint32_t error;
    };
    // Ground of the wrong medium and ground outside both regions give the same error 1. The water
    // cases mirror the land ones, so (20, 8) is accepted for foot and refused for a ship.
    for (const Case& c : {Case{false, VX5Vector(10.0f, 5.0f), VX5Vector(20.0f, 8.0f), 0u},
                          Case{false, VX5Vector(10.0f, 5.0f), VX5Vector(20.0f, 25.0f), 1u},
                          Case{false, VX5Vector(10.0f, 5.0f), VX5Vector(80.0f, 80.0f), 1u},
                          Case{true, VX5Vector(10.0f, 25.0f), VX5Vector(20.0f, 30.0f), 0u},
                          Case{true, VX5Vector(10.0f, 25.0f), VX5Vector(20.0f, 8.0f), 1u}})
    {
        RMSelfTypedBrigade& brigade = LineBrigade(c.at, c.water);
        RMEntityCommand& move = Command("move", c.target, true);
        // The call returns true for a refused target too; the refusal is only in the command's
        // error.
        EXPECT_TRUE(brigade.PreviewCommand(*m_scene, &move, 1.0f));
        EXPECT_EQ(c.error, move.GetError()) << (c.water ? "ship to " : "foot to ") << c.target.x << ", "
                                            << c.target.y;
    }
}

TEST_F(RMBrigadePreviewTest, ShouldKeepAnEarlierErrorOfTheCommand)
{
    RMSelfTypedBrigade& brigade = LineBrigade(VX5Vector(10.0f, 5.0f));
    RMEntityCommand& move = Command("move", VX5Vector(20.0f, 25.0f), true);
    // The target (20, 25) is water and would give error 1 to a foot brigade. The number set here
    // has to survive, so that the first reason found is the one reported.
    move.SetError(43);
    EXPECT_TRUE(brigade.PreviewCommand(*m_scene, &move, 1.0f));
    EXPECT_EQ(43u, move.GetError());
    // Without a command there is nothing to preview, and that still counts as success.
    EXPECT_TRUE(brigade.PreviewCommand(*m_scene, nullptr, 1.0f));
}

// The cursor of a headless run stays at (0, 0): the click point says how far it went.
TEST_F(RMBrigadePreviewTest, ShouldAimAtTheMouseOnlyOnceTheCursorLeftTheClick)
{
    struct Case
    {
        VX5Vector click;
        bool drags;
    };
    // The distance from the cursor to the click is compared with 0.05: 0.049 and 0.0499 stay,
    // 0.051 drags, and (-0.3, 0.2) is 0.36 away.
    for (const Case& c : {Case{VX5Vector(0.049f, 0.0f), false}, Case{VX5Vector(0.0f, 0.0499f), false},
                          Case{VX5Vector(0.0f, 0.051f), true}, Case{VX5Vector(-0.3f, 0.2f), true}})
    {
        RMSelfTypedBrigade& brigade = LineBrigade(VX5Vector(10.0f, 5.0f));
        RMEntityCommand& move = Command("move", VX5Vector(20.0f, 8.0f), true);
        move.SetVariable(Variable::VariableClickGuiPos, VariableData::FromFloats(c.click.x, c.click.y));
        // The mouse is 3 along +x from the target (20, 8), so a drag turns the aim from the
        // initial (0, 1) to (1, 0).
        m_scene->SetMouse(VX5Vector(23.0f, 8.0f));
        brigade.PreviewCommand(*m_scene, &move, 1.0f);
        VariableData drag;
        // The variable's presence is the sign of a drag; its content is not looked at.
        EXPECT_EQ(c.drags, move.FindVariable(Variable::VariableDrag, drag)) << c.click.x << ", " << c.click.y;
        const VX5Vector expected = c.drags ? VX5Vector(1.0f, 0.0f) : VX5Vector(0.0f, 1.0f);
        EXPECT_NEAR(expected.x, move.GetTargetDir().x, 1e-5f);
        EXPECT_NEAR(expected.y, move.GetTargetDir().y, 1e-5f);
    }
}

TEST_F(RMBrigadePreviewTest, ShouldRotateAboutTheMiddleOfTheFormationAndKeepTheFacingNearIt)
{
    RMSelfTypedBrigade& brigade = LineBrigade(VX5Vector(10.0f, 5.0f));
    // The pivot is read from the LocalTarget formation, which this lays out first.
    brigade.ResetTargetFormations(false);
    const float length = brigade.GetPreviewFormation()->GetLength();
    VX5Vector pivot;
    // Formation positions count from the middle of the front, so half a length back is the middle
    // of the whole formation.
    brigade.GetFormationPos(pivot, RMFormationManager::LocalTarget, 0, -0.5f * length, 0.0f, nullptr, nullptr);
    struct Case
    {
        VX5Vector mouse;
        VX5Vector aim;
    };
    // The first mouse point is 0.71 from the pivot, inside the radius of 1, and keeps +y. The
    // other two are 5 and 4 away and set the facing towards themselves.
    for (const Case& c : {Case{pivot + VX5Vector(0.5f, 0.5f), VX5Vector(0.0f, 1.0f)},
                          Case{pivot + VX5Vector(5.0f, 0.0f), VX5Vector(1.0f, 0.0f)},
                          Case{pivot + VX5Vector(0.0f, -4.0f), VX5Vector(0.0f, -1.0f)}})
    {
        RMEntityCommand& rotate = Command("formationrotate", VX5Vector(), false);
        m_scene->SetMouse(c.mouse);
        brigade.PreviewCommand(*m_scene, &rotate, 0.0f);
        EXPECT_NEAR(c.aim.x, rotate.GetTargetDir().x, 1e-4f) << c.mouse.x << ", " << c.mouse.y;
        EXPECT_NEAR(c.aim.y, rotate.GetTargetDir().y, 1e-4f) << c.mouse.x << ", " << c.mouse.y;
        // The target offset is the middle of the front after the turn, half a length ahead of the
        // pivot along the new facing. The formation thus turns about its own middle: an aim of +y
        // gives back the place where it already stands, +x puts the front at pivot + (length / 2,
        // 0).
        const VX5Vector middle = pivot + c.aim * (0.5f * length);
        EXPECT_NEAR(middle.x, rotate.GetTargetOffset().x, 1e-3f);
        EXPECT_NEAR(middle.y, rotate.GetTargetOffset().y, 1e-3f);
        // A rotation is given by its offset and facing alone and is tied to no object.
        EXPECT_FALSE(rotate.GetTarget().IsValid());
    }
}

// The staging arrays hold 3000 vertices: an outline that does not fit is cut where they end,
// and what was written still counts as drawn.
TEST_F(RMBrigadePreviewTest, ShouldCutTheAimedOutlineWhereTheStagingArraysEnd)
{
    RMSelfTypedBrigade& brigade = LineBrigade(VX5Vector(10.0f, 5.0f));
    brigade.ResetTargetFormations(false);
    RMEntityCommand& move = Command("move", VX5Vector(20.0f, 8.0f), true);
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    struct Case
    {
        uint32_t alreadyWritten;
        bool fits;
    };
    // The second case leaves room for 10 vertices, two rows of four and a remainder; the third
    // leaves 3, less than one row.
    for (const Case& c : {Case{0u, true}, Case{RMBrigade::OutlineVertexLimit - 10u, false},
                          Case{RMBrigade::OutlineVertexLimit - 3u, false}})
    {
        RMBrigade::OutlineWriter writer{staging.vertices.data(), RMBrigade::OutlineVertexLimit, staging.indices.data(),
                                        RMBrigade::OutlineIndexLimit};
        // Starts the count as if outlines of other brigades already filled the batch. The indices
        // written now have to count on from there.
        writer.vertexCount = c.alreadyWritten;
        EXPECT_TRUE(brigade.FillCommandOutlines(writer, move)) << c.alreadyWritten;
        EXPECT_LE(writer.vertexCount, RMBrigade::OutlineVertexLimit);
        if (c.fits)
            EXPECT_GT(writer.vertexCount, 4u);
        // The staging arrays are shared and may still hold vertices of an earlier outline. An
        // index past the written count would draw those, so a cut outline must not leave one
        // behind.
        for (uint32_t index = 0; index < writer.indexCount; ++index)
            ASSERT_LT(staging.indices[index], writer.vertexCount) << "index " << index;
    }
}
// A brigade dragged next to a line outlines only the marker on the side of the line it would join,
// along that line's edge; without a line to join it outlines its own formation at the aim.
TEST_F(RMBrigadePreviewTest, ShouldOutlineTheJoinMarkerOnTheCandidatesSideWhileALineIsThereToJoin)
{
    RMSelfTypedBrigade& dragged = LineBrigade(VX5Vector(10.0f, 5.0f));
    RMSelfTypedBrigade& line = LineBrigade(VX5Vector(20.0f, 5.0f));
    // The line stands at its goal, facing +y.
    line.goalDir = line.dir;
    // The goal's facing is set before this call, because the target formation that the marker runs
    // along is laid out from the goal.
    dragged.ResetTargetFormations(false);
    line.ResetTargetFormations(false);
    RMEntityCommand& move = Command("move", VX5Vector(27.0f, 5.0f), true);
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    const float halfWidth = 0.5f * line.GetFormation(RMFormationManager::Preview)->GetWidth();
    for (const bool joining : {true, false})
    {
        SCOPED_TRACE(joining ? "a line to join" : "none");
        if (joining)
        {
            // These globals stand in for what a drag beside the line would have found: which line,
            // on which side, and how far along it.
            g_joinCandidate = line.gameListLink;
            g_joinSide = RMFormationManager::right;
            g_joinOffset = 0.0f;
        }
        RMBrigade::OutlineWriter writer{staging.vertices.data(), RMBrigade::OutlineVertexLimit,
                                        staging.indices.data(), RMBrigade::OutlineIndexLimit};
        EXPECT_TRUE(dragged.FillCommandOutlines(writer, move));
        // Cleared straight after the fill and ahead of the assertions, since a failed ASSERT
        // leaves the function and would pass the candidate on to later tests.
        g_joinCandidate = RMBrigade::Link();
        if (!joining)
        {
            // The formation's own band: four vertices a row.
            EXPECT_GT(writer.vertexCount, 8u);
            EXPECT_EQ(0u, writer.vertexCount % 4);
            continue;
        }
        // Four sections of two, the strip along the line's flank 0.25 outward, three quads.
        ASSERT_EQ(8u, writer.vertexCount);
        // Three quads of two triangles each: 3 * 6 = 18.
        EXPECT_EQ(18u, writer.indexCount);
        for (uint32_t i = 0; i < writer.vertexCount; ++i)
        {
            // A vertex keeps map x in z, and the line's middle is at x = 20, so this is the
            // distance sideways from the middle of the line.
            const float across = std::fabs(staging.vertices[i].z - 20.0f);
            EXPECT_GE(across, halfWidth - 1e-3f) << "vertex " << i;
            EXPECT_LE(across, halfWidth + 0.25f + 1e-3f) << "vertex " << i;
        }
    }
}

TEST_F(RMBrigadePreviewTest, ShouldAskForAPreviewPathOnlyOnceThePointerRestedAndTheWayIsNotAShortHop)
{
    struct Case
    {
        VX5Vector target;
        float hold;
        bool requested;
    };
    const VX5Vector at(10.0f, 5.0f);
    // The hold has to exceed 0.1; exactly 0.1 is not enough. The last target is only 0.07 from the
    // brigade, so a long hold asks for no path either.
    for (const Case& c : {Case{VX5Vector(20.0f, 8.0f), 0.05f, false}, Case{VX5Vector(20.0f, 8.0f), 0.1f, false},
                          Case{VX5Vector(20.0f, 8.0f), 0.2f, true}, Case{VX5Vector(10.05f, 5.05f), 0.2f, false}})
    {
        RMSelfTypedBrigade& brigade = LineBrigade(at);
        RMEntityCommand& move = Command("move", c.target, true);
        brigade.PreviewCommand(*m_scene, &move, c.hold);
        // A command can be aimed for several brigades, so its requests are filed under the
        // brigade's id.
        EXPECT_EQ(c.requested, move.HasPathRequests(static_cast<int32_t>(brigade.GetID())))
            << c.target.x << ", " << c.target.y << " after " << c.hold;
        // Neither a path not yet asked for nor one still being searched refuses the command.
        EXPECT_EQ(0u, move.GetError());
    }
}

// A request is searched once per aim: kept while the aim holds, made anew when it moves, and a
// failed one refuses the command.
TEST_F(RMBrigadePreviewTest, ShouldKeepThePreviewPathWhileTheAimHoldsAndReportAFailedOne)
{
    RMSelfTypedBrigade& brigade = LineBrigade(VX5Vector(10.0f, 5.0f));
    const auto key = static_cast<int32_t>(brigade.GetID());
    RMEntityCommand& move = Command("move", VX5Vector(20.0f, 8.0f), true);
    brigade.PreviewCommand(*m_scene, &move, 1.0f);
    ASSERT_EQ(1u, move.GetPathRequests(key).size());
    // Kept only to compare addresses. It is not followed later, as the request may be gone once
    // the aim has moved.
    RMPathRequest* first = move.GetPathRequests(key).front();
    brigade.PreviewCommand(*m_scene, &move, 1.0f);
    ASSERT_EQ(1u, move.GetPathRequests(key).size());
    EXPECT_EQ(first, move.GetPathRequests(key).front()) << "the same aim keeps its request";

    move.SetTargetOffset(VX5Vector(22.0f, 9.0f));
    brigade.PreviewCommand(*m_scene, &move, 1.0f);
    // Still one request: the new one replaces the old instead of joining it.
    ASSERT_EQ(1u, move.GetPathRequests(key).size());
    EXPECT_EQ(VX5Vector(22.0f, 9.0f), move.GetPathRequests(key).front()->GetEndPoint()) << "a new aim asks again";

    // Ends the search by hand without a path. The target (22, 9) is on land, so the error 4 read
    // below comes from the path and not from the ground, which would give 1.
    move.GetPathRequests(key).front()->Finish(true, nullptr);
    brigade.PreviewCommand(*m_scene, &move, 1.0f);
    EXPECT_EQ(4u, move.GetError());
}
} // namespace

namespace
{
// One triangle stands for the content marker: only the filed columns are looked at.
const char* const PreviewMarkerMesh =
    "<entity><class>objectmesh</class><type>marker</type><numfaces>1</numfaces>"
    "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
    "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>";

// On the strategy map the preview shows the brigade's figure and the column of the brigades it holds where
// the order puts it: faintly for an aimed move (with a figure and a facing of unit length), fully for a
// single brigade dragged.
struct FootprintCase
{
    const char* name;
    // 0 is the 3D view and 1 the full strategy map; the preview starts to show above 0.5.
    float blend;
    bool hasMiniature;
    // The facing given to the command; a zero vector stands for an aim without a facing.
    VX5Vector aim;
    bool dragging;
    // How many brigades are selected; a drag shows the column only for a single one.
    uint32_t selected;
    // The expected opacity, where 0 means that nothing at all is filed.
    float alpha;
};

class RMBrigadePreviewFootprintTest : public RMBrigadePreviewTest, public testing::WithParamInterface<FootprintCase>
{
};

TEST_P(RMBrigadePreviewFootprintTest, ShouldFileTheColumnAtTheTargetOfTheOrder)
{
    const FootprintCase& c = GetParam();
    const ParsedDefinition definition = ParseDefinition(App(), PreviewMarkerMesh);
    VX5EntityObjectMeshType meshType(App(), definition.definition);
    // The mesh type lives on this function's stack, so every entity made from it has to be gone
    // before the function returns; the last lines see to that.
    meshType.IncrementUseCount();
    Game().SetContentMarkerMesh(std::unique_ptr<VX5EntityBase>(meshType.CreateEntity()));
    std::vector<RMSelfTypedBrigade*> brigades;
    for (uint32_t i = 0; i < c.selected; ++i)
        brigades.push_back(&LineBrigade(VX5Vector(10.0f + 3.0f * static_cast<float>(i), 5.0f)));
    RMSelfTypedBrigade& brigade = *brigades.front();
    RMGame::CmdLinkList selection;
    for (RMSelfTypedBrigade* each : brigades)
        selection.push_back(each->GetGameListLink());
    Game().Select(selection, false, false);
    // The dragged cases depend on this count, so a selection that did not take would make them
    // meaningless.
    ASSERT_EQ(c.selected, Game().CountSelected(RMWorldObject::KindBrigade));
    // One held brigade in one slot gives exactly one marker, and its load sets the height checked
    // below.
    brigade.contentCounts[0] = 1;
    brigade.contentCounts[1] = 0;
    brigade.contentCounts[2] = 0;
    if (c.hasMiniature)
        brigade.miniature.reset(meshType.CreateEntity());
    RMEntityCommand& move = Command("move", VX5Vector(20.0f, 8.0f), true);
    move.SetTargetDir(c.aim);
    if (c.dragging)
    {
        m_scene->GetMouseAction().mode = RMEntityWorldScene::ActionMoveBrigade;
        m_scene->GetMouseAction().dragState = RMEntityWorldScene::PressDragging;
    }
    m_scene->SetStrategyMapBlend(c.blend);
    // Empties the lists first, so that the counts below hold only what this preview files.
    m_scene->ClearRenderLists();

    brigade.PreviewCommand(*m_scene, &move, 1.0f);

    const RMMarkerRecordStore& records = m_scene->GetMarkerRecords();
    if (c.alpha <= 0.0f)
        EXPECT_EQ(0u, records.GetCount()) << c.name;
    else
    {
        // Each mesh is filed once for pass 23 and once for pass 24. With a figure that makes 2 + 2
        // = 4 records and two entries a pass, without one 2 records and one entry a pass.
        const size_t figures = c.hasMiniature ? 2u : 0u;
        ASSERT_EQ(figures + 2u, records.GetCount())
            << c.name << ": the figure and one marker, each in both passes";
        for (const uint32_t pass : {23u, 24u})
            EXPECT_EQ(c.hasMiniature ? 2u : 1u, m_scene->GetRenderList(pass).GetCount())
                << c.name << " pass " << pass;
        // The figure turned half a turn beyond the facing, standing at the order's target point
        // (map (20, 8) is world (8, e, 20)) as high as its load of one brigade lifts it, at the alpha.
        // A dragged brigade keeps its own facing, +y.
        const VX5Vector facing = c.dragging ? VX5Vector(0.0f, 1.0f) : c.aim;
        // For a facing of (1, 0) the turn is 0 + pi and world[0] is -1; for (0, 1) it is 3 pi / 2,
        // so world[0] is 0 and world[8] is -1.
        const float turn = std::atan2(facing.y, facing.x) + 3.14159265f;
        for (size_t i = 0; i < figures; ++i)
        {
            const RMMarkerRecord& figure = records.Get(i);
            EXPECT_NEAR(std::cos(turn), figure.world[0], 1e-5f) << c.name;
            EXPECT_NEAR(std::sin(turn), figure.world[8], 1e-5f) << c.name;
            EXPECT_NEAR(-std::sin(turn), figure.objectSpace[8], 1e-5f) << c.name << ": the inverse turn";
            EXPECT_FLOAT_EQ(8.0f, figure.world[12]) << c.name;
            EXPECT_NEAR(0.6f - 0.288f, figure.world[13], 1e-5f) << c.name;
            EXPECT_FLOAT_EQ(20.0f, figure.world[14]) << c.name;
            EXPECT_FLOAT_EQ(c.alpha, figure.colour[3]) << c.name;
        }
        // The figure's records come first, so the marker's first record follows at index 2, or at
        // 0 when there is no figure.
        const RMMarkerRecord& marker = records.Get(figures);
        // The ring as wide as the figure's radius, turned with it.
        EXPECT_NEAR(brigade.GetType()->miniatureradius * std::cos(turn), marker.world[0], 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(8.0f, marker.world[12]) << c.name;
        EXPECT_FLOAT_EQ(20.0f, marker.world[14]) << c.name;
        // The marker's alpha is rounded up to a whole 255th, unlike the figure's: 0.3 * 255 = 76.5
        // becomes 77 / 255 = 0.302. Comparing it with the plain alpha would fail at this
        // tolerance.
        EXPECT_NEAR(std::ceil(c.alpha * 255.0f) / 255.0f, marker.colour[3], 1e-6f) << c.name;
    }
    m_scene->ClearRenderLists();
    Game().ClearSelection();
    // The figures and the marker mesh are released here, while the mesh type they were made from
    // still exists.
    for (RMSelfTypedBrigade* each : brigades)
        each->miniature.reset();
    Game().SetContentMarkerMesh(nullptr);
}

// The alphas follow 2 * blend - 1, held at 0 from below, times 0.3 for an aimed move: 0.75 gives
// 0.5 when dragged and 0.15 when aimed, and 0.25 gives nothing. An aimed move without a figure
// files no marker either, while a dragged brigade without one still shows its marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadePreviewFootprintTest,
    testing::Values(FootprintCase{"AimedOnTheMap", 1.0f, true, VX5Vector(1.0f, 0.0f), false, 1, 0.3f},
                    FootprintCase{"AimedHalfwayIn", 0.75f, true, VX5Vector(0.0f, 1.0f), false, 1, 0.15f},
                    FootprintCase{"AimedAtTheHalfwayBlend", 0.5f, true, VX5Vector(1.0f, 0.0f), false, 1,
                                  0.0f},
                    FootprintCase{"AimedWithoutAFigure", 1.0f, false, VX5Vector(1.0f, 0.0f), false, 1, 0.0f},
                    FootprintCase{"DraggedWithoutAFigure", 1.0f, false, VX5Vector(1.0f, 0.0f), true, 1, 1.0f},
                    FootprintCase{"AimedWithoutAFacing", 1.0f, true, VX5Vector(0.0f, 0.0f), false, 1, 0.0f},
                    FootprintCase{"DraggedAlone", 0.75f, true, VX5Vector(1.0f, 0.0f), true, 1, 0.5f},
                    FootprintCase{"DraggedInThe3DView", 0.25f, true, VX5Vector(1.0f, 0.0f), true, 1, 0.0f},
                    FootprintCase{"DraggedWithAnother", 1.0f, true, VX5Vector(1.0f, 0.0f), true, 2, 0.0f}),
    [](const testing::TestParamInfo<FootprintCase>& info) { return std::string(info.param.name); });
} // namespace
