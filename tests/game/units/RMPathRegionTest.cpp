// Tests of the navigation region's geometric queries and its occupancy lists.
#include "game/units/RMPathRegion.h"

#include "game/RMPlateWorldSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathTestSupport.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Two squares of side 4 that share the line x = 4, linked through a's edge 1 and b's edge 3. Box
// enters the regions in the game's list, so the fixture holds plain pointers and deletes nothing.
class RMPathRegionQueries : public RMPathGraphFixture
{
protected:
    RMPathRegionQueries()
    {
        a = Box(1, 0x01, 0, 0, 4, 4);
        b = Box(2, 0x01, 4, 0, 8, 4);
        LinkRight(*a, *b);
    }

    RMPathRegion* a;
    RMPathRegion* b;
};

TEST_F(RMPathRegionQueries, ShouldStartEmptyWithLandFlags)
{
    const RMPathRegion region(&m_finder, 9);
    EXPECT_EQ(9u, region.GetID());
    EXPECT_EQ(&m_finder, region.GetFinder());
    EXPECT_EQ(0x01u, region.GetFlags());
    EXPECT_EQ(0u, region.GetForestGroup());
    EXPECT_FALSE(region.IsTemporary());
    EXPECT_EQ(VX5Vector(0, 0), region.GetCenter());
    EXPECT_EQ(0.0f, region.GetRadius());
    EXPECT_EQ(0.0f, region.GetArea());
    EXPECT_EQ(0.0f, region.GetLastOccupancyChange());
    EXPECT_EQ(0u, region.GetPointCount());
    EXPECT_EQ(0u, region.GetShoreVertexCount());
}

TEST_F(RMPathRegionQueries, ShouldWrapCornerAndEdgeIndexes)
{
    // The corner before 0 is the last one, 3, and GetPoint(6) is corner 6 mod 4 = 2.
    EXPECT_EQ(VX5Vector(0, 4), a->GetPreviousPoint(0));
    EXPECT_EQ(VX5Vector(4, 0), a->GetNextPoint(0));
    EXPECT_EQ(VX5Vector(4, 4), a->GetPoint(6));
    // Addresses are compared, so the wrapped index must give the very same edge object and not
    // just an equal one.
    EXPECT_EQ(&a->GetEdge(3), &a->GetPreviousEdge(0));
    EXPECT_EQ(&a->GetEdge(0), &a->GetNextEdge(3));
    EXPECT_EQ(&a->GetEdge(1), &a->GetEdge(5));
    EXPECT_EQ(a, a->GetEdge(2).GetRegion());
    EXPECT_EQ(2u, a->GetEdge(2).GetIndex());
}

TEST_F(RMPathRegionQueries, ShouldAnswerPointQueries)
{
    EXPECT_TRUE(a->ContainsPoint(VX5Vector(1, 1)));
    EXPECT_FALSE(a->ContainsPoint(VX5Vector(5, 1)));
    // A point inside has distance 0. From (2, 6) the nearest point of the square is (2, 4) on its
    // top, 2 away.
    EXPECT_EQ(0.0f, a->DistanceTo(VX5Vector(1, 1)));
    EXPECT_FLOAT_EQ(2.0f, a->DistanceTo(VX5Vector(2, 6)));
    EXPECT_EQ(2, a->IndexOfPoint(VX5Vector(4, 4)));
    // A corner is not matched loosely: 0.001 beside it is already no corner.
    EXPECT_EQ(-1, a->IndexOfPoint(VX5Vector(4, 4.001f)));
    EXPECT_EQ(&a->GetEdge(1), a->FindEdgeTo(b));
    EXPECT_EQ(nullptr, a->FindEdgeTo(a));
}

// The triangle (0,0) (4,0) (4,4), whose box is the square 0..4: a point outside the box is
// outside; a point on the box's edge or corner gets the polygon test's answer.
const std::vector<VX5Vector> TriangleOutline = {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4, 4)};
// A concave L of six corners, counter-clockwise, with horizontal and vertical edges and a reflex
// corner at (2, 2): the region holds its right and upper edges, not its left and lower ones.
const std::vector<VX5Vector> LOutline = {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4, 2),
                                         VX5Vector(2, 2), VX5Vector(2, 4), VX5Vector(0, 4)};

// outline defaults to the triangle, so only the cases on the L have to name theirs. It points to a
// constant of this file, which outlives the tests.
struct InsideCase
{
    const char* name;
    VX5Vector point;
    bool inside;
    const std::vector<VX5Vector>* outline = &TriangleOutline;
};

// A region of the case's outline.
class RMPathRegionInside : public testing::TestWithParam<InsideCase>
{
protected:
    // The parameter is available while the fixture is being built, so each case starts with its
    // outline already set.
    RMPathRegionInside() { region.SetOutline(*GetParam().outline); }

    RMPathRegion region;
};

TEST_P(RMPathRegionInside, ShouldAnswerAsThePolygonTestDoes)
{
    const InsideCase& c = GetParam();
    EXPECT_EQ(c.inside, region.ContainsPoint(c.point));
    // The region may turn a point away by its box before asking the polygon test, but that
    // shortcut must not change an answer. Comparing with the polygon test itself catches this even
    // where a case's expected value is wrong.
    EXPECT_EQ(VX5PointInPolygonVector(c.point, region.GetOutline()), region.ContainsPoint(c.point));
}

// (1, 3) is in the box but above the slanted side y = x, so only the polygon test can reject it.
// The next float above 4 must be outside, which leaves no room for a tolerance on the box, while 4
// itself must still reach the polygon test because (4, 2) is inside. A NaN compares false with
// both bounds and still has to end up outside.
INSTANTIATE_TEST_SUITE_P(
    Points, RMPathRegionInside,
    testing::Values(InsideCase{"InsideBoth", VX5Vector(3, 1), true},
                    InsideCase{"InsideTheBoxOnly", VX5Vector(1, 3), false},
                    InsideCase{"LeftOfTheBox", VX5Vector(-1, 1), false},
                    InsideCase{"RightOfTheBox", VX5Vector(5, 1), false},
                    InsideCase{"BelowTheBox", VX5Vector(3, -1), false},
                    InsideCase{"AboveTheBox", VX5Vector(3, 5), false},
                    InsideCase{"JustRightOfTheBox", VX5Vector(std::nextafter(4.0f, 5.0f), 2), false},
                    InsideCase{"OnTheRightEdge", VX5Vector(4, 2), true},
                    InsideCase{"OnTheLowerEdge", VX5Vector(2, 0), false},
                    InsideCase{"OnTheLeftEdgeOfTheBoxOnly", VX5Vector(0, 2), false},
                    InsideCase{"OnTheUpperEdgeOfTheBoxOnly", VX5Vector(2, 4), false},
                    InsideCase{"OnTheUpperRightCorner", VX5Vector(4, 4), false},
                    InsideCase{"OnTheLowerRightCorner", VX5Vector(4, 0), false},
                    InsideCase{"OnTheLowerLeftCorner", VX5Vector(0, 0), false},
                    InsideCase{"OnTheUpperLeftCornerOfTheBoxOnly", VX5Vector(0, 4), false},
                    InsideCase{"NotANumber", VX5Vector(std::nanf(""), 2), false}),
    [](const testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.name); });

TEST(RMPathRegionInsideBox, ShouldLeaveEveryPointToThePolygonTestWhenACornerIsNotANumber)
{
    // The inside test passes over the edges of a corner that is not a number, so the other
    // corners' box does not bound its answer.
    const std::vector<VX5Vector> outline = {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(std::nanf(""), 2),
                                            VX5Vector(4, 4), VX5Vector(0, 4)};
    RMPathRegion region;
    region.SetOutline(outline);
    // With both edges at the NaN corner passed over, the left edge is the only one crossed at y =
    // 1. A point beside the box, on one side or the other, can then count as inside, which a box
    // of the remaining corners would deny. Points on both sides are tried for that reason.
    for (const VX5Vector& point : {VX5Vector(2, 1), VX5Vector(6, 1), VX5Vector(-2, 1), VX5Vector(2, 6)})
        EXPECT_EQ(VX5PointInPolygonVector(point, outline), region.ContainsPoint(point)) << point.x << " " << point.y;
}

// The notch at (3, 3) lies within the box 0 to 4, so the box cannot turn it away. At the corner
// (4, 2) the point itself is inside and the next float above it is not. An edge's points belong to
// the region or not by the side the edge is on, so the upper and right edges are in and the lower
// and left ones out.
INSTANTIATE_TEST_SUITE_P(
    LPoints, RMPathRegionInside,
    testing::Values(InsideCase{"InTheFoot", VX5Vector(3, 1), true, &LOutline},
                    InsideCase{"InTheLeg", VX5Vector(1, 3), true, &LOutline},
                    InsideCase{"InTheNotch", VX5Vector(3, 3), false, &LOutline},
                    InsideCase{"OnTheFootsRightEdge", VX5Vector(4, 1), true, &LOutline},
                    InsideCase{"OnTheFootsUpperEdge", VX5Vector(3, 2), true, &LOutline},
                    InsideCase{"OnTheLegsRightEdge", VX5Vector(2, 3), true, &LOutline},
                    InsideCase{"OnTheLegsUpperEdge", VX5Vector(1, 4), true, &LOutline},
                    InsideCase{"OnTheLeftEdge", VX5Vector(0, 1), false, &LOutline},
                    InsideCase{"OnTheLowerEdge", VX5Vector(1, 0), false, &LOutline},
                    InsideCase{"OnTheReflexCorner", VX5Vector(2, 2), true, &LOutline},
                    InsideCase{"JustRightOfTheReflexCorner", VX5Vector(std::nextafter(2.0f, 3.0f), 2), true,
                               &LOutline},
                    InsideCase{"JustAboveTheFootsRightEdge", VX5Vector(4, std::nextafter(2.0f, 3.0f)), false,
                               &LOutline},
                    InsideCase{"OnTheFootsUpperRightCorner", VX5Vector(4, 2), true, &LOutline},
                    InsideCase{"OnTheLegsUpperRightCorner", VX5Vector(2, 4), true, &LOutline},
                    InsideCase{"OnTheUpperLeftCorner", VX5Vector(0, 4), false, &LOutline},
                    InsideCase{"OnTheLowerRightCorner", VX5Vector(4, 0), false, &LOutline},
                    InsideCase{"LeftOfTheShape", VX5Vector(-1, 3), false, &LOutline},
                    InsideCase{"AboveTheShape", VX5Vector(1, 5), false, &LOutline}),
    [](const testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.name); });

// Points on, beside and between the corners and edges of the outline, and a grid over its box and
// beyond: the corners, their nearest floats each way, points along every edge and the grid.
std::vector<VX5Vector> SamplePointsAround(const std::vector<VX5Vector>& outline)
{
    std::vector<VX5Vector> points;
    // Moves a value to the very next float down or up, or leaves it as it is for step 0. The far
    // ends 1e9 and -1e9 only give the direction.
    const auto nudged = [](float value, int step) {
        return step == 0 ? value : std::nextafter(value, step < 0 ? -1e9f : 1e9f);
    };
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const VX5Vector& a = outline[i];
        const VX5Vector& b = outline[(i + 1) % outline.size()];
        // Nine points for each corner: the corner itself and its eight nearest neighbours in float
        // steps.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                points.emplace_back(nudged(a.x, dx), nudged(a.y, dy));
        // Fifteen points inside each edge, at sixteenths of its length, which are exact in binary.
        // The ends 0 and 16 are left out because the corners are sampled above.
        for (int k = 1; k < 16; ++k)
        {
            const float t = static_cast<float>(k) / 16.0f;
            const VX5Vector on(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            // The nudge goes sideways only. That is enough to fall on both sides of any edge that
            // is not horizontal.
            for (int dx = -1; dx <= 1; ++dx)
                points.emplace_back(nudged(on.x, dx), on.y);
        }
    }
    // The grid runs from -1.3 to 5.7 in steps of 0.25, which goes round outlines lying between 0
    // and 5. The shift of 0.3 keeps its points off whole coordinates, where many of the corners
    // lie. It has 29 x 29 = 841 points.
    for (int gx = -4; gx <= 24; ++gx)
        for (int gy = -4; gy <= 24; ++gy)
            points.emplace_back(static_cast<float>(gx) * 0.25f - 0.3f, static_cast<float>(gy) * 0.25f - 0.3f);
    return points;
}

TEST(RMPathRegionInsideOutlines, ShouldAnswerAsThePolygonTestDoesOnAndAroundEveryOutline)
{
    const float nan = std::nanf("");
    // In order: a square counter-clockwise and clockwise, a slanted quadrilateral, a concave
    // pentagon, an outline with a straight corner and a repeated one, one that crosses itself at
    // (2, 2), one of two corners only, and two with a NaN in x or in y. None of them needs a known
    // answer, since the polygon test supplies it.
    const std::vector<std::vector<VX5Vector>> outlines = {
        {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4, 4), VX5Vector(0, 4)},
        {VX5Vector(0, 4), VX5Vector(4, 4), VX5Vector(4, 0), VX5Vector(0, 0)},
        {VX5Vector(0.3f, 0.1f), VX5Vector(4.7f, 0.9f), VX5Vector(3.1f, 4.3f), VX5Vector(0.7f, 3.3f)},
        {VX5Vector(1.1f, 0.2f), VX5Vector(4.9f, 1.7f), VX5Vector(2.3f, 2.1f), VX5Vector(4.1f, 4.6f),
         VX5Vector(0.2f, 3.9f)},
        {VX5Vector(0, 0), VX5Vector(2, 0), VX5Vector(4, 0), VX5Vector(4, 3), VX5Vector(4, 3),
         VX5Vector(1, 3)},
        {VX5Vector(0, 0), VX5Vector(4, 4), VX5Vector(4, 0), VX5Vector(0, 4)},
        {VX5Vector(0, 0), VX5Vector(3, 1)},
        {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(nan, 2), VX5Vector(4, 4), VX5Vector(0, 4)},
        {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4, nan), VX5Vector(0, 4)},
    };
    for (const std::vector<VX5Vector>& outline : outlines)
    {
        RMPathRegion region;
        region.SetOutline(outline);
        // There are about a thousand points for each outline, so the test stops at the first
        // difference instead of printing them all.
        for (const VX5Vector& point : SamplePointsAround(outline))
            ASSERT_EQ(VX5PointInPolygonVector(point, outline), region.ContainsPoint(point))
                << "outline of " << outline.size() << " corners from (" << outline[0].x << ", "
                << outline[0].y << "), point (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(RMPathRegionQueries, ShouldAnswerTheInsideTestOfTheOutlineAfterAMergeAndACut)
{
    // The joined outline reaches x = 8, past the sampling grid's end at 5.7. Its right part is
    // therefore covered by the samples along corners and edges.
    ASSERT_TRUE(a->MergeAcross(1));
    for (const VX5Vector& point : SamplePointsAround(a->GetOutline()))
        ASSERT_EQ(VX5PointInPolygonVector(point, a->GetOutline()), a->ContainsPoint(point))
            << point.x << " " << point.y;
    // After the merge corners 0, 1 and 2 are (0, 0), (4, 0) and (8, 0), all on one line. The cut
    // therefore leaves a with a flat outline and gives the part the whole rectangle, which tries
    // the inside test on a box without height.
    const std::unique_ptr<RMPathRegion> part = a->SplitAlong(0, 2);
    ASSERT_NE(nullptr, part);
    for (const RMPathRegion* region : {a, part.get()})
        for (const VX5Vector& point : SamplePointsAround(region->GetOutline()))
            ASSERT_EQ(VX5PointInPolygonVector(point, region->GetOutline()), region->ContainsPoint(point))
                << point.x << " " << point.y;
}

TEST_F(RMPathRegionQueries, ShouldFindTheFirstCrossedEdge)
{
    VX5Vector point;
    // The segment from (2, 1) to (6, 3) is halfway at x = 4, so it crosses edge 1 at y = 2.
    EXPECT_EQ(&a->GetEdge(1), a->FindCrossedNeighbour(VX5Vector(2, 1), VX5Vector(6, 3), &point));
    EXPECT_FLOAT_EQ(4.0f, point.x);
    EXPECT_FLOAT_EQ(2.0f, point.y);
    // The crossing point is optional, and null may be passed for it.
    EXPECT_EQ(b, a->FindCrossedNeighbour(VX5Vector(2, 1), VX5Vector(6, 3), nullptr)->GetNeighbour());
    // Both ends lie inside, so no edge is crossed.
    EXPECT_EQ(nullptr, a->FindCrossedNeighbour(VX5Vector(1, 1), VX5Vector(3, 3), &point));
}

TEST_F(RMPathRegionQueries, ShouldFindEntryAndExitOfALine)
{
    // The two points only give the direction and place of an endless line: the segment from x = -3
    // to -1 does not touch the region, and both edges are still found.
    RMPathEdge* entry = nullptr;
    RMPathEdge* exit = nullptr;
    VX5Vector in;
    VX5Vector out;
    // The horizontal line y = 1 meets the right edge and the left edge, in edge order.
    ASSERT_TRUE(a->FindEntryAndExit(VX5Vector(-3, 1), VX5Vector(-1, 1), entry, in, exit, out));
    // Entry and exit follow the edge index and not the direction of the line. Going from x = -3 to
    // the right, the line meets x = 0 first, yet entry is edge 1 at x = 4. A caller that needs the
    // order of travel has to sort the two.
    EXPECT_EQ(&a->GetEdge(1), entry);
    EXPECT_EQ(VX5Vector(4, 1), in);
    EXPECT_EQ(&a->GetEdge(3), exit);
    EXPECT_EQ(VX5Vector(0, 1), out);
    // A line that passes beside the region.
    EXPECT_FALSE(a->FindEntryAndExit(VX5Vector(-3, 9), VX5Vector(-1, 9), entry, in, exit, out));
}

TEST_F(RMPathRegionQueries, ShouldFindTheExitAheadAlongARay)
{
    VX5Vector point;
    // The line through (2, 1) also meets the left edge, but that lies behind the start and is
    // passed over.
    EXPECT_EQ(&a->GetEdge(1), a->FindExitAlongRay(VX5Vector(2, 1), VX5Vector(1, 0), &point));
    EXPECT_EQ(VX5Vector(4, 1), point);
    // The direction need not have length 1: with (-3, 0) the exit is still at (0, 1).
    EXPECT_EQ(&a->GetEdge(3), a->FindExitAlongRay(VX5Vector(2, 1), VX5Vector(-3, 0), &point));
    EXPECT_EQ(VX5Vector(0, 1), point);
    EXPECT_EQ(&a->GetEdge(2), a->FindExitAlongRay(VX5Vector(2, 1), VX5Vector(0, 1), nullptr));
}

TEST_F(RMPathRegionQueries, ShouldTellWhetherTwoRegionsMergeIntoAConvexOne)
{
    // A triangle on a's right edge: the merged outline turns left at both ends of that edge.
    RMPathRegion* cap = Polygon(3, 0x01, {VX5Vector(4, 0), VX5Vector(6, 2), VX5Vector(4, 4)});
    // Edge 2 of the triangle closes it from (4, 4) back to (4, 0). In the merged outline the turn
    // at (4, 0) is from direction (4, 0) to (2, 2) and at (4, 4) from (-2, 2) to (-4, 0). Both
    // cross products are 8, which is a left turn.
    RMPathRegion::LinkEdges(*a, 1, *cap, 2);
    EXPECT_TRUE(a->CanMergeAcross(1));
    EXPECT_TRUE(cap->CanMergeAcross(2));
    // Edge 0 has no neighbour to merge with.
    EXPECT_FALSE(a->CanMergeAcross(0));
    // Flags that keep them apart: destinationOnly on one side, no shared bit, a city.
    for (const uint32_t flags : {0x09u, 0x02u, 0x11u})
    {
        cap->SetFlags(flags);
        EXPECT_FALSE(a->CanMergeAcross(1)) << flags;
    }
    // The flags need not be equal. 0x03 and a's 0x01 have the land bit in common, and that is
    // enough.
    cap->SetFlags(0x03);
    EXPECT_TRUE(a->CanMergeAcross(1));
    // A second edge of the triangle back to a.
    cap->SetEdge(0, a);
    // Merging across one of the two shared edges would leave the other one leading from the result
    // to itself.
    EXPECT_FALSE(a->CanMergeAcross(1));
    // The second edge is cleared again, so that the refusal at the end has the missing edge back
    // as its only cause.
    cap->SetEdge(0, nullptr);
    // Without an edge back.
    cap->SetEdge(2, nullptr);
    EXPECT_FALSE(a->CanMergeAcross(1));
}

TEST_F(RMPathRegionQueries, ShouldRefuseAMergeThatMakesAReflexOrStraightCorner)
{
    // The merged outline would turn right at (4, 0).
    RMPathRegion* spur = Polygon(3, 0x01, {VX5Vector(4, 0), VX5Vector(6, -1), VX5Vector(4, 4)});
    // At (4, 0) the outline would go from direction (4, 0) to (2, -1). The cross product is 4 x -1
    // - 0 x 2 = -4, which is a right turn.
    RMPathRegion::LinkEdges(*a, 1, *spur, 2);
    EXPECT_FALSE(a->CanMergeAcross(1));
    // Two squares in a row run straight through both corners, which the test does not count as
    // convex at the far corner.
    RMPathRegion::LinkEdges(*a, 1, *b, 3);
    // CanMergeAcross is a question and not a condition of merging: MergeAcross joins these same
    // two squares in the inside test above. A caller that needs convex regions has to ask first.
    EXPECT_FALSE(a->CanMergeAcross(1));
}

TEST_F(RMPathRegionQueries, ShouldTellWhetherTheRegionLiesOutsideALine)
{
    // x < 10 is the negative side of x − 10 = 0; y > −1 that of −y − 1 = 0.
    const float beyond[] = {1.0f, 0.0f, -10.0f};
    // Each line is three floats a, b, c for ax + by + c. For x - 2 the corners of a give -2 and 2,
    // so the region lies on both sides and is not outside.
    const float through[] = {1.0f, 0.0f, -2.0f};
    const float both[] = {1.0f, 0.0f, -2.0f, 0.0f, -1.0f, -1.0f};
    // x - 10 is between -10 and -6 at the corners, negative throughout.
    EXPECT_TRUE(a->IsOutsideLines(beyond, 1));
    EXPECT_FALSE(a->IsOutsideLines(through, 1));
    // One line with the whole region on its negative side is enough. The first line cuts through
    // a, but -y - 1 is -1 or -5 at the corners.
    EXPECT_TRUE(a->IsOutsideLines(both, 2));
    // With no lines there is none to be outside of, so the answer is false.
    EXPECT_FALSE(a->IsOutsideLines(beyond, 0));
}

TEST_F(RMPathRegionQueries, ShouldAnswerNoneFromARegionWithoutCorners)
{
    const RMPathRegion empty(nullptr, 3);
    const float line[] = {1.0f, 0.0f, 0.0f};
    VX5Vector point;
    RMPathEdge* entry = nullptr;
    RMPathEdge* exit = nullptr;
    EXPECT_FALSE(empty.ContainsPoint(VX5Vector(0, 0)));
    EXPECT_EQ(-1, empty.IndexOfPoint(VX5Vector(0, 0)));
    EXPECT_EQ(nullptr, empty.FindEdgeTo(a));
    EXPECT_EQ(nullptr, empty.FindCrossedNeighbour(VX5Vector(0, 0), VX5Vector(1, 1), &point));
    // The one point can serve for both results because nothing is found.
    EXPECT_FALSE(empty.FindEntryAndExit(VX5Vector(0, 0), VX5Vector(1, 1), entry, point, exit, point));
    EXPECT_EQ(nullptr, empty.FindExitAlongRay(VX5Vector(0, 0), VX5Vector(1, 0), &point));
    EXPECT_FALSE(empty.CanMergeAcross(0));
    // No corner lies on the positive side, since there are none, so the empty region counts as
    // outside. It still takes a line for that, as the next check shows.
    EXPECT_TRUE(empty.IsOutsideLines(line, 1));
    EXPECT_FALSE(empty.IsOutsideLines(line, 0));
}

// Brigades of the game's brigade list standing in a region made with a finder of the game.
class RMPathRegionOccupancy : public RMPlateWorldFixture
{
protected:
    // The clock is moved in milliseconds but read in game days, so the tests convert by
    // GetMsecInDay where they compare a span.
    void Advance(float milliseconds) { Game().GetGameTime().Advance(milliseconds); }
    float Now() const { return Game().GetGameTime().GetGameDays(); }

    // Declared before the region, which takes its address, so the finder is built first and
    // destroyed last.
    RMPathFinder m_finder{App()};
    RMPathRegion m_region{&m_finder, 50};
};

struct CallbackLog
{
    std::vector<std::string> calls;
};

// Serves as a brigade callback. The first context is the log and the second a label, which gives
// entries such as "first 7". Both casts rely on the callback having been registered with exactly
// these two.
void Record(void* context1, void* context2, RMBrigade* brigade)
{
    static_cast<CallbackLog*>(context1)->calls.push_back(std::string(static_cast<const char*>(context2)) + " " +
                                                         std::to_string(brigade->GetID()));
}

TEST_F(RMPathRegionOccupancy, ShouldStampThenRunEveryCallbackInOrder)
{
    CallbackLog log;
    static const char first[] = "first";
    static const char second[] = "second";
    m_region.GetBrigadeCallbacks().push_back(
        new RMPathRegion::BrigadeCallbackInfo{&Record, &log, const_cast<char*>(first)});
    m_region.GetBrigadeCallbacks().push_back(
        new RMPathRegion::BrigadeCallbackInfo{&Record, &log, const_cast<char*>(second)});
    RMBrigade& brigade = Brigade(7, VX5Vector(1, 1));
    // Time has to pass first, because a new region's stamp is 0 and an AddBrigade that did not
    // stamp would otherwise go unnoticed.
    Advance(1000.0f);
    // The region is given the brigade's link in the game's list and not a pointer to the brigade.
    m_region.AddBrigade(brigade.gameListLink);
    EXPECT_EQ(Now(), m_region.GetLastOccupancyChange());
    EXPECT_GT(Now(), 0.0f);
    EXPECT_EQ((std::vector<std::string>{"first 7", "second 7"}), log.calls);
    ASSERT_EQ(1u, m_region.GetBrigades().size());
    EXPECT_EQ(&brigade, m_region.GetBrigades().front().Get());
    Advance(500.0f);
    EXPECT_FLOAT_EQ(500.0f / Game().GetGameTime().GetMsecInDay(), m_region.TimeSinceOccupancyChange());
    // Touching stamps the present time without any brigade coming or going, so the time since the
    // change drops to 0.
    m_region.TouchOccupancy();
    EXPECT_EQ(0.0f, m_region.TimeSinceOccupancyChange());
}

TEST_F(RMPathRegionOccupancy, ShouldRemoveTheBrigadeAndEveryEntryGoneOrOfAnotherKind)
{
    RMBrigade& kept = Brigade(1, VX5Vector(1, 1));
    RMBrigade& removed = Brigade(2, VX5Vector(1, 1));
    RMBrigade& gone = Brigade(3, VX5Vector(1, 1));
    // The brigade to be removed is entered twice, first and last, so a removal that stopped at its
    // first match would leave one behind.
    m_region.AddBrigade(removed.gameListLink);
    m_region.AddBrigade(kept.gameListLink);
    m_region.AddBrigade(gone.gameListLink);
    m_region.AddBrigade(removed.gameListLink);
    // A cargo pile's link among the brigades.
    auto pile = std::make_unique<RMEntityCargoPile>(App());
    m_region.GetBrigades().emplace_back(Game().AddCargoPile(pile.get()));
    // The brigade leaves the game's list while the region still has its entry, which now leads to
    // nothing.
    Game().GetBrigades().erase(gone.gameListLink);
    const float before = m_region.GetLastOccupancyChange();
    Advance(2000.0f);
    // Of the five entries, two are brigade 2, one is gone and one is a cargo pile. A removal
    // clears all of these in one pass, and only brigade 1 stays.
    m_region.RemoveBrigade(2);
    ASSERT_EQ(1u, m_region.GetBrigades().size());
    EXPECT_EQ(&kept, m_region.GetBrigades().front().Get());
    EXPECT_GT(m_region.GetLastOccupancyChange(), before);
    // Nothing to remove: no stamp.
    Advance(2000.0f);
    // The clock has moved on, so a stamp set without need would differ from this value.
    const float stamped = m_region.GetLastOccupancyChange();
    m_region.RemoveBrigade(99);
    EXPECT_EQ(stamped, m_region.GetLastOccupancyChange());
    EXPECT_EQ(1u, m_region.GetBrigades().size());
    // The test owns the pile through a unique_ptr declared above, so the game's list must drop it
    // before that pointer deletes it at the end of the scope.
    Game().GetCargoPiles().clear();
}

TEST_F(RMPathRegionOccupancy, ShouldRemoveCargoPilesWithoutStamping)
{
    auto first = std::make_unique<RMEntityCargoPile>(App());
    auto second = std::make_unique<RMEntityCargoPile>(App());
    m_region.GetCargoPiles().emplace_back(Game().AddCargoPile(first.get()));
    m_region.GetCargoPiles().emplace_back(Game().AddCargoPile(second.get()));
    // A brigade's link among the cargo piles is the entry of another kind here, and it must go
    // along with the pile that is removed.
    m_region.GetCargoPiles().emplace_back(Brigade(4, VX5Vector(1, 1)).gameListLink);
    Advance(1000.0f);
    m_region.RemoveCargoPile(first->GetID());
    ASSERT_EQ(1u, m_region.GetCargoPiles().size());
    EXPECT_EQ(second.get(), m_region.GetCargoPiles().front().Get());
    // A second has passed, so the stamp still at 0 shows that cargo does not count as a change of
    // occupancy.
    EXPECT_EQ(0.0f, m_region.GetLastOccupancyChange());
    // As in the test before, the game's list has to let go of the piles before their owners here
    // delete them.
    Game().GetCargoPiles().clear();
}
} // namespace
