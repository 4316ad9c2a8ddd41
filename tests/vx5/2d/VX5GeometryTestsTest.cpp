// Tests of the 2-D geometry routines: point in outline, segment meetings, outline overlap, area, centroid, distances.
#include "vx5/2d/VX5GeometryTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Points = std::vector<VX5Vector>;

// Counter-clockwise, starting with the bottom edge and ending with the left one. Tests that pass a
// count of 4 rely on its size.
const Points Square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// A diamond: lowest vertex (1, 0), highest (1, 2), side vertices (0, 1) and (2, 1).
const Points Diamond = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};

uint32_t CountOf(const Points& points)
{
    return static_cast<uint32_t>(points.size());
}
} // namespace

// The outline is held by value, so each case owns its points while the parameterized test runs.
struct InsideCase
{
    const char* name;
    Points outline;
    VX5Vector point;
    bool inside;
};

class VX5PointInPolygonCase : public testing::TestWithParam<InsideCase>
{
};

TEST_P(VX5PointInPolygonCase, ShouldCountCrossingsLeftOfThePoint)
{
    const InsideCase& c = GetParam();
    EXPECT_EQ(c.inside, VX5PointInPolygon(c.point, c.outline.data(), CountOf(c.outline)));
}

// A crossing counts only when strictly left of the point, so the left side is outside and the
// right side inside. An edge covers its upper end but not its lower one: the bottom side is out
// and the top side in. Level with the diamond's side vertex, one of the two edges counts; at its
// lowest vertex none do, and at its highest both do. None and two are even, hence outside.
INSTANTIATE_TEST_SUITE_P(
    Points, VX5PointInPolygonCase,
    testing::Values(InsideCase{"Centre", Square, {1, 1}, true}, InsideCase{"OnTheLeftSide", Square, {0, 1}, false},
                    InsideCase{"OnTheRightSide", Square, {2, 1}, true}, InsideCase{"Outside", Square, {3, 1}, false},
                    InsideCase{"OnTheBottomSide", Square, {1, 0}, false}, InsideCase{"OnTheTopSide", Square, {1, 2}, true},
                    InsideCase{"LevelWithASideVertex", Diamond, {1.5f, 1}, true},
                    InsideCase{"LevelWithTheLowestVertex", Diamond, {1.5f, 0}, false},
                    InsideCase{"LevelWithTheHighestVertex", Diamond, {1.5f, 2}, false},
                    InsideCase{"TwoPoints", Points{{0, 0}, {2, 2}}, {1, 1}, false},
                    InsideCase{"NoPoints", Points{}, {1, 1}, false}),
    [](const testing::TestParamInfo<InsideCase>& info) { return info.param.name; });

struct SegmentsCase
{
    const char* name;
    VX5Vector a0, a1, b0, b1;
    bool meet;
    VX5Vector hit;
};

class VX5SegmentsIntersectCase : public testing::TestWithParam<SegmentsCase>
{
};

TEST_P(VX5SegmentsIntersectCase, ShouldFindWhereTwoSegmentsMeet)
{
    const SegmentsCase& c = GetParam();
    VX5Vector hit(-7, -7);
    EXPECT_EQ(c.meet, VX5SegmentsIntersect(c.a0, c.a1, c.b0, c.b1, &hit));
    // The hit is compared only on a meeting; on a miss this test makes no claim about what the
    // point holds.
    if (c.meet)
    {
        EXPECT_NEAR(c.hit.x, hit.x, 1e-5f);
        EXPECT_NEAR(c.hit.y, hit.y, 1e-5f);
    }
    EXPECT_EQ(c.meet, VX5SegmentsIntersect(c.a0, c.a1, c.b0, c.b1, nullptr));
}

// Sharing an end point counts as meeting. Segments with the same direction never do here, not even
// the two verticals that overlap from (0, 1) to (0, 2). In the last case the line x = 1 crosses
// the other segment at (1, 0), but the vertical one starts at y = 1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VX5SegmentsIntersectCase,
    testing::Values(SegmentsCase{"Crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
                    SegmentsCase{"TouchingAtAnEnd", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
                    SegmentsCase{"Apart", {0, 0}, {1, 1}, {2, 0}, {3, -1}, false, {}},
                    SegmentsCase{"Parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
                    SegmentsCase{"BothVertical", {0, 0}, {0, 2}, {0, 1}, {0, 3}, false, {}},
                    SegmentsCase{"FirstVertical", {1, -1}, {1, 1}, {0, 0}, {2, 0}, true, {1, 0}},
                    SegmentsCase{"SecondVertical", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},
                    SegmentsCase{"VerticalMissing", {1, 1}, {1, 2}, {0, 0}, {2, 0}, false, {}}),
    [](const testing::TestParamInfo<SegmentsCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, SegmentAgainstOutlineShouldAnswerAWhenItIsInside)
{
    VX5Vector hit;
    // The start lies inside the outline, so it is the answer itself, ahead of the crossing with
    // the right side at (2, 1).
    EXPECT_TRUE(VX5SegmentIntersectsPolygon({1, 1}, {5, 1}, Square.data(), 4, &hit));
    EXPECT_EQ(VX5Vector(1, 1), hit);
}

TEST(VX5GeometryTests, SegmentAgainstOutlineShouldAnswerTheCrossingNearestToA)
{
    VX5Vector hit;
    // The line crosses the square at x = 2 and x = 0. Running it both ways shows that nearness to
    // the first point decides, not the order of the edges: from x = 5 the hit is 2, from x = -3 it
    // is 0.
    EXPECT_TRUE(VX5SegmentIntersectsPolygon({5, 1}, {-3, 1}, Square.data(), 4, &hit));
    EXPECT_FLOAT_EQ(2.0f, hit.x);
    EXPECT_FLOAT_EQ(1.0f, hit.y);
    EXPECT_TRUE(VX5SegmentIntersectsPolygon({-3, 1}, {5, 1}, Square.data(), 4, &hit));
    EXPECT_FLOAT_EQ(0.0f, hit.x);
}

TEST(VX5GeometryTests, SegmentAgainstOutlineShouldTakeAnInsideEndOnlyWithoutAHit)
{
    // b inside, a outside: without a hit asked for, b alone decides.
    EXPECT_TRUE(VX5SegmentIntersectsPolygon({5, 1}, {1, 1}, Square.data(), 4, nullptr));
    VX5Vector hit;
    // With a hit asked for, the same segment must report the crossing at x = 2, not its inside end
    // (1, 1).
    EXPECT_TRUE(VX5SegmentIntersectsPolygon({5, 1}, {1, 1}, Square.data(), 4, &hit));
    EXPECT_FLOAT_EQ(2.0f, hit.x);
}

TEST(VX5GeometryTests, SegmentAgainstOutlineShouldMissWhenApartOrTooFewPoints)
{
    VX5Vector hit(-7, -7);
    EXPECT_FALSE(VX5SegmentIntersectsPolygon({3, 3}, {5, 5}, Square.data(), 4, &hit));
    // A miss must leave the caller's point untouched.
    EXPECT_EQ(VX5Vector(-7, -7), hit);
    // The segment passes right through the full square, but a count of 2 describes no area, so the
    // answer is false.
    EXPECT_FALSE(VX5SegmentIntersectsPolygon({-1, 1}, {3, 1}, Square.data(), 2, nullptr));
}

struct OverlapCase
{
    const char* name;
    Points a;
    Points b;
    bool overlap;
};

class VX5PolygonsIntersectCase : public testing::TestWithParam<OverlapCase>
{
};

TEST_P(VX5PolygonsIntersectCase, ShouldTellWhetherTwoOutlinesOverlap)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.overlap, VX5PolygonsIntersect(c.a.data(), CountOf(c.a), c.b.data(), CountOf(c.b)));
}

// The two nested cases have no crossing edges, so a corner inside the other outline has to decide
// them. The strip from x = 1 to 1.5 is the reverse: no corner of either shape lies in the other
// and only crossing edges reveal the overlap. Fewer than three points never overlap, though (1, 1)
// lies inside the square.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VX5PolygonsIntersectCase,
    testing::Values(OverlapCase{"Crossing", Square, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, true},
                    OverlapCase{"FirstInsideSecond", {{0.5f, 0.5f}, {1.5f, 0.5f}, {1, 1.5f}}, Square, true},
                    OverlapCase{"SecondInsideFirst", Square, {{0.5f, 0.5f}, {1.5f, 0.5f}, {1, 1.5f}}, true},
                    OverlapCase{"EdgesCrossingOnly", Square, {{1, -1}, {1.5f, -1}, {1.5f, 3}, {1, 3}}, true},
                    OverlapCase{"Apart", Square, {{5, 5}, {6, 5}, {6, 6}}, false},
                    OverlapCase{"TooFewInFirst", {{0, 0}, {1, 1}}, Square, false},
                    OverlapCase{"TooFewInSecond", Square, {{0, 0}, {1, 1}}, false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, AreaShouldBeSignedByTheTurnOfThePoints)
{
    const Points unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The same corners walked clockwise: the area keeps its size and changes its sign.
    const Points reversed(unit.rbegin(), unit.rend());
    EXPECT_FLOAT_EQ(1.0f, VX5PolygonArea(unit.data(), 4));
    EXPECT_FLOAT_EQ(-1.0f, VX5PolygonArea(reversed.data(), 4));
    // With a count of 0 a null pointer is allowed, so the points must not be read before the count
    // is checked.
    EXPECT_EQ(0.0f, VX5PolygonArea(nullptr, 0));
}

TEST(VX5GeometryTests, CentroidShouldBeTheCentreOfTheArea)
{
    const Points unit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    VX5Vector out(9, 9);
    // The returned reference is the caller's own point, which lets a call be used directly within
    // an expression.
    EXPECT_EQ(&out, &VX5PolygonCentroid(out, unit.data(), 4));
    EXPECT_FLOAT_EQ(0.5f, out.x);
    EXPECT_FLOAT_EQ(0.5f, out.y);
    // Away from the origin, to show that position is kept: (10 + 13 + 10) / 3 = 11 on both axes.
    const Points triangle = {{10, 10}, {13, 10}, {10, 13}};
    VX5PolygonCentroid(out, triangle.data(), 3);
    EXPECT_FLOAT_EQ(11.0f, out.x);
    EXPECT_FLOAT_EQ(11.0f, out.y);
    // Without points the result is set to (0, 0), overwriting the value left from the triangle.
    VX5PolygonCentroid(out, nullptr, 0);
    EXPECT_EQ(VX5Vector(0, 0), out);
    // Points in a line enclose no area, and dividing by that area gives a result that is not
    // finite. Callers with possibly flat outlines have to check for it.
    const Points flat = {{0, 0}, {1, 0}, {2, 0}};
    VX5PolygonCentroid(out, flat.data(), 3);
    EXPECT_FALSE(std::isfinite(out.x));
}

struct SegmentDistanceCase
{
    const char* name;
    VX5Vector p, a, b;
    float distance;
    VX5Vector closest;
};

class VX5DistancePointSegmentCase : public testing::TestWithParam<SegmentDistanceCase>
{
};

TEST_P(VX5DistancePointSegmentCase, ShouldMeasureToTheNearestPointOfTheSegment)
{
    const SegmentDistanceCase& c = GetParam();
    VX5Vector closest;
    // EXPECT_FLOAT_EQ allows four units in the last place, enough for the rounding of the square
    // root.
    EXPECT_FLOAT_EQ(c.distance, VX5DistancePointSegment(c.p, c.a, c.b, &closest));
    EXPECT_FLOAT_EQ(c.closest.x, closest.x);
    EXPECT_FLOAT_EQ(c.closest.y, closest.y);
    EXPECT_FLOAT_EQ(c.distance, VX5DistancePointSegment(c.p, c.a, c.b, nullptr));
}

// Beyond either end the distance is to that end: (5, 5) to (2, 0) is √(9 + 25). A segment of no
// length acts as a point, where projecting onto it would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Points, VX5DistancePointSegmentCase,
    testing::Values(SegmentDistanceCase{"BeyondTheEnd", {5, 5}, {0, 0}, {2, 0}, std::sqrt(34.0f), {2, 0}},
                    SegmentDistanceCase{"BeforeTheStart", {-3, 4}, {0, 0}, {2, 0}, 5.0f, {0, 0}},
                    SegmentDistanceCase{"AlongTheMiddle", {1, 3}, {0, 0}, {2, 0}, 3.0f, {1, 0}},
                    SegmentDistanceCase{"ZeroLength", {3, 4}, {0, 0}, {0, 0}, 5.0f, {0, 0}}),
    [](const testing::TestParamInfo<SegmentDistanceCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, DistanceToAnOutlineShouldBeZeroInsideAndToTheNearestEdgeOutside)
{
    VX5Vector closest(9, 9);
    // A point inside has distance exactly 0 and is its own closest point; no edge is involved.
    EXPECT_EQ(0.0f, VX5DistancePointPolygon({1, 1}, Square.data(), 4, &closest));
    EXPECT_EQ(VX5Vector(1, 1), closest);
    // Straight above the top side: from y = 5 down to y = 2 is 3, and x stays 1.
    EXPECT_FLOAT_EQ(3.0f, VX5DistancePointPolygon({1, 5}, Square.data(), 4, &closest));
    EXPECT_FLOAT_EQ(1.0f, closest.x);
    EXPECT_FLOAT_EQ(2.0f, closest.y);
    // Nearest to the corner that the right side and the top share.
    EXPECT_FLOAT_EQ(std::sqrt(2.0f), VX5DistancePointPolygon({3, 3}, Square.data(), 4, &closest));
    EXPECT_EQ(VX5Vector(2, 2), closest);
}

TEST(VX5GeometryTests, DistanceToAnOutlineShouldTakeTheLaterOfEquallyNearEdges)
{
    // A U shape; the point sits in its notch, 0.5 from both inner sides.
    const Points u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    VX5Vector closest;
    EXPECT_FLOAT_EQ(0.5f, VX5DistancePointPolygon({1.5f, 2}, u.data(), CountOf(u), &closest));
    // The side x = 2 comes before x = 1 in the outline, and both distances are exactly 0.5. An
    // equal distance therefore replaces the earlier find; keeping the first would give (2, 2).
    EXPECT_EQ(VX5Vector(1, 2), closest);
}

TEST(VX5GeometryTests, DistanceToAnOutlineWithoutPointsShouldBeFarAndLeaveClosestAlone)
{
    VX5Vector closest(9, 9);
    // With no edge to measure, the answer is this very large distance, so callers looking for a
    // minimum can use it unchanged.
    EXPECT_EQ(9e10f, VX5DistancePointPolygon({1, 1}, nullptr, 0, &closest));
    EXPECT_EQ(VX5Vector(9, 9), closest);
    // One point: its distance.
    const VX5Vector single(4, 5);
    // The only edge runs from the point to itself: 3 across and 4 up make 5.
    EXPECT_FLOAT_EQ(5.0f, VX5DistancePointPolygon({1, 1}, &single, 1, &closest));
    EXPECT_EQ(single, closest);
}
