// Tests of VX5LooseQuadTree: refusals, placement and splitting, boxes, removal, clearing and the rectangle query.
#include "vx5/types/VX5LooseQuadTree.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Tree = VX5LooseQuadTree;
using Node = VX5LooseQuadTree::Node;

const std::wstring NotInsideText = L"Cannot insert object into loose quad tree. Point is not inside head node.";
const std::wstring TooBigText = L"Object is too big to be inserted into loose quad tree node.";
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Stand-ins for the objects that the tree stores.
struct Item
{
    int id = 0;
};
Item g_items[64];
void* ObjectOf(int id)
{
    return &g_items[id];
}

// Calls visit for every node, parents before children.
void VisitNodes(const Node& node, const std::function<void(const Node&)>& visit)
{
    visit(node);
    for (uint32_t i = 0; i < 4; ++i)
        if (const Node* child = node.GetChild(i))
            VisitNodes(*child, visit);
}

size_t CountEntries(const Tree& tree)
{
    size_t count = 0;
    VisitNodes(tree.GetRoot(), [&count](const Node& node) { count += node.GetEntries().size(); });
    return count;
}

bool Holds(const Node* node, const void* object)
{
    if (!node)
        return false;
    for (const VX5LooseQuadTree::Entry& entry : node->GetEntries())
        if (entry.object == object)
            return true;
    return false;
}

std::wstring MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(nothing raised)";
}
} // namespace

TEST(VX5LooseQuadTree, ShouldBuildTheRootSquareAndItsLooseBounds)
{
    const Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    const Node& root = tree.GetRoot();
    EXPECT_FLOAT_EQ(1000.0f, root.GetCentreX());
    EXPECT_FLOAT_EQ(1000.0f, root.GetCentreY());
    EXPECT_FLOAT_EQ(1000.0f, root.GetHalfWidth());
    EXPECT_FLOAT_EQ(-1000.0f, root.GetLooseBounds().minX);
    EXPECT_FLOAT_EQ(-1000.0f, root.GetLooseBounds().minY);
    EXPECT_FLOAT_EQ(3000.0f, root.GetLooseBounds().maxX);
    EXPECT_FLOAT_EQ(3000.0f, root.GetLooseBounds().maxY);
    EXPECT_FALSE(root.HasChildren());
    EXPECT_TRUE(root.GetEntries().empty());
}

TEST(VX5LooseQuadTree, ShouldTakeOnlyTheWidthOfARectangleAsTheHalfWidth)
{
    const Tree tree(0.0f, 0.0f, 100.0f, 40.0f);
    EXPECT_FLOAT_EQ(50.0f, tree.GetRoot().GetHalfWidth());
    EXPECT_FLOAT_EQ(20.0f, tree.GetRoot().GetCentreY());
    EXPECT_FLOAT_EQ(90.0f, tree.GetRoot().GetLooseBounds().maxY);
}

TEST(VX5LooseQuadTree, ShouldRefuseBoundsThatAreNotFinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(Tree(0.0f, 0.0f, inf, 10.0f), VX5Exception);
    EXPECT_THROW(Tree(NaN, 0.0f, 10.0f, 10.0f), VX5Exception);
    EXPECT_THROW(Tree(-3e38f, 0.0f, 3e38f, 10.0f), VX5Exception);
}

struct RefusedPointCase
{
    const char* name;
    float x;
    float y;
};

class VX5LooseQuadTreeRefusedPoint : public testing::TestWithParam<RefusedPointCase>
{
};

TEST_P(VX5LooseQuadTreeRefusedPoint, ShouldRefuseAPointNotStrictlyInsideTheRootAndChangeNothing)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(500.0f, 500.0f), 1.0f, ObjectOf(1));
    const RefusedPointCase& c = GetParam();
    EXPECT_EQ(NotInsideText, MessageOf([&] { tree.Insert(VX5Vector(c.x, c.y), 1.0f, ObjectOf(2)); }));
    EXPECT_FALSE(tree.GetRoot().HasChildren());
    ASSERT_EQ(1u, tree.GetRoot().GetEntries().size());
    EXPECT_EQ(ObjectOf(1), tree.GetRoot().GetEntries()[0].object);
}

INSTANTIATE_TEST_SUITE_P(Points, VX5LooseQuadTreeRefusedPoint,
                         testing::Values(RefusedPointCase{"OnMinX", 0.0f, 1000.0f},
                                         RefusedPointCase{"OnMaxX", 2000.0f, 1000.0f},
                                         RefusedPointCase{"OnMinY", 1000.0f, 0.0f},
                                         RefusedPointCase{"OnMaxY", 1000.0f, 2000.0f},
                                         RefusedPointCase{"Left", -1.0f, 1000.0f},
                                         RefusedPointCase{"Above", 1000.0f, 2500.0f},
                                         RefusedPointCase{"NaNX", NaN, 1000.0f},
                                         RefusedPointCase{"NaNY", 1000.0f, NaN}),
                         [](const testing::TestParamInfo<RefusedPointCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, ShouldRefuseAnObjectBiggerThanTheRootHalfWidth)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    EXPECT_EQ(TooBigText, MessageOf([&] { tree.Insert(VX5Vector(1000.0f, 1000.0f), 1000.5f, ObjectOf(1)); }));
    EXPECT_EQ(0u, CountEntries(tree));
    // Exactly the half width still fits.
    tree.Insert(VX5Vector(1000.0f, 1000.0f), 1000.0f, ObjectOf(2));
    EXPECT_TRUE(Holds(&tree.GetRoot(), ObjectOf(2)));
}

TEST(VX5LooseQuadTree, ShouldRefuseATooBigObjectInAFullTreeAndChangeNothing)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, ObjectOf(1));
    EXPECT_EQ(TooBigText, MessageOf([&] { tree.Insert(VX5Vector(900.0f, 900.0f), 2000.0f, ObjectOf(2)); }));
    EXPECT_FALSE(tree.GetRoot().HasChildren());
    EXPECT_TRUE(Holds(&tree.GetRoot(), ObjectOf(1)));
}

TEST(VX5LooseQuadTree, ShouldKeepTheFirstObjectInTheEmptyRoot)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 150.0f), 1.0f, ObjectOf(1));
    const Node& root = tree.GetRoot();
    EXPECT_FALSE(root.HasChildren());
    ASSERT_EQ(1u, root.GetEntries().size());
    EXPECT_FLOAT_EQ(100.0f, root.GetEntries()[0].x);
    EXPECT_FLOAT_EQ(150.0f, root.GetEntries()[0].y);
    EXPECT_FLOAT_EQ(1.0f, root.GetEntries()[0].size);
}

struct SplitCase
{
    const char* name;
    float firstSize;
    bool firstMovesDown;
};

class VX5LooseQuadTreeSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(VX5LooseQuadTreeSplit, ShouldSplitOnTheSecondObjectAndMoveTheFirstDownOnlyWhenSmallEnough)
{
    const SplitCase& c = GetParam();
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), c.firstSize, ObjectOf(1));
    tree.Insert(VX5Vector(1500.0f, 1500.0f), 1.0f, ObjectOf(2));
    const Node& root = tree.GetRoot();
    ASSERT_TRUE(root.HasChildren());
    EXPECT_EQ(c.firstMovesDown, Holds(root.GetChild(Tree::LowerLeft), ObjectOf(1)));
    EXPECT_EQ(!c.firstMovesDown, Holds(&root, ObjectOf(1)));
    EXPECT_TRUE(Holds(root.GetChild(Tree::UpperRight), ObjectOf(2)));
    EXPECT_FLOAT_EQ(500.0f, root.GetChild(Tree::LowerLeft)->GetHalfWidth());
}

INSTANTIATE_TEST_SUITE_P(FirstSizes, VX5LooseQuadTreeSplit,
                         testing::Values(SplitCase{"Small", 1.0f, true}, SplitCase{"JustBelowHalf", 499.9f, true},
                                         SplitCase{"Half", 500.0f, false}, SplitCase{"Big", 800.0f, false}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, ShouldBuildTheFourChildrenFromTheQuadrants)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, ObjectOf(1));
    tree.Insert(VX5Vector(1500.0f, 1500.0f), 1.0f, ObjectOf(2));
    struct Expected
    {
        uint32_t index;
        float minX, minY, maxX, maxY;
    };
    const Expected expected[] = {{Tree::LowerLeft, 0, 0, 1000, 1000},
                                 {Tree::LowerRight, 1000, 0, 2000, 1000},
                                 {Tree::UpperLeft, 0, 1000, 1000, 2000},
                                 {Tree::UpperRight, 1000, 1000, 2000, 2000}};
    for (const Expected& e : expected)
    {
        const Node* child = tree.GetRoot().GetChild(e.index);
        ASSERT_NE(nullptr, child);
        EXPECT_FLOAT_EQ(e.minX, child->GetBounds().minX) << e.index;
        EXPECT_FLOAT_EQ(e.minY, child->GetBounds().minY) << e.index;
        EXPECT_FLOAT_EQ(e.maxX, child->GetBounds().maxX) << e.index;
        EXPECT_FLOAT_EQ(e.maxY, child->GetBounds().maxY) << e.index;
        EXPECT_FLOAT_EQ(e.minX - 500.0f, child->GetLooseBounds().minX) << e.index;
        EXPECT_FLOAT_EQ(e.maxY + 500.0f, child->GetLooseBounds().maxY) << e.index;
    }
}

struct SmallRootCase
{
    const char* name;
    float size;
    bool staysInRoot;
};

class VX5LooseQuadTreeSmallRoot : public testing::TestWithParam<SmallRootCase>
{
};

TEST_P(VX5LooseQuadTreeSmallRoot, ShouldKeepObjectsOfHalfTheRootWidthAndPassSmallerOnesDown)
{
    // Root of half width 20 that already holds an entry.
    const SmallRootCase& c = GetParam();
    Tree tree(0.0f, 0.0f, 40.0f, 40.0f);
    tree.Insert(VX5Vector(5.0f, 5.0f), 1.0f, ObjectOf(1));
    tree.Insert(VX5Vector(30.0f, 30.0f), c.size, ObjectOf(2));
    const Node& root = tree.GetRoot();
    EXPECT_EQ(c.staysInRoot, Holds(&root, ObjectOf(2)));
    EXPECT_EQ(!c.staysInRoot, Holds(root.GetChild(Tree::UpperRight), ObjectOf(2)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, VX5LooseQuadTreeSmallRoot,
                         testing::Values(SmallRootCase{"Ten", 10.0f, true}, SmallRootCase{"Twenty", 20.0f, true},
                                         SmallRootCase{"JustBelowTen", 9.99f, false},
                                         SmallRootCase{"Zero", 0.0f, false}),
                         [](const testing::TestParamInfo<SmallRootCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, ShouldKeepEverythingInANodeOfTheMinimumHalfWidth)
{
    for (const float width : {20.0f, 12.0f})
    {
        Tree tree(0.0f, 0.0f, width, width);
        for (int i = 1; i <= 20; ++i)
            tree.Insert(VX5Vector(width * 0.04f * static_cast<float>(i), 1.0f), 0.0f, ObjectOf(i));
        EXPECT_FALSE(tree.GetRoot().HasChildren()) << width;
        EXPECT_EQ(20u, tree.GetRoot().GetEntries().size()) << width;
    }
}

struct ChildCase
{
    const char* name;
    float x;
    float y;
    uint32_t child;
};

class VX5LooseQuadTreeChild : public testing::TestWithParam<ChildCase>
{
};

TEST_P(VX5LooseQuadTreeChild, ShouldSendAnObjectToTheChildItsPointSelects)
{
    const ChildCase& c = GetParam();
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    // A big first object stays in the root and makes the second insertion split it.
    tree.Insert(VX5Vector(10.0f, 10.0f), 600.0f, ObjectOf(1));
    tree.Insert(VX5Vector(c.x, c.y), 1.0f, ObjectOf(2));
    EXPECT_EQ(c.child, tree.GetRoot().SelectChild(c.x, c.y));
    EXPECT_TRUE(Holds(tree.GetRoot().GetChild(c.child), ObjectOf(2)));
    EXPECT_TRUE(Holds(&tree.GetRoot(), ObjectOf(1)));
}

INSTANTIATE_TEST_SUITE_P(Points, VX5LooseQuadTreeChild,
                         testing::Values(ChildCase{"LowerLeft", 999.0f, 999.0f, Tree::LowerLeft},
                                         ChildCase{"LowerRight", 1000.0f, 999.0f, Tree::LowerRight},
                                         ChildCase{"UpperLeft", 999.0f, 1000.0f, Tree::UpperLeft},
                                         ChildCase{"OnTheCentre", 1000.0f, 1000.0f, Tree::UpperRight},
                                         ChildCase{"UpperRight", 1999.0f, 1999.0f, Tree::UpperRight}),
                         [](const testing::TestParamInfo<ChildCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, ShouldPlaceManyObjectsByTheRule)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    VX5Random random(7);
    const int count = 3000;
    std::vector<int> stored(count, 0);
    auto unit = [&random] { return static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max); };
    for (int i = 0; i < count; ++i)
    {
        const float x = 1.0f + unit() * 1998.0f;
        const float y = 1.0f + unit() * 1998.0f;
        const float size = (i % 10 == 0) ? unit() * 400.0f : unit() * 8.0f;
        tree.Insert(VX5Vector(x, y), size, reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
    }
    VisitNodes(tree.GetRoot(), [&](const Node& node) {
        for (const VX5LooseQuadTree::Entry& entry : node.GetEntries())
        {
            const auto id = reinterpret_cast<uintptr_t>(entry.object);
            ASSERT_GE(id, 1u);
            ASSERT_LE(id, static_cast<uintptr_t>(count));
            ++stored[id - 1];
            const VX5LooseQuadTree::Rect& square = node.GetBounds();
            EXPECT_TRUE(square.minX <= entry.x && entry.x <= square.maxX && square.minY <= entry.y &&
                        entry.y <= square.maxY);
            EXPECT_LE(entry.size, node.GetHalfWidth());
            // The object never sticks out of the loose bounds.
            const VX5LooseQuadTree::Rect& loose = node.GetLooseBounds();
            EXPECT_TRUE(loose.minX <= entry.x - entry.size && entry.x + entry.size <= loose.maxX &&
                        loose.minY <= entry.y - entry.size && entry.y + entry.size <= loose.maxY);
            // Deepest node whose children are too small, or minimum size, or a leaf alone.
            const bool childrenTooSmall = entry.size >= node.GetHalfWidth() * Tree::ChildFactor;
            const bool minimum = node.GetHalfWidth() <= Tree::MinimumHalfWidth;
            const bool aloneInLeaf = !node.HasChildren() && node.GetEntries().size() == 1;
            EXPECT_TRUE(childrenTooSmall || minimum || aloneInLeaf);
        }
    });
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(1, stored[i]) << i;
}

struct BoxCase
{
    const char* name;
    VX5LooseQuadTree::Rect box;
    float x;
    float y;
    float size;
};

class VX5LooseQuadTreeBox : public testing::TestWithParam<BoxCase>
{
};

TEST_P(VX5LooseQuadTreeBox, ShouldStoreABoxByItsCentreAndHalfItsLargerSide)
{
    const BoxCase& c = GetParam();
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(c.box, ObjectOf(1));
    ASSERT_EQ(1u, tree.GetRoot().GetEntries().size());
    const VX5LooseQuadTree::Entry& entry = tree.GetRoot().GetEntries()[0];
    EXPECT_FLOAT_EQ(c.x, entry.x);
    EXPECT_FLOAT_EQ(c.y, entry.y);
    EXPECT_FLOAT_EQ(c.size, entry.size);
    EXPECT_EQ(ObjectOf(1), entry.object);
}

INSTANTIATE_TEST_SUITE_P(Boxes, VX5LooseQuadTreeBox,
                         testing::Values(BoxCase{"Wide", {100, 200, 140, 210}, 120, 205, 20},
                                         BoxCase{"Tall", {100, 200, 110, 260}, 105, 230, 30},
                                         BoxCase{"PointBox", {5, 7, 5, 7}, 5, 7, 0},
                                         BoxCase{"Inverted", {140, 260, 100, 200}, 120, 230, 30}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, ShouldRefuseABoxWhoseCentreIsOutsideTheRoot)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    // The box reaches into the square, but its centre lies on the border.
    EXPECT_EQ(NotInsideText, MessageOf([&] { tree.Insert(Tree::Rect{-10, 10, 10, 20}, ObjectOf(1)); }));
    EXPECT_EQ(TooBigText, MessageOf([&] { tree.Insert(Tree::Rect{-500, 100, 1700, 200}, ObjectOf(1)); }));
    EXPECT_EQ(0u, CountEntries(tree));
}

TEST(VX5LooseQuadTree, ShouldRemoveTheFirstEntryOfAnObjectAndKeepTheOthersInOrder)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    // Three big objects stay in the root; the same object is also stored again further down.
    tree.Insert(VX5Vector(100.0f, 100.0f), 600.0f, ObjectOf(1));
    tree.Insert(VX5Vector(1500.0f, 1500.0f), 600.0f, ObjectOf(2));
    tree.Insert(VX5Vector(1500.0f, 100.0f), 600.0f, ObjectOf(3));
    tree.Insert(VX5Vector(1700.0f, 1700.0f), 1.0f, ObjectOf(2));

    EXPECT_TRUE(tree.Remove(ObjectOf(2)));
    const Node& root = tree.GetRoot();
    ASSERT_EQ(2u, root.GetEntries().size());
    EXPECT_EQ(ObjectOf(1), root.GetEntries()[0].object);
    EXPECT_EQ(ObjectOf(3), root.GetEntries()[1].object);
    EXPECT_TRUE(Holds(root.GetChild(Tree::UpperRight), ObjectOf(2)));

    // The second entry is found below the root.
    EXPECT_TRUE(tree.Remove(ObjectOf(2)));
    EXPECT_FALSE(Holds(root.GetChild(Tree::UpperRight), ObjectOf(2)));
    EXPECT_FALSE(tree.Remove(ObjectOf(2)));
    EXPECT_FALSE(tree.Remove(ObjectOf(9)));
    EXPECT_EQ(2u, CountEntries(tree));
}

TEST(VX5LooseQuadTree, ShouldStoreAgainWhereAnObjectWasRemoved)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, ObjectOf(1));
    tree.Insert(VX5Vector(1500.0f, 1500.0f), 1.0f, ObjectOf(2));
    ASSERT_TRUE(tree.Remove(ObjectOf(1)));
    tree.Insert(VX5Vector(120.0f, 120.0f), 1.0f, ObjectOf(3));
    EXPECT_TRUE(Holds(tree.GetRoot().GetChild(Tree::LowerLeft), ObjectOf(3)));
    EXPECT_EQ(2u, CountEntries(tree));
}

TEST(VX5LooseQuadTree, ShouldClearEveryNodeAndEntryButKeepTheRootSquare)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    for (int i = 1; i < 40; ++i)
        tree.Insert(VX5Vector(static_cast<float>(i) * 50.0f, 1000.0f), 1.0f, ObjectOf(i));
    ASSERT_TRUE(tree.GetRoot().HasChildren());
    tree.Clear();
    const Node& root = tree.GetRoot();
    EXPECT_FALSE(root.HasChildren());
    EXPECT_TRUE(root.GetEntries().empty());
    EXPECT_FLOAT_EQ(2000.0f, root.GetBounds().maxX);
    EXPECT_FLOAT_EQ(1000.0f, root.GetHalfWidth());
    tree.Insert(VX5Vector(3.0f, 3.0f), 1.0f, ObjectOf(1));
    EXPECT_TRUE(Holds(&root, ObjectOf(1)));
}

namespace
{
// A 2-D plane a·x + b·y + c = 0, as the callers pass them.
struct TestPlane
{
    float a, b, c;
};

// An object with its own plane test: it answers what it was told and records what it was asked.
struct PlaneItem
{
    int id = 0;
    bool outside = false;
    mutable const TestPlane* askedPlanes = nullptr;
    mutable uint32_t askedCount = 0;
    bool IsOutsidePlanes(const TestPlane* planes, uint32_t count) const
    {
        askedPlanes = planes;
        askedCount = count;
        return outside;
    }
};

// The tree: X in the upper right child (loose 500..2500), Y in the lower left child
// (loose -500..1500).
struct TwoChildTree
{
    Tree tree{0.0f, 0.0f, 2000.0f, 2000.0f};
    PlaneItem x{1};
    PlaneItem y{2};
    TwoChildTree()
    {
        tree.Insert(VX5Vector(1500.0f, 1500.0f), 1.0f, &x);
        tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, &y);
    }
};

std::vector<int> Ids(PlaneItem* const* begin, PlaneItem* const* end)
{
    std::vector<int> ids;
    for (PlaneItem* const* p = begin; p != end; ++p)
        ids.push_back((*p)->id);
    return ids;
}
} // namespace

struct QueryCase
{
    const char* name;
    VX5LooseQuadTree::Rect rect;
    std::vector<int> ids;
};

class VX5LooseQuadTreeQuery : public testing::TestWithParam<QueryCase>
{
};

TEST_P(VX5LooseQuadTreeQuery, ShouldVisitTheChildrenWhoseLooseBoundsOverlapTheRectangle)
{
    const QueryCase& c = GetParam();
    TwoChildTree t;
    PlaneItem* found[8] = {};
    PlaneItem** out = found;
    uint32_t remaining = 8;
    const uint32_t count = t.tree.QueryRect(c.rect, out, remaining);
    EXPECT_EQ(c.ids.size(), count);
    EXPECT_EQ(c.ids, Ids(found, out));
    EXPECT_EQ(8u - count, remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, VX5LooseQuadTreeQuery,
    testing::Values(QueryCase{"WholeSquare", {0, 0, 2000, 2000}, {2, 1}},
                    QueryCase{"TouchingTheUpperRightLooseCorner", {0, 0, 500, 500}, {2, 1}},
                    QueryCase{"JustShortOfIt", {0, 0, 499.9f, 499.9f}, {2}},
                    QueryCase{"TouchingTheOuterLooseEdge", {2500, 2500, 3000, 3000}, {1}},
                    QueryCase{"BeyondEveryLooseBound", {2500.1f, 2500.1f, 3000, 3000}, {}},
                    QueryCase{"BelowTheSquare", {-600, -600, -500, -500}, {2}}),
    [](const testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, QueryShouldAnswerEveryEntryOfAVisitedNodeDepthFirst)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    PlaneItem a{1}, b{2}, c{3}, d{4};
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, &a);
    tree.Insert(VX5Vector(1900.0f, 1900.0f), 1.0f, &b);
    tree.Insert(VX5Vector(1000.0f, 1000.0f), 800.0f, &c); // stays in the root
    tree.Insert(VX5Vector(150.0f, 150.0f), 1.0f, &d);     // splits the lower left twice
    PlaneItem* found[8] = {};
    PlaneItem** out = found;
    uint32_t remaining = 8;
    EXPECT_EQ(4u, tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, out, remaining));
    EXPECT_EQ((std::vector<int>{3, 1, 4, 2}), Ids(found, out));

    // The root's own entries are answered without a test against the rectangle.
    out = found;
    remaining = 8;
    EXPECT_EQ(1u, tree.QueryRect(Tree::Rect{5000, 5000, 6000, 6000}, out, remaining));
    EXPECT_EQ(&c, found[0]);
}

TEST(VX5LooseQuadTree, QueryShouldStopSilentlyWhenTheOutputIsFull)
{
    TwoChildTree t;
    PlaneItem* found[2] = {};
    PlaneItem** out = found;
    uint32_t remaining = 0;
    EXPECT_EQ(0u, t.tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, out, remaining));
    EXPECT_EQ(found, out);
    EXPECT_EQ(nullptr, found[0]);

    remaining = 1;
    EXPECT_EQ(1u, t.tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, out, remaining));
    EXPECT_EQ(found + 1, out);
    EXPECT_EQ(0u, remaining);
    EXPECT_EQ(&t.y, found[0]);
    EXPECT_EQ(nullptr, found[1]);
}

TEST(VX5LooseQuadTree, QueryShouldContinueAtTheCursorItWasGiven)
{
    TwoChildTree t;
    PlaneItem* found[4] = {};
    PlaneItem** out = found;
    uint32_t remaining = 4;
    t.tree.QueryRect(Tree::Rect{0, 0, 400, 400}, out, remaining);
    t.tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, out, remaining);
    EXPECT_EQ((std::vector<int>{2, 2, 1}), Ids(found, out));
    EXPECT_EQ(1u, remaining);
}

struct PlaneCase
{
    const char* name;
    bool withPlanes;
    uint32_t planeCount;
    std::vector<int> ids;
};

class VX5LooseQuadTreePlanes : public testing::TestWithParam<PlaneCase>
{
};

TEST_P(VX5LooseQuadTreePlanes, ShouldSkipObjectsOutsideThePlanesOnlyWhenPlanesAreGiven)
{
    const PlaneCase& c = GetParam();
    TwoChildTree t;
    t.x.outside = true;
    const TestPlane planes[2] = {{1, 0, 0}, {0, 1, 0}};
    PlaneItem* found[4] = {};
    PlaneItem** out = found;
    uint32_t remaining = 4;
    const uint32_t count =
        t.tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, c.withPlanes ? planes : nullptr, c.planeCount, out, remaining);
    EXPECT_EQ(c.ids.size(), count);
    EXPECT_EQ(c.ids, Ids(found, out));
    if (c.withPlanes && c.planeCount != 0)
    {
        EXPECT_EQ(planes, t.x.askedPlanes);
        EXPECT_EQ(c.planeCount, t.x.askedCount);
    }
    else
    {
        EXPECT_EQ(nullptr, t.x.askedPlanes);
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, VX5LooseQuadTreePlanes,
                         testing::Values(PlaneCase{"Two", true, 2, {2}}, PlaneCase{"One", true, 1, {2}},
                                         PlaneCase{"CountZero", true, 0, {2, 1}},
                                         PlaneCase{"NoPlanes", false, 2, {2, 1}}),
                         [](const testing::TestParamInfo<PlaneCase>& info) { return info.param.name; });

TEST(VX5LooseQuadTree, QueryShouldNotCountSkippedObjectsAgainstTheRoom)
{
    TwoChildTree t;
    t.y.outside = true;
    const TestPlane plane{1, 0, 0};
    PlaneItem* found[1] = {};
    PlaneItem** out = found;
    uint32_t remaining = 1;
    EXPECT_EQ(1u, t.tree.QueryRect(Tree::Rect{0, 0, 2000, 2000}, &plane, 1, out, remaining));
    EXPECT_EQ(&t.x, found[0]);
}

TEST(VX5LooseQuadTree, QueryShouldHandOutUntypedObjects)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, ObjectOf(5));
    void* found[2] = {};
    void** out = found;
    uint32_t remaining = 2;
    EXPECT_EQ(1u, tree.QueryRect(Tree::Rect{0, 0, 10, 10}, out, remaining));
    EXPECT_EQ(ObjectOf(5), found[0]);
}

TEST(VX5LooseQuadTree, ShouldMoveWithItsNodes)
{
    Tree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    tree.Insert(VX5Vector(100.0f, 100.0f), 1.0f, ObjectOf(1));
    Tree moved = std::move(tree);
    EXPECT_TRUE(Holds(&moved.GetRoot(), ObjectOf(1)));
    // Starting again over a new square.
    moved = Tree(0.0f, 0.0f, 100.0f, 100.0f);
    EXPECT_EQ(0u, CountEntries(moved));
    EXPECT_FLOAT_EQ(50.0f, moved.GetRoot().GetHalfWidth());
}
