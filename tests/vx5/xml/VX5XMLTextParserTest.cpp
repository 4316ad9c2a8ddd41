// Tests of the XML text grammar: the trees it builds and the errors it raises, located or at the end.
#include "vx5/xml/VX5XMLTextParser.h"
#include "support/ScopedXMLMessages.h"
#include "support/XMLTreeDump.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLParsingException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

namespace
{
// Short message texts that show every placeholder, so that expectations can be exact.
const char* const TestMessages = "%%NAME=XMLErrorAtChar\n%%STRING=at %LINE%:%COLUMN% near [%NEAR%]: %ERROR%\n"
                                 "%%NAME=XMLErrorInvalidReference\n%%STRING=ref %REFNAME%\n"
                                 "%%NAME=XMLInvalidChar\n%%STRING=char %CHAR%\n"
                                 "%%NAME=XMLInvalidCharSequence\n%%STRING=seq %SEQUENCE%\n"
                                 "%%NAME=XMLSecondTagFoundAfterRoot\n%%STRING=second root\n"
                                 "%%NAME=XMLTagMismatch\n%%STRING=mismatch %START%/%END%\n"
                                 "%%NAME=XMLUnexpectedBOM\n%%STRING=bom\n"
                                 "%%NAME=XMLUnexpectedEOSCDATA\n%%STRING=eos cdata\n"
                                 "%%NAME=XMLUnexpectedEOSComment\n%%STRING=eos comment\n"
                                 "%%NAME=XMLUnexpectedEOSDoctype\n%%STRING=eos doctype\n"
                                 "%%NAME=XMLUnexpectedEOSPI\n%%STRING=eos pi\n";

// Feeds short texts to the parser and compares what comes back as exact strings: a one-line dump
// of the tree, or the message of the exception. The other fixtures build on this one, which keeps
// the short messages above installed for the length of a test. Tables of cases fix the trees, the
// errors, and the errors together with the partial trees they leave, the last for documents read
// from memory and from a stream. The remaining tests cover long texts, wide texts, and streams
// that start midway, trickle or cannot go back.
class VX5XMLTextParserTest : public ::testing::Test
{
protected:
    ScopedXMLMessages m_messages{TestMessages};
};

// A dump reads name{key="value";key="value"}(children), with the attributes in name order, texts
// in quotation marks and a space between children. The braces are left out when there are no
// attributes. Nothing is escaped, so quotation marks inside a value appear as they are, and a tree
// without a name starts at its round bracket.
std::wstring ParseDump(const std::string& text, VX5XMLTextMode mode)
{
    VX5XMLTree tree;
    VX5XMLParseText(tree, text, mode);
    return XMLTreeDump(tree);
}

struct ReadCase
{
    // Becomes part of the test's name through CaseName, so it must be unique within its suite and
    // made of letters and digits.
    const char* what;
    std::string text;
    std::wstring dump;
};

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info)
{
    return info.param.what;
}

class VX5XMLTextParserDocument : public VX5XMLTextParserTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(VX5XMLTextParserDocument, ShouldBuildTheTree)
{
    EXPECT_EQ(GetParam().dump, ParseDump(GetParam().text, VX5XMLTextMode::Document));
}

// The cases fix rules that are easy to break: a repeated attribute keeps the later value, comments
// and instructions do not split a text, CDATA joins the text before it, and carriage returns stay.
// The name nbsp is known without a declaration, and a document without any element is no error.
// The expected text for the zero character reference is put together in pieces, because a wide
// literal turned into a string ends at its first zero unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextParserDocument,
    ::testing::Values(
        ReadCase{"EmptyElementRoot", "<a/>\n", L"a()"},
        ReadCase{"StartAndEndTagWithoutContent", "<a></a >", L"a()"},
        ReadCase{"SpaceBeforeTheSlash", "<a b='1' />", L"a{b=\"1\"}()"},
        ReadCase{"NameCharacters", "<_:a.b-9/>", L"_:a.b-9()"},
        ReadCase{"BothQuotationMarks", "<a b='1' c=\"2\"/>", L"a{b=\"1\";c=\"2\"}()"},
        ReadCase{"SecondAttributeRightAfterTheQuote", "<a b='1'c='2'/>", L"a{b=\"1\";c=\"2\"}()"},
        ReadCase{"RepeatedAttributeKeepsTheLater", "<a b='1' b='2'/>", L"a{b=\"2\"}()"},
        ReadCase{"OtherQuoteAndLessThanInAValue", "<a b='say \"hi\" <x>'/>", L"a{b=\"say \"hi\" <x>\"}()"},
        ReadCase{"ReferencesInAValue", "<a b='&lt;&amp;&#65;&#x41;&quot;&apos;&gt;&nbsp;'/>",
                 L"a{b=\"<&AA\"'>\u00A0\"}()"},
        ReadCase{"AttributesInNameOrder", "<a z='1' m='2' B='3'/>", L"a{B=\"3\";m=\"2\";z=\"1\"}()"},
        ReadCase{"TextCommentTextAndCDATAMakeOneNode", "<a>one<!-- c -->two<![CDATA[<b>&amp;</b>]]></a>",
                 L"a(\"onetwo<b>&amp;</b>\")"},
        ReadCase{"IndentedChildKeepsItsWhiteSpace", "<a>\n\t<b/>\n</a>", L"a(\"\n\t\" b() \"\n\")"},
        ReadCase{"ProcessingInstructionInContent", "<a>x<?pi data?>y</a>", L"a(\"xy\")"},
        ReadCase{"Nesting", "<a><b><c>t</c></b><d/></a>", L"a(b(c(\"t\")) d())"},
        ReadCase{"CarriageReturnsStay", "<a>x\r\ny</a>", L"a(\"x\r\ny\")"},
        ReadCase{
            "PrologAndEpilog",
            "<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE a>\n<!-- c --><a/>\n<!-- after --><?pi?> \n",
            L"a()"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF<a/>", L"a()"},
        ReadCase{"OnlyWhiteSpaceAndComments", " <!-- x --> \n", L"()"}, ReadCase{"Empty", "", L"()"},
        ReadCase{"EncodedText", "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>",
                 L"a(\"\u00E9\u20AC\U0001F600\")"},
        ReadCase{"CharacterReferences", "<a>&#65;&#x41;&#xe9;&#x1F600;&#1114111;&#0;</a>",
                 std::wstring(L"a(\"AA\u00E9\U0001F600\U0010FFFF") + L'\0' + L"\")"},
        ReadCase{"EntitiesInText", "<a>&lt;b&gt; &amp;&amp; &nbsp;</a>", L"a(\"<b> && \u00A0\")"},
        ReadCase{"CommentEndAfterExtraHyphen", "<a>x<!-- c --->y</a>", L"a(\"xy\")"},
        ReadCase{"CDATAEndAfterExtraBracket", "<a><![CDATA[x]]]></a>", L"a(\"x]\")"},
        ReadCase{"MixedContent", "<p>Hello <b>big</b> world</p>", L"p(\"Hello \" b(\"big\") \" world\")"}),
    CaseName);

// Content mode allows text and several elements side by side at the top and hangs them under the
// tree passed in. In Document mode the root element becomes that tree itself, and text or a second
// element beside it is an error.
class VX5XMLTextParserContent : public VX5XMLTextParserTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(VX5XMLTextParserContent, ShouldAppendTheNodesToTheNamelessElement)
{
    EXPECT_EQ(GetParam().dump, ParseDump(GetParam().text, VX5XMLTextMode::Content));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5XMLTextParserContent,
                         ::testing::Values(ReadCase{"Mixed", "Hello <b>world</b>!",
                                                    L"(\"Hello \" b(\"world\") \"!\")"},
                                           ReadCase{"TextOnly", "a &amp; b", L"(\"a & b\")"},
                                           ReadCase{"TwoElements", "<i/><j/>", L"(i() j())"},
                                           ReadCase{"ByteOrderMark", "\xEF\xBB\xBFx", L"(\"x\")"},
                                           ReadCase{"CommentBetweenTexts", "x<!--c-->y", L"(\"xy\")"},
                                           ReadCase{"Empty", "", L"()"}),
                         CaseName);

TEST_F(VX5XMLTextParserTest, ShouldKeepTheNameOfATreeReadWithoutAnElement)
{
    VX5XMLTree tree(L"old", new VX5XMLTree(L"child"), nullptr);
    // The old child goes although nothing is read to replace it, while the name would change only
    // with a root element: old(child()) becomes old().
    VX5XMLParseText(tree, "<!-- nothing -->", VX5XMLTextMode::Document);
    EXPECT_EQ(L"old()", XMLTreeDump(tree));
}

TEST_F(VX5XMLTextParserTest, ShouldSetTheParentOfEveryNodeRead)
{
    VX5XMLTree tree;
    VX5XMLParseText(tree, "<a>x<b>y</b></a>", VX5XMLTextMode::Document);
    const VX5XMLTree* b = tree.FindChild(L"b", false);
    ASSERT_NE(nullptr, b);
    // The root element is read into the tree passed in, not into a new node below it, so that tree
    // is the parent of the first level.
    EXPECT_EQ(&tree, b->GetParent());
    // The first child is the text "x": text nodes carry a parent just as elements do.
    EXPECT_EQ(&tree, tree.GetChildren().front()->GetParent());
    EXPECT_EQ(b, b->GetChildren().front()->GetParent());
}

TEST_F(VX5XMLTextParserTest, ShouldReadAVeryDeepDocumentWithoutRecursion)
{
    // A parser that called itself for each level would need 100000 nested calls here and could run
    // out of stack. The tree is also destroyed at the end of the test, so taking it apart has to
    // cope with the same depth.
    constexpr int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    VX5XMLTree tree;
    VX5XMLParseText(tree, text, VX5XMLTextMode::Document);
    EXPECT_EQ(L"e", tree.GetName());
}

// An error case: the message of the exception raised, and whether it is the located report
// (a VX5XMLException) or the parse error itself (a VX5XMLParsingException, at the end).
struct ErrorCase
{
    const char* what;
    std::string text;
    VX5XMLTextMode mode;
    bool located;
    // A located message gives line and column, both counted from 1, then at most 32 characters of
    // the text from there on. Only a line feed starts a new line, and a carriage return takes a
    // column: after a root element of four characters and two carriage returns, a stray x stands
    // at 1:7.
    std::wstring message;
};

class VX5XMLTextParserError : public VX5XMLTextParserTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(VX5XMLTextParserError, ShouldRaiseTheError)
{
    const ErrorCase& c = GetParam();
    VX5XMLTree tree;
    // The kind of exception is part of the expectation, not just its message. Handlers are tried
    // in order, so the one for the parse error has to stay ahead of the one for VX5XMLException,
    // or it might never be reached.
    try
    {
        VX5XMLParseText(tree, c.text, c.mode);
        FAIL() << "no error";
    }
    catch (const VX5XMLParsingException& error)
    {
        EXPECT_FALSE(c.located) << "unlocated: " << error.what();
        EXPECT_EQ(c.message, error.GetMessage());
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_TRUE(c.located) << "located: " << error.what();
        EXPECT_EQ(c.message, error.GetMessage());
    }
}

constexpr VX5XMLTextMode Doc = VX5XMLTextMode::Document;
constexpr VX5XMLTextMode Content = VX5XMLTextMode::Content;

// An error is located when text is left after the point where reading stopped, so the same wrong
// end tag gives "at 1:8" with a line feed behind it and a bare message without one. The column
// depends on what has been consumed. A digit at the start of an element name is reported on
// itself, at 1:2, but a $ right after the name in column 3 is already read and gives 1:4. A wrong
// end tag is reported behind its closing bracket: seven characters read, column 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextParserError,
    ::testing::Values(
        ErrorCase{"StrayLetterOnTheThirdLine", "\n\nx<a/>", Doc, true, L"at 3:1 near [x<a/>]: char x"},
        ErrorCase{"SlashNotFollowedByGreaterThan", "<a/x>", Doc, true, L"at 1:4 near [x>]: seq /x"},
        ErrorCase{"EndTagOfAnotherElement", "<a></b>\n", Doc, true, L"at 1:8 near [\n]: mismatch a/b"},
        ErrorCase{"EndTagOfAnotherElementAtTheEnd", "<a></b>", Doc, false, L"mismatch a/b"},
        ErrorCase{"SpaceBeforeTheEqualsSign", "<a b ='1'/>", Doc, true, L"at 1:5 near [ ='1'/>]: char  "},
        ErrorCase{"SpaceAfterTheEqualsSign", "<a b= '1'/>", Doc, true, L"at 1:6 near [ '1'/>]: char  "},
        ErrorCase{"UnquotedValue", "<a b=1/>", Doc, true, L"at 1:6 near [1/>]: char 1"},
        ErrorCase{"AttributeWithoutValue", "<a b='1'c/>", Doc, true, L"at 1:10 near [/>]: char /"},
        ErrorCase{"AttributeNameStartingWithADigit", "<a 1='x'/>", Doc, true,
                  L"at 1:4 near [1='x'/>]: char 1"},
        ErrorCase{"ElementNameStartingWithADigit", "<1a/>", Doc, true, L"at 1:2 near [1a/>]: char 1"},
        ErrorCase{"BadCharacterAfterTheName", "<a$>", Doc, true, L"at 1:4 near [>]: char $"},
        ErrorCase{"EndTagAtDocumentLevel", "</a>", Doc, true, L"at 1:2 near [/a>]: char /"},
        ErrorCase{"EndTagWithAnAttribute", "<a></a x>", Doc, true, L"at 1:8 near [x>]: char x"},
        ErrorCase{"SecondRoot", "<a b='1'/><c/>", Doc, true, L"at 1:12 near [c/>]: second root"},
        ErrorCase{"TextAfterTheRoot", "<a/>x", Doc, true, L"at 1:5 near [x]: char x"},
        ErrorCase{"UnknownEntity", "<a>&foo;</a>", Doc, true, L"at 1:9 near [</a>]: ref &foo"},
        ErrorCase{"ReferenceEndedByASpace", "<a>&amp </a>", Doc, true, L"at 1:9 near [</a>]: ref &amp"},
        ErrorCase{"HexadecimalReferenceWithoutDigits", "<a>&#x;</a>", Doc, true,
                  L"at 1:8 near [</a>]: ref &#x"},
        ErrorCase{"BadHexadecimalDigits", "<a>&#xZZ;</a>", Doc, true, L"at 1:10 near [</a>]: ref &#xZZ"},
        ErrorCase{"UpperCaseX", "<a>&#X41;</a>", Doc, true, L"at 1:10 near [</a>]: ref &#X41"},
        ErrorCase{"EmptyCharacterReference", "<a>&#;</a>", Doc, true, L"at 1:7 near [</a>]: ref &#"},
        ErrorCase{"BeyondTheLastCodePoint", "<a>&#1114112;</a>", Doc, true,
                  L"at 1:14 near [</a>]: ref &#1114112"},
        ErrorCase{"BadReferenceInAValue", "<a b='&x;'/>", Doc, true, L"at 1:10 near ['/>]: ref &x"},
        ErrorCase{"CarriageReturnIsAColumn", "<a/>\r\rx", Doc, true, L"at 1:7 near [x]: char x"},
        ErrorCase{"LineFeedStartsALine", "<a>\r\n\n</b>\n", Doc, true, L"at 3:5 near [\n]: mismatch a/b"},
        ErrorCase{"NearTextIsThirtyTwoCharacters", "x" + std::string(39, 'y'), Doc, true,
                  L"at 1:1 near [x" + std::wstring(31, L'y') + L"]: char x"},
        ErrorCase{"NearTextStopsAtTheEnd", std::string(30, ' ') + "x" + std::string(9, 'y'), Doc, true,
                  L"at 1:31 near [x" + std::wstring(9, L'y') + L"]: char x"},
        ErrorCase{"UnclosedComment", "<a/><!-- x", Doc, false, L"eos comment"},
        ErrorCase{"UnclosedCommentInContent", "<a><!-- x</a>", Doc, false, L"eos comment"},
        ErrorCase{"UnclosedProcessingInstruction", "<?xml", Doc, false, L"eos pi"},
        ErrorCase{"UnclosedProcessingInstructionInContent", "<a><?pi</a>", Doc, false, L"eos pi"},
        ErrorCase{"UnclosedDoctype", "<!DOCTYPE a", Doc, false, L"eos doctype"},
        ErrorCase{"UnclosedCDATA", "<a><![CDATA[x</a>", Doc, false, L"eos cdata"},
        ErrorCase{"RootNeverClosed", "<a>text", Doc, false,
                  L"The text ended before the end tag of the element 'a'."},
        ErrorCase{"ChildNeverClosed", "<a><b>", Doc, false,
                  L"The text ended before the end tag of the element 'b'."},
        ErrorCase{"RootLeftOpenAfterAChild", "<a><b></b>", Doc, false,
                  L"The text ended before the end tag of the element 'a'."},
        ErrorCase{"EndInsideAStartTag", "<a", Doc, false, L"The text ended inside a start tag."},
        ErrorCase{"EndAfterTheLessThanSign", "<", Doc, false, L"The text ended inside a start tag."},
        ErrorCase{"EndAfterAnAttributeName", "<a b", Doc, false, L"The text ended inside a start tag."},
        ErrorCase{"EndAfterTheEqualsSign", "<a b=", Doc, false, L"The text ended inside a start tag."},
        ErrorCase{"EndAfterTheSlash", "<a/", Doc, false, L"The text ended inside a start tag."},
        ErrorCase{"EndInsideAValue", "<a b='1", Doc, false,
                  L"The text ended inside the value of the attribute 'b'."},
        ErrorCase{"EndInsideAnEndTag", "<a></", Doc, false, L"The text ended inside an end tag."},
        ErrorCase{"EndAfterAnEndTagName", "<a></a", Doc, false, L"The text ended inside an end tag."},
        ErrorCase{"EndInsideAReference", "<a>&amp", Doc, false, L"ref &amp"},
        ErrorCase{"ContentEndTagAtTheTop", "</x>y", Content, true, L"at 1:5 near [y]: mismatch /x"},
        ErrorCase{"ContentElementNeverClosed", "<b>unclosed", Content, false,
                  L"The text ended before the end tag of the element 'b'."}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.what); });

// What reading a text gives: the tree, or the kind of the error and its message followed by the
// tree it left behind.
std::wstring Outcome(VX5XMLTree& tree, const std::function<void()>& read)
{
    std::wstring result = L"ok";
    try
    {
        read();
    }
    catch (const VX5XMLParsingException& error)
    {
        result = L"end: " + error.GetMessage();
    }
    catch (const VX5XMLException& error)
    {
        result = L"located: " + error.GetMessage();
    }
    catch (const VX5UnicodeException& error)
    {
        result = L"utf8: " + error.GetMessage();
    }
    // The dump is taken after the exception was caught. The parser builds straight into the tree
    // it is given, so whatever was finished before the error still shows here.
    return result + L" | " + XMLTreeDump(tree);
}

struct OutcomeCase
{
    const char* what;
    // Some literals are split in two after a hexadecimal escape. The escape takes in all
    // hexadecimal digits that follow, so without the split a letter such as b or a after \x81
    // would become part of the number.
    std::string text;
    VX5XMLTextMode mode;
    // Shows when things enter the tree. A text is added once a tag follows it: x before a wrong
    // end tag leaves a("x"), but x before malformed CDATA leaves a(). An attribute is added once
    // its value is complete, and a child is added before its name is known, which is why a stray !
    // in content leaves a nameless () behind.
    std::wstring outcome;
};

class VX5XMLTextParserOutcome : public VX5XMLTextParserTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

// Fixed outcomes for texts where the order of decoding, checking and building shows: characters
// outside ASCII where markup stops, malformed octets right after a construct, partial trees.
TEST_P(VX5XMLTextParserOutcome, ShouldGiveTheSameOutcomeFromMemoryAndFromAStream)
{
    const OutcomeCase& c = GetParam();
    VX5XMLTree fromMemory;
    EXPECT_EQ(c.outcome, Outcome(fromMemory, [&] { VX5XMLParseText(fromMemory, c.text, c.mode); }));
    // The stream call takes no mode and reads a whole document, so the content cases are done
    // after the reading from memory.
    if (c.mode != VX5XMLTextMode::Document)
        return;
    std::istringstream in(c.text);
    // A fresh tree, so that nothing left by the first reading can make up for something the stream
    // reading misses.
    VX5XMLTree fromStream;
    EXPECT_EQ(c.outcome, Outcome(fromStream, [&] { VX5XMLParseText(fromStream, in); }));
}

// Octets are decoded first and then judged as characters, so a character written in more octets
// than it needs counts as the plain one. C1 81 gives 1 * 64 + 1 = 65, the letter A, and C0 BC
// gives 60, the less-than sign. Names and keys must therefore match across both spellings: a start
// tag may use one and its end tag the other. Columns count characters, not octets: in the case
// with encoded text, three tag characters, three encoded ones and a four-character end tag put the
// error at column 11, though nine octets encode the three.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextParserOutcome,
    ::testing::Values(
        OutcomeCase{"EncodedNameStart", "<\xC3\xA9/>", Doc,
                    L"located: at 1:2 near [\u00E9/>]: char \u00E9 | ()"},
        OutcomeCase{"EncodedEndTagName", "<a>\xC3\xA9</\xC3\xA9>", Doc,
                    L"located: at 1:7 near [\u00E9>]: char \u00E9 | a(\"\u00E9\")"},
        OutcomeCase{"EncodedAfterAValue", "<a b='1'\xC3\xA9/>", Doc,
                    L"located: at 1:9 near [\u00E9/>]: char \u00E9 | a{b=\"1\"}()"},
        OutcomeCase{"EncodedInAnAttributeName", "<a b\xC3\xA9='1'/>", Doc,
                    L"located: at 1:5 near [\u00E9='1'/>]: char \u00E9 | a()"},
        OutcomeCase{"EncodedInAReference", "<a>&am\xC3\xA9;</a>", Doc,
                    L"located: at 1:8 near [;</a>]: ref &am | a()"},
        OutcomeCase{"MalformedAfterAnEndTagName", "<a></a\xFF>", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | a()"},
        OutcomeCase{"MalformedAfterAStartTagName", "<a\xFF>", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | ()"},
        OutcomeCase{"MalformedInAValue", "<a b='\xFF'/>", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | a()"},
        OutcomeCase{"MalformedAfterTheRoot", "<a>x</a>\xFF", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | a(\"x\")"},
        OutcomeCase{"CutOffSequenceAtTheEnd", "<a><b>x</b>y\xC3", Doc,
                    L"utf8: Expected 10xxxxxx while parsing UTF8 char. | a(b(\"x\"))"},
        OutcomeCase{"MalformedInCDATA", "<a>x<![CDATA[\xFF]]></a>", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | a()"},
        OutcomeCase{"MarkupDeclarationInContent", "<a>t<!x></a>", Doc,
                    L"located: at 1:6 near [!x></a>]: char ! | a(\"t\" ())"},
        OutcomeCase{"MarkupDeclarationAtTheTop", "<!x>", Doc, L"located: at 1:2 near [!x>]: char ! | ()"},
        OutcomeCase{"AttributeWithoutValueLeavesThePartialTree", "<a><b/><c d='1' e/></a>", Doc,
                    L"located: at 1:18 near [/></a>]: char / | a(b() c{d=\"1\"}())"},
        OutcomeCase{"ChildLeftOpen", "<a>x<b>y", Doc,
                    L"end: The text ended before the end tag of the element 'b'. | a(\"x\" b())"},
        OutcomeCase{"WrongEndTagAtTheEnd", "<a>x</b>", Doc, L"end: mismatch a/b | a(\"x\")"},
        OutcomeCase{"ByteOrderMarkAfterSpace", " \xEF\xBB\xBF<a/>", Doc,
                    L"located: at 1:2 near [\uFEFF<a/>]: char \uFEFF | ()"},
        OutcomeCase{"SpaceAfterTheSlash", "<a b='1'/ >", Doc,
                    L"located: at 1:10 near [ >]: seq /  | a{b=\"1\"}()"},
        OutcomeCase{
            "EveryConstruct",
            "\xEF\xBB\xBF<?xml version='1.0'?>\n<!DOCTYPE r>\n<!-- c --><r b='&quot;x&apos;' "
            "a=\"1&#65;&#x42;\">t&amp;&lt;&gt;&nbsp;\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80<![CDATA[<x>]]]]>"
            "y<!--->--->z<?pi ?>\r\n<e/><f g='' ></f ><h>\t</h></r>\n<!-- after -->",
            Doc,
            L"ok | r{a=\"1AB\";b=\"\"x'\"}(\"t&<>\u00A0\u00E9\u20AC\U0001F600<x>]]yz\r\n\" e() f{g=\"\"}() "
            L"h(\"\t\"))"},
        OutcomeCase{"LongTextWithReferences",
                    "<a>" + std::string(5000, 'x') + "&amp;" + std::string(70, 'y') + "</a>", Doc,
                    L"ok | a(\"" + std::wstring(5000, L'x') + L"&" + std::wstring(70, L'y') + L"\")"},
        OutcomeCase{"OverLongMarkupCharactersAreMarkup", "<a\xC0\xA0" "b='1'\xC0\xBE\xC0\xBC/a>", Doc,
                    L"ok | a{b=\"1\"}()"},
        OutcomeCase{"OverLongReferenceInText", "<a>x\xC0\xA6" "amp;</a>", Doc, L"ok | a(\"x&\")"},
        OutcomeCase{"OverLongCommentEnd", "<a><!--x-\xC0\xAD\xC0\xBEy</a>", Doc, L"ok | a(\"y\")"},
        OutcomeCase{"OverLongDigitInAName", "<a\xC0\xB9" "b x='\xE9'/>", Doc,
                    L"utf8: Expected 10xxxxxx while parsing UTF8 char. | a9b()"},
        OutcomeCase{"MalformedInAComment", "<a>x<!-- \xFF --></a>", Doc,
                    L"utf8: Unrecognized UTF8 char with bit pattern 11111xxx. | a()"},
        OutcomeCase{"ErrorAfterEncodedTextIsCountedInCharacters", "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</b>\n", Doc,
                    L"located: at 1:11 near [\n]: mismatch a/b | a(\"\u00E9\u20AC\U0001F600\")"},
        OutcomeCase{"OverLongEndTagClosesItsElement", "<ab><c></\xC1\xA3></a\xC1\xA2 ></ab>", Doc,
                    L"located: at 1:19 near [/ab>]: second root | ab(c())"},
        OutcomeCase{"EndTagOfALongerName", "<a><ab></abc></ab></a>", Doc,
                    L"located: at 1:14 near [</ab></a>]: mismatch ab/abc | a(ab())"},
        OutcomeCase{"OverLongNameStartClosedByAPlainEndTag", "<\xC1\x81" "b><c/></Ab>", Doc, L"ok | Ab(c())"},
        OutcomeCase{"PlainNameClosedByAnOverLongEndTag", "<Ab><c/></\xC1\x81" "b>", Doc, L"ok | Ab(c())"},
        OutcomeCase{"PlainNameNotClosedByAnEncodedEndTag", "<ab></ab\xC3\xA9>", Doc,
                    L"located: at 1:9 near [\u00E9>]: char \u00E9 | ab()"},
        OutcomeCase{"OverLongFirstLetterOfAKey", "<a \xC1\x81" "b='1' Ac='2'/>", Doc, L"ok | a{Ab=\"1\";Ac=\"2\"}()"},
        OutcomeCase{"OverLongDigitEndingAKey", "<a b\xC0\xB9='1' b9='2'/>", Doc, L"ok | a{b9=\"2\"}()"},
        OutcomeCase{"KeyWithoutSpaceAfterAValue", "<a b='1'c='2'/>", Doc, L"ok | a{b=\"1\";c=\"2\"}()"},
        OutcomeCase{"SameNameNestedAndRepeated", "<a b='1'><a b='2'><a/></a><a/></a>", Doc,
                    L"ok | a{b=\"1\"}(a{b=\"2\"}(a()) a())"},
        OutcomeCase{"CutOffKey", "<a bc", Doc, L"end: The text ended inside a start tag. | a()"},
        OutcomeCase{"CutOffValueNamesItsKey", "<a bc='1", Doc,
                    L"end: The text ended inside the value of the attribute 'bc'. | a()"},
        OutcomeCase{"CutOffValueNamesItsOverLongKey", "<a \xC1\x82" "c='1", Doc,
                    L"end: The text ended inside the value of the attribute 'Bc'. | a()"},
        OutcomeCase{"EntityNameLongerThanAKnownOne", "<a>&ampx;</a>", Doc,
                    L"located: at 1:10 near [</a>]: ref &ampx | a()"},
        OutcomeCase{"KnownEntityCutOff", "<a>&lt", Doc, L"end: ref &lt | a()"},
        OutcomeCase{"KnownEntityAtTheEnd", "<a>&lt;", Doc,
                    L"end: The text ended before the end tag of the element 'a'. | a()"},
        OutcomeCase{"EntitiesInBothQuotes", "<a b=\"&quot;&apos;\" c='&apos;&quot;&amp;'/>", Doc,
                    L"ok | a{b=\"\"'\";c=\"'\"&\"}()"},
        OutcomeCase{"ContentMixed", "x<b>y</b>&amp;z<c/>", Content, L"ok | (\"x\" b(\"y\") \"&z\" c())"},
        OutcomeCase{"ContentStrayEndTag", "x</y>", Content, L"end: mismatch /y | (\"x\")"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.what); });

// Many distinct names, each closed by its own end tag and read back as written.
TEST_F(VX5XMLTextParserTest, ShouldReadManyDistinctNamesAndKeys)
{
    std::string text = "<root>";
    std::wstring dump = L"root(";
    for (int i = 0; i < 300; ++i)
    {
        const std::string name = "e" + std::to_string(i);
        // The running number at the end makes each key distinct, while the part in front repeats
        // every seven elements: element 10 gets the key k3x10.
        const std::string key = "k" + std::to_string(i % 7) + "x" + std::to_string(i);
        text += "<" + name + " " + key + "='" + std::to_string(i) + "'>t</" + name + ">";
        // The names are plain ASCII, so widening them char by char gives the right units. A space
        // goes before each child but the first, as in a dump.
        dump += std::wstring(i ? L" " : L"") + std::wstring(name.begin(), name.end()) + L"{" +
                std::wstring(key.begin(), key.end()) + L"=\"" + std::to_wstring(i) + L"\"}(\"t\")";
    }
    text += "</root>";
    dump += L")";
    EXPECT_EQ(dump, ParseDump(text, VX5XMLTextMode::Document));
}

// Texts and values that end at every place of an eight-octet word, with every stop.
TEST_F(VX5XMLTextParserTest, ShouldReadTextsAndValuesOfEveryLength)
{
    // Lengths 0 to 19 run past two whole words, so the stop after a run falls on each of the eight
    // places in a word, with and without full words before it.
    for (size_t length = 0; length < 20; ++length)
    {
        const std::string run(length, 'x');
        const std::wstring wideRun(length, L'x');
        // The same run is stopped in turn by a reference, by either quotation mark, by a tag, by a
        // character outside ASCII and by the end of a CDATA section.
        const std::string text = "<a b='" + run + "&amp;" + run + "' c=\"" + run + "\"><c>" + run + "</c>" + run +
                                 "&lt;" + run + "\xC3\xA9" + run + "<![CDATA[" + run + "]]></a>";
        // At length 0 the element c has no text node at all, so even the quotation marks are
        // missing from its dump. The other strings are never empty in the value of b and the last
        // text, which hold at least a decoded reference. The two runs at the end stand side by
        // side because the CDATA joins the text before it.
        const std::wstring expected = L"a{b=\"" + wideRun + L"&" + wideRun + L"\";c=\"" + wideRun + L"\"}(c(" +
                                      (length ? L"\"" + wideRun + L"\"" : L"") + L") \"" + wideRun + L"<" +
                                      wideRun + L"\u00E9" + wideRun + wideRun + L"\")";
        EXPECT_EQ(expected, ParseDump(text, VX5XMLTextMode::Document)) << length;
    }
}

TEST_F(VX5XMLTextParserTest, ShouldRefuseADoubledByteOrderMarkUnlocated)
{
    for (const VX5XMLTextMode mode : {Doc, Content})
    {
        VX5XMLTree tree;
        try
        {
            // The first mark is skipped and the second is refused. The message is the bare "bom",
            // with no line or column, yet it does not come as a parse error.
            VX5XMLParseText(tree, "\xEF\xBB\xBF\xEF\xBB\xBF<a/>", mode);
            // Not FAIL, which would leave the test and skip the second mode.
            ADD_FAILURE() << "no error";
        }
        catch (const VX5XMLParsingException&)
        {
            ADD_FAILURE() << "raised as a parse error";
        }
        catch (const VX5XMLException& error)
        {
            EXPECT_EQ(L"bom", error.GetMessage());
        }
    }
}

TEST_F(VX5XMLTextParserTest, ShouldPassDecodingErrorsThrough)
{
    VX5XMLTree tree;
    // C3 announces a second octet of the form 10xxxxxx, but the bracket is 28, or 00101000. The
    // decoding error comes out with its own type, not wrapped in a located report.
    EXPECT_THROW(VX5XMLParseText(tree, "<a>\xC3(</a>", Doc), VX5UnicodeException);
}

TEST_F(VX5XMLTextParserTest, ShouldLocateAnErrorPastMalformedTextWithAShorterNearText)
{
    VX5XMLTree tree;
    try
    {
        // The mismatch is found when the end tag is complete, before the malformed octet is
        // reached. Collecting the near text then runs into that octet and has to stop short of it;
        // a decoding error raised there would hide the mismatch.
        VX5XMLParseText(tree, "<a></b>x\xFF", Doc);
        FAIL() << "no error";
    }
    catch (const VX5XMLParsingException&)
    {
        FAIL() << "unlocated";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"at 1:8 near [x]: mismatch a/b", error.GetMessage());
    }
}

TEST_F(VX5XMLTextParserTest, ShouldReadAWideTextUnitByUnit)
{
    VX5XMLTree tree;
    // The leading units EF, BB and BF are skipped like the octets of a byte order mark, but C3 and
    // A9 in the value are not decoded together: they stay two characters.
    VX5XMLParseWideText(tree, L"\u00EF\u00BB\u00BF<a b='\u00C3\u00A9'>\U0001F600</a>");
    EXPECT_EQ(L"a{b=\"\u00C3\u00A9\"}(\"\U0001F600\")", XMLTreeDump(tree));

    try
    {
        // In a wide text the single unit FEFF is not skipped as a mark; it is a stray character,
        // reported on itself at 1:1.
        VX5XMLParseWideText(tree, L"\uFEFF<a/>");
        FAIL() << "no error";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"at 1:1 near [\uFEFF<a/>]: char \uFEFF", error.GetMessage());
    }
}

TEST_F(VX5XMLTextParserTest, ShouldReadAStreamFromItsPositionAndLocateErrorsFromThere)
{
    // The z lies at offset 10 from where reading starts. Locating it has to go back to that place
    // and not to the start of the stream, where offset 10 is the beginning of the end tag.
    std::istringstream in("HEADER<a>x</a>\n\nz");
    in.ignore(6);
    VX5XMLTree tree;
    try
    {
        VX5XMLParseText(tree, in);
        FAIL() << "no error";
    }
    catch (const VX5XMLParsingException&)
    {
        FAIL() << "unlocated";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"at 3:1 near [z]: char z", error.GetMessage());
    }

    // The mark is skipped where reading starts, even though that is not the start of the stream.
    std::istringstream good("HDR\xEF\xBB\xBF<a>x</a>");
    good.ignore(3);
    // Reuses the tree left by the failed reading, so its old content has to be replaced and not
    // added to.
    VX5XMLParseText(tree, good);
    EXPECT_EQ(L"a(\"x\")", XMLTreeDump(tree));
}

// A stream buffer that can only go forward.
class ForwardOnlyBuffer : public std::streambuf
{
public:
    explicit ForwardOnlyBuffer(std::string text) : m_text(std::move(text))
    {
        // The whole text is the get area from the start, so the base class's underflow, which
        // reports the end, is right once it is used up. Going back fails because seekoff and
        // seekpos of std::streambuf answer -1 unless overridden.
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

private:
    std::string m_text;
};

// A stream buffer that hands out its text a few octets at a time and never tells how much is left.
class TricklingBuffer : public std::streambuf
{
public:
    explicit TricklingBuffer(std::string text) : m_text(std::move(text)) {}

private:
    int_type underflow() override
    {
        // Called again whenever the get area is used up, so the end is reported only after the
        // last piece was handed out, and at once for an empty text.
        if (m_served == m_text.size())
            return traits_type::eof();
        // Seven octets or what is left, whichever is less. Pieces this small cut through tags,
        // numbers and encoded characters at changing places.
        const size_t count = std::min<size_t>(7, m_text.size() - m_served);
        char* const begin = m_text.data() + m_served;
        // The get area points into m_text itself, so the text must stay unchanged while the buffer
        // is read.
        setg(begin, begin, begin + count);
        m_served += count;
        // The conversion goes through unsigned char, so an octet above 7F does not turn negative
        // and cannot be taken for the end of the stream.
        return traits_type::to_int_type(*begin);
    }

    std::string m_text;
    // Octets handed out so far, at most the size of m_text.
    size_t m_served = 0;
};

TEST_F(VX5XMLTextParserTest, ShouldReadAStreamOfManyBlocksWhole)
{
    std::string text = "<a>";
    std::wstring expected = L"a(";
    for (int i = 0; i < 30000; ++i)
    {
        // The encoded character takes two octets and the number grows from one digit to five, so
        // the children do not line up with any block size. The whole text comes to 408897 octets.
        text += "<b>\xC3\xA9" + std::to_string(i) + "</b>";
        expected += L"b(\"\u00E9" + std::to_wstring(i) + L"\") ";
    }
    text += "</a>";
    // Each child was added with a space behind it; the last of these spaces gives way to the
    // closing bracket.
    expected.back() = L')';
    TricklingBuffer buffer(text);
    std::istream in(&buffer);
    VX5XMLTree tree;
    VX5XMLParseText(tree, in);
    EXPECT_EQ(expected, XMLTreeDump(tree));
}

TEST_F(VX5XMLTextParserTest, ShouldLeaveAnErrorUnlocatedWhenTheStreamCannotGoBack)
{
    ForwardOnlyBuffer buffer("<a></b>\n");
    std::istream in(&buffer);
    VX5XMLTree tree;
    try
    {
        VX5XMLParseText(tree, in);
        FAIL() << "no error";
    }
    catch (const VX5XMLParsingException& error)
    {
        // From memory this text gives a located report at 1:8, since a line feed is left. Line,
        // column and near text need a second look at the text, which this stream cannot give, so
        // the parse error comes out as it is.
        EXPECT_EQ(L"mismatch a/b", error.GetMessage());
        // Three characters of the start tag and four of the wrong end tag had been read when the
        // error was raised.
        EXPECT_EQ(7u, error.GetPosition());
    }
}
} // namespace
