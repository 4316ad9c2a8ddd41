// Tests of the title scene: its type, its set-up and missing controls, the menu entries by role and saved
// games, the fades and the frozen game, the carried animation time, and what each entry does.
#include "game/frontend/RMTitleSceneWindow.h"

#include "game/frontend/RMEntityDifficultyMessageBox.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMFrontEndTestSupport.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
// Drives a title scene in the headless front-end fixture and checks its menu, fades, message boxes
// and sub-scenes. A test writes any saved games first, opens the scene for the start-up or the
// in-game role, then clicks entries or calls the scene directly. Time passes in the frames handed
// to the root window, so fades and the scene's removal show after such frames. Results are read
// back from the mark-up of the entries, window alphas, the boxes under the scene, the game clock's
// system pause and the application's quit flag.
constexpr uint32_t AnyClass = VX5FourCC("UNKN");
const VX5EntitySpec TitleSpec{.className = "RMTitleSceneWindow", .typeName = "RMTitleSceneWindow"};

class RMTitleSceneWindowTest : public RMFrontEndFixture
{
protected:
    RMTitleSceneWindow& Open(bool startMenu) { return OpenTitle(startMenu); }
    // A saved game file of that name, modified that many seconds after an arbitrary start.
    void WriteSavedGame(const std::string& name, int seconds) const
    {
        fs::create_directories(SavedGamesFolder());
        const fs::path path = SavedGamesFolder() / (name + ".QuendralSaveGame");
        std::ofstream(path) << "not a saved game";
        // The time is set by hand, so the order of the saves does not hang on how fast they were
        // written, and two files can share one time. The clock's epoch varies by library, so just
        // the differences between the seconds mean anything.
        fs::last_write_time(path, fs::file_time_type(std::chrono::seconds(1700000000 + seconds)));
    }
    VX5EntityGUIPageLayout& Buttons(RMTitleSceneWindow& title) const
    {
        return *title.FindPageLayout("Buttons", true);
    }
    // Reads the element name of each entry in one fixed order, the order MenuCase::entries uses.
    // The name tells the state: "a" can be clicked, "placeholder-a" is disabled, "colour" is
    // highlighted.
    std::vector<std::wstring> EntryNames(RMTitleSceneWindow& title) const
    {
        std::vector<std::wstring> names;
        for (const wchar_t* id : {L"continue", L"new", L"load", L"save", L"options", L"quit"})
            names.push_back(ElementName(Buttons(title), id));
        return names;
    }
    static void Click(RMTitleSceneWindow& title, const wchar_t* id) { ClickEntry(title, id); }
    VX5EntityGUIWindow& Control(const VX5EntityGUIWindow& parent, const char* name) const
    {
        VX5EntityGUIWindow* control = parent.FindChild(name, AnyClass, true);
        EXPECT_NE(nullptr, control) << name;
        return *control;
    }
    bool Frozen() const { return Game().GetGameTime().IsSystemPaused(); }
    // Compares addresses and never follows the pointer, so it can still be asked after the scene
    // has been destroyed.
    bool InTree(const RMTitleSceneWindow* title) const
    {
        for (VX5EntityGUIWindow* child : Root().GetChildren())
            if (child == title)
                return true;
        return false;
    }
    // Frames of that time until the scene has left the tree (at most a thousand); false if it stays.
    bool RunUntilGone(const RMTitleSceneWindow* title, float milliseconds)
    {
        // The tree is checked before each frame, so a scene already gone costs no frame; the check
        // after the loop covers the last one.
        for (int frame = 0; frame < 1000; ++frame)
        {
            if (!InTree(title))
                return true;
            Root().Think(milliseconds);
        }
        return !InTree(title);
    }
};

// ---- Type and set-up

TEST_F(RMTitleSceneWindowTest, ShouldBeASceneTypeThatMakesTitleScenes)
{
    // The type is looked up before any scene is opened, so the definitions are loaded here by
    // hand.
    LoadDefinitions();
    m_loaded = true;
    VX5EntityBaseType* type = App()->GetEntityManager()->FindType(TitleSpec, AnyClass);
    ASSERT_NE(nullptr, dynamic_cast<RMTitleSceneWindowType*>(type));
    for (uint32_t id : {VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("UNKN")})
        EXPECT_TRUE(type->IsKindOf(id)) << id;
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("MSBX")));
    RMTitleSceneWindow& title = Open(true);
    EXPECT_EQ(1u, m_result);
    EXPECT_FALSE(title.IsClosing());
    EXPECT_TRUE(title.IsActivatePending());
}

TEST_F(RMTitleSceneWindowTest, ShouldShowTheVersionLineWithTheProgramsFileVersion)
{
    RMTitleSceneWindow& title = Open(true);
    // Built from the same file version the scene reads, so the test holds whatever the version is.
    std::wstring expected = L"Version " + App()->GetFileVersion();
    EXPECT_EQ(expected, title.FindPageLayout("Version", true)->GetText());
}

class RMTitleSceneMissingControlTest : public RMTitleSceneWindowTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(RMTitleSceneMissingControlTest, ShouldFailTheSetUpNamingTheMissingControl)
{
    std::string layout = RMHeadlessFrontEndLayout("scenes/title scene window.xnt", {});
    const std::string element = std::string("<name>") + GetParam() + "</name>";
    // Without this check a control missing from the layout would leave nothing to rename, and the
    // case would prove nothing about the scene.
    const size_t at = layout.find(element);
    ASSERT_NE(std::string::npos, at);
    layout.replace(at, element.size(), "<name>Renamed</name>");
    // The altered layout has to be in the folder before the scene is opened, since opening is what
    // reads it.
    m_folder.Write(TitleLayoutPath, layout);
    try
    {
        Open(true);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The message carries the name that was looked for, not the name now in the layout, so a
        // broken layout can be traced to its control.
        EXPECT_EQ(L"Front-end control not found: " + VX5ToWide(GetParam()), error.GetMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, RMTitleSceneMissingControlTest,
                         testing::Values("Items", "Version", "Buttons", "TitleOnly", "Credits", "Blackout"));

// ---- Menu entries

struct MenuCase
{
    const char* name;
    bool startMenu;
    bool savedGames;
    std::vector<std::wstring> entries; // continue, new, load, save, options, quit
};

class RMTitleSceneMenuTest : public RMTitleSceneWindowTest, public testing::WithParamInterface<MenuCase>
{
};

TEST_P(RMTitleSceneMenuTest, ShouldEnableTheEntriesForTheRoleAndTheSavedGames)
{
    // One file is enough: the entries depend on whether a save exists, not on how many.
    if (GetParam().savedGames)
        WriteSavedGame("first", 10);
    RMTitleSceneWindow& title = Open(GetParam().startMenu);
    EXPECT_EQ(GetParam().entries, EntryNames(title));
    EXPECT_EQ(GetParam().savedGames, !title.GetNewestSavedGame().empty());
}

// The element names of an entry that can be clicked and of one that is disabled; short so that the
// rows below read as a table.
const std::wstring A = L"a";
const std::wstring P = L"placeholder-a";
// Load needs a save in both roles, and save needs a running game. Continue needs a save at
// start-up, where it loads one, but is enabled in game without any, where it just closes the menu.
// So start-up without saves leaves new, options and quit.
INSTANTIATE_TEST_SUITE_P(
    Roles, RMTitleSceneMenuTest,
    testing::Values(MenuCase{"StartUpWithoutSaves", true, false, {P, A, P, P, A, A}},
                    MenuCase{"StartUpWithSaves", true, true, {A, A, A, P, A, A}},
                    MenuCase{"InGameWithoutSaves", false, false, {A, A, P, A, A, A}},
                    MenuCase{"InGameWithSaves", false, true, {A, A, A, A, A, A}}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(RMTitleSceneWindowTest, ShouldTakeTheNewestSavedGameAndTheFirstListedOfEqualTimes)
{
    WriteSavedGame("older", 10);
    WriteSavedGame("Beta", 20);
    // Ties with "Beta", which was written earlier and comes first in plain byte order, as capitals
    // sort before small letters. Expecting "alpha" shows that the listing goes by name without
    // regard to case.
    WriteSavedGame("alpha", 20);
    RMTitleSceneWindow& title = Open(true);
    EXPECT_EQ(L"alpha", RMTitleSceneWindow::SavedGameName(title.GetNewestSavedGame()));
}

TEST(RMTitleSceneSavedGameName, ShouldCutTheFolderAndTheLastExtension)
{
    EXPECT_EQ(L"game", RMTitleSceneWindow::SavedGameName(L"/home/u/saves/game.QuendralSaveGame"));
    // Both slash directions end a folder, and just the last extension goes, so "my.game" keeps its
    // inner dot.
    EXPECT_EQ(L"my.game", RMTitleSceneWindow::SavedGameName(L"saves\\my.game.QuendralSaveGame"));
    EXPECT_EQ(L"plain", RMTitleSceneWindow::SavedGameName(L"saves/plain"));
}

TEST_F(RMTitleSceneWindowTest, ShouldDisableEveryEntryWhenClosingAndHighlightTheOpenSubScene)
{
    RMTitleSceneWindow& title = Open(false);
    title.EnterSubScene(L"options");
    // An open sub-scene disables the other entries, even those the in-game role would allow, and
    // marks its own.
    EXPECT_EQ((std::vector<std::wstring>{P, P, P, P, L"colour", P}), EntryNames(title));
    title.ShowMenu();
    // ShowMenu works the entries out afresh from the role and the saves: in game without saves,
    // load alone stays disabled.
    EXPECT_EQ((std::vector<std::wstring>{A, A, P, A, A, A}), EntryNames(title));
    title.CloseMenu();
    EXPECT_TRUE(title.IsClosing());
    // No entry is left to click while the menu fades out.
    EXPECT_EQ((std::vector<std::wstring>(6, P)), EntryNames(title));
}

// ---- Fades, the frozen game and the carried animation time

TEST_F(RMTitleSceneWindowTest, ShouldOpenTheStartUpMenuOpaqueAndFadeTheBlackoutAfterwards)
{
    RMTitleSceneWindow& title = Open(true);
    VX5EntityGUIWindow& blackout = Control(title, "Blackout");
    EXPECT_EQ(1.0f, title.GetAlpha());
    EXPECT_EQ(1.0f, blackout.GetAlpha());
    EXPECT_FALSE(Frozen()) << "the start-up menu leaves the clock alone";
    Root().Think(0.0f);
    EXPECT_EQ(1.0f, blackout.GetAlpha()) << "a frame time of 0 changes nothing";
    Root().Think(250.0f);
    // Alpha falls by one per second: 250 ms take 0.25 from 1.
    EXPECT_FLOAT_EQ(0.75f, blackout.GetAlpha());
    Root().Think(1000.0f);
    // A further 1000 ms would lead to -0.25, so the value is held at exactly 0.
    EXPECT_EQ(0.0f, blackout.GetAlpha());
}

TEST_F(RMTitleSceneWindowTest, ShouldFadeTheInGameMenuAtOnePerSecondAndKeepTheGameFrozenToTheEnd)
{
    RMTitleSceneWindow& title = Open(false);
    EXPECT_EQ(0.0f, title.GetAlpha());
    EXPECT_TRUE(Frozen());
    Root().Think(0.0f);
    EXPECT_EQ(0.0f, title.GetAlpha());
    int frames = 0;
    // The frame limit ends the loop if the alpha never reaches 1.
    while (title.GetAlpha() < 1.0f && frames < 1000)
    {
        Root().Think(16.67f);
        ++frames;
    }
    // Each frame adds 0.01667, so 1 / 0.01667 gives 60 frames; one either way allows for rounding.
    EXPECT_NEAR(60, frames, 1);
    title.CloseMenu();
    Root().Think(500.0f);
    EXPECT_FLOAT_EQ(0.5f, title.GetAlpha());
    EXPECT_TRUE(Frozen()) << "frozen until the fade-out has ended";
    Root().Think(1000.0f);
    EXPECT_EQ(0.0f, title.GetAlpha());
    // Reaching alpha 0 does not release the clock. The scene is still in the tree here, and the
    // game runs again once it has left.
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(RunUntilGone(&title, 16.0f));
    EXPECT_FALSE(Frozen());
}

TEST_F(RMTitleSceneWindowTest, ShouldCarryTheCreditsAnimationTimeIntoTheNextMenu)
{
    RMTitleSceneWindow* first = &Open(false);
    // Ten frames of 100 ms make one second, enough to finish the fade-in and to let the credits
    // move.
    for (int frame = 0; frame < 10; ++frame)
        Root().Think(100.0f);
    const float credits = Control(*first, "Credits").GetAnimationTime();
    EXPECT_GT(credits, 0.0f);
    first->CloseMenu();
    Root().Think(1000.0f);
    // Read again after the fade-out frame, as that frame may have moved the animation on since the
    // first reading.
    const float stored = Control(*first, "Credits").GetAnimationTime();
    // Frames of 0 ms let the scene leave without moving the animation, so the time just read is
    // the one the game must have stored.
    ASSERT_TRUE(RunUntilGone(first, 0.0f));
    EXPECT_EQ(stored, Game().GetTitleAnimationTime());
    RMTitleSceneWindow& second = Open(false);
    EXPECT_EQ(stored, Control(second, "Credits").GetAnimationTime());
}

// ---- The entries

TEST_F(RMTitleSceneWindowTest, ShouldQuitAtOnceFromTheStartUpMenu)
{
    RMTitleSceneWindow& title = Open(true);
    // No game is running at start-up, so there is nothing to save and no question is asked.
    Click(title, L"quit");
    EXPECT_TRUE(App()->IsQuitSet());
    EXPECT_TRUE(Boxes(title).empty());
}

struct QuitCase
{
    const char* name;
    MsgBox answer;
    bool quits;
};

class RMTitleSceneQuitTest : public RMTitleSceneWindowTest, public testing::WithParamInterface<QuitCase>
{
};

TEST_P(RMTitleSceneQuitTest, ShouldAskInGameBeforeQuitting)
{
    RMTitleSceneWindow& title = Open(false);
    Click(title, L"quit");
    EXPECT_FALSE(App()->IsQuitSet());
    ASSERT_EQ(1u, Boxes(title).size());
    VX5EntityGUIMessageBox& box = *Boxes(title).front();
    // The flags are compared as a whole, so an extra button or a lost modal flag fails as well.
    EXPECT_EQ(MsgBox::Yes | MsgBox::No | MsgBox::Cancel | MsgBox::CloseOnAnswer | MsgBox::Modal, box.GetFlags());
    ASSERT_TRUE(box.FindPageLayout("Buttons", true)->ClickLink(
        GetParam().answer == MsgBox::Yes ? L"yes" : GetParam().answer == MsgBox::No ? L"no" : L"cancel"));
    EXPECT_EQ(GetParam().quits, App()->IsQuitSet());
}

// The question is about saving: No quits without a save, and Cancel goes back to the menu. Yes has
// its own test, because its result depends on the save.
INSTANTIATE_TEST_SUITE_P(Answers, RMTitleSceneQuitTest,
                         testing::Values(QuitCase{"No", MsgBox::No, true}, QuitCase{"Cancel", MsgBox::Cancel, false}),
                         [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(RMTitleSceneWindowTest, ShouldSaveUnderTheNextQuickSaveNameBeforeQuittingOnYes)
{
    RMTitleSceneWindow& title = Open(false);
    Click(title, L"quit");
    ASSERT_EQ(1u, Boxes(title).size());
    ASSERT_TRUE(Boxes(title).front()->FindPageLayout("Buttons", true)->ClickLink(L"yes"));
    // Either result is accepted, but never a mix: the program quits with exactly one saved game on
    // disk, or it stays and shows an error box.
    if (App()->IsQuitSet())
    {
        size_t saves = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(SavedGamesFolder()))
            saves += entry.path().extension() == ".QuendralSaveGame" ? 1 : 0;
        EXPECT_EQ(1u, saves);
    }
    else
    {
        // A save that fails keeps the program running and says why.
        ASSERT_EQ(1u, Boxes(title).size());
        // The question closed on its answer, so the one box left is the error.
        EXPECT_EQ(RMErrorBoxFlags, Boxes(title).front()->GetFlags());
    }
}

TEST_F(RMTitleSceneWindowTest, ShouldReportAContinueThatCannotBeReadAndStayOpen)
{
    // The content is no saved game, so loading fails, and the name holds mark-up characters that
    // would break the message if they went in raw.
    WriteSavedGame("broken<1>", 10);
    RMTitleSceneWindow& title = Open(true);
    Click(title, L"continue");
    EXPECT_FALSE(title.IsClosing());
    ASSERT_EQ(1u, Boxes(title).size());
    VX5EntityGUIMessageBox& box = *Boxes(title).front();
    EXPECT_EQ(MsgBox::OK | MsgBox::CloseOnAnswer | MsgBox::Modal, box.GetFlags());
    EXPECT_EQ(std::wstring::npos, box.GetMessage().find(L"<1>")) << "the name is escaped";
    // The entry is still a link after the failure, so the player can try again.
    EXPECT_EQ(A, EntryNames(title)[0]);
}

TEST_F(RMTitleSceneWindowTest, ShouldOnlyCloseTheInGameMenuOnContinue)
{
    // The save is there to show that continue in game ignores it and goes on with the running
    // game.
    WriteSavedGame("first", 10);
    RMTitleSceneWindow& title = Open(false);
    Click(title, L"continue");
    EXPECT_TRUE(title.IsClosing());
    EXPECT_TRUE(Boxes(title).empty());
}

TEST_F(RMTitleSceneWindowTest, ShouldOpenTheDifficultyBoxAtOnceAtStartUp)
{
    RMTitleSceneWindow& title = Open(true);
    Click(title, L"new");
    auto* box = dynamic_cast<RMEntityDifficultyMessageBox*>(title.FindChildOfClass(typeid(RMEntityDifficultyMessageBox), false));
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(1, box->GetDifficulty());
    EXPECT_TRUE(box->IsModal());
}

TEST_F(RMTitleSceneWindowTest, ShouldAskInGameBeforeANewCampaign)
{
    RMTitleSceneWindow& title = Open(false);
    Click(title, L"new");
    EXPECT_EQ(nullptr, title.FindChildOfClass(typeid(RMEntityDifficultyMessageBox), false));
    std::vector<VX5EntityGUIMessageBox*> boxes = Boxes(title);
    ASSERT_EQ(1u, boxes.size());
    // Unlike the quit question this one has no Cancel, as No already leaves everything as it was.
    EXPECT_EQ(MsgBox::Yes | MsgBox::No | MsgBox::CloseOnAnswer | MsgBox::Modal, boxes.front()->GetFlags());
    ASSERT_TRUE(boxes.front()->FindPageLayout("Buttons", true)->ClickLink(L"yes"));
    EXPECT_NE(nullptr, title.FindChildOfClass(typeid(RMEntityDifficultyMessageBox), false));
}

TEST_F(RMTitleSceneWindowTest, ShouldOpenASubSceneOnceAndHighlightItsEntry)
{
    WriteSavedGame("first", 10);
    RMTitleSceneWindow& title = Open(true);
    Click(title, L"options");
    VX5EntityGUIWindow& items = Control(title, "Items");
    ASSERT_NE(nullptr, items.FindChild("RMOptionsScene", AnyClass, false));
    EXPECT_EQ(L"colour", ElementName(Buttons(title), L"options"));
    const size_t children = items.GetChildren().size();
    // The entry is no longer a plain link once highlighted, so the second click is handed straight
    // to the handler.
    title.OnMenuLink({&Buttons(title), Buttons(title).GetDocument().FindChildByAttribute(L"options", true)});
    EXPECT_EQ(children, items.GetChildren().size()) << "a second click while the scene is open does nothing";
}

TEST_F(RMTitleSceneWindowTest, ShouldPlayTheClickForAnyLinkIdAlsoAnUnknownOne)
{
    RMTitleSceneWindow& title = Open(true);
    // With sound detail on and no GUI sounds loaded, playing a click is the designer's error.
    App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High;
    VX5XMLTree unknown(L"a");
    unknown.SetAttribute(L"id", new VX5XMLCData(L"nosuchentry"));
    // The throw is the sign that a click sound was tried. It comes for an id without any action
    // and also for no anchor at all, so the sound does not depend on the entry being known.
    EXPECT_THROW(title.OnMenuLink({&Buttons(title), &unknown}), VX5Exception);
    EXPECT_THROW(title.OnMenuLink({&Buttons(title), nullptr}), VX5Exception);
}
} // namespace
