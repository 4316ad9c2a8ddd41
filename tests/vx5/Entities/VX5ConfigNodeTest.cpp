// Tests of VX5ConfigNode: the child cursor, copies, attributes, typed reads, scans, colours,
// expressions, form detection on loading, and the XML and element-tree output.
#include "vx5/Entities/VX5ConfigNode.h"

#include "support/ConfigTestSupport.h"
#include "support/TempFolder.h"
#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigString.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A root with children named by names, each holding its name as its string.
std::unique_ptr<VX5ConfigNode> Root(const std::vector<std::string>& names)
{
    // Neither the root nor its children get an owner here, which is enough for tests that only
    // move the cursor and read strings.
    auto root = std::make_unique<VX5ConfigNode>(nullptr, "root");
    // AddChild takes each raw pointer into the root's list of owning pointers and leaves the
    // cursor at the end, so callers use Rewind or FirstChild before they read.
    for (const std::string& name : names)
        root->AddChild(new VX5ConfigString(nullptr, name, 0, name));
    return root;
}

// The tree of an XML text, with the cursor on its first top-level child.
std::unique_ptr<VX5ConfigNode> FromXML(const std::string& xml)
{
    auto root = VX5ConfigNode::FromXMLText(nullptr, xml);
    // The read, scan and export calls work on the current child, so a freshly parsed tree needs
    // its cursor placed first.
    root->Rewind();
    return root;
}

// Builds a binary node of float kind from a copy of the values. The count and the size in bytes
// are separate arguments: {1.0f, 2.0f} gives 2 values and 8 bytes.
std::unique_ptr<VX5ConfigBinary> Floats(const std::string& name, const std::vector<float>& values)
{
    const uint32_t size = static_cast<uint32_t>(values.size() * sizeof(float));
    auto data = std::make_unique<uint8_t[]>(size);
    std::memcpy(data.get(), values.data(), size);
    return std::make_unique<VX5ConfigBinary>(nullptr, name, 0, static_cast<uint32_t>(values.size()),
                                             std::move(data), size, VX5ValueKindFloat);
}

// Gives "(none)" when the cursor is at the end, so that a failed expectation prints a name instead
// of reading through a null pointer.
std::string CurrentName(const VX5ConfigNode& node)
{
    return node.CurrentChild() ? node.CurrentChild()->GetName() : std::string("(none)");
}

TEST(VX5ConfigNode, ShouldVisitChildrenOfOneNameInOrderAndStayAtTheEnd)
{
    auto root = Root({"param", "x", "param"});
    root->Rewind();
    // Right after Rewind the search may answer the child under the cursor, here the one at index
    // 0. After a match it goes on behind that match, so the next call reaches index 2.
    EXPECT_EQ(root->NextChild("param"), 1u);
    // Repeating the search with only the case changed goes on like the search before it, although
    // a search begun after Rewind tells "Alpha" from "alpha".
    EXPECT_EQ(root->NextChild("PARAM"), 1u);
    EXPECT_EQ(root->CurrentChild(), std::next(root->GetChildren().begin(), 2)->get());
    EXPECT_EQ(root->NextChild("param"), 0u);
    EXPECT_EQ(root->CurrentChild(), nullptr);
    // At the end a search with any name stays there until Rewind or FirstChild.
    EXPECT_EQ(root->NextChild("x"), 0u);
    EXPECT_EQ(root->FirstChild("x"), 1u);
    EXPECT_EQ(CurrentName(*root), "x");
}

// A new name does not restart the search: "b" is matched at index 1, so "a" is found at index 2
// and not at index 0.
TEST(VX5ConfigNode, ShouldContinueAfterTheLastMatchWhenTheNameChanges)
{
    auto root = Root({"a", "b", "a", "b"});
    EXPECT_EQ(root->FirstChild("b"), 1u);
    EXPECT_EQ(root->NextChild("a"), 1u);
    EXPECT_EQ(root->CurrentChild(), std::next(root->GetChildren().begin(), 2)->get());
    std::vector<std::string> all;
    root->Rewind();
    // The empty name matches every child, which makes this the plain loop over all children; the 0
    // at the end stops it.
    while (root->NextChild(""))
        all.push_back(root->CurrentChild()->GetName());
    EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(VX5ConfigNode, ShouldCompareNamesIgnoringCaseInTheNoCaseSearchAndTheCount)
{
    auto root = Root({"Alpha", "alpha", "beta"});
    root->Rewind();
    // NextChild compares the case, so it passes over "Alpha" at index 0 and stops at index 1,
    // while NextChildNoCase below takes index 0.
    EXPECT_EQ(root->NextChild("alpha"), 1u);
    EXPECT_EQ(root->CurrentChild(), std::next(root->GetChildren().begin())->get());
    root->Rewind();
    EXPECT_EQ(root->NextChildNoCase("ALPHA"), 1u);
    EXPECT_EQ(root->CurrentChild(), root->GetChildren().begin()->get());
    EXPECT_EQ(root->CountChildren("ALPHA"), 2u);
    EXPECT_EQ(root->CountChildren("gamma"), 0u);
}

TEST(VX5ConfigNode, ShouldLeaveTheCursorAtTheEndWhenAChildIsAdded)
{
    VX5ConfigNode root(nullptr, "root");
    // A null child is answered with 0 and nothing is added.
    EXPECT_EQ(root.AddChild(nullptr), 0u);
    EXPECT_EQ(root.AddChild(new VX5ConfigNode(nullptr, "a")), 1u);
    // Adding does not select the new child; without the Rewind below there is no current child to
    // read.
    EXPECT_EQ(root.CurrentChild(), nullptr);
    EXPECT_TRUE(root.HasChildren());
    root.Rewind();
    EXPECT_EQ(CurrentName(root), "a");
    // AddChild links the child to its new parent; the test sets no parent itself.
    EXPECT_EQ(root.GetChildren().front()->GetParent(), &root);
}

TEST(VX5ConfigNode, ShouldDetachTheCurrentChildAndMoveToTheNext)
{
    auto root = Root({"a", "b", "c"});
    root->FirstChild("b");
    // Detaching hands the child over to the caller, who must delete it, hence the owning pointer.
    std::unique_ptr<VX5ConfigNode> detached(root->DetachCurrentChild());
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->GetName(), "b");
    EXPECT_EQ(detached->GetParent(), nullptr);
    EXPECT_EQ(CurrentName(*root), "c");
    EXPECT_EQ(root->GetChildren().size(), 2u);
    // The cursor already stands on "c", but no search has matched it since the detaching. The next
    // search therefore answers "c" itself, and a loop that detaches while searching misses no
    // child.
    EXPECT_EQ(root->NextChild(""), 1u);
    EXPECT_EQ(CurrentName(*root), "c");
    // Detaching "c", the last child, leaves the cursor at the end. The next call finds no current
    // child and answers null, and only "a" remains.
    delete root->DetachCurrentChild();
    EXPECT_EQ(root->DetachCurrentChild(), nullptr);
    EXPECT_EQ(root->GetChildren().size(), 1u);
}

// Covers the two ways of copying: Clone makes a free-standing tree without a parent and with its
// cursor at the end, while Assign overwrites an existing node.
TEST(VX5ConfigNode, ShouldCloneDeeplyAndAssignFromADescendant)
{
    auto root = FromXML("<a id=\"1\"><b type=\"stringlist\">x, y</b><c type=\"int\" numvals=\"2\">5, 6</c>"
                        "<d><e>deep</e></d></a>");
    const VX5ConfigNode& a = *root->GetChildren().front();
    std::unique_ptr<VX5ConfigNode> copy(a.Clone());
    EXPECT_TRUE(ConfigTreesEqual(a, *copy));
    EXPECT_EQ(copy->GetName(), "a");
    EXPECT_EQ(copy->GetAttribute("id"), "1");
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->CurrentChild(), nullptr);
    // The parent links must lead to the copy; a link still leading to the source would dangle once
    // the source is deleted.
    for (const auto& child : copy->GetChildren())
        EXPECT_EQ(child->GetParent(), copy.get());

    // Assigning from one of its own children replaces the node by a copy of that child.
    VX5ConfigNode* d = std::next(copy->GetChildren().begin(), 2)->get();
    // The source lies inside the tree that is being replaced, so its content has to be taken
    // before the old children go. The pointer d must not be used after this call.
    copy->Assign(*d);
    EXPECT_EQ(copy->GetName(), "d");
    ASSERT_EQ(copy->GetChildren().size(), 1u);
    EXPECT_EQ(copy->GetChildren().front()->GetName(), "e");
    EXPECT_EQ(copy->CurrentChild(), nullptr);
}

// Adopting turns the root into its current child: it takes over the name and the children, adds
// the attributes behind its own, and drops the siblings "x" and "y".
TEST(VX5ConfigNode, ShouldAdoptTheCurrentChild)
{
    auto root = FromXML("<x/><shader id=\"s\"><p>1</p><q>2</q></shader><y/>");
    root->AddAttribute({0, "own", "o"});
    ASSERT_EQ(root->FirstChild("shader"), 1u);
    EXPECT_EQ(root->AdoptChild(), 1u);
    EXPECT_EQ(root->GetName(), "shader");
    ASSERT_EQ(root->GetChildren().size(), 2u);
    // The children that move up must name the root as parent, since the node they came from is
    // gone.
    EXPECT_EQ(root->GetChildren().front()->GetParent(), root.get());
    ASSERT_EQ(root->GetAttributes().size(), 2u);
    EXPECT_EQ(root->GetAttributes()[0].name, "own");
    EXPECT_EQ(root->GetAttributes()[1].name, "id");
    EXPECT_EQ(root->CurrentChild(), nullptr);
    // The first adoption left the cursor at the end, so a second one has no child to take and
    // answers 0.
    EXPECT_EQ(root->AdoptChild(), 0u);
}

TEST(VX5ConfigNode, ShouldFindAttributesByNameIgnoringCaseAndById)
{
    // The two attributes differ only in case, which shows that the two lookups can disagree: the
    // search by name ignores case and takes the first, the one by id answers the second.
    auto root = FromXML("<n Name=\"first\" name=\"second\" id=\"0x20\" type=\"int\">1</n>");
    const VX5ConfigNode& n = *root->CurrentChild();
    EXPECT_EQ(n.GetAttribute("NAME"), "first");
    EXPECT_EQ(n.GetAttributeById(VX5ConfigAttribute::IdName), "second");
    EXPECT_EQ(n.GetAttribute("none"), "");
    int32_t id = 0;
    EXPECT_EQ(n.GetAttributeValue("id", &id, VX5ValueKindInt), 1u);
    // The text "0x20" is read as hexadecimal: 2 * 16 + 0 = 32.
    EXPECT_EQ(id, 32);
    EXPECT_EQ(n.GetAttributeValueById(VX5ConfigAttribute::IdId, &id, VX5ValueKindInt), 1u);
    // A missing attribute is answered with 0 and the output keeps what it held, so a caller can
    // set a default beforehand.
    EXPECT_EQ(n.GetAttributeValue("none", &id, VX5ValueKindInt), 0u);
    EXPECT_EQ(id, 32);
}

// A plain node has no values of its own, so a read of two or more values takes one from each child
// in order, and a read of one value finds nothing.
TEST(VX5ConfigNode, ShouldReadOneValueFromEachChildOfAPlainNode)
{
    VX5ConfigNode parent(nullptr, "p");
    parent.AddChild(new VX5ConfigString(nullptr, "a", 0, "1.5"));
    parent.AddChild(new VX5ConfigString(nullptr, "b", 0, "2"));
    // The 7 in the third place is a marker: it must survive both the read of two values and the
    // failed read of three.
    float values[3] = {0, 0, 7};
    EXPECT_EQ(parent.ReadValue(values, VX5ValueKindFloat, 4, 2), 1u);
    EXPECT_FLOAT_EQ(values[0], 1.5f);
    EXPECT_FLOAT_EQ(values[1], 2.0f);
    // Too few children: the values read stay written, the answer is 0.
    EXPECT_EQ(parent.ReadValue(values, VX5ValueKindFloat, 4, 3), 0u);
    EXPECT_FLOAT_EQ(values[2], 7.0f);
    // One value asks for the node's own, which a plain node has not.
    EXPECT_EQ(parent.ReadValue(values, VX5ValueKindFloat, 4, 1), 0u);
    EXPECT_EQ(parent.ReadValueAt(1, values, VX5ValueKindFloat, 4), 0u);
    EXPECT_EQ(parent.GetValueCount(), 0u);
}

// String nodes convert each value to the kind asked for, and answer 0 when more values are wanted
// than they hold.
TEST(VX5ConfigNode, ShouldReadStringValuesConvertedToTheKind)
{
    VX5ConfigString list(nullptr, "s", 0, "x");
    list.AppendString("7");
    EXPECT_EQ(list.GetValueCount(), 2u);
    int32_t ints[2] = {0, 0};
    // The answer is 1 although "x" is no number: success depends on the count of values, not on
    // whether each text converts. Only the second number is checked.
    EXPECT_EQ(list.ReadValue(ints, VX5ValueKindInt, 4, 2), 1u);
    EXPECT_EQ(ints[1], 7);
    EXPECT_EQ(list.ReadValue(ints, VX5ValueKindInt, 4, 3), 0u);
    std::string text;
    EXPECT_EQ(list.ReadValueAt(1, &text, VX5ValueKindString, 4), 1u);
    EXPECT_EQ(text, "7");
    // Indexes count from 0, so with two values index 2 is already past the end.
    EXPECT_EQ(list.ReadValueAt(2, &text, VX5ValueKindString, 4), 0u);
    std::wstring wide;
    EXPECT_EQ(list.ReadValueAt(0, &wide, VX5ValueKindWString, 4), 1u);
    EXPECT_EQ(wide, L"x");
}

// A read of several values copies the stored ones and needs the same kind on both sides;
// ReadValueAt handles a single value and converts it.
TEST(VX5ConfigNode, ShouldCopyBinaryValuesOnlyOfTheirOwnKind)
{
    auto root = FromXML("<r><v type=\"vector3d\">1, 2, 3</v><i type=\"int\">4</i></r>");
    VX5ConfigNode& r = *root->CurrentChild();
    ASSERT_EQ(r.FirstChild("v"), 1u);
    float values[4] = {0, 0, 0, 9};
    // For a binary child the count is an upper limit. Four floats are asked for, three are stored,
    // the answer is still 1 and the fourth output keeps its 9. A string node answers 0 in that
    // case.
    EXPECT_EQ(r.ReadChildFloats(values, 4), 1u);
    EXPECT_FLOAT_EQ(values[0], 1.0f);
    EXPECT_FLOAT_EQ(values[2], 3.0f);
    EXPECT_FLOAT_EQ(values[3], 9.0f);
    ASSERT_EQ(r.FirstChild("i"), 1u);
    // The stored int is not turned into a float here: the kinds differ, so the answer is 0, while
    // the read as int below succeeds.
    EXPECT_EQ(r.ReadChildFloats(values, 1), 0u);
    int32_t number = 0;
    EXPECT_EQ(r.ReadChildInts(&number, 1), 1u);
    EXPECT_EQ(number, 4);
    // One value at a time is converted.
    float converted = 0;
    EXPECT_EQ(r.CurrentChild()->ReadValueAt(0, &converted, VX5ValueKindFloat, 4), 1u);
    EXPECT_FLOAT_EQ(converted, 4.0f);
    EXPECT_EQ(r.CurrentChild()->ReadValueAt(1, &converted, VX5ValueKindFloat, 4), 0u);
}

// Without a current child these calls answer 0 instead of failing, so a caller may chain them
// after a search that found nothing, as long as it checks the answer.
TEST(VX5ConfigNode, ShouldAnswerNothingFromTheChildReadsWithoutACurrentChild)
{
    VX5ConfigNode root(nullptr, "root");
    int32_t ints[1] = {5};
    uint32_t uints[1] = {5};
    int16_t shorts[1] = {5};
    float floats[1] = {5};
    std::string text = "kept";
    bool flag = true;
    EXPECT_EQ(root.ReadChildInts(ints, 1), 0u);
    EXPECT_EQ(root.ReadChildUInts(uints, 1), 0u);
    EXPECT_EQ(root.ReadChildShorts(shorts, 1), 0u);
    EXPECT_EQ(root.ReadChildFloats(floats, 1), 0u);
    EXPECT_EQ(root.ReadChildString(text), 0u);
    EXPECT_EQ(root.ReadChildBool(flag), 0u);
    // The text is left as it was, not emptied.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(root.Scan("%s", &text), 0u);
    float rgba[4] = {};
    EXPECT_EQ(root.ReadColor(rgba), 0u);
    VX5EntitySpec spec;
    EXPECT_EQ(root.ReadClassAndType(spec), 0u);
    VX5XMLTree element;
    EXPECT_EQ(root.ExportToXMLTree(element), 0u);
}

TEST(VX5ConfigNode, ShouldScanOwnValuesAndLeaveMissingOutputsUnchanged)
{
    auto root = FromXML("<p type=\"stringlist\">x, 7, 2.5, yes</p><q>only</q>");
    std::string text;
    int32_t number = 0;
    float scale = 0;
    bool flag = false;
    std::wstring wide;
    // The conversions take the values of the current child in order, one output each: "x", 7, 2.5
    // and yes. Letters in upper case work too.
    EXPECT_EQ(root->Scan("%s %d %F %B", &text, &number, &scale, &flag), 1u);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(number, 7);
    EXPECT_FLOAT_EQ(scale, 2.5f);
    EXPECT_TRUE(flag);
    // "%x" reads nothing but counts as a value.
    EXPECT_EQ(root->Scan("%x %8", &wide), 1u);
    EXPECT_EQ(wide, L"7");
    root->FirstChild("q");
    number = 42;
    // "q" has one value for two conversions, and the answer is still 1. The caller cannot learn
    // from it that the second output was not written, so number is set to 42 to show that it keeps
    // its value.
    EXPECT_EQ(root->Scan("%s %d", &text, &number), 1u);
    EXPECT_EQ(text, "only");
    EXPECT_EQ(number, 42);
}

// When the current child has no values of its own, each conversion reads the next of its children
// instead. Here a missing child does count as a failure, unlike a missing value.
TEST(VX5ConfigNode, ShouldScanOneChildPerConversionOfANodeWithoutValues)
{
    auto root = FromXML("<r><item><a>guiwindow</a><b>x</b></item></r>");
    VX5ConfigNode& r = *root->CurrentChild();
    r.FirstChild("item");
    std::string className, typeName, third = "kept";
    EXPECT_EQ(r.Scan("%s %s", &className, &typeName), 1u);
    EXPECT_EQ(className, "guiwindow");
    EXPECT_EQ(typeName, "x");
    // Three conversions meet only the two children "a" and "b", so the answer is 0 and the third
    // output is untouched.
    EXPECT_EQ(r.Scan("%s %s %s", &className, &typeName, &third), 0u);
    EXPECT_EQ(third, "kept");
    // A character that is no conversion passes over a child.
    EXPECT_EQ(r.Scan("%? %s", &typeName), 1u);
    EXPECT_EQ(typeName, "x");
}

// The outputs are checked against the format by type and by number. A mismatch is a mistake in the
// calling code and throws, while missing data is answered through the result.
TEST(VX5ConfigNode, ShouldRefuseScanOutputsThatDoNotFitTheFormat)
{
    auto root = FromXML("<p type=\"stringlist\">1, 2</p>");
    float value = 0;
    int32_t number = 0;
    EXPECT_THROW(root->Scan("%d", &value), VX5Exception);
    // The node does hold two values; it is the second output that is missing.
    EXPECT_THROW(root->Scan("%d %d", &number), VX5Exception);
}

TEST(VX5ConfigNode, ShouldReadColoursFromTextOrFloats)
{
    auto root = FromXML("<r><c>#ff0000</c><f type=\"stringlist\">0.5, 0.25</f></r>");
    VX5ConfigNode& r = *root->CurrentChild();
    float rgba[4] = {};
    r.FirstChild("c");
    EXPECT_EQ(r.ReadColor(rgba), 1u);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[1], 0.0f);
    EXPECT_FLOAT_EQ(rgba[2], 0.0f);
    // The text gives no alpha, so alpha becomes 1.
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    r.FirstChild("f");
    // The array still holds the red from before, with blue at 0. Blue reads 1 afterwards, so
    // ReadColor itself fills the components that the child does not give.
    EXPECT_EQ(r.ReadColor(rgba), 1u);
    EXPECT_FLOAT_EQ(rgba[0], 0.5f);
    EXPECT_FLOAT_EQ(rgba[1], 0.25f);
    EXPECT_FLOAT_EQ(rgba[2], 1.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
}

namespace
{
// A colour in every form a definition writes it: one value holding the list, a value list, a
// binary vector and a colour text.
struct ConfigColourCase
{
    // One element named "c"; the test wraps it in a parent and selects it by that name.
    const char* xml;
    // The components expected after the read, with 1 in each place that the text leaves out.
    std::array<float, 4> rgba;
};

class VX5ConfigNodeColours : public testing::TestWithParam<ConfigColourCase>
{
};
} // namespace

TEST_P(VX5ConfigNodeColours, ShouldReadEveryComponentTheChildGives)
{
    auto root = FromXML(std::string("<r>") + GetParam().xml + "</r>");
    VX5ConfigNode& r = *root->CurrentChild();
    r.FirstChild("c");
    // Starts at zero, so each 1 in an expected colour has to come from ReadColor.
    float rgba[4] = {};
    EXPECT_EQ(r.ReadColor(rgba), 1u);
    // Comparing arrays is exact, without tolerance, so expected values must be the very floats
    // that the conversion yields, as with 128.0f / 255.0f for the byte 0x80.
    EXPECT_EQ(GetParam().rgba, (std::array<float, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}));
}

// Numbers in one text may be separated by commas, blanks or tabs, also mixed. Numbers after the
// fourth are ignored: "0 0 0 0 0.5" gives alpha 0, not 0.5.
INSTANTIATE_TEST_SUITE_P(
    Forms, VX5ConfigNodeColours,
    testing::Values(ConfigColourCase{"<c>1 0 0 1</c>", {1.0f, 0.0f, 0.0f, 1.0f}},
                    ConfigColourCase{"<c>0.5, 0.25 0.125</c>", {0.5f, 0.25f, 0.125f, 1.0f}},
                    ConfigColourCase{"<c> 0.5\t0 </c>", {0.5f, 0.0f, 1.0f, 1.0f}},
                    ConfigColourCase{"<c>0.25</c>", {0.25f, 1.0f, 1.0f, 1.0f}},
                    ConfigColourCase{"<c>0 0 0 0 0.5</c>", {0.0f, 0.0f, 0.0f, 0.0f}},
                    ConfigColourCase{"<c type=\"stringlist\">0, 0.5, 1, 0.75</c>", {0.0f, 0.5f, 1.0f, 0.75f}},
                    ConfigColourCase{"<c type=\"vector4d\">0, 0.8, 0, 0.5</c>", {0.0f, 0.8f, 0.0f, 0.5f}},
                    ConfigColourCase{"<c>#00ff0080</c>", {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}}));

TEST(VX5ConfigNode, ShouldParseExpressionsFromValuesOrChildren)
{
    TempFolder folder;
    // The order of these locals matters: the tree is given a pointer to the app and the app uses
    // the folder, so they must be destroyed in the reverse order.
    ConfigTestApp app(folder.Path());
    auto tree = VX5ConfigNode::FromXMLText(
        &app, "<r><own type=\"stringlist\">2 3 +, 4</own><kids><a>1 1 +</a><b>5</b></kids>"
              "<short>1</short></r>");
    tree->Rewind();
    VX5ConfigNode& r = *tree->CurrentChild();
    // "own" holds its two expressions as a value list, "kids" as two children; both must give two
    // chains. The operator follows its operands: "2 3 +" is 5 and "1 1 +" is 2.
    for (const char* name : {"own", "kids"})
    {
        r.FirstChild(name);
        VX5ExpressionNode* chains[2] = {};
        EXPECT_EQ(r.ReadExpressions(chains, 2), 1u) << name;
        // ReadExpressions hands the chains over as raw pointers that the caller has to delete.
        std::unique_ptr<VX5ExpressionNode> first(chains[0]), second(chains[1]);
        ASSERT_TRUE(first && second) << name;
        EXPECT_FLOAT_EQ(first->Evaluate(nullptr, nullptr), std::string(name) == "own" ? 5.0f : 2.0f);
        EXPECT_FLOAT_EQ(second->Evaluate(nullptr, nullptr), std::string(name) == "own" ? 4.0f : 5.0f);
    }
    r.FirstChild("short");
    VX5ExpressionNode* chains[2] = {};
    // A plain try block, because the message with both counts is checked as well as the type of
    // the exception.
    try
    {
        r.ReadExpressions(chains, 2);
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_STREQ(e.what(), "Expected 2 expressions, found 1.");
    }
    // The chain for "1" was stored before the exception, so it belongs to the caller even though
    // the call failed. Without this owner it would leak.
    std::unique_ptr<VX5ExpressionNode> stored(chains[0]);
    EXPECT_TRUE(stored);
    EXPECT_EQ(chains[1], nullptr);
    // Into owners: the same error, and the chain read before it is held, not left to the caller.
    std::unique_ptr<VX5ExpressionNode> owners[2];
    EXPECT_THROW(r.ReadOwnedExpressions(owners, 2), VX5Exception);
    ASSERT_TRUE(owners[0]);
    EXPECT_FLOAT_EQ(owners[0]->Evaluate(nullptr, nullptr), 1.0f);
    EXPECT_FALSE(owners[1]);
    r.FirstChild("own");
    // Both owners are reused: the first still holds the chain for 1 and must afterwards hold the
    // one for 5.
    r.ReadOwnedExpressions(owners, 2);
    ASSERT_TRUE(owners[0] && owners[1]);
    EXPECT_FLOAT_EQ(owners[0]->Evaluate(nullptr, nullptr), 5.0f);

    // "%e" hands out a chain of its own.
    r.FirstChild("own");
    VX5ExpressionNode* scanned = nullptr;
    EXPECT_EQ(r.Scan("%e", &scanned), 1u);
    std::unique_ptr<VX5ExpressionNode> owned(scanned);
    ASSERT_TRUE(owned);
    EXPECT_FLOAT_EQ(owned->Evaluate(nullptr, nullptr), 5.0f);
}

TEST(VX5ConfigNode, ShouldReadTheClassAndTypeThatAChildNames)
{
    TempFolder folder;
    ConfigTestApp app(folder.Path());
    // Registers the class that the texts below name.
    app.AddClass("guiwindow");
    auto tree = VX5ConfigNode::FromXMLText(
        &app, "<r><ref type=\"stringlist\">guiwindow, x</ref><half>guiwindow</half>"
              "<named><class>guiwindow</class><type>y</type></named>"
              "<whole><class>guiwindow</class><w>1</w></whole></r>");
    tree->Rewind();
    VX5ConfigNode& r = *tree->CurrentChild();
    VX5EntitySpec spec;
    r.FirstChild("ref");
    EXPECT_EQ(r.ReadClassAndType(spec), 1u);
    // The key joins class and type with '|'.
    EXPECT_EQ(spec.GetKey(), "guiwindow|x");
    r.FirstChild("half");
    spec = VX5EntitySpec();
    // A class without a type is answered with 0, yet the class name is already stored, so the spec
    // may be half filled after a failure.
    EXPECT_EQ(r.ReadClassAndType(spec), 0u);
    EXPECT_EQ(spec.className, "guiwindow");
    // With a "type" child the first two children are the class and the type.
    r.FirstChild("named");
    EXPECT_EQ(r.ReadClassAndType(spec), 1u);
    EXPECT_EQ(spec.GetKey(), "guiwindow|y");
    // A whole definition becomes an anonymous type.
    r.FirstChild("whole");
    EXPECT_EQ(r.ReadClassAndType(spec), 1u);
    // The number in the name counts from 0 in a new app. Another whole definition read earlier in
    // this test would change the expected name.
    EXPECT_EQ(spec.GetKey(), "guiwindow|Anon0");
    EXPECT_TRUE(app.HasType("guiwindow", "Anon0"));
}

TEST(VX5ConfigNode, ShouldWriteXMLAsThePartsOfTheNodeDictate)
{
    // Exact texts, so that a change in blanks or line ends shows up: a nameless node ends without
    // a line break, and a binary node has two blanks after its name. The comma inside a string
    // becomes "&com;", since a bare comma separates the values of a list.
    const struct
    {
        const char* name;
        std::unique_ptr<VX5ConfigNode> node;
        const char* text;
    } cases[] = {
        {"named leaf", std::make_unique<VX5ConfigNode>(nullptr, "leaf"), "\t<leaf />\n"},
        {"nameless leaf", std::make_unique<VX5ConfigNode>(nullptr, ""), "\t<unknown />"},
        {"string", std::make_unique<VX5ConfigString>(nullptr, "s", 0, "a,<b>"),
         "\t<s type=\"string\">a&com;&lt;b&gt;</s>\n"},
        {"floats", Floats("f", {1.0f, 2.0f}),
         "\t<f  type=\"float\" numvals=\"2\" encoding=\"base64\">AACAPwAAAEA=</f>\n"},
    };
    // Taken by reference, because the cases hold owning pointers and cannot be copied.
    for (const auto& c : cases)
    {
        VX5Buffer out(nullptr);
        c.node->WriteXML(out, "\t");
        EXPECT_EQ(WrittenText(out), c.text) << c.name;
    }

    auto list = std::make_unique<VX5ConfigString>(nullptr, "l", 0, "x");
    list->AppendString("y");
    // A value that contains double quotes is written between single quotes.
    list->AddAttribute({0, "id", "say \"hi\""});
    VX5ConfigNode parent(nullptr, "p");
    parent.AddAttribute({5, "id", "7"});
    // The parent takes over the list, so the owning pointer has to let go of it.
    parent.AddChild(list.release());
    VX5Buffer out(nullptr);
    // Children are written one tab deeper than their parent, and the generated type comes before
    // the stored attributes.
    parent.WriteXML(out, "");
    EXPECT_EQ(WrittenText(out), "<p id=\"7\">\n\t<l type=\"stringlist\" id='say \"hi\"'>x, y</l>\n</p>\n");
}

TEST(VX5ConfigNode, ShouldExportTheCurrentChildIntoAnElementTree)
{
    auto root = FromXML("<e id=\"1\" id=\"2\"><v type=\"stringlist\">a, b</v><n type=\"int\">3</n></e>");
    VX5XMLTree element;
    EXPECT_EQ(root->ExportToXMLTree(element), 1u);
    EXPECT_EQ(element.GetName(), L"e");
    ASSERT_TRUE(element.GetAttribute(L"id"));
    // Of two attributes with the same name, the later one remains in the element tree.
    EXPECT_EQ(*element.GetAttribute(L"id")->GetText(), L"2");
    ASSERT_EQ(element.GetChildren().size(), 2u);
    const VX5XMLTree* v = element.GetChildren().front()->AsTree();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetName(), L"v");
    // Each value of a list becomes a text child of its own, so "a, b" gives two; the int below
    // gives one child with its number as text.
    ASSERT_EQ(v->GetChildren().size(), 2u);
    EXPECT_EQ(*v->GetChildren().back()->AsCData()->GetText(), L"b");
    const VX5XMLTree* n = element.GetChildren().back()->AsTree();
    ASSERT_TRUE(n);
    ASSERT_EQ(n->GetChildren().size(), 1u);
    EXPECT_EQ(*n->GetChildren().front()->AsCData()->GetText(), L"3");
}

struct LoadCase
{
    const char* name;
    std::string text;
    // The node name the caller wants; an empty text accepts the content under any name.
    const char* expected;
    // As the cases show, 2 also accepts a "legacy" root or brace text where another name is
    // expected, and 1 accepts brace text only if its first statement is a class or a type.
    uint32_t flags;
    uint32_t result;
    // The adopted node's name, or the first top-level child's when nothing was expected.
    const char* rootName;
};

class VX5ConfigNodeLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(VX5ConfigNodeLoad, ShouldTellTheFormAndAdoptTheExpectedNode)
{
    const LoadCase& c = GetParam();
    auto file = MemoryFile(c.text);
    VX5ConfigNode root(nullptr, "root");
    EXPECT_EQ(root.Load(file.get(), c.expected, c.flags), c.result) << c.name;
    // After a refusal only the answer counts; the content of the root is not looked at.
    if (c.result == 0)
        return;
    // Without an expected name the loaded node stays a child of the root, so the cursor has to be
    // set first. With one, the root itself becomes that node.
    if (std::string(c.expected).empty())
    {
        root.Rewind();
        EXPECT_EQ(CurrentName(root), c.rootName) << c.name;
    }
    else
        EXPECT_EQ(root.GetName(), c.rootName) << c.name;
}

// Lifts each text above the smallest size that Load accepts: 31 bytes are refused whatever they
// hold, while 40 blanks pass as empty brace text.
const std::string Pad(32, ' ');

// The form is told from the first characters that are not blank, so leading line breaks and tabs
// do no harm. "Shader" satisfies the expected "shader", and comments before the first statement
// are passed over.
INSTANTIATE_TEST_SUITE_P(
    Files, VX5ConfigNodeLoad,
    ::testing::Values(LoadCase{"short", "<shader></shader>", "", 0, 0, ""},
                      LoadCase{"31 bytes", std::string(31, ' '), "", 0, 0, ""},
                      LoadCase{"xml", "\n\t <Shader><p>1</p></Shader>" + Pad, "shader", 0, 1, "shader"},
                      LoadCase{"xml, other name", "<Other><p>1</p></Other>" + Pad, "shader", 2, 0, ""},
                      LoadCase{"xml, legacy", "<legacy><p>1</p></legacy>" + Pad, "shader", 2, 1, "legacy"},
                      LoadCase{"xml, legacy refused", "<legacy><p>1</p></legacy>" + Pad, "shader", 0, 0, ""},
                      LoadCase{"brace", "p = 1\n" + Pad, "", 0, 1, "legacy"},
                      LoadCase{"brace, legacy", "p = 1\n" + Pad, "camera", 2, 1, "legacy"},
                      LoadCase{"brace, name refused", "p = 1\n" + Pad, "camera", 0, 0, ""},
                      LoadCase{"brace, class first", "class = guiwindow\n" + Pad, "", 1, 1, "legacy"},
                      LoadCase{"brace, type first", "# c\nType = x\n" + Pad, "", 1, 1, "legacy"},
                      LoadCase{"brace, name first", "name = x\nclass = y\n" + Pad, "", 1, 0, ""},
                      LoadCase{"blanks", std::string(40, ' '), "", 0, 1, "legacy"}),
    [](const auto& info)
    {
        // GoogleTest allows only letters, digits and underscores in these names and needs them
        // unique: "xml, legacy" becomes "xml__legacy". Two case names must therefore differ in
        // more than punctuation.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(VX5ConfigNode, ShouldRefuseBraceBlocksNestedTooDeeply)
{
    // Builds blocks inside blocks: for 2 levels the second line is "a = @{ a = @{ b = 1 } }".
    const auto nested = [](uint32_t levels)
    {
        std::string text = "class = x\n";
        for (uint32_t i = 0; i < levels; ++i)
            text += "a = @{ ";
        text += "b = 1";
        for (uint32_t i = 0; i < levels; ++i)
            text += " }";
        return text + "\n";
    };
    VX5ConfigNode deep(nullptr, "root");
    // One level more than allowed must throw, and exactly the allowed number must load, so both
    // sides of the limit are covered.
    auto tooDeep = MemoryFile(nested(VX5ConfigNode::MaxNesting + 1));
    try
    {
        deep.LoadText(tooDeep.get(), 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        // The limit is written out in this text, so it has to change together with MaxNesting.
        EXPECT_STREQ(e.what(), "Brace text blocks nest more than 256 levels deep.");
    }
    VX5ConfigNode allowed(nullptr, "root");
    auto file = MemoryFile(nested(VX5ConfigNode::MaxNesting));
    EXPECT_EQ(allowed.LoadText(file.get(), 0), 1u);
    VX5ConfigNode* node = allowed.GetChildren().front().get();
    uint32_t depth = 0;
    // Each block holds an "a" except the innermost, which holds only "b". The value of "b" has no
    // children, and that ends the loop.
    while (node->FirstChild("a") || node->FirstChild("b"))
    {
        node = node->CurrentChild();
        ++depth;
    }
    // One step for each of the MaxNesting blocks and one more for the "b" inside the last.
    EXPECT_EQ(depth, VX5ConfigNode::MaxNesting + 1);
}

TEST(VX5ConfigNode, ShouldRefuseAMissingStream)
{
    VX5ConfigNode root(nullptr, "root");
    // A null stream is answered with 0 and does not throw.
    EXPECT_EQ(root.Load(nullptr, "", 0), 0u);
    EXPECT_EQ(root.LoadText(nullptr, 0), 0u);
}
} // namespace
