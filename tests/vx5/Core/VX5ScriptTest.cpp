// Tests of VX5Script and VX5ConsoleScript: runs, handlers, must-run commands at destruction, skipping.
#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ConsoleScript.h"

#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A command that answers the results it is given, one per execution (the last one again when
// they run out), records its executions and throws when told.
class ScriptedCommand : public VX5ScriptCommand
{
public:
    // The default result finishes a command in one execution. The record is held by reference and
    // must outlive the command, because a must-run command can still write to it while its script
    // is being destroyed.
    ScriptedCommand(std::vector<std::wstring>& record, std::wstring name,
                    std::vector<uint32_t> results = {Done})
        : m_record(record), m_name(std::move(name)), m_results(std::move(results))
    {
    }

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script&) override
    {
        // The entry is written before the throw, so a failing execution shows up in the record
        // too. Both times are cut to whole numbers: Run(16, 40) gives "a 16 40".
        m_record.push_back(m_name + L" " + std::to_wstring(static_cast<int>(frameTime)) + L" " +
                           std::to_wstring(static_cast<int>(elapsedMs)));
        if (throws)
            throw std::runtime_error("scripted failure");
        // The index stops at the last result: with {Blocked, Blocked, Done} a fourth execution
        // would answer Done again. The list must hold at least one result when this line is
        // reached, so tests pass {} just for commands that throw first or are never executed.
        const uint32_t result = m_results[std::min(m_next, m_results.size() - 1)];
        ++m_next;
        return result;
    }
    bool CatchesExceptions() const override { return catches; }

    bool throws = false;
    // With false, the exception leaves Run instead of becoming the Failed result with a log entry.
    bool catches = true;

private:
    std::vector<std::wstring>& m_record;
    std::wstring m_name;
    std::vector<uint32_t> m_results;
    size_t m_next = 0;
};

// A command that skips, as "if" does when its condition does not hold, through the next command
// named "end".
class SkippingCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script& script) override
    {
        // The next command of this same class plays the part of "end". It is removed together with
        // those before it and does not execute, otherwise it would start a skip of its own.
        script.SkipCommandsThrough([](const VX5ScriptCommand& command)
                                   { return dynamic_cast<const SkippingCommand*>(&command) != nullptr; });
        return Done;
    }
};

class VX5ScriptTest : public testing::Test
{
protected:
    VX5ScriptTest() { script->SetLog(log); }

    // The returned pointer is for setting flags before the run. The script owns the command, so
    // the pointer must not be used once the command has left the list.
    ScriptedCommand* Add(const std::wstring& name, std::vector<uint32_t> results = {VX5ScriptCommand::Done},
                         bool mustRun = false)
    {
        auto command = std::make_unique<ScriptedCommand>(record, name, std::move(results));
        command->SetMustRun(mustRun);
        // Taken before the move, which leaves the unique_ptr null.
        ScriptedCommand* added = command.get();
        script->AddCommand(std::move(command));
        return added;
    }

    ScopedLanguageTables tables;
    std::vector<std::wstring> record;
    // Handed to the script in the constructor and not deleted by the tests, which read it only
    // while the script still exists.
    std::wostringstream* log = new std::wostringstream;
    // Declared last so that it is destroyed first: must-run commands may execute then and need the
    // record.
    std::unique_ptr<VX5Script> script = std::make_unique<VX5Script>();
};
} // namespace

TEST_F(VX5ScriptTest, ShouldStartEmptyWithoutLogCondition)
{
    VX5Script fresh;
    EXPECT_FALSE(fresh.HasLog());
    EXPECT_EQ(nullptr, fresh.GetManager());
    EXPECT_EQ(MsgBox::None, fresh.GetCondition());
    EXPECT_EQ(L"", fresh.GetName());
    EXPECT_EQ(VX5Script::Finished, fresh.Run(1, 2));
    // GetLog must give a usable stream even when HasLog is false. There is nothing to compare
    // here; the write just has to go through.
    fresh.GetLog() << L"dropped" << std::endl;
}

TEST_F(VX5ScriptTest, ShouldRunUntilACommandBlocksAndKeepItFirst)
{
    Add(L"a");
    // The first run finishes "a" and stops at "b", leaving three commands. The second executes "b"
    // alone, and the third gets Done from it and goes on. CannotAct from "c" does not stop a run,
    // so "d" follows in the same call.
    Add(L"b", {VX5ScriptCommand::Blocked, VX5ScriptCommand::Blocked, VX5ScriptCommand::Done});
    Add(L"c", {VX5ScriptCommand::CannotAct});
    Add(L"d");
    EXPECT_EQ(VX5Script::Running, script->Run(16, 40));
    EXPECT_EQ(3u, script->GetCommands().size());
    EXPECT_EQ(VX5Script::Running, script->Run(16, 40));
    EXPECT_EQ(VX5Script::Finished, script->Run(17, 41));
    EXPECT_EQ(
        (std::vector<std::wstring>{L"a 16 40", L"b 16 40", L"b 16 40", L"b 17 41", L"c 17 41", L"d 17 41"}),
        record);
    EXPECT_TRUE(script->GetCommands().empty());
}

TEST_F(VX5ScriptTest, ShouldEndWhenACommandThrowsAndLogTheError)
{
    Add(L"a")->throws = true;
    Add(L"b");
    EXPECT_EQ(VX5Script::Failed, script->Run(0, 0));
    EXPECT_EQ(L"scripted failure\n", log->str());
    // The command that threw stays in the list, along with the one it kept from running.
    EXPECT_EQ(2u, script->GetCommands().size());
}

TEST_F(VX5ScriptTest, ShouldLetACommandThatCatchesNothingThrowOutOfTheRun)
{
    ScriptedCommand* command = Add(L"a");
    command->throws = true;
    command->catches = false;
    EXPECT_THROW(script->Run(0, 0), std::runtime_error);
    EXPECT_EQ(L"", log->str());
}

TEST_F(VX5ScriptTest, ShouldRunEachMustRunCommandOnceAtDestructionAndReportWhatItThrows)
{
    // Blocks the run at once, so the other three are still waiting when the script is destroyed.
    // Destruction then executes the must-run ones with both times 0, passes over "plain", does not
    // retry a blocked command, and reaches "last" in spite of the exception before it.
    Add(L"blocked", {VX5ScriptCommand::Blocked}, true);
    Add(L"plain");
    Add(L"thrower", {}, true)->throws = true;
    Add(L"last", {VX5ScriptCommand::Blocked}, true);
    EXPECT_EQ(VX5Script::Running, script->Run(16, 16));
    script.reset();
    EXPECT_EQ((std::vector<std::wstring>{L"blocked 16 16", L"blocked 0 0", L"thrower 0 0", L"last 0 0"}),
              record);
}

TEST_F(VX5ScriptTest, ShouldWriteTheErrorOfAMustRunCommandAtDestructionToTheLog)
{
    auto other = std::make_unique<VX5Script>();
    auto* otherLog = new std::wostringstream;
    other->SetLog(otherLog);
    auto command = std::make_unique<ScriptedCommand>(record, L"x");
    command->throws = true;
    command->SetMustRun(true);
    other->AddCommand(std::move(command));
    // Close does the work of destruction while the log can still be read. The single record entry
    // after the reset shows that the command is not executed a second time.
    other->Close();
    EXPECT_EQ(L"scripted failure\n", otherLog->str());
    EXPECT_TRUE(other->GetCommands().empty());
    other.reset();
    EXPECT_EQ(1u, record.size());
}

TEST_F(VX5ScriptTest, ShouldClearWithoutRunningMustRunCommands)
{
    Add(L"a", {}, true);
    // A null command is ignored, hence the size of 1 below.
    script->AddCommand(nullptr);
    EXPECT_EQ(1u, script->GetCommands().size());
    script->ClearCommands();
    script.reset();
    EXPECT_TRUE(record.empty());
}

TEST_F(VX5ScriptTest, ShouldSkipThroughTheFirstEndOrToTheEnd)
{
    // This command drops "skipped" and the second SkippingCommand, so "after" is the first one
    // left to execute.
    script->AddCommand(std::make_unique<SkippingCommand>());
    Add(L"skipped");
    script->AddCommand(std::make_unique<SkippingCommand>());
    Add(L"after");
    EXPECT_EQ(VX5Script::Finished, script->Run(0, 0));
    EXPECT_EQ(std::vector<std::wstring>{L"after 0 0"}, record);

    // No end follows this time, so the skip empties the list. It takes the must-run command too,
    // which therefore does not execute at destruction either.
    script->AddCommand(std::make_unique<SkippingCommand>());
    Add(L"never", {}, true);
    EXPECT_EQ(VX5Script::Finished, script->Run(0, 0));
    script.reset();
    EXPECT_EQ(std::vector<std::wstring>{L"after 0 0"}, record);
}

TEST_F(VX5ScriptTest, ShouldKeepConditionNameManagerAndReplaceTheLog)
{
    script->SetCondition(MsgBox::Yes | MsgBox::No);
    script->SetName(L"named");
    EXPECT_EQ(MsgBox::Yes | MsgBox::No, script->GetCondition());
    EXPECT_EQ(L"named", script->GetName());
    auto* second = new std::wostringstream;
    script->SetLog(second);
    // GetLogAddress gives the address of the script's log pointer, so it has to show the
    // replacement.
    EXPECT_EQ(second, *script->GetLogAddress());
    script->GetLog() << L"to the second";
    EXPECT_EQ(L"to the second", second->str());
}

TEST(VX5ConsoleScript, ShouldDropWhatIsLeftOnceARunStopsAndAlwaysGoOn)
{
    ScopedLanguageTables tables;
    std::vector<std::wstring> record;
    VX5ConsoleScript console;
    auto failing = std::make_unique<ScriptedCommand>(record, L"fails");
    failing->throws = true;
    console.AddCommand(std::move(failing));
    auto mustRun = std::make_unique<ScriptedCommand>(record, L"left");
    mustRun->SetMustRun(true);
    console.AddCommand(std::move(mustRun));
    // A plain VX5Script would answer Failed here and keep both commands. The console answers
    // Running and empties its list without executing "left", although that is a must-run command.
    EXPECT_EQ(VX5Script::Running, console.Run(0, 0));
    EXPECT_TRUE(console.GetCommands().empty());
    console.AddCommand(std::make_unique<ScriptedCommand>(record, L"blocks",
                                                         std::vector<uint32_t>{VX5ScriptCommand::Blocked}));
    EXPECT_EQ(VX5Script::Running, console.Run(1, 1));
    // Blocking is not a stop of that kind: the command stays for the next run.
    EXPECT_EQ(1u, console.GetCommands().size());
    // An empty console still answers Running, where an empty VX5Script answers Finished.
    EXPECT_EQ(VX5Script::Running, VX5ConsoleScript().Run(0, 0));
    EXPECT_EQ((std::vector<std::wstring>{L"fails 0 0", L"blocks 1 1"}), record);
}
