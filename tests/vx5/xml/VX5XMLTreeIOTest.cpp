// Tests of whole-document reading: files, streams, the encoding signatures and the text constructor.
#include "support/ScopedXMLMessages.h"
#include "support/TempFolder.h"
#include "support/XMLTreeDump.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLParsingException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace
{
// Feeds documents to the tree from files, streams, wide texts and the text constructor, and
// compares either a dump of the resulting tree or the exact error message. The fixture supplies
// short message templates and a scratch folder, so the expected texts can be spelled out in the
// tests. LoadFile puts the file name in front of its errors, while streams and the constructor
// report at most the position. Many trees start with an old name or child, which would show up in
// the dump if reading left it behind.
const char* const TestMessages = "%%NAME=XMLErrorAtChar\n%%STRING=at %LINE%:%COLUMN%: %ERROR%\n"
                                 "%%NAME=XMLErrorInFile\n%%STRING=in %FILE%: %ERROR%\n"
                                 "%%NAME=XMLInvalidChar\n%%STRING=char %CHAR%\n"
                                 "%%NAME=XMLTagMismatch\n%%STRING=mismatch %START%/%END%\n";

class VX5XMLTreeIO : public ::testing::Test
{
protected:
    // Writes a file into the scratch folder and answers its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const
    {
        m_folder.Write(name, bytes);
        return m_folder.Path() / name;
    }

    // The message of the VX5XMLException that LoadFile raises (a parse error, left unlocated, would
    // not be one).
    std::wstring LoadFileError(const std::wstring& path)
    {
        // Every outcome becomes a text, so a single comparison tells a wrapped error from an
        // unwrapped one and from no error at all. The prefix on parse errors keeps them from
        // matching an expected message, which starts with "in".
        VX5XMLTree tree;
        try
        {
            tree.LoadFile(path);
        }
        catch (const VX5XMLParsingException& error)
        {
            return L"unwrapped parse error: " + error.GetMessage();
        }
        catch (const VX5XMLException& error)
        {
            return error.GetMessage();
        }
        return L"no error";
    }

    // The templates nest: a tag mismatch gives "mismatch a/b", the position template makes it "at
    // 1:8: mismatch a/b", and LoadFile then puts "in <path>: " before that.
    ScopedXMLMessages m_messages{TestMessages};
    TempFolder m_folder;
};

TEST_F(VX5XMLTreeIO, LoadFileShouldReadATextDocument)
{
    const std::filesystem::path path = WriteFile("doc.xml", "<?xml version='1.0'?>\n<a b='1'>x<c/></a>\n");
    VX5XMLTree tree(L"old", new VX5XMLTree(L"gone"), nullptr);
    VX5XMLTree& answered = tree.LoadFile(path.wstring());
    // The reading methods answer the tree they were called on, so calls can be chained.
    EXPECT_EQ(&tree, &answered);
    // In a dump, attributes stand in braces and children in parentheses, with texts in quotes. The
    // declaration and the line breaks around the root leave no trace.
    EXPECT_EQ(L"a{b=\"1\"}(\"x\" c())", XMLTreeDump(tree));
}

TEST_F(VX5XMLTreeIO, LoadFileShouldTakeBackslashesAsFolderSeparators)
{
    const std::filesystem::path path = WriteFile("sub/doc.xml", "<a/>");
    // Where the slash separates folders, the backslash would be an ordinary character of a file
    // name, so the file is found there only if LoadFile converts it.
    std::wstring windowsStyle = (m_folder.Path() / "sub").wstring() + L"\\doc.xml";
    VX5XMLTree tree;
    tree.LoadFile(windowsStyle);
    EXPECT_EQ(L"a()", XMLTreeDump(tree));
}

struct FileErrorCase
{
    const char* what;
    // A std::string with an explicit length, because the bytes may contain a zero: the gzip case
    // has four signature octets and the four of "<a/>", so 8.
    std::string bytes;
    std::wstring error;
};

// Adds the parameter through WithParamInterface, as testing::TestWithParam would bring in a second
// testing::Test base beside the one of VX5XMLTreeIO.
class VX5XMLTreeIOFileError : public VX5XMLTreeIO, public ::testing::WithParamInterface<FileErrorCase>
{
};

TEST_P(VX5XMLTreeIOFileError, LoadFileShouldNameTheFileInItsError)
{
    const std::filesystem::path path = WriteFile("bad.xml", GetParam().bytes);
    EXPECT_EQ(L"in " + path.wstring() + L": " + GetParam().error, LoadFileError(path.wstring()));
}

// Columns count from 1 and name the place after the faulty tag: "<a></b>" has 7 characters, hence
// 1:8. A text that ends too soon is reported without a position. The lone E0 is half of the Fast
// Infoset signature E0 00, so it goes to the text reader, which misses the continuation octet.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLTreeIOFileError,
    ::testing::Values(
        FileErrorCase{"Gzip", std::string("\x1F\x8B\x08\x00<a/>", 8), L"VX5 was not built with gzip support"},
        FileErrorCase{"LocatedParseError", "<a></b>\n", L"at 1:8: mismatch a/b"},
        FileErrorCase{"ParseErrorAtTheEnd", "<a>", L"The text ended before the end tag of the element 'a'."},
        FileErrorCase{"MalformedUTF8", "<a>\xFF</a>", L"Unrecognized UTF8 char with bit pattern 11111xxx."},
        FileErrorCase{"LoneFastInfosetOctet", "\xE0", L"Expected 10xxxxxx while parsing UTF8 char."}),
    [](const ::testing::TestParamInfo<FileErrorCase>& info) { return std::string(info.param.what); });

TEST_F(VX5XMLTreeIO, LoadFileShouldNameAMissingFile)
{
    const std::wstring path = (m_folder.Path() / "missing.xml").wstring();
    EXPECT_EQ(L"in " + path + L": Could not open file", LoadFileError(path));
}

TEST_F(VX5XMLTreeIO, LoadFileShouldReadAnEmptyFileAsAnEmptyDocument)
{
    const std::filesystem::path path = WriteFile("empty.xml", "");
    VX5XMLTree tree(L"old", new VX5XMLTree(L"gone"), nullptr);
    tree.LoadFile(path.wstring());
    // Reading clears the children first, but with no root element to take a name from, the tree
    // keeps the one it had.
    EXPECT_EQ(L"old()", XMLTreeDump(tree));
}

TEST_F(VX5XMLTreeIO, ReadStreamShouldReadFromBehindAHeaderWithoutConsumingTheTestOctets)
{
    std::istringstream in("HEADER<a>x</a>");
    // Skips the six octets of HEADER. The octets looked at to recognise the format must still
    // reach the text reader, or the start of "<a>" would be lost.
    in.ignore(6);
    VX5XMLTree tree;
    EXPECT_EQ(&tree, &tree.ReadStream(in));
    EXPECT_EQ(L"a(\"x\")", XMLTreeDump(tree));
}

TEST_F(VX5XMLTreeIO, ReadStreamShouldPassTheTextReadersErrorsUnwrapped)
{
    std::istringstream in("<a></b>\n");
    VX5XMLTree tree;
    try
    {
        tree.ReadStream(in);
        FAIL() << "no error";
    }
    catch (const VX5XMLException& error)
    {
        // The same bytes as in the LocatedParseError case, but a stream has no file name to add.
        EXPECT_EQ(L"at 1:8: mismatch a/b", error.GetMessage());
    }
}

TEST_F(VX5XMLTreeIO, ReadStreamShouldReadShortStreamsAsText)
{
    // Zero, one and two octets of nothing or whitespace: deciding on the format must not fail when
    // the stream holds fewer octets than a signature.
    for (const std::string bytes : {"", " ", "\n\n"})
    {
        std::istringstream in(bytes);
        VX5XMLTree tree(L"kept");
        tree.ReadStream(in);
        EXPECT_EQ(L"kept()", XMLTreeDump(tree));
    }
}

TEST_F(VX5XMLTreeIO, ReadStreamShouldHandDocumentsStartingE000ToTheFastInfosetReader)
{
    // The smallest Fast Infoset document: the root element "a" and nothing else. Whatever the
    // Fast Infoset reader makes of it, the text reader never sees it (it would refuse the octet
    // 00 as malformed UTF-8).
    std::istringstream in(std::string("\xE0\x00\x00\x01\x00\x3C\x00\x61\xFF", 9));
    VX5XMLTree tree;
    try
    {
        tree.ReadStream(in);
        EXPECT_EQ(L"a()", XMLTreeDump(tree));
    }
    catch (const VX5UnicodeException& error)
    {
        // This exception type would mean that the text reader had met the octet 00. A
        // VX5XMLException from the Fast Infoset reader is accepted below, as the test is about who
        // gets the document.
        FAIL() << "read as text: " << error.what();
    }
    catch (const VX5XMLException&)
    {
    }
}

TEST_F(VX5XMLTreeIO, ReadTextShouldClearTheTreeFirst)
{
    VX5XMLTree tree(L"old", new VX5XMLTree(L"gone"), nullptr);
    // With an old name, child and attribute in place, the dump "new()" shows that all three were
    // replaced.
    tree.SetAttribute(L"gone", new VX5XMLCData(L"1"));
    std::istringstream in("<new/>");
    tree.ReadText(in);
    EXPECT_EQ(L"new()", XMLTreeDump(tree));
}

TEST_F(VX5XMLTreeIO, ReadWideTextShouldReadADocumentHeldInAWideText)
{
    VX5XMLTree tree;
    // The text is already in wide characters, so the accented letter must arrive unchanged, while
    // the entity is resolved to "<".
    tree.ReadWideText(L"<a b='\u00E9'>&lt;</a>");
    EXPECT_EQ(L"a{b=\"\u00E9\"}(\"<\")", XMLTreeDump(tree));
}

TEST_F(VX5XMLTreeIO, TextConstructorShouldReadADocumentOrContent)
{
    const VX5XMLTree document("<!-- c --><a b='1'>x</a>", false);
    EXPECT_EQ(L"a{b=\"1\"}(\"x\")", XMLTreeDump(document));
    // Content has no root element, so the tree stays without a name and holds the top-level pieces
    // as its children. The spaces beside the b element belong to the texts and are kept.
    const VX5XMLTree content("Press <b>F1</b> for help", true);
    EXPECT_EQ(L"(\"Press \" b(\"F1\") \" for help\")", XMLTreeDump(content));
}

TEST_F(VX5XMLTreeIO, TextConstructorShouldReadAStringTableText)
{
    ScopedLanguageTables tables({VX5LanguageGameTable});
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    table.LoadLanguageContent("test", "%%LANGUAGE=en\n%%NAME=Notice\n%%STRING=Saved <i>now</i>\n", "en");
    const VX5XMLTree content(table.GetString(table.FindIndex("Notice")), true);
    EXPECT_EQ(L"(\"Saved \" i(\"now\"))", XMLTreeDump(content));
    // An empty text is valid content and gives a tree without name or children.
    const VX5XMLTree empty(VX5UTF8String(), true);
    EXPECT_EQ(L"()", XMLTreeDump(empty));
}

TEST_F(VX5XMLTreeIO, TextConstructorShouldRaiseLocatedErrors)
{
    try
    {
        const VX5XMLTree tree("<a>\n<b></c>\n</a>", false);
        FAIL() << "no error";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"at 2:8: mismatch b/c", error.GetMessage());
    }
}
} // namespace
