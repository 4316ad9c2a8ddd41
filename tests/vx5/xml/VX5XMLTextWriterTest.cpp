// Tests of the escaping of character data and attribute values in written XML text.
#include "vx5/xml/VX5XMLTextWriter.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLName.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
struct EscapeCase
{
    const char* what;
    // A string and not a pointer, because one case has a zero character inside, where a pointer to
    // characters would end.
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

// Tab and line feed become references only in attribute values, where an XML parser would turn
// them into spaces; a carriage return does so in both, as a parser would read it as a line feed.
// The apostrophe is escaped only in attributes, and the double quotation mark in neither. The zero
// is added as a single character, since a literal would be cut off there.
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

namespace
{
// Every ASCII character, then characters at the edges of each UTF-8 length.
std::wstring EveryKindOfCharacter()
{
    std::wstring text;
    for (wchar_t c = 0; c < 0x80; ++c)
        text += c;
    // The first and last characters of two octets (U+0080, U+07FF), three (U+0800, U+FFFF) and
    // four (U+10000, U+10FFFF), with U+00FF and U+0100 on both sides of the eight-bit border.
    return text + L"\u0080\u00FF\u0100\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
}

// The references of the control characters from..31.
std::string ControlReferences(int from)
{
    // Ends before the space at 32: from 11 it gives the references 11 to 31, from 0 all 32 of
    // them.
    std::string references;
    for (int c = from; c < 0x20; ++c)
        references += "&#" + std::to_string(c) + ";";
    return references;
}

// Begins behind the apostrophe because that is the last printable character whose form differs
// between text and attribute. From here on both forms are the same.
const std::string PrintableAfterApostrophe =
    "()*+,-./0123456789:;&lt;=&gt;?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~\x7F";
// In the same order as the characters at the end of EveryKindOfCharacter; a change there needs one
// here.
const std::string EncodedEdges = "\xC2\x80\xC3\xBF\xC4\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80"
                                 "\xF4\x8F\xBF\xBF";

TEST(VX5XMLTextWriter, ShouldWriteEveryCharacterInItsFixedForm)
{
    std::stringbuf text;
    VX5XMLWriteEscapedText(EveryKindOfCharacter(), text);
    // References 0 to 8, then tab and line feed as they are, then references again from 11, the
    // carriage return among them.
    EXPECT_EQ("&#0;&#1;&#2;&#3;&#4;&#5;&#6;&#7;&#8;\t\n" + ControlReferences(11) + " !\"#$%&amp;'" +
                  PrintableAfterApostrophe + EncodedEdges,
              text.str());
    std::stringbuf attribute;
    VX5XMLWriteEscapedAttribute(EveryKindOfCharacter(), attribute);
    EXPECT_EQ(ControlReferences(0) + " !\"#$%&amp;&apos;" + PrintableAfterApostrophe + EncodedEdges,
              attribute.str());
}

TEST(VX5XMLTextWriter, ShouldWriteATextLongerThanTheBlockWhole)
{
    // Each round gives 8 octets, 1 for "a", 5 for the ampersand's reference and 2 for the last
    // character, so 160000 in all.
    std::wstring text;
    for (int i = 0; i < 20000; ++i)
        text += L"a&\u00E9";
    std::string expected;
    for (int i = 0; i < 20000; ++i)
        expected += "a&amp;\xC3\xA9";
    std::stringbuf out;
    VX5XMLWriteEscapedText(text, out);
    EXPECT_EQ(expected, out.str());
}
} // namespace

namespace
{
struct NameCase
{
    const char* what;
    std::wstring name;
    std::string octets;
};

class VX5XMLTextWriterName : public ::testing::TestWithParam<NameCase>
{
};

// Names are written unescaped as UTF-8, wherever in the block they fall: after nothing, and after
// enough octets that the name runs past the block's end; as a text, as an owned name, and as names
// shared with an arena's record and with a plain text. Surrogates and values past U+10FFFF, which
// names keep no octets for, are written as the encoder writes them.
TEST_P(VX5XMLTextWriterName, ShouldWriteTheNameAsUTF8WhereverTheBlockEnds)
{
    // Declared before the names and so destroyed after them, as the shared name refers to a record
    // of this arena.
    VX5XMLNodeArena arena;
    const VX5XMLName owned(GetParam().name);
    const VX5XMLName shared = VX5XMLName::Shared(VX5XMLNodeArena::RecordOf(arena.Intern(GetParam().name)));
    const VX5XMLName plain = VX5XMLName::Shared(GetParam().name);
    // The null pointer stands for the name written as a text through PutUTF8; the three others go
    // through PutName.
    for (const VX5XMLName* name : {static_cast<const VX5XMLName*>(nullptr), &owned, &shared, &plain})
    {
        // With 16382 octets before it, "unit" has two octets up to 16384 and two beyond; with
        // 16384 it starts right at that border.
        for (const size_t before : {size_t{0}, size_t{16384 - 2}, size_t{16384}})
        {
            // The inner scope ends the writer before the buffer is looked at, so that octets it
            // still holds are written out by then.
            std::stringbuf out;
            {
                VX5XMLTextWriter writer(out);
                writer.Put(std::string(before, 'x'));
                if (name)
                    writer.PutName(*name);
                else
                    writer.PutUTF8(GetParam().name);
                // An octet behind the name shows that the writer goes on at the right place, also
                // after a name longer than the block.
                writer.Put('.');
            }
            EXPECT_EQ(std::string(before, 'x') + GetParam().octets + ".", out.str()) << before;
        }
    }
}

// The lone surrogate D800 becomes ED A0 80 and 0x110000 becomes F4 90 80 80, the plain three-octet
// and four-octet patterns, with no error. Markup characters stay as they are, in contrast to the
// escaping functions.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTextWriterName,
    ::testing::Values(NameCase{"Ascii", L"unit", "unit"}, NameCase{"Empty", L"", ""},
                      NameCase{"Markup", L"a<&'", "a<&'"},
                      NameCase{"LetterFirst", L"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
                      NameCase{"LetterLast", L"caf\u00E9", "caf\xC3\xA9"},
                      NameCase{"BeyondTheBasicPlane", L"n\U0001F600", "n\xF0\x9F\x98\x80"},
                      NameCase{"LongerThanTheBlock", std::wstring(20000, L'n') + L"\u20AC",
                               std::string(20000, 'n') + "\xE2\x82\xAC"},
                      NameCase{"LoneSurrogate", L"a\xD800", "a\xED\xA0\x80"},
                      NameCase{"PastTheLastCodePoint", std::wstring(1, static_cast<wchar_t>(0x110000)) + L"z",
                               "\xF4\x90\x80\x80z"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });
} // namespace

namespace
{
TEST(VX5XMLTextWriter, ANameTheEncoderRefusesShouldRaiseTheEncodersError)
{
    // 0x200000 needs 22 bits, one more than a four-octet sequence can hold. Values from 0x110000
    // up are thus not all treated alike: the first of them is still written, this one raises an
    // error.
    const VX5XMLName name(L"a" + std::wstring(1, static_cast<wchar_t>(0x200000)));
    std::stringbuf out;
    VX5XMLTextWriter writer(out);
    // The name can be built without an error; it is the writing that throws, and by either way of
    // writing it.
    EXPECT_THROW(writer.PutName(name), VX5UnicodeException);
    EXPECT_THROW(writer.PutUTF8(name.GetText()), VX5UnicodeException);
}
} // namespace
