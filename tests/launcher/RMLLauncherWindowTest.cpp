// Tests of the launcher program's window on a virtual display of its own: a screenshot of the main page, then
// a check box and a drop-down entry clicked with xdotool and saved into "Settings.xml".
#include "RMLApp.h"
#include "game/app/RMSettings.h"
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
namespace fs = std::filesystem;
constexpr const char* WindowTitle = "Quendral: Tarvic of Korthen";

// The output of a shell command.
std::string Capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The screen of an Xvfb started with -fbdir: an XWD file, big-endian header words, 32-bit pixels.
struct Screenshot
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels; // blue, green, red, unused per pixel
    uint32_t stride = 0;

    static uint32_t Word(const std::string& bytes, size_t index)
    {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<uint8_t>(bytes.at(index * 4 + i));
        return value;
    }

    explicit Screenshot(const fs::path& file)
    {
        const std::string bytes = ReadWholeFile(file);
        const uint32_t headerSize = Word(bytes, 0);
        width = Word(bytes, 4);
        height = Word(bytes, 5);
        EXPECT_EQ(32u, Word(bytes, 11));
        stride = Word(bytes, 12);
        const size_t start = headerSize + static_cast<size_t>(Word(bytes, 19)) * 12;
        pixels.assign(bytes.begin() + static_cast<ptrdiff_t>(start), bytes.end());
    }

    std::array<uint8_t, 3> At(uint32_t x, uint32_t y) const
    {
        const size_t offset = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
        return {pixels.at(offset + 2), pixels.at(offset + 1), pixels.at(offset)};
    }
};

// A copy of the sample game with the launcher in it, user folders of its own, and a virtual
// display of its own that keeps its screen in a file.
class RMLLauncherWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The launcher's window is tested under Xvfb.";
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "The launcher's window is clicked with xdotool.";
        fs::copy(SampleGameDir(), game.Path(), fs::copy_options::recursive);
        fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / "launcher");
        environment.Set("XDG_DATA_HOME", (home.Path() / "data").string());
        environment.Set("XDG_CONFIG_HOME", (home.Path() / "config").string());
        environment.Set("XDG_CACHE_HOME", (home.Path() / "cache").string());
        environment.Set("GALLIUM_DRIVER", "softpipe");
        environment.Set("ASAN_OPTIONS", "detect_leaks=0");
        environment.Unset("WAYLAND_DISPLAY");
        std::system(("Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir '" + screen.Text() +
                     "' -nolisten tcp 3>'" + screen.Text() + "/display' 2>/dev/null & echo $! >'" +
                     screen.Text() + "/pid'")
                        .c_str());
        ASSERT_TRUE(
            WaitFor([&] { return !Trimmed(screen.Path() / "display").empty(); }, std::chrono::seconds(20)));
        environment.Set("DISPLAY", ":" + Trimmed(screen.Path() / "display"));
    }

    void TearDown() override
    {
        if (fs::exists(game.Path() / "launcher.pid"))
            std::system(("kill " + Trimmed(game.Path() / "launcher.pid") + " 2>/dev/null").c_str());
        if (fs::exists(screen.Path() / "pid"))
            std::system(("kill " + Trimmed(screen.Path() / "pid") + " 2>/dev/null").c_str());
    }

    static std::string Trimmed(const fs::path& file)
    {
        std::string text = fs::exists(file) ? ReadWholeFile(file) : std::string();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    // Clicks a point of the window's client area.
    void Click(int32_t x, int32_t y) const
    {
        std::system(("xdotool mousemove --sync " + std::to_string(windowX + x) + " " +
                     std::to_string(windowY + y) + " click 1")
                        .c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    TempFolder game;
    TempFolder home;
    TempFolder screen;
    ScopedEnvironment environment;
    int32_t windowX = 0;
    int32_t windowY = 0;
};

TEST_F(RMLLauncherWindowTest, ShouldSaveTheClickedCheckBoxAndDropDownEntry)
{
    std::system(("cd '" + game.Text() + "' && timeout 120 ./launcher >output.txt 2>errors.txt & echo $! >'" +
                 game.Text() + "/launcher.pid'")
                    .c_str());
    const std::string window =
        Capture(std::string("timeout 60 xdotool search --sync --name '") + WindowTitle + "'");
    ASSERT_FALSE(window.empty()) << ReadWholeFile(game.Path() / "errors.txt");
    const std::string geometry = Capture("xdotool getwindowgeometry " + window);
    ASSERT_EQ(2,
              std::sscanf(geometry.c_str() + geometry.find("Position: ") + 10, "%d,%d", &windowX, &windowY))
        << geometry;
    std::this_thread::sleep_for(std::chrono::seconds(1));

    // The screenshot: the main page's title picture with the "Play!" button over it.
    const Screenshot shot(screen.Path() / "Xvfb_screen0");
    ASSERT_EQ(1024u, shot.width);
    const auto background = shot.At(static_cast<uint32_t>(windowX + 5), static_cast<uint32_t>(windowY + 5));
    const auto play = shot.At(static_cast<uint32_t>(windowX + 194), static_cast<uint32_t>(windowY + 14));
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
    ASSERT_TRUE(WaitFor([&] { return fs::exists(settingsFile); }, std::chrono::seconds(20)))
        << ReadWholeFile(game.Path() / "errors.txt");
    RMSettings saved;
    ASSERT_EQ(RMSettings::LoadResult::Loaded, saved.Load(*application.GetFileManager()));
    EXPECT_TRUE(saved.windowed);
    EXPECT_EQ(0, saved.GetOverallDetailChoice());

    // Escape ends the launcher. The key goes through the server's input path to the window under the
    // pointer, as a typed key would: a window id looked up earlier may be stale by now on a busy machine.
    std::system(("xdotool mousemove --sync " + std::to_string(windowX + 5) + " " + std::to_string(windowY + 5) +
                 " key Escape")
                    .c_str());
    EXPECT_TRUE(WaitFor(
        [&] {
            return std::system(
                       ("kill -0 " + Trimmed(game.Path() / "launcher.pid") + " 2>/dev/null").c_str()) != 0;
        },
        std::chrono::seconds(20)));
}
} // namespace
