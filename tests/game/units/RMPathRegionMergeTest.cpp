// Tests of joining regions across a shared edge and cutting a region along a diagonal: corners, edges and their neighbours, forests, and what is refused.
#include "game/units/RMPathRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// The corners run counter-clockwise from the lower left, so edge k goes from corner k to corner k
// + 1. The edge numbers and outlines expected below all rest on this order.
std::unique_ptr<RMPathRegion> Square(uint32_t id, float x0, float y0, float size)
{
    auto region = std::make_unique<RMPathRegion>(nullptr, id);
    region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + size, y0), VX5Vector(x0 + size, y0 + size),
                        VX5Vector(x0, y0 + size)});
    return region;
}

// Three unit squares in a row, A | B | C, and D above B, linked both ways (square edges: 0 bottom,
// 1 right, 2 top, 3 left).
class RMPathRegionMerge : public testing::Test
{
protected:
    RMPathRegionMerge()
    {
        RMPathRegion::LinkEdges(*a, 1, *b, 3);
        RMPathRegion::LinkEdges(*b, 1, *c, 3);
        RMPathRegion::LinkEdges(*b, 2, *d, 0);
    }

    // Members are set up before the constructor body runs, so the regions already have their edges
    // when LinkEdges is called there.
    std::unique_ptr<RMPathRegion> a = Square(1, 0, 0, 1);
    std::unique_ptr<RMPathRegion> b = Square(2, 1, 0, 1);
    std::unique_ptr<RMPathRegion> c = Square(3, 2, 0, 1);
    std::unique_ptr<RMPathRegion> d = Square(4, 1, 1, 1);
};

TEST_F(RMPathRegionMerge, ShouldJoinTheNeighbourAndHandOverItsOtherEdges)
{
    ASSERT_TRUE(a->MergeAcross(1));
    // B's two other corners go in between the ends of the shared edge: 4 + 4 - 2 = 6 corners. (1,
    // 0) and (1, 1) stay, although the outline now runs straight through them.
    EXPECT_EQ((std::vector<VX5Vector>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}), a->GetOutline());
    ASSERT_EQ(6u, a->GetEdges().size());
    // Edges 1 to 3 are B's bottom, right and top, so C and D turn up at 2 and 3. A's own top and
    // left move from 2 and 3 to 4 and 5.
    const std::vector<const RMPathRegion*> neighbours = {nullptr, nullptr, c.get(), d.get(), nullptr, nullptr};
    for (uint32_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ(neighbours[k], a->GetEdge(k).GetNeighbour()) << "edge " << k;
        EXPECT_EQ(k, a->GetEdge(k).GetIndex());
        EXPECT_EQ(a.get(), a->GetEdge(k).GetRegion());
        EXPECT_EQ(a->GetPoint(k), a->GetEdge(k).GetStart());
    }
    EXPECT_FLOAT_EQ(1.0f, a->GetEdge(2).GetLength()) << "the edges are updated";
    EXPECT_EQ(a.get(), c->GetEdge(3).GetNeighbour()) << "the neighbours' edges back lead to the result";
    EXPECT_EQ(a.get(), d->GetEdge(0).GetNeighbour());
    EXPECT_FLOAT_EQ(1.0f, a->GetCenter().x);
    EXPECT_FLOAT_EQ(0.5f, a->GetCenter().y);
    EXPECT_TRUE(b->GetEdges().empty()) << "left for the caller to delete";
}

// groupA and groupB go in, 0 standing for open ground; flags and group are what A must have after
// the merge.
struct ForestCase
{
    const char* name;
    uint32_t groupA;
    uint32_t groupB;
    uint32_t flags;
    uint32_t group;
};

class RMPathRegionMergeForests : public RMPathRegionMerge, public testing::WithParamInterface<ForestCase>
{
};

TEST_P(RMPathRegionMergeForests, ShouldKeepAForestOnlyWhenBothAreOfOneGroup)
{
    const ForestCase& f = GetParam();
    // 0x04 is the forest bit and 0x01 land, so 5 is a forest on land and 1 is land alone.
    a->SetFlags(f.groupA != 0 ? 5 : 1);
    a->SetForestGroup(f.groupA);
    b->SetFlags(f.groupB != 0 ? 5 : 1);
    b->SetForestGroup(f.groupB);
    ASSERT_TRUE(a->MergeAcross(1));
    EXPECT_EQ(f.flags, a->GetFlags());
    EXPECT_EQ(f.group, a->GetForestGroup());
}

// Two different groups lose both the forest bit and the number, just as forest joined with open
// ground does; either number would be wrong for half of the result.
INSTANTIATE_TEST_SUITE_P(Groups, RMPathRegionMergeForests,
                         testing::Values(ForestCase{"SameForest", 3, 3, 5, 3}, ForestCase{"TwoForests", 3, 4, 1, 0},
                                         ForestCase{"ForestIntoOpenGround", 3, 0, 1, 0},
                                         ForestCase{"OpenGroundIntoForest", 0, 3, 1, 0},
                                         ForestCase{"OpenGround", 0, 0, 1, 0}),
                         [](const testing::TestParamInfo<ForestCase>& info) { return info.param.name; });

TEST_F(RMPathRegionMerge, ShouldRefuseAnEdgeWithoutNeighbourOrWithoutEdgeBack)
{
    EXPECT_FALSE(a->MergeAcross(0));
    // Only C's side is cleared. B's edge 1 still leads to C, so the refusal comes from the missing
    // edge back alone.
    c->SetEdge(3, nullptr);
    EXPECT_FALSE(b->MergeAcross(1)) << "C has no edge back to B";
    // A refused merge must leave the region as it was, corners and links alike.
    EXPECT_EQ(4u, b->GetPointCount());
    EXPECT_EQ(c.get(), b->GetEdge(1).GetNeighbour());
}

TEST_F(RMPathRegionMerge, ShouldCutAlongTheDiagonalIntoTwoRegionsSharingIt)
{
    // B keeps the corners from the lower index to the higher, and the part takes the others round
    // past the last one: B has 0, 1, 2 and the part 2, 3, 0. Naming the higher corner first does
    // not swap the two.
    const std::unique_ptr<RMPathRegion> part = b->SplitAlong(2, 0);
    ASSERT_NE(nullptr, part);
    EXPECT_EQ((std::vector<VX5Vector>{{1, 0}, {2, 0}, {2, 1}}), b->GetOutline());
    EXPECT_EQ((std::vector<VX5Vector>{{2, 1}, {1, 1}, {1, 0}}), part->GetOutline());
    EXPECT_EQ(b->GetID(), part->GetID());
    // The diagonal closes both triangles, running from the last corner to the first, so it is edge
    // 2 on either side.
    EXPECT_EQ(part.get(), b->GetEdge(2).GetNeighbour()) << "the diagonal, both ways";
    EXPECT_EQ(b.get(), part->GetEdge(2).GetNeighbour());
    EXPECT_EQ(c.get(), b->GetEdge(1).GetNeighbour());
    EXPECT_EQ(d.get(), part->GetEdge(0).GetNeighbour());
    EXPECT_EQ(a.get(), part->GetEdge(1).GetNeighbour());
    EXPECT_EQ(part.get(), d->GetEdge(0).GetNeighbour()) << "the edges that went over are led to from outside";
    EXPECT_EQ(part.get(), a->GetEdge(1).GetNeighbour());
    EXPECT_EQ(b.get(), c->GetEdge(3).GetNeighbour());
    EXPECT_FLOAT_EQ(0.5f, b->GetArea());
    EXPECT_FLOAT_EQ(0.5f, part->GetArea());
    // A triangle's centroid is the mean of its corners: (1 + 2 + 2) / 3 and (0 + 0 + 1) / 3.
    EXPECT_NEAR(5.0f / 3.0f, b->GetCenter().x, 1e-5f);
    EXPECT_NEAR(1.0f / 3.0f, b->GetCenter().y, 1e-5f);

    // Joined again across the diagonal, the square is whole.
    ASSERT_TRUE(b->MergeAcross(2));
    EXPECT_EQ((std::vector<VX5Vector>{{1, 0}, {2, 0}, {2, 1}, {1, 1}}), b->GetOutline());
    EXPECT_EQ(b.get(), d->GetEdge(0).GetNeighbour());
    EXPECT_EQ(b.get(), a->GetEdge(1).GetNeighbour());
}

TEST_F(RMPathRegionMerge, ShouldHoldThePointsOfItsNewCornersAfterAMergeAndACut)
{
    ASSERT_TRUE(a->MergeAcross(1));
    EXPECT_TRUE(a->ContainsPoint(VX5Vector(1.5f, 0.5f))) << "the neighbour's ground joined";
    EXPECT_FALSE(b->ContainsPoint(VX5Vector(1.5f, 0.5f))) << "the neighbour is left without corners";

    // Corners 1 and 4 are (1, 0) and (1, 1), the ends of the edge that was merged away. A keeps
    // corners 1 to 4, which is the ground B had, and the part gets the square A started with.
    const std::unique_ptr<RMPathRegion> part = a->SplitAlong(1, 4);
    ASSERT_NE(nullptr, part);
    EXPECT_TRUE(part->ContainsPoint(VX5Vector(0.5f, 0.5f)));
    EXPECT_FALSE(part->ContainsPoint(VX5Vector(1.5f, 0.5f)));
    EXPECT_TRUE(a->ContainsPoint(VX5Vector(1.5f, 0.5f)));
    EXPECT_FALSE(a->ContainsPoint(VX5Vector(0.5f, 0.5f)));
}

TEST_F(RMPathRegionMerge, ShouldMakeNothingOfAPartWithTwoCornersOrFewer)
{
    // Corners 0 and 1, and 3 and 0 round the end, bound a single edge, which would leave a part of
    // two corners. 1 and 1 are one corner, and so are 2 and 6, as 6 mod 4 is 2.
    for (const auto& [first, second] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 1}, {3, 0}, {2, 6}})
    {
        EXPECT_EQ(nullptr, b->SplitAlong(first, second)) << first << " " << second;
        EXPECT_EQ(4u, b->GetPointCount());
    }
    std::unique_ptr<RMPathRegion> triangle = std::make_unique<RMPathRegion>(nullptr, 9);
    triangle->SetOutline({VX5Vector(0, 0), VX5Vector(1, 0), VX5Vector(0, 1)});
    EXPECT_EQ(nullptr, triangle->SplitAlong(0, 2));
    // Without corners there is no count to take the indexes modulo, so this has to be caught
    // before the division.
    EXPECT_EQ(nullptr, RMPathRegion().SplitAlong(0, 2));
    // Corners taken modulo the count: 5 and 7 are 1 and 3.
    EXPECT_NE(nullptr, b->SplitAlong(5, 7));
    EXPECT_EQ((std::vector<VX5Vector>{{2, 0}, {2, 1}, {1, 1}}), b->GetOutline());
}
} // namespace
