// Tests of the point where the HUD puts a city's banner: one point ahead of it at strategic zoom, else its first 50 wall points.
#include "game/settlements/RMCity.h"

#include "game/objects/RMScreenAnchorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The city stands at map (150, 100), seen by the fixture's camera.
class RMCityScreenAnchorTest : public RMScreenAnchorFixture
{
protected:
    void SetUp() override
    {
        RMScreenAnchorFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_city = std::make_unique<RMCity>(App());
        m_city->SetPosition(VX5Vector(150.0f, 100.0f));
    }
    void TearDown() override
    {
        m_city.reset();
        RMScreenAnchorFixture::TearDown();
    }
    void AddWallPoint(float u, float v, float height)
    {
        m_city->wallPoints.push_back(RMCity::WallPoint{u, v, height, false});
    }
    VX5Vector Anchor(bool below) const
    {
        VX5Vector corner;
        m_city->GetScreenAnchor(corner, *m_scene, below, false, BoxSize, nullptr);
        return corner;
    }

    std::unique_ptr<RMCity> m_city;
};

TEST_F(RMCityScreenAnchorTest, ShouldStandOnePointAheadOfTheCityAtStrategicZoomWhateverItsWalls)
{
    AddWallPoint(0.0f, 5.0f, 0.0f);
    m_scene->SetStrategyMapBlend(0.5f);
    // 3.0 further along the view, 6.0 over the miniature; below, 3.0 back on the ground.
    const VX5Vector3D high = Project(VX5Vector3D(100.0f, 6.0f, 153.0f));
    VX5Vector corner = Anchor(false);
    EXPECT_NEAR(high.x / high.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(high.y / high.z - BoxSize.y, corner.y, 1e-5f);
    const VX5Vector3D low = Project(VX5Vector3D(100.0f, 0.0f, 147.0f));
    corner = Anchor(true);
    EXPECT_NEAR(low.x / low.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(low.y / low.z, corner.y, 1e-5f);
}

TEST_F(RMCityScreenAnchorTest, ShouldStandOverTheCityItselfWhenTheCameraLooksStraightDown)
{
    m_scene->SetStrategyMapBlend(1.0f);
    Camera().SetDirection(VX5Vector3D(0.0f, -1.0f, 0.0f));
    const VX5Vector3D point = Project(VX5Vector3D(100.0f, 6.0f, 150.0f));
    const VX5Vector corner = Anchor(false);
    EXPECT_NEAR(point.x / point.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(point.y / point.z - BoxSize.y, corner.y, 1e-5f);
}

TEST_F(RMCityScreenAnchorTest, ShouldCentreTheBoxOverTheHighestOfTheFirstFiftyWallPoints)
{
    // Fifty points on the wall a unit over the ground, then ten far higher that do not count.
    for (int k = 0; k < 50; ++k)
        AddWallPoint(static_cast<float>(k % 10) - 5.0f, static_cast<float>(k / 10) - 2.0f, 0.0f);
    for (int k = 0; k < 10; ++k)
        AddWallPoint(0.0f, 0.0f, 40.0f);
    float across = 0.0f;
    float highest = -1.0e9f;
    for (size_t k = 0; k < 50; ++k)
    {
        const RMCity::WallPoint& wall = m_city->wallPoints[k];
        const VX5Vector3D p = Project(VX5Vector3D(100.0f + wall.y, 1.0f, 150.0f + wall.x));
        across += p.x / p.z;
        highest = std::max(highest, p.y / p.z);
    }
    const VX5Vector corner = Anchor(false);
    EXPECT_NEAR(across / 50.0f - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(highest - BoxSize.y, corner.y, 1e-5f);
}

TEST_F(RMCityScreenAnchorTest, ShouldMirrorAWallPointBehindTheCamera)
{
    // The city's one wall point lies behind the camera, 30 back along u.
    AddWallPoint(-80.0f, 0.0f, 0.0f);
    const VX5Vector3D behind = VX5Matrix::TransformCoord(
        VX5Vector3D(100.0f, 0.0f, 70.0f), VX5Matrix::Multiply(Camera().GetViewMatrix(), Camera().GetProjectionMatrix()));
    ASSERT_GT(behind.z, 1.02f);
    const VX5Vector corner = Anchor(true);
    EXPECT_NEAR(-behind.x / behind.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(-behind.y / behind.z, corner.y, 1e-5f);
}

TEST_F(RMCityScreenAnchorTest, ShouldGiveTheOriginForACityWithoutWallPointsOutOfStrategicZoom)
{
    const VX5Vector corner = Anchor(false);
    EXPECT_EQ(0.0f, corner.x);
    EXPECT_EQ(0.0f, corner.y);
}
} // namespace
