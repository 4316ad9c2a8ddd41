// Tests of the region search's open list and node store: the order nodes leave the list in, and
// finding a region's node.
#include "game/units/RMPathOpenList.h"
#include "game/units/RMPathSearchNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <random>
#include <vector>

namespace
{
// The order the open list must keep, written the plain way: a list sorted by total where a node
// joins before the first node of a strictly greater total.
class SortedListReference
{
public:
    void Push(RMPathNode* node)
    {
        auto at = m_list.end();
        while (at != m_list.begin() && (*std::prev(at))->GetTotal() > node->GetTotal())
            --at;
        m_list.insert(at, node);
    }
    void Requeue(RMPathNode* node)
    {
        m_list.remove(node);
        Push(node);
    }
    RMPathNode* PopFront()
    {
        RMPathNode* front = m_list.front();
        m_list.pop_front();
        return front;
    }
    const std::list<RMPathNode*>& Nodes() const { return m_list; }

private:
    std::list<RMPathNode*> m_list;
};

TEST(RMPathOpenList, ShouldTakeTheLeastTotalAndOfEqualTotalsTheFirstJoined)
{
    std::deque<RMPathNode> nodes(5);
    const float costs[] = {3.0f, 1.0f, 3.0f, 1.0f, 2.0f};
    RMPathOpenList open;
    for (size_t k = 0; k < nodes.size(); ++k)
    {
        nodes[k].cost = costs[k];
        open.Push(nodes[k]);
    }
    ASSERT_EQ(5u, open.size());
    EXPECT_EQ(&nodes[1], open.front());
    // Node 1 drops to nothing new: of the totals 1.0 it now joined last.
    open.Requeue(nodes[1]);
    const std::vector<RMPathNode*> expected = {&nodes[3], &nodes[1], &nodes[4], &nodes[0], &nodes[2]};
    for (RMPathNode* node : expected)
        EXPECT_EQ(node, &open.PopFront());
    EXPECT_TRUE(open.empty());
}

TEST(RMPathOpenList, ShouldLeaveInTheOrderOfTheSortedListOverSeededRandomRuns)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Few distinct totals, so that ties are common.
        std::uniform_int_distribution<int> cost(0, 12);
        std::uniform_int_distribution<int> action(0, 9);
        std::deque<RMPathNode> nodes;
        std::vector<RMPathNode*> listed;
        RMPathOpenList open;
        SortedListReference reference;
        for (int step = 0; step < 400; ++step)
        {
            const int kind = action(random);
            if (kind < 5 || listed.empty())
            {
                RMPathNode& node = nodes.emplace_back();
                node.cost = static_cast<float>(cost(random)) * 0.5f;
                node.estimate = static_cast<float>(cost(random)) * 0.25f;
                open.Push(node);
                reference.Push(&node);
                listed.push_back(&node);
            }
            else if (kind < 7)
            {
                // A lower or equal cost, as an improvement through another parent gives.
                RMPathNode* node = listed[std::uniform_int_distribution<size_t>(0, listed.size() - 1)(random)];
                node->cost = std::max(0.0f, node->cost - static_cast<float>(action(random) % 3) * 0.5f);
                open.Requeue(*node);
                reference.Requeue(node);
            }
            else
            {
                RMPathNode* expected = reference.PopFront();
                ASSERT_EQ(expected, &open.PopFront());
                listed.erase(std::find(listed.begin(), listed.end(), expected));
            }
            ASSERT_EQ(reference.Nodes().size(), open.size());
            if (!open.empty())
                ASSERT_EQ(reference.Nodes().front(), open.front());
        }
        while (!open.empty())
            ASSERT_EQ(reference.PopFront(), &open.PopFront());
    }
}

TEST(RMPathSearchNodes, ShouldFindEachRegionsNodeAcrossGrowthAndStartEmptyAfterClear)
{
    // Addresses stand in for regions: the store only compares them.
    std::vector<char> regions(3000);
    const auto region = [&regions](size_t k) { return reinterpret_cast<RMPathRegion*>(&regions[k]); };
    RMPathSearchNodes nodes;
    EXPECT_EQ(nullptr, nodes.Find(region(0)));
    std::vector<RMPathNode*> made;
    for (size_t k = 0; k < 2000; ++k)
    {
        made.push_back(&nodes.Make(region(k)));
        made.back()->cost = static_cast<float>(k);
    }
    EXPECT_EQ(2000u, nodes.size());
    for (size_t k = 0; k < 2000; ++k)
    {
        ASSERT_EQ(made[k], nodes.Find(region(k)));
        // Made nodes stay where they were made.
        EXPECT_EQ(static_cast<float>(k), made[k]->cost);
        EXPECT_EQ(region(k), made[k]->region);
    }
    EXPECT_EQ(nullptr, nodes.Find(region(2500)));
    nodes.Clear();
    EXPECT_EQ(0u, nodes.size());
    EXPECT_EQ(nullptr, nodes.Find(region(5)));
    RMPathNode& again = nodes.Make(region(5));
    EXPECT_EQ(&again, nodes.Find(region(5)));
    EXPECT_EQ(0.0f, again.cost);
    EXPECT_EQ(nullptr, again.parent);
}

TEST(RMPathSearchNodes, ShouldEmptyEverySlotOfASmallSearchInATableGrownByALongOne)
{
    std::vector<char> regions(3000);
    const auto region = [&regions](size_t k) { return reinterpret_cast<RMPathRegion*>(&regions[k]); };
    RMPathSearchNodes nodes;
    for (size_t k = 0; k < 2000; ++k)
        nodes.Make(region(k));
    nodes.Clear();
    // Small searches, each cleared, over regions old and new: none leaves a node behind, and the
    // probing over the slots emptied one by one still finds every node of the next.
    for (size_t round = 0; round < 3; ++round)
    {
        std::vector<RMPathNode*> made;
        for (size_t k = 0; k < 300; ++k)
            made.push_back(&nodes.Make(region(round * 700 + k * 3)));
        for (size_t k = 0; k < 300; ++k)
            ASSERT_EQ(made[k], nodes.Find(region(round * 700 + k * 3))) << round << " " << k;
        nodes.Clear();
        for (size_t k = 0; k < 3000; ++k)
            ASSERT_EQ(nullptr, nodes.Find(region(k))) << round << " " << k;
    }
}
} // namespace
