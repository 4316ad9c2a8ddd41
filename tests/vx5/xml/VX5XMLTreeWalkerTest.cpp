// Tests of VX5XMLTreeWalker: the order of visits, skipping children and the exhausted walk.
#include "vx5/xml/VX5XMLTreeWalker.h"

#include "support/ScopedXMLMessages.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// One visit: "<name" opening, "name>" closing an element, the text of a value node.
std::string VisitOf(const VX5XMLTreeWalker& walk)
{
    // The walk must not be over, since the current node is followed without a check.
    const VX5XMLElement* node = walk.GetCurrent();
    if (const VX5XMLTree* element = node->AsTree())
    {
        // Narrows character by character, which is enough for the ASCII names and texts used in
        // these tests.
        const std::string name(element->GetName().begin(), element->GetName().end());
        return walk.IsOpening() ? "<" + name : name + ">";
    }
    // A value node has a single visit, so it is written without an opening or closing mark.
    const std::wstring text = *node->AsDataAny()->GetText();
    return std::string(text.begin(), text.end());
}

// Every visit of a walk, separated by spaces; with skipAt, SkipChildren is called at the opening
// visit of the element of that name.
std::string Visits(VX5XMLElement* root, const std::string& skipAt = "")
{
    std::string visits;
    VX5XMLTreeWalker walk(root);
    while (!walk.IsOver())
    {
        if (!visits.empty())
            visits += ' ';
        const std::string visit = VisitOf(walk);
        visits += visit;
        // SkipChildren does not move the walk itself; the Advance below still follows. It leaves
        // out the closing visit of the element along with its children.
        if (!skipAt.empty() && visit == "<" + skipAt)
            walk.SkipChildren();
        walk.Advance();
    }
    return visits;
}

VX5XMLTree* E(const wchar_t* name)
{
    return new VX5XMLTree(name);
}

struct WalkCase
{
    const char* what;
    // Returns the base type because a walk may also start at a value node. The caller owns the
    // result.
    VX5XMLElement* (*make)();
    // Empty when nothing is to be skipped.
    const char* skipAt;
    const char* visits;
};

class VX5XMLTreeWalkerOrder : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(VX5XMLTreeWalkerOrder, ShouldVisitInDocumentOrder)
{
    const std::unique_ptr<VX5XMLElement> root(GetParam().make());
    // Visits returns a std::string, so the comparison is one of characters and not of pointers.
    EXPECT_EQ(GetParam().visits, Visits(root.get(), GetParam().skipAt));
}

VX5XMLElement* Document()
{
    // <r> t <a> <b/> u </a> <c/> </r>
    return new VX5XMLTree(L"r", new VX5XMLCData(L"t"),
                          new VX5XMLTree(L"a", E(L"b"), new VX5XMLCData(L"u"), nullptr), E(L"c"), nullptr);
}

// Skipping "a" goes from its opening straight to "c", without "a>". Skipping "c", the last child,
// leads to the closing of the root, and skipping the root ends the walk after one visit. The
// lambdas spell out their return type because one returning VX5XMLTree* would not convert to the
// function pointer in WalkCase.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTreeWalkerOrder,
    ::testing::Values(WalkCase{"lone element", []() -> VX5XMLElement* { return E(L"r"); }, "", "<r r>"},
                      WalkCase{"one empty child",
                               []() -> VX5XMLElement* { return new VX5XMLTree(L"r", E(L"c"), nullptr); }, "",
                               "<r <c c> r>"},
                      WalkCase{"value root", []() -> VX5XMLElement* { return new VX5XMLInt(5); }, "", "5"},
                      WalkCase{"mixed document", Document, "", "<r t <a <b b> u a> <c c> r>"},
                      WalkCase{"skip inner element", Document, "a", "<r t <a <c c> r>"},
                      WalkCase{"skip last element", Document, "c", "<r t <a <b b> u a> <c r>"},
                      WalkCase{"skip root", Document, "r", "<r"},
                      WalkCase{"value children only",
                               []() -> VX5XMLElement* {
                                   // The list is one node and one visit, although its text "true
                                   // false" contains a space just like the one between visits.
                                   return new VX5XMLTree(L"r", new VX5XMLCData(L"x"),
                                                         new VX5XMLBoolList({true, false}), nullptr);
                               },
                               "", "<r x true false r>"}),
    [](const ::testing::TestParamInfo<WalkCase>& info)
    {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += (*c == ' ') ? '_' : *c;
        return name;
    });
} // namespace

TEST(VX5XMLTreeWalker, ShouldCountFramesDownToAnEmptyWalk)
{
    VX5XMLTree root(L"r", E(L"c"), nullptr);
    VX5XMLTreeWalker walk(&root);
    // There is a frame for the current node and for each element around it: 1 at the root, 2 at
    // the child.
    EXPECT_EQ(1u, walk.GetFrameCount());
    EXPECT_EQ(&root, walk.GetCurrent());
    walk.Advance();
    EXPECT_EQ(2u, walk.GetFrameCount());
    EXPECT_EQ(root.GetChildren().front(), walk.GetCurrent());
    // An element without children still has a separate closing visit, so the walk stays on the
    // child with the same two frames and only IsOpening changes.
    walk.Advance();
    EXPECT_EQ(2u, walk.GetFrameCount());
    EXPECT_FALSE(walk.IsOpening());
    walk.Advance();
    EXPECT_EQ(1u, walk.GetFrameCount());
    EXPECT_EQ(&root, walk.GetCurrent());
    EXPECT_FALSE(walk.IsOpening());
    // Leaving the closing visit of the root removes the last frame; from then on GetCurrent gives
    // null.
    walk.Advance();
    EXPECT_EQ(0u, walk.GetFrameCount());
    EXPECT_TRUE(walk.IsOver());
    EXPECT_EQ(nullptr, walk.GetCurrent());
}

TEST(VX5XMLTreeWalker, AdvancingAnEmptyWalkShouldRaiseTheExhaustedWalkMessage)
{
    // Supplies the text for the message name, so the test can compare the exact wording. It has to
    // stay in scope while the errors are raised.
    const ScopedXMLMessages messages("%%NAME=XMLCannotIterateEmptyTree\n%%STRING=walk is over\n");
    VX5XMLInt value(1);
    VX5XMLTreeWalker walk(&value);
    // A value root has one visit, so a single step ends the walk.
    walk.Advance();
    ASSERT_TRUE(walk.IsOver());
    // The second attempt shows that the failed step left the walk as it was: it is still over and
    // raises the same error again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            walk.Advance();
            // Reached only if Advance returned without an exception.
            ADD_FAILURE() << "no error";
        }
        catch (const VX5XMLException& e)
        {
            EXPECT_EQ(L"walk is over", e.GetMessage());
            EXPECT_STREQ("VX5XMLException", e.GetTypeName());
        }
        EXPECT_TRUE(walk.IsOver());
    }
    EXPECT_THROW(walk.SkipChildren(), VX5XMLException);
}

TEST(VX5XMLTreeWalker, NullRootShouldGiveAWalkThatIsOver)
{
    // A null root is accepted and gives no visits, so a loop on IsOver does not run at all.
    const VX5XMLTreeWalker walk(nullptr);
    EXPECT_TRUE(walk.IsOver());
}

TEST(VX5XMLTreeWalker, WalkShouldSeeChildrenAddedBeforeTheirTurn)
{
    VX5XMLTree root(L"r", E(L"a"), nullptr);
    VX5XMLTreeWalker walk(&root);
    // The walk now stands on "a" with the root still open. The sibling added next must be seen, so
    // the walk may not settle the list of children when it enters an element.
    walk.Advance();
    root.AddChild(E(L"b"));
    std::string visits;
    while (!walk.IsOver())
    {
        visits += VisitOf(walk) + ' ';
        walk.Advance();
    }
    // The opening of the root is absent because the walk had already passed it before the visits
    // were collected.
    EXPECT_EQ("<a a> <b b> r> ", visits);
}
