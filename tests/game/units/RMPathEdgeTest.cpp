// Tests of the navigation region's edges: geometry, crossing points and the walks around a corner.
#include "game/units/RMPathEdge.h"

#include "game/units/RMPathRegion.h"
#include "game/units/RMPathTestSupport.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A region with one edge of interest: edge 0 from (0, 0) to (length, 0).
class RMPathEdgeGeometry : public testing::Test
{
protected:
    // Lays out a rectangle of height 2 with its corners counter-clockwise, so that edge 0 is its
    // bottom side along the x axis. Each call replaces the outline of the one shared region, and
    // the edge returned belongs to that region and must not outlive the fixture.
    RMPathEdge& Edge(float length)
    {
        m_region.SetOutline({VX5Vector(0, 0), VX5Vector(length, 0), VX5Vector(length, 2), VX5Vector(0, 2)});
        return m_region.GetEdge(0);
    }

    // The null first argument means there is no running game behind the region; pure edge geometry
    // has to work without one.
    RMPathRegion m_region{nullptr, 1};
};

TEST_F(RMPathEdgeGeometry, ShouldKeepAZeroDirectionOnAZeroLengthEdge)
{
    // The first two corners coincide, so edge 0 has no length. Dividing by that length would give
    // NaN; the direction must stay (0, 0) instead, and the crossing point falls on the doubled
    // corner. Edge 1, from (1, 1) to (3, 1), shows that its neighbour still gets a unit direction.
    m_region.SetOutline({VX5Vector(1, 1), VX5Vector(1, 1), VX5Vector(3, 1)});
    EXPECT_EQ(0.0f, m_region.GetEdge(0).GetLength());
    EXPECT_EQ(VX5Vector(0, 0), m_region.GetEdge(0).GetDirection());
    EXPECT_EQ(VX5Vector(1, 1), m_region.GetEdge(0).GetCrossingPoint());
    EXPECT_EQ(VX5Vector(1, 0), m_region.GetEdge(1).GetDirection());
}

TEST_F(RMPathEdgeGeometry, ShouldGiveTheEndsMidpointCrossingPointAndSignedDistance)
{
    RMPathEdge& edge = Edge(10.0f);
    EXPECT_EQ(VX5Vector(0, 0), edge.GetStart());
    EXPECT_EQ(VX5Vector(10, 0), edge.GetEnd());
    EXPECT_EQ(VX5Vector(5, 0), edge.GetMidpoint());
    // Until a crossing is set, an edge is crossed at its middle.
    EXPECT_EQ(VX5Vector(5, 0), edge.GetCrossingPoint());
    // The crossing is a fraction of the length counted from the start: 0.25 of 10 gives x = 2.5.
    edge.SetCrossing(0.25f);
    EXPECT_EQ(VX5Vector(2.5f, 0), edge.GetCrossingPoint());
    // Only the part along the edge counts, so the 7 units to the side are ignored. The result is
    // not limited to the edge either: it is negative before the start and may exceed the length,
    // as with 12 on an edge of 10.
    EXPECT_EQ(-3.0f, edge.SignedDistanceAlong(VX5Vector(-3, 7)));
    EXPECT_EQ(12.0f, edge.SignedDistanceAlong(VX5Vector(12, -1)));
    // The region's corner an edge starts at.
    EXPECT_EQ(VX5Vector(10, 2), m_region.GetEdgePoint(2));
    // The outline has four corners, so index 4 wraps round to corner 0.
    EXPECT_EQ(VX5Vector(0, 0), m_region.GetEdgePoint(4));
}

struct ClosestCase
{
    const char* name;
    float length;
    VX5Vector point;
    // The distance to keep from both ends of the edge.
    float margin;
    VX5Vector expected;
};

class RMPathEdgeClosest : public RMPathEdgeGeometry, public testing::WithParamInterface<ClosestCase>
{
};

// The point is projected onto the edge and then held between margin and length - margin. With
// length 10 and margin 2, x = 9.5 becomes 8. The margin itself is capped at half the length, so
// with length 4 and margin 3 only the middle, x = 2, is left. A negative margin acts as none, but
// the result still stays on the edge: x = -2 becomes 0.
TEST_P(RMPathEdgeClosest, ShouldKeepTheNearestPointAwayFromTheEnds)
{
    const ClosestCase& c = GetParam();
    const VX5Vector result = Edge(c.length).ClosestPoint(c.point, c.margin);
    EXPECT_FLOAT_EQ(c.expected.x, result.x);
    EXPECT_FLOAT_EQ(c.expected.y, result.y);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, RMPathEdgeClosest,
    testing::Values(ClosestCase{"NoMarginGivesTheNearestPoint", 4.0f, {0.5f, 3.0f}, 0.0f, {0.5f, 0.0f}},
                    ClosestCase{"NegativeMarginGivesTheNearestPoint", 4.0f, {-2.0f, 1.0f}, -1.0f, {0.0f, 0.0f}},
                    ClosestCase{"FarFromTheEndsStays", 10.0f, {5.0f, 1.0f}, 2.0f, {5.0f, 0.0f}},
                    ClosestCase{"ExactlyTheMarginFromTheStartStays", 10.0f, {2.0f, 1.0f}, 2.0f, {2.0f, 0.0f}},
                    ClosestCase{"NearTheStartMovesToTheMargin", 10.0f, {0.5f, 1.0f}, 2.0f, {2.0f, 0.0f}},
                    ClosestCase{"NearTheEndMovesToTheMargin", 10.0f, {9.5f, 1.0f}, 2.0f, {8.0f, 0.0f}},
                    ClosestCase{"MarginLimitedToHalfTheLength", 4.0f, {0.5f, 1.0f}, 3.0f, {2.0f, 0.0f}},
                    ClosestCase{"BeyondTheEndOnAShortEdge", 4.0f, {9.0f, 1.0f}, 3.0f, {2.0f, 0.0f}}),
    [](const testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

// The comparisons are exact on purpose: DistanceTo must round just as VX5DistancePointSegment
// does, so a tolerance here would hide a difference between the two.
TEST_F(RMPathEdgeGeometry, ShouldMeasureToAPointExactlyAsTheSegmentDistanceDoes)
{
    // Sloped edges whose direction and length round, and one of no length.
    const std::vector<VX5Vector> outline = {VX5Vector(0.1f, 0.3f), VX5Vector(7.7f, 2.9f), VX5Vector(7.7f, 2.9f),
                                            VX5Vector(-1.3f, 5.1f)};
    m_region.SetOutline(outline);
    const std::vector<VX5Vector> points = {VX5Vector(-4, -4), VX5Vector(3.3f, -1.7f), VX5Vector(9, 9),
                                           VX5Vector(7.7f, 2.9f), VX5Vector(1e-7f, 1e5f)};
    // Edge 1 is the one without length, between the two equal corners, and edge 3 closes the
    // outline from the last corner to the first.
    for (uint32_t e = 0; e < outline.size(); ++e)
        for (const VX5Vector& point : points)
        {
            const RMPathEdge& edge = m_region.GetEdge(e);
            VX5Vector expected;
            VX5Vector nearest;
            const float distance = VX5DistancePointSegment(point, edge.GetStart(), edge.GetEnd(), &expected);
            EXPECT_EQ(distance, edge.DistanceTo(point, &nearest)) << "edge " << e << " to " << point.x << " " << point.y;
            EXPECT_EQ(expected, nearest) << "edge " << e << " to " << point.x << " " << point.y;
            // The nearest point is optional; passing null must not change the distance.
            EXPECT_EQ(distance, edge.DistanceTo(point, nullptr));
        }
}

TEST_F(RMPathEdgeGeometry, ShouldCrossWithinTheMarginOrFallBackToTheMidpoint)
{
    RMPathEdge& edge = Edge(10.0f);
    // Both points lie above the edge, so the way between them never crosses it and the midpoint is
    // the answer. Extending the line backwards would hit the edge at x = 1.75, which must not be
    // used.
    EXPECT_EQ(VX5Vector(5, 0), edge.CrossingPointOf(VX5Vector(2, 1), VX5Vector(3, 5), 1.0f));
    const VX5Vector middle = edge.CrossingPointOf(VX5Vector(3, -1), VX5Vector(3, 1), 1.0f);
    EXPECT_FLOAT_EQ(3.0f, middle.x);
    EXPECT_FLOAT_EQ(0.0f, middle.y);
    // The way crosses at x = 0.5, closer to the start than the margin of 1, and is moved to x = 1.
    const VX5Vector held = edge.CrossingPointOf(VX5Vector(0.5f, -1), VX5Vector(0.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(1.0f, held.x);
    // Here the way slants and crosses at x = 9.7; the margin at the far end moves that to 10 - 1 =
    // 9.
    const VX5Vector end = edge.CrossingPointOf(VX5Vector(9.8f, -1), VX5Vector(9.6f, 1), 1.0f);
    EXPECT_FLOAT_EQ(9.0f, end.x);
}

/*
 Four unit squares around the corner (1, 1):
   C (0,1)-(1,2)  D (1,1)-(2,2)
   A (0,0)-(1,1)  B (1,0)-(2,0)
 all linked both ways across their shared edges.
*/
class RMPathEdgeCorner : public RMPathGraphFixture
{
protected:
    RMPathEdgeCorner()
    {
        a = Box(1, 0x01, 0, 0, 1, 1);
        b = Box(2, 0x01, 1, 0, 2, 1);
        c = Box(3, 0x01, 0, 1, 1, 2);
        d = Box(4, 0x01, 1, 1, 2, 2);
        LinkRight(*a, *b);
        LinkRight(*c, *d);
        LinkUp(*a, *c);
        LinkUp(*b, *d);
    }

    RMPathRegion* a;
    RMPathRegion* b;
    RMPathRegion* c;
    RMPathRegion* d;
};

TEST_F(RMPathEdgeCorner, ShouldFindAnInteriorCornerInsideTheMedium)
{
    // A's right edge runs (1, 0) to (1, 1): its end is the shared corner.
    const RMPathEdge& right = a->GetEdge(1);
    // The walk round the corner passes B, D and C and comes back to A, so there is no boundary at
    // this corner.
    EXPECT_FALSE(right.IsCornerOnBoundary(RMPathEdge::Corner::End, false));
    // Its start (1, 0) lies on the map border below.
    EXPECT_TRUE(right.IsCornerOnBoundary(RMPathEdge::Corner::Start, false));
    // A's top edge runs (1, 1) to (0, 1): its start is the shared corner.
    EXPECT_FALSE(a->GetEdge(2).IsCornerOnBoundary(RMPathEdge::Corner::Start, false));
    // For water every land region is a boundary.
    EXPECT_TRUE(right.IsCornerOnBoundary(RMPathEdge::Corner::End, true));
}

TEST_F(RMPathEdgeCorner, ShouldFindABoundaryAtAClosedRegionOrAMissingLinkBack)
{
    d->SetFlags(0x81);
    EXPECT_TRUE(a->GetEdge(1).IsCornerOnBoundary(RMPathEdge::Corner::End, false));
    // Restoring D's flags first makes the next check depend on the missing link alone.
    d->SetFlags(0x01);
    // B's top edge still leads to D, but D's bottom edge no longer names B, so the walk cannot
    // tell at which edge it entered D. It must then report a boundary.
    d->SetEdge(0, nullptr);
    EXPECT_TRUE(a->GetEdge(1).IsCornerOnBoundary(RMPathEdge::Corner::End, false));
}

TEST_F(RMPathEdgeCorner, ShouldStopAWalkThatNeverComesBack)
{
    // Inconsistent links: around A's right edge's start the walk enters X, then circles between
    // X and Y for ever without coming back to A.
    RMPathRegion* x = Box(8, 0x01, 1, 0, 2, 1);
    RMPathRegion* y = Box(9, 0x01, 1, 0, 2, 1);
    // This replaces A's link to B. X's edge 3 is the only link back to A, while the other links
    // lead from X to Y and from Y to X. A walk that ended only on reaching A again would hang the
    // test.
    a->SetEdge(1, x);
    x->SetEdge(3, a);
    x->SetEdge(0, y);
    x->SetEdge(1, y);
    y->SetEdge(1, x);
    y->SetEdge(2, x);
    // A walk that is given up counts as a boundary for the one question and as not reaching the
    // target for the other.
    EXPECT_TRUE(a->GetEdge(1).IsCornerOnBoundary(RMPathEdge::Corner::Start, false));
    EXPECT_FALSE(a->GetEdge(1).SameMediumFanReaches(RMPathEdge::Corner::Start, d, nullptr));
}

TEST_F(RMPathEdgeCorner, ShouldReachTheDiagonalThroughRegionsOfTheSameMedium)
{
    const RMPathEdge& right = a->GetEdge(1);
    EXPECT_TRUE(right.SameMediumFanReaches(RMPathEdge::Corner::End, d, nullptr));
    // B is the first region behind the edge, so the target may be found at the very first step.
    EXPECT_TRUE(right.SameMediumFanReaches(RMPathEdge::Corner::End, b, nullptr));
    const std::vector<const RMPathRegion*> withB{b, d};
    const std::vector<const RMPathRegion*> withoutB{c, d};
    EXPECT_TRUE(right.SameMediumFanReaches(RMPathEdge::Corner::End, d, &withB));
    // C and D are both listed, and D could be reached from A by way of C. The answer is still no,
    // because the walk goes only one way round, across the right edge into B, and B is not in the
    // list.
    EXPECT_FALSE(right.SameMediumFanReaches(RMPathEdge::Corner::End, d, &withoutB));
    // Around the corner the walk comes back to A without meeting a stranger.
    EXPECT_FALSE(right.SameMediumFanReaches(RMPathEdge::Corner::End, Box(7, 1, 5, 5, 6, 6), nullptr));
    // The changed flags take B out of A's medium, so the walk ends there before it gets to D, even
    // with no list to restrict it.
    b->SetFlags(0x03);
    EXPECT_FALSE(right.SameMediumFanReaches(RMPathEdge::Corner::End, d, nullptr));
}
} // namespace
