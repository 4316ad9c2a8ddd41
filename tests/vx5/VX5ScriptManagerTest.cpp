// Tests of VX5ScriptManager: registry, command lines, the file and text readers, the frame run, write-back,
// saving and restoring, key bindings and shutdown.
#include "vx5/VX5ScriptManager.h"

#include "support/ScriptTestBench.h"
#include "support/TempFolder.h"
#include "vx5/Core/VX5ScriptCommandDelay.h"
#include "vx5/Core/VX5ScriptCommandEcho.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// What the test commands below did, in order, across scripts (and across a manager's life).
std::vector<std::wstring>& Record()
{
    // Lives outside the managers, so what a must-run command does while a manager is being
    // destroyed can still be read afterwards. It also outlives a test, which is why the fixture
    // and the shutdown test clear it.
    static std::vector<std::wstring> record;
    return record;
}

// "testblock <n> <word>": blocks in its first n executions, then records its word.
class TestBlockCommand : public VX5ScriptCommand
{
public:
    // The count goes up within the comparison: with n = 3 the executions 1 to 3 see 0, 1 and 2 and
    // block, and the fourth sees 3 and records the word.
    uint32_t Execute(float, float, VX5Script&) override
    {
        if (m_executions++ < m_frames)
            return Blocked;
        Record().push_back(m_word);
        return Done;
    }
    void ReadParams(SerializerKeyList& list)
    {
        VX5ReadCommandParam(list, m_frames);
        VX5ReadCommandParam(list, m_word);
    }
    // Must give the parameters in the order ReadParams takes them, or a saved script would not
    // read back. m_executions is left out, so a restored command blocks its full count again.
    void AppendParams(std::wstring& line)
    {
        VX5AppendCommandParam(line, m_frames);
        VX5AppendCommandParam(line, m_word);
    }

private:
    uint32_t m_frames = 0;
    std::wstring m_word;
    uint32_t m_executions = 0;
};

// "testresult <n>": answers n.
class TestResultCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script&) override { return m_result; }
    void ReadParams(SerializerKeyList& list) { VX5ReadCommandParam(list, m_result); }
    void AppendParams(std::wstring& line) { VX5AppendCommandParam(line, m_result); }

private:
    uint32_t m_result = 0;
};

// "testthrow <kind>": throws a VX5Exception, a standard exception or a plain value.
class TestThrowCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script&) override
    {
        // Recorded before the throw, so a test can count the attempts even of a command that never
        // completes.
        Record().push_back(L"throw " + m_kind);
        if (m_kind == L"engine")
            VX5_THROW(VX5Exception, L"Engine trouble \u00e9.");
        if (m_kind == L"standard")
            throw std::runtime_error("Standard trouble \xc3\xa9.");
        throw 7;
    }
    void ReadParams(SerializerKeyList& list) { VX5ReadCommandParam(list, m_kind); }
    void AppendParams(std::wstring& line) { VX5AppendCommandParam(line, m_kind); }

private:
    std::wstring m_kind;
};

// A command class that is never registered.
class UnregisteredCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script&) override { return Done; }
};

class VX5ScriptManagerTest : public testing::Test
{
protected:
    VX5ScriptManagerTest()
    {
        Record().clear();
        // A command that a saved game's scripts may hold, as the save and restore tests need.
        manager.RegisterCommand(L"testblock", VX5Serializer<TestBlockCommand>(), true);
        manager.RegisterCommand(L"testresult", VX5Serializer<TestResultCommand>());
        manager.RegisterCommand(L"testthrow", VX5Serializer<TestThrowCommand>());
    }

    // The script's commands as written back.
    std::wstring Text(const VX5Script& script)
    {
        std::wstring text;
        manager.WriteScriptText(script, text);
        return text;
    }
    std::wstring WriteFile(const std::string& name, const std::string& bytes)
    {
        folder.Write(name, bytes);
        return VX5ToWide((folder.Path() / name).string());
    }

    // The order matters: members are destroyed from the last to the first, so the bench and its
    // manager go while the folder's files still exist, and manager can only be bound once bench is
    // built.
    TempFolder folder;
    ScriptTestBench bench;
    VX5ScriptManager& manager = bench.manager;
};
} // namespace

TEST_F(VX5ScriptManagerTest, ShouldRegisterTheEngineCommandsByName)
{
    const std::vector<std::wstring> engine = {L"echo",
                                              L"crash",
                                              L"commands",
                                              L"debug",
                                              L"load",
                                              L"blockonscript",
                                              L"setscrollback",
                                              L"sethistory",
                                              L"dialog",
                                              L"if",
                                              L"else",
                                              L"endif",
                                              L"resetdevice",
                                              L"delay",
                                              L"bind",
                                              L"profiler",
                                              L"tagprofilerframe",
                                              L"reloadshaders",
                                              L"addwindow",
                                              L"removewindow",
                                              L"showwindow",
                                              L"windowanimationplay",
                                              L"blockonwindow",
                                              L"killscript",
                                              L"launchbrowser",
                                              L"quit",
                                              L"fileexists",
                                              L"settext"};
    for (const std::wstring& name : engine)
        EXPECT_EQ(1u, manager.GetCommands().count(name)) << VX5ToNarrow(name);
    // The 3 are the test commands of the fixture. The size check also turns an engine command
    // missing from the list into a failure, which the loop alone would not notice.
    EXPECT_EQ(engine.size() + 3, manager.GetCommands().size());
}

TEST_F(VX5ScriptManagerTest, ShouldRefuseANameRegisteredTwiceAndKeepTheFirstClass)
{
    try
    {
        manager.RegisterCommand(L"echo", VX5Serializer<TestResultCommand>());
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException&)
    {
        // The handler for the more special type has to come first; reaching the second one then
        // proves a plain VX5Exception. The other way round, the general type would catch both.
        FAIL() << "the registry raises a plain VX5Exception";
    }
    catch (const VX5Exception& exception)
    {
        EXPECT_EQ(L"Command named 'echo' has already been registered with the script manager!",
                  exception.GetMessage());
    }
    VX5Script script(&manager);
    script.AddCommand(manager.ParseCommand(L"echo hi"));
    EXPECT_EQ(L"echo hi\n", Text(script));
}

// Reading goes from name to class and writing from class to name. With two names for one class,
// echo and say both read as that class, but it is written as say, the name registered last.
TEST_F(VX5ScriptManagerTest, ShouldWriteAClassRegisteredTwiceUnderItsLaterName)
{
    manager.RegisterCommand(L"say", VX5Serializer<VX5ScriptCommandEcho>());
    VX5Script script(&manager);
    script.AddCommand(manager.ParseCommand(L"echo hi"));
    EXPECT_EQ(L"say hi\n", Text(script));
}

namespace
{
struct ParseCase
{
    const char* name;
    std::wstring line;
    // The command written back, or empty for no command.
    std::wstring written;
};

class VX5ScriptManagerParse : public VX5ScriptManagerTest, public testing::WithParamInterface<ParseCase>
{
};

// The text written back is in normal form: outer blanks go, blanks inside a parameter are escaped
// with a backslash instead of quoted, and the ! of a must-run command stays. A # starts a comment
// just at the head of a line. echo takes one parameter, so in "echo hi # there" the other words
// are left unread without an error.
const ParseCase ParseCases[] = {
    {"empty", L"", L""},
    {"blanks", L" \t\r\n", L""},
    {"comment", L"# echo hi", L""},
    {"indented comment", L"  \t#echo hi", L""},
    {"hash later is text", L"echo #not", L"echo #not\n"},
    {"extra words are left over", L"echo hi # there", L"echo hi\n"},
    {"trimmed", L"\t echo   hi \r\n", L"echo hi\n"},
    {"tab after the name", L"echo\thi", L"echo hi\n"},
    {"must run", L"!echo hi", L"!echo hi\n"},
    {"quoted", L"echo \"two words\"", L"echo two\\ words\n"},
    {"no parameters", L"endif", L"endif\n"},
};
} // namespace

TEST_P(VX5ScriptManagerParse, ShouldReadOneCommandLine)
{
    const ParseCase& c = GetParam();
    std::unique_ptr<VX5ScriptCommand> command = manager.ParseCommand(c.line);
    if (c.written.empty())
    {
        EXPECT_EQ(nullptr, command);
        return;
    }
    ASSERT_NE(nullptr, command);
    VX5Script script(&manager);
    script.AddCommand(std::move(command));
    EXPECT_EQ(c.written, Text(script));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5ScriptManagerParse, testing::ValuesIn(ParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info)
                         {
                             std::string name;
                             // The case names hold blanks, which GoogleTest does not allow in a
                             // test name, so "no parameters" becomes no_parameters. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(VX5ScriptManagerTest, ShouldRefuseUnknownNamesAndBadParameters)
{
    // Names are matched with their case. A lone ! is a must-run mark followed by an empty name,
    // not an empty line. Parameters are converted while the line is parsed, so "delay soon" fails
    // here and not when the script runs.
    const struct
    {
        std::wstring line;
        std::wstring message;
    } cases[] = {
        {L"Echo hi", L"Unknown script command 'Echo'."},
        {L"!", L"Unknown script command ''."},
        {L"nosuch a b", L"Unknown script command 'nosuch'."},
        {L"echo \"open", L"Unclosed quote while parsing parameter 'open'."},
        {L"delay soon", L"Bad lexical cast."},
    };
    for (const auto& c : cases)
    {
        try
        {
            manager.ParseCommand(c.line);
            ADD_FAILURE() << VX5ToNarrow(c.line);
        }
        catch (const VX5Exception& exception)
        {
            EXPECT_EQ(c.message, exception.GetMessage()) << VX5ToNarrow(c.line);
        }
        catch (const std::exception& exception)
        {
            EXPECT_EQ(c.message, VX5ToWide(exception.what())) << VX5ToNarrow(c.line);
        }
    }
    EXPECT_THROW(manager.ParseCommand(L"echo"), VX5ExceptionUnexpectedEndOfParams);
    EXPECT_THROW(manager.ParseCommand(L"Echo hi"), VX5ScriptException);
}

TEST_F(VX5ScriptManagerTest, ShouldReadAFileOneCommandPerLineJoiningLinesThatEndInABackslash)
{
    // A file is not split at semicolons, so "one;echo" is the first parameter and "two" is left
    // over. A backslash at the end joins the next line directly, giving "three four" and
    // "fivesix". Two backslashes are an escaped one and do not join, so endif stays a command of
    // its own; it has no line end after it and is still read.
    const std::wstring path = WriteFile("joined.gsc", "# a comment\n"
                                                      "\n"
                                                      "echo one;echo two\r\n"
                                                      "  !echo \"three \\\n"
                                                      "four\"\n"
                                                      "echo five\\\n"
                                                      "six\n"
                                                      "echo seven\\\\\n"
                                                      "endif");
    VX5Script* script = manager.LoadScriptFile(path);
    ASSERT_NE(nullptr, script);
    EXPECT_EQ(path, script->GetName());
    EXPECT_EQ(L"echo one;echo\n"
              L"!echo three\\ four\n"
              L"echo fivesix\n"
              L"echo seven\\\\\n"
              L"endif\n",
              Text(*script));
    EXPECT_EQ(1u, bench.ScriptCount());
}

TEST_F(VX5ScriptManagerTest, ShouldRefuseAFileThatCannotBeOpened)
{
    const std::wstring path = VX5ToWide((folder.Path() / "missing.gsc").string());
    try
    {
        manager.LoadScriptFile(path);
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException& exception)
    {
        EXPECT_EQ(L"Could not open the script file '" + path + L"'.", exception.GetMessage());
    }
    EXPECT_EQ(0u, bench.ScriptCount());
}

TEST_F(VX5ScriptManagerTest, ShouldRefuseAFileWithABadLineAfterRunningTheMustRunCommandsReadBeforeIt)
{
    const std::wstring path = WriteFile("bad.gsc", "!echo cleanup\necho fine\n\nnosuch thing\necho never\n");
    try
    {
        manager.LoadScriptFile(path);
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException& exception)
    {
        EXPECT_EQ(L"Error on line 4 of the script '" + path + L"':\nUnknown script command 'nosuch'.",
                  exception.GetMessage());
    }
    EXPECT_EQ(0u, bench.ScriptCount());
    EXPECT_EQ(std::vector<std::wstring>{L"scriptman: " + path + L": cleanup"}, bench.ConsoleLines());
}

// A line end after the last backslash does not help, as no line follows it. Unlike an unknown
// command in a text, which is reported on the console, this throws for text and file alike.
TEST_F(VX5ScriptManagerTest, ShouldRefuseATextOrFileWhoseLastLineWantsAnotherOne)
{
    const std::wstring message =
        L"This command ends with a backslash, indicating that it should continue to the next "
        L"line, but no more lines were written!\nWith command: echo a";
    try
    {
        manager.LoadScriptFile(WriteFile("open.gsc", "!echo file\necho a\\"));
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException& exception)
    {
        EXPECT_EQ(message, exception.GetMessage());
    }
    try
    {
        manager.RunScriptText(L"!echo text\necho a\\\n", L"text");
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException& exception)
    {
        EXPECT_EQ(message, exception.GetMessage());
    }
    EXPECT_EQ(0u, bench.ScriptCount());
    EXPECT_EQ(2u, bench.ConsoleLines().size());
}

TEST_F(VX5ScriptManagerTest, ShouldSplitTextsAtSemicolonsOutsideQuotesButNotFiles)
{
    const std::wstring line = L"echo \"a;b\"; echo c";
    VX5Script* text = manager.RunScriptText(line, L"text");
    EXPECT_EQ(L"echo a;b\necho c\n", Text(*text));
    VX5Script* file = manager.LoadScriptFile(WriteFile("semicolons.gsc", VX5ToNarrow(line)));
    // The file keeps the line whole: the first parameter is "a;b", the next ";".
    EXPECT_EQ(L"echo a;b\n", Text(*file));
}

TEST_F(VX5ScriptManagerTest, ShouldJoinTextLinesAsWrittenAndLeaveDoubledBackslashesToTheParameters)
{
    // Lines are joined before they are split at semicolons, so the quote opened before x still
    // covers the semicolon on the next line and x;y is one parameter. Two backslashes at a line's
    // end leave "echo b" on its own. Empty pieces, between two semicolons or after the last one,
    // give no command.
    const struct
    {
        std::wstring text;
        std::wstring written;
    } cases[] = {
        {L"echo \"a \\\nb\"", L"echo a\\ b\n"},
        {L"echo a\\\nb", L"echo ab\n"},
        {L"echo a\\\\\necho b", L"echo a\\\\\necho b\n"},
        {L"echo \"x\\\n;y\"; echo z", L"echo x;y\necho z\n"},
        {L"echo a;;echo b;", L"echo a\necho b\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, Text(*manager.RunScriptText(c.text, L"t"))) << VX5ToNarrow(c.text);
}

// LoadScriptFile throws on a bad line and lists nothing; RunScriptText logs it and returns the
// script as read so far. "echo two" stands before the error on the same line and stays, while
// "echo three" comes after it and is left out.
TEST_F(VX5ScriptManagerTest, ShouldReportABadLineOfATextAndKeepTheCommandsBeforeIt)
{
    VX5Script* script = manager.RunScriptText(L"echo one\necho two; nosuch\necho three", L"named");
    EXPECT_EQ(L"echo one\necho two\n", Text(*script));
    EXPECT_EQ(1u, bench.ScriptCount());
    EXPECT_EQ((std::vector<std::wstring>{L"scriptman: Error on line 2 of the script 'named':",
                                         L"scriptman: Unknown script command 'nosuch'."}),
              bench.ConsoleLines());
}

TEST_F(VX5ScriptManagerTest, ShouldDecodeUTF8ScriptFilesAndWidenOthersByteByByte)
{
    // The euro sign is a second word, which echo leaves unread, so only the first word comes back.
    // A single E9 byte is not valid UTF-8, so that file is widened byte by byte and E9 becomes
    // U+00E9, the same text as the bytes C3 A9. The marked case is split into two literals because
    // the hex escape would otherwise run on into the first letters of echo.
    const struct
    {
        std::string bytes;
        std::wstring written;
    } cases[] = {
        {"echo plain", L"echo plain\n"},
        {"echo caf\xc3\xa9 \xe2\x82\xac", L"echo caf\u00e9\n"},
        {"\xef\xbb\xbf"
         "echo marked",
         L"echo marked\n"},
        {"echo caf\xe9", L"echo caf\u00e9\n"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        VX5Script* script = manager.LoadScriptFile(WriteFile("f" + std::to_string(n++) + ".gsc", c.bytes));
        EXPECT_EQ(c.written, Text(*script)) << c.bytes;
    }
}

TEST_F(VX5ScriptManagerTest, ShouldRunAScriptCommandByCommandUntilOneBlocks)
{
    // Frames 1 to 3 block. In the fourth, testblock finishes and echo runs right after it, since a
    // frame goes on until a command blocks or the list ends; the finished script then leaves the
    // manager.
    manager.RunScriptText(L"testblock 3 first; echo done", L"s");
    for (int frame = 1; frame <= 3; ++frame)
    {
        bench.Frame();
        EXPECT_TRUE(Record().empty()) << frame;
        EXPECT_EQ(1u, bench.ScriptCount()) << frame;
    }
    bench.Frame();
    EXPECT_EQ(std::vector<std::wstring>{L"first"}, Record());
    EXPECT_EQ(std::vector<std::wstring>{L"scriptman: done"}, bench.ConsoleLines());
    EXPECT_EQ(0u, bench.ScriptCount());
}

TEST_F(VX5ScriptManagerTest, ShouldGoOnAfterACommandThatCannotActAndStopAtOneThatThrows)
{
    const struct
    {
        std::wstring kind;
        std::wstring logged;
    } cases[] = {
        {L"engine", L"scriptman: Engine trouble \u00e9."},
        {L"standard", L"scriptman: Standard trouble \u00e9."},
        {L"other", L"scriptman: An unknown error occurred."},
    };
    // Three scripts share one frame: a throw ends its own script and the next ones still run.
    // "testresult 1" neither blocks nor ends its script, as the throw after it is reached.
    for (const auto& c : cases)
        manager.RunScriptText(L"testresult 1; testthrow " + c.kind + L"; echo never", c.kind);
    bench.Frame();
    EXPECT_EQ((std::vector<std::wstring>{L"throw engine", L"throw standard", L"throw other"}), Record());
    std::vector<std::wstring> expected;
    for (const auto& c : cases)
        expected.push_back(c.logged);
    EXPECT_EQ(expected, bench.ConsoleLines());
    EXPECT_EQ(0u, bench.ScriptCount());
}

TEST_F(VX5ScriptManagerTest, ShouldRunAScriptStartedDuringTheFrameInThatFrame)
{
    const std::wstring path = WriteFile("later.gsc", "echo loaded");
    // The loaded script joins the list behind starter while the frame is still going through it,
    // so it is reached in the same frame, after starter has finished. Its console line carries its
    // path, whereas starter's name is not printed.
    manager.RunScriptText(L"load \"" + path + L"\" \"\"; echo starter", L"starter");
    bench.Frame();
    EXPECT_EQ((std::vector<std::wstring>{L"scriptman: starter", L"scriptman: " + path + L": loaded"}),
              bench.ConsoleLines());
    EXPECT_EQ(0u, bench.ScriptCount());
}

TEST_F(VX5ScriptManagerTest, ShouldOpenAProfilerSectionPerScriptNamedAfterIt)
{
    bench.profiler.SetEnabled(true);
    bench.profiler.NextFrame();
    manager.RunScriptText(L"testblock 1 x", L"first");
    manager.RunScriptText(L"echo y", L"second");
    bench.Frame();
    // The newest frame is the root's last child. The first script blocks and the second finishes,
    // yet both get a section; the sections share the name "script" and are told apart by their
    // note.
    const VX5ProfilerSection& frame = bench.profiler.GetRoot().children.back();
    ASSERT_EQ(2u, frame.children.size());
    EXPECT_EQ("script", frame.children.front().name);
    EXPECT_EQ("first; ", frame.children.front().note);
    EXPECT_EQ("second; ", frame.children.back().note);
}

TEST_F(VX5ScriptManagerTest, ShouldRunTheConsoleScriptAfterTheOthersAndDropWhatIsLeftWhenItStops)
{
    VX5ConsoleScript& console = manager.GetConsoleScript();
    EXPECT_EQ(L"Console script", console.GetName());
    manager.RunScriptText(L"echo script", L"s");
    console.AddCommand(manager.ParseCommand(L"echo console"));
    console.AddCommand(manager.ParseCommand(L"testthrow engine"));
    // The throw leaves this must-run command unexecuted: the console script drops it, where other
    // scripts run theirs when they go.
    console.AddCommand(manager.ParseCommand(L"!echo never"));
    // Null must be accepted, as that is what ParseCommand answers for a blank line or a comment.
    console.AddCommand(nullptr);
    bench.Frame();
    EXPECT_EQ((std::vector<std::wstring>{L"scriptman: script", L"console", L"Engine trouble \u00e9."}),
              bench.ConsoleLines());
    EXPECT_TRUE(console.GetCommands().empty());
    // With nothing left to do it still answers Running, so the console script does not end the way
    // a finished script does.
    EXPECT_EQ(VX5Script::Running, console.Run(0, 0));
}

TEST_F(VX5ScriptManagerTest, ShouldFindScriptsByExactNameFromAPosition)
{
    manager.RunScriptText(L"testblock 9 a", L"x");
    manager.RunScriptText(L"testblock 9 b", L"X");
    manager.RunScriptText(L"testblock 9 c", L"x");
    VX5ScriptManager::ScriptPosition first = manager.FindScript(L"x");
    ASSERT_NE(manager.ScriptsEnd(), first);
    EXPECT_EQ(*manager.ScriptsBegin(), *first);
    VX5ScriptManager::ScriptPosition after = first;
    // FindScript also tests the position it is given, so the search for the second x must start
    // one further on, or it would find the first again. The ++ moves the copy and leaves first
    // where it was.
    VX5ScriptManager::ScriptPosition second = manager.FindScript(L"x", ++after);
    ASSERT_NE(manager.ScriptsEnd(), second);
    EXPECT_EQ(manager.GetScripts().back(), *second);
    EXPECT_EQ(manager.ScriptsEnd(), manager.FindScript(L"y"));
    EXPECT_EQ(manager.ScriptsEnd(), manager.FindScript(L"x", manager.ScriptsEnd()));
}

TEST_F(VX5ScriptManagerTest, ShouldRunAMustRunCommandOnceWhenItsScriptIsRemoved)
{
    // The frame stops at testblock; the removal then passes over "echo skipped" and runs just the
    // command marked with !. EraseScript gives the position after the removed script, here the
    // end.
    manager.RunScriptText(L"testblock 5 blocked; echo skipped; !echo cleanup", L"s");
    bench.Frame();
    VX5ScriptManager::ScriptPosition next = manager.EraseScript(manager.FindScript(L"s"));
    EXPECT_EQ(manager.ScriptsEnd(), next);
    EXPECT_EQ(0u, bench.ScriptCount());
    EXPECT_EQ(std::vector<std::wstring>{L"scriptman: cleanup"}, bench.ConsoleLines());
}

TEST_F(VX5ScriptManagerTest, ShouldRunABlockedMustRunCommandOnceMoreAndAThrowingOneAgain)
{
    manager.RunScriptText(L"!testblock 1 blocker", L"blocked");
    manager.RunScriptText(L"!testthrow standard", L"thrower");
    bench.Frame();
    // The thrower ended its script and, being a must-run command, ran once more as it went.
    EXPECT_EQ((std::vector<std::wstring>{L"throw standard", L"throw standard"}), Record());
    EXPECT_EQ(1u, bench.ScriptCount());
    // This second thrower sees no frame, so its removal is its first run. The blocked script gets
    // its second execution when it is erased and, having blocked once, now records its word.
    manager.RunScriptText(L"!testthrow engine", L"thrower");
    manager.EraseScript(manager.FindScript(L"blocked"));
    manager.EraseScript(manager.FindScript(L"thrower"));
    EXPECT_EQ((std::vector<std::wstring>{L"throw standard", L"throw standard", L"blocker", L"throw engine"}),
              Record());
    EXPECT_EQ((std::vector<std::wstring>{L"scriptman: Standard trouble \u00e9.",
                                         L"scriptman: Standard trouble \u00e9.",
                                         L"scriptman: Engine trouble \u00e9."}),
              bench.ConsoleLines());
}

TEST_F(VX5ScriptManagerTest, ShouldWriteScriptsBackLineByLine)
{
    // Blanks and quotes come back escaped, whichever quotes were used at first. The parameter that
    // addwindow was not given is written as an empty pair of quotes.
    VX5Script* script =
        manager.RunScriptText(L"!echo \"it's a \\\"test\\\"\"; delay 250; if Yes|No; "
                              L"addwindow -setfocus panel; showwindow w true; testblock 2 'x y'",
                              L"s");
    EXPECT_EQ(L"!echo it\\'s\\ a\\ \\\"test\\\"\n"
              L"delay 250\n"
              L"if Yes|No\n"
              L"addwindow -setfocus panel \"\"\n"
              L"showwindow w true\n"
              L"testblock 2 x\\ y\n",
              Text(*script));
    // The writer finds a command's name by its class, and this class was given none.
    script->AddCommand(std::make_unique<UnregisteredCommand>());
    try
    {
        Text(*script);
        FAIL() << "no exception";
    }
    catch (const VX5ScriptException& exception)
    {
        EXPECT_EQ(L"Attempted to serialize and unknown script command.", exception.GetMessage());
    }
}

TEST_F(VX5ScriptManagerTest, ShouldSaveAndRestoreRunningScriptsAndBindings)
{
    manager.RunScriptText(L"delay 1000; showwindow w true; !echo \"bye now\"", L"first");
    manager.RunScriptText(L"testblock 9 x", L"second");
    VX5ShortcutKey words;
    words.SetText(L"ctrl  f1");
    manager.SetBinding(words, L"echo words");
    // 400 of the 1000 pass, so delay writes the 600 left; a restored script goes on waiting
    // instead of starting over.
    bench.Frame(400.0f);

    VX5XMLTree saved;
    VX5Serializer<VX5ScriptManager>().Bind(manager)->SaveTo(saved);
    ASSERT_EQ(3u, saved.GetChildren().size());
    const VX5XMLTree* firstScript = saved.GetChildren().front()->AsTree();
    ASSERT_NE(nullptr, firstScript);
    EXPECT_EQ(L"script", firstScript->GetName());
    ASSERT_EQ(1u, firstScript->GetChildren().size());
    EXPECT_EQ(L"delay 600\nshowwindow w true\n!echo bye\\ now\n",
              *firstScript->GetChildren().front()->AsDataAny()->GetText());

    manager.RunScriptText(L"!echo replaced", L"third");
    VX5Serializer<VX5ScriptManager>().Bind(manager)->LoadFrom(saved);
    // Every script running before went, running its must-run commands.
    EXPECT_EQ((std::vector<std::wstring>{L"scriptman: bye now", L"scriptman: replaced"}),
              bench.ConsoleLines());
    ASSERT_EQ(2u, bench.ScriptCount());
    // Names are not part of the saved state, so a restored script can not be found by its old one.
    EXPECT_EQ(L"", manager.GetScripts().front()->GetName());
    EXPECT_EQ(manager.ScriptsEnd(), manager.FindScript(L"first"));
    EXPECT_EQ(L"delay 600\nshowwindow w true\n!echo bye\\ now\n", Text(*manager.GetScripts().front()));
    EXPECT_EQ(L"testblock 9 x\n", Text(*manager.GetScripts().back()));
    ASSERT_EQ(1u, manager.GetBindings().size());
    EXPECT_EQ(L"echo words", manager.GetBindings().at(words));
    const VX5XMLTree* shortcut = saved.GetChildren().back()->AsTree();
    ASSERT_NE(nullptr, shortcut);
    EXPECT_EQ(L"shortcut", shortcut->GetName());
    EXPECT_EQ(L"ctrl f1", *shortcut->GetAttribute(L"key")->GetText());
}

TEST_F(VX5ScriptManagerTest, ShouldRestoreParametersThatHoldSemicolonsQuotesAndTrailingBlanks)
{
    VX5Script* script = manager.RunScriptText(L"testblock 9 \"wait; then go\"\necho 'a lone \" quote'\n"
                                              L"echo \"after; the quote\"\necho \"ends in a blank \"",
                                              L"s");
    const std::wstring written = Text(*script);
    // Semicolons are written bare, so loading must read the saved text line by line without
    // splitting at them. The last parameter is quoted instead of escaped, because blanks at a
    // line's end are trimmed and the closing quote protects this one.
    EXPECT_EQ(L"testblock 9 wait;\\ then\\ go\necho a\\ lone\\ \\\"\\ quote\necho after;\\ the\\ quote\n"
              L"echo \"ends in a blank \"\n",
              written);
    VX5XMLTree saved;
    VX5Serializer<VX5ScriptManager>().Bind(manager)->SaveTo(saved);
    VX5Serializer<VX5ScriptManager>().Bind(manager)->LoadFrom(saved);
    ASSERT_EQ(1u, bench.ScriptCount());
    EXPECT_EQ(written, Text(*manager.GetScripts().front()));
    EXPECT_TRUE(bench.ConsoleLines().empty());
}

TEST_F(VX5ScriptManagerTest, ShouldRunTheScriptBoundToAKeyOnlyForTheBindingEvent)
{
    manager.SetBinding(VX5ShortcutKey(112), L"echo pressed");
    // Two calls that must do nothing: a different event for the bound key, then the right event
    // for a key without a binding.
    manager.OnBoundKey(9, 112);
    manager.OnBoundKey(VX5ScriptManager::BoundKeyEvent, 113);
    EXPECT_EQ(0u, bench.ScriptCount());
    manager.OnBoundKey(VX5ScriptManager::BoundKeyEvent, 112);
    ASSERT_EQ(1u, bench.ScriptCount());
    EXPECT_EQ(L"Bound command", manager.GetScripts().front()->GetName());
}

// An ordinary VX5Exception from a command is logged and ends its script. This one has to get out
// of the frame, and its script is still listed afterwards.
TEST_F(VX5ScriptManagerTest, ShouldLetACrashLeaveTheFrame)
{
    manager.RunScriptText(L"crash", L"s");
    try
    {
        bench.Frame();
        FAIL() << "no exception";
    }
    catch (const VX5Exception& exception)
    {
        EXPECT_EQ(L"Forced crash via console.", exception.GetMessage());
    }
    EXPECT_EQ(1u, bench.ScriptCount());
}

TEST(VX5ScriptManagerShutdown, ShouldRunMustRunCommandsWhileEverythingIsThereAndStartNoScript)
{
    Record().clear();
    // Declared outside the block, so that the file is still there when the bench is destroyed at
    // the block's end and the must-run load wants to read it.
    TempFolder folder;
    folder.Write("again.gsc", "!testthrow other");
    const std::wstring path = VX5ToWide((folder.Path() / "again.gsc").string());
    {
        ScriptTestBench bench;
        bench.manager.RegisterCommand(L"testthrow", VX5Serializer<TestThrowCommand>());
        bench.manager.RegisterCommand(L"testblock", VX5Serializer<TestBlockCommand>());
        // No frame is run, so what gets recorded comes from the shutdown: the must-run commands of
        // the script in order, then the one of the console script. "testblock 9" is not marked and
        // is passed over; "testblock 0" does not block and so finishes in the single execution it
        // gets.
        bench.manager.RunScriptText(L"testblock 9 never; !testblock 0 running; !load \"" + path + L"\" \"\"",
                                    L"s");
        bench.manager.GetConsoleScript().AddCommand(bench.manager.ParseCommand(L"!testblock 0 console"));
    }
    // The script the must-run "load" read did not start, so its own must-run command never ran.
    EXPECT_EQ((std::vector<std::wstring>{L"running", L"console"}), Record());
}
