// Tests of VX5Profiler over a test counter: states, the section tree, counters and both reports.
#include "vx5/VX5Profiler.h"

#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A profiler whose counter ticks once per microsecond, so tick counts read as durations.
class VX5ProfilerTest : public testing::Test
{
protected:
    // The clock is declared first because the profiler is built on it, and members are constructed
    // in declaration order and destroyed in reverse.
    PlatformFakeClock clock{1000000};
    VX5Profiler profiler{clock};

    // Turns recording on and opens the first frame at the given tick.
    void StartRecordingAt(int64_t ticks)
    {
        // Enabling only requests a start. The NextFrame call below opens the first frame, so the
        // counter has to be set before it for the frame to start at the given tick.
        profiler.SetEnabled(true);
        clock.SetCounter(ticks);
        profiler.NextFrame();
    }
    void At(int64_t ticks) { clock.SetCounter(ticks); }

    std::string TimingReport() const
    {
        std::ostringstream out;
        profiler.WriteTimingReport(out);
        return out.str();
    }
    std::string CounterReport() const
    {
        std::ostringstream out;
        profiler.WriteCounterReport(out);
        return out.str();
    }
    // Walks the root's children from the oldest, so index 0 is the first recorded frame. The index
    // must be below the number of children, since stepping past the end is undefined.
    const VX5ProfilerSection& Frame(size_t index) const
    {
        return *std::next(profiler.GetRoot().children.begin(), static_cast<std::ptrdiff_t>(index));
    }
};

// A folder of its own under the system's temporary folder, removed afterwards.
class VX5ProfilerReportTest : public VX5ProfilerTest
{
protected:
    std::filesystem::path folder;

    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() /
            ("vx5profiler-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name depends only on the test name, so files left by an interrupted run would
        // otherwise be counted by Files.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::filesystem::path> Files() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        // Directory iteration has no fixed order. Sorted, a "_counters.csv" file comes before the
        // "_timing.xml" file of the same base name, which the tests rely on when they index the
        // result.
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode gives the bytes as stored, with no line-end translation, for comparison with
        // the reports built in memory.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// One call on the profiler and the state expected right after it. Boundary stands for a call to
// NextFrame.
struct StateStep
{
    enum Action
    {
        On,
        Off,
        Boundary,
    } action;
    // The numbers follow the table below: 0 is off, 1 is a requested start, 2 is recording and 3
    // is recording with a stop requested.
    uint32_t stateAfter;
};

struct StateCase
{
    const char* name;
    std::vector<StateStep> steps;
};

class VX5ProfilerStates : public testing::TestWithParam<StateCase>
{
};

// GoogleTest builds the test name from this string, so each case name must be unique and hold only
// letters, digits and underscores.
std::string StateCaseName(const testing::TestParamInfo<StateCase>& info)
{
    return info.param.name;
}
} // namespace

TEST_P(VX5ProfilerStates, ShouldPassThroughTheseStates)
{
    PlatformFakeClock clock;
    VX5Profiler profiler(clock);
    EXPECT_EQ(VX5Profiler::StateOff, profiler.GetState());
    for (const StateStep& step : GetParam().steps)
    {
        if (step.action == StateStep::On)
            profiler.SetEnabled(true);
        else if (step.action == StateStep::Off)
            profiler.SetEnabled(false);
        else
            profiler.NextFrame();
        EXPECT_EQ(step.stateAfter, profiler.GetState());
        // A requested start is not active yet, but a requested stop still is: states 2 and 3
        // record, 0 and 1 do not.
        EXPECT_EQ(step.stateAfter >= 2, profiler.IsActive());
    }
    // Whatever happened, frame sections were opened and closed in pairs at the root.
    EXPECT_LE(profiler.GetOpenSectionCount(), 2u);
}

// Requests move between 0 and 1 or between 2 and 3, and only a boundary crosses from one pair to
// the other. For example On, Boundary, Off, Boundary gives 1, 2, 3, 0, while On, Off, Boundary
// gives 1, 0, 0 and never records.
INSTANTIATE_TEST_SUITE_P(
    Requests, VX5ProfilerStates,
    testing::Values(
        StateCase{"StartTakesEffectAtTheNextBoundary",
                  {{StateStep::On, 1}, {StateStep::Boundary, 2}, {StateStep::Boundary, 2}}},
        StateCase{
            "StopTakesEffectAtTheNextBoundary",
            {{StateStep::On, 1}, {StateStep::Boundary, 2}, {StateStep::Off, 3}, {StateStep::Boundary, 0}}},
        StateCase{"OnWhileRunningChangesNothing",
                  {{StateStep::On, 1}, {StateStep::Boundary, 2}, {StateStep::On, 2}}},
        StateCase{"OffWhileOffChangesNothing", {{StateStep::Off, 0}, {StateStep::Boundary, 0}}},
        StateCase{"OnAgainBeforeTheStopKeepsRunning",
                  {{StateStep::On, 1},
                   {StateStep::Boundary, 2},
                   {StateStep::Off, 3},
                   {StateStep::On, 2},
                   {StateStep::Boundary, 2}}},
        StateCase{"OffBeforeTheStartCancelsIt",
                  {{StateStep::On, 1}, {StateStep::Off, 0}, {StateStep::Boundary, 0}}},
        StateCase{"RestartAfterAStop",
                  {{StateStep::On, 1},
                   {StateStep::Boundary, 2},
                   {StateStep::Off, 3},
                   {StateStep::Boundary, 0},
                   {StateStep::On, 1},
                   {StateStep::Boundary, 2}}}),
    StateCaseName);

TEST_F(VX5ProfilerTest, ShouldRecordNothingWhileOffButCountFrames)
{
    profiler.BeginSection("think", 3);
    profiler.AddSection("draw", 4);
    profiler.AddSectionNote("n");
    profiler.AppendNote("m");
    // This end has no matching open section, because BeginSection did nothing while off. It must
    // be ignored as well, or it would close the root and the open count below would be 0 instead
    // of 1.
    profiler.EndSection();
    profiler.NextFrame();
    profiler.NextFrame();
    EXPECT_TRUE(profiler.GetRoot().children.empty());
    EXPECT_TRUE(profiler.GetRoot().note.empty());
    EXPECT_EQ(1u, profiler.GetOpenSectionCount());
    EXPECT_EQ(2u, profiler.GetFrameNumber());
}

// A boundary closes the open frame and opens the next at the same tick, so the frame opened at 100
// ends at 200 and the one opened at 200 ends at 350. Each frame is tagged with the frame number
// before the boundary raises it, hence tags 1 to 3 and a final number of 4.
TEST_F(VX5ProfilerTest, ThreeBoundariesShouldLeaveThreeFramesTaggedWithTheirNumbersTheLastOpen)
{
    profiler.NextFrame(); // frame 0 passes unrecorded
    profiler.SetEnabled(true);
    for (int64_t ticks : {100, 200, 350})
    {
        At(ticks);
        profiler.NextFrame();
    }
    ASSERT_EQ(3u, profiler.GetRoot().children.size());
    const uint64_t tags[] = {1, 2, 3};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ("frame", Frame(i).name);
        EXPECT_EQ(tags[i], Frame(i).frameTag);
        EXPECT_EQ(0u, Frame(i).line);
    }
    EXPECT_EQ(200, Frame(0).endCount);
    EXPECT_EQ(350, Frame(1).endCount);
    // An end count of 0 marks a section that has not been closed.
    EXPECT_EQ(0, Frame(2).endCount);
    EXPECT_EQ(4u, profiler.GetFrameNumber());
}

TEST_F(VX5ProfilerTest, SectionsShouldNestUnderTheInnermostOpenSection)
{
    StartRecordingAt(0);
    At(10);
    profiler.BeginSection("outer", 1);
    At(20);
    // AddSection hangs a section in the tree without making it the innermost open one. That is why
    // "inner" becomes a sibling of "marker" and not its child.
    profiler.AddSection("marker", 2);
    profiler.BeginSection("inner", 3);
    At(30);
    // Ends carry no name and close the innermost open section, so the first closes "inner" and the
    // second "outer", both at tick 30.
    profiler.EndSection();
    profiler.EndSection();
    const VX5ProfilerSection& outer = Frame(0).children.front();
    ASSERT_EQ(2u, outer.children.size());
    EXPECT_EQ("marker", outer.children.front().name);
    EXPECT_EQ(20, outer.children.front().startCount);
    EXPECT_EQ(0, outer.children.front().endCount); // added, never opened
    EXPECT_EQ("inner", outer.children.back().name);
    EXPECT_EQ(30, outer.children.back().endCount);
    EXPECT_EQ(30, outer.endCount);
    EXPECT_EQ(2u, profiler.GetOpenSectionCount()); // the root and the frame
}

// The two calls write to different places. AddSectionNote goes to the innermost open section, here
// "load", while AppendNote goes to the frame even though "load" is still open inside it.
TEST_F(VX5ProfilerTest, NotesShouldEachBeFollowedBySemicolonAndSpace)
{
    StartRecordingAt(0);
    profiler.BeginSection("load", 5);
    profiler.AddSectionNote("Num: 3");
    profiler.AppendNote("a");
    profiler.AppendNote("b");
    profiler.EndSection();
    EXPECT_EQ("Num: 3; ", Frame(0).children.front().note);
    EXPECT_EQ("a; b; ", Frame(0).note);
}

// A boundary closes just one section, the innermost, and then opens the new frame under whatever
// is still open. With "forgotten" open, that one closes at 50, frame 0 keeps an end count of 0,
// and frame 1 becomes its second child instead of a second child of the root.
TEST_F(VX5ProfilerTest, AMissingEndShouldLeaveItsSectionForTheBoundaryToClose)
{
    StartRecordingAt(0);
    profiler.BeginSection("forgotten", 8);
    At(50);
    profiler.NextFrame();
    // The boundary closed the forgotten section; the old frame stays open and the new frame,
    // tagged with its own number, opens inside it.
    const VX5ProfilerSection& first = Frame(0);
    EXPECT_EQ(0u, first.frameTag);
    EXPECT_EQ(0, first.endCount);
    ASSERT_EQ(2u, first.children.size());
    EXPECT_EQ(50, first.children.front().endCount);
    EXPECT_EQ("frame", first.children.back().name);
    EXPECT_EQ(1u, first.children.back().frameTag);
    EXPECT_EQ(1u, profiler.GetRoot().children.size());
}

// The open sections form a stack with the root at the bottom and the frame above it. The first
// extra end takes the frame at 40, the second the root at 60, and the third finds the stack empty.
TEST_F(VX5ProfilerTest, ExtraEndsShouldCloseTheFrameThenTheRootThenDoNothing)
{
    StartRecordingAt(0);
    At(40);
    profiler.EndSection();
    EXPECT_EQ(40, Frame(0).endCount);
    At(60);
    profiler.EndSection();
    EXPECT_EQ(60, profiler.GetRoot().endCount);
    EXPECT_EQ(0u, profiler.GetOpenSectionCount());
    profiler.EndSection();
    // A note has no section to go to here and is dropped. It does not fall back to the root, whose
    // note is checked to be empty below.
    profiler.AddSectionNote("nowhere");
    // With nothing open, new sections still join the tree, under the root.
    profiler.BeginSection("late", 9);
    EXPECT_EQ("late", profiler.GetRoot().children.back().name);
    // Only "late" is open now. The root received it as a child but was not reopened.
    EXPECT_EQ(1u, profiler.GetOpenSectionCount());
    EXPECT_TRUE(profiler.GetRoot().note.empty());
}

TEST_F(VX5ProfilerTest, CountersShouldCountAlwaysAndBeCopiedIntoEachRecordedFrame)
{
    // The counters are registered out of ID order on purpose, as they are looked up by ID and not
    // by position.
    profiler.RegisterCounter(2, "textures");
    profiler.RegisterCounter(1, "drawcalls");
    EXPECT_EQ(1u, profiler.IncrementCounter(1)); // counts while off too
    StartRecordingAt(0);                         // the boundary resets nothing while off...
    EXPECT_EQ(1u, profiler.GetCounters().at(1).count);
    // The count of 1 made while off is still there, so this call brings it to 2, and the first
    // recorded frame reports 2.
    uint32_t& count = profiler.IncrementCounter(1);
    EXPECT_EQ(2u, count);
    profiler.IncrementCounter(2);
    profiler.NextFrame(); // ...and resets every count when it closes a recorded frame
    EXPECT_EQ(2u, Frame(0).counters.at(1).count);
    EXPECT_EQ(1u, Frame(0).counters.at(2).count);
    EXPECT_EQ("drawcalls", Frame(0).counters.at(1).name);
    EXPECT_EQ(0u, profiler.GetCounters().at(1).count);
    profiler.IncrementCounter(2);
    // Resetting clears the counts but keeps the registrations, otherwise the at(2) below would
    // throw.
    profiler.ResetCounters();
    EXPECT_EQ(0u, profiler.GetCounters().at(2).count);
}

TEST_F(VX5ProfilerTest, CounterMisuseShouldRaiseWithTheId)
{
    profiler.RegisterCounter(5, "a");
    try
    {
        profiler.RegisterCounter(5, "b");
        // FAIL records the failure and returns from the test. It throws nothing by default, so the
        // handler below cannot swallow it.
        FAIL() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Error initializing profiler counter. ID (5) already used.", e.GetMessage());
    }
    try
    {
        profiler.IncrementCounter(-9);
        FAIL() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(L"Profiler counter (-9) not found.", e.GetMessage());
    }
    // The rejected second registration leaves the first counter and its name untouched.
    EXPECT_EQ("a", profiler.GetCounters().at(5).name);
}

TEST(VX5ProfilerDuration, ShouldTruncateMicrosecondsAndNeverOverflow)
{
    struct Case
    {
        int64_t frequency;
        int64_t start;
        int64_t end;
        uint64_t microseconds;
    };
    // Each row gives ticks per second, start, end and the expected microseconds. One tick at 3 per
    // second is 333333.3, cut to 333333. An end before the start gives 0 and not a huge unsigned
    // value. In the last row, ticks times 1000000 would not fit in 64 bits, so whole seconds and
    // the remainder cannot be handled by one plain multiplication.
    const Case cases[] = {
        {1000000, 0, 0, 0},  // open
        {1000000, 10, 5, 0}, // ran backwards
        {1000000, 7, 257, 250},
        {3, 0, 1, 333333},                                      // truncated
        {1000000000, 0, 999, 0},                                // under a microsecond
        {1000000000, 0, 9000000000000000000, 9000000000000000}, // 9e9 seconds
    };
    for (const Case& c : cases)
    {
        PlatformFakeClock clock(c.frequency);
        const VX5Profiler profiler(clock);
        // The section is built by hand and belongs to no tree, as a duration depends only on its
        // two counts and the clock's frequency.
        VX5ProfilerSection section;
        section.startCount = c.start;
        section.endCount = c.end;
        EXPECT_EQ(c.microseconds, profiler.GetDuration(section))
            << c.frequency << " " << c.start << " " << c.end;
    }
}

TEST(VX5ProfilerDuration, ShouldBeZeroWithoutACounter)
{
    PlatformFakeClock clock;
    // Without a counter no frequency is usable, so the result is 0 despite the 1000 ticks between
    // start and end.
    clock.SetCounterAvailable(false);
    const VX5Profiler profiler(clock);
    VX5ProfilerSection section;
    section.endCount = 1000;
    EXPECT_EQ(0u, profiler.GetDuration(section));
}

TEST_F(VX5ProfilerTest, ReportsShouldShowTheRecordedTreeExactly)
{
    profiler.RegisterCounter(1, "drawcalls");
    profiler.RegisterCounter(2, "textures");
    // This boundary raises the frame number to 1, so the first recorded frame gets a nonzero tag
    // and shows a frame attribute.
    profiler.NextFrame(); // frame 0 passes unrecorded
    StartRecordingAt(1000);
    At(1100);
    profiler.BeginSection("think", 42);
    At(1350);
    profiler.EndSection();
    At(1400);
    profiler.BeginSection("VX5Shader::SelectMethod", 7);
    profiler.AddSectionNote("Shader: <a&b>");
    At(1500);
    // The upload section is added and never closed, which gives it 0us and no percent in the
    // report.
    profiler.AddSection("upload", 9);
    At(1600);
    profiler.EndSection();
    profiler.AppendNote("SavingGame");
    profiler.AppendNote("say \"hi\", ok");
    for (int i = 0; i < 3; ++i)
        profiler.IncrementCounter(1);
    profiler.IncrementCounter(2);
    At(2000);
    profiler.NextFrame();
    // These counts come after the boundary, so they belong to frame 2, whose row ends up with 0
    // and 2.
    profiler.IncrementCounter(2);
    profiler.IncrementCounter(2);
    // The stop waits for the next boundary, so frame 2 is still recorded from 2000 to 2500 and
    // closed with 500us.
    profiler.SetEnabled(false);
    At(2500);
    profiler.NextFrame();

    // Percentages are relative to the parent: frame 1 lasts 2000 - 1000 = 1000us, "think" 1350 -
    // 1100 = 250us or 25%, and the shader section 1600 - 1400 = 200us or 20%. Colons in a section
    // name become underscores in the element name. Notes are escaped as attribute text, and a
    // section without children is written as a self-closing element.
    EXPECT_EQ("<frame frame=\"1\" time=\"1000us\" tag=\"SavingGame; say &quot;hi&quot;, ok; \">\n"
              "\t<think time=\"250us\" percent=\"25%\" line=\"42\"/>\n"
              "\t<VX5Shader__SelectMethod time=\"200us\" percent=\"20%\" line=\"7\" tag=\"Shader: "
              "&lt;a&amp;b&gt;; \">\n"
              "\t\t<upload time=\"0us\" line=\"9\"/>\n"
              "\t</VX5Shader__SelectMethod>\n"
              "</frame>\n"
              "<frame frame=\"2\" time=\"500us\"/>\n",
              TimingReport());
    // The note holds a comma and quotes, so the field is quoted and its inner quotes are doubled.
    // An empty note still leaves its separator at the end of the row.
    EXPECT_EQ("frame, duration, , drawcalls, textures\n"
              "1, 1000, , 3, 1, \"SavingGame; say \"\"hi\"\", ok; \"\n"
              "2, 500, , 0, 2, \n",
              CounterReport());
    // Writing does not change the stored names.
    EXPECT_EQ("VX5Shader::SelectMethod", std::next(Frame(0).children.begin())->name);
}

TEST_F(VX5ProfilerTest, FirstFrameOfTheRunShouldHaveNoFrameAttribute)
{
    StartRecordingAt(0);
    At(16834);
    profiler.NextFrame();
    // The attribute is left out for tag 0 and appears from frame 1 on. The second frame is still
    // open, so it reports 0us.
    EXPECT_EQ("<frame time=\"16834us\"/>\n<frame frame=\"1\" time=\"0us\"/>\n", TimingReport());
}

TEST_F(VX5ProfilerTest, CounterReportWithoutCountersShouldEndEachLineWithTheNote)
{
    StartRecordingAt(0);
    profiler.AppendNote("LoadingGame");
    At(20);
    profiler.NextFrame();
    // With no counters the header stops after the duration, but each row keeps an empty field
    // before the note. This note has no comma, quote or line break and is written unquoted.
    EXPECT_EQ("frame, duration, \n0, 20, , LoadingGame; \n1, 0, , \n", CounterReport());
}

TEST_F(VX5ProfilerTest, NotesShouldBeEscapedForTheTimingReport)
{
    StartRecordingAt(0);
    // The space after \x7f matters: a hex escape takes every hex digit that follows, so a "d"
    // directly behind it would become part of the character. The tab must come out as a character
    // reference, since XML readers turn a raw tab in an attribute into a space.
    profiler.AppendNote("tab\there 'q' \x7f done");
    EXPECT_EQ("<frame time=\"0us\" tag=\"tab&#9;here &apos;q&apos; &#127; done; \"/>\n", TimingReport());
}

TEST_F(VX5ProfilerTest, NotesWithLineBreaksShouldStayInsideTheirCsvField)
{
    StartRecordingAt(0);
    // A line break alone is enough to need quotes, otherwise the row would be split in two.
    profiler.AppendNote("two\nlines");
    EXPECT_EQ("frame, duration, \n0, 0, , \"two\nlines; \"\n", CounterReport());
}

TEST_F(VX5ProfilerTest, PercentShouldBeLeftOutWhereTheParentHasNoWholeMicrosecond)
{
    // A counter that steps back makes a parent shorter than its child.
    PlatformFakeClock fine(10000000);
    // At ten ticks per microsecond the child runs from 100 to 1000, which is 90us, and the parent
    // from 100 to 101, which truncates to 0us. A percentage would divide by that zero, so the
    // child is written without one.
    VX5Profiler p(fine);
    p.SetEnabled(true);
    p.NextFrame();
    fine.SetCounter(100);
    p.BeginSection("parent", 1);
    p.BeginSection("child", 2);
    fine.SetCounter(1000);
    p.EndSection();
    fine.SetCounter(101);
    p.EndSection();
    std::ostringstream out;
    p.WriteTimingReport(out);
    EXPECT_NE(std::string::npos, out.str().find("<child time=\"90us\" line=\"2\"/>")) << out.str();
}

TEST_F(VX5ProfilerReportTest, ShouldWriteNoFileWhenRecordingWasNeverOn)
{
    profiler.NextFrame();
    // Frames were counted but none was recorded, so there is nothing to report and no empty files
    // are made.
    profiler.WriteReports(folder.string() + "/");
    EXPECT_TRUE(Files().empty());
}

TEST_F(VX5ProfilerReportTest, ShouldWriteBothReportsNamedByComputerAndTime)
{
    StartRecordingAt(0);
    At(5);
    profiler.NextFrame();
    std::string prefix = folder.string() + "/stats-";
    // "\" separates folders as "/" does.
    std::replace(prefix.begin(), prefix.end(), '/', '\\');
    // The prefix is more than a folder: its last part, "stats-", begins both file names. On
    // systems where a backslash is an ordinary character in names, the files land in the folder
    // only if the profiler translates it.
    profiler.WriteReports(prefix);

    const std::vector<std::filesystem::path> files = Files();
    // This must stop the test on failure, because the first two entries are indexed next.
    ASSERT_EQ(2u, files.size());
    const std::regex stamp("stats-[A-Za-z0-9._-]*_[0-9]{2}-[0-9]{2}-[0-9]{2}--[0-9]{2}-[0-9]{2}-[0-9]{2}_");
    const std::string counters = files[0].filename().string();
    const std::string timing = files[1].filename().string();
    ASSERT_TRUE(counters.ends_with("_counters.csv")) << counters;
    ASSERT_TRUE(timing.ends_with("_timing.xml")) << timing;
    // Ten characters is the length of "timing.xml" and twelve that of "counters.csv". Cutting them
    // leaves the final underscore that the pattern ends with, and both remainders must match, so
    // the two files share one stamp.
    EXPECT_TRUE(std::regex_match(timing.substr(0, timing.size() - 10), stamp)) << timing;
    EXPECT_EQ(timing.substr(0, timing.size() - 10), counters.substr(0, counters.size() - 12));
    EXPECT_EQ(TimingReport(), Read(files[1]));
    EXPECT_EQ(CounterReport(), Read(files[0]));
}

TEST_F(VX5ProfilerReportTest, ShouldReplaceAnOlderReportWhole)
{
    const std::string base = (folder / "run").string();
    StartRecordingAt(0);
    // This first report holds one open frame and the second holds two frames. Appending to the old
    // file would leave frame 0 in it twice.
    profiler.WriteReportFiles(base);
    At(7);
    profiler.NextFrame();
    profiler.WriteReportFiles(base);
    EXPECT_EQ(TimingReport(), Read(base + "_timing.xml"));
    EXPECT_EQ(CounterReport(), Read(base + "_counters.csv"));
    EXPECT_EQ(2u, Files().size()); // no temporary file left behind
}

TEST_F(VX5ProfilerReportTest, ShouldSkipReportsItCannotCreateAndSaySo)
{
    std::string output;
    const PlatformDebugSink previous =
        PlatformSetDebugSink([&output](const std::string& text) { output += text; });
    StartRecordingAt(0);
    // The empty last part adds a trailing separator, so the reports are aimed inside a folder that
    // does not exist.
    profiler.WriteReports((folder / "missing" / "").string());
    // The sink refers to the local output string, so it has to be replaced before the test
    // returns.
    PlatformSetDebugSink(previous);
    EXPECT_TRUE(Files().empty());
    EXPECT_NE(std::string::npos, output.find("_timing.xml")) << output;
    EXPECT_NE(std::string::npos, output.find("_counters.csv")) << output;
}

TEST(VX5ProfilerScope, ShouldOpenAndCloseASectionOfTheProcessProfilerWhileRecording)
{
    // This is one object shared by the whole process, so the test compares open counts with those
    // it found and does not assume fixed numbers.
    VX5Profiler& profiler = VX5Profiler::Instance();
    EXPECT_EQ(&profiler, &VX5Profiler::Instance());
    const size_t openBefore = profiler.GetOpenSectionCount();
    {
        // While off, the scope must also close nothing when it ends, or the count after the block
        // would drop by one.
        const VX5ProfilerScope scope("idle", 1);
        EXPECT_EQ(openBefore, profiler.GetOpenSectionCount()); // off: nothing opened
    }
    EXPECT_EQ(openBefore, profiler.GetOpenSectionCount());

    profiler.SetEnabled(true);
    profiler.NextFrame();
    const size_t openInFrame = profiler.GetOpenSectionCount();
    {
        const VX5ProfilerScope scope("RMCity::GetRenderObjects", 77);
        EXPECT_EQ(openInFrame + 1, profiler.GetOpenSectionCount());
    }
    EXPECT_EQ(openInFrame, profiler.GetOpenSectionCount());
    const VX5ProfilerSection& frame = profiler.GetRoot().children.back();
    ASSERT_EQ(1u, frame.children.size());
    EXPECT_EQ("RMCity::GetRenderObjects", frame.children.front().name);
    EXPECT_EQ(77u, frame.children.front().line);
    // The process profiler is not on a fake clock here, so two readings close together may be
    // equal.
    EXPECT_GE(frame.children.front().endCount, frame.children.front().startCount);
    profiler.BeginSection("explicit", 3);
    // Closes the innermost open section of the process profiler, here "explicit", and brings the
    // count back to the frame level.
    VX5ProfilerEnd();
    EXPECT_EQ(openInFrame, profiler.GetOpenSectionCount());

    profiler.SetEnabled(false);
    // The requested stop takes effect here: the boundary closes the last frame and opens no other,
    // which leaves the shared profiler off.
    profiler.NextFrame();
    EXPECT_EQ(VX5Profiler::StateOff, profiler.GetState());
    EXPECT_NE(0, frame.endCount);
}
