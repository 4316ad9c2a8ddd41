// Tests of the entity step under a stopwatch that moves a fixed time at every reading: the files one
// call loads, and the statistics line once no file is left.
#include "game/world/EntityLoadItem.h"

#include "game/RMLoadingTestSupport.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// A counter of microseconds that moves on by the step at each reading; its timer follows it.
class SteppingClock : public PlatformClock
{
public:
    explicit SteppingClock(int64_t microsecondsPerReading) : m_step(microsecondsPerReading) {}

    // Reading the milliseconds leaves the counter where it is, so only QueryCounter moves time and
    // a test can count its readings. The division drops the rest: 1999 ticks give 1.
    uint32_t GetMilliseconds() override { return static_cast<uint32_t>(m_ticks / 1000); }
    bool QueryCounterFrequency(int64_t& frequency) override
    {
        // A million ticks a second makes one tick one microsecond, which lets the cases give their
        // step directly in microseconds.
        frequency = 1000000;
        return true;
    }
    // The counter moves before it is returned, so the first reading is one step, not zero, and two
    // readings in a row always differ by exactly one step.
    int64_t QueryCounter() override { return m_ticks += m_step; }
    void Sleep(uint32_t) override {}
    void BeginTimerPeriod(uint32_t) override {}
    void EndTimerPeriod(uint32_t) override {}

private:
    int64_t m_step;
    int64_t m_ticks = 0;
};

struct StopwatchCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    int64_t microsecondsPerFile;
    // The files expected from each call in turn; the counts of a case add up to the five files of
    // the fixture.
    std::vector<uint32_t> filesPerCall;
};

class EntityLoadItemStopwatchTest : public RMLoadingFixture, public testing::WithParamInterface<StopwatchCase>
{
protected:
    EntityLoadItemStopwatchTest()
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            m_folder.Write(std::string("Resources/Entities/") + name + ".xnt",
                           std::string("<entity><class>guiwindow</class><type>") + name + "</type></entity>\n");
        // The sink holds this fixture's address, so the destructor must put the previous one back
        // before later output reaches a fixture that is gone.
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug += text; });
    }
    ~EntityLoadItemStopwatchTest() override { PlatformSetDebugSink(m_previousSink); }

    std::string m_debug;
    PlatformDebugSink m_previousSink;
};

TEST_P(EntityLoadItemStopwatchTest, ShouldLoadFilesUntilTheStopwatchPassesThirtyMilliseconds)
{
    SteppingClock clock(GetParam().microsecondsPerFile);
    EntityLoadItem item(App(), L"*.xnt");
    // The clock is declared before the item and so outlives it. It has to be set before the first
    // Step for the time to be predictable.
    item.SetClock(clock);
    ASSERT_EQ(5u, item.GetTotal());
    std::vector<uint32_t> counts;
    uint32_t before = 0;
    while (!item.IsDone())
    {
        item.Step(nullptr);
        counts.push_back(item.GetWorkCounter() - before);
        before = item.GetWorkCounter();
        // Compared after each step, so the statistics line must be missing while files remain and
        // present as soon as the last one is loaded.
        EXPECT_EQ(item.IsDone(), m_debug.find("Entities/*.xnt: ") != std::string::npos);
    }
    // At 10000 a file the elapsed time runs 10, 20, 30, 40 ms. Exactly 30 has not passed the
    // limit, so a fourth file loads and one is left for the next call. At 20000 the second file
    // reaches 40 ms, which gives 2, 2, 1.
    EXPECT_EQ(GetParam().filesPerCall, counts);
    std::vector<std::string> expected;
    for (uint32_t count : counts)
        expected.push_back("Num Steps Loaded: " + std::to_string(count));
    std::vector<std::string> written;
    std::stringstream lines(m_debug);
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test that skips other debug output.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Num Steps Loaded: ", 0) == 0)
            written.push_back(line);
    EXPECT_EQ(expected, written);
}

INSTANTIATE_TEST_SUITE_P(Stopwatch, EntityLoadItemStopwatchTest,
                         testing::Values(StopwatchCase{"SlowFiles", 40000, {1, 1, 1, 1, 1}},
                                         StopwatchCase{"TwoAFrame", 20000, {2, 2, 1}},
                                         StopwatchCase{"ExactlyThirtyGoesOn", 10000, {4, 1}}),
                         [](const testing::TestParamInfo<StopwatchCase>& info) { return std::string(info.param.name); });
} // namespace
