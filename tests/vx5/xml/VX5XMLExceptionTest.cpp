// Tests of the XML layer's message texts: the "VX5X" table's own, or the built-in English ones while it has none.
#include "vx5/xml/VX5XMLException.h"

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/ScopedXMLMessages.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
// The message of the error that reading text into a tree raises (empty when none is raised).
template <class Error> std::wstring ReadError(std::string_view text)
{
    // Only an exception of type Error, or one derived from it, is turned into its message. Any
    // other leaves the function and fails the calling test, so a wrong exception type is not
    // mistaken for an empty message.
    try
    {
        // The tree is dropped at once; what counts is whether its constructor throws while reading
        // the text.
        const VX5XMLTree tree(text, false);
    }
    catch (const Error& error)
    {
        return error.GetMessage();
    }
    return {};
}

class VX5XMLMessageTexts : public testing::TestWithParam<VX5XMLStrings::Index>
{
};

// Reads the same message twice, first as the built-in text and then from the language file, so the
// two cannot drift apart unnoticed.
TEST_P(VX5XMLMessageTexts, BuiltInTextShouldBeTheSampleLanguageFilesText)
{
    std::wstring builtIn;
    {
        // This guard lives only in the inner block, so the built-in text is fetched and copied
        // before the tables are loaded below.
        const ScopedLanguageTables noTables({VX5LanguageXMLTable});
        builtIn = VX5XMLMessageText(GetParam());
    }
    const ScopedLanguageTables tables;
    {
        // The loading happens with the sample game's folder as the current one, and the block
        // gives the old folder back before anything is compared.
        const ScopedCurrentFolder folder(SampleGameDir());
        VX5LoadLanguageTables("en");
    }
    std::wstring fromFile = VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageXMLTable).GetString(GetParam()));
    // Line feeds at the end of the file's text are not part of the message: "text\n\n" is compared
    // as "text". The test for empty comes first because back() may not be called on an empty
    // string.
    while (!fromFile.empty() && fromFile.back() == L'\n')
        fromFile.pop_back();
    EXPECT_EQ(fromFile, builtIn);
}

// The messages are listed by hand, so a new index is compared only once it is added here.
INSTANTIATE_TEST_SUITE_P(EveryMessage, VX5XMLMessageTexts,
                         testing::Values(VX5XMLStrings::XMLCannotIterateEmptyTree, VX5XMLStrings::XMLChildIsNotCDATA,
                                         VX5XMLStrings::XMLErrorAtChar, VX5XMLStrings::XMLErrorInFile,
                                         VX5XMLStrings::XMLErrorInvalidReference, VX5XMLStrings::XMLInvalidChar,
                                         VX5XMLStrings::XMLInvalidCharSequence,
                                         VX5XMLStrings::XMLSecondTagFoundAfterRoot, VX5XMLStrings::XMLTagMismatch,
                                         VX5XMLStrings::XMLTooManyChildrenForCDATA, VX5XMLStrings::XMLUnexpectedBOM,
                                         VX5XMLStrings::XMLUnexpectedEOSCDATA, VX5XMLStrings::XMLUnexpectedEOSComment,
                                         VX5XMLStrings::XMLUnexpectedEOSDoctype, VX5XMLStrings::XMLUnexpectedEOSPI));

TEST(VX5XMLException, TableTextShouldComeBeforeTheBuiltInText)
{
    // The table holds a single message. The second lookup below still gets its built-in text, so
    // the choice is made for each message and not for the table as a whole.
    const ScopedXMLMessages messages("%%NAME=XMLInvalidChar\n%%STRING=bad %CHAR%\n");
    EXPECT_EQ(L"bad %CHAR%", VX5XMLMessageText(VX5XMLStrings::XMLInvalidChar));
    EXPECT_EQ(L"A second element follows the root element.",
              VX5XMLMessageText(VX5XMLStrings::XMLSecondTagFoundAfterRoot));
}

TEST(VX5XMLException, ParseErrorWithoutTheTableShouldBeTheLocatedXMLError)
{
    const ScopedLanguageTables noTables({VX5LanguageXMLTable});
    EXPECT_EQ(L"XML error at line 2, column 5: The end tag 'b' does not close the element 'a'.\nNear: x",
              ReadError<VX5XMLException>("<a>\n</b>x"));
}

TEST(VX5XMLException, FileErrorWithoutTheTableShouldNameTheFile)
{
    const ScopedLanguageTables noTables({VX5LanguageXMLTable});
    const TempFolder folder;
    // The element is never closed, so the error lies at the end of the text, where no character is
    // left to point at. That is why the message expected below names the file but no line, column
    // or near text.
    folder.Write("broken.xml", std::string("<a>"));
    const std::wstring path = folder.WideText() + L"/broken.xml";
    try
    {
        VX5XMLTree().LoadFile(path);
        // Reached only when the reading did not throw; without it such a run would pass without a
        // check.
        FAIL() << "the file read";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"Error in the XML file '" + path + L"': The text ended before the end tag of the element 'a'.",
                  error.GetMessage());
    }
}
} // namespace
