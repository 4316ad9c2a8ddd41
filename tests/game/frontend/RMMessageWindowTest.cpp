// Tests of the message window: its button row, its closing, its texts and its place on the screen.
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMMessageWindow.h"

#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5InputManager.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
// The slot passed to the fixture's helpers, such as Window and PageText, to reach the message
// window.
constexpr int32_t Message = RMDialogManager::MessageSlot;

// The tests open the window through the dialog manager and then look it up again by its slot.
// After a close they let one frame pass before they expect the slot to be empty.
class RMMessageWindowTest : public RMDialogFixture
{
protected:
    // Needs an open message window, since it dereferences what the slot and the search return.
    VX5EntityGUIPageLayout& Buttons() const { return *Window(Message)->FindPageLayout("Buttons", true); }
    // The "visible" attribute of the button row's link, as written; "(none)" without one.
    std::wstring Visibility(const wchar_t* id) const
    {
        // A missing link and a link without the attribute give different texts, so a button that
        // has vanished from the row can't pass for a visible one.
        const VX5XMLTree* link = Buttons().GetDocument().FindChildByAttribute(id, true);
        if (link == nullptr)
            return L"(no link)";
        const auto attribute = link->GetAttributes().find(L"visible");
        if (attribute == link->GetAttributes().end())
            return L"(none)";
        // The attribute writes its value as narrow UTF-8 text, which is decoded to compare with
        // wide literals.
        std::ostringstream text;
        attribute->second->WriteContent(*text.rdbuf());
        std::wstring wide;
        VX5DecodeUTF8(text.str(), wide);
        return wide;
    }
    float TextHeight() const
    {
        // The resolver writes the control's current text height over this start value; 0.4 stays
        // if it writes nothing.
        float height = 0.4f;
        Window(Message)->ResolveVariableText("self.controls.Message.textheight", &height, VX5ValueKindFloat,
                                             VX5ExpressionVarResolver::ModeRead);
        return height;
    }
};

TEST_F(RMMessageWindowTest, ShouldShowOnlyTheOkButtonOfTheRow)
{
    Dialogs().ShowMessage(L"<p>Hello</p>", L"Title", true);
    ASSERT_NE(Window(Message), nullptr);
    EXPECT_EQ(Visibility(L"ok"), L"(none)");
    for (const wchar_t* hidden : {L"yes", L"no", L"cancel", L"next"})
        EXPECT_EQ(Visibility(hidden), L"false") << VX5ToNarrow(hidden);
}

TEST_F(RMMessageWindowTest, ShouldShowBothTextsAndReuseTheWindowForASecondMessage)
{
    Dialogs().ShowMessage(L"<p>First</p>", L"One", true);
    RMMessageWindow* first = dynamic_cast<RMMessageWindow*>(Window(Message));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PageText(Message, "Message"), L"<p>First</p>");
    EXPECT_EQ(first->GetTitle(), L"One");
    Dialogs().ShowMessage(L"<p>Second</p>", L"Two", true);
    // The same pointer and a single child show that the second message replaced the content of the
    // first window and opened no other.
    EXPECT_EQ(Window(Message), first);
    EXPECT_EQ(m_items->GetChildren().size(), 1u);
    EXPECT_EQ(PageText(Message, "Message"), L"<p>Second</p>");
    EXPECT_EQ(first->GetTitle(), L"Two");
}

TEST_F(RMMessageWindowTest, ShouldShowEscapedTextAsTheSameText)
{
    // A bare text beside the elements must reach the control escaped, or "<" would start a tag.
    for (const wchar_t* markup : {L"Tom &amp; Jerry &lt;3", L"<b>1 &lt; 2</b> and 3 &lt; 4"})
    {
        // The second round goes into the window left open by the first. Its markup puts an escaped
        // "<" both inside an element and in the bare text after it.
        Dialogs().ShowMessage(markup, L"", true);
        EXPECT_EQ(PageText(Message, "Message"), markup);
    }
}

TEST_F(RMMessageWindowTest, ShouldKeepTheOldTextWhenTheNewOneIsMalformed)
{
    Dialogs().ShowMessage(L"<p>Kept</p>", L"Title", true);
    // The error must come before anything has changed: the old text, the old title and the open
    // state are checked afterwards. A title already set to "Other" would mean a half-applied
    // message.
    EXPECT_ANY_THROW(Dialogs().ShowMessage(L"<b>never closed", L"Other", true));
    ASSERT_NE(Window(Message), nullptr);
    EXPECT_TRUE(Dialogs().IsDialogOpen(Message));
    EXPECT_EQ(PageText(Message, "Message"), L"<p>Kept</p>");
    EXPECT_EQ(Window(Message)->GetTitle(), L"Title");
}

TEST_F(RMMessageWindowTest, ShouldCloseOnAnyLinkOfItsRow)
{
    for (const wchar_t* link : {L"ok", L"cancel"})
    {
        Dialogs().ShowMessage(L"<p>Hello</p>", L"", true);
        ASSERT_TRUE(Buttons().ClickLink(link));
        // The dialog counts as closed right after the click. The frame that follows empties the
        // slot, so the next round starts with a new window.
        EXPECT_FALSE(Dialogs().IsDialogOpen(Message)) << VX5ToNarrow(link);
        NextFrame();
        EXPECT_EQ(Window(Message), nullptr);
    }
}

TEST_F(RMMessageWindowTest, ShouldHoldTheDefaultButtonActionWhileOpen)
{
    VX5InputManager& input = App()->GetInputManager();
    // The count is compared with its value before the window opened, because other holders of the
    // action may exist.
    const size_t before = input.GetCallbackCount("DefaultButton");
    Dialogs().ShowMessage(L"<p>Hello</p>", L"", true);
    EXPECT_EQ(input.GetCallbackCount("DefaultButton"), before + 1);
    Dialogs().CloseAll();
    NextFrame();
    EXPECT_EQ(input.GetCallbackCount("DefaultButton"), before) << "released with the window";
}

TEST_F(RMMessageWindowTest, ShouldCentreALoneMessageByItsOwnWidthAndTextHeight)
{
    Dialogs().ShowMessage(L"<p>Hello</p>", L"", true);
    const RMDialogBase& window = *Window(Message);
    // The window is as high as its text plus 0.19. For a text height of 0.4 that is 0.59, which
    // puts the top at 0.205; the width of 0.6 puts the left edge at about 0.367.
    const float height = TextHeight() + 0.19f;
    EXPECT_NEAR(window.GetSize().x, 0.6f, 1e-6f);
    EXPECT_NEAR(window.GetSize().y, height, 1e-5f);
    EXPECT_NEAR(window.GetPosition().x, (4.0f / 3.0f - 0.6f) / 2.0f, 1e-5f) << "centred, not shifted by 0.05";
    EXPECT_NEAR(window.GetPosition().y, (1.0f - height) / 2.0f, 1e-5f);
}

struct RowCase
{
    const char* name;
    // Passed to ShowMessage as its last argument, the wish to be centred.
    bool centre;
    bool questOpen;
};

class RMMessageWindowRowTest : public RMMessageWindowTest, public testing::WithParamInterface<RowCase>
{
};

// In the row the size is fixed at 0.5 by 0.675, whatever the text. The left edge depends on the
// quest log alone: 0.565 beside it and 0.06 without it, so a wish to be centred gives way when the
// log is open.
TEST_P(RMMessageWindowRowTest, ShouldTakeItsPlaceInTheRowUnlessAloneAndCentred)
{
    SetAspect(1.6f);
    if (GetParam().questOpen)
        Dialogs().ToggleDialog(RMDialogManager::QuestSlot);
    Dialogs().ShowMessage(L"<p>Hello</p>", L"", GetParam().centre);
    const RMDialogBase& window = *Window(Message);
    EXPECT_NEAR(window.GetSize().x, 0.5f, 1e-6f);
    EXPECT_NEAR(window.GetSize().y, 0.675f, 1e-6f);
    EXPECT_NEAR(window.GetPosition().x, GetParam().questOpen ? 0.565f : 0.06f, 1e-5f);
    EXPECT_NEAR(window.GetPosition().y, 0.11f, 1e-6f);
}

// The fourth combination, centred with no quest log, is missing here because it leaves the row;
// the test of the lone message covers it.
INSTANTIATE_TEST_SUITE_P(Places, RMMessageWindowRowTest,
                         testing::Values(RowCase{"DontCenter", false, false}, RowCase{"BesideTheQuestLog", true, true},
                                         RowCase{"DontCenterBesideTheQuestLog", false, true}),
                         [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(RMMessageWindowTest, ShouldFailItsSetUpWithoutItsControls)
{
    // This layout has the Message page but no Buttons page, so the set-up of the window has to
    // fail on the missing control.
    m_folder.Write("resources/entities/gui/dialogs/bare message.xnt",
                   "<?xml version=\"1.0\"?>\n<entity><class>RMMessageWindow</class><type>baremessage</type>"
                   "<guielement><ent type=\"stringlist\">guipage, dialogtext</ent><name>Message</name>"
                   "<pos type=\"stringlist\">0, 0, 0.4, 0.3</pos></guielement></entity>\n");
    App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\dialogs\\bare message.xnt"));
    // Points the slot's definition to the bare type, so that the next ShowMessage makes that
    // window.
    Dialogs().GetDialogDef(Message).spec.typeName = "baremessage";
    try
    {
        Dialogs().ShowMessage(L"<p>Hello</p>", L"", true);
        // ADD_FAILURE doesn't return, so the checks after the catch still run when no error comes.
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Dialog control not found: Buttons");
    }
    // The failed window must be gone from the slot and from its parent, with nothing half made
    // left behind.
    EXPECT_EQ(Window(Message), nullptr);
    EXPECT_TRUE(m_items->GetChildren().empty());
}
} // namespace
