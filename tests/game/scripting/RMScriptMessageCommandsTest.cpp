// Tests of the message, news and caption commands: the texts they resolve, the notice they post, the captions they leave, the mark-up errors and the saved-game check.
#include "RMScriptCommandTestSupport.h"

#include "game/hud/RMCaptionManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMMarkupText.h"
#include "game/scripting/RMScriptCommandAddNewsTag.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
// The game table's strings of these tests; the table keeps the texts' addresses, so they are
// literals.
struct NamedText
{
    // Full key as the look-ups use it. A page name is joined to its entry with "::", so -page
    // News1 reaches News1::TITLE and News1::COMMAND.
    const char* name;
    // Null-terminated text. The fixture measures its length when it adds the entry, and an empty
    // text is a valid entry here.
    const char* text;
};
// Several entries exist to be refused: Empty is registered but has no text, and Broken holds
// mark-up that never closes. TutorialCancel is the text looked for in a marked tutorial caption,
// and its leading space is part of what the tests compare.
constexpr NamedText GameStrings[] = {
    {"Greeting", "He said \"go\""},
    {"Empty", ""},
    {"Tooltip", "A <b>tooltip</b>"},
    {"News1::TITLE", "The first news"},
    {"News1::COMMAND", "Read it"},
    {"Headline", "A headline"},
    {"OtherTitle", "Another title"},
    {"Lesson", "Press <b>P</b>"},
    {"TutorialCancel", " <i>(new)</i>"},
    {"Broken", "<b>never closed"},
    // The news tag's own format.
    {"Formatting::tagevent", "News: %TEXT%"},
};

// The compound names of the table, registered first, in the compiled lists' order, so that the
// page's entries have codes.
constexpr const char* CompoundNames[] = {"COMMAND",        "Formatting",   "News1",
                                         "TITLE",          "tagevent",     "Formatting::tagevent",
                                         "News1::COMMAND", "News1::TITLE"};

// A running game with its game scene and the strings above in the game's table.
class RMScriptMessageTest : public RMScriptCommandFixture
{
protected:
    // The scene is built in the initialiser list because m_host, declared after it, dereferences
    // it. The body runs once all members exist, so the strings go into the tables that m_tables
    // scopes.
    RMScriptMessageTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(CompoundNames, VX5MakeNameCodes(CompoundNames));
        for (const NamedText& entry : GameStrings)
        {
            std::string key = entry.name;
            // The text is passed as a begin and end pair without its terminator. For Empty both
            // pointers are equal, which gives an entry of length zero.
            VX5Language::FindTable(VX5LanguageGameTable)
                .AddString(key, entry.text, entry.text + std::char_traits<char>::length(entry.text), true);
        }
        // The commands find their game through this global pointer, so it must be set before the
        // first line runs.
        g_scriptCommandGame = &Game();
        RMDialogHost::ProvideButtonRow();
    }
    // Clears the global pointer before the base fixture is destroyed, so that no later test finds
    // a game that is gone.
    ~RMScriptMessageTest() override { g_scriptCommandGame = nullptr; }

    // Notices keep table indices and not texts, so the tests compare their ids with the index
    // looked up here instead of with fixed numbers.
    static uint32_t Index(const char* name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }
    RMCaptionManager& Captions() const { return m_scene->GetCaptionManager(); }
    // The tree's children as mark-up.
    static std::wstring Content(const VX5XMLTree& tree)
    {
        // Writes each child in turn into one byte stream and widens the result at the end. The
        // root itself is not written, so a tree without children gives an empty string.
        std::ostringstream text;
        for (const VX5XMLElement* child : tree.GetChildren())
            child->WriteContent(*text.rdbuf());
        return VX5ToWide(text.str());
    }
    // Runs the line and hands back the exception's message. When nothing is thrown it returns "no
    // error", so a comparison with an expected message fails readably. Only exceptions derived
    // from std::exception are turned into text.
    std::string ErrorOf(const std::wstring& line)
    {
        try
        {
            Run(line);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "no error";
    }

    // Declared first, so it is constructed before the scene and destroyed after it. The strings
    // registered in the constructor body then last as long as the scene and the dialog host.
    ScopedLanguageTables m_tables;
    std::unique_ptr<RMEntityGameScene> m_scene;
    // Takes a reference to the scene, so it has to stay below m_scene in the declaration order.
    RMDialogHost m_host{*App(), *m_scene};
};

// ---- message

struct MessageCase
{
    const wchar_t* line;
    // Expected text of the page's Message element. It comes from the command's first argument,
    // after a string: reference is resolved.
    const wchar_t* window;
    // Expected window title, taken from the command's second argument. It is empty when the line
    // has only one.
    const wchar_t* message;
    // Chooses the expected width. Only the line with -dontcenter sets it to false.
    bool centred;
};

class RMScriptMessageCaseTest : public RMScriptMessageTest, public testing::WithParamInterface<MessageCase>
{
};

// Each case checks both texts and the width, so an argument that lands in the wrong place shows
// up. For "message Title string:Greeting -dontcenter" the page reads Title, the window title is
// the greeting with its quotes unescaped, and the width is 0.5.
TEST_P(RMScriptMessageCaseTest, ShouldOpenTheMessageWindowWithItsResolvedTexts)
{
    ASSERT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    const RMDialogBase* window = m_host.Window(RMDialogManager::MessageSlot);
    // Must be fatal, because the title and size are read through this pointer below.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_host.PageText(RMDialogManager::MessageSlot, "Message"), GetParam().window);
    EXPECT_EQ(window->GetTitle(), GetParam().message);
    // Centred alone it is 0.6 wide; in the row, 0.5.
    EXPECT_FLOAT_EQ(window->GetSize().x, GetParam().centred ? 0.6f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RMScriptMessageCaseTest,
    testing::Values(
        // Written quotes cannot break the mark-up; the table's own text stays as it is.
        MessageCase{L"message Window a\\\"b\\\"", L"Window", L"a&quot;b&quot;", true},
        MessageCase{L"message string:Greeting", L"He said \"go\"", L"", true},
        MessageCase{L"message Title string:Greeting -dontcenter", L"Title", L"He said \"go\"", false},
        // Only the exact prefix is a reference.
        MessageCase{L"message String:Greeting", L"String:Greeting", L"", true}));

TEST_F(RMScriptMessageTest, ShouldRefuseAReferenceToAnEmptyString)
{
    // The entry exists in the table, yet a reference to it is reported as not found. The error
    // comes before any window is opened, which the empty message slot confirms.
    EXPECT_EQ(ErrorOf(L"message Title string:Empty"), "Could not find string named 'Empty'.");
    EXPECT_EQ(m_host.Window(RMDialogManager::MessageSlot), nullptr);
}

TEST_F(RMScriptMessageTest, ShouldRaiseWithoutASceneWhereCaptionsAndMessagesNeedOne)
{
    // The no-scene error takes its text from the table. Registering a known text here lets the
    // loop compare the whole message.
    std::string key = "Strings::ScriptExceptionNoScene";
    const char* text = "No scene.";
    VX5Language::FindTable(VX5LanguageGameTable).AddString(key, text, text + std::char_traits<char>::length(text), true);
    // Only the scene goes. The game stays reachable through the global pointer, so the failures
    // below come from the absent scene and not from an absent game.
    m_scene.reset();
    for (const wchar_t* line : {L"message Title", L"errorcaption Oops", L"newscaption", L"tutorialcaption Lesson"})
        EXPECT_EQ(ErrorOf(line), "No scene.") << VX5ToNarrow(line);
    // Unlike the four lines above, this command reports the absent scene by its return code and
    // not by an exception. Both names on the line are in the table, so a failed look-up cannot be
    // the cause. The options may also follow the text and the slot.
    EXPECT_EQ(Run(L"addnewstag Tip 3 -title OtherTitle -command Headline"), VX5ScriptCommand::CannotAct);
}

// ---- addnewstag

TEST_F(RMScriptMessageTest, ShouldPostTheNoticeWithThePageEntriesAndTheSlotTwice)
{
    // The line names no title, headline or command of its own, so all three must come from the
    // page. The text is given as a reference, and the 7 after it is the only slot on the line.
    ASSERT_EQ(Run(L"addnewstag -page News1 -lifespan 2 -clickclose string:Tooltip 7 \"pedia x\""), VX5ScriptCommand::Done);
    // Fatal, because the notice is taken from the back of this list next.
    ASSERT_EQ(Game().GetNotices().size(), 1u);
    const RMEventNotice& notice = *Game().GetNotices().back();
    EXPECT_EQ(notice.GetPortraitSlot(), 7u);
    EXPECT_EQ(notice.GetMaskSlot(), 7u);
    EXPECT_EQ(notice.GetColour(), (RMEventNotice::Colour{0.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(notice.GetSound(), RMScriptCommandAddNewsTag::NoticeSound);
    EXPECT_EQ(notice.GetEventPos(), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(notice.GetTitleId(), Index("News1::TITLE"));
    // Without -headline the headline falls back to the page's TITLE entry, so title and headline
    // carry the same index.
    EXPECT_EQ(notice.GetHeadlineId(), Index("News1::TITLE"));
    EXPECT_EQ(notice.GetCommandId(), Index("News1::COMMAND"));
    // The mark-up of the table's text reaches the notice unescaped, tags included.
    EXPECT_EQ(notice.GetText(), L"A <b>tooltip</b>");
}

TEST_F(RMScriptMessageTest, ShouldTakeTheNamedTitleHeadlineAndCommandOverThePage)
{
    // No page is given, so each of the three ids can only come from its own option. Three
    // different names are used so that a mix-up between the options would show.
    ASSERT_EQ(Run(L"addnewstag -title OtherTitle -headline Headline -command Greeting Tip 1"), VX5ScriptCommand::Done);
    const RMEventNotice& notice = *Game().GetNotices().back();
    EXPECT_EQ(notice.GetTitleId(), Index("OtherTitle"));
    EXPECT_EQ(notice.GetHeadlineId(), Index("Headline"));
    EXPECT_EQ(notice.GetCommandId(), Index("Greeting"));
    EXPECT_EQ(notice.GetText(), L"Tip");
}

struct LookUpCase
{
    const wchar_t* line;
    // Says which look-up is expected to fail. It is only printed when the case fails and is never
    // compared.
    const char* missing;
};

class RMScriptNewsLookUpTest : public RMScriptMessageTest, public testing::WithParamInterface<LookUpCase>
{
};

// The first look-up that fails ends the command, in the order page, title, command, headline.
TEST_P(RMScriptNewsLookUpTest, ShouldPostNothingWhenALookUpFails)
{
    // The exception type is what tells a failed look-up from other errors.
    EXPECT_THROW(Run(GetParam().line), VX5LanguageException) << GetParam().missing;
    // A notice added before the last look-up would still be in the list here, so posting has to
    // come after all of them.
    EXPECT_TRUE(Game().GetNotices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Order, RMScriptNewsLookUpTest,
    testing::Values(LookUpCase{L"addnewstag -page Nowhere -title OtherTitle Tip 1", "page"},
                    LookUpCase{L"addnewstag -command Greeting Tip 1", "title under no page"},
                    LookUpCase{L"addnewstag -title OtherTitle Tip 1", "command under no page"},
                    LookUpCase{L"addnewstag -page News1 -title Nowhere Tip 1", "title"},
                    LookUpCase{L"addnewstag -page News1 -command Nowhere Tip 1", "command"},
                    LookUpCase{L"addnewstag -page News1 -headline Nowhere Tip 1", "headline"},
                    LookUpCase{L"addnewstag -page News1 string:Nowhere 1", "tooltip"}));

// ---- captions

TEST_F(RMScriptMessageTest, ShouldLeaveTheSecondErrorCaptionTwoIdsOn)
{
    // Ids come from a running counter, so the test measures from its current value. If it stands
    // at 10, the first caption takes 11 and the second 12.
    const uint32_t before = Captions().GetLastId();
    Run(L"errorcaption \"<b>first</b>\"");
    Run(L"errorcaption second");
    // There is one error caption at a time: the second replaces the first, and only its text is
    // left.
    EXPECT_EQ(Captions().GetErrorCaption().id, before + 2);
    EXPECT_EQ(Content(*Captions().GetErrorCaption().text), L"second");
}

TEST_F(RMScriptMessageTest, ShouldRefuseBrokenMarkUpAndKeepTheCaption)
{
    Run(L"errorcaption kept");
    // Remembered after the good caption, so that a refused line which used up an id would be
    // noticed below.
    const uint32_t id = Captions().GetLastId();
    // The two lines reach the mark-up reader by different ways: one has a mismatched closing tag
    // written in the line, the other an unclosed tag that comes from the table.
    EXPECT_THROW(Run(L"errorcaption \"<b>bold</i>\""), VX5Exception);
    EXPECT_THROW(Run(L"newscaption string:Broken"), VX5Exception);
    // The mark-up must be read completely before an id is taken or a caption is replaced.
    // Otherwise the id would have moved on or the kept text would be lost.
    EXPECT_EQ(Captions().GetLastId(), id);
    EXPECT_EQ(Content(*Captions().GetErrorCaption().text), L"kept");
    EXPECT_TRUE(Captions().GetQueuedCaptions().empty());
}

TEST_F(RMScriptMessageTest, ShouldQueueAnEmptyCaptionForThreeSecondsByDefault)
{
    // With neither text nor number the command still queues a caption, with empty content and a
    // duration of 3 seconds. It does not clear the queue.
    Run(L"newscaption");
    Run(L"newscaption string:Tooltip 5");
    // Fatal, as both entries are indexed below. They stand in the order in which the commands ran.
    ASSERT_EQ(Captions().GetQueuedCaptions().size(), 2u);
    EXPECT_EQ(Captions().GetQueuedCaptions()[0].duration, 3.0);
    EXPECT_EQ(Content(*Captions().GetQueuedCaptions()[0].text), L"");
    EXPECT_EQ(Captions().GetQueuedCaptions()[1].duration, 5.0);
    EXPECT_EQ(Content(*Captions().GetQueuedCaptions()[1].text), L"A <b>tooltip</b>");
}

TEST_F(RMScriptMessageTest, ShouldShowATutorialCaptionOnceForItsNameAndMark)
{
    Run(L"tutorialcaption Lesson");
    const uint32_t shown = Captions().GetTutorialCaption().id;
    // The same name with the same mark is a repeat and leaves the caption alone, so the id stays
    // as it was.
    Run(L"tutorialcaption Lesson");
    EXPECT_EQ(Captions().GetTutorialCaption().id, shown);
    EXPECT_EQ(Content(*Captions().GetTutorialCaption().text).find(L" <i>(new)</i>"), std::wstring::npos);
    // The changed mark alone makes it a new caption, even though the name is the same. It takes
    // the next id and now contains the text of TutorialCancel.
    Run(L"tutorialcaption Lesson true");
    EXPECT_EQ(Captions().GetTutorialCaption().id, shown + 1);
    EXPECT_NE(Content(*Captions().GetTutorialCaption().text).find(L" <i>(new)</i>"), std::wstring::npos);
    EXPECT_TRUE(Captions().IsTutorialMarked());
}

TEST_F(RMScriptMessageTest, ShouldClearTheTutorialCaptionAndShowItAgainAfter)
{
    Run(L"tutorialcaption Lesson");
    Run(L"tutorialcaption");
    // An id of 0 stands for no tutorial caption.
    EXPECT_EQ(Captions().GetTutorialCaption().id, 0u);
    EXPECT_EQ(Content(*Captions().GetTutorialCaption().text), L"");
    // The remembered string index is reset as well. If it stayed, the next Lesson would count as a
    // repeat and would not be shown.
    EXPECT_EQ(Captions().GetTutorialStringIndex(), 0u);
    Run(L"tutorialcaption Lesson");
    EXPECT_EQ(Captions().GetTutorialStringIndex(), Index("Lesson"));
    EXPECT_NE(Captions().GetTutorialCaption().id, 0u);
}

TEST_F(RMScriptMessageTest, ShouldLeaveTheTutorialCaptionForAnUnknownName)
{
    Run(L"tutorialcaption Lesson");
    // The name is looked up before the current caption is touched, so a failed look-up leaves the
    // earlier lesson remembered.
    EXPECT_THROW(Run(L"tutorialcaption Nowhere"), VX5LanguageException);
    EXPECT_EQ(Captions().GetTutorialStringIndex(), Index("Lesson"));
}

// ---- The saved-game check of the texts and scripts the commands carry.

struct SavedGameCase
{
    const wchar_t* line;
    bool allowed;
};

class RMScriptCarriedScriptsTest : public RMScriptMessageTest, public testing::WithParamInterface<SavedGameCase>
{
};

TEST_P(RMScriptCarriedScriptsTest, ShouldAllowOnlyWhatASavedGameMayRun)
{
    // The line is only parsed and never run, so the answer has to come from the arguments alone.
    EXPECT_EQ(Parse(GetParam().line)->IsAllowedInSavedGame(), GetParam().allowed);
}

// Links are searched for inside nested elements, and every command of a script counts: "timerate
// 2;loadglobals" is refused for its second part. A scriptfile link is refused too, and so is
// mark-up that cannot be read. For addnewstag both script arguments are checked, even when the
// first is empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, RMScriptCarriedScriptsTest,
    testing::Values(SavedGameCase{L"message \"<a gotopos='1 2'>there</a>\"", true},
                    SavedGameCase{L"message Title \"<a script='pause true'>stop</a>\"", true},
                    SavedGameCase{L"message \"<a script='loadglobals'>reload</a>\"", false},
                    SavedGameCase{L"errorcaption \"<p><a scriptfile='/tmp/x.gsc'>run</a></p>\"", false},
                    SavedGameCase{L"newscaption \"<a script='timerate 2;loadglobals'>x</a>\"", false},
                    SavedGameCase{L"newscaption \"<b>unclosed\"", false},
                    SavedGameCase{L"addnewstag Tip 1 \"timerate 2\"", true},
                    SavedGameCase{L"addnewstag Tip 1 \"\" loadglobals", false},
                    SavedGameCase{L"tutorialcaption Lesson", true}));

// ---- Mark-up read from script texts.

TEST(RMMarkupText, ShouldReadFragmentsAndLocateWhatDoesNotRead)
{
    VX5XMLTree tree;
    ParseMarkupText(tree, L"plain <b>bold</b> text");
    // Runs of text count as children of their own: "plain ", the b element and " text" make three.
    EXPECT_EQ(tree.GetChildren().size(), 3u);
    for (const wchar_t* broken : {L"<b>bold</i>", L"line\n<b>open", L"<a href='x>"})
    {
        // A fresh tree for each input, so that nothing left by a failed read can affect the next
        // one.
        VX5XMLTree target;
        try
        {
            ParseMarkupText(target, broken);
            // Reached only when broken mark-up was accepted. It records the failure without ending
            // the test, so the remaining inputs are still tried.
            ADD_FAILURE() << VX5ToNarrow(broken);
        }
        catch (const VX5XMLException& error)
        {
            EXPECT_NE(std::string(error.what()).find("line"), std::string::npos) << error.what();
        }
    }
}
} // namespace
