// Tests of the quad tree's area walk: the reached nodes breadth first, the strict centre tests, the
// entries yielded untested, and a start on the first node with entries or at the end at once.
#include "vx5/types/VX5QuadTreeAreaWalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Box
{
    VX5QuadTreeRect rect;
};
using Tree = VX5QuadTree<Box, 1>;

VX5QuadTreeRect Around(float u, float v, float half)
{
    return VX5QuadTreeRect{u - half, v - half, u + half, v + half};
}

// The boxes an area walk yields, in its order.
std::vector<Box*> WalkArea(const Tree& tree, const VX5QuadTreeRect& area)
{
    std::vector<Box*> yielded;
    for (auto walk = VX5BeginArea(tree, area); !walk.AtEnd(); walk.Next())
        yielded.push_back(walk.GetEntry().object);
    return yielded;
}

// A tree over (0, 0)-(2000, 2000) with one box at the root and one in each quadrant's corner; the
// low-low quadrant holds two, so it splits once more.
class RMQuadTreeAreaWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        for (Box* box : {&root, &low, &lowDeep, &highLow, &lowHigh, &high})
            tree.Insert(box->rect, box);
    }

    Tree tree{VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f}};
    Box root{VX5QuadTreeRect{990.0f, 990.0f, 1010.0f, 1010.0f}};
    Box low{Around(100.0f, 100.0f, 1.0f)};
    Box lowDeep{Around(900.0f, 900.0f, 1.0f)};
    Box highLow{Around(1900.0f, 100.0f, 1.0f)};
    Box lowHigh{Around(100.0f, 1900.0f, 1.0f)};
    Box high{Around(1900.0f, 1900.0f, 1.0f)};
};

TEST_F(RMQuadTreeAreaWalk, ShouldVisitTheNodesTheAreaReachesBreadthFirstWithoutTestingEntries)
{
    // The whole square: the root, its three leaf quadrants, then the split quadrant's children.
    EXPECT_EQ((std::vector<Box*>{&root, &highLow, &lowHigh, &high, &low, &lowDeep}),
              WalkArea(tree, VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f}));
    // Wholly on the low side of the root's centre: the root and child 0 only, and of child 0's
    // children the one the area reaches; the root's box is yielded though the area misses it.
    EXPECT_EQ((std::vector<Box*>{&root, &low}), WalkArea(tree, VX5QuadTreeRect{50.0f, 50.0f, 150.0f, 150.0f}));
}

TEST_F(RMQuadTreeAreaWalk, ShouldTestTheCentresStrictly)
{
    // A minimum on the centre lines reaches only the high children.
    EXPECT_EQ((std::vector<Box*>{&root, &high}), WalkArea(tree, VX5QuadTreeRect{1000.0f, 1000.0f, 2000.0f, 2000.0f}));
    // A maximum on them only the low one.
    EXPECT_EQ((std::vector<Box*>{&root, &low, &lowDeep}), WalkArea(tree, VX5QuadTreeRect{0.0f, 0.0f, 1000.0f, 1000.0f}));
}

TEST_F(RMQuadTreeAreaWalk, ShouldYieldEveryEntryOfANodeInItsOrder)
{
    // The root keeps every box that straddles its centre lines.
    Box second{VX5QuadTreeRect{995.0f, 995.0f, 1005.0f, 1005.0f}};
    tree.Insert(second.rect, &second);
    EXPECT_EQ((std::vector<Box*>{&root, &second, &high}),
              WalkArea(tree, VX5QuadTreeRect{1000.0f, 1000.0f, 2000.0f, 2000.0f}));
}

TEST(RMQuadTreeAreaWalkStart, ShouldStartOnTheFirstPendingNodeWithEntriesOrBeTheEndAtOnce)
{
    Tree empty(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    auto none = VX5BeginArea(empty, VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    EXPECT_TRUE(none.AtEnd());
    EXPECT_TRUE(none.Next().AtEnd());
    // Two boxes part into children 1 and 3 and leave the root without entries.
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    Box a{Around(1900.0f, 100.0f, 1.0f)};
    Box b{Around(1900.0f, 1900.0f, 1.0f)};
    tree.Insert(a.rect, &a);
    tree.Insert(b.rect, &b);
    ASSERT_TRUE(tree.GetRoot().GetEntries().empty());
    const auto first = VX5BeginArea(tree, VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    ASSERT_FALSE(first.AtEnd());
    EXPECT_EQ(&a, first.GetEntry().object);
    // An area that reaches neither child ends at once.
    EXPECT_TRUE(VX5BeginArea(tree, VX5QuadTreeRect{0.0f, 0.0f, 900.0f, 900.0f}).AtEnd());
}
} // namespace
