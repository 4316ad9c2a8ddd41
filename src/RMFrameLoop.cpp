// RMFrameLoop: the passes of the main loop, the frame they make and the window procedure.
#include "RMFrameLoop.h"

#include "RMFrameLoopHost.h"
#include "RMFramePacer.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformWindow.h"
#include "vx5/VX5Profiler.h"

namespace
{
// Where the profiler's reports go, beside the program's folder.
constexpr const char* StatsFolder = "..\\stats\\";

// Takes and dispatches every waiting message; a Quit message ends the loop.
void DrainMessages(RMFrameLoopHost& host, PlatformWindow& window)
{
    do
    {
        // The caller has already seen a waiting message, so the first take has one to fetch. A
        // failed take is treated like Quit: the rest of the queue stays undispatched and the loop
        // ends at its next test.
        PlatformMessage message;
        if (!window.NextMessage(message) || message.kind == PlatformMessageKind::Quit)
        {
            host.RequestQuit();
            return;
        }
        window.Dispatch(message);
    } while (window.HasMessage());
}

void MakeFrame(RMFrameLoopHost& host, double elapsedMs)
{
    VX5Profiler& profiler = host.GetProfiler();
    profiler.NextFrame();
    // Restarted before the work, so the time spent in Think and Draw counts towards the next
    // frame's elapsed time.
    host.RestartFrameClock();
    const float frameMs = host.GetFramePacer().TakeFrameTime(elapsedMs);
    profiler.BeginSection("think", __LINE__);
    host.Think(frameMs);
    profiler.EndSection();
    profiler.BeginSection("draw", __LINE__);
    host.Draw(frameMs);
    profiler.EndSection();
}
} // namespace

int32_t RunFrameLoop(RMFrameLoopHost& host)
{
    host.RestartFrameClock();
    while (!host.IsQuitRequested())
    {
        host.CheckWindowFocus();
        const bool active = host.IsWindowActive();
        PlatformWindow& window = host.GetWindow();
        if (window.HasMessage())
        {
            DrainMessages(host, window);
            // Starts the pass again, so a quit request or a change of focus caused by a message is
            // seen before a frame is made.
            continue;
        }
        if (!active && !host.IsDebugEnabled() && !host.IsLoadingSceneRunning())
        {
            // Keeps the idle time off the clock; otherwise the first frame after the pause would
            // get all of it as elapsed time.
            host.RestartFrameClock();
            continue;
        }
        const double elapsedMs = host.GetFrameClockMs();
        if (host.GetFramePacer().IsFrameDue(elapsedMs))
            MakeFrame(host, elapsedMs);
    }
    host.GetProfiler().WriteReports(StatsFolder);
    return 0;
}

int64_t GameWindowProc(RMFrameLoopHost* host, PlatformWindow& window, const PlatformMessage& message)
{
    if (host == nullptr)
        return PlatformWindow::DefaultProcedure(window, message);
    // A negative answer means the message is still open; zero or more is the final result and
    // skips the switch.
    const int64_t handled = host->HandleInputMessage(message);
    if (handled >= 0)
        return handled;
    switch (message.kind)
    {
    case PlatformMessageKind::WindowPosChanged:
        host->StoreWindowPosition(message.x, message.y);
        break;
    case PlatformMessageKind::Activate:
        if (message.active)
            window.Show(PlatformShowCommand::Restore);
        break;
    case PlatformMessageKind::Close:
        host->RequestQuit();
        // Returning here keeps the message from the default procedure; the loop ends when it next
        // tests the quit request.
        return 1;
    case PlatformMessageKind::SysKeyDown:
    case PlatformMessageKind::SysKeyUp:
        return 1;
    default:
        break;
    }
    return PlatformWindow::DefaultProcedure(window, message);
}
