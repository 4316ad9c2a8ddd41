// Tests of the child list linked through its nodes: order, positions, stepping both ways.
#include "vx5/xml/VX5XMLChildList.h"

#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Nodes named "a", "b", ... owned by the fixture; the list under test only links them.
class VX5XMLChildListTest : public testing::Test
{
protected:
    // Makes an element that m_nodes owns and answers a plain pointer for the list. The pointer
    // stays good as the vector grows, because only the unique_ptr moves and not the element.
    VX5XMLElement* Node(const wchar_t* name)
    {
        m_nodes.push_back(std::make_unique<VX5XMLTree>(name));
        return m_nodes.back().get();
    }
    static std::wstring Names(const VX5XMLChildList& list)
    {
        std::wstring names;
        for (VX5XMLElement* node : list)
            names += node->AsTree()->GetName();
        return names;
    }
    // Steps back before reading, so nothing is read at the end position itself, and an empty list
    // gives an empty text because its end is its begin. Together with Names it shows a link that
    // is wrong in one direction only.
    static std::wstring NamesBackwards(const VX5XMLChildList& list)
    {
        std::wstring names;
        for (auto position = list.end(); position != list.begin();)
            names += (*--position)->AsTree()->GetName();
        return names;
    }
    // Members are destroyed in reverse order, so the nodes go before the list. Clearing first
    // keeps the list from still referring to destroyed nodes when its own destructor runs.
    ~VX5XMLChildListTest() override { m_list.clear(); }

    VX5XMLChildList m_list;
    std::vector<std::unique_ptr<VX5XMLTree>> m_nodes;
};

TEST_F(VX5XMLChildListTest, ShouldStartEmptyWithTheBeginAtTheEnd)
{
    EXPECT_TRUE(m_list.empty());
    EXPECT_EQ(0u, m_list.size());
    EXPECT_TRUE(m_list.begin() == m_list.end());
    // Unlike the standard containers, where this is undefined, the list answers null for the front
    // and back of an empty list.
    EXPECT_EQ(nullptr, m_list.front());
    EXPECT_EQ(nullptr, m_list.back());
}

TEST_F(VX5XMLChildListTest, ShouldKeepAppendedNodesInOrderBothWays)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
        m_list.push_back(Node(name));
    EXPECT_EQ(3u, m_list.size());
    EXPECT_EQ(L"abc", Names(m_list));
    EXPECT_EQ(L"cba", NamesBackwards(m_list));
    EXPECT_EQ(m_nodes.front().get(), m_list.front());
    EXPECT_EQ(m_nodes.back().get(), m_list.back());
}

// One place to insert at and the names expected afterwards. The label becomes the end of the
// test's name.
struct InsertCase
{
    const char* label;
    // Where the new node "x" goes in the list "abc": that many steps from the begin.
    int steps;
    const wchar_t* expected;
};

class VX5XMLChildListInsertTest : public VX5XMLChildListTest, public testing::WithParamInterface<InsertCase>
{
};

TEST_P(VX5XMLChildListInsertTest, ShouldInsertBeforeThePositionAndAnswerTheNewOne)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
        m_list.push_back(Node(name));
    // Three steps from the begin of a list of three reach the end position, so the "End" row
    // inserts where push_back would.
    const auto position = std::next(m_list.begin(), GetParam().steps);
    VX5XMLElement* x = Node(L"x");
    const auto inserted = m_list.insert(position, x);
    EXPECT_EQ(x, *inserted);
    // The old position still stands on its own node, or on the end, and the new node comes
    // directly before it.
    EXPECT_TRUE(std::next(inserted) == position);
    EXPECT_EQ(4u, m_list.size());
    EXPECT_EQ(std::wstring(GetParam().expected), Names(m_list));
    // Reading the list backwards must give the mirrored text, "cbxa" for "axbc"; an insertion that
    // set only the forward links would pass the check above and fail here.
    std::wstring backwards(GetParam().expected);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, NamesBackwards(m_list));
}

INSTANTIATE_TEST_SUITE_P(Positions, VX5XMLChildListInsertTest,
                         testing::Values(InsertCase{"First", 0, L"xabc"}, InsertCase{"Second", 1, L"axbc"},
                                         InsertCase{"Last", 2, L"abxc"}, InsertCase{"End", 3, L"abcx"}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return info.param.label; });

TEST_F(VX5XMLChildListTest, ShouldInsertIntoAnEmptyListAtItsEnd)
{
    VX5XMLElement* a = Node(L"a");
    // With no node to stand before, the end is the one position there is, and the new node has to
    // become front and back at once.
    EXPECT_EQ(a, *m_list.insert(m_list.end(), a));
    EXPECT_EQ(a, m_list.front());
    EXPECT_EQ(a, m_list.back());
    EXPECT_EQ(L"a", NamesBackwards(m_list));
}

TEST_F(VX5XMLChildListTest, PositionsShouldStayOnTheirNodesWhileNodesAreAdded)
{
    m_list.push_back(Node(L"a"));
    // Both positions are taken while "a" is the only node. Appending "b" changes what comes before
    // the end, and inserting "c" changes the begin, yet neither may move them.
    const auto first = m_list.begin();
    const auto end = m_list.end();
    m_list.push_back(Node(L"b"));
    m_list.insert(first, Node(L"c"));
    // The nodes are kept in the order of their making, so m_nodes[0] is "a", which by now is
    // second in the list "cab".
    EXPECT_EQ(m_nodes[0].get(), *first);
    EXPECT_TRUE(end == m_list.end());
    EXPECT_EQ(L"cab", Names(m_list));
}

TEST_F(VX5XMLChildListTest, ClearShouldForgetTheNodesSoThatAnotherListMayTakeThem)
{
    m_list.push_back(Node(L"a"));
    m_list.push_back(Node(L"b"));
    // Clearing unlinks the nodes without destroying them: the fixture still owns them, and the
    // names read below prove them alive. A node carries its links itself, so it has to leave one
    // list before it joins another.
    m_list.clear();
    EXPECT_TRUE(m_list.empty());
    VX5XMLChildList other;
    // The nodes join in the opposite order, so a link left over from the first list would show in
    // one of the two readings.
    other.push_back(m_nodes[1].get());
    other.push_back(m_nodes[0].get());
    EXPECT_EQ(L"ba", Names(other));
    EXPECT_EQ(L"ab", NamesBackwards(other));
    // The local list ends before the nodes do and lets go of them here, as the fixture's
    // destructor does for its own list.
    other.clear();
}

// The positions have to be usable as standard iterators: distance, find and the range constructor
// of vector step forwards, and prev also needs stepping back from the end.
TEST_F(VX5XMLChildListTest, ShouldServeStandardAlgorithms)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
        m_list.push_back(Node(name));
    EXPECT_EQ(3, std::distance(m_list.begin(), m_list.end()));
    EXPECT_TRUE(std::find(m_list.begin(), m_list.end(), m_nodes[1].get()) == std::next(m_list.begin()));
    const std::vector<VX5XMLElement*> copied(m_list.begin(), m_list.end());
    EXPECT_EQ(3u, copied.size());
    EXPECT_EQ(m_nodes[2].get(), *std::prev(m_list.end()));
}
} // namespace
