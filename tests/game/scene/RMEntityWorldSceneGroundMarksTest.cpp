// Tests of the blend to the strategy map and of what is painted on the ground on the headless device:
// the blend and miniature factors, the strategy map's steps, the rotated ring quads and the atlas,
// the selection rings and their room rule, the formation frames and handles, the roads of the trade
// routes, the strategy-map squares and the blood decals by age and in batches.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityShrineType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMBloodDecal.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// The scene with its staging buffer open to the tests.
class MarksScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::mouseAction;
    using RMEntityWorldScene::mouseOverWorld;
    using RMEntityWorldScene::QuadStagingBuffer;
    using RMEntityWorldScene::RMEntityWorldScene;

    // Lists the routes as the visible trade routes of the frame.
    void ListRoutes(const std::vector<RMTradeRoute*>& routes, RMGame& game)
    {
        // The list is written to the buffer that tradeRouteBuffers[0] selects at the moment of the
        // call. Its count goes back to nought first, so a second call replaces the routes instead
        // of adding to them.
        const uint32_t current = tradeRouteBuffers[0];
        tradeRouteCounts[current] = 0;
        // The walk goes over the game's own route list because the scene stores tracked iterators
        // made from that list, not plain pointers. The stored order is therefore the game's, not
        // the argument's, and a route that the game does not list is left out.
        for (auto it = game.GetTradeRoutes().begin(); it != game.GetTradeRoutes().end(); ++it)
            if (std::find(routes.begin(), routes.end(), *it) != routes.end())
                tradeRoutes[current][tradeRouteCounts[current]++] = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(it);
    }
};

// What the miniatures' callback saw: the record's first value and the shader.
struct DrawnMiniature
{
    uint32_t tag;
    VX5Shader* shader;
};
// Kept at namespace scope because the render callback is a plain function with no fixture to write
// to. The fixture empties it before and after each test so that records do not leak from one to
// the next.
std::vector<DrawnMiniature> drawnMiniatures;

// Stands in for a miniature's draw: it issues no device call and notes only which record came with
// which shader, in the order of the calls.
void RecordMiniature(void*, VX5EntityMesh*, VX5Shader* shader, const RenderRecord& c)
{
    drawnMiniatures.push_back({c.values[0], shader});
}

// A ready world scene under the root window of a running game on the headless display, its camera
// 40 up over map (100, 100) looking ahead at the ground.
class RMWorldSceneGroundMarksTest : public RMWorldSceneDisplayFixture
{
protected:
    // The order matters: the display and game are prepared first, then the scene is made, hung
    // under the root window and given its resources. The two rule colours come last, and the
    // expected vertex colours below rest on them.
    void SetUp() override
    {
        drawnMiniatures.clear();
        PrepareWorldScene({"GUIBasic.shd"});
        // A failed ASSERT inside a helper leaves only that helper, so the failure has to be looked
        // for here. Otherwise the set-up would go on with a half-prepared application.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        PrepareGameAhead();
        if (HasFatalFailure())
            return;
        // m_scene stays a plain pointer for the tests to use. The scene is handed to the root
        // window as a child, and the fixture does not delete it.
        m_scene = new MarksScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId)));
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, "world", 0.0f));
        ASSERT_TRUE(m_scene->CacheResources());
        // Entry 0 packs to 0xFF00FF00 and marks what is the player's; entry 1 packs to 0xFFFF0000
        // and marks what is not. The tests compare the vertices with these packed values.
        g_ruleColours[0] = VX5Colour(0.0f, 1.0f, 0.0f, 1.0f);
        g_ruleColours[1] = VX5Colour(1.0f, 0.0f, 0.0f, 1.0f);
    }
    // Puts back the state that outlives one test: the recorded miniatures, the static ring angle
    // and the rules with their colours. The selection is emptied while the cities it may refer to
    // still exist.
    void TearDown() override
    {
        drawnMiniatures.clear();
        RMCmdObject::SetRingAngle(0.0f);
        Game().GetSelection().clear();
        // The register lets go of the cities before they go.
        for (auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        RMResetGameRules();
    }

    MarksScene& Scene() const { return *m_scene; }
    PlatformGraphicsCallLog& CallLog() const
    {
        // The cast holds because these tests run on the headless device, which writes its calls
        // down as text instead of drawing.
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    // The primitive counts of the indexed draws since the log was cleared.
    std::vector<uint32_t> DrawnTriangles() const
    {
        std::vector<uint32_t> counts;
        // Matching the prefix at position 0 keeps out the plain DrawPrimitive calls. The count is
        // the last word of the text, so whatever follows the last space is parsed as a number.
        for (const std::string& text : CallLog().GetTexts())
            if (text.rfind("DrawIndexedPrimitive ", 0) == 0)
                counts.push_back(static_cast<uint32_t>(std::stoul(text.substr(text.rfind(' ') + 1))));
        return counts;
    }
    // A city at the map point, listed with the map's objects, of the faction.
    RMCity& AddCity(const VX5Vector& point, int32_t faction)
    {
        // The city is held by pointer, so the returned reference stays good when the vector grows
        // with later cities.
        m_cities.push_back(std::make_unique<RMCity>(App()));
        RMCity& city = *m_cities.back();
        // The size is read after the city was pushed, so the first city gets id 1001. The id has
        // to be in place before Select, which looks the object up by it.
        city.CheckIDConflict(CityIds + static_cast<uint32_t>(m_cities.size()));
        city.SetPosition(point);
        city.faction = faction;
        // The ring and square sizes expected below follow from this radius: a selection ring
        // reaches 3.5 and a strategy-map square 4.5 from the centre.
        city.radius = 3.0f;
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    // The selection holds what the lookup by id returns, not the object passed in, so the object
    // needs its own id first. The object's selected flag is left alone; SelectFlagged sets that as
    // well.
    void Select(const RMCmdObject& object) const
    {
        Game().GetSelection().push_back(Game().FindCmdObjectById(object.GetID()));
    }
    // One frame of the clock at the zoom distance, then the blend step.
    void StepAtZoom(float zoom, float frameMs) const
    {
        // Zoom and clock are set before the update because the blend step reads both: the zoom
        // gives the target and the frame time gives how far to move. A frame of 0 ms lets the
        // blend snap but not drift.
        Game().GetStrategyCamera().SetZoom(zoom);
        Game().GetGameTime().Advance(frameMs);
        Scene().UpdateBlendFactors();
    }

    // A brigade of its own type and a new id.
    RMBrigade& AddBrigade()
    {
        m_brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        // Ids start at 2001, above those of the cities. Even the test with 250 cities, which ends
        // at id 1250, does not run into them.
        m_brigades.back()->CheckIDConflict(BrigadeIds + static_cast<uint32_t>(m_brigades.size()));
        return *m_brigades.back();
    }

    // A brigade of the player's at map (100, 100) facing +v, of units, with a box formation of width
    // 4 and depth 2 as its local target.
    RMBrigade& AddFramedBrigade(size_t units = 2)
    {
        // The formation type has to be defined before Footprint looks it up, or the assertion
        // there fails.
        DefineType("formationbox", "line");
        RMBrigade& brigade = AddBrigade();
        brigade.faction = static_cast<int32_t>(Game().GetPlayerFaction());
        brigade.SetPosition(VX5Vector(100.0f, 100.0f));
        brigade.SetDirection(VX5Vector(0.0f, 1.0f));
        Footprint(brigade, RMFormationManager::LocalTarget, 4.0f, 2.0f);
        // Resizing adds empty entries without real units. The frame tests need no more than the
        // count, since a brigade of one unit gets no handles.
        brigade.units.resize(units);
        return brigade;
    }
    // Gives the brigade a box formation of the stated size in one target slot, replacing none of
    // the other slots. The type must already be defined, and the brigade takes over the formation
    // through the move.
    void Footprint(RMBrigade& brigade, uint32_t slot, float width, float depth) const
    {
        auto* type = dynamic_cast<RMEntityFormationType*>(
            App()->GetEntityManager()->FindType({"formationbox", "line"}, VX5EntityBaseType::ClassId));
        ASSERT_NE(nullptr, type);
        std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(1));
        formation->SetMeasurements(width, depth, 1.0f, 1.0f);
        brigade.SetFormation(std::move(formation), slot);
    }
    // Sets both marks of a selection: the flag on the brigade itself and the entry in the game's
    // selection list. The frame tests select through this so that the two agree.
    void SelectFlagged(RMBrigade& brigade) const
    {
        brigade.SetSelectedFlag();
        Select(brigade);
    }
    // The corner of a mark at (t, w) about the brigade's formation point (forward, lateral) of the slot.
    static VX5Vector MarkPoint(const RMBrigade& brigade, uint32_t slot, float forward, float lateral, float t, float w)
    {
        VX5Vector origin;
        VX5Vector side;
        // The origin and the side direction are asked for with the same slot and offsets, so that
        // the corner is measured in the frame of that one formation point.
        brigade.GetFormationPos(origin, slot, 0, forward, lateral, nullptr, nullptr);
        brigade.GetFormationSide(side, slot, 0, forward, lateral, nullptr);
        // t runs along the side vector and w along the same vector turned a quarter, (-side.y,
        // side.x). With side (1, 0), t = 2 and w = 0.2 the corner lies at origin + (2, 0.2).
        return VX5Vector(origin.x + t * side.x - w * side.y, origin.y + t * side.y + w * side.x);
    }
    // The map point, texture coordinates and colour of a vertex of the staging buffer.
    static void ExpectCorner(const RMEntityWorldScene::QuadVertex& vertex, const VX5Vector& point, float tu, float tv,
                             const std::string& what)
    {
        // The axes are swapped between map and vertex: the map's x goes into the vertex's z and
        // the map's y into the vertex's x. The vertex's y is the height.
        EXPECT_NEAR(point.x, vertex.z, 1e-4f) << what;
        EXPECT_NEAR(point.y, vertex.x, 1e-4f) << what;
        EXPECT_FLOAT_EQ(tu, vertex.u) << what;
        EXPECT_FLOAT_EQ(tv, vertex.v) << what;
    }
    // A route of the game along the u axis from 100 to 140 at v 100, selected so that it keeps its ribbon.
    RMTradeRoute& AddRibbonRoute(bool water)
    {
        m_routes.push_back(std::make_unique<RMTradeRoute>(App()));
        RMTradeRoute& route = *m_routes.back();
        route.waterroute = water;
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(100.0f, 100.0f, 140.0f, 100.0f);
        // The route takes over the line as its path. This comes before KeepRibbon, so the ribbon
        // is asked for on a route that already has its points.
        route.path = std::move(line);
        // The flag must be set before KeepRibbon, since being selected or hovered is what lets a
        // route keep its ribbon.
        route.SetSelectedFlag();
        route.KeepRibbon();
        return route;
    }
    // The triangle-strip draws since the log was cleared.
    Texts StripDraws() const
    {
        Texts draws;
        // Type 5 is the triangle strip in Direct3D 9. The trailing space in the prefix stops a
        // longer number that begins with 5 from matching.
        for (const std::string& text : CallLog().GetTexts())
            if (text.rfind("DrawPrimitive 5 ", 0) == 0)
                draws.push_back(text);
        return draws;
    }

    // Bases for the ids, to which the running count is added. The gap of 1000 is what keeps cities
    // and brigades apart, so a test must not add 1000 or more cities.
    static constexpr uint32_t CityIds = 1000;
    static constexpr uint32_t BrigadeIds = 2000;
    MarksScene* m_scene = nullptr;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    // The handles given back by the game's city register. They are needed in the tear-down,
    // because the register holds the cities by pointer while the fixture owns them.
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
    std::vector<std::unique_ptr<RMTradeRoute>> m_routes;
};

// The names of the top section's children, and theirs one level down as "parent/child".
Texts ProfiledOutline(const std::function<void()>& work)
{
    // Profiles the work as one frame and looks into the first top section. Without a frame or a
    // top section the outline is empty, so a comparison with expected names fails instead of
    // reading a missing child.
    const VX5ProfilerSection* frame = RMProfileOneFrame(work);
    Texts names;
    if (frame == nullptr || frame->children.empty())
        return names;
    // Sections whose names start with VX5 are dropped, so the expected outlines list the game's
    // own steps and do not depend on the engine's sections between them.
    for (const VX5ProfilerSection& child : frame->children.front().children)
        if (child.name.rfind("VX5", 0) != 0)
            names.push_back(child.name);
    return names;
}
} // namespace

// ---- The blend and miniature factors

struct StepCase
{
    float value;
    float target;
    float seconds;
    float expected;
};

class RMWorldSceneStepTowardsTest : public testing::TestWithParam<StepCase>
{
};

// The speed is twice the gap per second, but at least 0.2. From 0 towards 0.5 the gap gives 1 a
// second, so 0.1 s moves 0.1; from 0.3 towards 0 it gives 0.6 a second, which ends at 0.24.
TEST_P(RMWorldSceneStepTowardsTest, ShouldMoveAtTwiceTheGapWithAFloorAndNeverPassTheTarget)
{
    const StepCase& c = GetParam();
    EXPECT_NEAR(c.expected, RMEntityWorldScene::StepTowards(c.value, c.target, c.seconds), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Steps, RMWorldSceneStepTowardsTest,
                         testing::Values(StepCase{0.0f, 0.5f, 0.1f, 0.1f}, StepCase{0.3f, 0.0f, 0.1f, 0.24f},
                                         // The floor of 0.2 a second, and the target never passed.
                                         StepCase{0.05f, 0.0f, 0.1f, 0.03f}, StepCase{0.01f, 0.0f, 0.1f, 0.0f},
                                         StepCase{0.95f, 1.0f, 1.0f, 1.0f}, StepCase{0.4f, 0.4f, 1.0f, 0.4f}));

// One zoom change: a first frame at startZoom settles both factors, then one frame of 100 ms at
// zoom gives the two expected values.
struct BlendCase
{
    const char* name;
    float startZoom;
    float zoom;
    float expectedBlend;
    float expectedMiniatures;
};

class RMWorldSceneBlendFactorTest : public RMWorldSceneGroundMarksTest, public testing::WithParamInterface<BlendCase>
{
};

TEST_P(RMWorldSceneBlendFactorTest, ShouldFollowTheZoomDistance)
{
    const BlendCase& c = GetParam();
    // The start values come from a first frame at the start zoom.
    StepAtZoom(c.startZoom, 0.0f);
    // These 100 ms tell snapping from lagging. A lagging blend from 1 towards 0 would reach 0.8 in
    // this time, while the close case expects 0 at once.
    StepAtZoom(c.zoom, 100.0f);
    EXPECT_NEAR(c.expectedBlend, Scene().GetStrategyMapBlend(), 1e-6f);
    EXPECT_NEAR(c.expectedMiniatures, Scene().GetMiniatureFactor(), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, RMWorldSceneBlendFactorTest,
    testing::Values(BlendCase{"CloseSnapsToTheWorld", 61.0f, 30.0f, 0.0f, 1.0f},
                    BlendCase{"HighSnapsToTheMap", 30.0f, 61.0f, 1.0f, 1.0f},
                    // Target 0.5 at speed 1 a second from 0.
                    BlendCase{"FollowsWithALag", 30.0f, 52.5f, 0.1f, 1.0f},
                    // From 1 towards 0.5 at speed 1 a second; the miniatures target 0.5 too.
                    BlendCase{"MiniaturesFade", 100.0f, 205.0f, 1.0f, 0.9f},
                    BlendCase{"MiniaturesSnapOff", 100.0f, 220.5f, 1.0f, 0.0f},
                    // From 0 towards 1 at speed 2 a second.
                    BlendCase{"MiniaturesReturn", 221.0f, 190.0f, 1.0f, 0.2f}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

// Between the two snap zones the blend keeps a memory: at zoom 40 it falls back gradually from
// where it was, where zoom 30 would set it to 0 in one frame.
TEST_F(RMWorldSceneGroundMarksTest, ShouldLetTheBlendFallBackToTheWorldBetween35And45)
{
    StepAtZoom(30.0f, 0.0f);
    // A single frame of 300 ms takes its speed from the gap at the start of the frame: the gap of
    // 0.5 gives 1 a second, so the blend moves from 0 to 0.3 in one step.
    StepAtZoom(52.5f, 300.0f);
    ASSERT_NEAR(0.3f, Scene().GetStrategyMapBlend(), 1e-6f);
    StepAtZoom(40.0f, 100.0f);
    EXPECT_NEAR(0.24f, Scene().GetStrategyMapBlend(), 1e-6f);
    // Fifty frames are ample. Each takes a fifth off until the blend is below 0.1, then the floor
    // takes 0.02 a frame, so 0.24 is used up in nine. The floor is why the value ends at exactly 0
    // instead of creeping towards it.
    for (int frame = 0; frame < 50; ++frame)
        StepAtZoom(40.0f, 100.0f);
    EXPECT_EQ(0.0f, Scene().GetStrategyMapBlend());
}

// ---- The strategy map's steps

TEST_F(RMWorldSceneGroundMarksTest, ShouldDrawTheMiniaturesOfTheirSlotsWithTheSlotsShadersOnlyWhileTheyShow)
{
    // The slots are filled out of order on purpose, so that the expected order 23, 24, 25 can come
    // only from the drawing and not from the order of insertion.
    for (uint32_t slot : {25u, 23u, 24u})
    {
        RenderObject object;
        object.callback = &RecordMiniature;
        // The record carries its own slot number as a tag, which lets the callback's notes show
        // which list it was drawn from.
        object.c.values[0] = slot;
        Scene().GetRenderLists()[slot].Insert(object);
    }
    Scene().SetStrategyMapBlend(0.8f);
    // The outline fixes the order of the steps as well as their presence: the map lies lowest, the
    // overlay with its squares comes next and the miniatures are drawn last.
    EXPECT_EQ((Texts{"RMVectorMap::RenderMap", "RMEntityWorldScene::DrawTerrainOverlay", "drawminiatures"}),
              ProfiledOutline([&] { Scene().DrawStrategyMap(); }));
    ASSERT_EQ(3u, drawnMiniatures.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(23u + i, drawnMiniatures[i].tag);
        EXPECT_EQ(Scene().GetShader(23u + static_cast<uint32_t>(i)), drawnMiniatures[i].shader);
    }
    // Zoomed out past 220 the miniatures are gone, and so are the squares.
    drawnMiniatures.clear();
    // This frame replaces the blend of 0.8 set by hand: at 221 the blend snaps to 1 and the
    // miniature factor to 0. The miniatures left in the lists must then stay undrawn.
    StepAtZoom(221.0f, 100.0f);
    EXPECT_EQ(Texts{"RMVectorMap::RenderMap"}, ProfiledOutline([&] { Scene().DrawStrategyMap(); }));
    EXPECT_TRUE(drawnMiniatures.empty());
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldDrawTheStrategyMapOverTheWorldWhenTheBlendIsAboveNought)
{
    // At 0 the strategy map step must not run at all; at 0.3 it must run exactly once, on top of
    // the world.
    for (float blend : {0.0f, 0.3f})
    {
        Scene().SetStrategyMapBlend(blend);
        const Texts outline = ProfiledOutline([&] { Scene().DrawScreen(); });
        EXPECT_EQ(blend > 0.0f ? 1 : 0, std::count(outline.begin(), outline.end(), "RMEntityWorldScene::DrawStrategyMap"))
            << "blend " << blend;
    }
}

// ---- The ring quads and the atlas

TEST(RMWorldSceneRotatedQuadsTest, ShouldWriteTheFourQuadrantsWithTheirAtlasCorners)
{
    // The first and third numbers are the texture coordinates at the centre of the ring, the
    // second and fourth those at its outer edge.
    const RMEntityWorldScene::AtlasRect rect{0.5f, 0.75f, 0.0f, 0.5f};
    // Four quads of four vertices each. The return value counts quads, not vertices, so 4 stands
    // for these 16 entries.
    std::vector<RMEntityWorldScene::QuadVertex> out(16);
    ASSERT_EQ(4u, RMEntityWorldScene::WriteRotatedQuads(out.data(), VX5Vector(10.0f, 20.0f), 2.0f,
                                                        VX5Colour(1.0f, 0.0f, 0.0f, 1.0f), rect, 0.0f));
    // (du, dv) of each vertex: quadrants (-,-), (+,-), (-,+), (+,+), dv rising slowest.
    const float grid[16][2] = {{-2, -2}, {0, -2}, {-2, 0}, {0, 0}, {0, -2}, {2, -2}, {0, 0}, {2, 0},
                               {-2, 0},  {0, 0},  {-2, 2}, {0, 2}, {0, 0},  {2, 0},  {0, 2}, {2, 2}};
    // For vertex 0 the grid gives (-2, -2): map (8, 18), stored as z = 8 and x = 18, with texture
    // coordinates (0.75, 0.5). Vertex 3 is the centre, at z = 10 and x = 20 with (0.5, 0).
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(20.0f + grid[i][1], out[i].x) << i;
        EXPECT_EQ(0.0f, out[i].y) << i;
        EXPECT_FLOAT_EQ(10.0f + grid[i][0], out[i].z) << i;
        EXPECT_EQ(0xFFFF0000u, out[i].colour) << i;
        // The distance from the centre is taken without its sign, so the four quadrants mirror one
        // quarter picture from the atlas.
        EXPECT_FLOAT_EQ(0.5f + 0.25f * std::fabs(grid[i][0]) / 2.0f, out[i].u) << i;
        EXPECT_FLOAT_EQ(0.0f + 0.5f * std::fabs(grid[i][1]) / 2.0f, out[i].v) << i;
    }
    // A quarter turn carries (du, dv) to (-dv, du) and keeps the texture coordinates.
    std::vector<RMEntityWorldScene::QuadVertex> turned(16);
    RMEntityWorldScene::WriteRotatedQuads(turned.data(), VX5Vector(10.0f, 20.0f), 2.0f,
                                          VX5Colour(1.0f, 0.0f, 0.0f, 1.0f), rect, std::numbers::pi_v<float> / 2.0f);
    // Vertex 0 goes from (-2, -2) to (2, -2), that is z = 12 and x = 18. Positions get a tolerance
    // because the float cosine of a quarter turn is not quite nought; the texture coordinates take
    // no part in the turn and must match exactly.
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(10.0f - grid[i][1], turned[i].z, 1e-5f) << i;
        EXPECT_NEAR(20.0f + grid[i][0], turned[i].x, 1e-5f) << i;
        EXPECT_EQ(out[i].u, turned[i].u) << i;
        EXPECT_EQ(out[i].v, turned[i].v) << i;
    }
}

TEST(RMWorldSceneRotatedQuadsTest, ShouldHoldTheAtlasRectanglesInTheirExactSinglePrecisionValues)
{
    const auto& atlas = RMEntityWorldScene::HighlightAtlas;
    // Rounds the expected number to single precision and compares the bits, so a table value off
    // by the last bit fails where a tolerance would let it pass.
    const auto same = [](double expected, float actual)
    {
        const float single = static_cast<float>(expected);
        return std::memcmp(&single, &actual, sizeof(float)) == 0;
    };
    EXPECT_TRUE(same(0.40059998631477356, atlas[0].uB));
    EXPECT_TRUE(same(0.3125, atlas[0].uA));
    EXPECT_TRUE(same(0.18799999356269836, atlas[0].vB));
    EXPECT_TRUE(same(0.26600000262260437, atlas[1].uB));
    EXPECT_TRUE(same(0.2809999883174896, atlas[1].vB));
    EXPECT_TRUE(same(0.1919531226158142, atlas[2].uA));
    EXPECT_TRUE(same(0.3819531202316284, atlas[2].vA));
    EXPECT_TRUE(same(0.498046875, atlas[2].uB));
    EXPECT_TRUE(same(0.998046875, atlas[2].vB));
    EXPECT_TRUE(same(0.4059999883174896, atlas[4].uA));
    EXPECT_TRUE(same(0.4059999883174896, atlas[5].uA));
    EXPECT_TRUE(same(0.375, atlas[5].vB));
    EXPECT_TRUE(same(0.5, atlas[7].vB));
    EXPECT_TRUE(same(0.5, atlas[8].vA));
    EXPECT_TRUE(same(0.75, atlas[9].uA));
}

// One turn takes 120 s, so the phase is the remainder of the time over 120 as a part of the full
// circle. At 150 s the remainder is 30 s, a quarter turn; 1200 s is ten whole turns and comes back
// to 0.
TEST(RMWorldSceneRotatedQuadsTest, ShouldTurnTheRangeRingsOnceEveryTwoMinutes)
{
    EXPECT_NEAR(0.0f, RMEntityWorldScene::RingPhase(0.0), 1e-6f);
    EXPECT_NEAR(std::numbers::pi_v<float>, RMEntityWorldScene::RingPhase(60.0), 1e-5f);
    EXPECT_NEAR(std::numbers::pi_v<float> / 2.0f, RMEntityWorldScene::RingPhase(150.0), 1e-5f);
    EXPECT_NEAR(0.0f, RMEntityWorldScene::RingPhase(1200.0), 1e-5f);
}

// ---- The selection marks

TEST_F(RMWorldSceneGroundMarksTest, ShouldRingASelectedCityBelowAQuarterBlendOnly)
{
    RMCity& city = AddCity(VX5Vector(120.0f, 110.0f), static_cast<int32_t>(Game().GetPlayerFaction()));
    Select(city);
    // The log is cleared right before the drawing, so that the counts read afterwards belong to
    // this overlay alone.
    CallLog().Clear();
    Scene().DrawTerrainOverlay(false);
    // Eight triangles are one ring: four quads of two triangles each, sent in a single draw.
    EXPECT_EQ(std::vector<uint32_t>{8}, DrawnTriangles());
    // The ring lies about the city at its radius + 0.5 in the friendly colour of the table.
    const RMEntityWorldScene::QuadVertex& corner = Scene().QuadStagingBuffer[0];
    EXPECT_FLOAT_EQ(110.0f - 3.5f, corner.x);
    EXPECT_FLOAT_EQ(120.0f - 3.5f, corner.z);
    EXPECT_EQ(0xFF00FF00u, corner.colour);
    Scene().SetStrategyMapBlend(0.25f);
    CallLog().Clear();
    Scene().DrawTerrainOverlay(false);
    EXPECT_TRUE(DrawnTriangles().empty());
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldTurnTheSelectionRingsByTheMarkerAngle)
{
    RMCity& city = AddCity(VX5Vector(120.0f, 110.0f), static_cast<int32_t>(Game().GetPlayerFaction()));
    Select(city);
    // The angle is static and shared by the command objects, so it would carry over to later tests
    // if the tear-down did not set it back to 0.
    RMCmdObject::SetRingAngle(std::numbers::pi_v<float> / 2.0f);
    Scene().DrawTerrainOverlay(false);
    // The grid corner (-s, -s) a quarter turn on lies at (+s, -s).
    const RMEntityWorldScene::QuadVertex& corner = Scene().QuadStagingBuffer[0];
    EXPECT_NEAR(110.0f - 3.5f, corner.x, 1e-4f);
    EXPECT_NEAR(120.0f + 3.5f, corner.z, 1e-4f);
}

// Two shrines differ in their faction alone: the player's gets a ring, that of faction 7 gets none
// although it is hovered too.
TEST_F(RMWorldSceneGroundMarksTest, ShouldRingTheReachOfTheOwnShrinesBuffsUnderTheMouse)
{
    // A shrine whose stage gives two buffs, the farther reaching 6.
    const std::unique_ptr<VX5ConfigNode> keys = VX5ConfigNode::FromXMLText(
        App(), "<buildingstage><meshlayer>0</meshlayer><buff type=\"stringlist\">moralebuff, 2</buff>"
               "<buff type=\"stringlist\">moralebuff, 6</buff></buildingstage>");
    RMEntityShrineType type(App(), keys.get());
    type.IncrementUseCount();
    // Blue is used so that the range ring cannot be mistaken for a selection ring, whose colours
    // in these tests are green and red.
    g_ruleColours[6] = VX5Colour(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case
    {
        int32_t faction;
        uint32_t quads;
    };
    for (const Case& c : {Case{static_cast<int32_t>(Game().GetPlayerFaction()), 4}, Case{7, 0}})
    {
        std::unique_ptr<RMEntityBuilding> shrine(static_cast<RMEntityBuilding*>(type.CreateEntity()));
        shrine->position = VX5Vector(120.0f, 110.0f);
        shrine->faction = c.faction;
        // The stage is set before the checks below because the buffs come from the stage's record,
        // and the ring's radius comes from the buffs.
        shrine->SetStage(1.0f);
        // Discovered, not hidden by fog and hovered: with these the same for both cases, the
        // faction decides the result.
        shrine->discovered = 1;
        shrine->fogHidden = 0;
        shrine->hovered = 1;
        ASSERT_NE(nullptr, shrine->GetStageRecord());
        ASSERT_EQ(2u, shrine->GetStageRecord()->buffs.size());
        ASSERT_TRUE(shrine->IsKindOf(RMWorldObject::KindShrine));
        auto entry = Game().GetBuildings().Add(shrine.get(), false);
        Scene().mouseOverWorld = true;
        // Half a second under the mouse: fully faded in.
        Game().GetGameTime().Advance(500.0f);
        // The result is the number of quads filled so far, starting from the 0 passed in. Four
        // quads are one ring, so of the two buffs only the farther is drawn.
        EXPECT_EQ(c.quads, Scene().WriteRangeRings(0, 1000)) << c.faction;
        if (c.quads != 0)
        {
            // The first corner is the ring's (-s, -s) at radius 6 - 0.5, turned by the ring phase.
            const float phase = RMEntityWorldScene::RingPhase(Game().GetGameTime().GetRealSeconds());
            const float s = 5.5f;
            const RMEntityWorldScene::QuadVertex& corner = Scene().QuadStagingBuffer[0];
            // This is the corner (-s, -s) turned by the phase: along z it gives -s cos + s sin and
            // along x it gives -s sin - s cos. The phase is read from the same clock as the
            // drawing, so the test does not depend on the time passed.
            EXPECT_NEAR(120.0f - s * std::cos(phase) + s * std::sin(phase), corner.z, 1e-4f);
            EXPECT_NEAR(110.0f - s * std::sin(phase) - s * std::cos(phase), corner.x, 1e-4f);
            EXPECT_EQ(0xFF0000FFu, corner.colour);
            EXPECT_FLOAT_EQ(0.75f, corner.u);
            EXPECT_FLOAT_EQ(1.0f, corner.v);
        }
        // The building leaves the register before the unique_ptr deletes it at the end of this
        // pass of the loop.
        Game().GetBuildings().Remove(entry);
    }
}

// ---- The formation frames

TEST_F(RMWorldSceneGroundMarksTest, ShouldFrameTheOneSelectedBrigadeWithBracketsAndFourHandles)
{
    RMBrigade& brigade = AddFramedBrigade();
    SelectFlagged(brigade);
    // Quads 0 to 3 are the corner brackets and 4 to 7 the handles, in the order front, left,
    // right, back. Quad n starts at vertex 4n, so staged[17] is the second vertex of the front
    // handle.
    ASSERT_EQ(8u, Scene().WriteBrigadeFrame(brigade, 0, 1000));
    const auto& staged = Scene().QuadStagingBuffer;
    const uint32_t local = RMFormationManager::LocalTarget;
    // Brackets of 0.4 beyond the half width 2, 0.2 either side of the front and back lines.
    ExpectCorner(staged[0], MarkPoint(brigade, local, 0.2f, 0.0f, -2.4f, 0.2f), 0.5f, 0.0f, "front left c0");
    // Vertices 0 and 3 are opposite corners. From -2.4 to -2.0 along the side and from 0.2 to -0.2
    // across it, the bracket is a square of 0.4.
    ExpectCorner(staged[3], MarkPoint(brigade, local, 0.2f, 0.0f, -2.0f, -0.2f), 0.406f, 0.188f, "front left c3");
    // On the right the quad starts at +2.4, so vertex 0 is the outermost corner on both sides and
    // the picture is mirrored, not shifted.
    ExpectCorner(staged[4], MarkPoint(brigade, local, 0.2f, 0.0f, 2.4f, 0.2f), 0.5f, 0.0f, "front right c0");
    // The back line lies at -2.2: the depth of 2 plus the same 0.2 by which the front line stands
    // before the brigade.
    ExpectCorner(staged[8], MarkPoint(brigade, local, -2.2f, 0.0f, -2.4f, 0.2f), 0.5f, 0.188f, "back left c0");
    // The handles: front centre, left and right at mid depth, back centre.
    ExpectCorner(staged[17], MarkPoint(brigade, local, 0.2f, 0.0f, 0.2f, 0.2f), 0.406f, 0.375f, "front handle c1");
    ExpectCorner(staged[20], MarkPoint(brigade, local, -1.0f, -2.0f, -0.4f, 0.2f), 0.5f, 0.188f, "left handle c0");
    ExpectCorner(staged[24], MarkPoint(brigade, local, -1.0f, 2.0f, 0.4f, 0.2f), 0.5f, 0.188f, "right handle c0");
    ExpectCorner(staged[31], MarkPoint(brigade, local, -2.2f, 0.0f, 0.2f, -0.2f), 0.406f, 0.375f, "back handle c3");
    for (size_t vertex = 0; vertex < 32; ++vertex)
        EXPECT_EQ(0xFF00FF00u, staged[vertex].colour) << vertex;
    // The frame needs room for all eight quads.
    EXPECT_EQ(993u, Scene().WriteBrigadeFrame(brigade, 993, 1000));
    // From 992 the eight quads end at exactly 1000 and are accepted, while from 993 nothing is
    // written and the count comes back unchanged. The selection rings are stricter: they refuse a
    // ring that would reach the limit.
    EXPECT_EQ(1000u, Scene().WriteBrigadeFrame(brigade, 992, 1000));
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldLeaveOutTheHandlesOfABrigadeOfOneUnitAndFrameNoSecondSelectedBrigade)
{
    RMBrigade& brigade = AddFramedBrigade(1);
    SelectFlagged(brigade);
    // Four quads are the brackets alone.
    EXPECT_EQ(4u, Scene().WriteBrigadeFrame(brigade, 0, 1000));
    RMBrigade& other = AddFramedBrigade();
    SelectFlagged(other);
    // A frame depends on the whole selection, not just on the brigade passed in. Once a second one
    // is selected, the first loses the frame it had a moment before, and the returned count stays
    // at the 0 passed in.
    EXPECT_EQ(0u, Scene().WriteBrigadeFrame(brigade, 0, 1000));
    EXPECT_EQ(0u, Scene().WriteBrigadeFrame(other, 0, 1000));
}

// One state of the mouse press and what it does to the frame. The quad numbers follow the frame's
// order: 0 to 3 for the brackets, then the front, left, right and back handles.
struct FramePressCase
{
    const char* name;
    uint32_t mode;
    uint32_t dragState;
    // The quads drawn white; none drawn at all when quads is 0.
    std::vector<uint32_t> white;
    uint32_t quads;
};

class RMWorldSceneFramePressTest : public RMWorldSceneGroundMarksTest, public testing::WithParamInterface<FramePressCase>
{
};

TEST_P(RMWorldSceneFramePressTest, ShouldWhitenThePartOfTheFrameWhosePressIsUnderWay)
{
    const FramePressCase& c = GetParam();
    RMBrigade& brigade = AddFramedBrigade();
    SelectFlagged(brigade);
    // Mode and drag state are set directly, without mouse events, so the case tests the frame's
    // reading of them and nothing before it.
    Scene().mouseAction.mode = c.mode;
    Scene().mouseAction.dragState = c.dragState;
    ASSERT_EQ(c.quads, Scene().WriteBrigadeFrame(brigade, 0, 1000));
    for (uint32_t quad = 0; quad < c.quads; ++quad)
    {
        const bool white = std::find(c.white.begin(), c.white.end(), quad) != c.white.end();
        // The colour is read from the first vertex of the quad, which starts at four times its
        // number.
        EXPECT_EQ(white ? 0xFFFFFFFFu : 0xFF00FF00u, Scene().QuadStagingBuffer[quad * 4].colour) << "quad " << quad;
    }
}

// The first case has a resize mode but an idle press: the mode by itself must not whiten anything.
// Armed and dragging presses count alike, as the left and right handles show.
INSTANTIATE_TEST_SUITE_P(
    Presses, RMWorldSceneFramePressTest,
    testing::Values(FramePressCase{"NoPress", RMEntityWorldScene::ActionResizeFront, RMEntityWorldScene::PressIdle, {}, 8},
                    FramePressCase{"FrontHandle", RMEntityWorldScene::ActionResizeFront, RMEntityWorldScene::PressDragging, {4}, 8},
                    FramePressCase{"LeftHandle", RMEntityWorldScene::ActionResizeLeft, RMEntityWorldScene::PressArmed, {5}, 8},
                    FramePressCase{"RightHandle", RMEntityWorldScene::ActionResizeRight, RMEntityWorldScene::PressDragging, {6}, 8},
                    FramePressCase{"BackHandle", RMEntityWorldScene::ActionResizeBack, RMEntityWorldScene::PressDragging, {7}, 8},
                    FramePressCase{"Turning", RMEntityWorldScene::ActionRotate, RMEntityWorldScene::PressDragging, {0, 1, 2, 3}, 8},
                    // A selection or move press hides the frame.
                    FramePressCase{"SelectionBox", RMEntityWorldScene::ActionSelect, RMEntityWorldScene::PressDragging, {}, 0},
                    FramePressCase{"MovingTheBrigade", RMEntityWorldScene::ActionMoveBrigade, RMEntityWorldScene::PressArmed, {}, 0}),
    [](const testing::TestParamInfo<FramePressCase>& info) { return std::string(info.param.name); });

// The group frame has its own conditions: it is asked for through the leader, needs the members
// selected, and has brackets but no handles. Its room check is wider than its four quads: starting
// at 994 of 1000 it is refused, although 998 would be the end.
TEST_F(RMWorldSceneGroundMarksTest, ShouldFrameAGroupOnlyWhileAllItsMembersAndNoOtherBrigadeAreSelected)
{
    DefineType("formationbox", "line");
    RMBrigade& leader = AddBrigade();
    // The leader is a dummy that heads the group and gets no footprint of its own here; the size
    // comes from the two members linked behind it.
    leader.dummy = true;
    RMBrigade& left = AddBrigade();
    RMBrigade& right = AddBrigade();
    for (RMBrigade* brigade : {&leader, &left, &right})
    {
        brigade->faction = static_cast<int32_t>(Game().GetPlayerFaction());
        brigade->SetPosition(VX5Vector(100.0f, 100.0f));
        brigade->SetDirection(VX5Vector(0.0f, 1.0f));
    }
    // The members form a chain, each linked to the right of the one before: leader, left, right.
    leader.formationManager.Link(RMFormationManager::right, 0, left.GetAnchorLink());
    left.formationManager.Link(RMFormationManager::right, 0, right.GetAnchorLink());
    // Two members 4 wide, side by side 6 apart, 3 deep: the group is 10 wide and 3 deep.
    Footprint(left, RMFormationManager::GroupTarget, 4.0f, 3.0f);
    Footprint(right, RMFormationManager::GroupTarget, 4.0f, 3.0f);
    // The offsets put the centres at -3 and 3. With 4 wide members they cover -5 to -1 and 1 to 5,
    // which makes the width of 10.
    left.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(-3.0f, 0.0f));
    right.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(3.0f, 0.0f));
    float bounds[4] = {};
    leader.CalcGroupBounds(bounds, RMFormationManager::GroupTarget, 0, 0);
    // The size is taken from the computed bounds, without the sign, so the order in which the two
    // corners are given does not matter. The check below keeps an empty group from passing with a
    // width of nought.
    const float hw = std::abs(bounds[2] - bounds[0]) / 2.0f;
    const float depth = std::abs(bounds[3] - bounds[1]);
    ASSERT_GT(hw, 0.0f);

    SelectFlagged(leader);
    SelectFlagged(left);
    EXPECT_EQ(0u, Scene().WriteGroupFrame(leader, 0, 1000)) << "one member is not selected";
    SelectFlagged(right);
    // Selecting the last member completes the group, and the same call that gave 0 before now
    // writes the four brackets.
    ASSERT_EQ(4u, Scene().WriteGroupFrame(leader, 0, 1000));
    const auto& staged = Scene().QuadStagingBuffer;
    const uint32_t local = RMFormationManager::LocalTarget;
    // The group's marks are twice the size of a brigade's: 0.8 along the side and 0.4 either side
    // of the line. With a half width of 5 the outer corner lies at -5.8.
    ExpectCorner(staged[0], MarkPoint(leader, local, 0.4f, 0.0f, -(hw + 0.8f), 0.4f), 0.5f, 0.0f, "front left c0");
    ExpectCorner(staged[3], MarkPoint(leader, local, 0.4f, 0.0f, -hw, -0.4f), 0.406f, 0.188f, "front left c3");
    ExpectCorner(staged[4], MarkPoint(leader, local, 0.4f, 0.0f, hw + 0.8f, 0.4f), 0.5f, 0.0f, "front right c0");
    ExpectCorner(staged[8], MarkPoint(leader, local, -depth - 0.4f, 0.0f, -(hw + 0.8f), 0.4f), 0.5f, 0.188f,
                 "back left c0");
    EXPECT_EQ(0xFF00FF00u, staged[0].colour);
    // A member alone is no group: it gets no group frame, and several selected get no single frame.
    EXPECT_EQ(0u, Scene().WriteGroupFrame(left, 0, 1000));
    EXPECT_EQ(0u, Scene().WriteBrigadeFrame(left, 0, 1000));
    // No room, a besieging group, a selection press: no frame.
    EXPECT_EQ(994u, Scene().WriteGroupFrame(leader, 994, 1000));
    Scene().mouseAction.dragState = RMEntityWorldScene::PressDragging;
    EXPECT_EQ(0u, Scene().WriteGroupFrame(leader, 0, 1000));
    // The press is still under way; only the mode changes. A turn keeps the frame and whitens it,
    // where the selection press before hid it.
    Scene().mouseAction.mode = RMEntityWorldScene::ActionRotate;
    EXPECT_EQ(4u, Scene().WriteGroupFrame(leader, 0, 1000));
    // staged refers to the scene's buffer itself, so it shows the colours of the latest write and
    // not those checked further up.
    EXPECT_EQ(0xFFFFFFFFu, staged[0].colour) << "white while it is turned";
}

// ---- Roads

TEST_F(RMWorldSceneGroundMarksTest, ShouldDrawTheWaterRoutesLinesIntoTheOverlayAndTheLandRoutesForTheDecals)
{
    RMTradeRoute& water = AddRibbonRoute(true);
    RMTradeRoute& land = AddRibbonRoute(false);
    RMTradeRoute& bare = AddRibbonRoute(true);
    // The line geometry is built for two of the three routes. The third is listed as visible as
    // well but has no line, which lets the counts below show that it is passed over.
    water.BuildLineGeometry();
    land.BuildLineGeometry();
    ASSERT_TRUE(water.IsLineReady());
    ASSERT_TRUE(land.IsLineReady());
    ASSERT_FALSE(bare.IsLineReady()) << "a route not gathered for drawing has no line";
    Scene().ListRoutes({&water, &land, &bare}, Game());
    CallLog().Clear();
    // The argument chooses the kind of route: false draws the water routes, true the land routes.
    // The result counts the lines drawn, so of the two water routes only the one with a built line
    // is counted.
    EXPECT_EQ(1u, Scene().DrawRoads(false));
    EXPECT_EQ(std::vector<uint32_t>{water.GetLineTriangleCount()}, DrawnTriangles());
    EXPECT_TRUE(StripDraws().empty()) << "the ribbons are no roads";
    CallLog().Clear();
    EXPECT_EQ(1u, Scene().DrawRoads(true));
    EXPECT_EQ(std::vector<uint32_t>{land.GetLineTriangleCount()}, DrawnTriangles());
    // A line whose buffers went with the device is skipped until the route builds it again.
    water.ReleaseLineGeometry();
    CallLog().Clear();
    Scene().DrawRoads(false);
    EXPECT_TRUE(DrawnTriangles().empty());
    // Listing no routes sets the visible count back to nought, so the scene keeps none of this
    // test's routes for a later draw.
    Scene().ListRoutes({}, Game());
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldDrawTheRibbonsOfThePlayersSelectedRoutesOnly)
{
    RMTradeRoute& selected = AddRibbonRoute(false);
    RMTradeRoute& hovered = AddRibbonRoute(false);
    RMTradeRoute& foreign = AddRibbonRoute(false);
    // The hovered route starts out selected like the others. Its flags are changed and KeepRibbon
    // is called again, so that it has a ribbon for the reason of hovering alone.
    hovered.ClearSelectedFlag();
    hovered.SetHoverFlag();
    hovered.KeepRibbon();
    ASSERT_NE(nullptr, hovered.GetRibbon()) << "a hovered route keeps its ribbon";
    // Two routes fail one condition each: the hovered one is the player's but not selected, the
    // foreign one is selected but of another faction. A ribbon by itself is not enough to be
    // drawn.
    selected.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    hovered.faction = selected.faction;
    foreign.faction = selected.faction + 1;
    CallLog().Clear();
    Scene().DrawSelectedRouteRibbons();
    // One strip draw is expected, from vertex 0 and with as many triangles as the selected route's
    // ribbon has.
    EXPECT_EQ(Texts{"DrawPrimitive 5 0 " + std::to_string(selected.GetRibbon()->GetTriangleCount())},
              StripDraws());
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldRingTheCityOfASelectedBrigadeInItHalfTransparent)
{
    RMCity& city = AddCity(VX5Vector(120.0f, 110.0f), 1);
    RMBrigade& brigade = AddBrigade();
    brigade.faction = 1;
    // The link puts the brigade inside the city. The city itself is never selected, so the ring
    // can come only through this link.
    brigade.containerLink = Game().FindCmdObjectById(city.GetID());
    Select(brigade);
    CallLog().Clear();
    Scene().DrawTerrainOverlay(false);
    EXPECT_EQ(std::vector<uint32_t>{8}, DrawnTriangles());
    // Not the player's: the enemy colour with alpha 0.66.
    EXPECT_EQ(VX5Colour(1.0f, 0.0f, 0.0f, 0.66f).ToARGB(), Scene().QuadStagingBuffer[0].colour);
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldRefuseARingThatWouldFillTheLastRoom)
{
    // 249 rings fill 996 quads; the 250th would reach 1000 and is refused.
    for (int i = 0; i < 250; ++i)
        Select(AddCity(VX5Vector(100.0f + static_cast<float>(i), 110.0f), 0));
    CallLog().Clear();
    Scene().DrawTerrainOverlay(false);
    // A single draw with two triangles a quad: 249 rings of four quads make 996 quads and 1992
    // triangles. The refused ring leaves those before it intact.
    EXPECT_EQ(std::vector<uint32_t>{2 * 996}, DrawnTriangles());
}

TEST_F(RMWorldSceneGroundMarksTest, ShouldMarkTheSelectedCityOpaqueAndTheContainerOfABrigadeFaintOnTheMap)
{
    RMCity& own = AddCity(VX5Vector(120.0f, 110.0f), static_cast<int32_t>(Game().GetPlayerFaction()));
    RMCity& other = AddCity(VX5Vector(140.0f, 110.0f), 1);
    // Both states, 2 and 1, let a city be marked; 0 further down does not.
    own.viewState = 2;
    other.viewState = 1;
    RMBrigade& brigade = AddBrigade();
    // The second city is not selected itself. It is marked because a selected brigade is linked to
    // it, and that makes its square the faint one.
    brigade.containerLink = Game().FindCmdObjectById(other.GetID());
    Select(own);
    Select(brigade);
    Scene().SetStrategyMapBlend(0.8f);
    CallLog().Clear();
    Scene().DrawTerrainOverlay(true);
    // On the strategy map a mark is a single quad, so four triangles are two squares, sent
    // together in one draw.
    EXPECT_EQ(std::vector<uint32_t>{4}, DrawnTriangles());
    const auto& staged = Scene().QuadStagingBuffer;
    EXPECT_EQ(0xFF00FF00u, staged[0].colour);
    // The square starts at the corner (+4.5, -4.5) about the city, unlike a ring, whose first
    // vertex at angle 0 is the corner (-s, -s).
    EXPECT_FLOAT_EQ(120.0f + 4.5f, staged[0].z);
    EXPECT_FLOAT_EQ(110.0f - 4.5f, staged[0].x);
    // The second square starts at vertex 4. Its alpha of 0x40 is about a quarter, and it is red
    // because faction 1 is not the player's.
    EXPECT_EQ(0x40FF0000u, staged[4].colour);
    // Out of view nothing is marked.
    own.viewState = 0;
    other.viewState = 0;
    CallLog().Clear();
    Scene().DrawTerrainOverlay(true);
    EXPECT_TRUE(DrawnTriangles().empty());
}

// ---- Blood decals

struct DecalColourCase
{
    float age;
    uint32_t packed;
};

class RMWorldSceneDecalColourTest : public testing::TestWithParam<DecalColourCase>
{
};

// Red falls from full to nought in the first second; green stays full until 7 s and is gone at 8
// s. Alpha is 0 throughout, so the colour carries the age as data and not as a tint.
TEST_P(RMWorldSceneDecalColourTest, ShouldCarryTheAgeInRedAndGreen)
{
    EXPECT_EQ(GetParam().packed, RMEntityWorldScene::BloodDecalColour(GetParam().age)) << "age " << GetParam().age;
}

// Half a second leaves half of 255, which is 127.5 and is cut to 0x7F, not rounded up. Beyond 8 s
// the value stays at 0 instead of wrapping, as the age of 30 shows.
INSTANTIATE_TEST_SUITE_P(Ages, RMWorldSceneDecalColourTest,
                         testing::Values(DecalColourCase{0.0f, 0x00FFFF00u}, DecalColourCase{0.5f, 0x007FFF00u},
                                         DecalColourCase{1.0f, 0x0000FF00u}, DecalColourCase{4.0f, 0x0000FF00u},
                                         DecalColourCase{7.0f, 0x0000FF00u}, DecalColourCase{7.5f, 0x00007F00u},
                                         DecalColourCase{8.0f, 0u}, DecalColourCase{30.0f, 0u}));

TEST_F(RMWorldSceneGroundMarksTest, ShouldDrawMoreQuadsThanTheDecalBufferHoldsInFurtherBatches)
{
    CallLog().Clear();
    // The 1000 quads go out as two draws of 1000 triangles, so one batch holds 500 quads.
    Scene().DrawQuadBatch(1000, Scene().GetBloodDecalBuffer(), Scene().GetShader(45));
    EXPECT_EQ((std::vector<uint32_t>{1000, 1000}), DrawnTriangles());
    CallLog().Clear();
    // With no quads there must be no draw at all, not a draw of nought triangles.
    Scene().DrawQuadBatch(0, Scene().GetBloodDecalBuffer(), Scene().GetShader(45));
    EXPECT_TRUE(DrawnTriangles().empty());
}
