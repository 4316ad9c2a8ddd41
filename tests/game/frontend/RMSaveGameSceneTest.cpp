// Tests of the save-game scene: the new-saved-game row and its name box, the name field's pattern, the blank and existing names, saving over a chosen saved game, and a save that fails.
#include "game/frontend/RMSaveGameScene.h"

#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMSavedGameScenesTestSupport.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIInputBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Plays the save scene as a player would, by clicking its links, and checks the boxes it opens,
// whether it closes and what ends up on disk. Tests that need saved games write them before
// opening the scene. A new name goes through OpenNameBox, Type and Answer in that order, and the
// answer either puts a further box on the name box or finishes the save. Boxes asked about the
// name are children of the name box, while the report of a failed save is a child of the scene.
// After an answer, Root().Think gives the tree a frame to drop closed boxes before they are
// counted again.
class RMSaveGameSceneTest : public RMSavedGameScenesFixture
{
protected:
    // The scene with its name box open from the new-saved-game row.
    VX5EntityGUIInputBox& OpenNameBox(RMSaveGameScene& scene)
    {
        ClickRow(scene, L"new");
        auto* box = dynamic_cast<VX5EntityGUIInputBox*>(scene.FindChildOfClass(typeid(VX5EntityGUIInputBox), false));
        EXPECT_NE(nullptr, box);
        return *box;
    }
    static void Type(VX5EntityGUIInputBox& box, const std::wstring& text)
    {
        // Goes through OnChar one character at a time, so the input's own filter decides on each
        // of them. The cast keeps 16 bits, enough for the characters used here.
        for (const wchar_t c : text)
            box.GetInput()->OnChar(static_cast<uint16_t>(c));
    }
    static void Answer(VX5EntityGUIMessageBox& box, const wchar_t* id)
    {
        // A missing link fails with its id in the message. ASSERT_TRUE returns from this helper
        // only, so the calling test goes on.
        ASSERT_TRUE(box.FindPageLayout("Buttons", true)->ClickLink(id)) << id;
    }
    bool BoxOpen(const VX5EntityGUIWindow& scene, const VX5EntityGUIWindow* box) const
    {
        // Compares addresses and never reads through the given pointer, so a test may ask about a
        // box that has already left the tree. A child marked for destruction counts as closed.
        for (VX5EntityGUIWindow* child : scene.GetChildren())
            if (child == box)
                return !child->IsMarkedForDestruction();
        return false;
    }
};

TEST_F(RMSaveGameSceneTest, NewRowShouldOpenAModalNameBoxWithOKAsItsDefault)
{
    WriteSavedGame("first", 10);
    RMSaveGameScene& scene = OpenSave();
    // Selects a saved game first, so that the empty selection further down shows that the new row
    // clears it.
    ClickRow(scene, L"first");
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    EXPECT_EQ(RMSaveGameScene::NameBoxFlags, box.GetFlags());
    // Spells the set out, so that a changed NameBoxFlags constant fails here too. CloseOnAnswer is
    // not in it, and the blank-name test relies on OK leaving the box open.
    EXPECT_EQ(MsgBox::OK | MsgBox::Cancel | MsgBox::Modal, box.GetFlags());
    EXPECT_TRUE(box.IsModal());
    EXPECT_TRUE(box.IsDefaultButtonBound());
    EXPECT_EQ(RMFrontEndText("MenuNameSavedGame"), box.GetMessage());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selection(scene));
    Answer(box, L"cancel");
    Root().Think(16.0f);
    EXPECT_FALSE(BoxOpen(scene, &box));
    // Cancelling does not bring the earlier selection of "first" back.
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selection(scene));
    EXPECT_FALSE(scene.IsClosing());
}

struct TypedCase
{
    // Becomes part of the test's name, so it must be unique in the suite and hold no spaces or
    // punctuation.
    const char* name;
    std::wstring typed;
    std::wstring kept;
};

class RMSaveGameNameFieldTest : public RMSaveGameSceneTest, public testing::WithParamInterface<TypedCase>
{
};

TEST_P(RMSaveGameNameFieldTest, ShouldTakeOnlyWhatMakesAValidName)
{
    RMSaveGameScene& scene = OpenSave();
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    Type(box, GetParam().typed);
    // Read before any answer, so the filter has to work during typing and not only on OK.
    EXPECT_EQ(GetParam().kept, box.GetInputText());
}

// A refused character is skipped and typing goes on: in "_x" the underscore may not come first, so
// x becomes the first character. After a valid start, underscore, space and hyphen are kept, as in
// "x_ y-2". Dot, slash and the accented letter are dropped wherever they stand.
INSTANTIATE_TEST_SUITE_P(Typed, RMSaveGameNameFieldTest,
                         testing::Values(TypedCase{"UnderscoreFirst", L"_x", L"x"},
                                         TypedCase{"AllSix", L"x_ y-2", L"x_ y-2"},
                                         TypedCase{"SpaceFirst", L" 7", L"7"},
                                         TypedCase{"AccentedLetter", L"caf\u00e9s", L"cafs"},
                                         TypedCase{"Dots", L"a.b/c", L"abc"}),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(RMSaveGameSceneTest, ShouldRefuseABlankNameAndKeepTheNameBox)
{
    RMSaveGameScene& scene = OpenSave();
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    Answer(box, L"ok");
    ASSERT_EQ(1u, Boxes(box).size());
    EXPECT_EQ(RMFrontEndText("MenuSavedGameBlank"), Boxes(box).front()->GetMessage());
    EXPECT_EQ(RMSaveGameScene::NoticeFlags, Boxes(box).front()->GetFlags());
    EXPECT_TRUE(BoxOpen(scene, &box));
    EXPECT_FALSE(scene.IsClosing());
    // Still the rows of an empty folder: nothing was saved under a blank name.
    EXPECT_EQ((std::vector<std::wstring>{L"new", L"br"}), Rows(scene));
}

TEST_F(RMSaveGameSceneTest, ShouldSaveANewNameAndCloseTheMenu)
{
    RMSaveGameScene& scene = OpenSave();
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    Type(box, L"Fresh one");
    Answer(box, L"ok");
    ASSERT_TRUE(fs::exists(FileOf("Fresh one")));
    EXPECT_TRUE(scene.IsClosing());
    // A save that succeeds ends the title menu as well, not just this scene.
    EXPECT_TRUE(m_title->IsClosing());
    EXPECT_TRUE(BoxOpen(scene, &box)) << "the box goes with the scene";
    std::ifstream in(FileOf("Fresh one"), std::ios::binary);
    VX5SavedGame header;
    ASSERT_TRUE(header.Read(in));
    // Text 2 of the header is the saved game's name; text 3, used further down, is the
    // description.
    EXPECT_EQ(L"Fresh one", header.GetText(2));
    // The closing scene takes no more rows.
    ClickRow(scene, L"new");
    // The one box is the name box that is still there; a click that got through would make it two.
    EXPECT_EQ(1u, Boxes(scene).size());
}

TEST_F(RMSaveGameSceneTest, ShouldAskBeforeSavingOverAnExistingName)
{
    WriteSavedGame("taken", 10, L"Old");
    RMSaveGameScene& scene = OpenSave();
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    Type(box, L"taken");
    Answer(box, L"ok");
    ASSERT_EQ(1u, Boxes(box).size());
    VX5EntityGUIMessageBox& question = *Boxes(box).front();
    EXPECT_EQ(RMFrontEndText("MenuSavedGameExists"), question.GetMessage());
    EXPECT_EQ(RMSaveGameScene::QuestionFlags, question.GetFlags());
    // "No" closes the question alone and leaves the name box up for another try.
    Answer(question, L"no");
    Root().Think(16.0f);
    EXPECT_TRUE(BoxOpen(scene, &box));
    EXPECT_FALSE(scene.IsClosing());

    // Nothing is typed again: the box kept "taken", so OK leads to the same question.
    Answer(box, L"ok");
    ASSERT_EQ(1u, Boxes(box).size());
    Answer(*Boxes(box).front(), L"yes");
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_EQ(L"taken", scene.GetSelectedName());
    // Unlike after a new name, the name box itself is closed here.
    EXPECT_FALSE(BoxOpen(scene, &box));
    std::ifstream in(FileOf("taken"), std::ios::binary);
    VX5SavedGame header;
    ASSERT_TRUE(header.Read(in));
    EXPECT_NE(L"Old", header.GetText(3)) << "written again by the game";
}

TEST_F(RMSaveGameSceneTest, ActivateShouldSaveOverTheChosenSavedGameAtOnce)
{
    WriteSavedGame("chosen", 10, L"Old");
    RMSaveGameScene& scene = OpenSave();
    ClickRow(scene, L"chosen");
    ClickAction(scene, L"activate");
    EXPECT_TRUE(Boxes(scene).empty()) << "no question";
    EXPECT_TRUE(scene.IsClosing());
    std::ifstream in(FileOf("chosen"), std::ios::binary);
    VX5SavedGame header;
    ASSERT_TRUE(header.Read(in));
    // The replaced description proves that the file was rewritten; a closing scene alone would
    // not.
    EXPECT_NE(L"Old", header.GetText(3));
}

TEST_F(RMSaveGameSceneTest, ShouldReportASaveThatFailsAndStayUsable)
{
    // Gives the list a row to click once the error has been answered.
    WriteSavedGame("other", 5);
    // A folder where the file would go: the save cannot put the file in its place.
    fs::create_directories(FileOf("blocked") / "inside");
    RMSaveGameScene& scene = OpenSave();
    VX5EntityGUIInputBox& box = OpenNameBox(scene);
    Type(box, L"blocked");
    Answer(box, L"ok");
    ASSERT_EQ(1u, Boxes(box).size()) << "it exists, so first the question";
    Answer(*Boxes(box).front(), L"yes");
    EXPECT_FALSE(scene.IsClosing());
    EXPECT_FALSE(m_title->IsClosing());
    // An open name box would count here too, so one box means that it was closed and only the
    // error is left.
    ASSERT_EQ(1u, Boxes(scene).size());
    VX5EntityGUIMessageBox& error = *Boxes(scene).front();
    EXPECT_EQ(RMErrorBoxFlags, error.GetFlags());
    // rfind with position 0 looks at the start only, so 0 means that the message begins with this
    // tag and npos that it does not.
    EXPECT_EQ(0u, error.GetMessage().rfind(L"<p align='left'>", 0));
    EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"blocked"));
    Answer(error, L"ok");
    Root().Think(16.0f);
    ClickRow(scene, L"other");
    EXPECT_EQ((std::vector<bool>{true, true, true}), Selection(scene)) << "the list still takes clicks";
}
} // namespace
