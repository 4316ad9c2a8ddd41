// Tests of the sample game's scripts that use the brigade commands: the start-up script's brigades on the
// sample campaign and the armies test script, run line by line.
#include "game/scripting/RMScriptBrigadeCommandsTestSupport.h"

#include "game/objects/RMEntityCommand.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The command lines of a script file: no comments or blank lines (the sample's scripts join no lines).
std::vector<std::wstring> ScriptLines(const char* path)
{
    std::ifstream file(SampleGameDir() / path);
    EXPECT_TRUE(file.good()) << path;
    std::vector<std::wstring> lines;
    std::string line;
    while (std::getline(file, line))
    {
        // getline stops at the line feed, so a file with Windows line ends leaves a carriage
        // return that would become part of the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Leading blanks and exclamation marks are skipped, so "  !select" gives "select". A line
        // made only of these finds no start and is dropped.
        const size_t start = line.find_first_not_of(" \t!");
        if (start != std::string::npos && line[start] != '#')
            lines.push_back(VX5ToWide(line.substr(start)));
    }
    return lines;
}

bool StartsWith(const std::wstring& line, const wchar_t* name)
{
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // line is not scanned.
    return line.rfind(name, 0) == 0;
}

TEST_F(RMScriptBrigadeCommandsFixture, ShouldRaiseTheStartupBrigadesAndSendTheVanguardOut)
{
    // Only these two commands are run, in the order of the file, because a walk needs the tag that
    // an earlier line gave its brigade.
    for (const std::wstring& line : ScriptLines("Resources/Scripts/gamestartup.gsc"))
        if (StartsWith(line, L"addbrigade ") || StartsWith(line, L"brigadewalk "))
            EXPECT_EQ(RunError(line), L"(nothing thrown)") << VX5ToNarrow(line);
    const RMBrigade& vanguard = Brigade(L"vanguard");
    const RMBrigade& raiders = Brigade(L"raiders");
    EXPECT_EQ(vanguard.GetControllingFaction(), static_cast<int32_t>(Game().GetPlayerFaction()));
    EXPECT_NE(raiders.GetControllingFaction(), vanguard.GetControllingFaction());
    ASSERT_NE(vanguard.currentCommand, nullptr);
    EXPECT_EQ(vanguard.currentCommand->GetCommand(), RMEntityCommandType::CommandMove);
}

TEST_F(RMScriptBrigadeCommandsFixture, ShouldRunEveryLineOfTheArmiesScriptUpToTheRefusedTag)
{
    const std::vector<std::wstring> lines = ScriptLines("Resources/Scripts/tests/armies.gsc");
    ASSERT_FALSE(lines.empty());
    // Stops one short of the end: the last line must be the refused tagging, so a line added after
    // it would break this test.
    for (size_t index = 0; index + 1 < lines.size(); ++index)
        EXPECT_EQ(RunError(lines[index]), L"(nothing thrown)") << VX5ToNarrow(lines[index]);
    EXPECT_EQ(RunError(lines.back()), L"Tag failed. Brigade not found.");

    const RMBrigade& scouts = Brigade(L"scouts");
    EXPECT_EQ(Brigade(L"captain").containerLink.Get(), &scouts);
    EXPECT_EQ(scouts.skillLevels[0], 2u) << "the selected-brigade form set the first selected";
    EXPECT_TRUE(scouts.running);
    // The tag still finds this brigade, since it is marked deleted and not yet gone.
    EXPECT_TRUE(Brigade(L"prisoners").deleted);
    EXPECT_EQ(Game().CountSelected(0), 0u);
}
} // namespace
