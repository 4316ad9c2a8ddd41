// Tests of what both saved-game scenes share: their types, the list newest first, a selection's screenshot and details, deletion after a question, and Back.
#include "game/frontend/RMSavedGameFrame.h"

#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMLoadGameSceneType.h"
#include "game/frontend/RMSaveGameSceneType.h"
#include "game/frontend/RMSavedGameScenesTestSupport.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Runs the behaviour common to the load and save scenes, taking sometimes one and sometimes the
// other. Files are written with explicit times before the scene opens, so the order of the list
// does not depend on the clock. A test then clicks a row, reads the selection, the details or the
// boxes, and may go on to delete the file or go back. Two parameterized suites cover the rows for
// various folders and the details for various descriptions. Tests that change the folder behind an
// open scene check that it reports the failure and carries on.
class RMSavedGameFrameTest : public RMSavedGameScenesFixture
{
protected:
    // The details pane's document as words: each text as it is, "br" for a line break, "<name>"
    // for any other element, with the "p" elements' ids first.
    static std::vector<std::wstring> DetailWords(const VX5EntityGUIWindow& scene)
    {
        std::vector<std::wstring> words;
        // A std::function, because the lambda has to call itself. It puts down an element's word
        // before those of its children, so a "p" with id "name" around the text "chosen" gives
        // "p#name", "chosen".
        const std::function<void(const VX5XMLTree&)> walk = [&](const VX5XMLTree& element) {
            for (const VX5XMLElement* child : element.GetChildren())
            {
                if (const VX5XMLTree* tree = child->AsTree())
                {
                    // A "p" without an id falls through to the other branch and shows as "<p>", so
                    // a paragraph that lost its id does not go unnoticed.
                    if (tree->GetName() == L"p" && tree->GetAttribute(L"id") != nullptr)
                        words.push_back(L"p#" + *tree->GetAttribute(L"id")->GetText());
                    else
                        words.push_back(tree->GetName() == L"br" ? L"br" : L"<" + tree->GetName() + L">");
                    walk(*tree);
                }
                else if (const VX5XMLDataAny* text = child->AsDataAny())
                    words.push_back(*text->GetText());
            }
        };
        walk(scene.FindPageLayout("Details", true)->GetDocument());
        return words;
    }
};

// ---- Types

TEST_F(RMSavedGameFrameTest, TypesShouldBeScenesThatMakeTheirScenes)
{
    LoadDefinitions();
    m_loaded = true;
    // Both entity files have to be loaded before the lookups below can find their types.
    for (const char* file : {"load game scene.xnt", "save game scene.xnt"})
        App()->GetEntityManager()->LoadEntityFile(
            VX5FileReference(L"resources\\entities\\gui\\scenes\\" + VX5ToWide(file)));
    VX5EntityBaseType* load = App()->GetEntityManager()->FindType(
        {.className = "RMLoadGameScene", .typeName = "RMLoadGameScene"}, VX5EntityBaseType::ClassId);
    VX5EntityBaseType* save = App()->GetEntityManager()->FindType(
        {.className = "RMSaveGameScene", .typeName = "RMSaveGameScene"}, VX5EntityBaseType::ClassId);
    // Asserted, since the pointers are used below without another check.
    ASSERT_NE(nullptr, dynamic_cast<RMLoadGameSceneType*>(load));
    ASSERT_NE(nullptr, dynamic_cast<RMSaveGameSceneType*>(save));
    for (VX5EntityBaseType* type : {load, save})
    {
        for (uint32_t id : {VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("UNKN")})
            EXPECT_TRUE(type->IsKindOf(id)) << id;
        // Makes sure that IsKindOf does not simply agree to every id.
        EXPECT_FALSE(type->IsKindOf(VX5FourCC("MSBX")));
    }
    // These scenes are made straight from their types and never join the window tree, so the test
    // owns and deletes them.
    const std::unique_ptr<VX5EntityBase> loadScene(load->CreateEntity());
    const std::unique_ptr<VX5EntityBase> saveScene(save->CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<RMLoadGameScene*>(loadScene.get()));
    EXPECT_NE(nullptr, dynamic_cast<RMSaveGameScene*>(saveScene.get()));
}

// ---- Set-up and the list

TEST_F(RMSavedGameFrameTest, ShouldOpenFadingInWithNothingSelectedAndTheTextsOfBothPages)
{
    RMLoadGameScene& scene = OpenLoad();
    // No frame has run yet: the scene starts fully transparent, and the positive rate is what will
    // bring it in.
    EXPECT_EQ(0.0f, scene.GetAlpha());
    EXPECT_GT(scene.GetFadeRate(), 0.0f);
    EXPECT_FALSE(scene.IsClosing());
    EXPECT_FALSE(scene.IsLoadRequested());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selection(scene));
    // The links must be in the pages already, even though nothing is selected and their part is
    // still hidden.
    EXPECT_NE(nullptr, scene.FindPageLayout("Activate", true)->GetDocument().FindChildByAttribute(L"activate", true));
    EXPECT_NE(nullptr, scene.FindPageLayout("Activate", true)->GetDocument().FindChildByAttribute(L"delete", true));
    EXPECT_NE(nullptr, scene.FindPageLayout("Back", true)->GetDocument().FindChild(L"a", true));
}

struct ListCase
{
    const char* name;
    // True opens the save scene, whose list starts with the "new" row; false opens the load scene.
    bool save;
    // Names and seconds of the files, written in this order.
    std::vector<std::pair<std::string, int>> files;
    // The expected rows in order, with "br" for each line break between them.
    std::vector<std::wstring> rows;
};

class RMSavedGameListTest : public RMSavedGameFrameTest, public testing::WithParamInterface<ListCase>
{
};

TEST_P(RMSavedGameListTest, ShouldListTheSavedGamesNewestFirstWithOneBreakBetweenRows)
{
    // Written before the scene is opened below, as it lists what it finds in the folder.
    for (const auto& [name, seconds] : GetParam().files)
        WriteSavedGame(name, seconds);
    // Neither another extension nor a subfolder is listed.
    WriteBytes("notes", "x", 99);
    // The file was written with time 99, later than in any of the cases, so if it were listed it
    // would stand first among the files.
    fs::rename(FileOf("notes"), SavedGamesFolder() / "notes.txt");
    fs::create_directories(SavedGamesFolder() / "deeper");
    // This one has the right extension, so only its place in a subfolder keeps it out of the list.
    std::ofstream(SavedGamesFolder() / "deeper" / "hidden.QuendralSaveGame") << "x";
    const std::vector<std::wstring> rows = GetParam().save ? Rows(OpenSave()) : Rows(OpenLoad());
    EXPECT_EQ(GetParam().rows, rows);
}

// ThreeSave writes its files in the order 10, 30, 20, so only sorting by time gives third, second,
// first. A break stands between rows and not after the last, but the "new" row keeps its break
// even in an empty folder. DotInName checks that only the extension is cut: "a.b" must not become
// "a".
INSTANTIATE_TEST_SUITE_P(
    Folders, RMSavedGameListTest,
    testing::Values(ListCase{"EmptyLoad", false, {}, {}}, ListCase{"EmptySave", true, {}, {L"new", L"br"}},
                    ListCase{"ThreeLoad", false, {{"first", 10}, {"second", 20}, {"third", 30}},
                             {L"third", L"br", L"second", L"br", L"first"}},
                    ListCase{"ThreeSave", true, {{"first", 10}, {"third", 30}, {"second", 20}},
                             {L"new", L"br", L"third", L"br", L"second", L"br", L"first"}},
                    // Listed by name, so of equal times "beta" is the later listed and comes first.
                    ListCase{"EqualTimes", false, {{"alpha", 10}, {"beta", 10}, {"older", 5}},
                             {L"beta", L"br", L"alpha", L"br", L"older"}},
                    ListCase{"DotInName", false, {{"a.b", 10}}, {L"a.b"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// ---- Selection

TEST_F(RMSavedGameFrameTest, ShouldShowTheScreenshotAndDetailsAsTheHeaderAllows)
{
    WriteSavedGame("pictured", 40);
    WriteSavedGame("a.b", 30);
    WriteSavedGame("unpictured", 20, L"Expert", false);
    WriteBytes("headerless", "<scenario/>", 10);
    // A header of another version: the reader refuses it, so it counts as none.
    std::string later(VX5SavedGame::HeaderSize, '\0');
    // The text has the full header length and the right first four bytes, so it is the version in
    // byte 4 that gets it refused, not a short read.
    later.replace(0, 4, "RGMH");
    later[4] = 2;
    WriteBytes("later", later, 5);
    RMLoadGameScene& scene = OpenLoad();

    ClickRow(scene, L"pictured");
    EXPECT_EQ(L"pictured", scene.GetSelectedName());
    // The first flag is the screenshot, the second the details, the third the actions. A full
    // header shows all three, a header without a picture gives false, true, true, and a file
    // without a usable header leaves only the actions, so it can still be loaded or deleted.
    EXPECT_EQ((std::vector<bool>{true, true, true}), Selection(scene));
    ASSERT_NE(nullptr, scene.GetScreenshotTexture());
    // The same address, not equal contents: the texture uses the thumbnail inside the scene's
    // header, so the two must be kept in step.
    EXPECT_EQ(&scene.GetHeader().GetThumbnail(), scene.GetScreenshotTexture()->GetData());
    auto* sprite = dynamic_cast<VX5EntityGUIElement*>(scene.FindChild("Screenshot", VX5FourCC("UNKN"), true));
    ASSERT_NE(nullptr, sprite);
    const VX5ShaderParam* param = sprite->GetParams().Find("TexClr");
    ASSERT_NE(nullptr, param);
    // Having a texture is not enough; the sprite's parameter must point to it for the picture to
    // be drawn.
    EXPECT_EQ(scene.GetScreenshotTexture(), static_cast<const VX5ShaderTextureParam*>(param)->GetTexture());

    ClickRow(scene, L"headerless");
    EXPECT_EQ((std::vector<bool>{false, false, true}), Selection(scene)) << "hidden also after a screenshot";
    ClickRow(scene, L"later");
    EXPECT_EQ((std::vector<bool>{false, false, true}), Selection(scene));
    ClickRow(scene, L"unpictured");
    EXPECT_EQ((std::vector<bool>{false, true, true}), Selection(scene));
    ClickRow(scene, L"a.b");
    EXPECT_EQ(L"a.b", scene.GetHeader().GetText(2)) << "the file of that very name is opened";
    Root().Think(16.0f);
    // A missing or refused header is no error to the player, unlike a file that is gone.
    EXPECT_TRUE(Boxes(scene).empty());
}

TEST_F(RMSavedGameFrameTest, ShouldReportAListedFileThatIsGoneAndHideTheSelection)
{
    WriteSavedGame("gone&<b>", 10);
    WriteSavedGame("kept", 5);
    RMLoadGameScene& scene = OpenLoad();
    // Selects a file that exists first, so there is a selection for the failed click to hide.
    ClickRow(scene, L"kept");
    // Removed after the list was made, so the row is still there to be clicked.
    fs::remove(FileOf("gone&<b>"));
    ClickRow(scene, L"gone&<b>");
    ASSERT_EQ(1u, Boxes(scene).size());
    EXPECT_EQ(RMErrorBoxFlags, Boxes(scene).front()->GetFlags());
    // The box's message is markup, so the name has to be escaped or its "<b>" would be read as an
    // element.
    EXPECT_NE(std::wstring::npos, Boxes(scene).front()->GetMessage().find(L"gone&amp;&lt;b&gt;"));
    // The failed click does not fall back to "kept"; no name stays selected for a later activate
    // or delete.
    EXPECT_EQ(L"", scene.GetSelectedName());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selection(scene));
}

struct DetailsCase
{
    const char* name;
    std::wstring description;
    // Only the words of the description; the test puts the name and the paragraph ids in front of
    // them.
    std::vector<std::wstring> words;
};

class RMSavedGameDetailsTest : public RMSavedGameFrameTest, public testing::WithParamInterface<DetailsCase>
{
};

TEST_P(RMSavedGameDetailsTest, ShouldShowTheNameAndTheDescriptionsLinesAsPlainText)
{
    WriteSavedGame("chosen", 10, GetParam().description);
    RMSaveGameScene& scene = OpenSave();
    ClickRow(scene, L"chosen");
    // These three come first for every description: the name's paragraph with its text, then the
    // opening of the paragraph for the description.
    std::vector<std::wstring> words{L"p#name", L"chosen", L"p#level"};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    EXPECT_EQ(words, DetailWords(scene));
    EXPECT_EQ(L"", scene.FindPageLayout("Details", true)->GetDocument().GetName());
    // Whatever the file holds, the pane runs nothing on a click.
    VX5EntityGUIPageLayout& details = *scene.FindPageLayout("Details", true);
    // Asserted because the callback is called directly below.
    ASSERT_TRUE(details.GetAnchorCallback());
    VX5XMLTree link(L"a");
    // A link made by hand, since a description shown as plain text never produces one. If the
    // callback ran scripts, the application's quit flag would be set.
    link.SetAttribute(L"script", new VX5XMLCData(L"quit"));
    EXPECT_NO_THROW(details.GetAnchorCallback()({&details, &link}));
    EXPECT_FALSE(App()->IsQuitSet());
}

// Each newline becomes one "br", so three lines give five words. Markup in a description stays a
// single text; had it been parsed, DetailWords would list "<b>" and "bold" as separate words.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RMSavedGameDetailsTest,
    testing::Values(DetailsCase{"ThreeLines", L"Casual\nPlayed 1:02\nSaved today", {L"Casual", L"br", L"Played 1:02", L"br", L"Saved today"}},
                    DetailsCase{"OneLine", L"Casual", {L"Casual"}},
                    DetailsCase{"MarkupAsText", L"<b>bold</b> & <a script=\"quit\">x</a>",
                                {L"<b>bold</b> & <a script=\"quit\">x</a>"}}),
    [](const testing::TestParamInfo<DetailsCase>& info) { return std::string(info.param.name); });

// ---- Deletion

TEST_F(RMSavedGameFrameTest, ShouldAskWithTheEscapedNameAndDeleteOnYes)
{
    WriteSavedGame("old", 10);
    WriteSavedGame("R&D", 20);
    RMSaveGameScene& scene = OpenSave();
    ClickRow(scene, L"R&D");
    ClickAction(scene, L"delete");
    ASSERT_EQ(1u, Boxes(scene).size());
    VX5EntityGUIMessageBox& question = *Boxes(scene).front();
    // The flags are written out here, and CloseOnAnswer means that the question goes away with
    // either answer.
    EXPECT_EQ(MsgBox::Yes | MsgBox::No | MsgBox::CloseOnAnswer | MsgBox::Modal, question.GetFlags());
    std::wstring expected = RMFrontEndText("MenuDeleteConfirm");
    // Checked first, because replace throws when given npos as its position.
    ASSERT_NE(std::wstring::npos, expected.find(L"%FILENAME%"));
    // 10 is the length of "%FILENAME%" with both percent signs. The ampersand is expected in its
    // escaped form.
    expected.replace(expected.find(L"%FILENAME%"), 10, L"R&amp;D");
    EXPECT_EQ(expected, question.GetMessage());
    EXPECT_TRUE(fs::exists(FileOf("R&D"))) << "nothing is removed before the answer";

    // Turned on only now, so that the check for sound covers the answer and not the clicks before
    // it.
    MakeClicksAudible();
    ASSERT_TRUE(question.FindPageLayout("Buttons", true)->ClickLink(L"yes")) << "and no sound";
    EXPECT_FALSE(fs::exists(FileOf("R&D")));
    // The deleted row takes its break with it, leaving one between "new" and "old".
    EXPECT_EQ((std::vector<std::wstring>{L"new", L"br", L"old"}), Rows(scene));
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selection(scene));
}

TEST_F(RMSavedGameFrameTest, ShouldKeepTheFileOnNoAndReportAFileThatCannotBeRemoved)
{
    WriteSavedGame("stubborn", 10);
    RMLoadGameScene& scene = OpenLoad();
    ClickRow(scene, L"stubborn");
    ClickAction(scene, L"delete");
    ASSERT_TRUE(Boxes(scene).front()->FindPageLayout("Buttons", true)->ClickLink(L"no"));
    Root().Think(16.0f);
    EXPECT_TRUE(fs::exists(FileOf("stubborn")));
    // A folder with something in it cannot be removed as a file can.
    fs::remove(FileOf("stubborn"));
    // A folder takes the file's place under the same name. The scene still has "stubborn" selected
    // after "no", so delete can be clicked without choosing the row again.
    fs::create_directories(FileOf("stubborn") / "inside");
    ClickAction(scene, L"delete");
    ASSERT_TRUE(Boxes(scene).back()->FindPageLayout("Buttons", true)->ClickLink(L"yes"));
    Root().Think(16.0f);
    // Both questions are gone by now, so the one box left is the error.
    ASSERT_EQ(1u, Boxes(scene).size());
    EXPECT_EQ(RMErrorBoxFlags, Boxes(scene).front()->GetFlags());
    EXPECT_NE(std::wstring::npos, Boxes(scene).front()->GetMessage().find(L"stubborn"));
    // fs::remove does not delete a folder that has something in it, so the path is still there
    // after "yes".
    EXPECT_TRUE(fs::exists(FileOf("stubborn")));
}

// ---- Back

TEST_F(RMSavedGameFrameTest, ShouldGoBackOnceFadeOutAndLeaveTheTree)
{
    WriteSavedGame("first", 10);
    RMSaveGameScene& scene = OpenSave();
    // 80 frames of 16 make 1280, enough for the fade to end. The exact comparison with 1 also
    // shows that alpha stops there and does not run past it.
    for (int frame = 0; frame < 80; ++frame)
        Root().Think(16.0f);
    EXPECT_EQ(1.0f, scene.GetAlpha());
    ASSERT_TRUE(scene.FindPageLayout("Back", true)->ClickLink(L"back"));
    EXPECT_TRUE(scene.IsClosing());
    // The menu's save link works again at once, while this scene is still fading out.
    EXPECT_EQ(L"a", ElementName(*m_title->FindPageLayout("Buttons", true), L"save")) << "the menu is back";
    MakeClicksAudible();
    // Called directly, as a second click on Back during the fade would do.
    EXPECT_NO_THROW(scene.OnBack()) << "the second does nothing, not even a click";
    EXPECT_NO_THROW(ClickAction(scene, L"activate"));
    VX5EntityGUIWindow& items = *m_title->FindChild("Items", VX5EntityBaseType::ClassId, false);
    // Looks the scene up by name in each frame, as the reference to it is no longer valid once it
    // has left the tree. The limit of 200 frames lets a scene that never leaves fail the check
    // below instead of hanging the test.
    for (int frame = 0; frame < 200 && items.FindChild("RMSaveGameScene", VX5EntityBaseType::ClassId, false) != nullptr; ++frame)
        Root().Think(16.0f);
    EXPECT_EQ(nullptr, items.FindChild("RMSaveGameScene", VX5EntityBaseType::ClassId, false));
}
} // namespace
