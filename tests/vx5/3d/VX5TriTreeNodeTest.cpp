// Tests of the triangle-tree nodes: splits, forced splits, joins across patch edges and the pool.
#include "vx5/3d/VX5TriTreeNode.h"

#include "support/TerrainPatchTestSupport.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TriTreeNodePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Two flat patches of 9 x 9 samples side by side: left at (0, 0), right at (1, 0).
class VX5TriTreeNodeTest : public testing::Test
{
protected:
    VX5TriTreeNodeTest()
    {
        for (VX5EntityTerrainPatchType* type : {&leftType, &rightType})
        {
            type->SetGrid(SmallGrid(9, 9));
            type->SetHeights(std::vector<int32_t>(81, 0), 9, 9);
            type->SetSplat(std::vector<uint8_t>(81, 0));
        }
    }

    // Splits the node and its descendants down to that many levels.
    static void SplitDown(VX5TriTreeNode& node, int levels)
    {
        if (levels == 0)
            return;
        ASSERT_TRUE(node.Split());
        SplitDown(*node.leftChild, levels - 1);
        SplitDown(*node.rightChild, levels - 1);
    }

    VX5EntityTerrainPatchType leftType{nullptr, nullptr};
    VX5EntityTerrainPatchType rightType{nullptr, nullptr};
    VX5EntityTerrainPatch left{&leftType};
    VX5EntityTerrainPatch right{&rightType};
};

TEST_F(VX5TriTreeNodeTest, ShouldSplitATriangleWithoutABaseNeighbourAlone)
{
    VX5TriTreeNode& root = left.GetBaseLeft();
    root.baseNeighbour = nullptr;
    left.GetBaseRight().baseNeighbour = nullptr;
    ASSERT_TRUE(root.Split());
    ASSERT_TRUE(root.HasChildren());
    EXPECT_EQ(root.rightChild, root.leftChild->leftNeighbour);
    EXPECT_EQ(root.leftChild, root.rightChild->rightNeighbour);
    EXPECT_EQ(nullptr, root.leftChild->rightNeighbour);
    EXPECT_EQ(nullptr, root.rightChild->leftNeighbour);
    EXPECT_EQ(&left, root.leftChild->owner);
    EXPECT_FALSE(left.GetBaseRight().HasChildren());
    left.ResetTrees(false);
}

TEST_F(VX5TriTreeNodeTest, ShouldSplitADiamondTogetherAndCrossLinkTheChildren)
{
    VX5TriTreeNode& a = left.GetBaseLeft();
    VX5TriTreeNode& b = left.GetBaseRight();
    ASSERT_TRUE(a.Split());
    ASSERT_TRUE(b.HasChildren());
    EXPECT_EQ(b.rightChild, a.leftChild->rightNeighbour);
    EXPECT_EQ(b.leftChild, a.rightChild->leftNeighbour);
    EXPECT_EQ(a.rightChild, b.leftChild->rightNeighbour);
    EXPECT_EQ(a.leftChild, b.rightChild->leftNeighbour);
    EXPECT_TRUE(left.IsMeshDirty());
}

TEST_F(VX5TriTreeNodeTest, ShouldForceTheNeighboursSplitToStayConforming)
{
    VX5TriTreeNode& a = left.GetBaseLeft();
    ASSERT_TRUE(a.Split());
    // A grandchild's hypotenuse lies on a child of the other root, which must split first.
    VX5TriTreeNode* grandchild = a.leftChild;
    ASSERT_TRUE(grandchild->Split());
    VX5TriTreeNode* deeper = grandchild->leftChild;
    ASSERT_TRUE(deeper->Split());
    left.RenderTrees();
    // No point of the mesh lies inside another triangle's edge: the mesh renders and its
    // triangles have no vertex of another on their hypotenuses (checked through the area).
    double area = 0.0;
    for (size_t t = 0; t < left.GetIndices().size(); t += 3)
    {
        uint32_t p[3][2];
        for (int k = 0; k < 3; ++k)
            left.KeyToPoint(left.GetVertexKeys()[left.GetIndices()[t + k]], p[k][0], p[k][1]);
        area += std::abs((double(p[1][0]) - p[0][0]) * (double(p[2][1]) - p[0][1]) -
                         (double(p[1][1]) - p[0][1]) * (double(p[2][0]) - p[0][0])) /
                2.0;
    }
    EXPECT_DOUBLE_EQ(64.0, area);
    EXPECT_GT(left.GetIndexCount(), 3u * 6u);
    // Every vertex on a triangle's hypotenuse (other than its corners) would be a crack.
    const std::vector<uint16_t>& keys = left.GetVertexKeys();
    for (size_t t = 0; t < left.GetIndices().size(); t += 3)
    {
        uint32_t l[2];
        uint32_t r[2];
        left.KeyToPoint(keys[left.GetIndices()[t]], l[0], l[1]);
        left.KeyToPoint(keys[left.GetIndices()[t + 2]], r[0], r[1]);
        for (const uint16_t key : keys)
        {
            uint32_t q[2];
            left.KeyToPoint(key, q[0], q[1]);
            const bool corner = (q[0] == l[0] && q[1] == l[1]) || (q[0] == r[0] && q[1] == r[1]);
            const double cross = (double(r[0]) - l[0]) * (double(q[1]) - l[1]) - (double(r[1]) - l[1]) * (double(q[0]) - l[0]);
            const bool between = std::min(l[0], r[0]) <= q[0] && q[0] <= std::max(l[0], r[0]) &&
                                 std::min(l[1], r[1]) <= q[1] && q[1] <= std::max(l[1], r[1]);
            EXPECT_FALSE(!corner && cross == 0.0 && between) << "a vertex on a hypotenuse";
        }
    }
}

TEST_F(VX5TriTreeNodeTest, ShouldGiveFreedNodesBackToThePool)
{
    VX5TriTreeNodePool::Fill(10);
    const size_t before = VX5TriTreeNodePool::GetFreeCount();
    ASSERT_TRUE(left.GetBaseLeft().Split());
    EXPECT_EQ(before - 4, VX5TriTreeNodePool::GetFreeCount());
    left.ResetTrees(false);
    EXPECT_EQ(before, VX5TriTreeNodePool::GetFreeCount());
    EXPECT_FALSE(left.IsVisible());
    EXPECT_EQ(&left.GetBaseRight(), left.GetBaseLeft().baseNeighbour);
    VX5TriTreeNodePool::Release();
    EXPECT_EQ(0u, VX5TriTreeNodePool::GetFreeCount());
    const uint32_t extra = VX5TriTreeNodePool::GetExtraAllocations();
    VX5TriTreeNodePool::Free(VX5TriTreeNodePool::Allocate());
    EXPECT_EQ(extra + 1, VX5TriTreeNodePool::GetExtraAllocations());
}

// An engine held by a static object made before the pool's first use empties the pool while the
// statics are torn down; the pool must still be there.
TEST(VX5TriTreeNodePoolDeathTest, ShouldOutliveAStaticObjectThatReleasesItAtExit)
{
    struct ReleasesAtExit
    {
        ~ReleasesAtExit() { VX5TriTreeNodePool::Release(); }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ReleasesAtExit holder;
            VX5TriTreeNodePool::Fill(4);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

// The first patch lies on the side of the second that the case names; the first's root facing the
// edge is split four levels down before the second joins it.
struct JoinCase
{
    VX5EntityTerrainPatch::Side firstSide;
    bool alongU; // the shared edge runs along u (a row) rather than along v (a column)
};

class VX5TriTreeNodeJoins : public VX5TriTreeNodeTest, public testing::WithParamInterface<JoinCase>
{
protected:
    // The indices along the shared edge of the points the patch's mesh has on line k.
    static std::set<uint32_t> EdgePoints(VX5EntityTerrainPatch& patch, bool alongU, uint32_t k)
    {
        patch.RenderTrees();
        std::set<uint32_t> points;
        for (const uint16_t key : patch.GetVertexKeys())
        {
            uint32_t i = 0;
            uint32_t j = 0;
            patch.KeyToPoint(key, i, j);
            if ((alongU ? j : i) == k)
                points.insert(alongU ? i : j);
        }
        return points;
    }
};

TEST_P(VX5TriTreeNodeJoins, ShouldJoinTheSplitsOfTwoPatchesAcrossTheirSharedEdge)
{
    using Side = VX5EntityTerrainPatch::Side;
    const Side first = GetParam().firstSide;
    const Side second = static_cast<Side>((first + 2) % 4);
    // left is the first patch, right the second; the first's root on the edge is its baseRight
    // when the second lies right of or above it.
    const bool firstBelowOrLeft = first == VX5EntityTerrainPatch::Left || first == VX5EntityTerrainPatch::Down;
    SplitDown(firstBelowOrLeft ? left.GetBaseRight() : left.GetBaseLeft(), 4);
    const uint32_t firstLine = firstBelowOrLeft ? 8 : 0;
    const std::set<uint32_t> before = EdgePoints(left, GetParam().alongU, firstLine);
    ASSERT_EQ((std::set<uint32_t>{0, 2, 4, 6, 8}), before);
    right.SetNeighbour(first, &left);
    left.SetNeighbour(second, &right);
    right.JoinTrees();
    EXPECT_EQ(before, EdgePoints(right, GetParam().alongU, 8 - firstLine));
    EXPECT_EQ(before, EdgePoints(left, GetParam().alongU, firstLine)) << "the first side stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Sides, VX5TriTreeNodeJoins,
                         testing::Values(JoinCase{VX5EntityTerrainPatch::Left, false},
                                         JoinCase{VX5EntityTerrainPatch::Right, false},
                                         JoinCase{VX5EntityTerrainPatch::Down, true},
                                         JoinCase{VX5EntityTerrainPatch::Up, true}));

TEST_F(VX5TriTreeNodeTest, ShouldClearTheNeighboursLinksWhenAPatchGoes)
{
    auto going = std::make_unique<VX5EntityTerrainPatch>(&rightType);
    left.SetNeighbour(VX5EntityTerrainPatch::Right, going.get());
    going->SetNeighbour(VX5EntityTerrainPatch::Left, &left);
    going->JoinTrees();
    ASSERT_TRUE(going->GetBaseLeft().Split());
    // The child along the shared edge forces the left patch's root facing it to split.
    ASSERT_TRUE(going->GetBaseLeft().leftChild->Split());
    ASSERT_TRUE(left.GetBaseRight().HasChildren()) << "the split crosses the edge";
    VX5TriTreeNode* facing = left.GetBaseRight().leftChild;
    ASSERT_TRUE(facing->HasChildren());
    ASSERT_NE(nullptr, facing->baseNeighbour);
    going.reset();
    EXPECT_EQ(nullptr, left.GetNeighbour(VX5EntityTerrainPatch::Right));
    EXPECT_EQ(nullptr, facing->baseNeighbour);
    EXPECT_EQ(nullptr, facing->leftChild->rightNeighbour);
    EXPECT_EQ(nullptr, facing->rightChild->leftNeighbour);
}
} // namespace
