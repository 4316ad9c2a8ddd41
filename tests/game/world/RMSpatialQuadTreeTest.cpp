// Tests of the region quad tree the object registers keep: placement by strict centre tests, the
// split limit, the area query against a brute-force scan, its capacity, removal and the area
// iterator's node step.
#include "vx5/types/VX5QuadTree.h"

#include "vx5/VX5Random.h"
#include "vx5/types/VX5Vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace
{
struct TestPlane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

// An object with its rectangle; the plane filter drops it when told to.
struct Box
{
    VX5QuadTreeRect rect;
    bool outside = false;
    bool IsOutsidePlanes(const TestPlane*, uint32_t) const { return outside; }
};

using Tree = VX5QuadTree<Box, 1>;
constexpr TestPlane AnyPlane{};

VX5QuadTreeRect Around(float u, float v, float half)
{
    return VX5QuadTreeRect{u - half, v - half, u + half, v + half};
}

// Every box of the nodes that a query of the area visits, by the tree's own culling rule.
void CollectVisited(const Tree::Node& node, const VX5QuadTreeRect& area, std::vector<Box*>& out)
{
    for (const Tree::Entry& entry : node.GetEntries())
        out.push_back(entry.object);
    if (!node.HasChildren())
        return;
    const bool low[2] = {area.umin < node.GetCentreU(), area.vmin < node.GetCentreV()};
    const bool high[2] = {area.umax > node.GetCentreU(), area.vmax > node.GetCentreV()};
    for (uint32_t child = 0; child < 4; ++child)
    {
        const bool uSide = (child & 1) ? high[0] : low[0];
        const bool vSide = (child & 2) ? high[1] : low[1];
        if (uSide && vSide)
            CollectVisited(*node.GetChild(child), area, out);
    }
}

bool Overlaps(const VX5QuadTreeRect& a, const VX5QuadTreeRect& b)
{
    return a.umin <= b.umax && b.umin <= a.umax && a.vmin <= b.vmax && b.vmin <= a.vmax;
}

float RandomIn(VX5Random& random, float low, float high)
{
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max);
}

// A rectangle somewhere on the world square; one in four sits on a centre line of the root or of
// a child of it.
VX5QuadTreeRect RandomRect(VX5Random& random, float maxSize)
{
    const float size = RandomIn(random, 0.0f, maxSize);
    float u = RandomIn(random, 0.0f, 2000.0f - size);
    const float v = RandomIn(random, 0.0f, 2000.0f - size);
    if (random.Next() % 4 == 0)
        u = static_cast<float>(500 * (random.Next() % 4 + 1)) - size * 0.5f;
    return VX5QuadTreeRect{u, v, u + size, v + RandomIn(random, 0.0f, maxSize)};
}

uint32_t Depth(const Tree::Node& node)
{
    uint32_t deepest = 0;
    for (uint32_t child = 0; child < 4 && node.HasChildren(); ++child)
        deepest = std::max(deepest, Depth(*node.GetChild(child)));
    return deepest + 1;
}

const Tree::Node* FindNodeOf(const Tree::Node& node, const Box* box)
{
    for (const Tree::Entry& entry : node.GetEntries())
        if (entry.object == box)
            return &node;
    for (uint32_t child = 0; child < 4 && node.HasChildren(); ++child)
        if (const Tree::Node* found = FindNodeOf(*node.GetChild(child), box))
            return found;
    return nullptr;
}

float Width(const Tree::Node& node)
{
    return node.GetBounds().umax - node.GetBounds().umin;
}
} // namespace

TEST(RMSpatialQuadTree, ShouldStartOverTheCentredSquare)
{
    const Tree tree;
    EXPECT_EQ((VX5QuadTreeRect{-1000.0f, -1000.0f, 1000.0f, 1000.0f}), tree.GetRoot().GetBounds());
    EXPECT_EQ(0.0f, tree.GetRoot().GetCentreU());
    EXPECT_EQ(0.0f, tree.GetRoot().GetCentreV());
}

TEST(RMSpatialQuadTree, ShouldKeepTheFirstEntryUntilASecondSplitsTheNodeAndThenPushItDown)
{
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    Box first{Around(100.0f, 100.0f, 1.0f)};
    Box second{Around(1500.0f, 100.0f, 1.0f)};
    tree.Insert(first.rect, &first);
    EXPECT_EQ(&tree.GetRoot(), FindNodeOf(tree.GetRoot(), &first));
    EXPECT_FALSE(tree.GetRoot().HasChildren());

    tree.Insert(second.rect, &second);
    ASSERT_TRUE(tree.GetRoot().HasChildren());
    EXPECT_TRUE(tree.GetRoot().GetEntries().empty());
    EXPECT_EQ(tree.GetRoot().GetChild(0), FindNodeOf(tree.GetRoot(), &first));
    // High u, low v.
    EXPECT_EQ(tree.GetRoot().GetChild(1), FindNodeOf(tree.GetRoot(), &second));
    EXPECT_EQ((VX5QuadTreeRect{1000.0f, 0.0f, 2000.0f, 1000.0f}), tree.GetRoot().GetChild(1)->GetBounds());
    EXPECT_EQ((VX5QuadTreeRect{0.0f, 1000.0f, 1000.0f, 2000.0f}), tree.GetRoot().GetChild(2)->GetBounds());
}

TEST(RMSpatialQuadTree, ShouldKeepARectangleTouchingACentreLineAtTheNodeAndNotVisitPastAnAreaOnIt)
{
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    Box seed{Around(100.0f, 100.0f, 1.0f)};
    Box touching{VX5QuadTreeRect{990.0f, 100.0f, 1000.0f, 110.0f}};
    Box beyond{Around(1500.0f, 100.0f, 1.0f)};
    for (Box* box : {&seed, &touching, &beyond})
        tree.Insert(box->rect, box);
    EXPECT_EQ(&tree.GetRoot(), FindNodeOf(tree.GetRoot(), &touching));

    // An area whose umax lies on the root's centre does not reach the high-u children.
    std::vector<Box*> found;
    tree.Query(VX5QuadTreeRect{0.0f, 0.0f, 1000.0f, 500.0f}, &AnyPlane, 0, found);
    EXPECT_EQ((std::vector<Box*>{&touching, &seed}), found);
}

TEST(RMSpatialQuadTree, ShouldNeverSplitTheSmallestNodesOfTheRegisterTree)
{
    struct DepthCase
    {
        VX5Vector a;
        VX5Vector b;
        float nodeWidth;
        bool split;
    };
    // Both points inside one 1.953125 square: the node holds both. Points that only a 3.90625
    // node's split separates: that node has children.
    const DepthCase cases[] = {
        {VX5Vector(0.5f, 0.5f), VX5Vector(1.5f, 1.5f), 1.953125f, false},
        {VX5Vector(0.5f, 0.5f), VX5Vector(3.0f, 3.0f), 3.90625f, true},
    };
    for (const DepthCase& c : cases)
    {
        Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
        Box a{Around(c.a.x, c.a.y, 0.01f)};
        Box b{Around(c.b.x, c.b.y, 0.01f)};
        Box more[5];
        tree.Insert(a.rect, &a);
        tree.Insert(b.rect, &b);
        for (Box& box : more)
        {
            if (c.split)
                break;
            box.rect = Around(1.0f, 1.0f, 0.01f);
            tree.Insert(box.rect, &box);
        }
        const Tree::Node* shared = FindNodeOf(tree.GetRoot(), &a);
        ASSERT_NE(nullptr, shared);
        if (c.split)
        {
            // The parent of a's node is the node that the two points made split.
            EXPECT_EQ(c.nodeWidth / 2.0f, Width(*shared));
            EXPECT_NE(shared, FindNodeOf(tree.GetRoot(), &b));
        }
        else
        {
            EXPECT_EQ(c.nodeWidth, Width(*shared));
            EXPECT_FALSE(shared->HasChildren());
            EXPECT_EQ(7u, shared->GetEntries().size());
            EXPECT_EQ(11u, Depth(tree.GetRoot()));
        }
    }
}

TEST(RMSpatialQuadTree, ShouldFindWhatABruteForceScanFindsInDepthFirstOrder)
{
    VX5Random random(1234);
    for (uint32_t round = 0; round < 20; ++round)
    {
        Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
        std::deque<Box> boxes;
        for (uint32_t i = 0; i < 300; ++i)
        {
            boxes.push_back(Box{RandomRect(random, round % 2 == 0 ? 5.0f : 80.0f)});
            boxes.back().outside = random.Next() % 7 == 0;
            tree.Insert(boxes.back().rect, &boxes.back());
        }
        for (uint32_t q = 0; q < 10; ++q)
        {
            const VX5QuadTreeRect area = RandomRect(random, 600.0f);
            std::vector<Box*> grown;
            tree.Query(area, &AnyPlane, 1, grown);
            std::vector<Box*> fixed(boxes.size());
            bool full = true;
            fixed.resize(tree.Query(area, &AnyPlane, 1, fixed.data(), static_cast<uint32_t>(fixed.size()), full));
            EXPECT_FALSE(full);
            EXPECT_EQ(grown, fixed);

            // Exactly the boxes of the visited nodes that pass the filter, in walk order.
            std::vector<Box*> visited;
            CollectVisited(tree.GetRoot(), area, visited);
            std::erase_if(visited, [](const Box* box) { return box->outside; });
            EXPECT_EQ(visited, grown);
            // And never less than what overlaps the area.
            const std::set<Box*> found(grown.begin(), grown.end());
            EXPECT_EQ(found.size(), grown.size());
            for (Box& box : boxes)
            {
                if (!box.outside && Overlaps(box.rect, area))
                {
                    EXPECT_TRUE(found.count(&box) == 1) << "box " << box.rect.umin << "," << box.rect.vmin;
                }
            }
        }
    }
}

TEST(RMSpatialQuadTree, ShouldStopAtItsCapacityAndSayThatItDid)
{
    Tree tree;
    Box boxes[4];
    for (uint32_t i = 0; i < 4; ++i)
    {
        boxes[i].rect = Around(10.0f + 100.0f * static_cast<float>(i), 10.0f, 1.0f);
        tree.Insert(boxes[i].rect, &boxes[i]);
    }
    Box* out[4] = {};
    bool full = true;
    const VX5QuadTreeRect area{0.0f, 0.0f, 500.0f, 500.0f};
    EXPECT_EQ(4u, tree.Query(area, &AnyPlane, 0, out, 4, full));
    EXPECT_FALSE(full);
    full = false;
    EXPECT_EQ(3u, tree.Query(area, &AnyPlane, 0, out, 3, full));
    EXPECT_TRUE(full);
    // Filtered candidates do not use up the room.
    boxes[0].outside = true;
    EXPECT_EQ(3u, tree.Query(area, &AnyPlane, 1, out, 3, full));
    EXPECT_FALSE(full);
}

TEST(RMSpatialQuadTree, ShouldLeaveNoPointerBehindWhenAnObjectIsRemoved)
{
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    std::deque<Box> boxes;
    VX5Random random(77);
    for (uint32_t i = 0; i < 100; ++i)
    {
        boxes.push_back(Box{RandomRect(random, 20.0f)});
        tree.Insert(boxes.back().rect, &boxes.back());
    }
    const VX5QuadTreeRect world{0.0f, 0.0f, 2000.0f, 2000.0f};
    for (uint32_t i = 0; i < boxes.size(); i += 3)
        EXPECT_TRUE(tree.Remove(boxes[i].rect, &boxes[i]));
    // A wrong rectangle still finds the object, by searching the whole tree.
    EXPECT_TRUE(tree.Remove(world, &boxes[1]));
    EXPECT_FALSE(tree.Remove(boxes[1].rect, &boxes[1]));
    std::vector<Box*> found;
    tree.Query(world, &AnyPlane, 0, found);
    EXPECT_EQ(100u - 34u - 1u, found.size());
    for (uint32_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(i % 3 != 0 && i != 1, std::count(found.begin(), found.end(), &boxes[i]) == 1) << i;
}

TEST(RMSpatialQuadTree, ShouldStepTheIteratorThroughTheReachedNodesBreadthFirst)
{
    Tree tree(VX5QuadTreeRect{0.0f, 0.0f, 2000.0f, 2000.0f});
    Box straddling{VX5QuadTreeRect{990.0f, 990.0f, 1010.0f, 1010.0f}};
    Box lowLow{Around(100.0f, 100.0f, 1.0f)};
    Box deep{Around(10.0f, 10.0f, 1.0f)};
    Box highHigh{Around(1900.0f, 1900.0f, 1.0f)};
    for (Box* box : {&lowLow, &straddling, &deep, &highHigh})
        tree.Insert(box->rect, box);
    const VX5QuadTreeRect area{0.0f, 0.0f, 2000.0f, 2000.0f};

    Tree::iterator walk(tree.GetRoot(), area);
    std::vector<Box*> firsts;
    for (; !walk.AtEnd(); walk.NextNode())
        firsts.push_back(walk.GetEntry().object);
    // The root, then its children: high-high comes before the deeper nodes below low-low, where
    // the two boxes were parted into children 0 and 3 of one node.
    EXPECT_EQ((std::vector<Box*>{&straddling, &highHigh, &deep, &lowLow}), firsts);

    EXPECT_EQ(Tree::iterator(), walk);
    const Tree::iterator a(tree.GetRoot(), area);
    const Tree::iterator b(tree.GetRoot(), area);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Tree::iterator(tree.GetRoot(), VX5QuadTreeRect{0.0f, 0.0f, 1999.0f, 2000.0f}));
    Tree::iterator stepped(tree.GetRoot(), area);
    stepped.NextNode();
    EXPECT_FALSE(a == stepped);
}
