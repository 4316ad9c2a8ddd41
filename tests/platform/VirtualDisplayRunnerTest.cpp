// The runner of the display tests: its child runs every case of its filter.
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// The case the runner's child runs: it leaves a mark where the parent asks. In a run of its own it
// has nothing to mark.
TEST(VirtualDisplayRunnerChild, ShouldLeaveTheMarkTheParentAsksFor)
{
    const char* mark = std::getenv("QUENDRAL_RUNNER_MARK");
    if (mark == nullptr || std::getenv("QUENDRAL_VIRTUAL_DISPLAY") == nullptr)
        return;
    std::ofstream(mark) << "ran";
}

// ctest runs each test program as shards, and the shard's settings reach the child through the
// environment: with them, a filter of one case would leave the second shard's child nothing to run,
// and the display tests would pass without running.
TEST(VirtualDisplayRunner, ShouldRunTheWholeFilterWhenTheParentIsOneShardOfItsProgram)
{
    if (HasDisplay() || FindProgram("Xvfb").empty())
        GTEST_SKIP() << "The runner starts a virtual display only where there is none and Xvfb is installed.";
    TempFolder folder;
    const std::filesystem::path mark = folder.Path() / "mark";
    ScopedEnvironment environment;
    environment.Set("GTEST_TOTAL_SHARDS", "2");
    environment.Set("GTEST_SHARD_INDEX", "1");
    environment.Set("QUENDRAL_RUNNER_MARK", mark.string());
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VirtualDisplayRunnerChild.*", "320x240x24"));
    EXPECT_TRUE(std::filesystem::exists(mark));
}
