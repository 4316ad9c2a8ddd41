// Tests of the launcher's window without a display: its pages, the settings it shows and saves for the game,
// keys, the game start, the export and its error boxes.
#include "RMLDialogue.h"
#include "RMLApp.h"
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
    RMLDialogueTest()
    {
        fs::copy(SampleGameDir(), game.Path(), fs::copy_options::recursive);
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        m_environment.Unset("DISPLAY");
        m_environment.Unset("WAYLAND_DISPLAY");
        m_current = std::make_unique<ScopedCurrentFolder>(game.Path());
        application = std::make_unique<RMLApp>(
            nullptr, std::vector<std::wstring>{VX5ToWide(game.Text() + "/launcher")});
        EXPECT_EQ(1u, application->Init());
        services.boxes = &boxes;
        services.startProgram = [this](const std::string& path, const std::vector<std::string>& arguments)
        {
            started.push_back(path);
            EXPECT_TRUE(arguments.empty());
            return startSucceeds;
        };
    }

    RMLDialogue& Start()
    {
        dialogue = std::make_unique<RMLDialogue>(*application, *hardware, services);
        EXPECT_TRUE(dialogue->Start());
        return *dialogue;
    }

    fs::path SettingsPath() const { return RMSettings::GetFilePath(*application->GetFileManager()); }

    // The export writes to the target without asking.
    void ExportTo(const fs::path& target)
    {
        services.chooseExportFile = [target](std::wstring& path)
        {
            path = VX5ToWide(target.string());
            return true;
        };
    }

    // What the game reads from "Settings.xml".
    RMSettings GameSettings() const
    {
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
    void Click(int32_t x, int32_t y)
    {
        Event(PlatformCanvasEvent::Type::MouseDown, x, y);
        Event(PlatformCanvasEvent::Type::MouseUp, x, y);
    }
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

    Click(325, 145); // the full-screen box
    auto& detail = Find<RMLDropDown>(2019);
    Click(400, 175); // opens the detail list
    ASSERT_TRUE(detail.IsOpen());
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
    RMSettings written;
    written.windowed = true;
    written.SetTextureDetailChoice(0);
    written.musicVolume = -10.0f;
    written.Save(*application->GetFileManager());
    RMLDialogue& window = Start();

    window.OnCommand(2004);
    EXPECT_FALSE(Find<RMLCheckBox>(2005).IsChecked());
    EXPECT_EQ(0, Find<RMLDropDown>(2014).GetSelection());
    EXPECT_EQ(50, Find<RMLSlider>(2040).GetPosition());
    window.OnCommand(2005);
    EXPECT_TRUE(Find<RMLCheckBox>(2005).IsChecked());

    window.OnCommand(2009);
    window.OnCommand(2004);
    EXPECT_FALSE(Find<RMLCheckBox>(2005).IsChecked());
    EXPECT_TRUE(GameSettings().windowed);
}

TEST_F(RMLDialogueTest, ShouldStoreSliderVolumesWhenTheActionEnds)
{
    RMLDialogue& window = Start();
    window.OnCommand(2004);
    window.OnCommand(2030);
    ASSERT_EQ(RMLDialogue::Page::Sound, window.GetPage());
    auto& master = Find<RMLSlider>(2039);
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
    Key(PlatformCanvasKey::Tab);
    ASSERT_EQ(2005, window.GetFocus()->GetId());
    Key(PlatformCanvasKey::Space);
    EXPECT_TRUE(window.GetSettings().windowed);
    Key(PlatformCanvasKey::Tab);
    auto& detail = Find<RMLDropDown>(2019);
    ASSERT_EQ(&detail, window.GetFocus());
    Key(PlatformCanvasKey::Return);
    EXPECT_TRUE(detail.IsOpen());
    Key(PlatformCanvasKey::Escape);
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_FALSE(window.IsQuitPosted());
    const int32_t detected = window.GetSettings().GetOverallDetailChoice();
    ASSERT_GT(detected, 0);
    Key(PlatformCanvasKey::Up);
    EXPECT_EQ(detected - 1, window.GetSettings().GetOverallDetailChoice());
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
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
    window.OnCommand(2008);

    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ(PlatformMessageBoxIcon::Error, boxes.GetShown()[0].request.icon);
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("could not be saved"));
    EXPECT_EQ(RMLDialogue::Page::Graphics, window.GetPage());
}

TEST_F(RMLDialogueTest, ShouldStartTheGameProgramOfTheGameFolderAndQuit)
{
    game.Write("quendral", "game");
    RMLDialogue& window = Start();
    window.OnCommand(2003);

    ASSERT_EQ(1u, started.size());
    EXPECT_EQ((game.Path() / "quendral").string(), started[0]);
    EXPECT_TRUE(window.IsQuitPosted());
}

TEST_F(RMLDialogueTest, ShouldShowAnErrorBoxForAGameProgramThatCannotBeStarted)
{
    game.Write("quendral", "game");
    RMLDialogue& window = Start();
    startSucceeds = false;
    window.OnCommand(2003);
    EXPECT_EQ(1u, started.size());
    EXPECT_FALSE(window.IsQuitPosted());
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("could not be started"));

    // A "Command" naming a file outside the game folder is not started at all.
    window.GetSettings().command = "../quendral";
    window.OnCommand(2003);
    EXPECT_EQ(1u, started.size());
    EXPECT_EQ(2u, boxes.GetShown().size());
}

TEST_F(RMLDialogueTest, ShouldExportTheAdapterReportToAUTF8Path)
{
    const fs::path target = game.Path() / "spécs ü.txt";
    ExportTo(target);
    RMLDialogue& window = Start();
    window.OnCommand(2013);
    ASSERT_TRUE(window.FindControl(2028)->IsVisible());
    window.OnCommand(2028);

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
    ExportTo(target);
    RMLDialogue& window = Start();
    std::ostringstream report;
    report << window.GetSettings().GetReport();
    // From now on the system tells other facts, so that a second read of the adapters would show.
    auto& system = dynamic_cast<PlatformHeadlessGraphicsSystem&>(*hardware);
    system.GetAdapters().front().identifier.description = "Changed Display Adapter";
    system.GetAdapters().front().modes.clear();

    window.OnCommand(2004); // "Options" reads the settings afresh
    const std::vector<std::string>& resolutions = Find<RMLDropDown>(2000).GetItems();
    ASSERT_EQ(9u, resolutions.size());
    EXPECT_EQ("1920x1080 (16:9)", resolutions.back());
    window.OnCommand(2013);
    window.OnCommand(2028);
    EXPECT_EQ(report.str(), ReadWholeFile(target));
    EXPECT_THAT(report.str(), testing::HasSubstr("Quendral Headless Display Adapter"));
}

TEST_F(RMLDialogueTest, ShouldShowAPathThatCannotBeConvertedInsteadOfRaising)
{
    services.chooseExportFile = [](std::wstring& path)
    {
        path = std::wstring(L"specs") + static_cast<wchar_t>(0x7FFFFFFF);
        return true;
    };
    RMLDialogue& window = Start();
    EXPECT_NO_THROW(window.OnCommand(2028));
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_EQ("Cannot open file.", boxes.GetShown()[0].request.title);
}

TEST_F(RMLDialogueTest, ShouldDrawTheSkinAndTheHoverLook)
{
    RMLDialogue& window = Start();
    const PlatformRGBA background = window.Render().GetPixel(5, 5);
    const PlatformRGBA button = window.Render().GetPixel(144 + 50, 11 + 3);
    EXPECT_NE(background, button);
    Event(PlatformCanvasEvent::Type::MouseMove, 144 + 50, 11 + 25);
    EXPECT_TRUE(window.FindControl(2003)->HasHover());
    EXPECT_NE(button, window.Render().GetPixel(144 + 50, 11 + 3));
    Event(PlatformCanvasEvent::Type::MouseMove, 5, 5);
    EXPECT_FALSE(window.FindControl(2003)->HasHover());
}
} // namespace
