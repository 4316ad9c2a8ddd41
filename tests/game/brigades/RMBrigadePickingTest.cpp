// Tests of a brigade against the screen: picking by its units' boxes or its one map box, the anchor of a box over or under it, and the units' in-view flags when it leaves the view.
#include "game/brigades/RMBrigade.h"

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A game on a headless display with its game scene (not in the window tree, so the scene's
// coordinates are view units); the render camera stands 50 up at map (100, 100) and looks along
// u (the world's z) down at the ground 100 ahead.
class RMBrigadePickingTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_parts = std::make_unique<RMBrigadeSceneParts>(App(), 1.0f);
        m_scene = std::make_unique<RMEntityGameScene>(App());
        RMBrigadeSceneParts::PlaceCamera(Camera(), VX5Vector3D(100.0f, 50.0f, 100.0f),
                                         VX5Vector3D(100.0f, 0.0f, 200.0f));
    }
    void TearDown() override
    {
        m_parts.reset();
        m_scene.reset();
        Game().ClearUnits();
    }
    VX5Camera& Camera() const { return *Game().GetCamera(); }

    // A brigade marked cached whose units stand at the map points at height 0.
    RMSelfTypedBrigade& CachedBrigade(const VX5Vector& at, const std::vector<VX5Vector>& unitPoints)
    {
        RMSelfTypedBrigade& brigade = m_parts->Brigade(0, at, 0);
        for (const VX5Vector& point : unitPoints)
            m_parts->UnitOf(brigade, point, 0.0f);
        brigade.SetFlag(RMBrigade::FlagCached, true);
        return brigade;
    }
    // The projected point (x, y, depth) of a world point.
    VX5Vector3D Project(const VX5Vector3D& world) const
    {
        return VX5Matrix::TransformCoord(
            world, VX5Matrix::Multiply(Camera().GetViewMatrix(), Camera().GetProjectionMatrix()));
    }
    // The view point of a map point at a height.
    VX5Vector ViewPoint(const VX5Vector& map, float height) const
    {
        const VX5Vector3D projected = Project(VX5Vector3D(map.y, height, map.x));
        return VX5Vector(projected.x, projected.y);
    }
    bool Pick(const RMBrigade& brigade, const VX5Vector& point, float& depth) const
    {
        return brigade.PickOnScreen(depth, point, RMScreenBox::AxesOf(Camera().GetDirection()),
                                    Camera().GetViewProjectionMatrix());
    }
    VX5Vector Anchor(const RMBrigade& brigade, bool below, VX5Vector* own = nullptr) const
    {
        VX5Vector corner;
        brigade.GetScreenAnchor(corner, *m_scene, below, false, BoxSize, own);
        return corner;
    }

    static inline const VX5Vector BoxSize{0.2f, 0.1f};
    std::unique_ptr<RMBrigadeSceneParts> m_parts;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMBrigadePickingTest, ShouldPickAUnitInTheWorldViewByItsBoxAndNeverAnInvisibleOne)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(150.0f, 100.0f),
                                                {VX5Vector(150.0f, 100.0f), VX5Vector(150.0f, 110.0f)});
    float depth = -1.0f;
    EXPECT_TRUE(Pick(brigade, ViewPoint(VX5Vector(150.0f, 110.0f), 0.25f), depth));
    EXPECT_GT(depth, 0.0f);
    EXPECT_LT(depth, 1.0f);
    EXPECT_FALSE(Pick(brigade, ViewPoint(VX5Vector(150.0f, 105.0f), 0.25f), depth)) << "between the units";
    EXPECT_FALSE(Pick(brigade, ViewPoint(VX5Vector(150.0f, 110.0f), 1.0f), depth)) << "above the box";
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        entry.Live()->visible = 0;
    EXPECT_FALSE(Pick(brigade, ViewPoint(VX5Vector(150.0f, 110.0f), 0.25f), depth));
}

TEST_F(RMBrigadePickingTest, ShouldPickAnUncachedBrigadeByItsBoxOnTheStrategyMapOnly)
{
    RMSelfTypedBrigade& brigade = m_parts->Brigade(0, VX5Vector(150.0f, 100.0f), 3);
    ASSERT_FALSE(brigade.IsCached());
    const VX5Vector middle = ViewPoint(VX5Vector(150.0f, 100.0f), 1.0f);
    float depth = 0.0f;
    EXPECT_FALSE(Pick(brigade, middle, depth));
    m_scene->SetStrategyMapBlend(0.25f);
    EXPECT_TRUE(Pick(brigade, middle, depth));
    EXPECT_FALSE(Pick(brigade, ViewPoint(VX5Vector(150.0f, 104.0f), 1.0f), depth)) << "past the box's side";
}

TEST_F(RMBrigadePickingTest, ShouldAnchorAHeldBrigadeAtItsOneRaisedPointWhateverTheBlend)
{
    RMSelfTypedBrigade& holder = m_parts->Brigade(0, VX5Vector(150.0f, 100.0f), 0);
    RMSelfTypedBrigade& held = CachedBrigade(VX5Vector(150.0f, 100.0f), {VX5Vector(150.0f, 100.0f)});
    held.containerLink = holder.GetGameListLink();
    // The camera looks along u: the point stands 3.0 further along it, 6.0 above the load factor.
    const VX5Vector3D point = Project(VX5Vector3D(100.0f, held.ComputeLoadFactor() + 6.0f, 153.0f));
    const VX5Vector expected(point.x / point.z - 0.5f * BoxSize.x, point.y / point.z - BoxSize.y);
    for (float blend : {0.0f, 0.5f, 1.0f})
    {
        m_scene->SetStrategyMapBlend(blend);
        const VX5Vector corner = Anchor(held, false);
        EXPECT_NEAR(expected.x, corner.x, 1e-5f) << blend;
        EXPECT_NEAR(expected.y, corner.y, 1e-5f) << blend;
    }
    // Below, the point stands 3.0 back on the ground and the box hangs from it.
    const VX5Vector3D low = Project(VX5Vector3D(100.0f, 0.0f, 147.0f));
    const VX5Vector corner = Anchor(held, true);
    EXPECT_NEAR(low.x / low.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(low.y / low.z, corner.y, 1e-5f);
}

TEST_F(RMBrigadePickingTest, ShouldPutTheBoxOverTheHighestUnitPointOrUnderTheLowest)
{
    RMSelfTypedBrigade& brigade =
        CachedBrigade(VX5Vector(150.0f, 100.0f), {VX5Vector(140.0f, 100.0f), VX5Vector(160.0f, 104.0f)});
    brigade.centreHeight = 0.0f;
    // Seen from behind and above, the farther unit stands higher on the screen.
    const VX5Vector3D top = Project(VX5Vector3D(104.0f, 0.5f, 160.3f));
    const VX5Vector3D bottom = Project(VX5Vector3D(100.0f, 0.0f, 139.7f));
    const VX5Vector above = Anchor(brigade, false);
    const VX5Vector below = Anchor(brigade, true);
    EXPECT_NEAR(top.y / top.z - BoxSize.y, above.y, 1e-5f);
    EXPECT_NEAR(bottom.y / bottom.z, below.y, 1e-5f);
    // Across, the box is centred on the mean of the brigade's point and its units'.
    const VX5Vector3D first = Project(VX5Vector3D(100.0f, 0.0f, 150.3f));
    const VX5Vector3D near = Project(VX5Vector3D(100.0f, 0.5f, 140.3f));
    const float mean = (first.x / first.z + near.x / near.z + top.x / top.z) / 3.0f;
    EXPECT_NEAR(mean - 0.5f * BoxSize.x, above.x, 1e-5f);
    VX5Vector own;
    Anchor(brigade, false, &own);
    EXPECT_NEAR((first.y / first.z + near.y / near.z + top.y / top.z) / 3.0f, own.y, 1e-5f);
}

TEST_F(RMBrigadePickingTest, ShouldLeaveOutAFadedUnitAndEveryUnitPastTheFirst199)
{
    std::vector<VX5Vector> points(199, VX5Vector(150.0f, 100.0f));
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(150.0f, 100.0f), points);
    const VX5Vector before = Anchor(brigade, false);
    // A faded unit far up the screen, then a 200th unit there too: neither moves the box.
    RMEntityUnit& faded = m_parts->UnitOf(brigade, VX5Vector(190.0f, 120.0f), 0.0f);
    faded.opacity = 0.4f;
    // It comes first, so that only its fade keeps it out.
    const RMBrigade::UnitEntry first = brigade.units.back();
    brigade.units.pop_back();
    brigade.units.insert(brigade.units.begin(), first);
    EXPECT_EQ(before.y, Anchor(brigade, false).y);
    m_parts->UnitOf(brigade, VX5Vector(190.0f, 120.0f), 0.0f);
    const VX5Vector after = Anchor(brigade, false);
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    // Out of the world counts like faded.
    faded.opacity = 1.0f;
    faded.SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    EXPECT_EQ(before.y, Anchor(brigade, false).y);
    faded.SetFlag(RMEntityUnit::FlagOutOfWorld, false);
    EXPECT_GT(Anchor(brigade, false).y, before.y) << "a qualifying first unit moves the box up";
}

TEST_F(RMBrigadePickingTest, ShouldKeepAClampedBoxInsideTheWindow)
{
    RMSelfTypedBrigade& brigade = m_parts->Brigade(0, VX5Vector(150.0f, 100.0f), 0);
    m_scene->SetSize(0.5f, 0.5f);
    VX5Vector corner;
    brigade.GetScreenAnchor(corner, *m_scene, false, true, VX5Vector(0.2f, 0.1f), nullptr);
    EXPECT_GE(corner.x, 0.0f);
    EXPECT_LE(corner.x, 0.3f);
    EXPECT_GE(corner.y, 0.0f);
    EXPECT_LE(corner.y, 0.4f);
}

TEST_F(RMBrigadePickingTest, ShouldClearTheUnitsInViewFlagsUnlessStillShownFromTheLastFrame)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(150.0f, 100.0f), {VX5Vector(150.0f, 100.0f)});
    RMEntityUnit& unit = *brigade.units.front().Live();
    brigade.viewLevel = 1;
    brigade.viewState = 1;
    brigade.ReleaseResources();
    EXPECT_EQ(1, unit.visible);
    brigade.viewState = 0;
    brigade.viewLevel = 0;
    brigade.ReleaseResources();
    EXPECT_EQ(0, unit.visible);
}
} // namespace
