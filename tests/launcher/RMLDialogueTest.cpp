// Tests of the launcher's window without a display: its pages, the settings it shows and saves for the game,
// keys, the game start, the export and its error boxes.
#include "RMLDialogue.h"
#include "RMLApp.h"
#include "RMLTextField.h"
#include "game/app/RMSettings.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "platform/PlatformHeadlessMessageBox.h"
#include "platform/PlatformWindowFactory.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5Caps.h"
#include "vx5/VX5UTF8Strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A copy of the sample game as the current folder, the user's folders aside, the launcher's
// application ready, and a window started on the headless hardware.
class RMLDialogueTest : public testing::Test
{
protected:
    // The order matters: the files, the environment and the current folder must be in place before
    // the application is built and initialised. The sample game is copied because tests write into
    // the folder.
    RMLDialogueTest()
    {
        fs::copy(SampleGameDir(), game.Path(), fs::copy_options::recursive);
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        m_environment.Unset("DISPLAY");
        m_environment.Unset("WAYLAND_DISPLAY");
        m_current = std::make_unique<ScopedCurrentFolder>(game.Path());
        // The program path is the only argument, so neither copy nor remove mode runs.
        application = std::make_unique<RMLApp>(
            nullptr, std::vector<std::wstring>{VX5ToWide(game.Text() + "/launcher")});
        // EXPECT and not ASSERT, because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(1u, application->Init());
        services.boxes = &boxes;
        services.startProgram = [this](const std::string& path, const std::vector<std::string>& arguments)
        {
            started.push_back(path);
            EXPECT_TRUE(arguments.empty());
            return startSucceeds;
        };
    }

    // Called by each test once its files are prepared, because the window takes up the saved
    // settings when it starts. A second call would destroy the first window and leave earlier
    // references dangling.
    RMLDialogue& Start()
    {
        dialogue = std::make_unique<RMLDialogue>(*application, *hardware, services);
        EXPECT_TRUE(dialogue->Start());
        return *dialogue;
    }

    fs::path SettingsPath() const { return RMSettings::GetFilePath(*application->GetFileManager()); }

    // The export from the misc page through the save dialog, the path typed in place of the default.
    void ExportTo(const fs::path& target)
    {
        // Command 2013 leads to the page that shows control 2028, and 2028 opens the save dialog.
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        dialogue->OnCommand(2013);
        ASSERT_TRUE(dialogue->FindControl(2028)->IsVisible());
        dialogue->OnCommand(2028);
        ASSERT_EQ(RMLDialogue::Page::ExportFile, dialogue->GetPage());
        // The field starts with a default path, which must be cleared or the typed text would be
        // added to it. The typed text goes to the window, not to the field, so the field must have
        // the focus.
        Find<RMLTextField>(2100).SetText("");
        TypeText(target.string());
        // Clicks are written as a button's corner plus an offset into it, here the point 250, 285.
        Click(200 + 50, 260 + 25); // "Save"
    }

    // The whole text goes in as one event, so a character of several UTF-8 bytes is not split.
    void TypeText(const std::string& text)
    {
        PlatformCanvasEvent event;
        event.type = PlatformCanvasEvent::Type::Text;
        event.text = text;
        dialogue->HandleEvent(event);
    }

    // What the game reads from "Settings.xml".
    RMSettings GameSettings() const
    {
        // Loads a new object from the file, so a test can tell what was saved from what the window
        // merely holds in GetSettings().
        RMSettings settings;
        EXPECT_EQ(RMSettings::LoadResult::Loaded, settings.Load(*application->GetFileManager()));
        return settings;
    }

    void Event(PlatformCanvasEvent::Type type, int32_t x = 0, int32_t y = 0)
    {
        PlatformCanvasEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        dialogue->HandleEvent(event);
    }
    // Both halves are needed: a slider, for one, stores its value only at the release.
    void Click(int32_t x, int32_t y)
    {
        Event(PlatformCanvasEvent::Type::MouseDown, x, y);
        Event(PlatformCanvasEvent::Type::MouseUp, x, y);
    }
    // Sends the press without a release; the window is expected to act on the press.
    void Key(PlatformCanvasKey key, bool shift = false)
    {
        PlatformCanvasEvent event;
        event.type = PlatformCanvasEvent::Type::KeyDown;
        event.key = key;
        event.shift = shift;
        dialogue->HandleEvent(event);
    }
    template <class Control> Control& Find(int32_t id)
    {
        // The cast gives null both for an unknown id and for a control of another class, so either
        // one fails the test.
        auto* control = dynamic_cast<Control*>(dialogue->FindControl(id));
        EXPECT_NE(nullptr, control);
        return *control;
    }

    TempFolder game;
    ScopedLanguageTables tables;
    std::unique_ptr<RMLApp> application;
    std::unique_ptr<PlatformGraphicsSystem> hardware =
        PlatformCreateGraphicsSystem(PlatformBackendChoice::Headless);
    PlatformHeadlessMessageBox boxes{[](const std::string&) {}};
    RMLDialogueServices services;
    // Built from the application, the hardware and the services, and declared after them so that
    // it is destroyed before them.
    std::unique_ptr<RMLDialogue> dialogue;
    std::vector<std::string> started;
    bool startSucceeds = true;

private:
    TempFolder m_home;
    ScopedEnvironment m_environment;
    std::unique_ptr<ScopedCurrentFolder> m_current;
};

TEST_F(RMLDialogueTest, ShouldOpenOnTheMainPageWithDetectedSettingsAndWriteNoFile)
{
    RMLDialogue& window = Start();

    EXPECT_EQ(RMLDialogue::Page::Main, window.GetPage());
    EXPECT_TRUE(window.FindControl(2003)->IsVisible());
    EXPECT_FALSE(window.FindControl(2005)->IsVisible());
    EXPECT_FALSE(window.GetSettings().windowed);
    // Detected settings stay in memory; merely opening the launcher must not leave a file behind.
    EXPECT_FALSE(fs::exists(SettingsPath()));
    EXPECT_TRUE(boxes.GetShown().empty());
}

TEST_F(RMLDialogueTest, ShouldSaveTheClickedChangesForTheGame)
{
    RMLDialogue& window = Start();
    Click(31 + 50, 151 + 25); // "Options"
    ASSERT_EQ(RMLDialogue::Page::Graphics, window.GetPage());
    EXPECT_TRUE(Find<RMLCheckBox>(2005).IsChecked());
    // The detected resolution is one of the list's entries.
    EXPECT_GE(Find<RMLDropDown>(2000).GetSelection(), 0);

    // The box shows the opposite of "windowed". Detection leaves windowed false, so the box starts
    // checked and this click turns windowed on.
    Click(325, 145); // the full-screen box
    auto& detail = Find<RMLDropDown>(2019);
    Click(400, 175); // opens the detail list
    ASSERT_TRUE(detail.IsOpen());
    // The entry's place is asked from the open list instead of being fixed here; entry 0 is the
    // lowest detail.
    const RMLRect lowest = detail.GetItemRect(0);
    Click(lowest.x + 5, lowest.y + 2);
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_FALSE(Find<RMLCheckBox>(2005).IsChecked());
    Click(140 + 50, 410 + 25); // "Okay"

    EXPECT_EQ(RMLDialogue::Page::Main, window.GetPage());
    const RMSettings saved = GameSettings();
    EXPECT_TRUE(saved.windowed);
    EXPECT_EQ(0, saved.GetOverallDetailChoice());
    EXPECT_TRUE(boxes.GetShown().empty());
}

TEST_F(RMLDialogueTest, ShouldShowWhatTheGameSavedAndDropEditsOnCancel)
{
    // Saved before Start() to play the part of the game, with values that differ from what
    // detection would show.
    RMSettings written;
    written.windowed = true;
    written.SetTextureDetailChoice(0);
    written.musicVolume = -10.0f;
    written.Save(*application->GetFileManager());
    RMLDialogue& window = Start();

    window.OnCommand(2004);
    EXPECT_FALSE(Find<RMLCheckBox>(2005).IsChecked());
    EXPECT_EQ(0, Find<RMLDropDown>(2014).GetSelection());
    // The stored volume of -10 is shown as position 50 on the slider.
    EXPECT_EQ(50, Find<RMLSlider>(2040).GetPosition());
    window.OnCommand(2005);
    EXPECT_TRUE(Find<RMLCheckBox>(2005).IsChecked());

    // Command 2009 leaves without saving. Opening the options again must show the box unchecked,
    // as in the file, and not the edit made just before.
    window.OnCommand(2009);
    window.OnCommand(2004);
    EXPECT_FALSE(Find<RMLCheckBox>(2005).IsChecked());
    EXPECT_TRUE(GameSettings().windowed);
}

// "Default" is pressed on the graphics page, yet it must reset the sound volumes too, so it works
// on the whole of the settings and not on the visible page.
TEST_F(RMLDialogueTest, TheDefaultButtonShouldPutBackTheDefaultsThatOkaySaves)
{
    RMSettings written;
    written.musicVolume = -10.0f;
    written.masterVolume = -37.0f;
    written.Save(*application->GetFileManager());
    RMLDialogue& window = Start();

    Click(31 + 50, 151 + 25);  // "Options"
    ASSERT_EQ(RMLDialogue::Page::Graphics, window.GetPage());
    Click(510 + 50, 410 + 25); // "Default"
    // A default-constructed object gives the expected values, so the test needs no change when a
    // default does.
    const RMSettings defaults;
    EXPECT_EQ(defaults.musicVolume, window.GetSettings().musicVolume);
    EXPECT_EQ(-37.0f, GameSettings().masterVolume) << "Nothing is written before \"Okay\".";

    Click(140 + 50, 410 + 25); // "Okay"
    EXPECT_EQ(defaults.musicVolume, GameSettings().musicVolume);
    EXPECT_EQ(defaults.masterVolume, GameSettings().masterVolume);
}

TEST_F(RMLDialogueTest, ShouldStoreSliderVolumesWhenTheActionEnds)
{
    RMLDialogue& window = Start();
    window.OnCommand(2004);
    window.OnCommand(2030);
    ASSERT_EQ(RMLDialogue::Page::Sound, window.GetPage());
    auto& master = Find<RMLSlider>(2039);
    // The press alone leaves the volume at 0; the release stores it, and position 0 becomes -80. A
    // key step further down counts as a finished action and is stored at once.
    Event(PlatformCanvasEvent::Type::MouseDown, 150, 110);
    EXPECT_EQ(0.0f, window.GetSettings().masterVolume);
    Event(PlatformCanvasEvent::Type::MouseUp, 150, 110);
    EXPECT_EQ(0, master.GetPosition());
    EXPECT_EQ(-80.0f, window.GetSettings().masterVolume);

    Key(PlatformCanvasKey::Right);
    EXPECT_EQ(1, master.GetPosition());
    EXPECT_NE(-80.0f, window.GetSettings().masterVolume);
}

TEST_F(RMLDialogueTest, ShouldWorkEveryControlFromTheKeyboard)
{
    RMLDialogue& window = Start();
    // A new window has no focused control, so Return must not start the game by accident. The
    // first Tab then reaches 2003.
    EXPECT_EQ(nullptr, window.GetFocus());
    Key(PlatformCanvasKey::Return); // the hidden focus presses nothing
    EXPECT_EQ(RMLDialogue::Page::Main, window.GetPage());

    Key(PlatformCanvasKey::Tab);
    EXPECT_EQ(2003, window.GetFocus()->GetId());
    Key(PlatformCanvasKey::Tab);
    EXPECT_EQ(2004, window.GetFocus()->GetId());
    Key(PlatformCanvasKey::Return);
    ASSERT_EQ(RMLDialogue::Page::Graphics, window.GetPage());

    // Resolution, full screen, detail: Tab reaches each; keys change them.
    Key(PlatformCanvasKey::Tab);
    // The first Tab lands on the resolution list and this one on the full-screen box.
    Key(PlatformCanvasKey::Tab);
    ASSERT_EQ(2005, window.GetFocus()->GetId());
    Key(PlatformCanvasKey::Space);
    EXPECT_TRUE(window.GetSettings().windowed);
    Key(PlatformCanvasKey::Tab);
    auto& detail = Find<RMLDropDown>(2019);
    ASSERT_EQ(&detail, window.GetFocus());
    Key(PlatformCanvasKey::Return);
    EXPECT_TRUE(detail.IsOpen());
    // Escape closes an open list first and must not quit; the same key ends the launcher at the
    // end of this test, when no list is open.
    Key(PlatformCanvasKey::Escape);
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_FALSE(window.IsQuitPosted());
    const int32_t detected = window.GetSettings().GetOverallDetailChoice();
    // Up moves one entry towards 0, so the detected choice must be above 0 for the next step to
    // show a change.
    ASSERT_GT(detected, 0);
    Key(PlatformCanvasKey::Up);
    EXPECT_EQ(detected - 1, window.GetSettings().GetOverallDetailChoice());
    // Tab with Shift goes backwards, from the detail list to the box before it.
    Key(PlatformCanvasKey::Tab, true);
    EXPECT_EQ(2005, window.GetFocus()->GetId());

    Key(PlatformCanvasKey::Escape);
    EXPECT_TRUE(window.IsQuitPosted());
    EXPECT_EQ(0, window.GetExitCode());
}

TEST_F(RMLDialogueTest, ShouldShowAnErrorBoxWhenTheSettingsCannotBeWritten)
{
    RMLDialogue& window = Start();
    window.OnCommand(2004);
    // The settings folder is replaced by a file, so nothing can be written into it.
    const fs::path folder = SettingsPath().parent_path();
    // The folder must be gone before a file can take its name.
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    window.OnCommand(2008);

    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ(PlatformMessageBoxIcon::Error, boxes.GetShown()[0].request.icon);
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("could not be saved"));
    // The page stays open after the failure, so the user's edits are not lost and can be saved
    // again.
    EXPECT_EQ(RMLDialogue::Page::Graphics, window.GetPage());
}

TEST_F(RMLDialogueTest, ShouldStartTheGameProgramOfTheGameFolderAndQuit)
{
    game.Write("quendral", "game");
    RMLDialogue& window = Start();
    window.OnCommand(2003);

    ASSERT_EQ(1u, started.size());
    // The starter gets the full path inside the game folder, not the bare program name.
    EXPECT_EQ((game.Path() / "quendral").string(), started[0]);
    EXPECT_TRUE(window.IsQuitPosted());
}

TEST_F(RMLDialogueTest, ShouldShowAnErrorBoxForAGameProgramThatCannotBeStarted)
{
    game.Write("quendral", "game");
    RMLDialogue& window = Start();
    // Takes effect although the window already runs, because the service reads the flag at each
    // call.
    startSucceeds = false;
    window.OnCommand(2003);
    EXPECT_EQ(1u, started.size());
    EXPECT_FALSE(window.IsQuitPosted());
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("could not be started"));

    // A "Command" naming a file outside the game folder is not started at all.
    window.GetSettings().command = "../quendral";
    // The counts tell the two failures apart: a failed start reaches the starter and shows a box,
    // while this refused command adds a box, making two, and leaves the starts at one.
    window.OnCommand(2003);
    EXPECT_EQ(1u, started.size());
    EXPECT_EQ(2u, boxes.GetShown().size());
}

TEST_F(RMLDialogueTest, ShouldExportTheAdapterReportToAUTF8Path)
{
    const fs::path target = game.Path() / "spécs ü.txt";
    RMLDialogue& window = Start();
    ExportTo(target);
    EXPECT_EQ(RMLDialogue::Page::Misc, window.GetPage());

    // The expected text comes from a second reading of the same headless hardware, which nothing
    // has changed since the window started. The check on "Graphics Adapters" below rules out that
    // two empty reports are found equal.
    VX5Caps caps;
    caps.Enumerate(hardware.get());
    std::ostringstream report;
    report << caps;
    EXPECT_EQ(report.str(), ReadWholeFile(target));
    EXPECT_THAT(report.str(), testing::StartsWith("Graphics Adapters"));
    EXPECT_TRUE(boxes.GetShown().empty());
}

TEST_F(RMLDialogueTest, TheOptionsAndTheExportShouldShowTheAdaptersAsTheStartReadThem)
{
    const fs::path target = game.Path() / "specs.txt";
    RMLDialogue& window = Start();
    // Taken before the hardware is changed, as the text that the export must still write
    // afterwards.
    std::ostringstream report;
    report << window.GetSettings().GetReport();
    // From now on the system tells other facts, so that a second read of the adapters would show.
    auto& system = dynamic_cast<PlatformHeadlessGraphicsSystem&>(*hardware);
    system.GetAdapters().front().identifier.description = "Changed Display Adapter";
    // With no modes left, a second reading would find no resolutions to offer; the nine entries
    // below can only come from the first one.
    system.GetAdapters().front().modes.clear();

    window.OnCommand(2004); // "Options" reads the settings afresh
    const std::vector<std::string>& resolutions = Find<RMLDropDown>(2000).GetItems();
    ASSERT_EQ(9u, resolutions.size());
    EXPECT_EQ("1920x1080 (16:9)", resolutions.back());
    ExportTo(target);
    EXPECT_EQ(report.str(), ReadWholeFile(target));
    EXPECT_THAT(report.str(), testing::HasSubstr("Quendral Headless Display Adapter"));
}

TEST_F(RMLDialogueTest, ShouldShowAPathThatCannotBeConvertedInsteadOfRaising)
{
    RMLDialogue& window = Start();
    // The byte 0xff never occurs in valid UTF-8, so the path cannot be converted. The error must
    // end in a box, because an exception leaving the event handler would pass through the window.
    EXPECT_NO_THROW(ExportTo(game.Path() / "specs\xff.txt"));
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ("Cannot open file.", boxes.GetShown()[0].request.title);
    EXPECT_EQ(RMLDialogue::Page::ExportFile, window.GetPage()) << "The dialog stays for another name.";
}

TEST_F(RMLDialogueTest, TheSaveDialogShouldOfferTheDocumentsFolderAndAskBeforeReplacing)
{
    const TempFolder home;
    ScopedEnvironment environment;
    // Set before the window is used, as the offered path is built from it. The guard is declared
    // after the folder and therefore ends before it.
    environment.Set("HOME", home.Text());
    fs::create_directories(home.Path() / "Documents");
    RMLDialogue& window = Start();
    window.OnCommand(2013);
    window.OnCommand(2028);
    auto& field = Find<RMLTextField>(2100);
    EXPECT_EQ(home.Text() + "/Documents/quendral_specs.txt", field.GetText());
    EXPECT_EQ(&field, window.GetFocus());

    // Typed at the end, Backspace takes a whole character away; Return saves; no extension gets ".txt".
    Find<RMLTextField>(2100).SetText("");
    TypeText("report ü");
    // "ü" takes two bytes in UTF-8. Removing one would leave a broken character, so the text must
    // go from "report ü" to "report " in a single step.
    Key(PlatformCanvasKey::Backspace);
    EXPECT_EQ("report ", field.GetText());
    TypeText("2");
    Key(PlatformCanvasKey::Return);
    // The typed name has neither folder nor extension: "report 2" must end up in the offered
    // folder as "report 2.txt".
    const fs::path written = home.Path() / "Documents/report 2.txt";
    EXPECT_THAT(ReadWholeFile(written), testing::StartsWith("Graphics Adapters"));
    EXPECT_EQ(RMLDialogue::Page::Misc, window.GetPage());
    EXPECT_TRUE(boxes.GetShown().empty());

    // The same name again asks; "no" keeps the old file and the dialog.
    home.Write("Documents/report 2.txt", "old");
    // The question is asked while Return is being handled, so the answer has to be scripted
    // beforehand.
    boxes.ScriptAnswer(PlatformMessageBoxAnswer::No);
    window.OnCommand(2028);
    field.SetText("report 2");
    Key(PlatformCanvasKey::Return);
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ("Confirm Save As", boxes.GetShown()[0].request.title);
    EXPECT_EQ("old", ReadWholeFile(written));
    EXPECT_EQ(RMLDialogue::Page::ExportFile, window.GetPage());
    // "yes" replaces it; Escape would have left the dialog for the misc page.
    boxes.ScriptAnswer(PlatformMessageBoxAnswer::Yes);
    // The field still holds "report 2" after the "no", so Return alone asks again.
    Key(PlatformCanvasKey::Return);
    EXPECT_THAT(ReadWholeFile(written), testing::StartsWith("Graphics Adapters"));
    window.OnCommand(2028);
    // In the save dialog Escape goes back one page and does not end the launcher as it does on the
    // options page.
    Key(PlatformCanvasKey::Escape);
    EXPECT_EQ(RMLDialogue::Page::Misc, window.GetPage());
    EXPECT_FALSE(window.IsQuitPosted());
}

TEST_F(RMLDialogueTest, ShouldDrawTheSkinAndTheHoverLook)
{
    RMLDialogue& window = Start();
    const PlatformRGBA background = window.Render().GetPixel(5, 5);
    // The point 194, 14 lies just inside the button's top edge. The same point is read again under
    // the pointer, so a difference there comes from the hover look and not from another place in
    // the picture.
    const PlatformRGBA button = window.Render().GetPixel(144 + 50, 11 + 3);
    EXPECT_NE(background, button);
    Event(PlatformCanvasEvent::Type::MouseMove, 144 + 50, 11 + 25);
    EXPECT_TRUE(window.FindControl(2003)->HasHover());
    EXPECT_NE(button, window.Render().GetPixel(144 + 50, 11 + 3));
    // Moving to the background point must end the hover without any click.
    Event(PlatformCanvasEvent::Type::MouseMove, 5, 5);
    EXPECT_FALSE(window.FindControl(2003)->HasHover());
}
} // namespace
