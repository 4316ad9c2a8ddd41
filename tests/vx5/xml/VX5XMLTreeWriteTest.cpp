// Tests of the markup VX5XMLTree writes: the compact and the indented form, and escaping.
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
// The compact form has no line breaks or indentation of its own.
std::string Compact(const VX5XMLElement& node)
{
    std::ostringstream out;
    node.WriteContent(out);
    return out.str();
}

// Starts with no indentation, so the outermost tags stand at the beginning of their lines.
std::string Indented(const VX5XMLElement& node)
{
    std::ostringstream out;
    node.WriteText(out, "");
    return out.str();
}

struct WriteCase
{
    const char* what;
    // Returns a new element that the caller owns.
    VX5XMLTree* (*make)();
    const char* compact;
    const char* indented;
};

class VX5XMLTreeWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(VX5XMLTreeWrite, ShouldWriteBothForms)
{
    const std::unique_ptr<VX5XMLTree> element(GetParam().make());
    EXPECT_EQ(GetParam().compact, Compact(*element));
    EXPECT_EQ(GetParam().indented, Indented(*element));
}

// In the indented form an element with a single value child stays on one line. Any other element
// with children breaks the line after its opening tag; child elements get a line with one more
// tab, while values are written as they come, with neither tab nor line break. Two values "x" and
// "true" thus give "xtrue" directly before the closing tag. A nameless element is written like any
// childless one, with nothing between "<" and "/>".
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTreeWrite,
    ::testing::Values(
        WriteCase{"childless", [] { return new VX5XMLTree(L"e"); }, "<e/>", "<e/>\n"},
        WriteCase{"attributes in name order",
                  []
                  {
                      // Given as b, a but written as a, b, since the element keeps its attributes
                      // in name order.
                      return new VX5XMLTree(L"e", new VX5XMLAttribute(L"b", new VX5XMLInt(2)),
                                            new VX5XMLAttribute(L"a", new VX5XMLCData(L"1")), nullptr);
                  },
                  "<e a='1' b='2'/>", "<e a='1' b='2'/>\n"},
        WriteCase{"one value child", [] { return new VX5XMLTree(L"e", new VX5XMLCData(L"text"), nullptr); },
                  "<e>text</e>", "<e>text</e>\n"},
        WriteCase{"element children",
                  []
                  {
                      // The list is one value child, so "c" stays on one line although it holds
                      // two numbers.
                      return new VX5XMLTree(L"e", new VX5XMLTree(L"a", new VX5XMLTree(L"b"), nullptr),
                                            new VX5XMLTree(L"c", new VX5XMLDoubleList({1.5, 2.25}), nullptr),
                                            nullptr);
                  },
                  "<e><a><b/></a><c>1.5 2.25</c></e>",
                  "<e>\n\t<a>\n\t\t<b/>\n\t</a>\n\t<c>1.5 2.25</c>\n</e>\n"},
        WriteCase{"two value children",
                  [] { return new VX5XMLTree(L"e", new VX5XMLCData(L"x"), new VX5XMLBool(true), nullptr); },
                  "<e>xtrue</e>", "<e>\nxtrue</e>\n"},
        WriteCase{"values among elements",
                  [] {
                      // The tab after "x" is the indentation of "a", and "y" starts a line only
                      // because "a" ended one.
                      return new VX5XMLTree(L"e", new VX5XMLCData(L"x"), new VX5XMLTree(L"a"),
                                            new VX5XMLCData(L"y"), nullptr);
                  },
                  "<e>x<a/>y</e>", "<e>\nx\t<a/>\ny</e>\n"},
        WriteCase{"markup characters",
                  []
                  {
                      // The apostrophe is escaped in the attribute, where it would end the value,
                      // but not in the text. Double quotes stay as they are, and the other three
                      // characters are escaped in both places.
                      return new VX5XMLTree(L"e",
                                            new VX5XMLAttribute(L"a", new VX5XMLCData(L"it's <&> \"q\"")),
                                            new VX5XMLCData(L"a<b & c>d 'e'"), nullptr);
                  },
                  "<e a='it&apos;s &lt;&amp;&gt; \"q\"'>a&lt;b &amp; c&gt;d 'e'</e>",
                  "<e a='it&apos;s &lt;&amp;&gt; \"q\"'>a&lt;b &amp; c&gt;d 'e'</e>\n"},
        WriteCase{"non-ASCII as UTF-8",
                  [] {
                      // U+00E9 takes the two bytes C3 A9 and U+20AC the three bytes E2 82 AC, in
                      // names as well as in values.
                      return new VX5XMLTree(
                          L"\u00E9", new VX5XMLAttribute(L"\u20AC", new VX5XMLCData(L"\u00E9")), nullptr);
                  },
                  "<\xC3\xA9 \xE2\x82\xAC='\xC3\xA9'/>", "<\xC3\xA9 \xE2\x82\xAC='\xC3\xA9'/>\n"},
        WriteCase{"values and elements mixed at every level",
                  []
                  {
                      return new VX5XMLTree(
                          L"e", new VX5XMLCData(L"t"),
                          new VX5XMLTree(L"a", new VX5XMLTree(L"b", new VX5XMLCData(L"v"), nullptr),
                                         new VX5XMLTree(L"c"), nullptr),
                          new VX5XMLCData(L"u"), new VX5XMLTree(L"d", new VX5XMLAttribute(L"k", new VX5XMLInt(1)), nullptr),
                          new VX5XMLTree(L"f", new VX5XMLTree(L"g"), nullptr), nullptr);
                  },
                  "<e>t<a><b>v</b><c/></a>u<d k='1'/><f><g/></f></e>",
                  "<e>\nt\t<a>\n\t\t<b>v</b>\n\t\t<c/>\n\t</a>\nu\t<d k='1'/>\n\t<f>\n\t\t<g/>\n\t</f>\n</e>\n"},
        WriteCase{"names without UTF-8 as the encoder writes them",
                  []
                  {
                      // D800 is half of a surrogate pair and has no valid UTF-8 form. The encoder
                      // still writes it by the three-byte pattern, as ED A0 80, in the opening and
                      // the closing tag alike.
                      auto* element = new VX5XMLTree(L"a\xD800", new VX5XMLTree(L"k"), nullptr);
                      // One above the highest Unicode code point, written by the four-byte pattern
                      // as F4 90 80 80. The case needs a wchar_t of more than 16 bits to hold the
                      // value.
                      element->SetAttribute(std::wstring(1, static_cast<wchar_t>(0x110000)), new VX5XMLInt(1));
                      return element;
                  },
                  "<a\xED\xA0\x80 \xF4\x90\x80\x80='1'><k/></a\xED\xA0\x80>",
                  "<a\xED\xA0\x80 \xF4\x90\x80\x80='1'>\n\t<k/>\n</a\xED\xA0\x80>\n"},
        WriteCase{"names of a copy in an arena",
                  []
                  {
                      // This element is destroyed when the lambda returns, so the clone must carry
                      // names of its own and may not refer to those here.
                      const VX5XMLTree made(L"\u00E9l", new VX5XMLAttribute(L"k\xDC00", new VX5XMLInt(1)),
                                            new VX5XMLTree(L"unit", new VX5XMLAttribute(L"id", new VX5XMLInt(2)), nullptr),
                                            nullptr);
                      return made.Clone();
                  },
                  "<\xC3\xA9l k\xED\xB0\x80='1'><unit id='2'/></\xC3\xA9l>",
                  "<\xC3\xA9l k\xED\xB0\x80='1'>\n\t<unit id='2'/>\n</\xC3\xA9l>\n"},
        WriteCase{"nameless", [] { return new VX5XMLTree(); }, "</>", "</>\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info)
    {
        // Test names allow no spaces or hyphens, so "non-ASCII as UTF-8" becomes
        // "non_ASCII_as_UTF_8".
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += (*c == ' ' || *c == '-') ? '_' : *c;
        return name;
    });
} // namespace

TEST(VX5XMLTree, WriteTextShouldIndentFromTheGivenIndentation)
{
    const VX5XMLTree element(L"e", new VX5XMLTree(L"a"), nullptr);
    std::ostringstream out;
    // The given text is put before both tags of the element, and the child gets one tab more than
    // that.
    element.WriteText(out, "\t");
    EXPECT_EQ("\t<e>\n\t\t<a/>\n\t</e>\n", out.str());
}

TEST(VX5XMLTree, ValueNodesShouldWriteTheirTextUnescapedAndWithoutIndentation)
{
    const VX5XMLCData text(L"a<b");
    std::ostringstream out;
    // Escaping belongs to the element that writes its children: the "a<b" inside an element above
    // comes out as "a&lt;b", but a value written by itself gives its bare text and ignores the
    // indentation.
    text.WriteText(out, "\t\t");
    EXPECT_EQ("a<b", out.str());
}
