// Tests of the choice between the real and the headless services, and of real boxes without a display.
#include "platform/PlatformWindowFactory.h"
#include "platform/PlatformHeadlessMessageBox.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformSDLMessageBox.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlatformWindowFactory, TheHeadlessChoiceShouldGiveTheHeadlessWindowWithoutANotice)
{
    std::string notice;
    // The writer appends, so a notice sent at any point during creation would leave the string
    // non-empty.
    const auto window = PlatformCreateWindowService(PlatformBackendChoice::Headless,
                                                    [&](const std::string& text) { notice += text; });
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsHeadless());
    EXPECT_NE(nullptr, dynamic_cast<PlatformHeadlessWindow*>(window.get()));
    EXPECT_TRUE(notice.empty());
}

// Video drivers under which SDL reaches no display: one that shows nothing, one that is not there.
class PlatformWindowFactoryWithoutDisplay : public testing::TestWithParam<const char*>
{
protected:
    // The driver has to be set before the test body makes a service or probes the display, because
    // SDL picks its driver from this variable when video starts.
    void SetUp() override { environment.Set("SDL_VIDEODRIVER", GetParam()); }
    ScopedEnvironment environment;
};

TEST_P(PlatformWindowFactoryWithoutDisplay, TheAutomaticChoiceShouldFallBackToHeadlessAndSaySo)
{
    std::string notice;
    const auto window = PlatformCreateWindowService(PlatformBackendChoice::Automatic,
                                                    [&](const std::string& text) { notice += text; });
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsHeadless());
    // A position of 0 means the notice starts with this prefix; the whole notice is printed if the
    // check fails.
    EXPECT_EQ(0u, notice.find("No display: ")) << notice;
    EXPECT_NE(std::string::npos, notice.find("Running headless.\n")) << notice;
}

TEST_P(PlatformWindowFactoryWithoutDisplay, TheDisplayProbeShouldTellWhy)
{
    std::string reason;
    EXPECT_FALSE(PlatformDisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());
    // The reason is optional: the probe must give the same answer when the caller passes no
    // string.
    EXPECT_FALSE(PlatformDisplayAvailable());
}

TEST_P(PlatformWindowFactoryWithoutDisplay, ARealWindowShouldFailToCreateAndTellWhy)
{
    // The real choice does not fall back: a service comes back even without a display, and the
    // failure shows only at Create. The empty writer means no notice can be received here.
    const auto window = PlatformCreateWindowService(PlatformBackendChoice::Real, PlatformTextWriter());
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->IsHeadless());
    PlatformWindowParams params;
    EXPECT_FALSE(window->Create(params));
    EXPECT_FALSE(window->Exists());
    // The error text carries the same prefix as the notice of the automatic choice.
    EXPECT_EQ(0u, window->GetErrorText().find("No display: ")) << window->GetErrorText();
    // A window that was never made still pumps, shows and answers without failing.
    window->Show(PlatformShowCommand::ShowDefault);
    EXPECT_FALSE(window->IsActive());
    window->RequestQuit();
    // A quit request must count as a waiting message even though no window exists to receive it.
    ASSERT_TRUE(window->HasMessage());
}

TEST_P(PlatformWindowFactoryWithoutDisplay, TheAutomaticMessageBoxShouldBeHeadless)
{
    std::string written;
    const auto box = PlatformCreateMessageBoxService(PlatformBackendChoice::Automatic,
                                                     [&](const std::string& text) { written += text; });
    ASSERT_NE(nullptr, dynamic_cast<PlatformHeadlessMessageBox*>(box.get()));
    // Nobody can answer, so the call must return by itself, here with false, and leave the
    // question in the written text.
    EXPECT_FALSE(box->AskYesNo("Title", "Question", PlatformMessageBoxIcon::Question, true));
    EXPECT_NE(std::string::npos, written.find("Question\n")) << written;
}

// Each case above runs once per driver. SDL starts "dummy" without an error, so a probe that
// looked only for a failed start would take it for a display; "nosuchdriver" makes the start
// itself fail.
INSTANTIATE_TEST_SUITE_P(Drivers, PlatformWindowFactoryWithoutDisplay,
                         testing::Values("dummy", "nosuchdriver"));

TEST(PlatformWindowFactory, TheRealMessageBoxChoiceShouldGiveTheRealBox)
{
    const auto box = PlatformCreateMessageBoxService(PlatformBackendChoice::Real, PlatformTextWriter());
    // Only the type is checked and no box is shown, so this case needs no display.
    EXPECT_NE(nullptr, dynamic_cast<PlatformSDLMessageBox*>(box.get()));
}

TEST(PlatformSDLMessageBox, WithoutADisplayShouldWriteTheBoxWithTheReasonAndAnswerItsDefault)
{
    ScopedEnvironment environment;
    // Both variables are removed because SDL could reach a display through either X11 or Wayland.
    environment.Unset("DISPLAY");
    environment.Unset("WAYLAND_DISPLAY");
    std::string written;
    PlatformSDLMessageBox box([&](const std::string& text) { written += text; });
    PlatformMessageBoxRequest request;
    request.title = "Quendral";
    request.text = "Reason: none";
    request.icon = PlatformMessageBoxIcon::Error;
    request.buttons = PlatformMessageBoxButtons::RetryCancel;
    // The index counts from 0 over the buttons in order: Retry is 0 and Cancel is 1, so the
    // default answer expected below is Cancel.
    request.defaultButton = 1;
    EXPECT_EQ(PlatformMessageBoxAnswer::Cancel, box.Show(request));
    // The reason comes first, at position 0, and the box's own text and the answer given follow
    // it.
    EXPECT_EQ(0u, written.find("(The message box could not be shown: ")) << written;
    EXPECT_NE(std::string::npos,
              written.find("Reason: none\n--- buttons: Retry, Cancel; answered: Cancel ---"))
        << written;
}
