// Tests of the line routines, segment distances, convexity, grid fills and integer points of VX5GeometryTests.
#include "vx5/2d/VX5GeometryTests.h"

#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Points = std::vector<VX5Vector>;

// Listed counter-clockwise, which the convexity and area checks below depend on; reversing the
// order turns their answers round.
const Points Square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

void ExpectNear(const VX5Vector& expected, const VX5Vector& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
}

// Each line is a point and a direction, p + t · d. The hit is read only where meet is true, so the
// other cases leave it empty.
struct LinesCase
{
    const char* name;
    VX5Vector p0, d0, p1, d1;
    bool meet;
    VX5Vector hit;
};

class VX5LinesIntersectCase : public testing::TestWithParam<LinesCase>
{
};

// a0 to a1 is a bounded segment, while b0 and b1 only fix a line without ends. Swapping the pairs
// would change the answers.
struct HeldCase
{
    const char* name;
    VX5Vector a0, a1, b0, b1;
    VX5Vector point;
};

class VX5SegmentLineIntersectionCase : public testing::TestWithParam<HeldCase>
{
};

// The unnamed namespace keeps this struct apart from the global one of the same name but other
// fields in VX5GeometryTestsTest.cpp.
struct SegmentDistanceCase
{
    const char* name;
    VX5Vector a0, a1, b0, b1;
    float distance;
};

class VX5DistanceSegmentSegmentCase : public testing::TestWithParam<SegmentDistanceCase>
{
};

struct IntPointCase
{
    const char* name;
    VX5Vector point;
    VX5Point expected;
};

class VX5PointToIntPointCase : public testing::TestWithParam<IntPointCase>
{
};
} // namespace

// This suite name is also used in VX5GeometryTestsTest.cpp. GoogleTest builds a class from suite
// and test name, so a new test needs a name unused in both if they are linked into one program.
TEST(VX5GeometryTests, ShouldTellTurnsByTheCrossProduct)
{
    EXPECT_EQ(4.0f, VX5Cross2D({0, 0}, {2, 0}, {0, 2}));
    EXPECT_TRUE(VX5IsCounterClockwise({0, 0}, {2, 0}, {0, 2}));
    EXPECT_FALSE(VX5IsCounterClockwise({0, 0}, {0, 2}, {2, 0}));
    // Three points in a line have a cross product of 0, and that counts as counter-clockwise.
    EXPECT_TRUE(VX5IsCounterClockwise({0, 0}, {1, 1}, {2, 2}));
}

TEST_P(VX5LinesIntersectCase, ShouldMeetUnlessParallelOrBothVertical)
{
    const LinesCase& c = GetParam();
    // A marker value: when the lines do not meet, the routine must leave the caller's point as it
    // was.
    VX5Vector hit(-7, -7);
    EXPECT_EQ(c.meet, VX5LinesIntersect(c.p0, c.d0, c.p1, c.d1, &hit));
    ExpectNear(c.meet ? c.hit : VX5Vector(-7, -7), hit);
    EXPECT_EQ(c.meet, VX5LinesIntersect(c.p0, c.d0, c.p1, c.d1, nullptr));
}

// Directions whose dot product is 0.9995 count as parallel, those at 0.998 still meet, and
// opposite directions are parallel too. An x of 0.000001 is taken as vertical. In the first case
// both lines reach (1.5, 2) after 2.5 units.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VX5LinesIntersectCase,
    testing::Values(LinesCase{"Crossing", {0, 0}, {0.6f, 0.8f}, {0, 4}, {0.6f, -0.8f}, true, {1.5f, 2}},
                    LinesCase{"FirstVertical", {3, 0}, {0, 1}, {0, 1}, {0.6f, 0.8f}, true, {3, 5}},
                    LinesCase{"SecondVertical", {0, 1}, {0.6f, 0.8f}, {3, 0}, {0, -1}, true, {3, 5}},
                    LinesCase{"BothVertical", {0, 0}, {0, 1}, {1, 0}, {0.000001f, 1}, false, {}},
                    LinesCase{"NearlyParallel", {0, 0}, {1, 0}, {0, 1}, {0.9995f, 0.0316f}, false, {}},
                    LinesCase{"OppositeDirections", {0, 0}, {1, 0}, {0, 1}, {-1, 0}, false, {}},
                    LinesCase{"JustWithinTheLimit", {0, 0}, {1, 0}, {0, 1}, {0.998f, 0.0632f}, true,
                              {-0.998f / 0.0632f, 0}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

TEST_P(VX5SegmentLineIntersectionCase, ShouldHoldTheMeetingToTheSegment)
{
    const HeldCase& c = GetParam();
    ExpectNear(c.point, VX5SegmentLineIntersection(c.a0, c.a1, c.b0, c.b1));
}

// A meeting point off the segment is moved to the nearer end: the line through (-2, 1) and (-3, 2)
// crosses y = 0 at (-1, 0), which becomes (0, 0). The steep case meets at (2, 20) and is held to
// (1, 10). Parallel lines have no meeting point and give the middle of the first segment, here (2,
// 1).
INSTANTIATE_TEST_SUITE_P(
    Pairs, VX5SegmentLineIntersectionCase,
    testing::Values(HeldCase{"Inside", {0, 0}, {4, 0}, {1, -1}, {1, 1}, {1, 0}},
                    HeldCase{"BeyondTheEnd", {0, 0}, {4, 0}, {6, -1}, {6, 1}, {4, 0}},
                    HeldCase{"BeforeTheStart", {0, 0}, {4, 0}, {-2, 1}, {-3, 2}, {0, 0}},
                    HeldCase{"SteepSegmentHeldInY", {0, 0}, {1, 10}, {0, 20}, {5, 20}, {1, 10}},
                    HeldCase{"VerticalSegment", {2, 0}, {2, 4}, {0, 1}, {4, 3}, {2, 2}},
                    HeldCase{"VerticalLine", {0, 0}, {4, 4}, {3, 0}, {3, 1}, {3, 3}},
                    HeldCase{"Parallel", {0, 0}, {4, 2}, {0, 1}, {4, 3}, {2, 1}},
                    HeldCase{"AtTheEndItself", {0, 0}, {4, 0}, {4, -1}, {4, 1}, {4, 0}}),
    [](const testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, ShouldGiveTheSquaredPointSegmentDistance)
{
    VX5Vector closest;
    // The nearest point is the end (2, 0), so the square is 3² + 5² = 34, with no root taken.
    EXPECT_FLOAT_EQ(34.0f, VX5DistanceSquaredPointSegment({5, 5}, {0, 0}, {2, 0}, &closest));
    EXPECT_EQ(VX5Vector(2, 0), closest);
    EXPECT_FLOAT_EQ(9.0f, VX5DistanceSquaredPointSegment({1, 3}, {0, 0}, {2, 0}, &closest));
    EXPECT_EQ(VX5Vector(1, 0), closest);
    // A segment of no length is measured as a point, and a null closest is accepted.
    EXPECT_FLOAT_EQ(2.0f, VX5DistanceSquaredPointSegment({1, 1}, {0, 0}, {0, 0}, nullptr));
}

TEST_P(VX5DistanceSegmentSegmentCase, ShouldMeasureBetweenTwoSegments)
{
    const SegmentDistanceCase& c = GetParam();
    // The tolerance is absolute because the crossing case expects 0, where a relative one would
    // leave no room for rounding.
    EXPECT_NEAR(c.distance, VX5DistanceSegmentSegment(c.a0, c.a1, c.b0, c.b1), 1e-5f);
}

// Two verticals give their gap in x alone: 3, although the segments are also 4 apart in y. The
// other cases need an end point of one segment against the other, as from (1, 1) to (3, 0), which
// is √5.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VX5DistanceSegmentSegmentCase,
    // Parallel segments are measured from the first one's start only.
    testing::Values(SegmentDistanceCase{"TwoVerticalsApartInY", {0, 0}, {0, 1}, {3, 5}, {3, 6}, 3.0f},
                    SegmentDistanceCase{"ParallelFromTheFirstStart", {0, 0}, {4, 0}, {1, 2}, {3, 2}, std::sqrt(5.0f)},
                    SegmentDistanceCase{"Crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0.0f},
                    SegmentDistanceCase{"Apart", {0, 0}, {1, 1}, {3, 0}, {4, -2}, std::sqrt(5.0f)},
                    SegmentDistanceCase{"EndNearTheOther", {0, 0}, {2, 0}, {1, 1}, {1.5f, 5}, 1.0f}),
    [](const testing::TestParamInfo<SegmentDistanceCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, ShouldTellSlopesInterceptsAndWhereLinesMeet)
{
    EXPECT_EQ(2.0f, VX5LineSlope({1, 2}));
    // The direction comes first, then the point: slope 2 through (1, 3) gives 3 − 2 · 1 = 1.
    EXPECT_EQ(1.0f, VX5LineIntercept({1, 2}, {1, 3}));
    // Two slope and intercept pairs: 2x + 1 = −x + 4 gives x = 1 and y = 3.
    EXPECT_EQ(VX5Vector(1, 3), VX5LinesIntersectSlopeIntercept(2, 1, -1, 4));
}

TEST(VX5GeometryTests, ShouldTellConvexRings)
{
    EXPECT_TRUE(VX5IsConvex(Square));
    // VX5IsConvex accepts either turning sense, as long as it stays the same all the way round.
    EXPECT_TRUE(VX5IsConvex(Points(Square.rbegin(), Square.rend())));
    EXPECT_TRUE(VX5IsConvex({{0, 0}, {1, 0}, {5, 5}}));
    EXPECT_FALSE(VX5IsConvex({{0, 0}, {1, 0}}));
    // At (2, 1) the ring turns clockwise while its other corners turn counter-clockwise; that one
    // change of sign makes it not convex.
    const Points dented = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    EXPECT_FALSE(VX5IsConvex(dented));
    EXPECT_TRUE(VX5IsConvexCounterClockwise(Square));
    EXPECT_FALSE(VX5IsConvexCounterClockwise(Points(Square.rbegin(), Square.rend())));
    // The counter-clockwise form answers false for a triangle, even one that turns the right way,
    // whereas VX5IsConvex accepts triangles.
    EXPECT_FALSE(VX5IsConvexCounterClockwise({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(VX5IsConvexCounterClockwise(dented));
}

TEST(VX5GeometryTests, ShouldFillAPolygonOnAGrid)
{
    // The point already present must survive: the fill appends to the list and does not clear it.
    Points out = {{-1, -1}};
    VX5FillPolygonGrid(Square, 1.0f, 1.0f, out);
    // Rows run upwards with x fastest. Nodes on the border are kept, so 0 to 2 in steps of 1 gives
    // 3 × 3 points, even though VX5PointInPolygon answers false on the left side.
    const Points expected = {{-1, -1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(expected, out);
}

TEST(VX5GeometryTests, ShouldFillNothingWithSteps0OrFewPoints)
{
    Points out;
    // A step of 0 or less would never carry a walk over the grid to its far side. NaN needs its
    // own case because every ordered comparison with it is false.
    VX5FillPolygonGrid(Square, 0.0f, 1.0f, out);
    VX5FillPolygonGrid(Square, 1.0f, -1.0f, out);
    VX5FillPolygonGrid(Square, std::numeric_limits<float>::quiet_NaN(), 1.0f, out);
    VX5FillPolygonGrid({{0, 0}, {1, 1}}, 1.0f, 1.0f, out);
    VX5FillPolygonJittered(Square, 0.0f, 0.0f, 1.0f, 1.0f, out);
    EXPECT_TRUE(out.empty());
}

TEST(VX5GeometryTests, ShouldKeepOnlyJitteredSamplesInside)
{
    // The samples come from the shared random generator, so the seed is set here and does not
    // depend on tests run earlier.
    VX5SRand(1);
    const Points big = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Points out;
    VX5FillPolygonJittered(big, 1.0f, 1.0f, 0.4f, 0.4f, out);
    EXPECT_GT(out.size(), 60u);
    // Each grid node yields at most one sample, and 11 × 11 nodes make 121. Jitter can push
    // samples near the border outside, where they are dropped, hence the looser lower bound.
    EXPECT_LE(out.size(), 121u);
    for (const VX5Vector& p : out)
        EXPECT_TRUE(VX5PointInPolygonVector(p, big)) << p.x << ", " << p.y;
    // The same seed gives the same samples.
    VX5SRand(1);
    Points again;
    VX5FillPolygonJittered(big, 1.0f, 1.0f, 0.4f, 0.4f, again);
    // Exact equality covers order as well as values, so the fill must draw its random numbers in
    // the same sequence on each run.
    EXPECT_EQ(out, again);
}

TEST_P(VX5PointToIntPointCase, ShouldRoundToTheNearestEvenOnTies)
{
    const IntPointCase& c = GetParam();
    EXPECT_EQ(c.expected, VX5PointToIntPoint(c.point));
}

// Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, -2.5 to -2. Values beyond 32 bits are held
// at the limits and NaN becomes 0, since a plain cast of either is undefined in C++. Each axis is
// handled alone, so the 3 beside the NaN survives.
INSTANTIATE_TEST_SUITE_P(
    Points, VX5PointToIntPointCase,
    testing::Values(IntPointCase{"Plain", {1.2f, -1.7f}, {1, -2}}, IntPointCase{"TiesToEven", {0.5f, 1.5f}, {0, 2}},
                    IntPointCase{"NegativeTies", {-0.5f, -2.5f}, {0, -2}},
                    IntPointCase{"Saturates", {1e20f, -1e20f}, {INT32_MAX, INT32_MIN}},
                    IntPointCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 3}, {0, 3}}),
    [](const testing::TestParamInfo<IntPointCase>& info) { return info.param.name; });

TEST(VX5GeometryTests, ShouldAnswerTheVectorFormsAsTheArrayForms)
{
    EXPECT_TRUE(VX5PointInPolygonVector({1, 1}, Square));
    EXPECT_EQ(4.0f, VX5PolygonAreaVector(Square));
    VX5Vector centroid;
    EXPECT_EQ(VX5Vector(1, 1), VX5PolygonCentroidVector(centroid, Square));
    VX5Vector hit;
    EXPECT_TRUE(VX5SegmentIntersectsPolygonVector({1, 1}, {5, 1}, Square, &hit));
    // The segment starts inside the square, so its own start is the hit and not the crossing at
    // (2, 1).
    EXPECT_EQ(VX5Vector(1, 1), hit);
    EXPECT_TRUE(VX5PolygonsIntersectVector(Square, {{1, 1}, {3, 1}, {3, 3}}));
    EXPECT_FALSE(VX5PolygonsIntersectVector(Square, {{5, 5}, {6, 5}, {6, 6}}));
}

TEST(VX5GeometryTests, ShouldBreakDistanceTiesByTheFormOfThePolygon)
{
    // (3, 3) lies as near the corner (2, 2) from the edge ending there as from the one leaving it.
    VX5Vector closest;
    EXPECT_FLOAT_EQ(std::sqrt(2.0f), VX5DistancePointPolygonVector({3, 3}, Square, &closest));
    EXPECT_EQ(VX5Vector(2, 2), closest);
    // Off the middle of the bottom edge: one edge only.
    EXPECT_FLOAT_EQ(1.0f, VX5DistancePointPolygonVector({1, -1}, Square, &closest));
    EXPECT_EQ(VX5Vector(1, 0), closest);
    EXPECT_EQ(0.0f, VX5DistancePointPolygonVector({1, 1}, Square, &closest));
    EXPECT_EQ(VX5Vector(1, 1), closest);
}

TEST(VX5GeometryTests, ShouldListScanlineCrossingsInAscendingOrder)
{
    // Unlike the grid fill, this routine drops what the list held: the 99 must be gone, leaving
    // four entries.
    std::vector<float> crossings = {99};
    const Points dented = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    // At y = 2 the edges in ring order cross at 4, 8/3, 4/3 and 0, so the values must be sorted.
    // Taken in pairs they bound the two inside spans, 0 to 4/3 and 8/3 to 4.
    VX5ScanlineCrossings(dented.data(), 5, 2.0f, crossings);
    // ASSERT stops the test here, because the indexing below would run off a shorter list.
    ASSERT_EQ(4u, crossings.size());
    EXPECT_FLOAT_EQ(0.0f, crossings[0]);
    EXPECT_FLOAT_EQ(4.0f / 3.0f, crossings[1]);
    EXPECT_FLOAT_EQ(8.0f / 3.0f, crossings[2]);
    EXPECT_FLOAT_EQ(4.0f, crossings[3]);
}
