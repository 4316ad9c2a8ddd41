// Tests of the thresholds of an order being aimed: the drag away from the click, the resize steps and their amount, the rotation pivot and turn, the join measure, the ribbon width and fade, and when outlines and ribbons show; the handle's projection against glm's.
#include "game/brigades/RMBrigadePreviewRules.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using Rules = RMBrigadePreviewRules;

TEST(RMBrigadePreviewRules, ShouldDragOnlyOnceTheCursorLeftTheClickByMoreThanATwentiethOfTheScreenHeight)
{
    struct Case
    {
        VX5Vector cursor;
        bool drags;
    };
    const VX5Vector click(0.2f, -0.1f);
    // The threshold is the distance over both axes together: the last cursor is 0.05 across and
    // 0.03 along y from the click, sqrt(0.0025 + 0.0009) = 0.058, so it drags.
    for (const Case& c : {Case{VX5Vector(0.2f, -0.1f), false}, Case{VX5Vector(0.2f + 0.049f, -0.1f), false},
                          Case{VX5Vector(0.2f, -0.1f - 0.051f), true}, Case{VX5Vector(0.25f, -0.07f), true}})
        EXPECT_EQ(c.drags, Rules::HasLeftClick(click, c.cursor)) << c.cursor.x << ", " << c.cursor.y;
}

TEST(RMBrigadePreviewRules, ShouldStepTheResizeByTheFloorOfTheAmountOverTheStep)
{
    struct Case
    {
        float accumulated;
        int32_t steps;
    };
    // One step is 0.15 and the quotient is floored, not truncated: 0.31 / 0.15 = 2.07 gives 2,
    // while -0.01 / 0.15 = -0.07 gives -1. A step down is therefore taken at once, a step up only
    // after a full 0.15. NaN has to give 0, because converting it to an integer is undefined.
    for (const Case& c : {Case{0.0f, 0}, Case{0.149f, 0}, Case{0.15f, 1}, Case{0.31f, 2}, Case{-0.01f, -1},
                          Case{-0.15f, -1}, Case{-0.151f, -2}, Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(c.steps, Rules::ResizeSteps(c.accumulated)) << c.accumulated;
}

TEST(RMBrigadePreviewRules, ShouldAddTheCosineOfTheCursorMoveToTheResizeAmountAndNothingForAStillCursor)
{
    struct Case
    {
        VX5Vector move;
        float increment;
    };
    const VX5Vector screen(0.0f, 1.0f);
    const float scale = 0.025f;
    // Only the angle to the handle's direction counts, not how far the cursor went: 0.3 along it
    // adds 0.025, 0.01 against it takes off the same 0.025, and a diagonal move adds 0.025 * 0.707
    // = 0.0177.
    for (const Case& c : {Case{VX5Vector(0.0f, 0.0f), 0.0f}, Case{VX5Vector(0.0f, 0.3f), 0.025f},
                          Case{VX5Vector(0.0f, -0.01f), -0.025f}, Case{VX5Vector(0.2f, 0.0f), 0.0f},
                          Case{VX5Vector(0.1f, 0.1f), 0.025f * std::sqrt(0.5f)}})
    {
        const float increment = Rules::ResizeIncrement(screen, c.move, scale);
        // A still cursor has no direction, and normalising its zero move would divide 0 by 0.
        EXPECT_FALSE(std::isnan(increment));
        EXPECT_NEAR(c.increment, increment, 1e-6f) << c.move.x << ", " << c.move.y;
    }
    // A handle whose projection gave no direction adds nothing either.
    EXPECT_EQ(0.0f, Rules::ResizeIncrement(VX5Vector(0.0f, 0.0f), VX5Vector(0.1f, 0.0f), scale));
}

TEST(RMBrigadePreviewRules, ShouldKeepTheFacingNearThePivotAndTurnTheAimOnlyByAnOffsetAboveATenth)
{
    struct Case
    {
        VX5Vector mouse;
        float offset;
        VX5Vector aim;
    };
    const VX5Vector pivot(10.0f, 10.0f);
    const VX5Vector facing(0.0f, 1.0f);
    const float quarter = 1.5707964f;
    // The pivot's dead zone has radius 1 and ends at exactly 1: (10.5, 10.5) is 0.71 away and
    // keeps the facing, (11, 10) already aims along +x. An offset of exactly 0.1 either way is
    // still ignored. A positive offset turns +x towards +y; the last case turns (0, -1) by minus a
    // quarter to (-1, 0).
    for (const Case& c : {Case{VX5Vector(10.5f, 10.5f), 0.0f, facing}, Case{VX5Vector(10.0f, 10.999f), 0.0f, facing},
                          Case{VX5Vector(11.0f, 10.0f), 0.0f, VX5Vector(1.0f, 0.0f)},
                          Case{VX5Vector(14.0f, 10.0f), 0.1f, VX5Vector(1.0f, 0.0f)},
                          Case{VX5Vector(14.0f, 10.0f), -0.1f, VX5Vector(1.0f, 0.0f)},
                          Case{VX5Vector(14.0f, 10.0f), quarter, VX5Vector(0.0f, 1.0f)},
                          Case{VX5Vector(10.0f, 4.0f), -quarter, VX5Vector(-1.0f, 0.0f)}})
    {
        const VX5Vector aim = Rules::RotateAim(pivot, c.mouse, facing, c.offset);
        EXPECT_NEAR(c.aim.x, aim.x, 1e-5f) << c.mouse.x << ", " << c.mouse.y << " by " << c.offset;
        EXPECT_NEAR(c.aim.y, aim.y, 1e-5f) << c.mouse.x << ", " << c.mouse.y << " by " << c.offset;
    }
}

TEST(RMBrigadePreviewRules, ShouldKeepAJoinCandidateUpToAMeasureOfOne)
{
    // The limit itself still keeps the candidate.
    EXPECT_TRUE(Rules::KeepsAttachCandidate(0.0f));
    EXPECT_TRUE(Rules::KeepsAttachCandidate(1.0f));
    EXPECT_FALSE(Rules::KeepsAttachCandidate(1.0001f));
}

TEST(RMBrigadePreviewRules, ShouldWidenTheRibbonWithTheCameraAndFadeItInFromFiftyToFiveHundredFiftyMilliseconds)
{
    struct WidthCase
    {
        float distance;
        float width;
    };
    // The width is 0.03 per unit of distance, held between 0.2 and 1: 5 would give 0.15 and is
    // raised to 0.2, 33 gives 0.99, 300 would give 9 and is cut to 1.
    for (const WidthCase& c : {WidthCase{0.0f, 0.2f}, WidthCase{5.0f, 0.2f}, WidthCase{10.0f, 0.3f},
                               WidthCase{33.0f, 0.99f}, WidthCase{300.0f, 1.0f}})
        EXPECT_NEAR(c.width, Rules::RibbonWidth(c.distance), 1e-6f) << c.distance;
    struct FadeCase
    {
        float milliseconds;
        float alpha;
    };
    // The fade is (ms - 50) / 500 held between 0 and 1, so 300 gives 250 / 500 = 0.5.
    for (const FadeCase& c : {FadeCase{0.0f, 0.0f}, FadeCase{50.0f, 0.0f}, FadeCase{300.0f, 0.5f},
                              FadeCase{550.0f, 1.0f}, FadeCase{5000.0f, 1.0f}})
        EXPECT_NEAR(c.alpha, Rules::RibbonFade(c.milliseconds), 1e-6f) << c.milliseconds;
}

TEST(RMBrigadePreviewRules, ShouldShowOutlinesUpToTheSelectionDistanceInTheThreeDimensionalViewOnly)
{
    struct Case
    {
        float distance;
        float blend;
        bool shows;
    };
    // The distance limit is inclusive, but the blend has no tolerance: 0.01 already hides the
    // outlines at a distance that shows them at 0.
    for (const Case& c : {Case{100.0f, 0.0f, true}, Case{300.0f, 0.0f, true}, Case{300.01f, 0.0f, false},
                          Case{100.0f, 0.01f, false}, Case{100.0f, 1.0f, false}})
        EXPECT_EQ(c.shows, Rules::ShowsOutlines(c.distance, 300.0f, c.blend)) << c.distance << " at " << c.blend;
}

TEST(RMBrigadePreviewRules, ShouldShowTheOwnPathRibbonWhileThePathReachesMoreThanTwoWidthsAheadOrInDebugMode)
{
    struct Case
    {
        float position;
        float length;
        bool debug;
        // With a width of 1 the ribbon needs position + 2 < length: 7.9 reaches 9.9 and shows, 8
        // reaches exactly 10 and does not. Debug mode skips the comparison.
        bool shows;
    };
    for (const Case& c : {Case{0.0f, 10.0f, false, true}, Case{9.0f, 10.0f, false, false},
                          Case{8.0f, 10.0f, false, false}, Case{7.9f, 10.0f, false, true},
                          Case{9.5f, 10.0f, true, true}})
        EXPECT_EQ(c.shows, Rules::ShowsPathRibbon(c.position, 1.0f, c.length, c.debug)) << c.position;
}

// The handle is projected with row vectors through view x projection, as D3D does; glm's
// left-handed matrices with depth 0 to 1 are the same transforms with column vectors.
TEST(RMBrigadePreviewRules, ShouldProjectTheResizeHandleAsGlmDoesWithDirect3DConventions)
{
    const glm::vec3 eye(20.0f, 30.0f, -10.0f);
    const glm::vec3 target(12.0f, 0.0f, 18.0f);
    const glm::mat4 view = glm::lookAtLH(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspectiveLH_ZO(0.8f, 4.0f / 3.0f, 1.0f, 500.0f);
    VX5Matrix ourView;
    VX5Matrix ourProjection;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            // The indices are copied unswapped on purpose. Our row then holds glm's column, which
            // is the transpose that a row vector times matrix needs to match glm's matrix times
            // column vector.
            ourView.m[column][row] = view[column][row];
            ourProjection.m[column][row] = projection[column][row];
        }
    const VX5Vector p(18.0f, 12.0f);
    const VX5Vector d(0.6f, 0.8f);
    const float height = 1.5f;
    const auto device = [&](const glm::vec3& world) {
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        return glm::vec2(clip.x / clip.w, clip.y / clip.w);
    };
    const glm::vec2 from = device(glm::vec3(p.y, height, p.x));
    // A map point (x, y) is the world point (y, height, x). Five units along d = (0.6, 0.8) lead
    // from map (18, 12) to (21, 16).
    const glm::vec2 to = device(glm::vec3(p.y + 5.0f * d.y, height, p.x + 5.0f * d.x));
    VX5Vector ours;
    ASSERT_TRUE(Rules::ProjectToDevice(ourView, ourProjection, VX5Vector3D(p.y, height, p.x), ours));
    EXPECT_NEAR(from.x, ours.x, 1e-5f);
    EXPECT_NEAR(from.y, ours.y, 1e-5f);
    // Only directions are compared. A projection keeps straight lines straight, so the step of 5
    // need not match the length used by the tested code.
    const glm::vec2 expected = glm::normalize(to - from);
    const VX5Vector direction = Rules::HandleScreenDirection(ourView, ourProjection, p, d, height);
    EXPECT_NEAR(expected.x, direction.x, 1e-4f);
    EXPECT_NEAR(expected.y, direction.y, 1e-4f);
    // Device y points up: taken screen-down, the same drag reads the other way.
    const float screenDown = -(to.y - from.y);
    EXPECT_LT(screenDown * direction.y, 0.0f);
    // A point in the camera's own plane has no projection, and gives no direction.
    VX5Vector none;
    // The perspective w is the depth in view space, which is 0 at the eye, so there is nothing to
    // divide by.
    EXPECT_FALSE(Rules::ProjectToDevice(ourView, ourProjection, VX5Vector3D(eye.x, eye.y, eye.z), none));
}
} // namespace
