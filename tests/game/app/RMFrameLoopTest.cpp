// Tests of the frame loop and the game window's procedure, over a headless window, a fake clock and a
// scripted host.
#include "game/app/RMFrameLoop.h"

#include "game/app/RMFrameLoopHost.h"
#include "game/app/RMFramePacer.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformVirtualKeys.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "vx5/Core/VX5Clock.h"
#include "vx5/VX5Profiler.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Plays scripts of passes through RunFrameLoop and checks which passes make a frame, and with what
// frame time. ScriptedHost is the loop's host and its recorder: CheckWindowFocus opens a pass by
// adding NoFrame to made, then moves the fake clock and delivers the messages, and Think
// overwrites that entry if a frame comes. Play puts a pass in front to take the window's
// activation, and an empty script leads to a quit message, whose pass MadeByScript drops before
// the comparison. The window procedure is tested by direct calls on the same host. NoFrame is
// negative because a paused frame really has the time 0.
constexpr float NoFrame = -1.0f;
// The fixed time, in milliseconds, of a slow or single-step frame, however much time has really
// passed.
constexpr float Step = 33.33f;

// One pass of a script: what happens before the pass looks at the window, and what it must make.
struct Pass
{
    // Within a pass the time moves first, then the messages are delivered, then the toggle runs.
    // All of it happens before the loop decides on a frame.
    uint32_t advanceMs = 0;
    std::vector<PlatformMessage> deliver;
    float frameMs = NoFrame; // the frame time of the frame the pass makes; NoFrame for none
    std::function<void(RMFramePacer&)> toggle;
};

Pass Wait(uint32_t advanceMs, float frameMs = NoFrame)
{
    return Pass{advanceMs, {}, frameMs, {}};
}

// Expects no frame, whatever the time: a pass that finds messages takes them and leaves the frame
// to a later pass.
Pass Deliver(std::vector<PlatformMessage> messages, uint32_t advanceMs = 0)
{
    return Pass{advanceMs, std::move(messages), NoFrame, {}};
}

Pass Toggle(std::function<void(RMFramePacer&)> toggle, uint32_t advanceMs, float frameMs = NoFrame)
{
    return Pass{advanceMs, {}, frameMs, std::move(toggle)};
}

// The application of a test: a headless window with the game's procedure, a frame clock over a
// fake time source, and passes played from a script. The script's time passes at the start of
// each pass; when the script is done, the system asks the program to quit.
class ScriptedHost final : public RMFrameLoopHost
{
public:
    // Both clocks read the fake time source, which must therefore stay declared before them, so
    // that it is built first and destroyed last.
    ScriptedHost() : frameClock(time), profiler(time)
    {
        PlatformWindowParams params;
        params.title = "Quendral";
        window.Create(params);
        window.SetProcedure([this](PlatformWindow& w, const PlatformMessage& m)
                            { return GameWindowProc(this, w, m); });
        window.Show(PlatformShowCommand::ShowDefault);
    }

    bool IsQuitRequested() const override { return quit; }
    void RequestQuit() override { quit = true; }
    PlatformWindow& GetWindow() override { return window; }
    void CheckWindowFocus() override
    {
        // One entry for each pass, counted as without a frame until Think says otherwise.
        made.push_back(NoFrame);
        if (script.empty())
        {
            // The script is over. The loop takes this message in the same pass, and the return
            // keeps front() from being called on an empty queue.
            window.Deliver(PlatformMessage::Quit());
            return;
        }
        const Pass& pass = script.front();
        time.Advance(pass.advanceMs);
        for (const PlatformMessage& message : pass.deliver)
            window.Deliver(message);
        if (pass.toggle)
            pass.toggle(pacer);
        // Must come last: pass refers to the front element and would dangle once that is removed.
        script.pop_front();
    }
    bool IsWindowActive() override { return window.IsActive(); }
    bool IsDebugEnabled() const override { return debug; }
    bool IsLoadingSceneRunning() const override { return loading; }
    void RestartFrameClock() override { frameClock.Start(); }
    double GetFrameClockMs() override { return frameClock.GetSeconds() * 1000.0; }
    RMFramePacer& GetFramePacer() override { return pacer; }
    VX5Profiler& GetProfiler() override { return profiler; }
    void Think(float frameMs) override
    {
        // Thrown before anything is recorded, so the pass keeps NoFrame and the count does not
        // rise.
        if (thinkFails)
            throw std::runtime_error("the think pass failed");
        // There is always an entry to overwrite here, as the loop calls CheckWindowFocus earlier
        // in the pass.
        made.back() = frameMs;
        ++thinks;
    }
    void Draw(float frameMs) override
    {
        EXPECT_EQ(frameMs, made.back()) << "think and draw get the same frame time";
        ++draws;
    }
    int64_t HandleInputMessage(const PlatformMessage& message) override
    {
        offered.push_back(message.kind);
        // An answer of -1 leaves the message to the window procedure. Any other answer, here 5 for
        // a press of the chosen key, is returned as the procedure's own.
        return message.kind == PlatformMessageKind::KeyDown && message.virtualKey == inputKey ? 5 : -1;
    }
    void StoreWindowPosition(int32_t x, int32_t y) override { stored.push_back({x, y}); }

    // Plays the passes and answers the loop's answer; afterwards made has one entry per pass.
    int32_t Play(std::vector<Pass> passes)
    {
        // Showing the window queued its activation: let it be taken before the script starts.
        Pass first = Deliver({});
        // An empty pass for the queued activation. Without it the first pass of each script would
        // find a message and make no frame.
        passes.insert(passes.begin(), first);
        script.assign(passes.begin(), passes.end());
        expected.clear();
        // Taken from the list with the added pass, so expected lines up with made entry by entry.
        for (const Pass& pass : passes)
            expected.push_back(pass.frameMs);
        return RunFrameLoop(*this);
    }

    PlatformFakeClock time;
    VX5Clock frameClock;
    VX5Profiler profiler;
    RMFramePacer pacer;
    PlatformHeadlessWindow window;
    bool quit = false;
    bool debug = false;
    bool loading = false;
    bool thinkFails = false;
    uint32_t inputKey = 0; // a key that input takes
    std::deque<Pass> script;
    std::vector<float> expected;
    std::vector<float> made;
    std::vector<PlatformMessageKind> offered;
    std::vector<std::pair<int32_t, int32_t>> stored;
    int32_t thinks = 0;
    int32_t draws = 0;
};

// The frames the passes of the script made, without the last pass, which takes the quit request.
std::vector<float> MadeByScript(const ScriptedHost& host)
{
    std::vector<float> made = host.made;
    // A loop that never made a pass leaves the list empty, and pop_back on an empty vector is
    // undefined.
    if (!made.empty())
        made.pop_back();
    return made;
}

void SetMode(RMFramePacer& pacer, int32_t mode)
{
    pacer.SetFrameMode(mode);
}

struct LoopCase
{
    const char* name;
    // Puts the host into its starting state. Null means normal speed, with neither debugging nor a
    // loading scene.
    std::function<void(ScriptedHost&)> setUp;
    std::vector<Pass> passes;
};

// In the background row 5000 and 30 ms go by without a frame, and each such pass restarts the
// clock, so 17 ms after the return give a frame of 17 and not 5047. Both constants must stay above
// LoopCases, which copies them at start-up.
const PlatformMessage Inactive = PlatformMessage::Activate(false);
const PlatformMessage Active = PlatformMessage::Activate(true);

// The times add up until a frame is due. At normal speed 10 ms make none and 10 more make one of
// 20; then 16 are too few and 17 enough. A stall of 500 is cut to 200. Slow frames wait longer:
// 100 ms make none and 101 make one, always of the fixed step. Fast mode cuts first and multiplies
// afterwards: 20 gives 80, and 500 gives 200 times 4, which is 800. A pass with messages makes no
// frame but keeps its time, so 50 ms spent on a key show up in the next pass.
const LoopCase LoopCases[] = {
    {"NormalFramesWaitForTheThreshold", nullptr, {Wait(10), Wait(10, 20.0f), Wait(16), Wait(1, 17.0f)}},
    {"NormalFrameAfterALongStallIsCapped", nullptr, {Wait(500, 200.0f), Wait(30, 30.0f)}},
    {"SlowFramesAreFixed",
     [](ScriptedHost& h) { h.pacer.ToggleSlowTime(); },
     {Wait(50), Wait(50), Wait(1, Step), Wait(300, Step)}},
    {"FastFramesQuadruple",
     [](ScriptedHost& h) { h.pacer.SetFrameMode(RMFramePacer::ModeFast); },
     {Wait(20, 80.0f), Wait(500, 800.0f)}},
    {"PausedFramesAreDrawnWithoutTime",
     [](ScriptedHost& h) { h.pacer.TogglePauseTime(); },
     {Wait(20, 0.0f), Wait(20, 0.0f)}},
    {"StepWhilePausedMakesOneFixedFrame",
     [](ScriptedHost& h) { h.pacer.TogglePauseTime(); },
     {Wait(20, 0.0f), Toggle([](RMFramePacer& p) { p.StepTime(); }, 20, Step), Wait(20, 0.0f)}},
    {"StepInNormalSpeedPausesAfterOneFixedFrame",
     nullptr,
     {Wait(20, 20.0f), Toggle([](RMFramePacer& p) { p.StepTime(); }, 20, Step), Wait(20, 0.0f)}},
    {"CancelledStepIsTakenByTheNextNormalFrame",
     nullptr,
     {Toggle(
          [](RMFramePacer& p)
          {
              // The step pauses and stays pending, and the toggle then ends the pause. The next
              // frame is at normal speed yet still uses up the step, so it gets the fixed time,
              // and the one after it gets its real 20 ms.
              p.StepTime();
              p.TogglePauseTime();
          },
          20, Step),
      Wait(20, 20.0f)}},
    {"PauseWhileSlowThenPauseAgainIsNormal",
     [](ScriptedHost& h) { h.pacer.ToggleSlowTime(); },
     {Toggle([](RMFramePacer& p) { p.TogglePauseTime(); }, 20, 0.0f),
      Toggle([](RMFramePacer& p) { p.TogglePauseTime(); }, 20, 20.0f)}},
    {"ModeSetDuringAPassCountsForItsFrame",
     nullptr,
     {Toggle([](RMFramePacer& p) { SetMode(p, RMFramePacer::ModeFast); }, 20, 80.0f)}},
    {"MessagesMakeNoFrameAndKeepTheClock",
     nullptr,
     {Deliver({PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x41)}, 50), Wait(0, 50.0f)}},
    {"BackgroundRestartsTheClockAndMakesNoFrame",
     nullptr,
     {Deliver({Inactive}), Wait(5000), Wait(30), Deliver({Active}), Wait(17, 17.0f)}},
    {"MinimisedWindowMakesNoFrame",
     nullptr,
     {Deliver({PlatformMessage::Size(PlatformSizeKind::Minimised, 640, 480)}), Wait(100), Wait(100)}},
    {"LoadingSceneKeepsFramesGoingInTheBackground",
     [](ScriptedHost& h) { h.loading = true; },
     {Deliver({Inactive}), Wait(20, 20.0f), Wait(500, 200.0f)}},
    {"DebuggingKeepsFramesGoingInTheBackground",
     [](ScriptedHost& h) { h.debug = true; },
     {Deliver({Inactive}), Wait(20, 20.0f)}},
};
} // namespace

class RMFrameLoopPasses : public testing::TestWithParam<LoopCase>
{
};

TEST_P(RMFrameLoopPasses, ShouldMakeTheFramesOfTheScript)
{
    ScriptedHost host;
    if (GetParam().setUp)
        GetParam().setUp(host);
    EXPECT_EQ(host.Play(GetParam().passes), 0);
    // The times are compared exactly, and a frame made in the wrong pass fails even if the number
    // of frames is right.
    EXPECT_EQ(MadeByScript(host), host.expected);
    EXPECT_TRUE(host.quit);
    // Each think pass must be followed by one draw pass, also in frames that carry no time.
    EXPECT_EQ(host.thinks, host.draws);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RMFrameLoopPasses, testing::ValuesIn(LoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMFrameLoop, ShouldMakeNoPassWhenQuitIsRequestedBeforeTheFirst)
{
    ScriptedHost host;
    host.quit = true;
    EXPECT_EQ(host.Play({Wait(100, 100.0f)}), 0);
    // Not even the pass added by Play has run: the flag is looked at before the first pass, not
    // only after it.
    EXPECT_TRUE(host.made.empty());
    EXPECT_EQ(host.thinks, 0);
}

TEST(RMFrameLoop, ShouldEndAfterThePassThatTookTheCloseBox)
{
    ScriptedHost host;
    // The close arrives with 30 ms on the clock, enough for a frame, but its pass only takes the
    // message. The pass that would have made a frame of 60 is never played.
    host.Play({Wait(20, 20.0f), Deliver({PlatformMessage::Close()}, 30), Wait(30, 60.0f)});
    // The script's third pass never runs: the pass of the close box was the last.
    EXPECT_EQ(host.made, (std::vector<float>{NoFrame, 20.0f, NoFrame}));
    // The close box only asks for the end of the run and does not destroy the window.
    EXPECT_TRUE(host.window.Exists());
}

TEST(RMFrameLoop, ShouldStopTakingMessagesAtAQuitMessage)
{
    ScriptedHost host;
    host.Play({Deliver({PlatformMessage::Quit(), PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x41)})});
    // The pass for the activation and the pass that met the quit message.
    EXPECT_EQ(host.made.size(), 2u);
    // The key after the quit message stays in the queue, undispatched.
    EXPECT_EQ(host.offered, (std::vector<PlatformMessageKind>{PlatformMessageKind::Activate}));
}

TEST(RMFrameLoop, ShouldEndWhenThePassesSetTheQuitFlag)
{
    ScriptedHost host;
    // The lambda needs the host, so this script is built here and cannot be a row of the table.
    std::vector<Pass> passes = {Wait(20, 20.0f),
                                Toggle([&host](RMFramePacer&) { host.RequestQuit(); }, 20, 20.0f)};
    host.Play(passes);
    // The pass that set the flag still made its frame; no pass followed it.
    EXPECT_EQ(host.made, (std::vector<float>{NoFrame, 20.0f, 20.0f}));
}

TEST(RMFrameLoop, ShouldRecordThinkAndDrawInEachProfiledFrameAndWriteTheReportsBesideTheProgram)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "stats");
    std::filesystem::create_directories(folder.Path() / "program");
    // The reports are looked for in the stats folder next to the current one, so both folders are
    // made first and the program's becomes the current one.
    const ScopedCurrentFolder current(folder.Path() / "program");

    ScriptedHost host;
    host.profiler.SetEnabled(true);
    host.Play({Wait(20, 20.0f), Wait(20, 20.0f), Wait(20, 20.0f)});

    // The first boundary starts the recording; the frames after it hold both passes.
    const auto& frames = host.profiler.GetRoot().children;
    // Asserted before the loop: with no frames recorded, the checks inside it would pass without
    // testing anything.
    ASSERT_EQ(frames.size(), 3u);
    for (const VX5ProfilerSection& frame : frames)
    {
        ASSERT_EQ(frame.children.size(), 2u);
        EXPECT_EQ(frame.children.front().name, "think");
        EXPECT_EQ(frame.children.back().name, "draw");
    }
    EXPECT_EQ(host.profiler.GetFrameNumber(), 3u);
    int32_t reports = 0;
    // Each comparison adds 0 or 1, so files with other endings do not change the count.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "stats"))
        reports += entry.path().string().ends_with("_timing.xml") ||
                   entry.path().string().ends_with("_counters.csv");
    EXPECT_EQ(reports, 2);
}

TEST(RMFrameLoop, ShouldCountFramesWithTheProfilerOff)
{
    ScriptedHost host;
    host.Play({Wait(20, 20.0f), Wait(20, 20.0f)});
    // The frame number rises even when nothing is recorded, so frames can be counted without the
    // cost of profiling.
    EXPECT_EQ(host.profiler.GetFrameNumber(), 2u);
    EXPECT_TRUE(host.profiler.GetRoot().children.empty());
}

TEST(RMFrameLoop, ShouldLetAnErrorOfAPassLeaveTheLoop)
{
    ScriptedHost host;
    host.thinkFails = true;
    // 20 ms are enough for a frame. With a shorter wait Think would not be called and nothing
    // would be thrown.
    EXPECT_THROW(host.Play({Wait(20)}), std::runtime_error);
    EXPECT_EQ(host.draws, 0);
}

namespace
{
struct ProcCase
{
    const char* name;
    PlatformMessage message;
    // 1 means the procedure took the message itself, 0 that it went the default way, and 5 is the
    // answer of the scripted input.
    int64_t answer;
    bool quit;
};

// Key 0x42 is the one the test gives to the input, so its answer comes through, while 0x43 is
// taken by nobody and ends as the default 0. System keys are answered with 1, so the default
// handling never sees them.
const ProcCase ProcCases[] = {
    {"CloseBoxRequestsQuit", PlatformMessage::Close(), 1, false},
    {"AltF4IsSwallowed", PlatformMessage::Key(PlatformMessageKind::SysKeyDown, PlatformVK_F4), 1, false},
    {"SystemKeyUpIsSwallowed", PlatformMessage::Key(PlatformMessageKind::SysKeyUp, PlatformVK_MENU), 1,
     false},
    {"KeyInputTakesAnswersInputsAnswer", PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x42), 5, false},
    {"KeyNobodyTakesIsDefault", PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x43), 0, false},
    {"QuitMessageIsDefault", PlatformMessage::Quit(), 0, false},
    {"DeactivationIsDefault", PlatformMessage::Activate(false), 0, false},
};
} // namespace

class RMGameWindowProc : public testing::TestWithParam<ProcCase>
{
};

TEST_P(RMGameWindowProc, ShouldAnswerAsTheGameWindowDoes)
{
    ScriptedHost host;
    host.inputKey = 0x42;
    const ProcCase& c = GetParam();
    // Called directly, without the queue. The activation queued by showing the window is therefore
    // never dispatched, and offered holds this one message.
    EXPECT_EQ(GameWindowProc(&host, host.window, c.message), c.answer);
    // Only the close box sets the flag here. A quit message passed to the procedure does not, as
    // the loop itself watches for that one.
    EXPECT_EQ(host.quit, c.message.kind == PlatformMessageKind::Close);
    // The input is offered the message first, even one that the procedure goes on to swallow.
    EXPECT_EQ(host.offered, (std::vector<PlatformMessageKind>{c.message.kind}));
    EXPECT_TRUE(host.window.Exists());
}

INSTANTIATE_TEST_SUITE_P(Messages, RMGameWindowProc, testing::ValuesIn(ProcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMGameWindowProc, ShouldGiveEveryMessageTheDefaultWithoutAnApplication)
{
    PlatformHeadlessWindow window;
    // With a host both messages would be answered with 1. Without one nothing is swallowed and no
    // host is touched.
    EXPECT_EQ(GameWindowProc(nullptr, window, PlatformMessage::Close()), 0);
    EXPECT_EQ(GameWindowProc(nullptr, window, PlatformMessage::Key(PlatformMessageKind::SysKeyDown, 0x73)),
              0);
}

TEST(RMGameWindowProc, ShouldKeepTheWindowsNewPositionInTheSettings)
{
    ScriptedHost host;
    // The position is signed: a window above the top edge of the main screen has a negative y,
    // which must be stored unchanged.
    EXPECT_EQ(GameWindowProc(&host, host.window, PlatformMessage::Moved(120, -40)), 0);
    EXPECT_EQ(host.stored, (std::vector<std::pair<int32_t, int32_t>>{{120, -40}}));
}

TEST(RMGameWindowProc, ShouldRestoreAMinimisedWindowWhenItIsActivated)
{
    ScriptedHost host;
    // Showing it minimised calls no procedure here, so the restoring below is the work of the
    // activation message alone.
    host.window.Show(PlatformShowCommand::Minimise);
    ASSERT_TRUE(host.window.IsMinimised());
    EXPECT_EQ(GameWindowProc(&host, host.window, PlatformMessage::Activate(true)), 0);
    EXPECT_FALSE(host.window.IsMinimised());
    EXPECT_TRUE(host.window.IsActive());
}

TEST(RMGameWindowProc, ShouldLeaveTheMessageToInputWhenInputTakesIt)
{
    ScriptedHost host;
    host.inputKey = 0x42;
    host.window.Show(PlatformShowCommand::Minimise);
    // The answer of the input ends the handling at once, so the minimised window is left as it is.
    EXPECT_EQ(GameWindowProc(&host, host.window, PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x42)),
              5);
    EXPECT_TRUE(host.window.IsMinimised());
}
