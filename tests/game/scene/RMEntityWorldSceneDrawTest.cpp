// Tests of the world scene's drawing on the headless device: the render-to-texture passes and the
// screen pass in their blend bands and settings gates, the shadow light matrices and the water clip
// planes, the unit and building lists with their pass masks and notes, and the missile batch.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMMissileBatch.h"
#include "game/world/RMDirectionToAngles.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainLightEntry.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Profiler.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// What the render objects' callback saw: the record's first value and the shader.
struct DrawnObject
{
    // Copied from values[0] of the render record, where File puts it, so a test can tell which of
    // its filed objects was drawn.
    uint32_t tag;
    VX5Shader* shader;
};
// Global because the draw callback is a plain function pointer and RecordDraw ignores the pointer
// it is handed as first argument. Entries stand in draw order and pile up over several draws, so a
// test that draws twice and counts both times has to clear it in between.
std::vector<DrawnObject> drawnObjects;

// Draws nothing itself and never touches the mesh, so File can leave the object's mesh unset. The
// shader noted is the one the scene passes in at draw time, not the one stored in the object,
// which is why comparing the two says something.
void RecordDraw(void*, VX5EntityMesh*, VX5Shader* shader, const RenderRecord& c)
{
    drawnObjects.push_back({c.values[0], shader});
}

// A ready world scene under the root window of a running game on the headless display, its camera
// 40 up over map (100, 100) looking ahead along z at the ground.
class RMWorldSceneDrawTest : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        // The list outlives a single test, so it is emptied before the first draw as well as in
        // TearDown.
        drawnObjects.clear();
        // A failed ASSERT inside a called function returns only from that function. The
        // HasFatalFailure check below is therefore needed to stop the set-up before it uses an app
        // or game that was not made.
        PrepareWorldScene({});
        if (HasFatalFailure())
            return;
        // As the game's start-up does, so that the passes' built-in parameters can be read back.
        ASSERT_TRUE(Shaders().RegisterBuiltInParams(App()));
        // Type() looks this pair of class and type name up again, so the two strings must match
        // the ones there.
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        // SetSun and the scene's lighting reach the sun through this engine, so it has to be in
        // place before a test calls them.
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        // The target lies 60 ahead and 40 below, so the view tilts down by atan(40 / 60), about 34
        // degrees, and meets the ground on screen. The shadow footprint test relies on such a view
        // polygon.
        PlaceCamera(VX5Vector3D(100.0f, 40.0f, 100.0f), VX5Vector3D(100.0f, 0.0f, 160.0f));
    }
    // The records hold raw shader pointers of this test's shader manager, which must not be
    // carried into the next test.
    void TearDown() override { drawnObjects.clear(); }

    // Looks the type up by the names SetUp defined. The cast is unchecked, so this may be called
    // only after SetUp has got as far as DefineType.
    RMEntityWorldSceneType* Type() const
    {
        return static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
    }
    // Makes the scene, hangs it under the root window and loads its resources. It expects AddChild
    // to return 1, so a test calls it once. The checks are EXPECTs because an ASSERT needs a
    // function returning void. The tests never delete the scene they get.
    RMEntityWorldScene& AddReadyScene()
    {
        auto* scene = new RMEntityWorldScene(Type());
        EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        EXPECT_TRUE(scene->CacheResources());
        return *scene;
    }
    // Update comes last, after the aspect ratio, near distance, position and target it has to take
    // in. The tests then read the view and projection matrices from the same camera and compute
    // their expected values from them.
    void PlaceCamera(const VX5Vector3D& position, const VX5Vector3D& target) const
    {
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(4.0f / 3.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(position);
        camera.LookAt(target.x, target.y, target.z);
        camera.Update();
    }
    // The sun of every season along the direction.
    void SetSun(const VX5Vector3D& direction) const
    {
        // All seasons get the same entry, so the result does not depend on which season the scene
        // reads. The w of 0 marks a direction rather than a point, and the tests expect the same 0
        // in the LightDir parameter.
        VX5TerrainLightEntry entry;
        entry.direction = VX5Vector4{direction.x, direction.y, direction.z, 0.0f};
        for (uint32_t season = 0; season < VX5TerrainEngine::SeasonCount; ++season)
            Game().GetTerrainEngine()->SetLighting(season, entry);
    }
    // The cast holds because the fixture runs the app on the headless device. The log keeps
    // growing over calls, so tests clear it right before the draw they want to look at.
    PlatformGraphicsCallLog& CallLog() const
    {
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    VX5ShaderManager& Shaders() const { return *App()->GetShaderManager(); }
    // Puts one object into the list of a shader slot, as the world's own objects would be, but
    // with RecordDraw as its callback. The tag travels in the record's first value, and the pass
    // mask is what DrawCities filters by.
    static void File(RMEntityWorldScene& scene, uint32_t slot, uint32_t tag, uint32_t passMask)
    {
        RenderObject object;
        object.shader = scene.GetShader(slot);
        object.callback = &RecordDraw;
        object.c.values[0] = tag;
        object.passMask = passMask;
        scene.GetRenderLists()[slot].Insert(object);
    }
    // Returns a copy of the 16 values, so a later draw cannot change what the test compares. If
    // the parameter is not found the result is empty, and the size check in ExpectNear then fails
    // instead of a null pointer being read.
    std::vector<float> Matrix(const std::string& name) const
    {
        float* values = nullptr;
        EXPECT_TRUE(Shaders().AccessMatrixParamByName(name, values));
        return values != nullptr ? std::vector<float>(values, values + 16) : std::vector<float>();
    }
    // Works like Matrix for a parameter of four values, but finds it by its built-in id instead of
    // its name.
    std::vector<float> Vector(uint32_t id) const
    {
        float* values = nullptr;
        EXPECT_TRUE(Shaders().AccessVectorParam(id, values));
        return values != nullptr ? std::vector<float>(values, values + 4) : std::vector<float>();
    }
};

// The names of a section's children, and theirs one level down as "parent/child".
Texts Outline(const VX5ProfilerSection& section)
{
    // Names are kept in call order and repeats are kept too, so a step that runs three times gives
    // three entries and the tests can count them. Anything deeper than two levels is left out, and
    // a skipped engine section takes its children with it.
    Texts names;
    for (const VX5ProfilerSection& child : section.children)
    {
        // The engine's own sections (binding a render target) are not the scene's steps.
        if (child.name.rfind("VX5", 0) == 0)
            continue;
        names.push_back(child.name);
        for (const VX5ProfilerSection& grandchild : child.children)
            if (grandchild.name.rfind("VX5", 0) != 0)
                names.push_back(child.name + "/" + grandchild.name);
    }
    return names;
}

// The one top section of a profiled call, or an empty outline when there is none.
template <class Work> Texts ProfiledOutline(Work work, std::string* note = nullptr)
{
    // Runs the work inside one profiled frame. The work should be a single profiled scene call,
    // since only the first top section is looked at.
    const VX5ProfilerSection* frame = RMProfileOneFrame(work);
    if (frame == nullptr || frame->children.empty())
        return {};
    // The note is written only when a section was found. Otherwise the caller's string keeps its
    // old value, and so a second call may reuse the same string.
    if (note != nullptr)
        *note = frame->children.front().note;
    // The top section itself is not named in the result, only the steps below it.
    return Outline(frame->children.front());
}

// Reads the matrix row by row as 16 consecutive floats, the same order in which the shader
// manager's parameter values are compared. A matrix set transposed for the shaders must be
// transposed here as well before comparing.
std::vector<float> Flat(const VX5Matrix& m)
{
    return std::vector<float>(&m.m[0][0], &m.m[0][0] + 16);
}

// The sizes are asserted first so that the loop cannot run past the shorter vector. The ASSERT
// leaves only this function, and the calling test goes on. A tolerance of 0 asks for exactly equal
// values.
void ExpectNear(const std::vector<float>& expected, const std::vector<float>& actual, float tolerance)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

// ---- The screen pass in its blend bands

struct BandCase
{
    // Position between the world view at 0 and the full strategy map at 1.
    float blend;
    Texts outline;
};

class RMWorldSceneBlendBandTest : public RMWorldSceneDrawTest, public testing::WithParamInterface<BandCase>
{
};

// Steps below blend 0.25. The three DrawCities inside drawcitiesbuildings are the buildings, while
// the three at the top level after the missiles are the shadow volumes. The latter vanish when the
// shadowVolumes setting is off, as a test further down shows.
const Texts CloseUp = {"drawterrain",
                       "drawwater",
                       "drawcitiesbuildings",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawunits",
                       "drawunits/RMEntityWorldScene::DrawUnits",
                       "drawunits/RMEntityWorldScene::DrawUnits",
                       "drawgroundcover",
                       "drawgroundcover/RMEntityWorldScene::DrawGroundCover2",
                       "RMEntityWorldScene::DrawMissiles",
                       "RMEntityWorldScene::DrawCities",
                       "RMEntityWorldScene::DrawCities",
                       "RMEntityWorldScene::DrawCities",
                       "guiscene_drawscreen"};
// Steps from blend 0.25 up to 0.5: the same as the close-up without the missiles and the shadow
// volumes.
const Texts Objects = {"drawterrain",
                       "drawwater",
                       "drawcitiesbuildings",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawcitiesbuildings/RMEntityWorldScene::DrawCities",
                       "drawunits",
                       "drawunits/RMEntityWorldScene::DrawUnits",
                       "drawunits/RMEntityWorldScene::DrawUnits",
                       "drawgroundcover",
                       "drawgroundcover/RMEntityWorldScene::DrawGroundCover2",
                       "guiscene_drawscreen"};
// Steps from blend 0.5 up to 1, where cities, units and ground cover are no longer drawn in the
// world view.
const Texts TerrainOnly = {"drawterrain", "drawwater", "guiscene_drawscreen"};

// Above blend 0 the strategy map is drawn over the band's steps, just before the GUI, with the
// vector map from blend 0.5.
Texts WithStrategyMap(Texts outline, bool vectorMap = false)
{
    // Takes the outline by value and returns the changed copy, so the shared constants above stay
    // as they are.
    Texts map = {"RMEntityWorldScene::DrawStrategyMap"};
    if (vectorMap)
        map.push_back("RMEntityWorldScene::DrawStrategyMap/RMVectorMap::RenderMap");
    map.push_back("RMEntityWorldScene::DrawStrategyMap/RMEntityWorldScene::DrawTerrainOverlay");
    map.push_back("RMEntityWorldScene::DrawStrategyMap/drawminiatures");
    // Position end() - 1 is in front of the last entry, so the outline must not be empty and must
    // end with guiscene_drawscreen. With the vector map, TerrainOnly becomes drawterrain,
    // drawwater, the strategy map with its RenderMap, DrawTerrainOverlay and drawminiatures, and
    // then guiscene_drawscreen.
    outline.insert(outline.end() - 1, map.begin(), map.end());
    return outline;
}

// Compares the whole outline, so a missing, extra or reordered step fails as much as a wrong one.
TEST_P(RMWorldSceneBlendBandTest, ShouldDrawTheStepsOfTheBand)
{
    RMEntityWorldScene& scene = AddReadyScene();
    scene.SetStrategyMapBlend(GetParam().blend);
    const Texts outline = ProfiledOutline([&] { scene.DrawScreen(); });
    EXPECT_EQ(GetParam().outline, outline);
}

// The values 0.25 and 0.5 are the band edges and already belong to the upper band. At 1.0 even
// terrain and water are gone, and only the strategy map and the GUI remain.
INSTANTIATE_TEST_SUITE_P(Bands, RMWorldSceneBlendBandTest,
                         testing::Values(BandCase{0.0f, CloseUp}, BandCase{0.2f, WithStrategyMap(CloseUp)},
                                         BandCase{0.25f, WithStrategyMap(Objects)},
                                         BandCase{0.4f, WithStrategyMap(Objects)},
                                         BandCase{0.5f, WithStrategyMap(TerrainOnly, true)},
                                         BandCase{0.75f, WithStrategyMap(TerrainOnly, true)},
                                         BandCase{0.9f, WithStrategyMap(TerrainOnly, true)},
                                         BandCase{1.0f, WithStrategyMap({"guiscene_drawscreen"}, true)}));

// At blend 0 there is no strategy map to clear for, and at blend 1 no world steps were drawn
// beneath it. Only in between do both share the depth and stencil buffers, so exactly one such
// clear is expected there.
TEST_F(RMWorldSceneDrawTest, ShouldClearDepthAndStencilUnderTheStrategyMapOnlyBetweenTheBlendEnds)
{
    RMEntityWorldScene& scene = AddReadyScene();
    for (float blend : {0.0f, 0.3f, 1.0f})
    {
        scene.SetStrategyMapBlend(blend);
        // Emptied in each round, otherwise the clear counted at 0.3 would still be in the log at
        // 1.0.
        CallLog().Clear();
        scene.DrawScreen();
        const Texts texts = CallLog().GetTexts();
        // The blank after the 6 belongs to the prefix, so that only the flags value 6 matches and
        // not a longer number starting with 6.
        const auto clears = std::count_if(texts.begin(), texts.end(),
                                          [](const std::string& t) { return t.rfind("Clear flags 6 ", 0) == 0; });
        EXPECT_EQ(blend > 0.0f && blend < 1.0f ? 1 : 0, clears) << "blend " << blend;
    }
}

TEST_F(RMWorldSceneDrawTest, ShouldSetTheDarkeningTintByTheBlendAndTheMiniatureFactor)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // A blend below 0.25 with the alpha at 0.4. The tint is then black with a strength of 0.4 * (1
    // - 0.4) = 0.24, and the alpha parameter leaves the three colours at 1.
    scene.SetStrategyMapBlend(0.1f);
    scene.DrawScreen();
    ExpectNear({0.0f, 0.0f, 0.0f, 0.4f * (1.0f - 0.4f)}, Vector(VX5ShaderParamTint), 1e-6f);
    ExpectNear({1.0f, 1.0f, 1.0f, 0.4f}, Vector(VX5ShaderParamAlpha), 1e-6f);
    // Above 0.75 the miniatures' shadows darken by 4 (blend - 0.75) 0.4 at full miniatures.
    scene.SetStrategyMapBlend(0.9f);
    // With the blend 0.15 above 0.75 this gives 4 * 0.15 * 0.4 = 0.24 for the strength. The
    // parameter is read after the whole draw, so the test sees the last value set.
    scene.DrawScreen();
    ExpectNear({0.0f, 0.0f, 0.0f, 4.0f * 0.15f * 0.4f}, Vector(VX5ShaderParamTint), 1e-6f);
}

TEST_F(RMWorldSceneDrawTest, ShouldLeaveOutTheCityShadowVolumesWithoutCitiesAndAllShadowVolumesWhenOff)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Without the cities flag both kinds of DrawCities go: the buildings with their enclosing
    // section, and the shadow volumes at the top level.
    scene.SetDrawFlags(DrawDefault & ~DrawFlag::DrawCities);
    Texts outline = ProfiledOutline([&] { scene.DrawScreen(); });
    EXPECT_EQ(0, std::count(outline.begin(), outline.end(), "RMEntityWorldScene::DrawCities"));
    EXPECT_EQ(0, std::count(outline.begin(), outline.end(), "drawcitiesbuildings"));
    // The flags go back to the default first, so that the second half differs from an ordinary
    // draw by the setting alone.
    scene.SetDrawFlags(DrawDefault);
    App()->GetSettings().shadowVolumes = false;
    // Without a parent prefix the name matches only top-level steps, so the 0 speaks of the shadow
    // volumes. The prefixed name counts the three building draws, which stay.
    outline = ProfiledOutline([&] { scene.DrawScreen(); });
    EXPECT_EQ(0, std::count(outline.begin(), outline.end(), "RMEntityWorldScene::DrawCities"));
    EXPECT_EQ(3, std::count(outline.begin(), outline.end(), "drawcitiesbuildings/RMEntityWorldScene::DrawCities"));
}

TEST_F(RMWorldSceneDrawTest, ShouldKeepTheWaterTexturesWhenTheWaterShaderIsNotTheHighOne)
{
    RMEntityWorldScene& scene = AddReadyScene();
    VX5TextureResource* before = nullptr;
    // Nulled first, so that any texture found afterwards must have come from the draw.
    Shaders().SetTextureParamByName("FXMap2", nullptr);
    // Low is drawn before High because the High draw binds the reflection target, after which an
    // untouched parameter could no longer be told from a set one.
    App()->GetSettings().waterShader = RMSettings::WaterShader::Low;
    scene.DrawScreen();
    ASSERT_TRUE(Shaders().GetTextureParamByName("FXMap2", before));
    EXPECT_EQ(nullptr, before);
    // The same scene is drawn again without reloading, so this also checks that the setting is
    // read at each draw.
    App()->GetSettings().waterShader = RMSettings::WaterShader::High;
    scene.DrawScreen();
    VX5TextureResource* after = nullptr;
    ASSERT_TRUE(Shaders().GetTextureParamByName("FXMap2", after));
    // With the high shader the parameter must hold the very target that the reflection pass
    // renders into, compared by pointer.
    EXPECT_EQ(scene.GetRenderTarget(RMEntityWorldScene::TargetReflection), after);
}

// ---- The render-to-texture passes

TEST_F(RMWorldSceneDrawTest, ShouldRenderNothingIntoTextureAtFullBlend)
{
    // A blend of 1 covers the world entirely, so none of the textures made for it would be seen.
    // The test checks this from two sides: no device call is logged, and the FXMap parameter keeps
    // its texture.
    RMEntityWorldScene& scene = AddReadyScene();
    scene.SetStrategyMapBlend(1.0f);
    CallLog().Clear();
    // Starts as null, so the comparison also holds when the parameter cannot be read, in which
    // case both pointers stay null.
    VX5TextureResource* before = nullptr;
    Shaders().GetTextureParamByName("FXMap", before);
    scene.DrawTextures();
    EXPECT_TRUE(CallLog().GetTexts().empty());
    VX5TextureResource* after = nullptr;
    Shaders().GetTextureParamByName("FXMap", after);
    EXPECT_EQ(before, after);
}

TEST_F(RMWorldSceneDrawTest, ShouldRunItsSectionsInOrderWithTheirDrawsInside)
{
    // Default settings and blend, so every section runs. The sections must come as shadow maps,
    // reflections, refractions, overlays, and the two water sections draw the same four steps in
    // the same order.
    RMEntityWorldScene& scene = AddReadyScene();
    EXPECT_EQ((Texts{"rendershadowmaps", "rendershadowmaps/RMEntityWorldScene::DrawGroundCover2",
                     "rendershadowmaps/RMEntityWorldScene::DrawUnitShadowMap", "rendershadowmaps/blurringshadows",
                     "renderreflections", "renderreflections/RMEntityWorldScene::DrawUnits",
                     "renderreflections/RMEntityWorldScene::DrawCities", "renderreflections/RMEntityWorldScene::DrawCities",
                     "renderreflections/RMEntityWorldScene::DrawGroundCover2", "renderrefactions",
                     "renderrefactions/RMEntityWorldScene::DrawUnits", "renderrefactions/RMEntityWorldScene::DrawCities",
                     "renderrefactions/RMEntityWorldScene::DrawCities", "renderrefactions/RMEntityWorldScene::DrawGroundCover2",
                     "renderoverlays", "renderoverlays/RMEntityWorldScene::DrawTerrainOverlay"}),
              ProfiledOutline([&] { scene.DrawTextures(); }));
}

struct GateCase
{
    // Becomes the name of the test instance through the lambda at the end of the list, so it has
    // to be unique and made of letters and digits.
    const char* name;
    // A plain function pointer, so the lambdas given for it may not capture anything. It changes
    // the app's settings after the scene is ready and before the textures are drawn.
    void (*change)(RMSettings&);
    Texts outline;
};

class RMWorldSceneTextureGateTest : public RMWorldSceneDrawTest, public testing::WithParamInterface<GateCase>
{
};

// The settings are changed on a scene that has already loaded its resources, so the gates must
// work at draw time.
TEST_P(RMWorldSceneTextureGateTest, ShouldSkipTheSectionsItsSettingsTurnOff)
{
    RMEntityWorldScene& scene = AddReadyScene();
    GetParam().change(App()->GetSettings());
    EXPECT_EQ(GetParam().outline, ProfiledOutline([&] { scene.DrawTextures(); }));
}

// A gated section still shows up in the outline, only with no steps below it. Without the shadow
// map, for instance, rendershadowmaps stands alone and even its blur is missing, while the other
// sections are unchanged.
INSTANTIATE_TEST_SUITE_P(
    Gates, RMWorldSceneTextureGateTest,
    testing::Values(
        GateCase{"NoShadowMap",
                 [](RMSettings& s) { s.shadowMap = false; },
                 {"rendershadowmaps", "renderreflections", "renderreflections/RMEntityWorldScene::DrawUnits",
                  "renderreflections/RMEntityWorldScene::DrawCities", "renderreflections/RMEntityWorldScene::DrawCities",
                  "renderreflections/RMEntityWorldScene::DrawGroundCover2", "renderrefactions",
                  "renderrefactions/RMEntityWorldScene::DrawUnits", "renderrefactions/RMEntityWorldScene::DrawCities",
                  "renderrefactions/RMEntityWorldScene::DrawCities", "renderrefactions/RMEntityWorldScene::DrawGroundCover2",
                  "renderoverlays", "renderoverlays/RMEntityWorldScene::DrawTerrainOverlay"}},
        GateCase{"NoReflections",
                 [](RMSettings& s)
                 {
                     // Each of the four settings gates its own draw, so all four must go off to
                     // leave renderreflections without steps. The refractions have settings of
                     // their own and keep theirs.
                     s.terrainReflections = false;
                     s.cityReflections = false;
                     s.unitReflections = false;
                     s.groundCoverReflections = false;
                 },
                 {"rendershadowmaps", "rendershadowmaps/RMEntityWorldScene::DrawGroundCover2",
                  "rendershadowmaps/RMEntityWorldScene::DrawUnitShadowMap", "rendershadowmaps/blurringshadows",
                  "renderreflections", "renderrefactions", "renderrefactions/RMEntityWorldScene::DrawUnits",
                  "renderrefactions/RMEntityWorldScene::DrawCities", "renderrefactions/RMEntityWorldScene::DrawCities",
                  "renderrefactions/RMEntityWorldScene::DrawGroundCover2", "renderoverlays",
                  "renderoverlays/RMEntityWorldScene::DrawTerrainOverlay"}},
        GateCase{"OnlyUnitRefractions",
                 [](RMSettings& s)
                 {
                     // Unit refractions are left on, so of the four refraction draws only
                     // DrawUnits remains. This shows that one enabled kind is enough to run the
                     // section.
                     s.terrainRefractions = false;
                     s.cityRefractions = false;
                     s.groundCoverRefractions = false;
                 },
                 {"rendershadowmaps", "rendershadowmaps/RMEntityWorldScene::DrawGroundCover2",
                  "rendershadowmaps/RMEntityWorldScene::DrawUnitShadowMap", "rendershadowmaps/blurringshadows",
                  "renderreflections", "renderreflections/RMEntityWorldScene::DrawUnits",
                  "renderreflections/RMEntityWorldScene::DrawCities", "renderreflections/RMEntityWorldScene::DrawCities",
                  "renderreflections/RMEntityWorldScene::DrawGroundCover2", "renderrefactions",
                  "renderrefactions/RMEntityWorldScene::DrawUnits", "renderoverlays",
                  "renderoverlays/RMEntityWorldScene::DrawTerrainOverlay"}}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneDrawTest, ShouldDrawNothingIntoTheShadowMapWithoutUnitsAndGroundCoverButStillBlur)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // The draw flags leave nothing to put into the shadow map, but the setting itself stays on.
    // That is the difference from the NoShadowMap case, where the blur is dropped as well.
    scene.SetDrawFlags(DrawDefault & ~(DrawFlag::DrawUnits | DrawFlag::DrawGroundCover));
    const Texts outline = ProfiledOutline([&] { scene.DrawTextures(); });
    // Guards the begin() + 2 below, which would run past the end of a shorter outline.
    ASSERT_GE(outline.size(), 2u);
    EXPECT_EQ((Texts{"rendershadowmaps", "rendershadowmaps/blurringshadows"}), Texts(outline.begin(), outline.begin() + 2));
    VX5TextureResource* fx = nullptr;
    ASSERT_TRUE(Shaders().GetTextureParamByName("FXMap", fx));
    // The blurred target must be bound even when nothing cast a shadow, because FXMap would
    // otherwise keep whatever texture was there before.
    EXPECT_EQ(scene.GetRenderTarget(RMEntityWorldScene::TargetBlurA), fx);
}

TEST_F(RMWorldSceneDrawTest, ShouldLeaveTheReflectionTargetAloneWhenAllReflectionsAreOff)
{
    RMEntityWorldScene& scene = AddReadyScene();
    RMSettings& s = App()->GetSettings();
    s.terrainReflections = s.cityReflections = s.unitReflections = s.groundCoverReflections = false;
    // The shadow map is switched off as well, which leaves the overlays as the only section with
    // work to do.
    s.shadowMap = false;
    s.terrainRefractions = s.cityRefractions = s.unitRefractions = s.groundCoverRefractions = false;
    CallLog().Clear();
    scene.DrawTextures();
    // Neither water section runs, so no clip plane is set.
    const Texts texts = CallLog().GetTexts();
    EXPECT_EQ(0, std::count_if(texts.begin(), texts.end(),
                               [](const std::string& t) { return t.rfind("SetClipPlane", 0) == 0; }));
}

// The reflection's and the refraction's clip planes, set on the device and enabled for their draws.
TEST_F(RMWorldSceneDrawTest, ShouldClipEachWaterPassAtItsPlaneInClipSpace)
{
    RMEntityWorldScene& scene = AddReadyScene();
    CallLog().Clear();
    scene.DrawTextures();
    const Texts texts = CallLog().GetTexts();
    // Keeps just the calls about clipping, in order. A plane's text is cut to its first 14
    // characters, the length of "SetClipPlane 0", because its coefficients depend on the camera
    // and are judged by geometry below.
    Texts clipping;
    for (const std::string& t : texts)
        if (t.rfind("SetClipPlane", 0) == 0 || t == "SetRenderState 152 1" || t == "SetRenderState 152 0")
            clipping.push_back(t.substr(0, t.rfind("SetClipPlane", 0) == 0 ? 14 : std::string::npos));
    // The same three calls come twice, first for the reflection and then for the refraction. The
    // plane is set before clipping is switched on, and clipping is off again before the next pass,
    // so neither plane cuts the other's draws.
    EXPECT_EQ((Texts{"SetClipPlane 0", "SetRenderState 152 1", "SetRenderState 152 0", "SetClipPlane 0",
                     "SetRenderState 152 1", "SetRenderState 152 0"}),
              clipping);
    // From here on the test leaves the log and checks ClipSpacePlane itself, with the camera the
    // passes used.
    const VX5Camera& camera = *Game().GetCamera();
    const VX5Matrix& view = camera.GetViewMatrix();
    const VX5Matrix& projection = camera.GetProjectionMatrix();
    // A point's clip-space position against the clip-space plane gives its world distance's sign.
    const auto side = [&](const VX5Vector4& plane, const VX5Matrix& v, const VX5Vector3D& p)
    {
        // Points are row vectors here: the view applies first, then the projection, and row 3
        // holds the translation. The result is not divided by w, since a negative w would turn the
        // sign round.
        const VX5Matrix vp = VX5Matrix::Multiply(v, projection);
        float clip[4] = {};
        for (int c = 0; c < 4; ++c)
            clip[c] = p.x * vp.m[0][c] + p.y * vp.m[1][c] + p.z * vp.m[2][c] + vp.m[3][c];
        return plane.x * clip[0] + plane.y * clip[1] + plane.z * clip[2] + plane.w * clip[3];
    };
    // The plane y - 0.11 = 0 with its normal up. Height 0.11 gives 0, height 2 gives 1.89 and is
    // kept, height -2 gives -2.11 and is cut off.
    const VX5Vector4 water{0.0f, 1.0f, 0.0f, -0.11f};
    // With row vectors the left factor applies first, so the world is mirrored at the water and
    // then seen by the camera. The order cannot be swapped.
    const VX5Matrix mirrored = VX5Matrix::Multiply(VX5Matrix::Reflect(water), view);
    const VX5Vector4 reflection = RMEntityWorldScene::ClipSpacePlane(water, mirrored, projection);
    // The mirrored view sees the world above the water; the clip plane keeps it.
    EXPECT_NEAR(0.0f, side(reflection, mirrored, VX5Vector3D(100.0f, 0.11f, 150.0f)), 1e-3f);
    EXPECT_GT(side(reflection, mirrored, VX5Vector3D(100.0f, 2.0f, 150.0f)), 0.0f);
    EXPECT_LT(side(reflection, mirrored, VX5Vector3D(100.0f, -2.0f, 150.0f)), 0.0f);
    // The normal points down: height -1 gives 1 + 0.12 = 1.12 and is kept, height 1 gives -0.88
    // and is cut. Since this pass keeps everything up to 0.12 and the reflection starts at 0.11,
    // the two overlap by 0.01 at the water line.
    const VX5Vector4 below{0.0f, -1.0f, 0.0f, 0.12f};
    const VX5Vector4 refraction = RMEntityWorldScene::ClipSpacePlane(below, view, projection);
    EXPECT_NEAR(0.0f, side(refraction, view, VX5Vector3D(90.0f, 0.12f, 170.0f)), 1e-3f);
    EXPECT_GT(side(refraction, view, VX5Vector3D(90.0f, -1.0f, 170.0f)), 0.0f);
    EXPECT_LT(side(refraction, view, VX5Vector3D(90.0f, 1.0f, 170.0f)), 0.0f);
}

struct SunCase
{
    // Points from the ground towards the sun, so y is positive. It need not have length 1, as the
    // cases show.
    VX5Vector3D sun;
    // The expected elevation of the shadow direction after normalising, in degrees.
    float elevation;
};

class RMWorldSceneShadowLightTest : public RMWorldSceneDrawTest, public testing::WithParamInterface<SunCase>
{
};

TEST_P(RMWorldSceneShadowLightTest, ShouldLookAtTheScreenCentreFromFiftyAlongTheSteepenedSun)
{
    RMEntityWorldScene& scene = AddReadyScene();
    SetSun(GetParam().sun);
    // An overhead sun has no heading to keep, so for that case the test only asks that the
    // direction has no z part and leans along x.
    const VX5Vector3D d = scene.GetShadowLightDirection();
    // The asin works because d has length 1, and 57.29578 turns radians into degrees. A nearly
    // flat sun comes out at 29.83, which is about atan(sin 35), and the overhead one at 44.89,
    // about atan(sin 85).
    EXPECT_NEAR(GetParam().elevation, std::asin(d.y) * 57.29578f, 0.05f);
    EXPECT_NEAR(1.0f, d.Length(), 1e-5f);
    // The heading stays the sun's.
    if (GetParam().sun.x != 0.0f || GetParam().sun.z != 0.0f)
        EXPECT_NEAR(std::atan2(GetParam().sun.z, GetParam().sun.x), std::atan2(d.z, d.x), 1e-4f);
    else
        EXPECT_NEAR(0.0f, d.z, 1e-6f);

    VX5Matrix view;
    VX5Matrix projection;
    ASSERT_TRUE(scene.GetShadowLightMatrices(d, view, projection));
    const VX5Vector centre = scene.GetScreenCentreMapPos();
    // Map and world axes are swapped: map y is world x and map x is world z. The footprint points
    // below are turned in the same way.
    const VX5Vector3D target(centre.y, 0.0f, centre.x);
    // The light looks from 50 units along the shadow direction. For the overhead sun, with d.y
    // about 0.706, the eye stands some 35 above the ground.
    const VX5Vector3D eye(target.x + 50.0f * d.x, target.y + 50.0f * d.y, target.z + 50.0f * d.z);
    ExpectNear(Flat(VX5Matrix::LookAtLH(eye, target, VX5Vector3D(0, 1, 0))), Flat(view), 1e-4f);
    // Every corner of the footprint box lands inside the projection, x within 3 of its sides.
    const std::unique_ptr<VX5StaticPoly> footprint = scene.GetViewPolygon(0.9f, 0.0f);
    ASSERT_NE(nullptr, footprint);
    // Starting values far outside any projected position, so the first corner replaces both.
    float lowX = 9e9f;
    float highX = -9e9f;
    const VX5Matrix lvp = VX5Matrix::Multiply(view, projection);
    // Each footprint corner is tested at the ground and at height 10, which makes the polygon a
    // box that leaves room for things standing on the ground.
    for (uint32_t i = 0; i < footprint->GetCount(); ++i)
        for (float height : {0.0f, 10.0f})
        {
            const VX5Vector* p = footprint->GetPoint(i);
            const VX5Vector3D lit = VX5Matrix::TransformCoord(VX5Vector3D(p->y, height, p->x), lvp);
            lowX = std::min(lowX, lit.x);
            highX = std::max(highX, lit.x);
            // The y and z values only have to lie inside, z in the range 0 to 1, with a little
            // slack for rounding. Only x is checked for an exact fit below.
            EXPECT_GE(lit.y, -1.0001f);
            EXPECT_LE(lit.y, 1.0001f);
            EXPECT_GE(lit.z, -1e-4f);
            EXPECT_LE(lit.z, 1.0001f);
        }
    // An orthographic projection scales x by 2 / width, so the width in world units can be read
    // back from the first element.
    const float width = 2.0f / projection.m[0][0];
    // Three units of margin are 2 * 3 / width in a projection that spans -1 to 1. With a width of
    // 60, for example, the outermost corners would lie at -0.9 and 0.9.
    EXPECT_NEAR(-1.0f + 2.0f * 3.0f / width, lowX, 1e-3f);
    EXPECT_NEAR(1.0f - 2.0f * 3.0f / width, highX, 1e-3f);

    // The pass sets the light's transposed product for the shaders; without the water passes (whose
    // units, buildings and refraction light by the sun itself) LightDir keeps the shadow direction.
    RMSettings& s = App()->GetSettings();
    s.terrainReflections = s.cityReflections = s.unitReflections = s.groundCoverReflections = false;
    s.terrainRefractions = s.cityRefractions = s.unitRefractions = s.groundCoverRefractions = false;
    scene.DrawTextures();
    // Transposed for the comparison, because the pass hands the shaders the transpose of the
    // product computed above.
    ExpectNear(Flat(VX5Matrix::Transpose(lvp)), Matrix("LightWVPMat"), 1e-4f);
    ExpectNear({d.x, d.y, d.z, 0.0f}, Vector(VX5ShaderParamLightDir), 1e-5f);
}

// The normalised elevation of (cos h, sin e', sin h) is atan(sin e').
INSTANTIATE_TEST_SUITE_P(Suns, RMWorldSceneShadowLightTest,
                         testing::Values(SunCase{VX5Vector3D(0.0f, 1.0f, 0.0f), 44.89f},
                                         SunCase{VX5Vector3D(1.0f, 0.1f, 1.0f), 29.83f},
                                         SunCase{VX5Vector3D(-0.5f, 0.15f, 0.8f), 29.83f}));

TEST_F(RMWorldSceneDrawTest, ShouldSetTheOverlayMatrixFromTheCameraSteppedBackFive)
{
    RMEntityWorldScene& scene = AddReadyScene();
    scene.DrawTextures();
    const VX5Camera& camera = *Game().GetCamera();
    const VX5Vector3D f = camera.GetDirection();
    const VX5Vector3D p = camera.GetPosition();
    // The step back uses the camera's direction as it is, while the point looked at uses the
    // normalised one. If the direction were not of length 1, the step would scale with it.
    const VX5Vector3D eye(p.x - 5.0f * f.x, p.y - 5.0f * f.y, p.z - 5.0f * f.z);
    const VX5Vector3D n = VX5Matrix::Normalize(f);
    // Only the direction from eye to target matters to the look-at matrix, so a target one unit
    // ahead is enough. The projection is the camera's own, unchanged.
    const VX5Matrix overlay = VX5Matrix::Multiply(
        VX5Matrix::LookAtLH(eye, VX5Vector3D(eye.x + n.x, eye.y + n.y, eye.z + n.z), VX5Vector3D(0, 1, 0)),
        camera.GetProjectionMatrix());
    ExpectNear(Flat(VX5Matrix::Transpose(overlay)), Matrix("OverlayMat"), 1e-4f);
}

// ---- The screen plane

// A world scene whose screen plane the test gives.
class PlaneScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    // Hands the plane over to the scene, which holds it in the first mesh entry and frees the one
    // that was there.
    void SetScreenPlane(VX5EntityBase* plane) { sceneMeshes[0].reset(plane); }
    // Gives null when the entry is empty or holds something other than a mesh, and the test
    // asserts against that before drawing.
    VX5EntityMesh* GetScreenPlane() const { return dynamic_cast<VX5EntityMesh*>(sceneMeshes[0].get()); }
};

TEST_F(RMWorldSceneDrawTest, ShouldDrawTheScreenPlaneScaledAndRestoreTheViewProjection)
{
    // The horizontal blur's file with a vertex stream the plane can be built for.
    m_folder.Write("resources/shaders/BlurH.shd",
                   "<shader><method><vertexstream>"
                   "<vertexelement type=\"stringlist\">position, position, float3</vertexelement>"
                   "<vertexelement type=\"stringlist\">texcoord, texcoord, float2</vertexelement>"
                   "</vertexstream><pass><culling>none</culling></pass></method></shader>");
    // The entity file names the class and type that the FindType below looks for, so the strings
    // in both places must agree.
    m_folder.Write("resources/entities/plane.xnt",
                   "<?xml version=\"1.0\"?>\n<entity><class>primitivemesh</class><type>shadowplane</type>"
                   "<primitivetype>plane</primitivetype></entity>\n");
    App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\plane.xnt"));
    VX5EntityBaseType* planeType =
        App()->GetEntityManager()->FindType({"primitivemesh", "shadowplane"}, VX5EntityBaseType::ClassId);
    ASSERT_NE(nullptr, planeType);
    // Added without the CacheResources call of AddReadyScene, since the test supplies the one mesh
    // it needs by hand.
    auto* scene = new PlaneScene(Type());
    ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
    scene->SetScreenPlane(App()->GetEntityManager()->CreateFromType(planeType));
    ASSERT_NE(nullptr, scene->GetScreenPlane());

    // A translation instead of the identity, so that a draw which reset the parameter rather than
    // restoring it would be noticed.
    const VX5Matrix before = VX5Matrix::Translation(1.0f, 2.0f, 3.0f);
    Shaders().SetMatrixParam(VX5ShaderParamViewProjMat, &before.m[0][0]);
    CallLog().Clear();
    scene->DrawScreenPlane(scene->GetShader(29), 0.25f);
    const Texts texts = CallLog().GetTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Draw", 0) == 0; }));
    // A tolerance of 0 because the saved matrix must come back bit for bit in value, not merely be
    // computed again.
    ExpectNear(Flat(before), Matrix("ViewProjMat"), 0.0f);
    // Starts as the identity and has y and z exchanged, so (1, 2, 3) becomes (1, 3, 2). The scale
    // of 0.25 passed above does not appear in it: the plane's world matrix holds the exchange of
    // axes alone.
    VX5Matrix swap;
    swap.m[1][1] = swap.m[2][2] = 0.0f;
    swap.m[1][2] = swap.m[2][1] = 1.0f;
    ExpectNear(Flat(swap), Flat(scene->GetScreenPlane()->GetWorldMatrix()), 0.0f);
    // Without a shader nothing is drawn and nothing changes.
    CallLog().Clear();
    scene->DrawScreenPlane(nullptr, 1.0f);
    EXPECT_TRUE(CallLog().GetTexts().empty());
    ExpectNear(Flat(before), Matrix("ViewProjMat"), 0.0f);
}

// ---- The object lists

TEST_F(RMWorldSceneDrawTest, ShouldDrawOnlyTheObjectsOfThePassMaskAndCountThemInTheNote)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // The masks are 1, 2, 4 and 0, each with its own tag, so that every way of meeting or missing
    // the mask 3 occurs once.
    File(scene, 27, 1, 1);
    File(scene, 27, 2, 2);
    File(scene, 27, 3, 4);
    File(scene, 27, 4, 0);
    std::string note;
    // An object is drawn when its mask shares a bit with the pass mask. Against 3 that holds for 1
    // and 2, while 4 & 3 and 0 & 3 are both 0.
    ProfiledOutline([&] { scene.DrawCities(27, 3); }, &note);
    ASSERT_EQ(2u, drawnObjects.size());
    // The list's draw order is not fixed by the test, so it checks for two different tags with the
    // sum 3. Among the tags 1 to 4 only 1 and 2 fulfil this.
    EXPECT_EQ(3u, drawnObjects[0].tag + drawnObjects[1].tag);
    EXPECT_NE(drawnObjects[0].tag, drawnObjects[1].tag);
    EXPECT_EQ(scene.GetShader(27), drawnObjects[0].shader);
    EXPECT_EQ("Shader: " + scene.GetShader(27)->GetPath() + ", Num: 2; ", note);
    drawnObjects.clear();
    // A pass mask of 0 turns the filter off, and even the object whose own mask is 0 is drawn.
    scene.DrawCities(27, 0);
    EXPECT_EQ(4u, drawnObjects.size());
    // Nothing was filed in slot 33, yet the note is still written, with a count of 0.
    ProfiledOutline([&] { scene.DrawCities(33, 0); }, &note);
    EXPECT_EQ("Shader: " + scene.GetShader(33)->GetPath() + ", Num: 0; ", note);
}

TEST_F(RMWorldSceneDrawTest, ShouldLightShadowVolumesAlongTheSteepenedSunAndBuildingsAlongTheSun)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // Normalised so that the same vector can be compared directly with LightDir afterwards. At an
    // elevation of about 10 degrees it is low enough for steepening to change it clearly.
    const VX5Vector3D sun = VX5Matrix::Normalize(VX5Vector3D(1.0f, 0.2f, 0.5f));
    SetSun(sun);
    // Slot 22 is one of the shadow volumes. Drawing slot 33 right after it shows that DrawCities
    // sets the light for each call and does not leave the steepened one behind.
    scene.DrawCities(22, 0);
    const VX5Vector3D steep = DirectionToAngles(sun);
    ExpectNear({steep.x, steep.y, steep.z, 0.0f}, Vector(VX5ShaderParamLightDir), 1e-5f);
    scene.DrawCities(33, 0);
    ExpectNear({sun.x, sun.y, sun.z, 0.0f}, Vector(VX5ShaderParamLightDir), 1e-5f);
}

// The slots of buildings and props read the strategic map's fog; the others leave "TexFog" as it was.
struct FogSlotCase
{
    uint32_t slot;
    // False means that the parameter must keep the null the test puts there.
    bool setsFog;
};

class RMWorldSceneCityFogTest : public RMWorldSceneDrawTest, public testing::WithParamInterface<FogSlotCase>
{
};

TEST_P(RMWorldSceneCityFogTest, ShouldGiveTheBuildingAndPropSlotsTheVectorMapsFogOverlay)
{
    RMEntityWorldScene& scene = AddReadyScene();
    VX5TextureResource* fog = MakeVectorMapFogOverlay();
    ASSERT_NE(nullptr, fog);
    // Nulled before the draw, so a slot that leaves the parameter alone can be told from one that
    // sets the overlay.
    Shaders().SetTextureParamByName("TexFog", nullptr);
    // No object was filed, so the fog must be bound on account of the slot alone and not while
    // drawing an object.
    scene.DrawCities(GetParam().slot, 0);
    VX5TextureResource* shown = nullptr;
    ASSERT_TRUE(Shaders().GetTextureParamByName("TexFog", shown));
    EXPECT_EQ(GetParam().setsFog ? fog : nullptr, shown);
}

INSTANTIATE_TEST_SUITE_P(Slots, RMWorldSceneCityFogTest,
                         testing::Values(FogSlotCase{33, true}, FogSlotCase{36, true}, FogSlotCase{27, true},
                                         FogSlotCase{34, false}, FogSlotCase{21, false}, FogSlotCase{22, false},
                                         FogSlotCase{37, false}));

TEST_F(RMWorldSceneDrawTest, ShouldDrawAUnitListWithItsShaderAndNoteItsLength)
{
    RMEntityWorldScene& scene = AddReadyScene();
    // The objects have the pass mask 0 and are all drawn, since DrawUnits takes no mask and goes
    // through the whole list.
    for (uint32_t tag = 1; tag <= 3; ++tag)
        File(scene, 1, tag, 0);
    std::string note;
    ProfiledOutline([&] { scene.DrawUnits(1); }, &note);
    EXPECT_EQ("Shader: " + scene.GetShader(1)->GetPath() + ", Num: 3; ", note);
    ASSERT_EQ(3u, drawnObjects.size());
    EXPECT_EQ(scene.GetShader(1), drawnObjects[2].shader);
    drawnObjects.clear();
    // Slot 5 is the list that DrawUnitShadowMap draws from. The three objects in slot 1 are still
    // filed, so a count of 1 also shows that they stay out of the shadow map.
    File(scene, 5, 9, 0);
    scene.DrawUnitShadowMap();
    ASSERT_EQ(1u, drawnObjects.size());
    EXPECT_EQ(scene.GetShader(5), drawnObjects[0].shader);
}

// ---- Missiles

// A missile of n vertices in a row along x and its triangles (0, 1, 2), (1, 2, 3), ...
struct TestMissile
{
    // Positions, normals and uvs run in parallel with one entry for each vertex. The indices come
    // in threes and count from 0 within this missile.
    std::vector<VX5Vector3D> positions;
    std::vector<VX5Vector3D> normals;
    std::vector<VX5Vector> uvs;
    std::vector<uint16_t> indices;

    // The two counts are independent, so a test can reach the vertex limit and the index limit
    // separately.
    explicit TestMissile(uint32_t vertices, uint32_t triangles)
    {
        for (uint32_t i = 0; i < vertices; ++i)
        {
            positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            // The second coordinate repeats the vertex number, which lets a test recognise a
            // vertex after it has been copied into the batch.
            uvs.emplace_back(0.5f, static_cast<float>(i));
        }
        // Triangle t uses the vertices t, t + 1 and t + 2, wrapped round at the vertex count. So
        // 10 vertices can carry 1999 triangles with valid indices, and a single vertex gives only
        // zeros.
        for (uint32_t t = 0; t < triangles; ++t)
            for (uint32_t k = 0; k < 3; ++k)
                indices.push_back(static_cast<uint16_t>(vertices > 0 ? (t + k) % vertices : 0));
    }
    // Lends out pointers into this object's vectors, so the missile must live as long as the mesh
    // is used. The triangle count is the index count divided by 3.
    RMMissileBatch::Mesh Mesh() const
    {
        return RMMissileBatch::Mesh{positions.data(), normals.data(), uvs.data(),
                                    static_cast<uint32_t>(positions.size()), indices.data(),
                                    static_cast<uint32_t>(indices.size() / 3)};
    }
};

TEST(RMMissileBatchTest, ShouldPlaceVerticesByTheWorldMatrixAndOffsetTheIndices)
{
    RMMissileBatch batch;
    // A new batch holds no storage, and it is the first successful Add that makes it.
    EXPECT_FALSE(batch.IsAllocated());
    const TestMissile first(3, 1);
    const TestMissile second(4, 2);
    ASSERT_TRUE(batch.Add(first.Mesh(), VX5Matrix::Translation(10.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(batch.Add(second.Mesh(), VX5Matrix::RotationY(1.5707964f)));
    EXPECT_TRUE(batch.IsAllocated());
    // The totals add up over both missiles: 3 + 4 vertices, and 3 * 1 + 3 * 2 indices.
    EXPECT_EQ(7u, batch.GetVertexCount());
    EXPECT_EQ(9u, batch.GetIndexCount());
    // Vertex 2 stood at x = 2 and the translation moves it by 10.
    EXPECT_NEAR(12.0f, batch.GetVertices()[2].position[0], 1e-5f);
    // The second missile's vertex 1 at x = 1 turns a quarter round to z = -1; its normal stays.
    EXPECT_NEAR(0.0f, batch.GetVertices()[4].position[0], 1e-5f);
    EXPECT_NEAR(-1.0f, batch.GetVertices()[4].position[2], 1e-5f);
    EXPECT_EQ(1.0f, batch.GetVertices()[4].normal[1]);
    EXPECT_EQ(1.0f, batch.GetVertices()[4].uv[1]);
    // The second missile's indices are raised by the 3 vertices before it, so its triangles (0, 1,
    // 2) and (1, 2, 3) become (3, 4, 5) and (4, 5, 6).
    const std::vector<uint16_t> indices(batch.GetIndices(), batch.GetIndices() + 9);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 4, 5, 6}), indices);
}

struct CapCase
{
    uint32_t firstVertices;
    uint32_t firstTriangles;
    // Whether the batch takes the first missile as a whole. A missile is never split.
    bool firstFits;
    // Whether a missile of one vertex and three indices still fits after the first was taken or
    // refused.
    bool smallFits;
};

class RMMissileBatchCapTest : public testing::TestWithParam<CapCase>
{
};

TEST_P(RMMissileBatchCapTest, ShouldKeepBothTotalsAtMost5998)
{
    RMMissileBatch batch;
    const CapCase& c = GetParam();
    const TestMissile big(c.firstVertices, c.firstTriangles);
    const TestMissile small(1, 1);
    // A refused missile must leave the totals as they were. The cases in which the first does not
    // fit but the small one does depend on this.
    EXPECT_EQ(c.firstFits, batch.Add(big.Mesh(), VX5Matrix()));
    EXPECT_EQ(c.smallFits, batch.Add(small.Mesh(), VX5Matrix()));
    EXPECT_LE(batch.GetVertexCount(), 5998u);
    EXPECT_LE(batch.GetIndexCount(), 5998u);
}

// On the vertex side 5997 + 1 = 5998 just fits, while 5998 + 1 does not. On the index side 1999
// triangles are 5997 indices and fit, but three more make 6000 and are refused, as are 2000
// triangles at once.
INSTANTIATE_TEST_SUITE_P(Caps, RMMissileBatchCapTest,
                         testing::Values(CapCase{5999, 1, false, true}, CapCase{5998, 1, true, false},
                                         CapCase{5997, 1, true, true}, CapCase{10, 1999, true, false},
                                         CapCase{10, 2000, false, true}, CapCase{5996, 1, true, true}));

TEST_F(RMWorldSceneDrawTest, ShouldUploadTheBatchAndDrawItOncePerPass)
{
    RMEntityWorldScene& scene = AddReadyScene();
    RMMissileBatch batch;
    const TestMissile missile(4, 2);
    ASSERT_TRUE(batch.Add(missile.Mesh(), VX5Matrix()));
    CallLog().Clear();
    scene.DrawMissileBatch(batch, scene.GetShader(38));
    Texts draws;
    for (const std::string& t : CallLog().GetTexts())
        if (t.rfind("DrawIndexedPrimitive", 0) == 0)
            draws.push_back(t);
    // One indexed draw for each pass of the shader, however many missiles the batch holds.
    EXPECT_EQ(scene.GetShader(38)->GetPassCount(), draws.size());
    // No missile: nothing locked or drawn.
    CallLog().Clear();
    // An empty batch must return before touching the buffers, so the log stays entirely empty and
    // not just free of draws.
    scene.DrawMissileBatch(RMMissileBatch(), scene.GetShader(38));
    EXPECT_TRUE(CallLog().GetTexts().empty());
}
// A missile buffer whose lock fails (its device buffer gone with the device's objects and not made
// again) holds another frame's missiles or none: nothing is drawn that frame.
class RMMissileLockFailureTest : public RMWorldSceneDrawTest, public testing::WithParamInterface<PlatformGraphicsCall>
{
};

TEST_P(RMMissileLockFailureTest, ShouldDrawNoMissileWhenABufferCannotBeLocked)
{
    RMEntityWorldScene& scene = AddReadyScene();
    RMMissileBatch batch;
    const TestMissile missile(4, 2);
    ASSERT_TRUE(batch.Add(missile.Mesh(), VX5Matrix()));
    // Drops the device buffers, so that the draw has to create them again and runs into the forced
    // failure. The batch keeps its vertices and indices in its own memory and is still filled.
    App()->GetResourceManager()->FlushDeviceObjects();
    // Makes just the one creation call named by the parameter fail, so the other buffer can still
    // be made.
    static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())
        ->ForceResult(GetParam(), PlatformResultOutOfVideoMemory);
    CallLog().Clear();
    scene.DrawMissileBatch(batch, scene.GetShader(38));
    // A text that starts with the prefix gives 0 here, so each logged call is checked and printed
    // if it is an indexed draw. Other calls, such as attempts to create a buffer, are allowed.
    for (const std::string& t : CallLog().GetTexts())
        EXPECT_NE(0u, t.rfind("DrawIndexedPrimitive", 0)) << t;
}

// Either buffer alone must be enough to stop the draw, since vertices without matching indices, or
// the reverse, would show wrong triangles.
INSTANTIATE_TEST_SUITE_P(Buffers, RMMissileLockFailureTest,
                         testing::Values(PlatformGraphicsCall::CreateVertexBuffer, PlatformGraphicsCall::CreateIndexBuffer));
} // namespace
