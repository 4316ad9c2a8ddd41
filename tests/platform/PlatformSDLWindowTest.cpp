// Tests of the real window on a display: directly when there is one, under a virtual display otherwise.
#include "platform/PlatformSDLWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace
{
bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// The program's full path when it is found in a folder of PATH, empty otherwise.
std::filesystem::path FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

// Pumps until a message of the kind arrives or about two seconds have passed.
bool WaitForMessage(PlatformWindow& window, PlatformMessageKind kind)
{
    for (int32_t attempt = 0; attempt < 200; ++attempt)
    {
        PlatformMessage message;
        while (window.HasMessage() && window.NextMessage(message))
            if (message.kind == kind)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class PlatformSDLWindowOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        window = std::make_unique<PlatformSDLWindow>();
        ASSERT_TRUE(window->ReachesDisplay()) << window->GetErrorText();
        PlatformWindowParams params;
        params.title = "Quendral";
        params.x = 40;
        params.y = 30;
        params.width = 320;
        params.height = 200;
        ASSERT_TRUE(window->Create(params)) << window->GetErrorText();
    }

    std::unique_ptr<PlatformSDLWindow> window;
};
} // namespace

TEST_F(PlatformSDLWindowOnDisplay, ShouldBeCreatedHiddenWithItsTitleAndSize)
{
    EXPECT_TRUE(window->Exists());
    EXPECT_FALSE(window->IsHeadless());
    EXPECT_NE(nullptr, window->GetSDLWindow());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ("Quendral", window->GetTitle());
    int32_t width = 0;
    int32_t height = 0;
    window->GetClientSize(width, height);
    EXPECT_EQ(320, width);
    EXPECT_EQ(200, height);
    const PlatformRect rect = window->GetWindowRect();
    EXPECT_GE(rect.right - rect.left, 320);
    EXPECT_GE(rect.bottom - rect.top, 200);
}

TEST_F(PlatformSDLWindowOnDisplay, ShouldRefuseASecondWindow)
{
    EXPECT_FALSE(window->Create(PlatformWindowParams{}));
    EXPECT_NE(std::string::npos, window->GetErrorText().find("exists already"));
}

TEST_F(PlatformSDLWindowOnDisplay, ShowingAndHidingShouldChangeItsVisibility)
{
    window->Show(PlatformShowCommand::ShowDefault);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsMinimised());
    window->Show(PlatformShowCommand::Hide);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->IsActive());
}

TEST_F(PlatformSDLWindowOnDisplay, SetTitleShouldReplaceTheTitle)
{
    window->SetTitle("Closing");
    EXPECT_EQ("Closing", window->GetTitle());
}

TEST_F(PlatformSDLWindowOnDisplay, TheCursorShouldGoWhereItIsPut)
{
    window->Show(PlatformShowCommand::ShowDefault);
    window->SetCursorPosition(123, 77);
    int32_t x = 0;
    int32_t y = 0;
    window->GetCursorPosition(x, y);
    EXPECT_EQ(123, x);
    EXPECT_EQ(77, y);
    EXPECT_EQ(-1, window->ShowCursor(false));
    EXPECT_FALSE(window->IsCursorShown());
    EXPECT_EQ(0, window->ShowCursor(true));
}

TEST_F(PlatformSDLWindowOnDisplay, RequestQuitShouldEndTheMessagesWithQuit)
{
    window->Show(PlatformShowCommand::ShowDefault);
    window->RequestQuit();
    EXPECT_TRUE(WaitForMessage(*window, PlatformMessageKind::Quit));
}

TEST_F(PlatformSDLWindowOnDisplay, ATerminationSignalShouldBecomeAQuitMessage)
{
    window->Show(PlatformShowCommand::ShowDefault);
    ASSERT_EQ(0, std::raise(SIGTERM));
    EXPECT_TRUE(WaitForMessage(*window, PlatformMessageKind::Quit));
}

// Starts a virtual display on a free display number (the server picks it and tells it when it
// is ready, so runs at the same time do not collide), runs the display tests of this program on
// it, and stops it. Without -noreset the server would start over whenever its last client leaves,
// and a window opened at that moment would find no display.
constexpr const char* VirtualDisplayScript = R"(
folder=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$folder"' EXIT
for attempt in $(seq 200); do
  [ -s "$folder/display" ] && break
  sleep 0.05
done
if [ ! -s "$folder/display" ]; then
  echo "The virtual display did not start:"; cat "$folder/log"; exit 1
fi
DISPLAY=:$(cat "$folder/display") "$1" --gtest_filter='PlatformSDLWindowOnDisplay.*'
)";

TEST(PlatformSDLWindow, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    if (FindProgram("Xvfb").empty())
        GTEST_SKIP() << "No display and no Xvfb: the real window is not tested here.";
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // A name of its own, so that runs at the same time do not share the script.
    std::random_device random;
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() /
        ("quendral-virtual-display-" + std::to_string(random()) + "-" + std::to_string(random()) + ".sh");
    {
        std::ofstream out(script);
        out << VirtualDisplayScript;
        ASSERT_TRUE(out.good());
    }
    const std::string command = "sh '" + script.string() + "' '" + self.string() + "'";
    const int status = std::system(command.c_str());
    std::filesystem::remove(script);
    EXPECT_EQ(0, status) << command;
}
