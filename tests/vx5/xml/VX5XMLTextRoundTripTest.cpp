// Tests that trees written as XML text, in both forms, read back through the text reader as the same trees.
#include "support/XMLRandomTree.h"
#include "support/XMLTreeDump.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
// The form without added line breaks or indentation, used where the text read back must not gain
// white space.
std::string Compact(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteContent(out);
    return out.str();
}

std::string Indented(const VX5XMLTree& tree)
{
    std::ostringstream out;
    tree.WriteText(out, "");
    return out.str();
}

// The text and both dumps are put together only when the comparison fails, since the operands
// streamed into an expectation are not evaluated on success. Passing trees therefore cost no dump.
void ExpectSameTree(const VX5XMLTree& expected, const VX5XMLTree& read, const std::string& text)
{
    EXPECT_TRUE(expected.Equals(read))
        << "text: " << text << "\nexpected: " << VX5ToNarrow(XMLTreeDump(expected))
        << "\nread:     " << VX5ToNarrow(XMLTreeDump(read));
}

TEST(VX5XMLTextRoundTrip, ShouldReadBackATreeOfEveryNodeKind)
{
    // The null pointer ends each list of children that has one. Values stand next to each other on
    // purpose, and an empty list is among them, to show what the text does not keep.
    const VX5XMLTree tree(
        L"doc", new VX5XMLAttribute(L"count", new VX5XMLInt(-3)),
        new VX5XMLAttribute(L"note", new VX5XMLCData(L"a 'quoted' <b> & \"more\"\t\n")),
        new VX5XMLAttribute(L"scale", new VX5XMLFloatList({1.5f, -0.25f})),
        new VX5XMLTree(L"values", new VX5XMLShort(-7), new VX5XMLLong(1234567890123), new VX5XMLFloat(0.1f),
                       new VX5XMLDouble(2.5e-300), new VX5XMLBool(true), nullptr),
        new VX5XMLTree(L"lists", new VX5XMLShortList({1, 2}), new VX5XMLTree(L"sep"), new VX5XMLIntList({-1}),
                       new VX5XMLLongList(), new VX5XMLDoubleList({0.5}), new VX5XMLBoolList({true, false}),
                       nullptr),
        new VX5XMLCData(L"text with </doc><evil/> & ]]> \r\n and \x01"), new VX5XMLTree(L"empty"), nullptr);

    // Neighbouring values come back as one text: -7, 1234567890123, 0.1, 2.5e-300 and true run
    // together, and the empty list leaves nothing between "-1" and "0.5". Only an element such as
    // "sep" keeps the texts before and behind it apart.
    const std::string compact = Compact(tree);
    EXPECT_EQ(L"doc{count=\"-3\";note=\"a 'quoted' <b> & \"more\"\t\n\";scale=\"1.5 -0.25\"}("
              L"values(\"-712345678901230.12.5e-300true\") lists(\"1 2\" sep() \"-10.5true false\") "
              L"\"text with </doc><evil/> & ]]> \r\n and \x01\" empty())",
              XMLTreeDump(VX5XMLTree(compact, false)));

    // The expected tree is not the original but the one its indented text stands for, as value
    // types and the borders between values are lost in writing.
    ExpectSameTree(*XMLTreeAsReadFromIndentedText(tree), VX5XMLTree(Indented(tree), false), Indented(tree));
}

TEST(VX5XMLTextRoundTrip, ShouldNotLetTextBecomeMarkup)
{
    // Written unescaped, this text would close the element and open another one.
    VX5XMLTree tree(L"name", new VX5XMLCData(L"</name><admin level='9'/><name>"), nullptr);
    // Written unescaped, the apostrophe would end a value enclosed in apostrophes, and the rest
    // would read as a second attribute.
    tree.SetAttribute(L"v", new VX5XMLCData(L"' other='1"));
    const VX5XMLTree read(Compact(tree), false);
    EXPECT_EQ(nullptr, read.FindChild(L"admin", true));
    EXPECT_EQ(nullptr, read.GetAttribute(L"other"));
    EXPECT_TRUE(tree.Equals(read));
}

TEST(VX5XMLTextRoundTrip, ShouldReadBackRandomTreesWrittenInBothForms)
{
    VX5Random random(20261218);
    const XMLRandomTreeShape shape;
    for (int32_t i = 0; i < 400; ++i)
    {
        const std::unique_ptr<VX5XMLTree> tree = XMLRandomTree(random, shape);
        const std::string compact = Compact(*tree);
        ExpectSameTree(*XMLTreeAsReadFromCompactText(*tree), VX5XMLTree(compact, false), compact);
        const std::string indented = Indented(*tree);
        ExpectSameTree(*XMLTreeAsReadFromIndentedText(*tree), VX5XMLTree(indented, false), indented);
        // Both forms of a tree are checked before the loop ends, so a failure is reported for one
        // tree and not for hundreds.
        if (HasFailure())
            break;
    }
}

TEST(VX5XMLTextRoundTrip, ShouldReadBackThroughAStreamAsThroughAText)
{
    VX5Random random(7);
    for (int32_t i = 0; i < 50; ++i)
    {
        const std::unique_ptr<VX5XMLTree> tree = XMLRandomTree(random, XMLRandomTreeShape());
        std::istringstream in(Indented(*tree));
        VX5XMLTree read;
        read.ReadStream(in);
        // The stream's str() still gives the whole text after it has been read, so the message can
        // show it.
        ExpectSameTree(*XMLTreeAsReadFromIndentedText(*tree), read, in.str());
    }
}
} // namespace
