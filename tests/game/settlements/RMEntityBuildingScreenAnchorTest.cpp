// Tests of the point where the HUD anchors its boxes beside a building: along the camera's ground direction by its block radius, at its top or base, mirrored behind the camera.
#include "game/settlements/RMEntityBuilding.h"

#include "game/app/RMApp.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/objects/RMScreenAnchorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// The building, of block radius 4 and without a model, stands 1.5 up at map (150, 100): world
// (100, 1.5, 150), seen by the fixture's camera.
class RMEntityBuildingScreenAnchorTest : public RMScreenAnchorFixture
{
protected:
    void SetUp() override
    {
        RMScreenAnchorFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_building = std::make_unique<RMStandaloneBuilding>(App());
        m_building->GetBuildingType()->blockradius = 4.0f;
        m_building->SetPlacement(150.0f, 100.0f, 1.5f, 0.0f);
    }
    void TearDown() override
    {
        m_building.reset();
        RMScreenAnchorFixture::TearDown();
    }
    // The world point in view units.
    VX5Vector InView(const VX5Vector3D& world) const
    {
        const VX5Vector3D p = Project(world);
        return VX5Vector(p.x / std::fabs(p.z), p.y / std::fabs(p.z));
    }
    VX5Vector Anchor(bool below, VX5Vector* own = nullptr) const
    {
        VX5Vector corner;
        m_building->GetScreenAnchor(corner, *m_scene, below, false, BoxSize, own);
        return corner;
    }
    static void ExpectCorner(const VX5Vector& point, bool below, const VX5Vector& corner)
    {
        EXPECT_NEAR(point.x - 0.5f * BoxSize.x, corner.x, 1e-5f);
        EXPECT_NEAR(below ? point.y : point.y - BoxSize.y, corner.y, 1e-5f);
    }

    std::unique_ptr<RMStandaloneBuilding> m_building;
};

TEST_F(RMEntityBuildingScreenAnchorTest, ShouldStandTheBoxBeforeTheTopAndHangItBehindTheBase)
{
    // 0.75 x 4 along the view, 2.0 over the base without a model to measure; below, 3 back.
    ExpectCorner(InView(VX5Vector3D(100.0f, 3.5f, 153.0f)), false, Anchor(false));
    ExpectCorner(InView(VX5Vector3D(100.0f, 1.5f, 147.0f)), true, Anchor(true));
}

TEST_F(RMEntityBuildingScreenAnchorTest, ShouldGiveTheBuildingsOwnPointWhenAsked)
{
    VX5Vector own;
    Anchor(false, &own);
    const VX5Vector expected = InView(VX5Vector3D(100.0f, 1.5f, 150.0f));
    EXPECT_NEAR(expected.x, own.x, 1e-5f);
    EXPECT_NEAR(expected.y, own.y, 1e-5f);
}

TEST_F(RMEntityBuildingScreenAnchorTest, ShouldStandAtTheBuildingItselfWhenTheCameraLooksStraightDown)
{
    Camera().SetDirection(VX5Vector3D(0.0f, -1.0f, 0.0f));
    ExpectCorner(InView(VX5Vector3D(100.0f, 3.5f, 150.0f)), false, Anchor(false));
}

TEST_F(RMEntityBuildingScreenAnchorTest, ShouldMirrorABuildingBehindTheCamera)
{
    // 30 behind the camera along u: the anchor stays on the side of the screen where it lies.
    m_building->SetPlacement(70.0f, 100.0f, 0.0f, 0.0f);
    const VX5Vector3D behind = VX5Matrix::TransformCoord(
        VX5Vector3D(100.0f, 0.0f, 67.0f), VX5Matrix::Multiply(Camera().GetViewMatrix(), Camera().GetProjectionMatrix()));
    ASSERT_GT(behind.z, 1.02f);
    const VX5Vector corner = Anchor(true);
    EXPECT_NEAR(-behind.x / behind.z - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(-behind.y / behind.z, corner.y, 1e-5f);
}
} // namespace
