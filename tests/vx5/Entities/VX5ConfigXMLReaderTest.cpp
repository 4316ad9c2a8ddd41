// Tests of the configuration XML reader: tokens, string and number elements, entities, value counts
// and the builder's errors (in memory; includes and requirements are in VX5ConfigFilesTest).
#include "vx5/Entities/VX5ConfigXMLReader.h"

#include "support/ConfigTestSupport.h"
#include "vx5/Entities/VX5ConfigBinary.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5ConfigString.h"
#include "vx5/Entities/VX5XMLTag.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The tokens of text as "T:text", "U:text" and "<name", "</name", "<name/" separated by ' '.
std::string Tokens(const std::string& text, uint32_t* result = nullptr)
{
    // The reader gets a null owner and an empty include chain, so these cases depend on the text
    // alone. The result passes through unchanged: in the table below it is 1 for a text that could
    // be split and 0 for one that stops inside a tag or a comment.
    VX5XMLBlockList tokens;
    const uint32_t answer = VX5ConfigXMLReader(nullptr, VX5ConfigIncludeChain())
                                .Tokenize(text.data(), static_cast<uint32_t>(text.size()), tokens);
    if (result)
        *result = answer;
    std::string out;
    for (const auto& token : tokens)
    {
        if (!out.empty())
            out += ' ';
        // The kind decides which cast is valid, because GetText and GetName belong to different
        // token classes. Whatever is neither text nor unparsed data is taken to be a tag.
        if (token->GetKind() == VX5XMLBlock::KindText)
            out += "T:" + static_cast<const VX5XMLData&>(*token).GetText();
        else if (token->GetKind() == VX5XMLBlock::KindUnparsed)
            out += "U:" + static_cast<const VX5XMLDataUnparsed&>(*token).GetText();
        else
        {
            const auto& tag = static_cast<const VX5XMLTag&>(*token);
            // An end tag gets its slash in front and an empty element behind, so "</a" and "<a/"
            // stay distinct in the expected strings.
            out += (tag.IsEndTag() ? "</" : "<") + tag.GetName() + (tag.IsEmptyElement() ? "/" : "");
        }
    }
    return out;
}

struct TokenCase
{
    const char* text;
    uint32_t result;
    const char* tokens;
};

class VX5ConfigXMLReaderTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(VX5ConfigXMLReaderTokens, ShouldSplitTheTextIntoTokens)
{
    // Starts at 9, which is neither of the two results the table expects. The first check fills
    // it, so the check of the result has to come second.
    uint32_t result = 9;
    EXPECT_EQ(Tokens(GetParam().text, &result), GetParam().tokens) << GetParam().text;
    EXPECT_EQ(result, GetParam().result) << GetParam().text;
}

// Text loses its leading blanks but keeps the trailing ones, which is why "<a T:x y  </a" has two
// spaces: one from the text, one from the separator. The XML declaration comes out as an end tag
// without a name. Text that no tag follows is dropped with result 1, while an open CDATA section
// is kept. With result 0, the tokens read before the broken tag remain in the list. An include
// marked dontcache leaves no token here; without the mark it stays as an ordinary empty element.
INSTANTIATE_TEST_SUITE_P(
    Texts, VX5ConfigXMLReaderTokens,
    ::testing::Values(TokenCase{"<a> x y </a>", 1, "<a T:x y  </a"},
                      TokenCase{"<?xml version=\"1.0\"?>\n<a/>", 1, "</ <a/"},
                      TokenCase{"<a><!-- <b> --></a>", 1, "<a </a"}, TokenCase{"<a><!--></a>", 1, "<a </a"},
                      TokenCase{"<a><![CDATA[<raw> & ]]></a>", 1, "<a U:<raw> &  </a"},
                      TokenCase{"<a><![CDATA[open", 1, "<a U:open"}, TokenCase{"<a>text", 1, "<a"},
                      TokenCase{"<a><b", 0, "<a"}, TokenCase{"<a><!-- open", 0, "<a"},
                      TokenCase{"<a><_include file=\"x\" dontcache=\"true\"/></a>", 1, "<a </a"},
                      TokenCase{"<a><_include file=\"x\"/></a>", 1, "<a <_include/ </a"}));

// The tree of an XML text below a nameless root.
std::unique_ptr<VX5ConfigNode> Tree(const std::string& xml)
{
    // The null first argument means the tree has no owning application, so what is tested here
    // must work without one.
    return VX5ConfigNode::FromXMLText(nullptr, xml);
}

const VX5ConfigNode& Child(const VX5ConfigNode& node, size_t index = 0)
{
    // The index is not checked, so callers assert the number of children first or rely on a child
    // being there. The reference points into the tree and is valid only while the root lives.
    return **std::next(node.GetChildren().begin(), static_cast<std::ptrdiff_t>(index));
}

std::vector<std::string> Strings(const VX5ConfigNode& node)
{
    // A node of another class gives a marker string instead of a null dereference. That also
    // separates a string node that holds nothing, which gives an empty list, from a node that is
    // no string node at all.
    const auto* strings = dynamic_cast<const VX5ConfigString*>(&node);
    return strings ? strings->GetStrings() : std::vector<std::string>{"(no string node)"};
}

struct StringCase
{
    const char* element;
    std::vector<std::string> strings;
};

class VX5ConfigXMLReaderStrings : public ::testing::TestWithParam<StringCase>
{
};

TEST_P(VX5ConfigXMLReaderStrings, ShouldReadElementTextIntoStrings)
{
    auto root = Tree(GetParam().element);
    // Has to stop the test on failure, since Child would otherwise step past the end of the list.
    ASSERT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(Strings(Child(*root)), GetParam().strings) << GetParam().element;
}

// Only the stringlist type splits at commas, and a comma written as &com; does not split: "a&com;
// b, c" gives "a, b" and "c". An empty item between two commas is kept, but a comma at the end
// adds none. Entities that are not known vanish, so "x&foo;y" reads as "xy". CDATA becomes a
// string of its own and keeps its blanks and commas. Type names match ignoring case.
INSTANTIATE_TEST_SUITE_P(
    Elements, VX5ConfigXMLReaderStrings,
    ::testing::Values(StringCase{"<s type=\"stringlist\">a, b , c</s>", {"a", "b", "c"}},
                      StringCase{"<s>a, b , c </s>", {"a, b , c"}},
                      StringCase{"<s type=\"StringList\">a&com; b, c</s>", {"a, b", "c"}},
                      StringCase{"<s>1&amp;2</s>", {"1&2"}}, StringCase{"<s>&#65;B</s>", {"AB"}},
                      StringCase{"<s>x&foo;y</s>", {"xy"}},
                      StringCase{"<s>&lt;&gt;&apos;&dbquot;&;</s>", {"<>'\""}}, StringCase{"<s>   </s>", {}},
                      StringCase{"<s></s>", {}},
                      StringCase{"<s type=\"stringlist\">a,,b,</s>", {"a", "", "b"}},
                      StringCase{"<s>x<![CDATA[ raw, text ]]></s>", {"x", " raw, text "}},
                      StringCase{"<s type=\"string\">two</s>", {"two"}}));

struct NumberCase
{
    const char* element;
    // The number GetValueKind answers: in the table 0 goes with int, 1 with uint, 2 with short, 3
    // with float and the vectors, and 5 with bool.
    int32_t kind;
    uint32_t count;
    // The values as text (ReadValueAt to a string), ';'-separated.
    const char* values;
};

std::string ValueTexts(const VX5ConfigNode& node)
{
    std::string out;
    for (uint32_t i = 0; i < node.GetValueCount(); ++i)
    {
        // The dash survives when ReadValueAt writes nothing, so a value that cannot be read shows
        // up as "-;" instead of as an empty text.
        std::string text = "-";
        node.ReadValueAt(i, &text, VX5ValueKindString, 4);
        out += text + ";";
    }
    return out;
}

class VX5ConfigXMLReaderNumbers : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(VX5ConfigXMLReaderNumbers, ShouldReadElementTextIntoPackedNumbers)
{
    auto root = Tree(GetParam().element);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    const VX5ConfigNode& node = Child(*root);
    // Holds for every row, including the bool element and the one with numvals 0: a number element
    // without readable values is still a binary node.
    ASSERT_TRUE(dynamic_cast<const VX5ConfigBinary*>(&node)) << GetParam().element;
    EXPECT_EQ(node.GetValueKind(), GetParam().kind) << GetParam().element;
    EXPECT_EQ(node.GetValueCount(), GetParam().count) << GetParam().element;
    EXPECT_EQ(ValueTexts(node), GetParam().values) << GetParam().element;
}

// The vector types bring their own count, the others take numvals or 1. Commas, tabs and line
// breaks separate numbers. Prefixes choose the base, so 0x10 is 16 and 010 is 8. Numbers too large
// for their kind wrap: the short 70000 becomes 70000 - 65536 = 4464, and the uint 4000000000 reads
// as 4000000000 - 4294967296 = -294967296 because its text form is signed.
INSTANTIATE_TEST_SUITE_P(
    Elements, VX5ConfigXMLReaderNumbers,
    ::testing::Values(
        NumberCase{"<v type=\"vector3d\">1, 2, 3</v>", 3, 3, "1.000000;2.000000;3.000000;"},
        // Spaces do not separate numbers.
        NumberCase{"<v type=\"vector3d\">1 2 3</v>", 3, 3, "123.000000;0.000000;0.000000;"},
        NumberCase{"<i type=\"int\">0x10</i>", 0, 1, "16;"},
        NumberCase{"<i type=\"INT\" numvals=\"3\">-1\t010\n7</i>", 0, 3, "-1;8;7;"},
        NumberCase{"<u type=\"uint\">4000000000</u>", 1, 1, "-294967296;"},
        NumberCase{"<h type=\"short\" numvals=\"2\">70000, -2</h>", 2, 2, "4464;-2;"},
        NumberCase{"<f type=\"float\" numvals=\"2\">1e2, .5</f>", 3, 2, "100.000000;0.500000;"},
        // Values the text does not supply are 0.
        NumberCase{"<v type=\"vector4d\">1, 2</v>", 3, 4, "1.000000;2.000000;0.000000;0.000000;"},
        NumberCase{"<i type=\"int\" numvals=\"3\">5</i>", 0, 3, "5;0;0;"},
        NumberCase{"<w type=\"float\" numvals=\"8\">0</w>", 3, 8,
                   "0.000000;0.000000;0.000000;0.000000;0.000000;0.000000;0.000000;0.000000;"},
        NumberCase{"<i type=\"int\" numvals=\"9\">1, 2</i>", 0, 9, "1;2;0;0;0;0;0;0;0;"},
        NumberCase{"<i type=\"int\" numvals=\"5\" encoding=\"base64\">AQAAAAIAAAA=</i>", 0, 5, "1;2;0;0;0;"},
        NumberCase{"<i type=\"int\" numvals=\"2\" encoding=\"base64\">AQAAAAIAAAA=</i>", 0, 2, "1;2;"},
        NumberCase{"<h type=\"short\" numvals=\"2\" encoding=\"base64\">AQA=</h>", 2, 2, "1;0;"},
        NumberCase{"<i type=\"int\" numvals=\"0\">5</i>", 0, 0, ""},
        // A type that names no number kind keeps no values.
        NumberCase{"<b type=\"bool\">1</b>", 5, 1, "-;"}));

TEST(VX5ConfigXMLReader, ShouldMakeNodesOfTheKindTheTagsName)
{
    auto root =
        Tree("<?xml version=\"1.0\"?>\n<shader a=\"1\"><p type=\"float\">1</p><e x=\"2\"/><s>t</s></shader>");
    // The declaration counts as a child too: it becomes a node with an empty name in front of the
    // shader element, so the real document element sits at index 1.
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(Child(*root, 0).GetName(), "");
    const VX5ConfigNode& shader = Child(*root, 1);
    EXPECT_EQ(shader.GetName(), "shader");
    // An element without a type attribute is a string node even when it holds only child elements.
    EXPECT_EQ(shader.GetValueKind(), VX5ValueKindString);
    EXPECT_TRUE(dynamic_cast<const VX5ConfigString*>(&shader));
    EXPECT_EQ(shader.GetAttribute("a"), "1");
    ASSERT_EQ(shader.GetChildren().size(), 3u);
    EXPECT_TRUE(dynamic_cast<const VX5ConfigBinary*>(&Child(shader, 0)));
    // Compares the exact class, because a dynamic_cast to the base would also succeed for string
    // and binary nodes. Only an element closed in its own tag, such as <e x="2"/>, becomes a plain
    // node; the string table shows that <s></s> still makes a string node.
    EXPECT_EQ(typeid(Child(shader, 1)), typeid(VX5ConfigNode));
    EXPECT_EQ(Child(shader, 1).GetAttribute("x"), "2");
    EXPECT_EQ(Strings(Child(shader, 2)), (std::vector<std::string>{"t"}));
}

TEST(VX5ConfigXMLReader, ShouldRefuseAnEndTagThatNamesAnotherElement)
{
    try
    {
        // The tag c arrives while b is the open element, so the message names c as the end tag and
        // b as the start tag.
        Tree("<a><b>1</c></a>");
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_STREQ(e.what(), "Error Parsing XML. End tag (c) does not match start tag (b).");
    }
    // End tags compare ignoring case; running out of tokens is no error.
    EXPECT_NO_THROW(Tree("<A><b>1</B></a>"));
    EXPECT_NO_THROW(Tree("<a><b>1"));
}

TEST(VX5ConfigXMLReader, ShouldRefuseValueCountsBeyondTheBound)
{
    // The bound is 16777216 values, whatever their size, and 16777217 is the first count above it.
    // The count may be written in hexadecimal: 0x7fffffff is reported as 2147483647. A negative
    // count has a message of its own, which repeats the number as signed.
    const struct
    {
        const char* element;
        const char* message;
    } cases[] = {
        {"<i type=\"int\" numvals=\"-1\">1</i>",
         "Error Parsing XML. Element (i) has a bad value count (numvals -1)."},
        {"<i type=\"int\" numvals=\"0x7fffffff\">1, 2</i>",
         "Error Parsing XML. Element (i) declares 2147483647 values, more than the 16777216 an element may "
         "hold."},
        {"<i type=\"short\" numvals=\"16777217\">1</i>",
         "Error Parsing XML. Element (i) declares 16777217 values, more than the 16777216 an element may "
         "hold."},
    };
    for (const auto& c : cases)
    {
        try
        {
            Tree(c.element);
            // Does not leave the loop, so the remaining cases still run when one of them throws
            // nothing.
            ADD_FAILURE() << "no exception for " << c.element;
        }
        catch (const VX5Exception& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An element without text reserves nothing, whatever its count.
    auto root = Tree("<i type=\"int\" numvals=\"2000000000\"></i>");
    // Starts at 7 to show that a read which answers 0 leaves the output as it was.
    int32_t value = 7;
    EXPECT_EQ(Child(*root).ReadValueAt(0, &value, VX5ValueKindInt, 4), 0u);
    EXPECT_EQ(value, 7);
}

TEST(VX5ConfigXMLReader, ShouldTakeTheLargestCountWithTheValuesTheTextOmitsAtZero)
{
    auto root = Tree("<i type=\"short\" numvals=\"16777216\">3</i>");
    const VX5ConfigNode& node = Child(*root);
    // Stops the test if the count is wrong, since the read of the last index below relies on it.
    ASSERT_EQ(node.GetValueCount(), 16777216u);
    int32_t first = 0;
    // Starts at 7, so the 0 expected at index 16777215, the last one, must come from the node and
    // not from this variable.
    int32_t last = 7;
    EXPECT_EQ(node.ReadValueAt(0, &first, VX5ValueKindInt, 4), 1u);
    EXPECT_EQ(node.ReadValueAt(16777215, &last, VX5ValueKindInt, 4), 1u);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 0);
}

TEST(VX5ConfigXMLReader, ShouldRefuseElementsNestedTooDeeply)
{
    std::string deep;
    // The loop includes its upper limit, so it opens MaxNesting + 2 elements; the second loop
    // opens exactly MaxNesting. Neither text has end tags. As running out of tokens is no error,
    // only the depth can make the first one throw.
    for (uint32_t i = 0; i <= VX5ConfigNode::MaxNesting + 1; ++i)
        deep += "<a>";
    EXPECT_THROW(Tree(deep), VX5Exception);
    std::string allowed;
    for (uint32_t i = 0; i < VX5ConfigNode::MaxNesting; ++i)
        allowed += "<a>";
    EXPECT_NO_THROW(Tree(allowed));
}

TEST(VX5ConfigXMLReader, ShouldSkipCachedIncludesWithoutAnOwnerOnlyWhenTheFileIsThere)
{
    try
    {
        // An include without dontcache stays in the token list, so the file is looked up when the
        // tree is built, even without an owner. The message shows the file name in lower case.
        Tree("<a><_include file=\"Missing.xnt\"/></a>");
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_STREQ(e.what(), "Entity include file not found: missing.xnt.");
    }
    // The same missing file does no harm here, because without an owner the include is dropped
    // while the text is split and nothing is left to look up.
    EXPECT_NO_THROW(Tree("<a><_include file=\"missing.xnt\" dontcache=\"true\"/></a>"));
}

TEST(VX5ConfigXMLReader, ShouldAnswerNullWhenTheTokensRunOutBeforeTheEndTag)
{
    // The node stands for an element whose start tag has already been read, so BuildFromTokens
    // reads its content and expects its end tag.
    VX5ConfigNode node(nullptr, "a", 0);
    VX5XMLBlockList tokens;
    const std::string text = "<b>1</b>";
    node.TokenizeXML(text.data(), static_cast<uint32_t>(text.size()), tokens);
    // The tokens end after </b>, before any end tag for a. The answer is null instead of an
    // exception, and the child b built up to then stays in the node.
    EXPECT_EQ(node.BuildFromTokens(tokens), nullptr);
    EXPECT_EQ(node.GetChildren().size(), 1u);
    const std::string closed = "<b>1</b></A>";
    node.TokenizeXML(closed.data(), static_cast<uint32_t>(closed.size()), tokens);
    // </A> closes the node named a, as end tags ignore case. The node answers itself and has taken
    // every token, its own end tag included.
    EXPECT_EQ(node.BuildFromTokens(tokens), &node);
    EXPECT_TRUE(tokens.empty());
}
} // namespace
