// System test: the sample game folder's start-up script, run frame by frame, against its expected console.
#include "support/ScopedCurrentFolder.h"
#include "support/ScriptTestBench.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <string>

TEST(VX5ScriptSample, ShouldRunTheStartUpScriptOfTheSampleGameAsItsExpectedConsoleSays)
{
    ScopedCurrentFolder current(SampleGameDir());
    ScriptTestBench bench;
    bench.manager.LoadScriptFile(L"Resources/Scripts/gamestartup.gsc");
    // Game time passes 100 ms a frame: the delay ends in the fifth frame.
    for (int frame = 0; frame < 5; ++frame)
        bench.Frame(100.0f);
    EXPECT_EQ(0u, bench.ScriptCount());

    std::string console;
    for (const std::wstring& line : bench.ConsoleLines())
        console += VX5ToNarrow(line) + "\n";
    EXPECT_EQ(ReadWholeFile(TestDataDir() / "scripts/gamestartup.console.txt"), console);
}

TEST(VX5ScriptSample, ShouldRunTheFinishingLineOfTheStartUpScriptWhenItIsCutShort)
{
    ScopedCurrentFolder current(SampleGameDir());
    ScriptTestBench bench;
    bench.manager.LoadScriptFile(L"resources\\scripts\\GameStartup.gsc");
    bench.Frame(100.0f);
    bench.manager.EraseScript(bench.manager.ScriptsBegin());
    ASSERT_EQ(3u, bench.ConsoleLines().size());
    EXPECT_EQ(L"scriptman: resources\\scripts\\GameStartup.gsc: The start-up script has finished.",
              bench.ConsoleLines().back());
}
