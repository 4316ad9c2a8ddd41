// Tests of VX5XMLTree on very deep trees read from text: copying, comparing, searching, writing and freeing
// without running out of stack, and of the node arena that the readers and copies fill.
#include "vx5/xml/VX5XMLTree.h"

#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTextParser.h"
#include "vx5/xml/VX5XMLTreeWalker.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
// Parses one text of 300000 nested elements and runs cloning, comparing, assigning, searching,
// writing and walking over the resulting tree, where one stack frame per level would be likely to
// exhaust the stack. The text is built once for the suite and shared, while the tree is parsed
// again for each fixture test, because gtest makes a new fixture object every time. The later
// tests use small documents instead: they put heap nodes, copies and separately read trees below
// nodes of a read tree, then compare or free the whole.
constexpr int Depth = 300000;

// depth nested elements "a", the innermost with an "id" and a "b" inside, in the compact form.
std::string NestedText(int depth)
{
    // A depth of 2 gives "<a><a><b id='deep'>x</b></a></a>", with no whitespace, so every first
    // child is an element down to b.
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += "<a>";
    text += "<b id='deep'>x</b>";
    for (int level = 0; level < depth; ++level)
        text += "</a>";
    return text;
}

// The element depth levels below root, down the first children.
const VX5XMLTree* Below(const VX5XMLTree& root, int depth)
{
    // A loop, so the helper itself takes no stack per level. The root counts as level 0: the a
    // elements fill levels 0 to Depth - 1, and Below(m_tree, Depth) is therefore the b. Every
    // level passed must have an element as its first child.
    const VX5XMLTree* element = &root;
    for (int level = 0; level < depth; ++level)
        element = element->GetChildren().front()->AsTree();
    return element;
}

class VX5XMLTreeDepth : public testing::Test
{
protected:
    // Runs before the first fixture object is made, which m_tree relies on, since its initialiser
    // reads the text through Text().
    static void SetUpTestSuite() { s_text = new std::string(NestedText(Depth)); }
    static void TearDownTestSuite()
    {
        delete s_text;
        s_text = nullptr;
    }

    static const std::string& Text() { return *s_text; }

    // The false asks for a whole document with one root element, so m_tree itself becomes the
    // outermost a.
    const VX5XMLTree m_tree{Text(), false};

private:
    static std::string* s_text;
};

std::string* VX5XMLTreeDepth::s_text = nullptr;

TEST_F(VX5XMLTreeDepth, DeepTreeShouldCloneAndCompareEqual)
{
    const std::unique_ptr<VX5XMLTree> copy(m_tree.Clone());
    EXPECT_TRUE(copy->Equals(m_tree));
    // The cast passes the copy as its base class, so the comparison starts from a reference that
    // does not say it is a tree.
    EXPECT_TRUE(m_tree.Equals(static_cast<const VX5XMLElement&>(*copy)));
    EXPECT_EQ(L"deep", *Below(*copy, Depth)->GetAttribute(L"id")->GetText());
}

TEST_F(VX5XMLTreeDepth, DeepTreesShouldDifferByTheirInnermostText)
{
    const std::unique_ptr<VX5XMLTree> copy(m_tree.Clone());
    // Below answers a const pointer, but the copy was not created const, so changing it through
    // the cast is allowed.
    VX5XMLTree* innermost = const_cast<VX5XMLTree*>(Below(*copy, Depth))->AsTree();
    // The two trees now differ in one character at the very bottom, and a comparison that gave up
    // early would still call them equal.
    innermost->GetChildren().front()->AsCData()->text = L"y";
    EXPECT_FALSE(copy->Equals(m_tree));
}

TEST_F(VX5XMLTreeDepth, DeepTreeShouldAssignFromItsOwnDescendant)
{
    std::unique_ptr<VX5XMLTree> copy(m_tree.Clone());
    const VX5XMLTree* middle = Below(*copy, Depth / 2);
    // The source lies inside the tree being replaced, so its content has to be copied before the
    // old children are freed. The expected value comes from m_tree because middle may no longer
    // exist afterwards.
    copy->Assign(*middle);
    EXPECT_TRUE(copy->Equals(*Below(m_tree, Depth / 2)));
}

TEST_F(VX5XMLTreeDepth, DeepTreeShouldBeSearchedToItsInnermostElement)
{
    // With true the search covers all levels, with false just the direct children. The root's one
    // direct child is another a, hence the null for b below, and the search for c has to go
    // through the whole tree before it answers null.
    const VX5XMLTree* found = m_tree.FindChild(L"b", true);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(Below(m_tree, Depth), found);
    EXPECT_EQ(found, m_tree.FindChildByAttribute(L"deep", true));
    EXPECT_EQ(nullptr, m_tree.FindChild(L"b", false));
    EXPECT_EQ(nullptr, m_tree.FindChild(L"c", true));
}

TEST_F(VX5XMLTreeDepth, DeepTreeShouldWriteItsCompactTextBack)
{
    std::ostringstream out;
    m_tree.WriteContent(out);
    // The output must match the input to the character, including the single quotes around the
    // attribute value.
    EXPECT_EQ(Text(), out.str());
}

TEST_F(VX5XMLTreeDepth, DeepTreeShouldBeWalkedToItsEnd)
{
    int visits = 0;
    for (VX5XMLTreeWalker walker(const_cast<VX5XMLTree*>(&m_tree)); !walker.IsOver(); walker.Advance())
        ++visits;
    // Two visits per element (the root, Depth - 1 more a, the b), one for the text.
    EXPECT_EQ(2 * (Depth + 1) + 1, visits);
}

TEST(VX5XMLTreeDepthText, IndentedTextOfANestedTreeShouldIndentEveryLevel)
{
    const VX5XMLTree tree(NestedText(3), false);
    std::ostringstream out;
    tree.WriteText(out, "");
    // One tab is added per level, but b stays on one line with its text, as added whitespace there
    // would become part of the content.
    EXPECT_EQ("<a>\n\t<a>\n\t\t<a>\n\t\t\t<b id='deep'>x</b>\n\t\t</a>\n\t</a>\n</a>\n", out.str());
}

TEST(VX5XMLTreeArena, ClearShouldFreeTheNodesReadAndLetTheElementReadAgain)
{
    VX5XMLTree tree(std::string_view("<r a='1'><c>t</c><c/></r>"), false);
    tree.Clear();
    EXPECT_TRUE(tree.GetChildren().empty());
    tree.AddChild(new VX5XMLCData(L"by hand"));
    tree.AddChild(new VX5XMLTree(std::string_view("<d><e/></d>"), false));
    // The nullptr closes the list of children. The expected r has no attribute, so Clear has to
    // drop a='1' together with the children and keep the name.
    const VX5XMLTree expected(L"r", new VX5XMLCData(L"by hand"), new VX5XMLTree(L"d", new VX5XMLTree(L"e"), nullptr),
                              nullptr);
    EXPECT_TRUE(tree.Equals(expected));
}

TEST(VX5XMLTreeArena, CopyAddedBelowAReadTreeShouldGoWithIt)
{
    auto tree = std::make_unique<VX5XMLTree>(std::string_view("<r><c><d/></c></r>"), false);
    VX5XMLTree* c = tree->FindChild(L"c", false);
    // A copy with an arena of its own below a node of the read tree's arena.
    c->AddChild(tree->Clone());
    c->AddChild(new VX5XMLCData(L"heap"));
    EXPECT_NE(nullptr, c->FindChild(L"r", false)->FindChild(L"d", true));
    // Nothing is compared after this: the test is that one destructor copes with arena nodes, a
    // heap text and a nested arena.
    tree.reset();
    SUCCEED();
}

TEST(VX5XMLTreeArena, CopyAssignedToANodeOfAReadTreeShouldStayBelowIt)
{
    VX5XMLTree tree(std::string_view("<r><c/></r>"), false);
    VX5XMLTree* c = tree.FindChild(L"c", false);
    const VX5XMLTree content(std::string_view("x<y/>"), true);
    c->Assign(content);
    EXPECT_TRUE(c->Equals(content));
    // The copied y must point to c as its parent, not to content, which it was copied from.
    EXPECT_EQ(c, c->FindChild(L"y", false)->GetParent());
}

TEST(VX5XMLTreeArena, ContentReadIntoANodeOfAReadTreeShouldStayBelowIt)
{
    VX5XMLTree tree(std::string_view("<r><c/></r>"), false);
    VX5XMLTree* c = tree.FindChild(L"c", false);
    // Content mode accepts text beside elements and fills c in place, so c keeps its name and its
    // position below r.
    VX5XMLParseText(*c, "x<y>z</y>", VX5XMLTextMode::Content);
    const VX5XMLTree expected(L"r", new VX5XMLTree(L"c", new VX5XMLCData(L"x"),
                                                    new VX5XMLTree(L"y", new VX5XMLCData(L"z"), nullptr), nullptr),
                              nullptr);
    EXPECT_TRUE(tree.Equals(expected));
}
} // namespace
