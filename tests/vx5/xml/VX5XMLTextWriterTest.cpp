// Tests of the escaping of character data and attribute values in written XML text.
#include "vx5/xml/VX5XMLTextWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
struct EscapeCase
{
    const char* what;
    std::wstring text;
    std::string asText;
    std::string asAttribute;
};

class VX5XMLTextWriterEscape : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(VX5XMLTextWriterEscape, ShouldEscapeMarkupAndControlCharacters)
{
    std::stringbuf text;
    VX5XMLWriteEscapedText(GetParam().text, text);
    EXPECT_EQ(GetParam().asText, text.str());
    std::stringbuf attribute;
    VX5XMLWriteEscapedAttribute(GetParam().text, attribute);
    EXPECT_EQ(GetParam().asAttribute, attribute.str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextWriterEscape,
    ::testing::Values(EscapeCase{"Plain", L"plain text", "plain text", "plain text"},
                      EscapeCase{"Empty", L"", "", ""},
                      EscapeCase{"Markup", L"a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
                      EscapeCase{"InjectedElement", L"</name><admin/>", "&lt;/name&gt;&lt;admin/&gt;",
                                 "&lt;/name&gt;&lt;admin/&gt;"},
                      EscapeCase{"ReferenceLookalike", L"&amp;", "&amp;amp;", "&amp;amp;"},
                      EscapeCase{"Quotes", L"it's \"so\"", "it's \"so\"", "it&apos;s \"so\""},
                      EscapeCase{"WhiteSpace", L"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
                      EscapeCase{"ControlCharacters", std::wstring(L"\x01\x1F") + L'\0' + L"\x7F",
                                 std::string("&#1;&#31;&#0;\x7F"), std::string("&#1;&#31;&#0;\x7F")},
                      EscapeCase{"EncodedAsUTF8", L"\u00E9\u20AC\U0001F600",
                                 "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                 "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      EscapeCase{"CDATAEnd", L"]]>", "]]&gt;", "]]&gt;"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.what); });
} // namespace
