// Tests of the camera jump that keeps the camera's angle, as the script command that shows where a brigade was last seen asks for it: where the camera ends, at which zoom and looking which way.
#include "game/camera/CameraLogic.h"

#include "game/camera/CameraLogicActions.h"

#include <gtest/gtest.h>

namespace
{
struct KeepAngleCase
{
    const char* what;
    bool animated;
    float angle;
    float zoom;
};

class CameraLogicKeepAngle : public testing::TestWithParam<KeepAngleCase>
{
};

TEST_P(CameraLogicKeepAngle, ShouldLandOnTheTargetAtTheZoomStillLookingTheWayItDid)
{
    const KeepAngleCase& c = GetParam();
    CameraLogic camera;
    camera.SetZoom(25.0f);
    camera.SetAngle(c.angle);
    const VX5Vector target = camera.GetFocus() + VX5Vector(60.0f, -40.0f);
    ASSERT_TRUE(camera.JumpToKeepingAngle(nullptr, target, c.animated, c.zoom)) << c.what;
    EXPECT_EQ(c.animated, camera.GetAction(CameraLogic::SlotJump) != nullptr) << c.what;
    EXPECT_EQ(!c.animated, camera.GetAction(CameraLogic::SlotMoveInstant) != nullptr) << c.what;
    // Long enough for any flight; the angle holds all the way.
    for (int frame = 0; frame < 400; ++frame)
    {
        camera.Think(16.0f);
        ASSERT_FLOAT_EQ(c.angle, camera.GetAngle()) << c.what << ", frame " << frame;
    }
    EXPECT_EQ(nullptr, camera.GetAction(CameraLogic::SlotJump)) << c.what;
    EXPECT_EQ(target, camera.GetFocus()) << c.what;
    EXPECT_NEAR(c.zoom, camera.GetZoom(), c.zoom * 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraLogicKeepAngle,
                         testing::Values(KeepAngleCase{"a flight", true, 0.7f, 40.0f},
                                         KeepAngleCase{"a flight at the current zoom", true, -2.5f, 25.0f},
                                         KeepAngleCase{"an instant move", false, 1.25f, 60.0f}));

TEST(CameraLogicKeepAngleRefused, ShouldStayWhereItIsWhileTheCameraIsLocked)
{
    CameraLogic camera;
    camera.SetZoom(25.0f);
    camera.Disable();
    const VX5Vector start = camera.GetFocus();
    EXPECT_FALSE(camera.JumpToKeepingAngle(nullptr, start + VX5Vector(5.0f, 5.0f), true, 25.0f));
    EXPECT_FALSE(camera.JumpToKeepingAngle(nullptr, start + VX5Vector(5.0f, 5.0f), false, 25.0f));
    camera.Think(16.0f);
    EXPECT_EQ(start, camera.GetFocus());
}
} // namespace
