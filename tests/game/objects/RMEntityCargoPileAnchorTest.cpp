// Tests of the cargo pile's screen anchor: the box over the point a little along the view, under it below, the pile's own point and the clamped box.
#include "game/objects/RMEntityCargoPile.h"

#include "game/objects/RMScreenAnchorFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The fixture's camera: 50 up at map (100, 100), looking along u down at the ground 100 ahead.
class RMEntityCargoPileAnchorTest : public RMScreenAnchorFixture
{
protected:
    // The view point of a world point: the projected point over its depth.
    VX5Vector ViewPoint(const VX5Vector3D& world) const
    {
        const VX5Camera& camera = *Game().GetCamera();
        const VX5Vector3D projected = VX5Matrix::TransformCoord(
            world, VX5Matrix::Multiply(camera.GetViewMatrix(), camera.GetProjectionMatrix()));
        return VX5Vector(projected.x / projected.z, projected.y / projected.z);
    }
};

TEST_F(RMEntityCargoPileAnchorTest, ShouldHangTheBoxOverThePointAlongTheViewOrUnderItBelow)
{
    RMEntityCargoPile pile(App());
    pile.SetPlacement(150.0f, 100.0f, 2.0f, 0.0f);
    VX5Vector own;
    VX5Vector corner;
    pile.GetScreenAnchor(corner, *m_scene, false, false, BoxSize, &own);
    // The camera looks along u: the anchor stands 0.375 further along it and 1.0 higher.
    const VX5Vector over = ViewPoint(VX5Vector3D(100.0f, 3.0f, 150.375f));
    EXPECT_NEAR(over.x - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(over.y - BoxSize.y, corner.y, 1e-5f);
    const VX5Vector at = ViewPoint(VX5Vector3D(100.0f, 2.0f, 150.0f));
    EXPECT_NEAR(at.x, own.x, 1e-5f);
    EXPECT_NEAR(at.y, own.y, 1e-5f);

    pile.GetScreenAnchor(corner, *m_scene, true, false, BoxSize, nullptr);
    const VX5Vector under = ViewPoint(VX5Vector3D(100.0f, 2.0f, 149.625f));
    EXPECT_NEAR(under.x - 0.5f * BoxSize.x, corner.x, 1e-5f);
    EXPECT_NEAR(under.y, corner.y, 1e-5f);
}

TEST_F(RMEntityCargoPileAnchorTest, ShouldKeepAClampedBoxInsideTheWindow)
{
    RMEntityCargoPile pile(App());
    pile.SetPlacement(150.0f, 130.0f, 0.0f, 0.0f);
    m_scene->SetSize(0.5f, 0.5f);
    VX5Vector corner;
    pile.GetScreenAnchor(corner, *m_scene, false, true, BoxSize, nullptr);
    EXPECT_GE(corner.x, 0.0f);
    EXPECT_LE(corner.x, 0.3f);
    EXPECT_GE(corner.y, 0.0f);
    EXPECT_LE(corner.y, 0.4f);
}
} // namespace
