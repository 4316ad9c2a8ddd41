// Tests of the world scene's debug views on the headless device: the overlay dispatcher, the shared
// line and label steps, the boundary, frustum, pressure-plate and grid overlays with their caps, and
// the debug text, measured with a font of fixed advance.
#include "game/scene/RMEntityWorldScene.h"

#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "game/app/RMShaderParams.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMEntityWorldSceneUnitLabels.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/settlements/RMRaidNode.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "game/world/RMPressurePlate.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// A text drawn by the measuring font: where and in which colour.
struct DrawnText
{
    std::string text;
    int32_t x;
    int32_t y;
    uint32_t colour;
};

// A font whose every character is 6 pixels wide and whose lines are 12 high: placement is tested
// by these figures, not by a face's widths.
class FixedAdvanceFont : public VX5TextFont
{
public:
    static constexpr int32_t Advance = 6;
    static constexpr int32_t LineHeight = 12;

    FixedAdvanceFont(VX5App* application, std::vector<DrawnText>& drawn) : VX5TextFont(application), m_drawn(drawn) {}

    Rect Measure(const std::string& text, int32_t left, int32_t top) const override
    {
        int32_t widest = 0;
        int32_t lines = 1;
        int32_t width = 0;
        for (char c : text)
            if (c == '\n')
            {
                ++lines;
                width = 0;
            }
            else
                widest = std::max(widest, ++width);
        return {left, top, left + widest * Advance, top + lines * LineHeight};
    }
    // Records the call instead of rendering and reports success, so a test can compare text, pixel
    // and colour exactly.
    bool Draw(const std::string& text, int32_t x, int32_t y, uint32_t colour) override
    {
        m_drawn.push_back({text, x, y, colour});
        return true;
    }

private:
    // The list belongs to whoever made the font, so it has to outlive the font.
    std::vector<DrawnText>& m_drawn;
};

// A scene that records which overlays the dispatcher runs instead of drawing them.
class OverlayOrderScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    // Names of the overlays in the order they were called; they pile up over several dispatches
    // until a test clears them.
    Texts calls;

    // One method serves both grid flags, so the argument decides the name; this lets the order
    // test tell the two calls apart.
    void DrawGridOverlay(bool supply) override { calls.push_back(supply ? "supplygrid" : "grid"); }
    void DrawSoundOverlay() override { calls.push_back("sound"); }
    void DrawUnitForcesOverlay() override { calls.push_back("unitforces"); }
    void DrawAIGoalOverlay() override { calls.push_back("aiactions"); }
    void DrawFrustumOverlay() override { calls.push_back("frustum"); }
    void DrawPressurePlateOverlay() override { calls.push_back("pressureplates"); }
    void DrawSiegeLineOverlay() override { calls.push_back("siegelines"); }
    void DrawRaidRouteOverlay() override { calls.push_back("raidroutes"); }
    void DrawTerrainShadowOverlay() override { calls.push_back("shadowmap"); }
    void DrawBoundaryOverlay() override { calls.push_back("boundary"); }
};

// A plate of its own origin and radius.
class PlacedPlate : public RMPressurePlate
{
public:
    // The counter is raised before the name is built and is shared by the whole process, so names
    // do not repeat even between tests.
    PlacedPlate(const VX5Vector& origin, float radius)
        : RMPressurePlate(L"plate " + std::to_wstring(++s_count)), m_origin(origin), m_radius(radius)
    {
    }
    VX5Vector GetOrigin() const override { return m_origin; }
    float GetRadius() const override { return m_radius; }

private:
    // Every plate has a name of its own.
    static inline int s_count = 0;
    VX5Vector m_origin;
    float m_radius;
};

// Thirteen flags but eleven overlays: the three audio bits share the one sound overlay.
constexpr uint32_t AllOverlayFlags = DrawGrid | DrawSupplyGrid | DrawAudioEnv | DrawAudioUnits | DrawAudioBuildings |
                                     DrawUnitForces | DrawAIActions | DrawFrustum | DrawPressurePlates |
                                     DrawSiegeLines | DrawRaidRoutes | DrawShadowMap | DrawBoundary;

// A ready world scene under the root window of a running game on the headless display, with the
// line shader, its camera 40 up over map (100, 100) looking ahead along z.
class RMWorldSceneDebugTest : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        PrepareWorldScene({"NodeLines.shd"});
        // An ASSERT inside a helper only returns from that helper, so set-up must look for its
        // failure itself before going on with a scene that was not prepared.
        if (HasFatalFailure())
            return;
        // Needed by the tests that read shader parameters back through the manager after a
        // dispatch or a submit.
        ASSERT_TRUE(Shaders().RegisterBuiltInParams(App()));
        PrepareGameAhead();
        if (HasFatalFailure())
            return;
    }
    // The game takes over the polygon given by SetBoundary; dropping it here keeps one test's
    // boundary from reaching the next.
    void TearDown() override { Game().SetLoadedBoundary(nullptr); }

    RMEntityWorldSceneType* Type() const
    {
        // The cast is unchecked: it relies on the type found under these two names being the world
        // scene's type.
        return static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
    }
    // The template parameter lets the dispatcher tests put the recording scene in place of the
    // real one. The fixture keeps no pointer of its own: the scene is handed to the root window,
    // where it must be the first child, and its resources are cached before it is returned.
    template <class Scene = RMEntityWorldScene> Scene& AddReadyScene()
    {
        auto* scene = new Scene(Type());
        EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        EXPECT_TRUE(scene->CacheResources());
        return *scene;
    }
    // The scene measures and draws its texts with the fixed-advance font.
    void UseMeasuringFont(RMEntityWorldScene& scene) { scene.SetDebugFont(std::make_unique<FixedAdvanceFont>(App(), drawn)); }
    PlatformGraphicsCallLog& CallLog() const
    {
        // The cast holds because the fixture runs on the headless display, whose device keeps a
        // log of its calls.
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    VX5ShaderManager& Shaders() const { return *App()->GetShaderManager(); }
    // The line-list draws since the log was cleared.
    Texts LineDraws() const
    {
        Texts draws;
        // Searching backwards from position 0 can match only at the start of the text. The space
        // after the 2 is part of the prefix, so another primitive type whose number begins with 2
        // is not taken for a line list.
        for (const std::string& text : CallLog().GetTexts())
            if (text.rfind("DrawPrimitive 2 ", 0) == 0)
                draws.push_back(text);
        return draws;
    }
    void SetBoundary(const std::vector<VX5Vector>& points) const
    {
        // The polygon is created for the exact number of points before they are copied in, then
        // ownership passes to the game.
        auto boundary = std::make_unique<VX5StaticPoly>(static_cast<uint32_t>(points.size()));
        boundary->SetPoints(points);
        Game().SetLoadedBoundary(std::move(boundary));
    }
    // Line i takes vertices 2i and 2i + 1. The index is not checked, so tests assert the line
    // count before they read.
    static DebugLineVertex Vertex(const DebugLineList& lines, size_t index) { return lines.GetVertices()[index]; }

    // Where every measuring font made by UseMeasuringFont writes; tests clear it between two
    // phases.
    std::vector<DrawnText> drawn;
};

TEST_F(RMWorldSceneDebugTest, DispatcherShouldRunEveryOverlayOnceInItsOrderWithTheBoundaryLast)
{
    auto& scene = AddReadyScene<OverlayOrderScene>();
    scene.SetDrawFlags(AllOverlayFlags);
    scene.DrawDebugOverlays();
    EXPECT_EQ((Texts{"grid", "supplygrid", "sound", "unitforces", "aiactions", "frustum", "pressureplates",
                     "siegelines", "raidroutes", "shadowmap", "boundary"}),
              scene.calls);
}

TEST_F(RMWorldSceneDebugTest, DispatcherShouldDrawNothingAwayFromThePureThreeDView)
{
    auto& scene = AddReadyScene<OverlayOrderScene>();
    scene.SetDrawFlags(AllOverlayFlags);
    // NaN is in the list because it compares false with everything: a guard that only turned away
    // blends greater than 0 would let it through and draw.
    for (float blend : {0.01f, 1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        scene.SetStrategyMapBlend(blend);
        scene.DrawDebugOverlays();
        EXPECT_TRUE(scene.calls.empty()) << blend;
    }
}

TEST_F(RMWorldSceneDebugTest, DispatcherShouldRunTheSoundOverlayOnceForAnyOfItsBits)
{
    auto& scene = AddReadyScene<OverlayOrderScene>();
    // A single bit and then all three: the overlay must run for either, and must not run once per
    // bit.
    for (uint32_t flags : {uint32_t{DrawAudioUnits}, uint32_t{DrawAudioEnv | DrawAudioUnits | DrawAudioBuildings}})
    {
        // The scene is reused, so the call from the previous flags would otherwise still be in the
        // list.
        scene.calls.clear();
        scene.SetDrawFlags(flags);
        scene.DrawDebugOverlays();
        EXPECT_EQ(Texts{"sound"}, scene.calls) << flags;
    }
}

TEST_F(RMWorldSceneDebugTest, DispatcherShouldSetTheViewProjectionOnce)
{
    // The recording scene runs no real overlay, so the matrices read below can only come from the
    // dispatcher or what ran before it.
    auto& scene = AddReadyScene<OverlayOrderScene>();
    scene.SetDrawFlags(DrawGrid);
    scene.DrawDebugOverlays();
    const VX5Camera& camera = *Game().GetCamera();
    const VX5Matrix vp = VX5Matrix::Multiply(camera.GetViewMatrix(), camera.GetProjectionMatrix());
    float* values = nullptr;
    ASSERT_TRUE(Shaders().AccessMatrixParamByName("ViewProjMat", values));
    // Element 14 is row 3, column 2 when the rows are stored one after another: 3 x 4 + 2.
    EXPECT_FLOAT_EQ(vp.m[3][2], values[14]);
    ASSERT_TRUE(Shaders().AccessMatrixParamByName("WorldViewProjMat", values));
    // The same element is expected at 11, which is 2 x 4 + 3: this parameter holds the matrix
    // transposed, unlike ViewProjMat. Swapping the two layouts would break whichever shader reads
    // them.
    EXPECT_FLOAT_EQ(vp.m[3][2], values[11]);
}

TEST_F(RMWorldSceneDebugTest, SubmitShouldDrawOneLineListWithTheLineColour)
{
    auto& scene = AddReadyScene();
    // The lines go to the device through this buffer, so without it the missing draw below would
    // have a misleading cause.
    ASSERT_NE(nullptr, scene.GetRegionViewBuffer());
    DebugLineList lines(3);
    for (float u : {1.0f, 2.0f, 3.0f})
        lines.AddMapLine(u, 0.0f, 0.0f, u, 1.0f, 0.0f, 0xFFFF0000);
    CallLog().Clear();
    scene.SubmitDebugLines(lines, VX5Colour(0.0f, 1.0f, 1.0f, 1.0f));
    // Type 2, start vertex 0, three primitives: the whole list goes out in one draw and not in one
    // draw per line.
    EXPECT_EQ(Texts{"DrawPrimitive 2 0 3"}, LineDraws());
    const Texts texts = CallLog().GetTexts();
    // 66 is 0x42, the Direct3D vertex format of a position (0x02) with a diffuse colour (0x40),
    // which has to agree with the layout of DebugLineVertex.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "SetFVF 66"));
    float* colour = nullptr;
    ASSERT_TRUE(Shaders().AccessVectorParam(RMShaderParamLineColour, colour));
    // The vertices are red while the colour passed in is cyan: the shader parameter has to take
    // the argument, not the vertex colour.
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 1.0f, 1.0f}), std::vector<float>(colour, colour + 4));
}

TEST_F(RMWorldSceneDebugTest, SubmitShouldDrawNothingForNoLinesOrABufferThatCannotBeLocked)
{
    auto& scene = AddReadyScene();
    // Room for one line but none added: the count decides whether anything is drawn, not the
    // capacity.
    DebugLineList lines(1);
    CallLog().Clear();
    scene.SubmitDebugLines(lines, VX5Colour(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(LineDraws().empty());
    lines.AddMapLine(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0xFFFF0000);
    // Flushing first forces the next lock to create the buffer again. With the buffer still in
    // place the forced creation failure would never be met, and the line would be drawn.
    scene.GetRegionViewBuffer()->Flush();
    CallLog().Force(PlatformGraphicsCall::CreateVertexBuffer, PlatformResultOutOfVideoMemory);
    scene.SubmitDebugLines(lines, VX5Colour(1.0f, 0.0f, 0.0f, 1.0f));
    // Lifted as soon as the submit is done, so that nothing later in the run meets the forced
    // failure.
    CallLog().Unforce(PlatformGraphicsCall::CreateVertexBuffer);
    EXPECT_TRUE(LineDraws().empty());
}

TEST_F(RMWorldSceneDebugTest, LabelsShouldBeDrawnWhiteAtTheirProjectedPixelAndLeftOutWithoutAFont)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    // The empty middle field is the screen position, which DrawDebugLabels fills in; the checks
    // below read it back from the same vector.
    std::vector<DebugLabel> labels{{VX5Vector3D(100.0f, 0.0f, 160.0f), {}, "centre"},
                                   {VX5Vector3D(95.0f, 0.0f, 150.0f), {}, "left"}};
    scene.DrawDebugLabels(labels);
    ASSERT_EQ(2u, drawn.size());
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_EQ(labels[i].text, drawn[i].text);
        // The projected position is a float and the font takes whole pixels, so the fraction is
        // cut off, not rounded.
        EXPECT_EQ(static_cast<int32_t>(labels[i].screen.x), drawn[i].x);
        EXPECT_EQ(static_cast<int32_t>(labels[i].screen.y), drawn[i].y);
        EXPECT_EQ(0xFFFFFFFFu, drawn[i].colour);
    }
    // The camera looks straight at the first label: it stands in the middle of the 64 x 48 view.
    EXPECT_NEAR(32.0f, labels[0].screen.x, 0.5f);
    EXPECT_NEAR(24.0f, labels[0].screen.y, 0.5f);
    // The second label stands at x 95 against the camera's 100, so it must land to the left of the
    // middle.
    EXPECT_LT(labels[1].screen.x, labels[0].screen.x);
    drawn.clear();
    scene.SetDebugFont(nullptr);
    scene.DrawDebugLabels(labels);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(RMWorldSceneDebugTest, BoundaryShouldJoinEachPointToTheOneBeforeIt)
{
    auto& scene = AddReadyScene();
    SetBoundary({VX5Vector(1.0f, 2.0f), VX5Vector(3.0f, 4.0f), VX5Vector(5.0f, 6.0f)});
    DebugLineList lines(RMEntityWorldScene::BoundaryLineCapacity);
    scene.CollectBoundaryLines(lines);
    // As many lines as points: the first point is joined to the last one, (1, 2) to (5, 6), and
    // that line closes the outline. It comes first, since each point looks back to the one before
    // it.
    ASSERT_EQ(3u, lines.GetCount());
    // (from u, from v, to u, to v) of each line: map points stand at x = v, z = u.
    const float expected[3][4] = {{1.0f, 2.0f, 5.0f, 6.0f}, {3.0f, 4.0f, 1.0f, 2.0f}, {5.0f, 6.0f, 3.0f, 4.0f}};
    for (size_t i = 0; i < 3; ++i)
    {
        const DebugLineVertex a = Vertex(lines, 2 * i);
        const DebugLineVertex b = Vertex(lines, 2 * i + 1);
        EXPECT_EQ((std::vector<float>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}),
                  (std::vector<float>{a.z, a.x, b.z, b.x}))
            << i;
        EXPECT_EQ(0xFFFF0000u, a.colour);
    }
}

TEST_F(RMWorldSceneDebugTest, OverlaysShouldStopAtTheirCaps)
{
    auto& scene = AddReadyScene();
    std::vector<VX5Vector> points;
    // 600 points would give 600 lines; the outline is cut at 500 and so stays open.
    for (int i = 0; i < 600; ++i)
        points.emplace_back(static_cast<float>(i), 0.0f);
    SetBoundary(points);
    DebugLineList boundary(RMEntityWorldScene::BoundaryLineCapacity);
    scene.CollectBoundaryLines(boundary);
    EXPECT_EQ(500u, boundary.GetCount());

    for (int i = 0; i < 400; ++i)
        Game().GetPressurePlates().AddPlate(std::make_unique<PlacedPlate>(VX5Vector(static_cast<float>(i), 0.0f), 1.0f));
    DebugLineList plates(RMEntityWorldScene::OverlayLineCapacity);
    scene.CollectPressurePlateLines(plates);
    // Plates are added whole. 374 plates of 8 lines make 2992; a 375th would bring the count to
    // 3000 and is already refused, although the grid below does fill 3000.
    EXPECT_EQ(374u * 8u, plates.GetCount());

    // At a spacing of 1 this area asks for 5000 lines in each direction, so the lines of constant
    // u alone pass the cap.
    RMEntityWorldScene::GridArea far{0.0f, 0.0f, 5000.0f, 5000.0f, VX5Vector()};
    DebugLineList grid(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    RMEntityWorldScene::CollectGridLines(far, 1.0f, false, grid, labels);
    EXPECT_EQ(3000u, grid.GetCount());
    EXPECT_EQ(3000u, labels.GetCount());
    // The lines of constant u take all of it: the last one still runs along v.
    EXPECT_FLOAT_EQ(2999.0f, Vertex(grid, 5999).z);
}

TEST_F(RMWorldSceneDebugTest, PressurePlateShouldBeAnOctagonAroundItsOrigin)
{
    auto& scene = AddReadyScene();
    Game().GetPressurePlates().AddPlate(std::make_unique<PlacedPlate>(VX5Vector(10.0f, 20.0f), 2.0f));
    // A plate without a radius is not skipped: it still costs its eight lines, which count towards
    // the cap.
    Game().GetPressurePlates().AddPlate(std::make_unique<PlacedPlate>(VX5Vector(5.0f, 5.0f), 0.0f));
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    scene.CollectPressurePlateLines(lines);
    // Two plates of eight lines, 32 vertices. With u 10, v 20 and r 2 the first corner is 10 +
    // 0.35 x 2 = 10.7 along u and 20 + 2 = 22 along v.
    ASSERT_EQ(16u, lines.GetCount());
    // The first corner (u + 0.35 r, v + r), and every line closes onto the next one's start.
    EXPECT_FLOAT_EQ(10.7f, Vertex(lines, 0).z);
    EXPECT_FLOAT_EQ(22.0f, Vertex(lines, 0).x);
    for (size_t i = 0; i < 8; ++i)
    {
        const DebugLineVertex end = Vertex(lines, 2 * i + 1);
        // The remainder leads the last line back to the first corner: for i = 7, (14 + 2) % 16 is
        // vertex 0. The comparison is exact, so both lines must use the same computed corner.
        const DebugLineVertex next = Vertex(lines, (2 * i + 2) % 16);
        EXPECT_EQ((std::vector<float>{end.x, end.z}), (std::vector<float>{next.x, next.z})) << i;
    }
    // Radius 0: eight lines of no length at the origin.
    for (size_t i = 16; i < 32; ++i)
        EXPECT_EQ((std::vector<float>{5.0f, 5.0f}), (std::vector<float>{Vertex(lines, i).x, Vertex(lines, i).z}));
}

TEST_F(RMWorldSceneDebugTest, FrustumShouldDrawTenLinesInFourColours)
{
    auto& scene = AddReadyScene();
    VX5Camera& camera = *Game().GetCamera();
    // A reference to the camera's own array, so the loop below sets the corners in the camera
    // itself. Each corner gets its index as x, and the last position gets 9, so one coordinate
    // tells which point a vertex came from.
    VX5Vector3D(&corners)[4] = camera.GetControllerPoints();
    for (int i = 0; i < 4; ++i)
        corners[i] = VX5Vector3D(static_cast<float>(i), 0.0f, 0.0f);
    camera.SetLastPosition(VX5Vector3D(9.0f, 9.0f, 9.0f));
    DebugLineList lines(10);
    scene.CollectFrustumLines(lines);
    ASSERT_EQ(10u, lines.GetCount());
    struct Line
    {
        float from;
        float to;
        uint32_t colour;
    };
    // Two cyan lines, one red and three green join the four corners in every pairing; four magenta
    // ones run from the last position to each corner.
    const Line expected[10] = {{2, 1, 0xFF00FFFF}, {0, 3, 0xFF00FFFF}, {0, 1, 0xFFFF0000}, {1, 3, 0xFF00FF00},
                               {3, 2, 0xFF00FF00}, {2, 0, 0xFF00FF00}, {9, 2, 0xFFFF00FF}, {9, 3, 0xFFFF00FF},
                               {9, 0, 0xFFFF00FF}, {9, 1, 0xFFFF00FF}};
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(expected[i].from, Vertex(lines, 2 * i).x) << i;
        EXPECT_EQ(expected[i].to, Vertex(lines, 2 * i + 1).x) << i;
        EXPECT_EQ(expected[i].colour, Vertex(lines, 2 * i).colour) << i;
    }
}

// World patches of 33 x 33 flat samples over a terrain of the spacing, every seasonal cell shadowed
// in the first eighth of the year.
class RMWorldSceneShadowCellTest : public RMWorldSceneDebugTest
{
protected:
    void UseSpacing(float spacing)
    {
        // 33 samples span 32 spacings, so a patch is 32 wide at a spacing of 1. The engine's grid
        // has to be set first, because the patch type is given a grid read back from the engine.
        Game().GetTerrainEngine()->SetGrid(33, 33, spacing);
        m_type.SetGrid(Game().GetTerrainEngine()->GetGrid());
        m_type.SetHeights(std::vector<int32_t>(33 * 33, 0), 33, 33);
    }
    void AddShadowedPatch(uint16_t column, uint16_t row)
    {
        auto patch = std::make_unique<RMWorldPatch>(&m_type, column, row);
        auto mask = std::make_unique<RMWorldPatch::SeasonalMask>();
        // Only the lowest bit is set in each cell: the one ShadowBitOfDay gives for the first
        // eighth of the year. On a later day these patches would show no squares.
        mask->fill(0x01);
        patch->SetSeasonalMask(std::move(mask));
        Game().AddWorldPatch(std::move(patch));
    }
    void TearDown() override
    {
        // The patches were built with the address of m_type, a member of this fixture, so they
        // have to leave the game before the fixture is destroyed.
        Game().GetWorldPatches().clear();
        RMWorldSceneDebugTest::TearDown();
    }

    VX5EntityTerrainPatchType m_type{nullptr, nullptr};
};

TEST_F(RMWorldSceneShadowCellTest, ShouldDrawThePatchesWithinReachOfTheFocusOnly)
{
    auto& scene = AddReadyScene();
    UseSpacing(1.0f);
    // Patch (0, 0) is centred on (16, 16); the focus 25 along u and 5 along v from it lies at
    // the squared reach exactly, and a little farther along v beyond it.
    AddShadowedPatch(0, 0);
    struct Case
    {
        float v;
        size_t lines;
    };
    // Half resolution: 16 x 16 squares of four lines.
    for (const Case& c : {Case{21.0f, 16u * 16u * 4u}, Case{21.05f, 0u}})
    {
        // From the centre (16, 16) the first focus is at 25² + 5² = 650 squared and still draws;
        // the second, at 25² + 5.05², about 650.5, does not. The bound is therefore inclusive, and
        // the patch is taken or left as a whole by its centre.
        Game().GetStrategyCamera().SetFocusDirect(VX5Vector(41.0f, c.v));
        DebugLineList lines(RMEntityWorldScene::ShadowLineCapacity);
        scene.CollectTerrainShadowLines(lines);
        EXPECT_EQ(c.lines, lines.GetCount()) << c.v;
    }
    // A square is inset by a quarter of the spacing in its two-sample cell.
    Game().GetStrategyCamera().SetFocusDirect(VX5Vector(16.0f, 16.0f));
    DebugLineList lines(RMEntityWorldScene::ShadowLineCapacity);
    scene.CollectTerrainShadowLines(lines);
    ASSERT_FALSE(lines.GetVertices().empty());
    // A cell is two samples wide, here 2 units, and the inset is 0.25 on each side, so the first
    // square runs from 0.25 to 2 - 0.25 = 1.75.
    EXPECT_EQ((std::vector<float>{0.25f, 0.25f, 1.75f}),
              (std::vector<float>{Vertex(lines, 0).z, Vertex(lines, 0).x, Vertex(lines, 1).z}));
}

TEST_F(RMWorldSceneShadowCellTest, ShouldStopOnceTheLinesReachTheirLimit)
{
    auto& scene = AddReadyScene();
    // Patches 3.2 wide: 15 of them near the focus hold 15 x 1024 lines, more than the limit.
    UseSpacing(0.1f);
    // Five by three patches cover 16 by 9.6, and the focus below is the middle of that block.
    for (uint16_t column = 0; column < 5; ++column)
        for (uint16_t row = 0; row < 3; ++row)
            AddShadowedPatch(column, row);
    Game().GetStrategyCamera().SetFocusDirect(VX5Vector(8.0f, 4.8f));
    DebugLineList lines(RMEntityWorldScene::ShadowLineCapacity);
    // 3748 squares give 14992 lines, still under 14995, so one more is added: 3749 x 4 = 14996.
    // The list therefore needs room for a full square begun just under the limit.
    scene.CollectTerrainShadowLines(lines);
    // Squares are added while fewer than 14995 lines are filled: the last one passes it.
    EXPECT_EQ(14996u, lines.GetCount());
}

TEST(RMWorldSceneShadowBitTest, ShouldTakeTheEighthOfTheYear)
{
    struct Case
    {
        float day;
        uint8_t bit;
    };
    // An eighth of 360 days is 45: day 44.9 still has the first bit, day 45 the second, and 359 /
    // 45 = 7.98 the eighth. Later years wrap, 725.5 becoming day 5.5, but a negative day takes the
    // first bit and does not wrap back to the last.
    for (const Case& c : {Case{0.0f, 0x01}, Case{44.9f, 0x01}, Case{45.0f, 0x02}, Case{359.0f, 0x80},
                          Case{360.0f, 0x01}, Case{725.5f, 0x01}, Case{-3.0f, 0x01}})
        EXPECT_EQ(c.bit, RMEntityWorldScene::ShadowBitOfDay(c.day, 360.0f)) << c.day;
}

// One grid case: the area's u range (v runs from 0 to 0.5), the spacing and the kind, and the
// lines of constant u expected with their colours and labels.
struct GridCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    float umin;
    float umax;
    float spacing;
    bool supply;
    // The three lists run in parallel: entry i of each describes the same line, in the order the
    // lines are collected.
    std::vector<float> lines;
    std::vector<uint32_t> colours;
    Texts labels;
};

class RMWorldSceneGridTest : public testing::TestWithParam<GridCase>
{
};

TEST_P(RMWorldSceneGridTest, ShouldDrawTheLinesOfConstantUWithTheirLabels)
{
    const GridCase& c = GetParam();
    // The area is half open: a line on its upper edge is left out. This is why v from 0 to 0.5
    // holds just the line at 0, even at a spacing of 0.5.
    const RMEntityWorldScene::GridArea area{c.umin, 0.0f, c.umax, 0.5f, VX5Vector(7.0f, 3.0f)};
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    RMEntityWorldScene::CollectGridLines(area, c.spacing, c.supply, lines, labels);
    // One line of constant v (at 0) follows those of constant u.
    ASSERT_EQ(c.lines.size() + 1, lines.GetCount());
    // Each line has exactly one label at the same index, which the loop below relies on.
    ASSERT_EQ(lines.GetCount(), labels.GetCount());
    for (size_t i = 0; i < c.lines.size(); ++i)
    {
        const DebugLineVertex from = lines.GetVertices()[2 * i];
        const DebugLineVertex to = lines.GetVertices()[2 * i + 1];
        EXPECT_FLOAT_EQ(c.lines[i], from.z) << i;
        EXPECT_FLOAT_EQ(c.lines[i], to.z) << i;
        // The line crosses the whole v range of the area and lies 0.3 above zero height, the same
        // height as its label.
        EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 0.3f}), (std::vector<float>{from.x, to.x, from.y})) << i;
        EXPECT_EQ(c.colours[i], from.colour) << i;
        const DebugLabel& label = labels.GetLabels()[i];
        EXPECT_EQ(c.labels[i], label.text) << i;
        // Beside the focus: at its v.
        EXPECT_EQ((std::vector<float>{3.0f, 0.3f, c.lines[i]}),
                  (std::vector<float>{label.position.x, label.position.y, label.position.z}));
    }
    // For the line of constant v the roles change: the label stands at the focus's u, 7, and its
    // text ends in y.
    const DebugLabel& last = labels.GetLabels().back();
    EXPECT_EQ(7.0f, last.position.z);
    EXPECT_EQ("0y", last.text);
}

constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Yellow = 0xFFFFFF00;
INSTANTIATE_TEST_SUITE_P(
    Cases, RMWorldSceneGridTest,
    testing::Values(GridCase{"Coordinates", 10.2f, 14.7f, 1.0f, false, {10, 11, 12, 13, 14}, {Red, Red, Red, Red, Red},
                             {"10x", "11x", "12x", "13x", "14x"}},
                    GridCase{"EdgesOnMultiples", 10.0f, 12.0f, 1.0f, false, {10, 11}, {Red, Red}, {"10x", "11x"}},
                    GridCase{"Negative", -2.5f, -0.5f, 1.0f, false, {-3, -2, -1}, {Red, Red, Red}, {"-3x", "-2x", "-1x"}},
                    GridCase{"HalfUnits", 0.2f, 1.2f, 0.5f, false, {0.0f, 0.5f, 1.0f}, {Red, Red, Red},
                             {"0x", "0.5x", "1x"}},
                    GridCase{"Supply", 15.0f, 19.0f, 2.0f, true, {14, 16, 18}, {Red, Yellow, Red}, {"7x", "1x", "9x"}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(RMWorldSceneGridSpacingTest, ShouldDrawNoGridForASpacingThatIsNotPositive)
{
    const RMEntityWorldScene::GridArea area{0.0f, 0.0f, 10.0f, 10.0f, VX5Vector()};
    // A spacing of 0 would never move on to a next line, and a negative one would move away from
    // the far edge. NaN passes a plain test for "less than or equal to 0", so it has to be refused
    // by asking whether the spacing is positive.
    for (float spacing : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
        DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
        RMEntityWorldScene::CollectGridLines(area, spacing, true, lines, labels);
        EXPECT_EQ(0u, lines.GetCount()) << spacing;
        EXPECT_EQ(0u, labels.GetCount()) << spacing;
    }
}

TEST_F(RMWorldSceneDebugTest, DebugTextShouldOpenWithTheClockLine)
{
    auto& scene = AddReadyScene();
    struct Case
    {
        float day;
        uint32_t rateIndex;
        const char* line;
    };
    // Two entries, so index 2 in the second case lies past the end of the table; the text then
    // shows a multiplier of 1.00.
    Game().GetGameTime().SetSpeedTable({0.5f, 2.0f});
    // Day 725.5 is two years of 360 days and 5.5 days over, and 5.5 / 90 gives season 0.06. The
    // first figure stays the running day, the second is the day within the year.
    for (const Case& c : {Case{725.5f, 1, "Day: 725.50000, 5.5, Season: 0.06, Year: 2, Mult: 2.00\n"},
                          Case{90.0f, 2, "Day: 90.00000, 90.0, Season: 1.00, Year: 0, Mult: 1.00\n"}})
    {
        Game().GetGameTime().SetDay(c.day);
        Game().GetGameTime().SetSpeedIndex(c.rateIndex);
        const std::string text = scene.BuildDebugInfoText();
        // The newline is kept in the comparison. If the text had none, find's result plus 1 would
        // wrap to 0 and leave an empty string, which fails.
        EXPECT_EQ(c.line, text.substr(0, text.find('\n') + 1));
    }
}

TEST_F(RMWorldSceneDebugTest, DebugTextShouldCloseWithTheChosenSection)
{
    auto& scene = AddReadyScene();
    // No detail flag: the patch buffers and the three pools close the text.
    std::string text = scene.BuildDebugInfoText();
    EXPECT_NE(std::string::npos, text.find("\nBrigades Updates: "));
    EXPECT_NE(std::string::npos, text.find("Patches Loaded: "));
    // Cuts out what follows the last newline and asks that it begin with the pool text, so nothing
    // may be appended after the pools.
    EXPECT_EQ(0u, text.substr(text.rfind('\n') + 1).rfind("IB: (", 0));
    EXPECT_EQ(std::string::npos, text.find("Sound Time"));
    // "aiactions" without a watched goal: the defense overview ends it, after the lines before
    // it; a game without the AI rules cannot give the overview, and the reason stands in its place.
    scene.SetDrawFlags(DrawAIActions);
    text = scene.BuildDebugInfoText();
    EXPECT_EQ(0u, text.find("Day: "));
    const std::string reason = "\nError. No defined AI difficulty settings.\n";
    // Checked before the subtraction below, which is unsigned and would wrap around for a shorter
    // text.
    ASSERT_GE(text.size(), reason.size());
    EXPECT_EQ(reason, text.substr(text.size() - reason.size()));
    // The environment sounds come before the music.
    scene.SetDrawFlags(DrawAudioEnv | DrawMusic);
    text = scene.BuildDebugInfoText();
    EXPECT_NE(std::string::npos, text.find("\nSound Time: "));
    scene.SetDrawFlags(DrawAudioBuildings);
    EXPECT_NE(std::string::npos, scene.BuildDebugInfoText().find("\nSound Time: "));
}

TEST_F(RMWorldSceneDebugTest, DebugTextShouldCountCachedPatchBuffersByTheirExactPrefix)
{
    auto& scene = AddReadyScene();
    // Reads the number printed after its caption; 11 is the length of "Patch VBs: ", and stoi
    // stops at the first character that is not a digit. Gives -1 if the caption is missing.
    const auto countOf = [&scene]()
    {
        const std::string text = scene.BuildDebugInfoText();
        const size_t at = text.find("Patch VBs: ");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 11));
    };
    // Taken as a baseline, because buffers that are already cached may be counted too; only the
    // difference is tested.
    const int before = countOf();
    VX5ResourceManager& resources = *App()->GetResourceManager();
    // Both buffers are cached and alike except for their names, so a rise of one shows that the
    // match minds the case: "Patches" begins with "Patch", "patch" does not.
    auto upper = resources.CreateDynamicVB(0x42, 4, "Patches");
    auto lower = resources.CreateDynamicVB(0x42, 4, "patch");
    ASSERT_TRUE(upper->Cache());
    ASSERT_TRUE(lower->Cache());
    EXPECT_EQ(before + 1, countOf());
}

TEST_F(RMWorldSceneDebugTest, DebugTextShouldBeDrawnWhiteFromItsCornerAndNotWithoutAFont)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    scene.DrawDebugInfo();
    ASSERT_EQ(1u, drawn.size());
    // The text is built a second time for this comparison, so it must depend only on state that
    // stays still between the two calls, such as the game's clock.
    EXPECT_EQ(scene.BuildDebugInfoText(), drawn[0].text);
    EXPECT_EQ((std::vector<int32_t>{10, 40}), (std::vector<int32_t>{drawn[0].x, drawn[0].y}));
    EXPECT_EQ(0xFFFFFFFFu, drawn[0].colour);
    drawn.clear();
    scene.SetDebugFont(nullptr);
    scene.DrawDebugInfo();
    EXPECT_TRUE(drawn.empty());
}
TEST_F(RMWorldSceneDebugTest, SoundOverlayShouldDrawTheMarkersAndTheCirclesThatFit)
{
    auto& scene = AddReadyScene();
    // The scene is not handed the designer and finds it by itself, so it has to stay alive until
    // the last collect below.
    RMSoundDesigner designer(App());
    auto first = std::make_unique<RMEnvSound>(App());
    // The tree is given the regions' addresses, so the vector takes its full size at once and must
    // not grow afterwards.
    std::vector<RMEnvSoundRegion> regions(2000);
    for (RMEnvSoundRegion& region : regions)
        first->GetRegions().Insert(VX5Vector(100.0f, 100.0f), 0.0f, &region);
    designer.AddEnvSound(std::move(first));
    designer.AddEnvSound(std::make_unique<RMEnvSound>(App()));
    const VX5QuadTreeRect area{50.0f, 50.0f, 150.0f, 150.0f};
    DebugLineList lines(RMEntityWorldScene::SoundLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::SoundLabelCapacity);
    scene.SetDrawFlags(DrawAudioEnv);
    // Two squares are 8 lines, and 1998 circles of 8 bring the list to 15992. One more circle, or
    // the second sound's own squares, would reach 16000 and is refused, as with the plates.
    scene.CollectSoundOverlay(area, lines, labels);
    // The first sound's two squares and its first 1998 circles; the second sound adds neither.
    EXPECT_EQ(8u + 1998u * 8u, lines.GetCount());
    // Without "audioenv" no sound is walked.
    DebugLineList none(RMEntityWorldScene::SoundLineCapacity);
    // A fresh line list is used because collecting adds to what a list already holds.
    scene.SetDrawFlags(DrawAudioUnits);
    scene.CollectSoundOverlay(area, none, labels);
    EXPECT_EQ(0u, none.GetCount());
}

TEST_F(RMWorldSceneDebugTest, RaidNodeInNoGoalShouldShowItsCrossLinksAndValues)
{
    auto& scene = AddReadyScene();
    RMRaidNode node(App());
    node.position = VX5Vector(10.0f, 20.0f);
    node.raidValue = 1.5f;
    node.evaluationValue = 0.25f;
    node.SetLastRaid(3.0f);
    RMRaidNode target(App());
    target.position = VX5Vector(30.0f, 40.0f);
    // Adding a node to the game's list gives back its place there, from which the link is made;
    // nearby nodes are stored as such links and not as pointers.
    const RMCmdObject::Link nodeLink(Game().GetRaidNodes().push_back(&node));
    const RMCmdObject::Link targetLink(Game().GetRaidNodes().push_back(&target));
    node.nearbyObjects.push_back(targetLink);
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    scene.CollectRaidRoutes(lines, labels);
    // Two crosses and the one link, no landing line.
    ASSERT_EQ(5u, lines.GetCount());
    // Vertices 4 and 5 are the third line: a node's two cross lines come first, then its links,
    // and only then the next node's cross. In the scene x is v and z is u, so (10, 20) reads as x
    // 20, z 10.
    const DebugLineVertex from = Vertex(lines, 4);
    const DebugLineVertex to = Vertex(lines, 5);
    EXPECT_EQ((std::vector<float>{20.0f, 10.0f, 40.0f, 30.0f}), (std::vector<float>{from.x, from.z, to.x, to.z}));
    EXPECT_EQ(0xFF0000FFu, from.colour);
    ASSERT_EQ(2u, labels.GetCount());
    // The first line holds the ID and raid value over evaluation value, the second the last raid;
    // values are printed with two decimals.
    EXPECT_EQ(std::to_string(node.GetID()) + ", 1.50/0.25\n3.00\n", labels.GetLabels()[0].text);
    EXPECT_EQ((std::vector<float>{20.0f, 2.0f, 10.0f}),
              (std::vector<float>{labels.GetLabels()[0].position.x, labels.GetLabels()[0].position.y,
                                  labels.GetLabels()[0].position.z}));
    // The list points to nodes that live on this function's stack, so it is emptied before they go
    // out of scope.
    Game().GetRaidNodes().clear();
}

TEST_F(RMWorldSceneDebugTest, AIGoalOverlayShouldCollectNothingWithoutAWatchedGoal)
{
    auto& scene = AddReadyScene();
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    scene.CollectAIGoalDebug(lines, labels);
    EXPECT_EQ(0u, lines.GetCount());
    EXPECT_EQ(0u, labels.GetCount());
}
// ---- Unit and brigade labels of the unit lists

// A world scene whose full-detail unit list holds units at the point the camera looks at.
class RMWorldSceneUnitLabelTest : public RMWorldSceneDebugTest
{
protected:
    // A unit standing so that its label point, 0.5 above it, is the view's centre (map u 160, v 100).
    RMEntityUnit& FileUnit(RMEntityWorldScene& scene)
    {
        // Made on first use, so tests that place no unit do not build the holder.
        if (units == nullptr)
            units = std::make_unique<RMPlacedUnits>(App());
        RMEntityUnit& unit = *units->At(VX5Vector(160.0f, 100.0f));
        // Cancels the 0.5 by which the label point stands above the unit, which puts that point at
        // height 0, where the camera looks.
        unit.height = -0.5f;
        RenderObject object;
        object.callback = &RMEntityWorldScene::DrawUnitRenderObject;
        // The render list keeps the unit's address, so units must outlive the last DrawUnits of a
        // test. Repeated calls stack further units on the same point, and each is labelled for
        // itself.
        object.a = &unit;
        scene.GetRenderLists()[0].Insert(object);
        return unit;
    }
    // A brigade listed for the 3-D view.
    RMSelfTypedBrigade& ShownBrigade()
    {
        brigades.push_back(std::make_unique<RMSelfTypedBrigade>(App()));
        brigades.back()->viewState = 2;
        brigades.back()->viewLevel = 1;
        // The reference stays valid when more brigades are added, since the vector moves only the
        // owning pointers.
        return *brigades.back();
    }
    void TearDown() override
    {
        // Brigades and units were built on the app, so they go before the base class takes its
        // game state down.
        brigades.clear();
        units.reset();
        RMWorldSceneDebugTest::TearDown();
    }

    std::unique_ptr<RMPlacedUnits> units;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> brigades;
};

TEST_F(RMWorldSceneUnitLabelTest, UnitLabelShouldBeCentredOnItsPointWithItsBottom30PixelsBelowInWhite)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    RMEntityUnit& unit = FileUnit(scene);
    scene.SetDrawFlags(DrawUnitForces);
    scene.DrawUnits(0);
    ASSERT_EQ(1u, drawn.size());
    const std::string text = RMUnitLabelText(unit).value_or("");
    EXPECT_EQ(text, drawn[0].text);
    // Shares the drawn list with the scene's font but is only used to measure, so it adds no
    // entry.
    const FixedAdvanceFont font(App(), drawn);
    // Measured from (0, 0), so right and bottom are the text's width and height.
    const VX5TextFont::Rect size = font.Measure(text, 0, 0);
    // The point projects to about the middle of the 64 x 48 view.
    const VX5Camera& camera = *Game().GetCamera();
    const VX5Vector3D anchor = RMUnitLabelAnchor(unit);
    VX5Vector3D point;
    // Projects the anchor independently of the scene, with the camera's matrices and the 64 x 48
    // viewport, to have a pixel to compare with.
    VX5Matrix::ProjectArray(&point, &anchor, 1, VX5Matrix::Viewport{0.0f, 0.0f, 64.0f, 48.0f, 0.0f, 1.0f},
                            camera.GetProjectionMatrix(), camera.GetViewMatrix(), VX5Matrix::Identity());
    EXPECT_NEAR(32.0f, point.x, 1.0f);
    EXPECT_NEAR(24.0f, point.y, 1.0f);
    EXPECT_EQ(static_cast<int32_t>(point.x) - size.right / 2, drawn[0].x);
    // The label's top is its bottom less its height. A single line of 10 characters is 60 by 12,
    // so at pixel (32, 24) with a drop of 30 it is drawn at x 32 - 30 = 2 and y 24 + 30 - 12 = 42.
    EXPECT_EQ(static_cast<int32_t>(point.y) + RMEntityWorldScene::CentredLabelDrop - size.bottom, drawn[0].y);
    EXPECT_EQ(0xFFFFFFFFu, drawn[0].colour);
}

TEST_F(RMWorldSceneUnitLabelTest, BrigadeLabelsShouldComeFirstAndCountWithTheUnitsUpToTheCapOfACall)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    RMSelfTypedBrigade& brigade = ShownBrigade();
    // Together with the brigade this makes one label more than the cap, so the last unit has to go
    // without.
    for (size_t i = 0; i < UnitLabelCapacity; ++i)
        FileUnit(scene);
    scene.SetDrawFlags(DrawUnitForces);
    scene.DrawUnits(0);
    ASSERT_EQ(UnitLabelCapacity, drawn.size());
    EXPECT_EQ(RMBrigadeLabelText(brigade), drawn[0].text);
    // Each call starts its count again.
    scene.DrawUnits(0);
    // The list was not cleared, so a second full set shows that the count is kept per call and not
    // per scene or frame.
    EXPECT_EQ(2 * UnitLabelCapacity, drawn.size());
}

TEST_F(RMWorldSceneUnitLabelTest, ThousandAndOneLabelledUnitsShouldGiveAThousandLabels)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    // The loop includes its upper bound, which files one unit more than the cap; with no brigade
    // shown, the units alone must meet it.
    for (size_t i = 0; i <= UnitLabelCapacity; ++i)
        FileUnit(scene);
    scene.SetDrawFlags(DrawUnitForces);
    scene.DrawUnits(0);
    EXPECT_EQ(UnitLabelCapacity, drawn.size());
}

// "unitforces" makes the units' own labels and wins over "audiounits", which makes their sound texts.
struct UnitLabelFlagCase
{
    const char* name;
    uint32_t flags;
    bool forces;
    bool sounds;
};

// The fixture already derives from a plain test class, so the parameter comes in through the
// separate interface instead of TestWithParam.
class RMWorldSceneUnitLabelFlagTest : public RMWorldSceneUnitLabelTest,
                                      public testing::WithParamInterface<UnitLabelFlagCase>
{
};

TEST_P(RMWorldSceneUnitLabelFlagTest, ShouldLabelTheUnitsAsTheFlagsSay)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    RMSoundDesigner designer(App());
    // Shown in every case, so a brigade label that appeared without "unitforces" would make the
    // comparison fail.
    ShownBrigade();
    RMEntityUnit& unit = FileUnit(scene);
    scene.SetDrawFlags(GetParam().flags);
    scene.DrawUnits(0);
    // Stays empty when neither flag is set, which then demands that nothing at all is drawn.
    Texts expected;
    if (GetParam().forces)
        expected = {RMBrigadeLabelText(*brigades[0]), RMUnitLabelText(unit).value_or("")};
    if (GetParam().sounds)
        expected = {designer.DumpPlayingSounds(unit)};
    Texts texts;
    for (const DrawnText& text : drawn)
        texts.push_back(text.text);
    // Comparing the whole lists checks the number and order of labels too, the brigade's before
    // the unit's.
    EXPECT_EQ(expected, texts);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RMWorldSceneUnitLabelFlagTest,
    testing::Values(UnitLabelFlagCase{"UnitForces", DrawUnitForces, true, false},
                    UnitLabelFlagCase{"AudioUnits", DrawAudioUnits, false, true},
                    UnitLabelFlagCase{"Both", DrawUnitForces | DrawAudioUnits, true, false},
                    UnitLabelFlagCase{"Neither", DrawDefault & ~(DrawUnitForces | DrawAudioUnits), false,
                                      false}),
    [](const testing::TestParamInfo<UnitLabelFlagCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneUnitLabelTest, WithoutAFontTheUnitsShouldBeDrawnWithoutLabels)
{
    auto& scene = AddReadyScene();
    UseMeasuringFont(scene);
    scene.SetDebugFont(nullptr);
    FileUnit(scene);
    scene.SetDrawFlags(DrawUnitForces);
    // With no label to look at, the frame's profile has to show that the unit went through: its
    // first section names the shader with a count of 1. Dropping the labels must not drop the
    // units.
    const VX5ProfilerSection* frame = RMProfileOneFrame([&] { scene.DrawUnits(0); });
    ASSERT_NE(nullptr, frame);
    ASSERT_FALSE(frame->children.empty());
    EXPECT_EQ("Shader: " + scene.GetShader(0)->GetPath() + ", Num: 1; ", frame->children.front().note);
    EXPECT_TRUE(drawn.empty());
}
} // namespace
