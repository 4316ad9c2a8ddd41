// Tests of the debugger probe: the tracer read from a process status text, and this process untraced.
#include "platform/PlatformDebugger.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct StatusCase
{
    const char* name;
    const char* status;
    int64_t tracer;
};

class PlatformDebuggerStatusTest : public testing::TestWithParam<StatusCase>
{
};

TEST_P(PlatformDebuggerStatusTest, ShouldReadTheTracerLine)
{
    EXPECT_EQ(GetParam().tracer, PlatformTracerPidFromStatus(GetParam().status));
}

// The key counts only at the start of a line: "Name:\tTracerPid: 5" gives 0, not 5. A value that
// is not a number, a missing line and an empty text give 0 as well, the same answer as for an
// untraced process.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlatformDebuggerStatusTest,
    testing::Values(StatusCase{"Untraced", "Name:\tquendral\nState:\tR\nTracerPid:\t0\nUid:\t1000\n", 0},
                    StatusCase{"Traced", "Name:\tquendral\nTracerPid:\t4321\nUid:\t1000\n", 4321},
                    StatusCase{"LastLineWithoutEnd", "Name:\tq\nTracerPid:  17", 17},
                    StatusCase{"NoTracerLine", "Name:\tq\nState:\tR\n", 0},
                    StatusCase{"NotANumber", "TracerPid:\tsome\n", 0},
                    StatusCase{"KeyInsideALine", "Name:\tTracerPid: 5\n", 0}, StatusCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(PlatformDebugger, ShouldFindNoDebuggerOnATestRun)
{
    // Holds only while nothing traces the test process, so running the tests under a debugger
    // makes this one fail.
    EXPECT_FALSE(PlatformIsDebuggerPresent());
}
} // namespace
