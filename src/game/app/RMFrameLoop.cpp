// RMFrameLoop: the passes of the main loop, the frame they make and the window procedure.
#include "game/app/RMFrameLoop.h"

#include "game/app/RMApp.h"
#include "game/app/RMAppFrameLoopHost.h"
#include "game/app/RMFrameLoopHost.h"
#include "game/app/RMFramePacer.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessEventScript.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"

#include <cstdlib>
#include <limits>

namespace
{
// Where the profiler's reports go, beside the program's folder.
constexpr const char* StatsFolder = "..\\stats\\";

// Takes and dispatches every waiting message; a Quit message ends the loop.
void DrainMessages(RMFrameLoopHost& host, PlatformWindow& window)
{
    // The caller has already seen a waiting message, so the first take comes before the test. If
    // taking fails, the kind is not read; a Quit message is not dispatched, and later messages
    // stay in the queue.
    do
    {
        PlatformMessage message;
        if (!window.NextMessage(message) || message.kind == PlatformMessageKind::Quit)
        {
            host.RequestQuit();
            return;
        }
        window.Dispatch(message);
    } while (window.HasMessage());
}

// The elapsed time was read before the clock restarts here, so the time spent in think and draw
// counts towards the next frame.
void MakeFrame(RMFrameLoopHost& host, double elapsedMs)
{
    VX5Profiler& profiler = host.GetProfiler();
    profiler.NextFrame();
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
    // Keeps the time spent before the loop out of the first frame.
    host.RestartFrameClock();
    while (!host.IsQuitRequested())
    {
        host.CheckWindowFocus();
        const bool active = host.IsWindowActive();
        PlatformWindow& window = host.GetWindow();
        if (window.HasMessage())
        {
            DrainMessages(host, window);
            // Returns to the loop's condition, so a quit raised while draining stops the loop
            // before another frame.
            continue;
        }
        if (!active && !host.IsDebugEnabled() && !host.IsLoadingSceneRunning())
        {
            host.RestartFrameClock();
            continue;
        }
        const double elapsedMs = host.GetFrameClockMs();
        // When no frame is due the clock keeps running, so the elapsed time grows from pass to
        // pass until the pacer accepts it.
        if (host.GetFramePacer().IsFrameDue(elapsedMs))
            MakeFrame(host, elapsedMs);
    }
    // Reached only by a normal quit; an exception from a pass skips the reports.
    host.GetProfiler().WriteReports(StatsFolder);
    return 0;
}

int64_t GameWindowProc(RMFrameLoopHost* host, PlatformWindow& window, const PlatformMessage& message)
{
    if (host == nullptr)
        return PlatformWindow::DefaultProcedure(window, message);
    const int64_t handled = host->HandleInputMessage(message);
    // Zero is a valid answer from input, so only negative values go on to the switch.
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
        // Answering here keeps the message from the default procedure, so the window remains until
        // the loop has ended.
        return 1;
    case PlatformMessageKind::SysKeyDown:
    case PlatformMessageKind::SysKeyUp:
        return 1;
    default:
        break;
    }
    return PlatformWindow::DefaultProcedure(window, message);
}

bool RMReadFrameCount(const std::string& text, uint64_t& frames)
{
    if (text.empty())
        return false;
    uint64_t count = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so the count cannot wrap. With 1844674407370955161 read so
        // far, a further 5 gives the 64-bit maximum and passes; a further 6 lowers the bound to
        // 1844674407370955160 and is refused.
        if (count > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        count = count * 10 + digit;
    }
    frames = count;
    return true;
}

// Prepares the host from the environment, then hands over to the loop above. Both variables count
// only on a headless window, and a bad value is reported without stopping the run.
int32_t RunFrameLoop()
{
    if (g_application == nullptr)
        VX5_THROW(VX5Exception, L"The frame loop needs the application, and there is none.");
    RMAppFrameLoopHost host(*g_application);
    const char* frames = std::getenv(RMHeadlessFramesVariable);
    if (frames != nullptr && host.GetWindow().IsHeadless())
    {
        uint64_t limit = 0;
        if (RMReadFrameCount(frames, limit))
            host.SetFrameLimit(limit);
        else
            PlatformDebugOutput(std::string(RMHeadlessFramesVariable) +
                                " is not a whole number of frames (\"" + frames +
                                "\"): the run goes on until it is asked to quit.\n");
    }
    const char* events = std::getenv(RMHeadlessEventsVariable);
    if (events != nullptr && host.GetWindow().IsHeadless())
    {
        auto script = std::make_unique<PlatformHeadlessEventScript>();
        std::string error;
        if (script->Load(events, error))
            host.SetEventScript(std::move(script));
        else
            PlatformDebugOutput(std::string(RMHeadlessEventsVariable) + ": " + error + "\n");
    }
    host.SetStateReport(RMStateReport::FromEnvironment());
    return RunFrameLoop(host);
}

int64_t GameWindowProc(PlatformWindow& window, const PlatformMessage& message)
{
    if (g_application == nullptr)
        return GameWindowProc(nullptr, window, message);
    // A new host is made for each message over the same application; the frame limit, event script
    // and state report are set only on the loop's own host.
    RMAppFrameLoopHost host(*g_application);
    return GameWindowProc(&host, window, message);
}
