// Tests of VX5CurveSegment: the choice among the four turn-straight-turn ways, against hand-worked lengths.
#include "vx5/2d/VX5CurveSegment.h"

#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(const VX5Vector& expected, const VX5Vector& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}
} // namespace

TEST(VX5CurveSegment, ShouldNudgeAxisHeadingsAndTakeTheRightLeftWayAlongAStraight)
{
    VX5CurveSegment curve;
    curve.Build({0, 0}, {1, 0}, {10, 0}, {1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(0.99f, curve.startDirection.x);
    EXPECT_FLOAT_EQ(0.017f, curve.startDirection.y);
    EXPECT_EQ(curve.startDirection, curve.endDirection);
    EXPECT_EQ(2u, curve.pathKind);
    EXPECT_NEAR(0.019f, curve.way.firstArcLength, 0.002f);
    EXPECT_NEAR(0.019f, curve.way.secondArcLength, 0.002f);
    EXPECT_NEAR(9.962f, curve.way.straightLength, 0.002f);
    EXPECT_NEAR(10.0004f, curve.length, 0.0005f);
    EXPECT_FLOAT_EQ(curve.way.firstArcLength + curve.way.straightLength + curve.way.secondArcLength, curve.length);
}

// A U-turn: from (0, 0) heading (0.6, 0.8) to the point two radii to its right, heading back.
// Both right turns share one circle, so the way is half of it: length π·r, and halfway along it
// the point is the circle's centre plus r times the start heading. The left circle at the start
// touches that circle at the start itself, so left–right (k = 1) is as long, and comes first.
TEST(VX5CurveSegment, ShouldTurnRoundOnOneCircleForAUTurn)
{
    const float r = 1.0f;
    VX5CurveSegment curve;
    curve.Build({0, 0}, {0.6f, 0.8f}, {1.6f, -1.2f}, {-0.6f, -0.8f}, r);
    EXPECT_EQ(1u, curve.pathKind);
    EXPECT_NEAR(3.14159265f * r, curve.length, 1e-4f);
    VX5Vector out;
    ExpectNear({1.4f, 0.2f}, curve.GetPointAt(curve.length / 2, out), 1e-4f);
    ExpectNear({0.8f, -0.6f}, curve.GetDirectionAt(curve.length / 2, out), 1e-4f);
    ExpectNear({1.6f, -1.2f}, curve.GetPointAt(curve.length, out), 1e-4f);
    ExpectNear({-0.6f, -0.8f}, curve.GetDirectionAt(curve.length, out), 1e-4f);
    ExpectNear({0, 0}, curve.GetPointAt(0, out), 1e-5f);
}

// Headings along the diagonal, the end straight ahead: a way of one straight part, length the
// distance (the arcs come out as nothing or the way that wins has them so).
TEST(VX5CurveSegment, ShouldGoStraightWhenTheEndLiesAhead)
{
    const float h = std::sqrt(0.5f);
    VX5CurveSegment curve;
    curve.Build({0, 0}, {h, h}, {10, 10}, {h, h}, 2.0f);
    EXPECT_NEAR(std::sqrt(200.0f), curve.length, 1e-3f);
    VX5Vector out;
    ExpectNear({5, 5}, curve.GetPointAt(curve.length / 2, out), 1e-3f);
    ExpectNear({10, 10}, curve.GetPointAt(curve.length, out), 1e-3f);
}

TEST(VX5CurveSegment, ShouldTakeAnOuterWayWhenTheInnerTangentsDoNotExist)
{
    // The end sits close beside the start: the circles overlap, the inner ways are not numbers.
    VX5CurveSegment curve;
    curve.Build({0, 0}, {0.6f, 0.8f}, {0.5f, 0.1f}, {0.6f, 0.8f}, 1.0f);
    EXPECT_TRUE(curve.pathKind == 0 || curve.pathKind == 3) << curve.pathKind;
    EXPECT_TRUE(std::isfinite(curve.length));
}

TEST(VX5CurveSegment, ShouldSpanSegmentsWithARadiusOfAFifthOfTheChordUpTo1000)
{
    VX5LineSegment first, last;
    first.SetPoints(0, 0, 100, 0);
    last.SetPoints(5900, 0, 6000, 0);
    VX5CurveSegment curve;
    curve.SpanSegments(first, last);
    EXPECT_EQ(1000.0f, curve.turnRadius);
    EXPECT_EQ(VX5Vector(6000, 0), curve.end);

    last.SetPoints(40, 0, 50, 0);
    curve.SpanSegments(first, last);
    EXPECT_EQ(10.0f, curve.turnRadius);

    VX5CurveSegment extended;
    extended.Build({0, 0}, {0.6f, 0.8f}, {10, 10}, {0.6f, 0.8f}, 2.0f);
    extended.ExtendToEndOf(last);
    EXPECT_EQ(VX5Vector(50, 0), extended.end);
    EXPECT_EQ(10.0f, extended.turnRadius);
}

TEST(VX5CurveSegment, ShouldGiveDefinedPointsWithATurningRadiusOfZero)
{
    VX5CurveSegment curve;
    curve.Build({3, 3}, {0.6f, 0.8f}, {3, 3}, {0.6f, 0.8f}, 0.0f);
    VX5Vector out;
    curve.GetPointAt(1.0f, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    EXPECT_EQ(VX5Vector(3, 3), out);
}

TEST(VX5CurveSegment, ShouldTruncateCloneAndBeIgnoredByClosestPoints)
{
    VX5CurveSegment curve;
    curve.Build({0, 0}, {1, 0}, {10, 0}, {1, 0}, 1.0f);
    curve.TruncateAt(4.0f);
    EXPECT_EQ(4.0f, curve.length);
    const std::unique_ptr<VX5PathSegment> copy = curve.Clone();
    const auto& clone = dynamic_cast<const VX5CurveSegment&>(*copy);
    EXPECT_EQ(curve.pathKind, clone.pathKind);
    EXPECT_EQ(curve.way.straightLength, clone.way.straightLength);
    EXPECT_EQ(4.0f, clone.length);
    float offset = -1.0f;
    VX5Vector closest(-9, -9);
    EXPECT_EQ(VX5PathSegment::NoDistance, curve.ClosestPointOnChain({1, 1}, offset, &closest));
    EXPECT_EQ(-1.0f, offset);
    EXPECT_EQ(VX5Vector(-9, -9), closest);
    EXPECT_TRUE(curve.IsCurved());
    EXPECT_FALSE(curve.TryExtendTo({20, 0}));
}
