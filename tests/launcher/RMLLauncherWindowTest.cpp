// Tests of the launcher program's window on a virtual display of its own: a screenshot of the main page, then
// a check box and a drop-down entry clicked with xdotool and saved into "Settings.xml"; and an update started with
// the window's "Update" button against the test update server.
#include "RMLApp.h"
#include "TestUpdateKey.h"
#include "TestUpdateServer.h"
#include "game/app/RMSettings.h"
#include "support/ProgramOnVirtualDisplay.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
namespace fs = std::filesystem;
constexpr const char* WindowTitle = "Quendral: Tarvic of Korthen";

// A copy of the sample game with the launcher in it, user folders of its own, and a virtual
// display of its own that keeps its screen in a file.
class RMLLauncherWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The launcher's window is tested under Xvfb.";
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "The launcher's window is clicked with xdotool.";
        ASSERT_TRUE(display.IsServerRunning()) << display.GetServerError();
        fs::copy(SampleGameDir(), game.Path(), fs::copy_options::recursive);
        fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / "launcher");
        environment.Set("XDG_DATA_HOME", (home.Path() / "data").string());
        environment.Set("XDG_CONFIG_HOME", (home.Path() / "config").string());
        environment.Set("XDG_CACHE_HOME", (home.Path() / "cache").string());
        environment.Set("GALLIUM_DRIVER", "softpipe");
        environment.Set("ASAN_OPTIONS", "detect_leaks=0");
    }

    // Clicks a point of the window's client area.
    void Click(int32_t x, int32_t y) const
    {
        display.Click(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // Escape ends the launcher. The key goes through the server's input path to the window under the
    // pointer, as a typed key would: a window id looked up earlier may be stale by now on a busy machine.
    void Quit()
    {
        display.MovePointer(5, 5);
        display.Key("Escape");
        EXPECT_TRUE(display.WaitForExit(std::chrono::seconds(20)));
    }

    ProgramOnVirtualDisplay display;
    TempFolder game;
    TempFolder home;
    ScopedEnvironment environment;
};

TEST_F(RMLLauncherWindowTest, ShouldSaveTheClickedCheckBoxAndDropDownEntry)
{
    display.Start(game.Path(), "timeout 120 ./launcher");
    ASSERT_TRUE(display.FindWindow(WindowTitle, std::chrono::seconds(60))) << display.ErrorOutput();
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // The screenshot: the main page's title picture with the "Play!" button over it.
    const XWDScreen shot = display.Screen();
    ASSERT_EQ(1024u, shot.Width());
    const auto background =
        shot.At(static_cast<uint32_t>(display.WindowX() + 5), static_cast<uint32_t>(display.WindowY() + 5));
    const auto play =
        shot.At(static_cast<uint32_t>(display.WindowX() + 194), static_cast<uint32_t>(display.WindowY() + 14));
    EXPECT_NE((std::array<uint8_t, 3>{0, 0, 0}), background);
    EXPECT_NE(background, play);

    Click(81, 176);  // "Options"
    Click(325, 145); // the full-screen box, checked after the detection
    Click(400, 180); // opens the detail list
    Click(330, 205); // its first entry, the lowest detail
    Click(190, 435); // "Okay"

    ScopedCurrentFolder current(game.Path());
    ScopedLanguageTables tables;
    RMLApp application(nullptr, {VX5ToWide(game.Text() + "/launcher")});
    ASSERT_EQ(1u, application.Init());
    const fs::path settingsFile = RMSettings::GetFilePath(*application.GetFileManager());
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(settingsFile); }, std::chrono::seconds(20)))
        << display.ErrorOutput();
    RMSettings saved;
    ASSERT_EQ(RMSettings::LoadResult::Loaded, saved.Load(*application.GetFileManager()));
    EXPECT_TRUE(saved.windowed);
    EXPECT_EQ(0, saved.GetOverallDetailChoice());

    Quit();
}

TEST_F(RMLLauncherWindowTest, ShouldInstallTheUpdateThatItsUpdateButtonStarts)
{
    TestUpdateServer server;
    TestUpdateKey key;
    home.Write("config/Ambervale Digital Arts/Quendral Tarvic of Korthen/Settings.xml",
               "<Settings><UpdateURL>" + server.URL() + "</UpdateURL><UpdatePublicKey>" + key.PublicKeyText() +
                   "</UpdatePublicKey></Settings>\n");
    server.SetFile("Resources/news.txt", "news of 1.0.1");
    server.SetFile("Quendral.ver", "1.0.1\n");
    server.SetCheckReply("1.0.0", key.Sign("ver 1.0.1\nsize 19\n" +
                                           TestUpdateKey::AddLine("Resources/news.txt", "news of 1.0.1") +
                                           TestUpdateKey::AddLine("Quendral.ver", "1.0.1\n")));

    display.Start(game.Path(), "timeout 120 ./launcher");
    ASSERT_TRUE(display.FindWindow(WindowTitle, std::chrono::seconds(60))) << display.ErrorOutput();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const XWDScreen before = display.Screen();
    EXPECT_EQ("", server.Requests()) << "The window checks only when asked.";

    Click(81, 258); // "Update"

    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(game.Path() / "Quendral.ver") == "1.0.1\n"; },
                          std::chrono::seconds(60)))
        << display.ErrorOutput() << server.Requests();
    EXPECT_EQ("news of 1.0.1", ReadWholeFile(game.Path() / "Resources/news.txt"));
    // The clean-up follows the commit.
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(game.Path() / ".update"); }, std::chrono::seconds(20)));

    // The window shows the machine's status lines on its status row.
    uint32_t changed = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const XWDScreen after = display.Screen();
            changed = 0;
            for (uint32_t y = 415; y < 435; ++y)
                for (uint32_t x = 0; x < 640; ++x)
                {
                    const auto px = static_cast<uint32_t>(display.WindowX()) + x;
                    const auto py = static_cast<uint32_t>(display.WindowY()) + y;
                    changed += before.At(px, py) != after.At(px, py) ? 1 : 0;
                }
            return changed > 20;
        },
        std::chrono::seconds(10)))
        << changed << " pixels of the status row changed.";

    Quit();
}
} // namespace
