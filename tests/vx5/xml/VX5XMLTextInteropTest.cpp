// Tests of the text reader and writer against an independent parser: libxml2's xmllint.
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XMLCanonical.h"
#include "support/XMLLint.h"
#include "support/XMLRandomTree.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Checks the text writer and reader against xmllint by way of canonical XML. Random trees are
// written in two forms, and xmllint must accept both and canonicalise them to the expected text.
// Sample files go the other way, loaded by VX5XMLTree and compared with xmllint's canonical
// output, and cut-off texts must be refused by both sides. The fixture holds the language tables
// and the folder the files are written to.
class VX5XMLTextInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing xmllint shows as
        // such and not as a list of mismatches.
        ASSERT_TRUE(XMLLintInstalled())
            << "xmllint is missing: scripts/install-deps.sh installs libxml2-utils";
        // Errors are reported with the sample game's message texts.
        ScopedCurrentFolder folder(SampleGameDir());
        VX5LoadLanguageTables("en");
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const
    {
        m_folder.Write(name, bytes);
        return m_folder.Path() / name;
    }

    ScopedLanguageTables m_tables;
    TempFolder m_folder;
};

TEST_F(VX5XMLTextInterop, WrittenDocumentsShouldBeWellFormedAndReadAlikeByXmllint)
{
    VX5Random random(1812);
    XMLRandomTreeShape shape;
    shape.strictXML = true;
    // The fixed seed gives the same trees on each run, and HasFailure ends the loop after the
    // first tree that fails.
    for (int32_t i = 0; i < 30 && !HasFailure(); ++i)
    {
        const std::unique_ptr<VX5XMLTree> tree = XMLRandomTree(random, shape);
        std::ostringstream indented;
        tree->WriteText(indented, "");
        std::ostringstream compact;
        tree->WriteContent(compact);
        // Indentation puts white space between the tags, which a reader takes for text, so each
        // form has an expected tree of its own.
        const struct
        {
            std::string text;
            std::unique_ptr<VX5XMLTree> expected;
        } forms[] = {{indented.str(), XMLTreeAsReadFromIndentedText(*tree)},
                     {compact.str(), XMLTreeAsReadFromCompactText(*tree)}};
        for (const auto& form : forms)
        {
            const std::filesystem::path path = WriteFile("written.xml", form.text);
            const XMLLintRun check = RunXMLLint({"--noout"}, path);
            EXPECT_TRUE(check.succeeded && check.errors.empty()) << form.text << "\n" << check.errors;
            const XMLLintRun canonical = RunXMLLint({"--c14n"}, path);
            EXPECT_EQ(XMLCanonicalText(*form.expected), canonical.output) << form.text;
        }
    }
}

TEST_F(VX5XMLTextInterop, DocumentsThatXmllintAcceptsShouldReadIntoTheSameTree)
{
    int32_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataDir() / "xml"))
    {
        if (entry.path().extension() != ".xml")
            continue;
        ++files;
        const XMLLintRun canonical = RunXMLLint({"--c14n"}, entry.path());
        ASSERT_TRUE(canonical.succeeded) << entry.path() << "\n" << canonical.errors;
        VX5XMLTree tree;
        tree.LoadFile(entry.path().wstring());
        // The tree keeps neither comments nor processing instructions, so they are taken out of
        // xmllint's output before the two are compared.
        EXPECT_EQ(XMLCanonicalWithoutCommentsAndInstructions(canonical.output), XMLCanonicalText(tree))
            << entry.path();
    }
    // Without this count the test would pass on a folder with no XML files, having compared
    // nothing.
    EXPECT_GE(files, 4);
}

TEST_F(VX5XMLTextInterop, CutOffDocumentsShouldBeRefusedLikeXmllintRefusesThem)
{
    const struct
    {
        // Part of the message is enough: the reference case looks for the reference alone,
        // whatever words the loaded message puts around it.
        const char* text;
        const wchar_t* error;
    } cases[] = {{"<a>", L"The text ended before the end tag of the element 'a'."},
                 {"<a><b></b>", L"The text ended before the end tag of the element 'a'."},
                 {"<a>text", L"The text ended before the end tag of the element 'a'."},
                 {"<a b='1", L"The text ended inside the value of the attribute 'b'."},
                 {"<a b='1'", L"The text ended inside a start tag."},
                 {"<a></a", L"The text ended inside an end tag."},
                 {"<a>&amp", L"&amp"}};
    for (const auto& c : cases)
    {
        const std::filesystem::path path = WriteFile("cut.xml", c.text);
        EXPECT_FALSE(RunXMLLint({"--noout"}, path).succeeded) << c.text;
        VX5XMLTree tree;
        try
        {
            tree.LoadFile(path.wstring());
            ADD_FAILURE() << "read: " << c.text;
        }
        catch (const VX5XMLException& error)
        {
            EXPECT_NE(std::wstring::npos, error.GetMessage().find(c.error)) << error.what();
        }
    }
}
} // namespace
