// Tests of the real window on a display: directly when there is one, under a virtual display otherwise.
#include "platform/PlatformSDLWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

TEST(PlatformSDLWindow, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    const std::filesystem::path xvfbRun = FindProgram("xvfb-run");
    if (xvfbRun.empty())
        GTEST_SKIP() << "No display and no xvfb-run: the real window is not tested here.";
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = "'" + xvfbRun.string() + "' -a -s '-screen 0 1024x768x24' '" + self.string() +
                                "' --gtest_filter='PlatformSDLWindowOnDisplay.*'";
    EXPECT_EQ(0, std::system(command.c_str())) << command;
}
