// Tests of a brigade on screen: which brigades the world scene lists and caches, and the render items a brigade's units file: the pass by distance, the water passes by height, the shadow pass and the three render errors.
#include "game/brigades/RMBrigade.h"

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A running game on a headless display with a world scene; its camera stands 50 up at map
// (100, 100) and looks along u (the world's z) down at the ground 100 ahead.
class RMBrigadeRenderTest : public RMLoadingFixture
{
protected:
    // The order matters: the headless device is attached before the application initialises, and
    // the scene's type is defined before it is looked up to build the scene. Shadows, reflections
    // and refractions start switched off, so a shown unit files into the near or far list alone
    // until a test turns one of them on.
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_parts = std::make_unique<RMBrigadeSceneParts>(App(), 1.0f);
        m_scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        RMBrigadeSceneParts::PlaceCamera(*Game().GetCamera(), VX5Vector3D(100.0f, 50.0f, 100.0f),
                                         VX5Vector3D(100.0f, 0.0f, 200.0f));
        RMSettings& settings = App()->GetSettings();
        // Land units change from the near to the far list at this distance, water units at twice
        // as much, as the distance cases below show.
        settings.unitShaderLODDist = 30.0f;
        settings.shadowMap = false;
        settings.unitReflections = false;
        settings.unitRefractions = false;
    }
    void TearDown() override
    {
        // The brigades go before the scene, which clears the game's lists as it goes.
        m_parts.reset();
        m_scene.reset();
        Game().ClearUnits();
    }

    // A brigade shown close up with one unit at the map point and height.
    RMEntityUnit& ShownUnit(const VX5Vector& point, float height, bool water = false)
    {
        // The brigade is made without units and gets its single one at the end. Setting the view
        // state and level by hand gives it the values that MakeVisibleLists leaves on a brigade
        // listed close up, so tests can call GetRenderObjects directly, without a listing first.
        RMSelfTypedBrigade& brigade = m_parts->Brigade(0, point, 0);
        brigade.OwnType().waterunit = water;
        brigade.viewState = 2;
        brigade.viewLevel = 1;
        return m_parts->UnitOf(brigade, point, height);
    }
    RMBrigade& BrigadeOf(const RMEntityUnit& unit) const { return *unit.GetBrigade(); }
    uint32_t Count(uint32_t pass) const { return m_scene->GetRenderList(pass).GetCount(); }
    // Gives back the message of a VX5Exception as narrow text. When nothing is thrown it returns a
    // text of its own, which differs from the expected messages and so fails the comparison.
    // Exceptions of other types pass through to the test framework.
    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "(nothing thrown)";
    }
    bool Listed(const RMBrigade& brigade) const
    {
        const auto& listed = m_scene->GetVisibleBrigades();
        // Compares addresses, so a brigade is found by identity and not by equal contents.
        return std::find(listed.begin(), listed.end(), &brigade) != listed.end();
    }

    std::unique_ptr<RMBrigadeSceneParts> m_parts;
    std::unique_ptr<RMShaderSlotScene> m_scene;
};

// The camera's eye is at world (100, 50, 100): a unit at map (100 + a, 100) and height 50 stands
// a away.
struct DistanceCase
{
    const char* name;
    float away;
    bool water;
    // The list expected to hold the unit, 0 for near or 1 for far. It must be one of these two,
    // because the test takes 1 - pass as the list that has to stay empty.
    uint32_t pass;
};

class RMBrigadeRenderPassTest : public RMBrigadeRenderTest, public testing::WithParamInterface<DistanceCase>
{
};

TEST_P(RMBrigadeRenderPassTest, ShouldFileTheMainMeshNearOrFarByTheDetailDistance)
{
    const DistanceCase& c = GetParam();
    // The unit's height equals the eye's, so the whole distance lies along the map's x axis and is
    // exactly the case's value.
    RMEntityUnit& unit = ShownUnit(VX5Vector(100.0f + c.away, 100.0f), 50.0f, c.water);
    BrigadeOf(unit).GetRenderObjects(*m_scene);
    ASSERT_EQ(1u, Count(c.pass));
    EXPECT_EQ(0u, Count(1 - c.pass));
    const RenderObject& item = m_scene->GetRenderList(c.pass).GetObjects().front();
    EXPECT_EQ(&unit, item.a);
    // The item carries the squared distance: a unit 29 away files 841, one 61 away files 3721.
    EXPECT_NEAR(c.away * c.away, item.c.GetDistance(), 1e-2f);
    // The second value tells the passes apart: 0 for the main mesh here, and in the tests below 1
    // for the mirrored unit, 2 for the one under water and 4 for the shadow.
    EXPECT_EQ(0u, item.c.values[1]);
    for (uint32_t pass : {2u, 3u, 5u})
        EXPECT_EQ(0u, Count(pass)) << pass;
}

// The cases stand one unit either side of the limits of 30 on land and 60 on water. At 59 a land
// unit would already be in the far list.
INSTANTIATE_TEST_SUITE_P(Distances, RMBrigadeRenderPassTest,
                         testing::Values(DistanceCase{"LandNear", 29.0f, false, 0},
                                         DistanceCase{"LandFar", 31.0f, false, 1},
                                         DistanceCase{"WaterNearPastTheLandLimit", 59.0f, true, 0},
                                         DistanceCase{"WaterFar", 61.0f, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Heights of a unit with reflections and units under water on: which water passes it joins.
struct HeightCase
{
    const char* name;
    float height;
    bool reflected;
    // Independent of the mirror flag: a unit low enough to be under water is still mirrored, so it
    // can join both lists.
    bool underWater;
};

class RMBrigadeRenderWaterTest : public RMBrigadeRenderTest, public testing::WithParamInterface<HeightCase>
{
};

TEST_P(RMBrigadeRenderWaterTest, ShouldMirrorUnitsNearTheWaterAndDrawThoseInItUnderWater)
{
    const HeightCase& c = GetParam();
    App()->GetSettings().unitReflections = true;
    App()->GetSettings().unitRefractions = true;
    RMEntityUnit& unit = ShownUnit(VX5Vector(120.0f, 100.0f), c.height);
    BrigadeOf(unit).GetRenderObjects(*m_scene);
    EXPECT_EQ(c.reflected ? 1u : 0u, Count(2));
    EXPECT_EQ(c.underWater ? 1u : 0u, Count(3));
    // An item is read only where one is expected, since front() on an empty list is undefined.
    if (c.reflected)
    {
        EXPECT_EQ(1u, m_scene->GetRenderList(2).GetObjects().front().c.values[1]);
    }
    if (c.underWater)
    {
        EXPECT_EQ(2u, m_scene->GetRenderList(3).GetObjects().front().c.values[1]);
    }
    EXPECT_EQ(0u, Count(5));
}

INSTANTIATE_TEST_SUITE_P(Heights, RMBrigadeRenderWaterTest,
                         testing::Values(HeightCase{"HighAboveTheWater", 0.7f, false, false},
                                         HeightCase{"AtTheMirrorLimit", 0.61f, true, false},
                                         HeightCase{"NearTheWater", 0.5f, true, false},
                                         HeightCase{"InTheWater", 0.1f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeRenderTest, ShouldFileTheShadowOfEachUnitAndItsAttachedUnitWithTheShadowMapOn)
{
    App()->GetSettings().shadowMap = true;
    RMEntityUnit& unit = ShownUnit(VX5Vector(120.0f, 100.0f), 5.0f);
    RMEntityUnit& attached = *new RMEntityUnit(&m_parts->UnitType());
    attached.SetBrigade(&BrigadeOf(unit));
    unit.linkedUnits.resize(1);
    // The carrier leads to the attached unit through this link, while SetBrigade above tells the
    // attached unit which brigade it belongs to. The two shadows counted below are one for the
    // carrier and one for the unit it carries.
    unit.linkedUnits[0].unit = attached.unitListLink;
    BrigadeOf(unit).GetRenderObjects(*m_scene);
    ASSERT_EQ(2u, Count(5));
    EXPECT_EQ(4u, m_scene->GetRenderList(5).GetObjects().front().c.values[1]);
    // The attached unit takes the distance of the unit that carries it.
    EXPECT_EQ(2u, Count(0) + Count(1));
    for (const RenderObject& item : m_scene->GetRenderList(5).GetObjects())
        EXPECT_NEAR(m_scene->GetRenderList(5).GetObjects().front().c.GetDistance(), item.c.GetDistance(), 1e-3f);
}

TEST_F(RMBrigadeRenderTest, ShouldFileNothingOutOfViewOrAtAnotherLevelOrForAHiddenUnit)
{
    RMEntityUnit& unit = ShownUnit(VX5Vector(120.0f, 100.0f), 5.0f);
    RMBrigade& brigade = BrigadeOf(unit);
    // Three reasons for drawing nothing follow, one at a time: out of view, in view at level 0,
    // then level 1 with the unit hidden. The lists are not cleared in between, so the single count
    // of 0 afterwards covers all three calls.
    brigade.viewState = 0;
    brigade.GetRenderObjects(*m_scene);
    brigade.viewState = 1;
    brigade.viewLevel = 0;
    brigade.GetRenderObjects(*m_scene);
    brigade.viewLevel = 1;
    unit.visible = 0;
    brigade.GetRenderObjects(*m_scene);
    // Near and far are added up so that the result does not hang on the detail distance. This unit
    // is 20 along and 45 below the eye, about 49 away, which puts it in the far list.
    EXPECT_EQ(0u, Count(0) + Count(1));
    unit.visible = 1;
    brigade.GetRenderObjects(*m_scene);
    EXPECT_EQ(1u, Count(0) + Count(1)) << "a brigade still in view from the last frame draws";
}

TEST_F(RMBrigadeRenderTest, ShouldRefuseToDrawAUnitWithoutItsModeMeshOrSkin)
{
    RMEntityUnit& unit = ShownUnit(VX5Vector(120.0f, 100.0f), 5.0f);
    RMBrigade& brigade = BrigadeOf(unit);
    unit.modeIndex = 3;
    EXPECT_EQ("Error rendering unit: sampleinfantry. Mode (3) not defined.",
              ErrorOf([&] { brigade.GetRenderObjects(*m_scene); }));
    unit.modeIndex = 0;
    RMUnitMode& foot = *m_parts->UnitType().GetMode(0);
    // The skin is moved out of the type's mode and put back after the call, so that the mesh is
    // the one thing missing in the last step.
    auto skin = std::move(foot.skinTexture);
    EXPECT_EQ("Error rendering unit: sampleinfantry. Skin texture not defined for mode: 0.",
              ErrorOf([&] { brigade.GetRenderObjects(*m_scene); }));
    foot.skinTexture = std::move(skin);
    foot.lod.clear();
    // The unit holds a mesh pointer of its own besides the mode's detail levels, so both are
    // emptied before the call.
    unit.lodMesh.reset();
    EXPECT_EQ("Error rendering unit: sampleinfantry. Mesh not defined for mode: 0.",
              ErrorOf([&] { brigade.GetRenderObjects(*m_scene); }));
}

TEST_F(RMBrigadeRenderTest, ShouldListABrigadeWhoseUnitsAreInViewAndFileThemThroughTheScene)
{
    RMSelfTypedBrigade& ahead = m_parts->MadeBrigade(
        VX5Vector(150.0f, 100.0f), {VX5Vector(150.0f, 99.0f), VX5Vector(150.0f, 100.0f), VX5Vector(150.0f, 101.0f),
                                    VX5Vector(151.0f, 100.0f)});
    RMSelfTypedBrigade& behind = m_parts->Brigade(0, VX5Vector(20.0f, 100.0f), 4);
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_FALSE(behind.IsCached()) << "a brigade far out of view makes no units";
    EXPECT_TRUE(Listed(ahead));
    EXPECT_FALSE(Listed(behind));
    EXPECT_EQ(2u, ahead.viewState);
    EXPECT_EQ(1u, ahead.viewLevel);
    ASSERT_EQ(4u, ahead.units.size());
    for (const RMBrigade::UnitEntry& entry : ahead.units)
    {
        ASSERT_NE(nullptr, entry.Live());
        EXPECT_EQ(1, entry.Live()->visible);
    }
    m_scene->GetRenderObjects();
    // A total of 4 also rules out double filing, which would give 8 if the scene filed the units
    // as well as their brigade.
    EXPECT_EQ(4u, Count(0) + Count(1)) << "each unit once, filed by its brigade";
    m_scene->ClearRenderLists();

    // Held by a container it leaves the view and is told so.
    RMSelfTypedBrigade& holder = m_parts->Brigade(0, VX5Vector(150.0f, 110.0f), 0);
    // The brigade has not moved and would still be in view, so being held is what takes it off the
    // list and sets its state and level back to 0.
    ahead.containerLink = holder.GetGameListLink();
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_FALSE(Listed(ahead));
    EXPECT_EQ(0u, ahead.viewState);
    EXPECT_EQ(0u, ahead.viewLevel);
}

TEST_F(RMBrigadeRenderTest, ShouldLeaveOutAnUndiscoveredBrigadeUnderFogAndDropABrigadeThatWent)
{
    RMSelfTypedBrigade& hidden = m_parts->MadeBrigade(VX5Vector(150.0f, 100.0f), {VX5Vector(150.0f, 100.0f)});
    hidden.discovered = 0;
    m_scene->SetFogBlend(1.0f);
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_FALSE(Listed(hidden));
    // Nothing about the brigade changes between the two listings; the fog blend alone decides
    // whether it shows.
    m_scene->SetFogBlend(0.0f);
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_TRUE(Listed(hidden)) << "without fog every brigade shows";

    // A brigade that goes between the listing and the filing is not asked for its items.
    RMSelfTypedBrigade& gone = m_parts->MadeBrigade(VX5Vector(150.0f, 95.0f), {VX5Vector(150.0f, 95.0f)});
    m_scene->MakeVisibleLists(0.0f);
    ASSERT_TRUE(Listed(gone));
    // The brigade is destroyed while the scene still lists it. GetRenderObjects has to drop the
    // entry, taking the list from 2 to 1, and the reference must not be used from here on.
    m_parts->Destroy(gone);
    m_scene->GetRenderObjects();
    EXPECT_EQ(1u, m_scene->GetVisibleBrigades().size());
    EXPECT_TRUE(Listed(hidden));
}

TEST_F(RMBrigadeRenderTest, ShouldListABrigadeOnTheStrategyMapByItsCentreWithoutMakingItsUnits)
{
    RMSelfTypedBrigade& ahead = m_parts->Brigade(0, VX5Vector(150.0f, 100.0f), 3);
    RMSelfTypedBrigade& behind = m_parts->Brigade(0, VX5Vector(20.0f, 100.0f), 3);
    m_scene->SetStrategyMapBlend(1.0f);
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_TRUE(Listed(ahead));
    // Level 2 marks the strategy map, against level 1 for a brigade seen close up. The three units
    // it was given as a number stay unmade, so its centre is what the view test can go by.
    EXPECT_EQ(2u, ahead.viewLevel);
    EXPECT_FALSE(ahead.IsCached());
    EXPECT_FALSE(Listed(behind));
    EXPECT_EQ(0u, behind.viewState);
}
} // namespace
