// Tests of message and input boxes: opening, the button bar by flags, answers and their callbacks, the default button, closing on answer, re-layout and the input box's focus.
#include "vx5/GUI/VX5EntityGUIMessageBox.h"

#include "support/GUITestApplication.h"
#include "support/NamedInputProbe.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIInputBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The parts are found by these names, so renaming one here breaks the lookups in the tests. The
// position is an expression with the operator last: "parent.width 4 /" is a quarter of the owner's
// width.
const std::string BoxBody =
    "<size type=\"stringlist\">0.5, 0.25</size><pos type=\"stringlist\">parent.width 4 /, 0.3</pos>"
    "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Message</name></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Buttons</name></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Title</name></guielement>"
    "<guielement><ent type=\"stringlist\">guibutton, close</ent><name>CloseButton</name></guielement>";

// Defines one type for each kind of box and opens the boxes on an owner window. The owner's child
// count then tells whether a box is still open.
class VX5EntityGUIMessageBoxTest : public testing::Test
{
protected:
    VX5EntityGUIMessageBoxTest()
    {
        // Must run before any box is opened: ShowMessageBox and ShowInputBox answer null when
        // their box types are not defined.
        app.Define(EntityXML("guipage", "text") + EntityXML("guibutton", "close") + EntityXML("guiwindow", "plain") +
                   EntityXML("guimessagebox", "messagebox", BoxBody) +
                   EntityXML("guiinputbox", "inputbox",
                             BoxBody + "<guielement><ent type=\"stringlist\">guiinput, field</ent><name>Input</name></guielement>") +
                   EntityXML("guiinput", "field"));
        owner = app.Add("guiwindow", "plain", nullptr, "owner");
    }

    VX5EntityGUIPageLayout& Page(VX5EntityGUIWindow& box, const std::string& name)
    {
        // The result is used unchecked, so the name must be one of the pages in BoxBody.
        return *box.FindPageLayout(name, true);
    }
    // The ids of the links that are not hidden.
    std::vector<std::wstring> VisibleLinks(VX5EntityGUIWindow& box)
    {
        std::vector<std::wstring> ids;
        // The ids come back in the order of this list, not in that of the document, and the
        // expected lists must follow it.
        for (const wchar_t* id : {L"yes", L"no", L"ok", L"cancel", L"next"})
        {
            const VX5XMLTree* link = Page(box, "Buttons").GetDocument().FindChildByAttribute(id, true);
            // The mere presence of the attribute marks a link as hidden, whatever its value. A
            // link that is missing altogether is left out in the same way.
            if (link != nullptr && link->GetAttribute(L"visible") == nullptr)
                ids.push_back(id);
        }
        return ids;
    }

    GUITestApplication app{100, 100};
    VX5EntityGUIWindow* owner = nullptr;
};
} // namespace

TEST_F(VX5EntityGUIMessageBoxTest, ShouldShowTheMessageTitleAndOnlyTheButtonsAskedFor)
{
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(L"Retreat?", L"Council", MsgBox::Yes | MsgBox::No | MsgBox::Modal);
    ASSERT_NE(nullptr, box);
    // A new box is appended as the owner's last child.
    EXPECT_EQ(box, owner->GetChildren().back());
    EXPECT_EQ("messagebox", box->GetName());
    EXPECT_EQ(L"Retreat?", Page(*box, "Message").GetText());
    // The title reads back inside a text element, while the message above is kept as it was
    // passed.
    EXPECT_EQ(L"<text>Council</text>", Page(*box, "Title").GetText());
    EXPECT_EQ((std::vector<std::wstring>{L"yes", L"no"}), VisibleLinks(*box));
    EXPECT_TRUE(box->IsModal());
    // Two buttons have no middle one, so no default is bound.
    EXPECT_FALSE(box->IsDefaultButtonBound());
    // The button exists even without the Close flag and is merely hidden.
    EXPECT_FALSE(box->GetCloseButton()->IsVisible());
    EXPECT_TRUE(box->HasFocus());
    // Laid out from its type's expressions.
    EXPECT_EQ(VX5Vector(0.25f, 0.3f), box->GetPosition());
    EXPECT_EQ(VX5Vector(0.5f, 0.25f), box->GetSize());
}

TEST_F(VX5EntityGUIMessageBoxTest, ShouldAnswerTheClickedLinkAndCloseOnAnswerOnlyWhenAsked)
{
    std::vector<int> answers;
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(L"Go?", L"", MsgBox::Yes | MsgBox::No);
    // Callbacks are registered by answer value: 4 for yes here, 8 for no below.
    box->SetCallback(4, [&] { answers.push_back(4); });
    EXPECT_TRUE(Page(*box, "Buttons").ClickLink(L"yes"));
    EXPECT_EQ(4u, box->GetAnswer());
    // Closing happens while thinking, so frames must pass before the count can prove that this box
    // stays open.
    app.GetRootWindow()->Think(16.0f);
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(1u, owner->GetChildCount());

    VX5EntityGUIMessageBox* closing = owner->ShowMessageBox(L"Go?", L"", MsgBox::Yes | MsgBox::No | MsgBox::CloseOnAnswer);
    closing->SetCallback(8, [&] { answers.push_back(8); });
    Page(*closing, "Buttons").ClickLink(L"no");
    // The click has already run the callback; this frame removes the box. The owner goes from two
    // children back to the first box, and the closing pointer must not be used any more.
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(1u, owner->GetChildCount());
    EXPECT_EQ((std::vector<int>{4, 8}), answers);
}

// The answer is the one the default button gives and is compared only where a default is bound;
// the 0 in the unbound case has no meaning.
struct DefaultButtonCase
{
    MsgBox flags;
    bool bound;
    uint32_t answer;
};

class VX5EntityGUIMessageBoxDefault : public VX5EntityGUIMessageBoxTest,
                                      public testing::WithParamInterface<DefaultButtonCase>
{
};

TEST_P(VX5EntityGUIMessageBoxDefault, ShouldBindTheDefaultButtonForAnOddNumberOfButtons)
{
    const DefaultButtonCase& c = GetParam();
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(L"?", L"", c.flags);
    std::vector<uint32_t> calls;
    // Both possible answers are recorded, so the list shows that exactly one callback ran and
    // which. The answer is captured by value because the loop variable is gone when the callback
    // runs.
    for (uint32_t answer : {0u, 1u})
        box->SetCallback(answer, [&calls, answer] { calls.push_back(answer); });
    EXPECT_EQ(c.bound, box->IsDefaultButtonBound());
    NamedInputProbe defaultButton(app, VX5EntityGUIMessageBox::DefaultButtonCallbackName);
    const bool taken = defaultButton.Stroke(VX5Vector(0.9f, -0.9f));
    // With no default bound, nothing may swallow the key.
    EXPECT_EQ(c.bound, taken);
    if (c.bound)
    {
        EXPECT_EQ(c.answer, box->GetAnswer());
        EXPECT_EQ((std::vector<uint32_t>{c.answer}), calls);
    }
}

// Close counts as a button and Modal does not: OK, Cancel and Close make three and bind a default,
// while Yes, No and Modal make two and bind none. The default answers 1 in the cases with OK and 0
// for Yes, No and Cancel.
INSTANTIATE_TEST_SUITE_P(Flags, VX5EntityGUIMessageBoxDefault,
                         testing::Values(DefaultButtonCase{MsgBox::Yes | MsgBox::No | MsgBox::Modal, false, 0},
                                         DefaultButtonCase{MsgBox::OK, true, 1},
                                         DefaultButtonCase{MsgBox::Yes | MsgBox::No | MsgBox::Cancel, true, 0},
                                         DefaultButtonCase{MsgBox::OK | MsgBox::Cancel | MsgBox::Close, true, 1}));

TEST_F(VX5EntityGUIMessageBoxTest, ShouldAnswerCloseWhenItsCloseButtonIsClicked)
{
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(L"?", L"", MsgBox::OK | MsgBox::Close | MsgBox::CloseOnAnswer);
    int closes = 0;
    // The close button has an answer of its own, 128, with a callback like those of the links.
    box->SetCallback(128, [&] { ++closes; });
    EXPECT_TRUE(box->GetCloseButton()->IsVisible());
    box->GetCloseButton()->Trigger();
    // Checked before the frame: the callback runs within the trigger, the removal only when the
    // tree thinks.
    EXPECT_EQ(1, closes);
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(0u, owner->GetChildCount());
}

TEST_F(VX5EntityGUIMessageBoxTest, ShouldKeepItsMessageWhenReset)
{
    VX5EntityGUIMessageBox* box = owner->ShowMessageBox(L"Kept", L"", MsgBox::OK);
    // The type has no message text, so a reset that simply went back to the definition would leave
    // the page empty.
    box->Reset();
    EXPECT_EQ(L"Kept", Page(*box, "Message").GetText());
    EXPECT_EQ(VX5Vector(0.5f, 0.25f), box->GetSize());
}

TEST_F(VX5EntityGUIMessageBoxTest, ShouldAnswerNoneWithoutTheBoxType)
{
    GUITestApplication bare;
    EXPECT_EQ(nullptr, bare.GetRootWindow()->ShowMessageBox(L"?", L"", MsgBox::OK));
    EXPECT_EQ(nullptr, bare.GetRootWindow()->ShowInputBox(L"?", L"", MsgBox::OK));
    // A failed call must not leave a half-made box in the tree.
    EXPECT_EQ(0u, bare.GetRootWindow()->GetChildCount());
}

TEST_F(VX5EntityGUIMessageBoxTest, ShouldGiveTheFocusBackToItsInput)
{
    VX5EntityGUIInputBox* box = owner->ShowInputBox(L"Name?", L"", MsgBox::OK);
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, box->GetInput());
    // Opening the box passes the focus on to the field inside it, so that the user can type at
    // once.
    EXPECT_EQ(box->GetInput(), app.GetRootWindow()->GetFocusLeaf());
    box->SetInputText(L"Tarvic");
    EXPECT_EQ(L"Tarvic", box->GetInputText());
    VX5EntityGUIWindow* other = app.Add("guiwindow", "plain", owner, "other");
    // The other window asks for the focus, but it is back at the field without a frame in between.
    // The box was opened without the Modal flag, so this does not depend on it.
    other->Activate();
    EXPECT_EQ(box->GetInput(), app.GetRootWindow()->GetFocusLeaf());
}
