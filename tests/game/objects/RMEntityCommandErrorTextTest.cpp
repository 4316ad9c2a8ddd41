// Tests of a command's error text in the texts that show it: the field of the error's string by form, the
// boundary message of error 2, and errors without text.
#include "game/objects/RMEntityCommand.h"

#include "game/objects/RMCommandWorkSupport.h"
#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/types/VX5MacroString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Checks which string a command puts into the %ERROR% argument of a text, given its error number
// and the form of the text that shows it. The fixture registers these names, gives a string to
// those with "::" in them, and binds three errors to their stems through a commanderrors file in a
// temporary folder. ErrorArgument then sets an error on a fresh command and reads back the string
// index. Names, strings and error bindings have to be set up in that order, as each step refers to
// the one before.
const char* const Names[] = {"Command_Test",
                             "Bounds",
                             "CmdErrFull",
                             "CmdErrTip",
                             "CmdErrTitle",
                             "ERRMSG",
                             "TITLE",
                             "TOOLTIP",
                             "Bounds::ERRMSG",
                             "Bounds::TITLE",
                             "CmdErrFull::ERRMSG",
                             "CmdErrFull::TITLE",
                             "CmdErrFull::TOOLTIP",
                             "CmdErrTip::TITLE",
                             "CmdErrTip::TOOLTIP",
                             "CmdErrTitle::TITLE"};

/*
 Error 6 has a string with all three fields, error 29 one with a tooltip and a title but no error
 message, error 22 one with a title alone; error 46 is bound to no text. The boundary message
 "Bounds" has an error message.
*/
class RMEntityCommandErrorTextTest : public RMCommandWorkFixture
{
protected:
    // The error table is static and outlasts a test, so it is emptied before the new bindings are
    // loaded and again in the destructor.
    RMEntityCommandErrorTextTest()
    {
        RMEntityCommand::ClearCommandErrors();
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.RegisterNames(Names, VX5MakeNameCodes(Names));
        // Each qualified name gets its own name as its string, as in "Bounds::TITLE". The bare
        // names get no string, which is how a field can be absent: CmdErrTip has no ERRMSG entry
        // at all.
        std::string content = "%%LANGUAGE=en\n";
        for (const char* name : Names)
            if (std::string(name).find("::") != std::string::npos)
                content += std::string("%%NAME=") + name + "\n%%STRING=" + name + "\n";
        strings.LoadLanguageContent("errors.str", content, "en");
        m_folder.Write("resources/data/commanderrors.xnt",
                       "<?xml version=\"1.0\"?>\n<commanderrors>\n"
                       "  <string cmderr=\"cmderrnotsupported\">CmdErrFull</string>\n"
                       "  <string cmderr=\"cmderrincombat\">CmdErrTip</string>\n"
                       "  <string cmderr=\"cmderrnocargo\">CmdErrTitle</string>\n"
                       "</commanderrors>\n");
        // This application serves to find the file under the temporary folder. It ends with the
        // constructor, while the bindings stay in the static table.
        TestApplication files(m_folder.WideText());
        RMEntityCommand::LoadCommandErrors(&files);
    }
    ~RMEntityCommandErrorTextTest() override { RMEntityCommand::ClearCommandErrors(); }

    // The string index %ERROR% holds after SetErrorArgument; None for no string.
    uint32_t ErrorArgument(uint32_t error, uint32_t form)
    {
        std::unique_ptr<RMEntityCommand> command = Command("move");
        command->SetError(error);
        VX5MacroString text(L"", 1, VX5LanguageGameTable);
        command->SetErrorArgument(text, form);
        auto* argument = text.FindArgument<VX5MacroString>(L"%ERROR%");
        // An ASSERT cannot be used in a function that returns a value, so a failed lookup is
        // recorded here and the null pointer is kept from being used below.
        EXPECT_NE(nullptr, argument);
        return argument != nullptr ? argument->GetStringIndex() : 0;
    }
    static uint32_t Index(const char* name)
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }

    TempFolder m_folder;
};

struct FieldCase
{
    uint32_t error;
    uint32_t form;
    // Null stands for an error that must give no string.
    const char* field;
};

class RMEntityCommandErrorFieldTest : public RMEntityCommandErrorTextTest,
                                      public testing::WithParamInterface<FieldCase>
{
};

TEST_P(RMEntityCommandErrorFieldTest, ShouldSetTheFieldOfTheFormWhenTheStringHasItElseTheTitle)
{
    const FieldCase& c = GetParam();
    const uint32_t expected = c.field != nullptr ? Index(c.field) : VX5MacroString::None;
    EXPECT_EQ(expected, ErrorArgument(c.error, c.form)) << "error " << c.error << ", form " << c.form;
}

// Form 1 asks for the tooltip, form 2 for the error message, and forms 0 and 3 give the title.
// Where the field is absent the title steps in: error 29 with form 2 has no ERRMSG, so
// CmdErrTip::TITLE is expected. Error 2 gives nothing here because no boundary message has been
// set.
INSTANTIATE_TEST_SUITE_P(
    Forms, RMEntityCommandErrorFieldTest,
    testing::Values(FieldCase{0, 1, nullptr}, FieldCase{0, 2, nullptr},
                    FieldCase{6, 1, "CmdErrFull::TOOLTIP"}, FieldCase{6, 2, "CmdErrFull::ERRMSG"},
                    FieldCase{6, 0, "CmdErrFull::TITLE"}, FieldCase{6, 3, "CmdErrFull::TITLE"},
                    FieldCase{29, 1, "CmdErrTip::TOOLTIP"}, FieldCase{29, 2, "CmdErrTip::TITLE"},
                    FieldCase{22, 1, "CmdErrTitle::TITLE"}, FieldCase{22, 2, "CmdErrTitle::TITLE"},
                    FieldCase{46, 1, nullptr}, FieldCase{46, 2, nullptr}, FieldCase{2, 1, nullptr},
                    FieldCase{2, 2, nullptr}));

TEST_F(RMEntityCommandErrorTextTest, ShouldShowTheBoundaryMessageForAnErrorOutOfBoundsOnceTheGameHasOne)
{
    EXPECT_EQ(VX5MacroString::None, ErrorArgument(2, 2));
    Game().SetBoundaryMessage(Index("Bounds"));
    EXPECT_EQ(Index("Bounds::ERRMSG"), ErrorArgument(2, 2));
    EXPECT_EQ(Index("Bounds::ERRMSG"), ErrorArgument(2, 1)) << "the form does not matter";
    // Index 0 takes the boundary message away again, and error 2 goes back to having no text.
    Game().SetBoundaryMessage(0);
    EXPECT_EQ(VX5MacroString::None, ErrorArgument(2, 1));
}

TEST_F(RMEntityCommandErrorTextTest, ShouldReplaceAnEarlierErrorTextWithNoneOnceTheErrorIsGone)
{
    std::unique_ptr<RMEntityCommand> command = Command("move");
    command->SetError(6);
    // The same text is used for both calls, so the second must overwrite the argument left by the
    // first. If it merely skipped error 0, the tooltip of error 6 would still be shown.
    VX5MacroString text(L"", 1, VX5LanguageGameTable);
    command->SetErrorArgument(text, 1);
    command->SetError(0);
    command->SetErrorArgument(text, 1);
    EXPECT_EQ(VX5MacroString::None, text.FindArgument<VX5MacroString>(L"%ERROR%")->GetStringIndex());
    EXPECT_EQ(L"", text.FindArgument<VX5MacroString>(L"%ERROR%")->Expand());
}
} // namespace
