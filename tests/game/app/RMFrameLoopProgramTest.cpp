// Tests of the frame loop in the started program: headless frame counts, the ways a run is asked to quit, the
// window's position and the frame modes of the application.
#include "game/app/RMApp.h"
#include "game/app/RMFrameLoop.h"
#include "game/app/RMProgramEntry.h"

#include "game/RMStartupFixture.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A factory whose headless window gets the test's events as soon as it exists.
class ScriptedWindowFactory : public RMRecordingFactory
{
public:
    // Called once for each window created, before the frame loop runs, so what it delivers is
    // already queued at the first pass. When empty, the window gets no events.
    std::function<void(PlatformHeadlessWindow&)> onWindow;

    void CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x, int32_t y,
                             bool fullScreen) override
    {
        // The base class has to make the window first, as the display has none to hand out until
        // then.
        RMRecordingFactory::CreateDisplayWindow(display, width, height, x, y, fullScreen);
        // Gives null when the display has no window or one of another kind, and the callback is
        // then skipped.
        auto* window = dynamic_cast<PlatformHeadlessWindow*>(display.GetWindow());
        if (window != nullptr && onWindow)
            onWindow(*window);
    }
};

class RMFrameLoopProgramTest : public RMStartupFixture
{
protected:
    RMFrameLoopProgramTest()
    {
        // The program gets a real application, but with this fixture's factory, which is how a
        // test reaches the window that the program makes.
        m_services.createApplication = [this](VX5App::InstanceHandle instance)
        { return new RMApp(instance, &m_factory); };
        m_services.createMessageBoxes = [this] { return m_boxes.MakeService(); };
        // Installs nothing, so a run leaves the crash handling of the test process as it was.
        m_services.installCrashHandler = [](const RMCrashSetup&) {};
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debugOutput += text; });
    }
    ~RMFrameLoopProgramTest() override
    {
        // The sink writes into a member of this object, so the previous one must be back before
        // the members are destroyed.
        PlatformSetDebugSink(m_previousSink);
        // After a normal run the pointer is already null and the delete does nothing. After a run
        // that broke off, this keeps the application from reaching the next test.
        delete g_application;
        g_application = nullptr;
    }

    // Runs the program from the game folder; answers its exit code and the frames it made.
    int32_t Run(uint64_t& frames)
    {
        // The profiler is one instance for the whole process, so its count may not start at zero.
        // The difference gives this run's frames: 12 before and 17 after make 5.
        const uint64_t before = VX5Profiler::Instance().GetFrameNumber();
        const int32_t result = WinMain(nullptr, {(GameFolder() / "quendral").wstring()}, m_services);
        frames = VX5Profiler::Instance().GetFrameNumber() - before;
        return result;
    }
    std::string SettingsText() const
    {
        // A file that cannot be opened gives an empty text, so the searches of the caller fail and
        // no error is thrown here.
        std::ifstream in(SettingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScriptedWindowFactory m_factory;
    RMRecordingMessageBoxes m_boxes;
    RMProgramServices m_services;
    PlatformDebugSink m_previousSink;
    std::string m_debugOutput;
};

struct FrameCountCase
{
    const char* name;
    const char* frames;
    uint64_t made;
};

const FrameCountCase FrameCountCases[] = {
    {"None", "0", 0},
    {"One", "1", 1},
    {"Several", "5", 5},
};

struct QuitCase
{
    const char* name;
    // Run as the window is created, so the request is older than the first pass of the loop.
    std::function<void(PlatformHeadlessWindow&)> ask;
};

// The signal rows rely on the window existing by then: with nothing to take them, SIGTERM and
// SIGINT would by default end the whole test program.
const QuitCase QuitCases[] = {
    {"CloseBox", [](PlatformHeadlessWindow& window) { window.Deliver(PlatformMessage::Close()); }},
    {"QuitMessage", [](PlatformHeadlessWindow& window) { window.Deliver(PlatformMessage::Quit()); }},
    // The headless window takes the signal and turns it into a quit message at its next pump.
    {"TerminationSignal", [](PlatformHeadlessWindow&) { std::raise(SIGTERM); }},
    {"Interrupt", [](PlatformHeadlessWindow&) { std::raise(SIGINT); }},
};
} // namespace

class RMFrameLoopProgramFrames : public RMFrameLoopProgramTest,
                                 public testing::WithParamInterface<FrameCountCase>
{
};

TEST_P(RMFrameLoopProgramFrames, ShouldEndAHeadlessRunAfterItsFramesWithZero)
{
    m_environment.Set(RMHeadlessFramesVariable, GetParam().frames);
    uint64_t frames = 0;
    EXPECT_EQ(0, Run(frames));
    EXPECT_EQ(GetParam().made, frames);
    EXPECT_EQ(nullptr, g_application);
    // The settings are written when the program ends, even for the row that makes no frame at all.
    EXPECT_TRUE(fs::exists(SettingsFile()));
    EXPECT_TRUE(m_boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, RMFrameLoopProgramFrames, testing::ValuesIn(FrameCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RMFrameLoopProgramQuit : public RMFrameLoopProgramTest, public testing::WithParamInterface<QuitCase>
{
};

TEST_P(RMFrameLoopProgramQuit, ShouldEndTheRunWithZeroWhenAskedToQuit)
{
    // With a frame count set, the run would end by itself and prove nothing about the request.
    m_environment.Unset(RMHeadlessFramesVariable);
    m_factory.onWindow = GetParam().ask;
    uint64_t frames = 0;
    EXPECT_EQ(0, Run(frames));
    // The request waits in the queue from the start: the first pass takes it and makes no frame.
    EXPECT_EQ(0u, frames);
    EXPECT_EQ(nullptr, g_application);
    EXPECT_TRUE(fs::exists(SettingsFile()));
}

INSTANTIATE_TEST_SUITE_P(Requests, RMFrameLoopProgramQuit, testing::ValuesIn(QuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMFrameLoopProgramTest, ShouldKeepTheWindowsPositionInTheSettingsItWrites)
{
    m_environment.Unset(RMHeadlessFramesVariable);
    m_factory.onWindow = [](PlatformHeadlessWindow& window)
    {
        // The move is queued ahead of the close, so the position is stored before the run is asked
        // to end.
        window.Deliver(PlatformMessage::Moved(33, 44));
        window.Deliver(PlatformMessage::Close());
    };
    uint64_t frames = 0;
    ASSERT_EQ(0, Run(frames));
    const std::string settings = SettingsText();
    EXPECT_NE(std::string::npos, settings.find("<WindowPos>")) << settings;
    EXPECT_NE(std::string::npos, settings.find("<x>33</x>")) << settings;
    EXPECT_NE(std::string::npos, settings.find("<y>44</y>")) << settings;
}

TEST_F(RMFrameLoopProgramTest, ShouldReportAFrameCountThatIsNoNumberAndRunOn)
{
    m_environment.Set(RMHeadlessFramesVariable, "many");
    // A count that does not read sets no limit, so this close is what ends the run.
    m_factory.onWindow = [](PlatformHeadlessWindow& window) { window.Deliver(PlatformMessage::Close()); };
    uint64_t frames = 0;
    EXPECT_EQ(0, Run(frames));
    EXPECT_NE(std::string::npos,
              m_debugOutput.find("QUENDRAL_HEADLESS_FRAMES is not a whole number of frames "
                                 "(\"many\"): the run goes on until it is asked to quit.\n"))
        << m_debugOutput;
}

TEST_F(RMFrameLoopProgramTest, ShouldReplayTheEventFileOfAHeadlessRunFrameByFrame)
{
    m_environment.Unset(RMHeadlessFramesVariable);
    const fs::path events = GameFolder() / "events.txt";
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // written out and closed before the program opens it.
    std::ofstream(events) << "# the player presses Pause, then closes the window\n"
                             "1 KeyDown 0x13\n2 KeyUp 0x13\n3 Close\n";
    m_environment.Set(RMHeadlessEventsVariable, events.string());
    uint64_t frames = 0;
    EXPECT_EQ(0, Run(frames));
    // Delivered before the think pass of frame 3, the close is taken at the next frame's pump.
    EXPECT_EQ(4u, frames);
}

TEST_F(RMFrameLoopProgramTest, ShouldReportAnEventFileThatDoesNotReadAndRunOn)
{
    // The event file is refused and brings no close, so the frame count has to end this run. Both
    // frames being made shows that the bad file did not stop it.
    m_environment.Set(RMHeadlessFramesVariable, "2");
    const fs::path events = GameFolder() / "events.txt";
    std::ofstream(events) << "1 Jump\n";
    m_environment.Set(RMHeadlessEventsVariable, events.string());
    uint64_t frames = 0;
    EXPECT_EQ(0, Run(frames));
    EXPECT_EQ(2u, frames);
    EXPECT_NE(std::string::npos, m_debugOutput.find("QUENDRAL_HEADLESS_EVENTS: line 1 is no event: 1 Jump\n"))
        << m_debugOutput;
}

TEST_F(RMFrameLoopProgramTest, ShouldRefuseToRunWithoutAnApplication)
{
    EXPECT_THROW(RunFrameLoop(), VX5Exception);
}

namespace
{
struct CountCase
{
    const char* text;
    bool valid;
    uint64_t frames;
};

// The largest 64-bit value is still read, and the number one above it is refused instead of
// wrapping round to 0. A sign, a leading space, a trailing letter and an empty text are refused
// too: the whole text must be digits.
const CountCase CountCases[] = {
    {"0", true, 0},
    {"30", true, 30},
    {"18446744073709551615", true, 18446744073709551615ull},
    {"18446744073709551616", false, 0},
    {"", false, 0},
    {"-1", false, 0},
    {"+3", false, 0},
    {" 3", false, 0},
    {"3x", false, 0},
};
} // namespace

class RMFrameLoopFrameCount : public testing::TestWithParam<CountCase>
{
};

TEST_P(RMFrameLoopFrameCount, ShouldReadOnlyWholeNumbersOfFrames)
{
    // No row expects 7, so finding it afterwards proves that a refused text leaves the caller's
    // value alone.
    uint64_t frames = 7;
    EXPECT_EQ(GetParam().valid, RMReadFrameCount(GetParam().text, frames));
    EXPECT_EQ(GetParam().valid ? GetParam().frames : 7u, frames);
}

INSTANTIATE_TEST_SUITE_P(Texts, RMFrameLoopFrameCount, testing::ValuesIn(CountCases));

TEST(RMAppFrameModes, ShouldSwitchTheModesOfTheApplication)
{
    RMApp application(nullptr);
    EXPECT_EQ(RMFramePacer::ModeNormal, application.GetFrameMode());
    application.ToggleSlowTime();
    EXPECT_EQ(RMFramePacer::ModeSlow, application.GetFrameMode());
    application.TogglePauseTime();
    EXPECT_EQ(RMFramePacer::ModePaused, application.GetFrameMode());
    // Leaving the pause leads to normal speed, not back to the slow mode that was on before it.
    application.TogglePauseTime();
    EXPECT_EQ(RMFramePacer::ModeNormal, application.GetFrameMode());
    // A step asked for at normal speed also pauses, so that time stands still once the single
    // frame has been made.
    application.StepTime();
    EXPECT_EQ(RMFramePacer::ModePaused, application.GetFrameMode());
    EXPECT_TRUE(application.IsStepPending());
    application.SetFrameMode(RMFramePacer::ModeFast);
    EXPECT_EQ(RMFramePacer::ModeFast, application.GetFrameMode());
    // Changing the mode does not drop the step. It stays pending until a frame takes it.
    EXPECT_TRUE(application.IsStepPending());
}
