// Tests of the headless window: its scripted events, its state, quit requests and termination signals.
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformVirtualKeys.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
// The position 100, 50 differs from zero and from the size, so a mix-up of position and size shows
// in the window rectangle.
PlatformWindowParams Params(int32_t width = 640, int32_t height = 480)
{
    PlatformWindowParams params;
    params.title = "Quendral";
    params.x = 100;
    params.y = 50;
    params.width = width;
    params.height = height;
    return params;
}

// Pumps once and takes every waiting message, in their readable form.
std::vector<std::string> Drain(PlatformWindow& window)
{
    std::vector<std::string> taken;
    // HasMessage does the pumping: it moves delivered events into the queue and applies them to
    // the window's state. NextMessage only takes what is queued already, so the loop below does
    // not pump again.
    if (!window.HasMessage())
        return taken;
    PlatformMessage message;
    while (window.NextMessage(message))
        taken.push_back(PlatformDescribeMessage(message));
    return taken;
}

using Texts = std::vector<std::string>;

// Every test starts with a created but still hidden window. If Create fails, the ASSERT in SetUp
// keeps the test body from running.
class PlatformHeadlessWindowTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.Create(Params())); }

    // Created and shown, with the messages of showing taken.
    void ShowAndDrain()
    {
        window.Show(PlatformShowCommand::ShowDefault);
        Drain(window);
    }

    PlatformHeadlessWindow window;
};
} // namespace

// A client size that Create has to turn down, as width and height in pixels.
struct RefusedSize
{
    int32_t width;
    int32_t height;
};

class PlatformHeadlessWindowRefusedSize : public testing::TestWithParam<RefusedSize>
{
};

TEST_P(PlatformHeadlessWindowRefusedSize, CreateShouldRefuseASizeThatIsNotPositive)
{
    // Uses a fresh window, since one that exists already would be refused for that reason instead
    // of for its size.
    PlatformHeadlessWindow window;
    EXPECT_FALSE(window.Create(Params(GetParam().width, GetParam().height)));
    EXPECT_FALSE(window.Exists());
    EXPECT_NE(std::string::npos, window.GetErrorText().find("positive"));
}

// Each case spoils one side only, with zero or a negative value, so both sides must be checked
// separately.
INSTANTIATE_TEST_SUITE_P(Sizes, PlatformHeadlessWindowRefusedSize,
                         testing::Values(RefusedSize{0, 480}, RefusedSize{640, 0}, RefusedSize{-1, 480},
                                         RefusedSize{640, -480}));

TEST_F(PlatformHeadlessWindowTest, ShouldBeCreatedHiddenWithItsTitleSizeAndPosition)
{
    EXPECT_TRUE(window.Exists());
    EXPECT_TRUE(window.IsHeadless());
    EXPECT_TRUE(window.GetErrorText().empty());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(window.IsActive());
    EXPECT_EQ("Quendral", window.GetTitle());
    int32_t width = 0;
    int32_t height = 0;
    window.GetClientSize(width, height);
    EXPECT_EQ(640, width);
    EXPECT_EQ(480, height);
    // Right and bottom are position plus client size: 100 + 640 = 740 and 50 + 480 = 530. The
    // headless window adds no border or caption.
    EXPECT_EQ((PlatformRect{100, 50, 740, 530}), window.GetWindowRect());
    // Creating a window queues no message; the first one comes from showing it.
    EXPECT_TRUE(Drain(window).empty());
}

TEST_F(PlatformHeadlessWindowTest, CreateShouldRefuseASecondWindow)
{
    // The refusal must leave the first window as it was; only the error text changes.
    EXPECT_FALSE(window.Create(Params()));
    EXPECT_NE(std::string::npos, window.GetErrorText().find("exists already"));
    EXPECT_TRUE(window.Exists());
}

// A message is queued when the state changes, not for every call of Show.
TEST_F(PlatformHeadlessWindowTest, ShowingShouldBringTheWindowToTheForegroundOnce)
{
    window.Show(PlatformShowCommand::ShowDefault);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(window.IsActive());
    EXPECT_EQ((Texts{"Activate active"}), Drain(window));
    // What the game's window procedure does on every activation must not start a loop.
    window.Show(PlatformShowCommand::Restore);
    EXPECT_TRUE(Drain(window).empty());
}

TEST_F(PlatformHeadlessWindowTest, MinimisingAndRestoringShouldChangeTheStateAndQueueTheirMessages)
{
    ShowAndDrain();
    window.Show(PlatformShowCommand::Minimise);
    EXPECT_TRUE(window.IsMinimised());
    EXPECT_FALSE(window.IsActive());
    // When minimising, the activation message comes before the size message; restoring gives them
    // the other way round. The size message keeps 640x480 in both directions and does not fall to
    // zero.
    EXPECT_EQ((Texts{"Activate inactive minimised", "Size Minimised 640x480"}), Drain(window));
    window.Show(PlatformShowCommand::Restore);
    EXPECT_FALSE(window.IsMinimised());
    EXPECT_TRUE(window.IsActive());
    EXPECT_EQ((Texts{"Size Restored 640x480", "Activate active"}), Drain(window));
}

TEST_F(PlatformHeadlessWindowTest, HidingShouldLeaveTheForeground)
{
    ShowAndDrain();
    window.Show(PlatformShowCommand::Hide);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(window.IsActive());
    EXPECT_EQ((Texts{"Activate inactive"}), Drain(window));
    // The window is hidden already, so a second Hide changes nothing and queues nothing.
    window.Show(PlatformShowCommand::Hide);
    EXPECT_TRUE(Drain(window).empty());
}

TEST_F(PlatformHeadlessWindowTest, DeliveredEventsShouldArriveInOrderWithTheNextPumpOnly)
{
    window.Deliver(PlatformMessage::Key(PlatformMessageKind::KeyDown, PlatformVK_RETURN));
    window.Deliver(PlatformMessage::Char(U'\r'));
    window.Deliver(PlatformMessage::Key(PlatformMessageKind::KeyUp, PlatformVK_RETURN));
    window.Deliver(PlatformMessage::Close());
    PlatformMessage message;
    // Delivered events wait in a list of their own until a pump. NextMessage does not pump, so it
    // finds nothing here while all four are still counted as undelivered.
    EXPECT_FALSE(window.NextMessage(message));
    EXPECT_EQ(4u, window.GetUndeliveredCount());
    // One pump inside Drain moves all four events at once and keeps their order.
    EXPECT_EQ((Texts{"KeyDown 0x0D", "Char U+000D", "KeyUp 0x0D", "Close"}), Drain(window));
    EXPECT_EQ(0u, window.GetUndeliveredCount());
    EXPECT_FALSE(window.HasMessage());
}

TEST_F(PlatformHeadlessWindowTest, NextMessageShouldLeaveTheMessageAloneWhenNoneWaits)
{
    // The message starts as Close, a value that can be told from an empty one, so that any write
    // by the failing call would show.
    PlatformMessage message = PlatformMessage::Close();
    EXPECT_FALSE(window.NextMessage(message));
    EXPECT_EQ(PlatformMessage::Close(), message);
}

TEST_F(PlatformHeadlessWindowTest, StateShouldFollowDeliveredEventsWhenTheyArrive)
{
    ShowAndDrain();
    window.Deliver(PlatformMessage::Activate(false));
    // Delivering alone does not touch the state. The window turns inactive in the HasMessage call
    // below, when the event is pumped, even before anyone takes the message.
    EXPECT_TRUE(window.IsActive());
    ASSERT_TRUE(window.HasMessage());
    EXPECT_FALSE(window.IsActive());

    window.Deliver(PlatformMessage::Activate(true));
    // Minimising takes the window out of the foreground by itself, although the event just before
    // it activated the window and no deactivation follows.
    window.Deliver(PlatformMessage::Size(PlatformSizeKind::Minimised, 0, 0));
    Drain(window);
    EXPECT_TRUE(window.IsMinimised());
    EXPECT_FALSE(window.IsActive());

    // A Restored event ends the minimised state, activates the window again and sets the client
    // size it carries.
    window.Deliver(PlatformMessage::Size(PlatformSizeKind::Restored, 800, 600));
    Drain(window);
    EXPECT_FALSE(window.IsMinimised());
    EXPECT_TRUE(window.IsActive());
    int32_t width = 0;
    int32_t height = 0;
    window.GetClientSize(width, height);
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
}

TEST_F(PlatformHeadlessWindowTest, MovesAndMouseEventsShouldPlaceTheWindowAndTheCursor)
{
    window.Deliver(PlatformMessage::Moved(10, 20));
    window.Deliver(PlatformMessage::Mouse(PlatformMessageKind::MouseMove, 5, 6));
    Drain(window);
    // A move keeps the size: 10 + 640 = 650 and 20 + 480 = 500.
    EXPECT_EQ((PlatformRect{10, 20, 650, 500}), window.GetWindowRect());
    int32_t x = 0;
    int32_t y = 0;
    window.GetCursorPosition(x, y);
    // Mouse events carry positions inside the window, while the cursor is reported in screen
    // coordinates: 10 + 5 = 15 and 20 + 6 = 26. SetCursorPosition below takes screen coordinates,
    // so its values come back unchanged.
    EXPECT_EQ(15, x);
    EXPECT_EQ(26, y);
    window.SetCursorPosition(330, 260);
    window.GetCursorPosition(x, y);
    EXPECT_EQ(330, x);
    EXPECT_EQ(260, y);
}

TEST_F(PlatformHeadlessWindowTest, RequestQuitShouldQueueQuitAfterWhatIsWaiting)
{
    window.Deliver(PlatformMessage::Close());
    // This pump puts Close into the queue, so that it is waiting before RequestQuit adds Quit
    // behind it.
    ASSERT_TRUE(window.HasMessage());
    window.RequestQuit();
    EXPECT_EQ((Texts{"Close", "Quit"}), Drain(window));
}

TEST_F(PlatformHeadlessWindowTest, PostedMessagesShouldWaitWithoutAPump)
{
    // PostMessage puts the message straight into the queue that NextMessage reads, unlike Deliver,
    // which needs a pump first.
    window.PostMessage(PlatformMessage::Char(U'x'));
    PlatformMessage message;
    ASSERT_TRUE(window.NextMessage(message));
    EXPECT_EQ(PlatformMessage::Char(U'x'), message);
}

TEST_F(PlatformHeadlessWindowTest, DispatchShouldCallTheProcedureAndAnswerItsResult)
{
    std::vector<PlatformMessage> seen;
    // The lambda refers to the local variable seen, which is destroyed before the fixture's
    // window. The procedure is taken off again further down, before that happens.
    window.SetProcedure(
        [&](PlatformWindow& target, const PlatformMessage& message) -> int64_t
        {
            EXPECT_EQ(&window, &target);
            seen.push_back(message);
            return message.kind == PlatformMessageKind::Close
                       ? 1
                       : PlatformWindow::DefaultProcedure(target, message);
        });
    // The procedure answers 1 for Close, which differs from the 0 of the default procedure, so the
    // result is seen to pass through Dispatch.
    EXPECT_EQ(1, window.Dispatch(PlatformMessage::Close()));
    EXPECT_EQ(0, window.Dispatch(PlatformMessage::Char(U'a')));
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(PlatformMessage::Char(U'a'), seen[1]);
    // A Close handled by the procedure leaves the window alone.
    EXPECT_TRUE(window.Exists());

    // Without a procedure Dispatch still works and answers 0; the count of seen messages stays at
    // 2 because the old lambda is no longer called.
    window.SetProcedure(nullptr);
    EXPECT_EQ(0, window.Dispatch(PlatformMessage::Close()));
    EXPECT_EQ(2u, seen.size());
}

// ShowCursor changes a counter and answers its new value, like the Win32 function. From 0, two
// hides lead to -2, so one show gives -1 and the cursor stays hidden; only the second show, back
// at 0, brings it back.
TEST_F(PlatformHeadlessWindowTest, TheCursorShouldBeShownWhileItsCountIsNotNegative)
{
    EXPECT_TRUE(window.IsCursorShown());
    EXPECT_EQ(-1, window.ShowCursor(false));
    EXPECT_FALSE(window.IsCursorShown());
    EXPECT_EQ(-2, window.ShowCursor(false));
    EXPECT_EQ(-1, window.ShowCursor(true));
    EXPECT_FALSE(window.IsCursorShown());
    EXPECT_EQ(0, window.ShowCursor(true));
    EXPECT_TRUE(window.IsCursorShown());
    EXPECT_EQ(1, window.ShowCursor(true));
    EXPECT_TRUE(window.IsCursorShown());
}

TEST_F(PlatformHeadlessWindowTest, SetTitleShouldReplaceTheTitle)
{
    window.SetTitle("Closing");
    EXPECT_EQ("Closing", window.GetTitle());
}

TEST(PlatformHeadlessWindow, ShowingAWindowThatWasNotCreatedShouldDoNothing)
{
    PlatformHeadlessWindow window;
    // Show must check that the window exists: neither the state changes nor is a message queued.
    window.Show(PlatformShowCommand::ShowDefault);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(window.HasMessage());
}

class PlatformHeadlessWindowSignal : public testing::TestWithParam<int>
{
};

TEST_P(PlatformHeadlessWindowSignal, ShouldBecomeAQuitMessageAfterTheEventsDeliveredBeforeIt)
{
    PlatformHeadlessWindow window;
    ASSERT_TRUE(window.Create(Params()));
    window.Deliver(PlatformMessage::Key(PlatformMessageKind::KeyDown, 'A'));
    // std::raise runs the handler before it returns. The window must have taken over the signal by
    // then, or the default action would end the test program.
    ASSERT_EQ(0, std::raise(GetParam()));
    // The signal becomes a message in the pump, behind the events delivered before it; 0x41 is the
    // code of 'A'.
    EXPECT_EQ((Texts{"KeyDown 0x41", "Quit"}), Drain(window));
    // The signal was taken: it gives one Quit only.
    EXPECT_FALSE(window.HasMessage());
}

INSTANTIATE_TEST_SUITE_P(Signals, PlatformHeadlessWindowSignal, testing::Values(SIGTERM, SIGINT));

namespace
{
// volatile std::sig_atomic_t is a type that a signal handler may write without undefined
// behaviour.
volatile std::sig_atomic_t g_testHandlerCalls = 0;
extern "C" void CountingHandler(int)
{
    g_testHandlerCalls = g_testHandlerCalls + 1;
}
} // namespace

TEST(PlatformHeadlessWindow, ShouldPutThePreviousSignalHandlerBackWhenTheLastWindowIsGone)
{
    // Has to be installed before the first window exists, because the windows put back the handler
    // they found. The one from before the test is kept and set again at the end.
    const auto previous = std::signal(SIGTERM, CountingHandler);
    {
        PlatformHeadlessWindow first;
        {
            // The second window goes while the first still lives, so its destructor must not give
            // the signal back yet.
            PlatformHeadlessWindow second;
        }
        // The first window still takes the signal.
        ASSERT_EQ(0, std::raise(SIGTERM));
        // Zero calls mean that the window's own handler took the signal. Neither window was
        // created with Create, so constructing one is enough for that.
        EXPECT_EQ(0, g_testHandlerCalls);
        EXPECT_TRUE(first.HasMessage());
    }
    // Both windows are gone, so this signal must reach CountingHandler and raise the count to 1.
    ASSERT_EQ(0, std::raise(SIGTERM));
    EXPECT_EQ(1, g_testHandlerCalls);
    std::signal(SIGTERM, previous);
}

TEST(PlatformHeadlessWindow, ASignalThatAnEarlierWindowNeverTookShouldNotQuitALaterOne)
{
    {
        PlatformHeadlessWindow earlier;
        // No pump follows, so the signal is still pending when this window is destroyed. It has to
        // be dropped by then, or the next window would start with a Quit.
        ASSERT_EQ(0, std::raise(SIGTERM));
    }
    PlatformHeadlessWindow later;
    EXPECT_FALSE(later.HasMessage());
}
