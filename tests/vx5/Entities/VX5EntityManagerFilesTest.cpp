// Tests of VX5EntityManager with definition files: loading one file or all, reloading, the
// debugger texts and the errors.
#include "vx5/Entities/VX5EntityManager.h"

#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// TEST is also the name of a googletest macro. The constant can share it because a function-like
// macro is expanded only where an opening parenthesis follows the name, so never write this
// constant directly before one.
constexpr uint32_t TEST = VX5FourCC("TEST");

VX5EntitySpec Spec(const std::string& className, const std::string& typeName)
{
    return VX5EntitySpec{.className = className, .typeName = typeName};
}

// Runs the action and turns its outcome into text that can be compared. Only VX5Exception is
// caught; any other exception passes through and fails the test.
std::wstring ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return error.GetMessage();
    }
    // Reached only when the action returns normally, so a missing exception appears as a readable
    // difference in the comparison.
    return L"<no exception>";
}

// A folder of definition files mounted as the entity file system, with the prototypes "test"
// and "other" (both of class TEST) registered.
class VX5EntityManagerFilesTest : public testing::Test
{
protected:
    VX5EntityManagerFilesTest() : m_application(m_folder.WideText())
    {
        // The manager keeps the pointer, not a copy: a later SetBehaviour on m_test changes what
        // loading does.
        Manager().RegisterPrototype(&m_test, "test");
        Manager().RegisterPrototype(&m_other, "other");
    }

    VX5EntityManager& Manager() { return m_application.Entities(); }

    // The colour that the named type read from its definition, or "<no type>".
    std::string ColourOf(const VX5EntitySpec& spec)
    {
        // The lookup is limited to class TEST, and dynamic_cast passes null through. A type that
        // is missing and one of another class therefore both end as "<no type>".
        const auto* type = dynamic_cast<const TestEntityType*>(Manager().FindType(spec, TEST));
        return type != nullptr ? type->GetColour() : "<no type>";
    }

    std::vector<std::string> Keys()
    {
        // The keys come out in the order of the type map, which is sorted by "class|type", and not
        // in the order of definition.
        std::vector<std::string> keys;
        for (const auto& [key, type] : Manager().GetTypes())
            keys.push_back(key);
        return keys;
    }

    // The declaration order matters. The application is built from the folder and its manager
    // points at the prototypes, which write to the log, so each of these is constructed before its
    // user and destroyed after it.
    TempFolder m_folder;
    EntityTestLog m_log;
    TestEntityPrototype m_test{"test", TEST, &m_log};
    TestEntityPrototype m_other{"other", TEST, &m_log};
    TestApplication m_application;
    ScopedDebugCapture m_debug;
};

// A file may hold several definitions side by side at the top level. The comment element between
// them checks that an element which is not an entity is passed over without ending the load.
const char* const TwoDefinitions = R"(<?xml version="1.0"?>
<entity><class>test</class><type>first</type><colour>red</colour></entity>
<comment>not a definition</comment>
<entity><class>other</class><type>second</type><colour>green</colour></entity>
)";
} // namespace

TEST_F(VX5EntityManagerFilesTest, ShouldDefineEveryTypeOfAnXMLFileAndReportIt)
{
    // Written with a forward slash and loaded with a backslash: both separators reach the same
    // file, and the debugger text repeats the path as the caller wrote it.
    m_folder.Write("units/pair.xnt", TwoDefinitions);
    Manager().LoadEntityFile(VX5FileReference(L"units\\pair.xnt"));
    // "test|first" comes first in the file but second here, because the keys are sorted.
    EXPECT_EQ((std::vector<std::string>{"other|second", "test|first"}), Keys());
    EXPECT_EQ("red", ColourOf(Spec("test", "first")));
    // Lines() keeps each piece of output apart and Text() joins them. The file name and the result
    // are written separately, so "Done\n" is an entry of its own.
    EXPECT_EQ((std::vector<std::string>{"Parsing Config File units\\pair.xnt ...", "Done\n"}),
              m_debug.Lines());
}

TEST_F(VX5EntityManagerFilesTest, ShouldDefineTheTypeOfABraceFile)
{
    // The other file format: one "name = value" per line, with a leading line starting with # that
    // is passed over before the check of the first name.
    m_folder.Write("units/scout.ent", "# a scout\nclass = test\ntype = scout\ncolour = blue\n");
    Manager().LoadEntityFile(VX5FileReference(L"units/scout.ent"));
    EXPECT_EQ("blue", ColourOf(Spec("test", "scout")));
    EXPECT_EQ("Parsing Config File units/scout.ent ...Done\n", m_debug.Text());
}

TEST_F(VX5EntityManagerFilesTest, ShouldRefuseABraceFileThatDoesNotBeginWithClassOrType)
{
    // Both class and type are present, but only after "colour". It is the position that is
    // refused, not a missing value.
    m_folder.Write("units/odd.ent", "colour = blue\nclass = test\ntype = odd\n# padding to pass 32 bytes\n");
    Manager().LoadEntityFile(VX5FileReference(L"units/odd.ent"));
    EXPECT_TRUE(Manager().GetTypes().empty());
    EXPECT_EQ("Parsing Config File units/odd.ent ...Failed\n", m_debug.Text());
}

TEST_F(VX5EntityManagerFilesTest, ShouldOnlySayThatAMissingFileDoesNotOpen)
{
    // The call returns normally: a file that cannot be opened is reported to the debugger only,
    // unlike a definition that fails, which throws.
    Manager().LoadEntityFile(VX5FileReference(L"units/missing.xnt"));
    EXPECT_EQ("Parsing Config File units/missing.xnt ...Unable to Open\n", m_debug.Text());
}

TEST_F(VX5EntityManagerFilesTest, ShouldKeepTheTypesDefinedBeforeADefinitionThatThrows)
{
    // Three definitions, of which the middle one fails. Only m_test is set to throw, so
    // "other|fine" is defined before the failure, and "other|never" is not reached because the
    // exception ends the load.
    m_folder.Write("broken.xnt", R"(<entity><class>other</class><type>fine</type></entity>
<entity><class>test</class><type>broken</type></entity>
<entity><class>other</class><type>never</type></entity>)");
    m_test.SetBehaviour(TestEntityPrototype::Behaviour::Throw);
    // Three layers build this text: the prototype throws "Bad definition.", the definition step
    // adds the class and type, and the file step adds the file name in front.
    EXPECT_EQ(L"Error caught while parsing entity file named 'broken.xnt':\n\n"
              L"Error creating entity. Class: test, Type: broken\nBad definition.",
              ErrorOf([this] { Manager().LoadEntityFile(VX5FileReference(L"broken.xnt")); }));
    EXPECT_EQ(std::vector<std::string>{"other|fine"}, Keys());
}

TEST_F(VX5EntityManagerFilesTest, ShouldWrapTheErrorsOfTheReader)
{
    m_folder.Write("mismatch.xnt", "<entity><class>test</class><type>x</type></entiti>");
    // The closing tag is misspelt on purpose. Only the start of the message is compared, so the
    // wording of the XML reader can change without breaking the test.
    const std::wstring message =
        ErrorOf([this] { Manager().LoadEntityFile(VX5FileReference(L"mismatch.xnt")); });
    EXPECT_EQ(0u, message.find(L"Error caught while parsing entity file named 'mismatch.xnt':\n\n"))
        << message;
}

TEST(VX5EntityManagerFiles, ShouldRefuseToLoadWithoutAnApplicationOrAFileManager)
{
    // A manager that belongs to no application. Loading one named file throws, while the load-all
    // and reload calls answer false for the same missing parts.
    VX5EntityManager alone;
    EXPECT_EQ(L"Application was not properly initialized before attempting to load entity file 'a.xnt'.",
              ErrorOf([&] { alone.LoadEntityFile(VX5FileReference(L"a.xnt")); }));
    EXPECT_FALSE(alone.LoadAllEntityFiles());
    EXPECT_FALSE(alone.ReloadAllTypes());
    EXPECT_FALSE(alone.ReloadEntityFile(VX5FileReference(L"a.xnt")));

    // Has an application but, being built without a folder, no file manager. The message differs
    // from the one above, so the two checks can be told apart.
    TestApplication withoutFiles;
    EXPECT_EQ(L"File manager was not properly initialized before attempting to load entity file 'a.xnt'.",
              ErrorOf([&] { withoutFiles.Entities().LoadEntityFile(VX5FileReference(L"a.xnt")); }));
    EXPECT_FALSE(withoutFiles.Entities().LoadAllEntityFiles());
    EXPECT_FALSE(withoutFiles.Entities().ReloadAllTypes());
    EXPECT_FALSE(withoutFiles.Entities().ReloadEntityFile(VX5FileReference(L"a.xnt")));
}

TEST_F(VX5EntityManagerFilesTest, ShouldKeepTheFirstOfTwoFilesDefiningOneType)
{
    m_folder.Write("a.xnt", "<entity><class>test</class><type>x</type><colour>red</colour></entity>");
    m_folder.Write("b.xnt", "<entity><class>test</class><type>x</type><colour>blue</colour></entity>");
    Manager().LoadEntityFile(VX5FileReference(L"a.xnt"));
    Manager().LoadEntityFile(VX5FileReference(L"b.xnt"));
    EXPECT_EQ("red", ColourOf(Spec("test", "x")));
    // A duplicate is not an error of the file: the notice appears between the two file texts, and
    // the second load still ends with "Done".
    EXPECT_EQ(
        (std::vector<std::string>{"Parsing Config File a.xnt ...", "Done\n", "Parsing Config File b.xnt ...",
                                  "Entity type defined twice. Class: test, Type: x", "Done\n"}),
        m_debug.Lines());
}

TEST_F(VX5EntityManagerFilesTest, ShouldDefineRequiredTypesFirst)
{
    // The list names a class, a type and the file that defines it. The blanks after the commas are
    // not part of the names, as the key "other|horse" shows.
    m_folder.Write("needs.xnt", R"(<entity><class>test</class><type>rider</type>
    <_requires type="stringlist">other, horse, stable/horse.xnt</_requires></entity>)");
    m_folder.Write("stable/horse.xnt", "<entity><class>other</class><type>horse</type></entity>");
    Manager().LoadEntityFile(VX5FileReference(L"needs.xnt"));
    // Only the log proves the order of creation. The keys below are sorted and would look the same
    // if the rider had been created first.
    EXPECT_EQ((std::vector<std::string>{"create other|horse", "create test|rider"}), m_log.events);
    EXPECT_EQ((std::vector<std::string>{"other|horse", "test|rider"}), Keys());
}

TEST_F(VX5EntityManagerFilesTest, ShouldLoadEveryXMLFileThenEveryBraceFileSilently)
{
    // The files are written in an order unlike the expected one, so the result cannot come from
    // the order of writing. The text file holds a valid definition and must still be ignored
    // because of its extension.
    m_folder.Write("b.ent", "class = test\ntype = brace b\ncolour = 1\n");
    m_folder.Write("a.xnt", "<entity><class>test</class><type>xml a</type></entity>");
    m_folder.Write("deep/z.xnt", "<entity><class>other</class><type>xml z</type></entity>");
    m_folder.Write("deep/a.ent", "class = other\ntype = brace a\ncolour = 1\n");
    m_folder.Write("notes.txt", "<entity><class>test</class><type>not a definition file</type></entity>");
    EXPECT_TRUE(Manager().LoadAllEntityFiles());
    // each file once, every XML file (sub-folders first) before every brace file
    EXPECT_EQ((std::vector<std::string>{"create other|xml z", "create test|xml a", "create other|brace a",
                                        "create test|brace b"}),
              m_log.events);
    // Loading everything writes no "Parsing Config File" texts, in contrast to LoadEntityFile.
    EXPECT_EQ("", m_debug.Text());
}

TEST_F(VX5EntityManagerFilesTest, ShouldHandEveryDefinitionToItsTypeWhenReloadingAll)
{
    m_folder.Write("a.xnt", "<entity><class>test</class><type>x</type><colour>red</colour></entity>");
    m_folder.Write("b.ent", "class = other\ntype = y\ncolour = green\n");
    Manager().LoadAllEntityFiles();
    // The changed file has a new colour for the known type and a second definition with no type
    // behind it yet. The colour must arrive, and the extra definition must be left out.
    m_folder.Write("a.xnt", "<entity><class>test</class><type>x</type><colour>pink</colour></entity>"
                            "<entity><class>test</class><type>new</type></entity>");
    m_folder.Write("b.ent", "class = other\ntype = y\ncolour = grey\n");
    // Drops the "create" events of the first load, so the log holds only what the reload does.
    m_log.events.clear();
    EXPECT_TRUE(Manager().ReloadAllTypes());
    EXPECT_EQ((std::vector<std::string>{"reload test|x", "reload other|y"}), m_log.events);
    EXPECT_EQ("pink", ColourOf(Spec("test", "x")));
    EXPECT_EQ("grey", ColourOf(Spec("other", "y")));
    // Asked for with AnyClass, so null means that the type does not exist and not merely that its
    // class differs.
    EXPECT_EQ(nullptr, Manager().FindType(Spec("test", "new"), VX5EntityManager::AnyClass));
}

TEST_F(VX5EntityManagerFilesTest, ShouldReloadOneFileWithItsDebuggerTexts)
{
    m_folder.Write("a.xnt", "<entity><class>test</class><type>x</type><colour>red</colour></entity>");
    Manager().LoadEntityFile(VX5FileReference(L"a.xnt"));
    m_folder.Write("a.xnt", "<entity><class>test</class><type>x</type><colour>pink</colour></entity>");
    // The texts of the first load would otherwise stand before those of the reload.
    m_debug.Clear();
    EXPECT_TRUE(Manager().ReloadEntityFile(VX5FileReference(L"a.xnt")));
    EXPECT_EQ("pink", ColourOf(Spec("test", "x")));
    // A file that does not open, and below a brace file with nothing but its class line, are both
    // reported in the text while the call still answers true. The return value therefore does not
    // tell whether anything was reloaded.
    EXPECT_TRUE(Manager().ReloadEntityFile(VX5FileReference(L"gone.xnt")));
    m_folder.Write("short.ent", "class = test\n");
    EXPECT_TRUE(Manager().ReloadEntityFile(VX5FileReference(L"short.ent")));
    EXPECT_EQ((std::vector<std::string>{"Parsing Config File a.xnt ...", "Done\n",
                                        "Parsing Config File gone.xnt ...", "Unable to Open\n",
                                        "Parsing Config File short.ent ...", "Failed\n"}),
              m_debug.Lines());
}

TEST_F(VX5EntityManagerFilesTest, ShouldMakeEntitiesOfLoadedTypes)
{
    m_folder.Write("pair.xnt", TwoDefinitions);
    Manager().LoadEntityFile(VX5FileReference(L"pair.xnt"));
    // The caller owns the entity. As a local it is destroyed before the fixture, and so before the
    // manager that holds its type.
    const std::unique_ptr<VX5EntityBase> entity(Manager().AddEntity(Spec("other", "second"), TEST));
    ASSERT_NE(nullptr, entity);
    // Loading alone counts no use; the single entity just added does.
    EXPECT_EQ(1, entity->GetType()->GetUseCount());
}
