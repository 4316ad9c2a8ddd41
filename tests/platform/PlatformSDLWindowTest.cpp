// Tests of the real window on a display: directly when there is one, under a virtual display otherwise.
#include "platform/PlatformSDLWindow.h"

#include "platform/PlatformResources.h"

#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Pumps until a message of the kind arrives or about two seconds have passed.
bool WaitForMessage(PlatformWindow& window, PlatformMessageKind kind)
{
    for (int32_t attempt = 0; attempt < 200; ++attempt)
    {
        // Messages of other kinds are taken out and dropped, so a later wait cannot find them. The
        // queue is emptied before each pause.
        PlatformMessage message;
        while (window.HasMessage() && window.NextMessage(message))
            if (message.kind == kind)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached after 200 pauses of 10 ms without the wanted kind.
    return false;
}

// Gives each test a real window of 320 x 200 that has been created but not yet shown.
class PlatformSDLWindowOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves the window pointer null, which is harmless because the test body does
        // not run then.
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        window = std::make_unique<PlatformSDLWindow>();
        // Checked before Create, so a display that cannot be reached is reported as such and not
        // as a failed window.
        ASSERT_TRUE(window->ReachesDisplay()) << window->GetErrorText();
        PlatformWindowParams params;
        params.title = "Quendral";
        params.x = 40;
        params.y = 30;
        params.width = 320;
        params.height = 200;
        ASSERT_TRUE(window->Create(params)) << window->GetErrorText();
    }

    // Held by pointer so that the icon test can destroy the window and build another within its
    // body.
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
    // The window rectangle may include a frame, so it is at least as large as the client area, not
    // equal to it.
    EXPECT_GE(rect.right - rect.left, 320);
    EXPECT_GE(rect.bottom - rect.top, 200);
}

TEST_F(PlatformSDLWindowOnDisplay, ShouldRefuseASecondWindow)
{
    // The fixture's window still exists, so even default parameters are refused, and the error
    // text has to give that reason.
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
    // The call returns a running count, not a flag: hiding takes it from 0 to -1, where the cursor
    // is no longer shown, and showing brings it back to 0.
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
    // The default action of SIGTERM ends the process, so a handler has to be in place by now. The
    // signal then has to arrive as an ordinary message through the pump.
    ASSERT_EQ(0, std::raise(SIGTERM));
    EXPECT_TRUE(WaitForMessage(*window, PlatformMessageKind::Quit));
}

// The window manager's icon property of the window titled "Quendral", as xprop prints it.
static std::string IconProperty()
{
    // xprop finds the window by its title, so a window under test must be called "Quendral". Its
    // error output is merged in and shows up in a failure message; if the pipe cannot be opened,
    // the text stays empty.
    std::string text;
    if (FILE* pipe = popen("xprop -name Quendral _NET_WM_ICON 2>&1", "r"))
    {
        char buffer[4096];
        // A read of 0 bytes ends the loop. The buffer is not null-terminated, so the length goes
        // along with it.
        while (const size_t read = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, read);
        pclose(pipe);
    }
    return text;
}

TEST_F(PlatformSDLWindowOnDisplay, ShouldShowTheProgramsIconAndNoneWithoutOne)
{
    ASSERT_FALSE(FindProgram("xprop").empty()) << "xprop is needed (scripts/install-deps.sh)";
    // The built-in picture is 32 x 32: the property starts with its width and height, which xprop
    // prints as numbers or, drawing the icon, as its size.
    const std::string icon = IconProperty();
    EXPECT_TRUE(icon.find("_NET_WM_ICON(CARDINAL) = 32, 32,") != std::string::npos ||
                icon.find("Icon (32 x 32)") != std::string::npos)
        << icon;
    // The old window has to go first, as the new one bears the same title and xprop could
    // otherwise report the old one's icon.
    window.reset();
    // Hidden before the new window is built, so that it finds no icon block at any point of its
    // creation.
    PlatformHideResource("QUENDRAL", "GROUP_ICON");
    window = std::make_unique<PlatformSDLWindow>();
    PlatformWindowParams params;
    params.title = "Quendral";
    // The result is kept and the overrides are cleared before it is asserted. A failed ASSERT
    // leaves the function at once, and this fixture has no TearDown to bring the icon back for
    // later tests.
    const bool created = window->Create(params);
    PlatformClearResourceOverrides();
    ASSERT_TRUE(created) << window->GetErrorText();
    EXPECT_EQ(std::string::npos, IconProperty().find("CARDINAL")) << IconProperty();
}

// Covers machines without a display: the fixture's tests skip there, and this one repeats them
// under Xvfb if that is installed.
TEST(PlatformSDLWindow, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    if (FindProgram("Xvfb").empty())
        GTEST_SKIP() << "No display and no Xvfb: the real window is not tested here.";
    // The filter matches the fixture's suite and not this test, so the inner run cannot start
    // another one.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("PlatformSDLWindowOnDisplay.*", "1024x768x24"));
}
