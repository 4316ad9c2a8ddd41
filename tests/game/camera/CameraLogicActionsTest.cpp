// CameraLogicActionsTest: the jump's timing and arc, the pan's coasting, the edge pan, the drag's hand and
// the zoom/rotate.
#include "game/camera/CameraLogicActions.h"

#include "game/camera/CameraTestSupport.h"
#include "vx5/VX5CursorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// ---- Jump

struct JumpTiming
{
    float distance;
    // Expected flight time in milliseconds: 50 for each map unit of distance, held at 5000 from
    // 100 units on.
    float duration;
};

// Runs one flight per distance. Zoom and angle stay at the camera's current values, so the
// distance alone decides the duration.
class CameraLogicJumpTiming : public testing::TestWithParam<JumpTiming>
{
};

TEST_P(CameraLogicJumpTiming, ShouldFlyFiftyMillisecondsAUnitUpToFiveSecondsAndBeHalfWayAtHalfTime)
{
    CameraLogic camera;
    camera.SetZoom(25.0f);
    const VX5Vector start = camera.GetFocus();
    // The offset lies on x only, so the half-way check needs to compare just that coordinate.
    const VX5Vector target = start + VX5Vector(GetParam().distance, 0.0f);
    ASSERT_TRUE(camera.JumpTo(nullptr, target, true, 25.0f, camera.GetAngle()));
    auto* jump = static_cast<CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    EXPECT_FLOAT_EQ(jump->GetDuration(), GetParam().duration);
    camera.Think(GetParam().duration / 2.0f);
    EXPECT_NEAR(camera.GetFocus().x, start.x + GetParam().distance / 2.0f, 1e-3f);
    // The two halves add up to exactly the duration. The action is still in its slot then, and it
    // takes one more update to remove it.
    camera.Think(GetParam().duration / 2.0f);
    EXPECT_NE(camera.GetAction(CameraLogic::SlotJump), nullptr) << "the last moment still flies";
    camera.Think(1.0f);
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotJump), nullptr);
    EXPECT_EQ(camera.GetFocus(), target);
}

// 99 units stay just under the limit (99 * 50 = 4950), while 200 and 900 would take 10000 and
// 45000 and are cut to 5000.
INSTANTIATE_TEST_SUITE_P(Distances, CameraLogicJumpTiming,
                         testing::Values(JumpTiming{10.0f, 500.0f}, JumpTiming{99.0f, 4950.0f},
                                         JumpTiming{200.0f, 5000.0f}, JumpTiming{900.0f, 5000.0f}));

TEST(CameraLogicJump, ShouldLandOnTheRequestedZoomAndRecordTheLandingWhenRemovedEarly)
{
    CameraLogic camera;
    camera.SetZoomLinear(1.0f);
    // Zoom is 5 to the power of the linear zoom, so the requested 125 is linear 3, the value
    // checked after the landing.
    ASSERT_TRUE(camera.JumpTo(nullptr, VX5Vector(800.0f, 680.0f), true, 125.0f, 0.0f));
    camera.Think(100.0f);
    EXPECT_GT(camera.GetZoomLinear(), 1.0f) << "the flight rises on its arc";
    // The flight of 100 units lasts 5000 ms and only 100 have passed. Removing the action must
    // still put the camera on the target, not leave it in mid-air.
    camera.DeleteAllActions();
    EXPECT_EQ(camera.GetFocus(), VX5Vector(800.0f, 680.0f));
    EXPECT_FLOAT_EQ(camera.GetZoomLinear(), 3.0f);
    // One entry for the place the jump left and one for where it landed, in that order.
    ASSERT_EQ(camera.GetHistory().size(), 2u);
    EXPECT_EQ(camera.GetHistory().front().focus, VX5Vector(700.0f, 680.0f));
    EXPECT_EQ(camera.GetHistory().back().focus, VX5Vector(800.0f, 680.0f));
}

TEST(CameraLogicJump, ShouldTurnTheShortWayRound)
{
    CameraLogic camera;
    camera.SetZoom(25.0f);
    camera.SetAngle(3.0f);
    // Through pi the turn is 2 * pi - 6, about 0.28 radians; through 0 it would be 6.
    ASSERT_TRUE(camera.JumpTo(nullptr, VX5Vector(720.0f, 680.0f), true, 25.0f, -3.0f));
    const auto* jump = static_cast<const CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    EXPECT_NEAR(jump->GetTargetAngle(), -3.0f, 1e-5f);
    // From 3 to -3 through pi, not through 0: half way the camera looks along pi.
    camera.Think(jump->GetDuration() / 2.0f);
    // The remainder folds the difference into -pi to pi, so an angle kept as pi and one kept as
    // -pi both pass.
    EXPECT_NEAR(
        std::remainder(camera.GetAngle() - std::numbers::pi_v<float>, 2.0f * std::numbers::pi_v<float>), 0.0f,
        1e-4f);
}

TEST(CameraLogicJump, ShouldEndAJumpToTheCurrentPlaceInItsFirstUpdateEvenWithoutTime)
{
    // The jump covers no distance, so there is no flight to wait for. With a frame time of 0 no
    // time passes either, and the action must still end instead of waiting for a clock that stands
    // still.
    for (float frameTime : {16.0f, 0.0f})
    {
        CameraLogic camera;
        camera.SetZoom(25.0f);
        ASSERT_TRUE(camera.JumpTo(nullptr, camera.GetFocus(), true, 25.0f, camera.GetAngle()));
        camera.Think(frameTime);
        EXPECT_EQ(camera.GetAction(CameraLogic::SlotJump), nullptr) << frameTime;
        EXPECT_EQ(camera.GetFocus(), VX5Vector(700.0f, 680.0f));
        EXPECT_FLOAT_EQ(camera.GetZoom(), 25.0f);
    }
}

TEST(CameraLogicJump, ShouldFlyFlatWhenThereIsNoRoomForAnArc)
{
    CameraLogic camera;
    camera.SetZoomLinear(4.7f);
    // 5 to the power of 4.7 is the current zoom, so start and target heights are equal and any
    // change in linear zoom would come from the arc.
    ASSERT_TRUE(camera.JumpTo(nullptr, VX5Vector(720.0f, 680.0f), true, std::pow(5.0f, 4.7f), 0.0f));
    // 20 units take 1000 ms, so all three updates fall within the flight. The first, with no time,
    // checks its very start.
    for (float frameTime : {0.0f, 100.0f, 100.0f})
    {
        camera.Think(frameTime);
        EXPECT_NEAR(camera.GetZoomLinear(), 4.7f, 1e-5f);
        EXPECT_TRUE(std::isfinite(camera.GetFocus().x) && std::isfinite(camera.GetAngle()));
    }
}

// ---- Pan

TEST(CameraLogicPan, ShouldAccelerateWhileTheInputLastsThenCoastToAStop)
{
    CameraLogic camera;
    auto* pan = new CameraLogic::ActionPan(camera);
    camera.AddAction(pan);
    for (int32_t frame = 0; frame < 10; ++frame)
    {
        // Input is given afresh before every update; once it stops coming, the pan begins to slow
        // down.
        pan->AddInput(1.0f, 0.0f);
        camera.Think(16.0f);
    }
    ASSERT_EQ(camera.GetAction(CameraLogic::SlotPan), pan);
    EXPECT_FLOAT_EQ(pan->GetVelocity().x, 0.0005f);
    EXPECT_FLOAT_EQ(pan->GetLastFrameTime(), 16.0f);
    // Heading (0, -1): a pan to the right moves the focus along map x.
    float x = camera.GetFocus().x;
    int32_t coasting = 0;
    // The bound of 20 keeps a pan that never stops from hanging the test. The action leaves its
    // slot in this loop, so the pan pointer is not used afterwards.
    while (camera.GetAction(CameraLogic::SlotPan) != nullptr && coasting < 20)
    {
        camera.Think(16.0f);
        EXPECT_GE(camera.GetFocus().x, x);
        x = camera.GetFocus().x;
        ++coasting;
    }
    // 0.0005 lost at 0.00008 a frame: six frames of coasting and the frame that stops.
    EXPECT_EQ(coasting, 7);
    // An exact comparison: a pan to the right must not leak even a rounding error into y.
    EXPECT_EQ(camera.GetFocus().y, 680.0f);
}

// ---- Actions on a screen

using CameraLogicScreenActions = CameraFixture;

TEST_F(CameraLogicScreenActions, ShouldEdgePanUpAndLeftWithTheCursorInTheTopLeftPixel)
{
    App()->GetSettings().edgePanStyle = RMSettings::EdgePanStyle::Auto;
    Camera().SetZoom(25.0f);
    Camera().SetFocus(VX5Vector(20.0f, 20.0f));
    // The corner pixel touches the top and the left edge at once, so a single update has to move
    // the focus on both axes.
    App()->GetCursorManager().SetPixelPosition(VX5Vector(0.0f, 0.0f));
    auto* edge = new CameraLogic::ActionEdgePan(Camera());
    Camera().AddAction(edge);
    Camera().Think(16.0f);
    ASSERT_EQ(Camera().GetAction(CameraLogic::SlotEdgePan), edge);
    EXPECT_EQ(edge->GetCursorId(), 33);
    // The camera reports the cursor of its running action, so both ids must agree.
    EXPECT_EQ(Camera().GetActionCursor(), 33);
    // Heading (0, -1): up is towards lower map y, left towards lower map x.
    EXPECT_LT(Camera().GetFocus().x, 20.0f);
    EXPECT_LT(Camera().GetFocus().y, 20.0f);
    App()->GetCursorManager().SetPixelPosition(VX5Vector(30.0f, 20.0f));
    Camera().Think(16.0f);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotEdgePan), nullptr) << "away from the edges the pan ends";
}

TEST_F(CameraLogicScreenActions, ShouldShowTheOpenHandForAHundredMillisecondsThenTheClosedOne)
{
    Camera().SetZoom(25.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    auto* drag = new CameraLogic::ActionCursorPan(Camera(), m_scene);
    Camera().AddAction(drag);
    // The cursor is freed as soon as the action is added, before any update, so that a drag can go
    // past the edge of the screen.
    EXPECT_FALSE(App()->GetCursorManager().GetClampToScreen());
    Camera().Think(60.0f);
    EXPECT_EQ(drag->GetCursorId(), 10);
    // 60 + 40 is exactly 100 ms and still shows the first cursor; the change comes only beyond
    // that, at 101.
    Camera().Think(40.0f);
    EXPECT_EQ(drag->GetCursorId(), 10);
    Camera().Think(1.0f);
    EXPECT_EQ(drag->GetCursorId(), 11);
    // Clearing the flag does not remove the action by itself. The next update does, and the clamp
    // is back after it.
    drag->SetHeld(false);
    Camera().Think(16.0f);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotCursorPan), nullptr) << "the release ends the drag";
    EXPECT_TRUE(App()->GetCursorManager().GetClampToScreen());
}

TEST_F(CameraLogicScreenActions, ShouldBringACursorReleasedOffTheScreenBackToItsCentre)
{
    Camera().AddAction(new CameraLogic::ActionCursorPan(Camera(), m_scene));
    // Set after the action was added, while the cursor is not clamped, so it can lie 20 pixels
    // left of the screen.
    App()->GetCursorManager().SetPixelPosition(VX5Vector(-20.0f, 10.0f));
    // Removed directly, with no release and no update, so the recentring and the clamp must come
    // from the action's end itself.
    Camera().RemoveAction(CameraLogic::SlotCursorPan);
    // This position is in view coordinates, where (0, 0) is the middle of the screen, unlike the
    // pixel position set above.
    EXPECT_EQ(App()->GetCursorManager().GetCursorPosition(), VX5Vector(0.0f, 0.0f));
    EXPECT_TRUE(App()->GetCursorManager().GetClampToScreen());
}

TEST_F(CameraLogicScreenActions, ShouldStopTheTracksFollowingButNotTheTrackWhenZoomingOrTurning)
{
    auto* track = new CameraLogic::ActionTrack(Camera(), {}, true, true, true);
    Camera().AddAction(track);
    // A local object that is never added to the camera: the test calls its update directly, and
    // the track is the only action the camera holds.
    CameraLogic::ActionInertiaZoomRotate zoom(Camera());
    // Only zoom is put in, with no turn, yet the track must give up following both the zoom and
    // the angle.
    zoom.AddInput(1.0f, 0.0f);
    EXPECT_TRUE(zoom.Update(16.0f, m_scene));
    EXPECT_FALSE(track->GetFollowZoom());
    EXPECT_FALSE(track->GetFollowAngle());
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotTrack), track);
}

TEST_F(CameraLogicScreenActions, ShouldCoastTheInertiaZoomAfterTheReleaseAndThenStop)
{
    Camera().SetZoomLinear(2.0f);
    auto* zoom = new CameraLogic::ActionInertiaZoomRotate(Camera());
    Camera().AddAction(zoom);
    zoom->AddInput(0.5f, 0.0f);
    Camera().Think(16.0f);
    EXPECT_LT(Camera().GetZoomLinear(), 2.0f) << "a positive zoom input comes closer";
    zoom->SetHeld(false);
    int32_t frames = 0;
    // The limit is 100 frames, or 1.6 seconds. The count checked afterwards tells a zoom that
    // stopped from a loop that ran out.
    while (Camera().GetAction(CameraLogic::SlotInertiaZoomRotate) != nullptr && frames < 100)
    {
        Camera().Think(16.0f);
        ++frames;
    }
    EXPECT_LT(frames, 100);
}
} // namespace
