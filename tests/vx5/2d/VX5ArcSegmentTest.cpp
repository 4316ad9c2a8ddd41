// Tests of VX5ArcSegment: construction from points and angles, geometry, closest points, truncation and speed limits.
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks arcs against points and lengths worked out by hand, most of them on a quarter or a half
// circle. Positions on an arc are given as distances along it, not as angles, so a distance d on
// radius r stands for a turn of d / r. The two parameterized suites cover the closest point on an
// arc and the speed limit along a line that leads into one.
constexpr float Pi = 3.14159265f;

void ExpectNear(const VX5Vector& expected, const VX5Vector& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}

// The quarter circle of radius 2 about (1, 1) from (3, 1) counter-clockwise to (1, 3).
VX5ArcSegment QuarterArc()
{
    VX5ArcSegment arc;
    arc.SetFromPoints({1, 1}, 2.0f, {3, 1}, {1, 3}, false);
    return arc;
}
} // namespace

// The quarter circle has length 2 * π/2 = π. The distance π/2 is a turn of π/4, so the point is 1
// + 2 * cos(π/4) = 1 + √2 on both axes. The direction is the tangent there, and the normal points
// back to the centre.
TEST(VX5ArcSegment, ShouldTakeTheShorterWayBetweenTwoPoints)
{
    const VX5ArcSegment arc = QuarterArc();
    EXPECT_FALSE(arc.clockwise);
    EXPECT_NEAR(Pi, arc.length, 1e-5f);
    EXPECT_NEAR(0.0f, arc.startAngle, 1e-6f);
    EXPECT_NEAR(Pi / 2, arc.endAngle, 1e-6f);
    VX5Vector out;
    ExpectNear({1 + std::sqrt(2.0f), 1 + std::sqrt(2.0f)}, arc.GetPointAt(Pi / 2, out));
    ExpectNear({-std::sqrt(0.5f), std::sqrt(0.5f)}, arc.GetDirectionAt(Pi / 2, out));
    ExpectNear({-std::sqrt(0.5f), -std::sqrt(0.5f)}, arc.GetNormalAt(Pi / 2, out));
}

// Both ways round are π long, so length cannot decide. The last argument does: false gives a
// clockwise arc, true a counter-clockwise one.
TEST(VX5ArcSegment, ShouldTurnClockwiseWhenTheEndIsOppositeTheStart)
{
    VX5ArcSegment arc;
    arc.SetFromPoints({0, 0}, 1.0f, {1, 0}, {-1, 0}, false);
    EXPECT_TRUE(arc.clockwise);
    EXPECT_NEAR(Pi, arc.length, 1e-5f);
    VX5Vector out;
    // Clockwise from angle 0 with y up passes below the centre.
    ExpectNear({0, -1}, arc.GetPointAt(Pi / 2, out));

    VX5ArcSegment inverted;
    inverted.SetFromPoints({0, 0}, 1.0f, {1, 0}, {-1, 0}, true);
    EXPECT_FALSE(inverted.clockwise);
    EXPECT_NEAR(Pi, inverted.length, 1e-5f);
    // Counter-clockwise in the y-down frame: the points go through (0, -1) as well.
    ExpectNear({0, -1}, inverted.GetPointAt(Pi / 2, out));
}

// Equal points mean an empty arc, not a full circle; a full ring has to be made with
// SetFromAngles.
TEST(VX5ArcSegment, ShouldHaveLengthZeroWhenStartAndEndAreEqual)
{
    VX5ArcSegment arc;
    arc.SetFromPoints({0, 0}, 3.0f, {3, 0}, {3, 0}, false);
    EXPECT_EQ(0.0f, arc.length);
}

TEST(VX5ArcSegment, ShouldKeepItsPathOffsetWhenSetFromPoints)
{
    VX5ArcSegment arc;
    arc.pathOffset = 7.0f;
    arc.SetFromPoints({0, 0}, 1.0f, {1, 0}, {0, 1}, false);
    EXPECT_EQ(7.0f, arc.pathOffset);
}

// Unlike SetFromPoints, SetFromAngles sets the path offset back to 0. The length is 2 * 2π = 4π,
// and start and end meet at (2 + 2, 3).
TEST(VX5ArcSegment, ShouldMakeAFullRingFromAngles)
{
    VX5ArcSegment ring;
    ring.pathOffset = 4.0f;
    ring.SetFromAngles({2, 3}, 2.0f, 0.0f, 2 * Pi, true);
    EXPECT_FALSE(ring.clockwise);
    EXPECT_TRUE(ring.invertY);
    EXPECT_EQ(0.0f, ring.pathOffset);
    EXPECT_NEAR(4 * Pi, ring.length, 1e-5f);
    ExpectNear({4, 3}, ring.start);
    ExpectNear({4, 3}, ring.end, 1e-5f);
}

// Turning a distance into an angle divides by the radius, which is 0 here. The test asks for a
// finite direction of length 1 but leaves open which one.
TEST(VX5ArcSegment, ShouldAnswerItsStartAndADefinedTangentWithRadiusZero)
{
    VX5ArcSegment arc;
    arc.SetFromPoints({5, 5}, 0.0f, {5, 5}, {5, 5}, false);
    VX5Vector out;
    EXPECT_EQ(VX5Vector(5, 5), arc.GetPointAt(3.0f, out));
    arc.GetDirectionAt(3.0f, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    EXPECT_NEAR(1.0f, out.Length(), 1e-6f);
}

// The offset is the distance along the arc at which the closest point lies.
struct ArcDistanceCase
{
    const char* name;
    VX5Vector point;
    float offset;
    VX5Vector closest;
};

class VX5ArcSegmentDistance : public testing::TestWithParam<ArcDistanceCase>
{
};

TEST_P(VX5ArcSegmentDistance, ShouldFindTheClosestPointOnTheArc)
{
    const ArcDistanceCase& c = GetParam();
    const VX5ArcSegment arc = QuarterArc();
    // No case expects a negative offset, so a result that was never written would fail.
    float offset = -1.0f;
    VX5Vector closest;
    const float squared = arc.DistanceSquaredTo(c.point, offset, &closest);
    EXPECT_NEAR(c.offset, offset, 1e-5f);
    ExpectNear(c.closest, closest);
    EXPECT_NEAR(VX5Vector::DistanceSquared(c.point, c.closest), squared, 1e-4f);
}

// (5, 5) and (1.5, 1.5) lie on the ray at 45 degrees from the centre (1, 1), outside and inside
// the circle, and both meet the arc in its middle. The other two points lie beside the arc, so the
// nearer end counts: (-3, 2) has squared distance 17 to the end and 37 to the start, (3, -3) has
// 16 to the start and 40 to the end.
INSTANTIATE_TEST_SUITE_P(
    Points, VX5ArcSegmentDistance,
    testing::Values(ArcDistanceCase{"OutsideTheMiddle", {5, 5}, Pi / 2, {1 + std::sqrt(2.0f), 1 + std::sqrt(2.0f)}},
                    ArcDistanceCase{"InsideTheMiddle", {1.5f, 1.5f}, Pi / 2,
                                    {1 + std::sqrt(2.0f), 1 + std::sqrt(2.0f)}},
                    ArcDistanceCase{"BeyondTheEnd", {-3, 2}, Pi, {1, 3}},
                    ArcDistanceCase{"BeforeTheStart", {3, -3}, 0.0f, {3, 1}}),
    [](const testing::TestParamInfo<ArcDistanceCase>& info) { return info.param.name; });

// The point (2, 2) lies at 45 degrees, halfway along a quarter circle of length π/2, so the offset
// counted clockwise from (0, 1) is π/4.
TEST(VX5ArcSegment, ShouldMeasureClockwiseArcsToo)
{
    VX5ArcSegment arc;
    arc.SetFromPoints({0, 0}, 1.0f, {0, 1}, {1, 0}, false);
    ASSERT_TRUE(arc.clockwise);
    float offset = 0.0f;
    VX5Vector closest;
    arc.DistanceSquaredTo({2, 2}, offset, &closest);
    EXPECT_NEAR(Pi / 4, offset, 1e-5f);
    ExpectNear({std::sqrt(0.5f), std::sqrt(0.5f)}, closest);
}

// After the cut the end point lies at 45 degrees while endAngle still says π/2, so the end angle
// of a truncated arc does not tell where it ends.
TEST(VX5ArcSegment, ShouldTruncateItsLengthButKeepItsEndAngle)
{
    VX5ArcSegment arc = QuarterArc();
    const float endAngle = arc.endAngle;
    arc.TruncateAt(Pi / 2);
    EXPECT_NEAR(Pi / 2, arc.length, 1e-6f);
    ExpectNear({1 + std::sqrt(2.0f), 1 + std::sqrt(2.0f)}, arc.end);
    EXPECT_EQ(endAngle, arc.endAngle);
    // Beyond the length only the end moves.
    arc.TruncateAt(Pi);
    EXPECT_NEAR(Pi / 2, arc.length, 1e-6f);
    ExpectNear({1, 3}, arc.end);
}

TEST(VX5ArcSegment, ShouldCloneAllItsFieldsWithoutLinks)
{
    VX5ArcSegment arc;
    arc.SetFromPoints({0, 0}, 1.0f, {1, 0}, {-1, 0}, true);
    arc.pathOffset = 3.0f;
    auto follower = std::make_unique<VX5ArcSegment>();
    // Gives the arc a neighbour, so that the null links of the copy show that Clone leaves links
    // out.
    arc.InsertAfter(std::move(follower));
    const std::unique_ptr<VX5PathSegment> copy = arc.Clone();
    const auto& clone = dynamic_cast<const VX5ArcSegment&>(*copy);
    EXPECT_EQ(nullptr, clone.next);
    EXPECT_EQ(nullptr, clone.prev);
    EXPECT_EQ(arc.clockwise, clone.clockwise);
    EXPECT_TRUE(clone.invertY);
    EXPECT_EQ(arc.length, clone.length);
    EXPECT_EQ(3.0f, clone.pathOffset);
    EXPECT_EQ(arc.startAngle, clone.startAngle);
}

// The window from "from" to "to" is measured in path distance, counted from the start of the line.
struct SpeedCase
{
    const char* name;
    float from;
    float to;
    float expected;
};

class VX5ArcSegmentSpeed : public testing::TestWithParam<SpeedCase>
{
};

// A line of 10, then a half circle of radius 2 from path distance 10 to 10 + 2π; limit 10, turn factor 1
// (so 2 on the arc), braking at −1, which takes (2² − 10²) / −2 = 48 units.
TEST_P(VX5ArcSegmentSpeed, ShouldLowerTheSpeedBeforeAndOnAnArc)
{
    const SpeedCase& c = GetParam();
    VX5LineSegment head;
    head.SetPoints(0, 0, 10, 0);
    auto arc = std::make_unique<VX5ArcSegment>();
    arc->SetFromPoints({10, 2}, 2.0f, {10, 0}, {10, 4}, false);
    head.InsertAfter(std::move(arc));
    EXPECT_NEAR(c.expected, head.GetSpeedLimit(c.from, c.to, 10.0f, 1.0f, -1.0f), 1e-4f);
}

// Five units before the arc the limit is √(2² + 2 * 1 * 5) = √14. At -50 the arc is 60 units away,
// more than the 48 that braking takes, so the full 10 holds. The arc ends at about 16.28, before
// 17. The window from 0 to 9 stops short of the arc, which then has no effect although it is
// within braking distance.
INSTANTIATE_TEST_SUITE_P(Windows, VX5ArcSegmentSpeed,
                         testing::Values(SpeedCase{"OnTheArc", 11.0f, 12.0f, 2.0f},
                                         SpeedCase{"FiveBeforeTheArc", 5.0f, 20.0f, std::sqrt(14.0f)},
                                         SpeedCase{"FarEnoughBeforeTheArc", -50.0f, 20.0f, 10.0f},
                                         SpeedCase{"PastTheArc", 17.0f, 20.0f, 10.0f},
                                         SpeedCase{"WindowEndingBeforeTheArc", 0.0f, 9.0f, 10.0f}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });
