// Tests of the log buffers: lines cut from writes, the deferred chain with prefixes, the console's kept
// lines.
#include "vx5/Core/VX5LogBufConsole.h"
#include "vx5/Core/VX5LogBufDeferred.h"
#include "vx5/Core/VX5LogBufLine.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/Core/VX5LogDeferred.h"
#include "vx5/GUI/VX5ConsoleState.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A line buffer that records every line it emits.
class RecordingLineBuffer : public VX5LogBufLine
{
public:
    std::vector<std::wstring> lines;

protected:
    // The base buffer calls this when a line is complete, while GetLine still gives its text, so a
    // copy is stored for comparison with the expected lines.
    int32_t EmitLine() override
    {
        lines.push_back(GetLine());
        return 0;
    }
};

struct WriteCase
{
    // Becomes part of the test's name through CaseName, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(std::wostream&)> write;
    std::vector<std::wstring> lines;
};

class VX5LogBufLineWrites : public testing::TestWithParam<WriteCase>
{
};

std::string CaseName(const testing::TestParamInfo<WriteCase>& info)
{
    return info.param.name;
}

// Keeps the console state's output-line setting as each test found it.
class VX5LogBufConsoleTest : public testing::Test
{
protected:
    // The console state is one object for the whole process, so a limit left changed would reach
    // later tests; ShouldCountNewLinesUntilAConsoleWindowTakesThem relies on finding 200.
    void SetUp() override { m_saved = VX5ConsoleState::Instance().GetMaxOutputLines(); }
    void TearDown() override { VX5ConsoleState::Instance().SetMaxOutputLines(m_saved); }

private:
    uint32_t m_saved = 0;
};

// The chain of a script loaded from a file: script stream -> script manager's stream -> console.
struct LogChain
{
    // The order of the members matters: each deferred log keeps the address of a pointer declared
    // above it, and members are built from top to bottom. A copied or moved chain would still hold
    // addresses inside the old object.
    std::unique_ptr<VX5LogConsole> console = std::make_unique<VX5LogConsole>(nullptr);
    // A pointer of the base type is needed because VX5LogDeferred takes the address of a
    // std::wostream*, and the address of a VX5LogConsole* does not convert to that.
    std::wostream* consoleStream = console.get();
    VX5LogDeferred manager{&consoleStream, L"scriptman: "};
    std::wostream* managerStream = &manager;
    VX5LogDeferred script{&managerStream, L"intro.gsc: "};

    const std::deque<std::wstring>& Lines() const { return console->GetBuffer().GetLines(); }
};
} // namespace

TEST_P(VX5LogBufLineWrites, ShouldEmitTheseLines)
{
    RecordingLineBuffer buffer;
    std::wostream stream(&buffer);
    GetParam().write(stream);
    EXPECT_EQ(GetParam().lines, buffer.lines);
}

// std::endl writes a newline and then flushes, so "word" must go out at the newline and the flush
// must find nothing pending. A flush with pending text ends the line as if a newline had come. put
// hands over single characters and << whole texts, so both ways into the buffer are covered.
INSTANTIATE_TEST_SUITE_P(
    Writes, VX5LogBufLineWrites,
    testing::Values(
        WriteCase{"WordThenEndl", [](std::wostream& s) { s << L"word" << std::endl; }, {L"word"}},
        WriteCase{"EndlThenFlushEmitsOnce",
                  [](std::wostream& s) { s << L"word" << std::endl
                                           << std::flush; },
                  {L"word"}},
        WriteCase{"NewlineCharacterAlone", [](std::wostream& s) { s.put(L'\n'); }, {L""}},
        WriteCase{"NewlineTextAlone", [](std::wostream& s) { s << L"\n"; }, {L""}},
        WriteCase{"FlushWithoutNewline", [](std::wostream& s) { s << L"word" << std::flush; }, {L"word"}},
        WriteCase{"FlushOfNothing", [](std::wostream& s) { s << std::flush; }, {}},
        WriteCase{"TextWithoutNewlineWaits", [](std::wostream& s) { s << L"word"; }, {}},
        WriteCase{"CharactersOneByOne", [](std::wostream& s) { s.put(L'x').put(L'y').put(L'\n'); }, {L"xy"}},
        // Each newline of one write ends a line of its own.
        WriteCase{"SeveralLinesInOneWrite", [](std::wostream& s) { s << L"a\nb\nc\n"; }, {L"a", L"b", L"c"}},
        WriteCase{"EmptyLinesInOneWrite", [](std::wostream& s) { s << L"a\n\nb\n"; }, {L"a", L"", L"b"}},
        // The text after the last newline of a write stays pending, so a flush emits it.
        WriteCase{"FlushAfterTextFollowingTheLastNewline",
                  [](std::wostream& s) { s << L"first\nsecond" << std::flush; },
                  {L"first", L"second"}},
        WriteCase{"TextFollowingTheLastNewlineContinuesItsLine",
                  [](std::wostream& s)
                  {
                      // The newline emits "first" at once; "second" stays in the buffer across the
                      // two writes and goes out joined with " third".
                      s << L"first\nsecond";
                      s << L" third" << std::endl;
                  },
                  {L"first", L"second third"}},
        WriteCase{"FlushAfterAFlushedLineEmitsNothingMore",
                  [](std::wostream& s) { s << L"first\nsecond" << std::flush << std::flush; },
                  {L"first", L"second"}},
        WriteCase{"NarrowTextAndNumbers",
                  [](std::wostream& s) { s << "count " << 42 << std::endl; },
                  {L"count 42"}}),
    CaseName);

// Each stage puts its prefix before the finished line it passes on, so the script's prefix goes on
// first and the manager's ends up in front of it.
TEST(VX5LogDeferred, ShouldPassAWordWithBothPrefixesAsOneConsoleLine)
{
    LogChain chain;
    chain.script << L"hello" << std::endl;
    EXPECT_EQ(std::deque<std::wstring>{L"scriptman: intro.gsc: hello"}, chain.Lines());
}

TEST(VX5LogDeferred, ShouldPassAnEmptyLineWithItsPrefixes)
{
    LogChain chain;
    chain.script << L"\n";
    EXPECT_EQ(std::deque<std::wstring>{L"scriptman: intro.gsc: "}, chain.Lines());
}

TEST(VX5LogDeferred, ShouldPassAnEmptyLineWithAnEmptyPrefixAsAnEmptyLine)
{
    VX5LogConsole console(nullptr);
    std::wostream* target = &console;
    VX5LogDeferred fromText(&target, L"");
    fromText << std::endl;
    EXPECT_EQ(std::deque<std::wstring>{L""}, console.GetBuffer().GetLines());
}

TEST(VX5LogDeferred, ShouldPassEachLineOfOneWriteSeparatelyAndTheRestOnFlush)
{
    LogChain chain;
    chain.script << L"one\ntwo" << std::flush;
    EXPECT_EQ((std::deque<std::wstring>{L"scriptman: intro.gsc: one", L"scriptman: intro.gsc: two"}),
              chain.Lines());
}

TEST(VX5LogDeferred, ShouldDropTextWhileThereIsNoTargetAndKeepNothingForLater)
{
    VX5LogConsole console(nullptr);
    std::wostream* target = nullptr;
    VX5LogDeferred stream(&target, L"p: ");
    // Without a target the finished line and the started one are both thrown away, so nothing of
    // "partial" or "x" may turn up before "kept".
    stream << L"lost\n" << L"partial";
    stream.put(L'x');
    // A stream that had gone bad would ignore the later writes, so dropping text must count as
    // success.
    EXPECT_TRUE(stream.good());
    target = &console;
    stream << L"kept" << std::endl;
    EXPECT_EQ(std::deque<std::wstring>{L"p: kept"}, console.GetBuffer().GetLines());
}

// "half" was begun while a target existed. The write with a null target discards it together with
// its own text; otherwise "half" would appear in front of "whole".
TEST(VX5LogDeferred, ShouldDropAPartialLineWhenItsTargetGoesAway)
{
    VX5LogConsole console(nullptr);
    std::wostream* target = &console;
    VX5LogDeferred stream(&target, L"");
    stream << L"half";
    target = nullptr;
    stream << L" more" << std::endl;
    target = &console;
    stream << L"whole" << std::endl;
    EXPECT_EQ(std::deque<std::wstring>{L"whole"}, console.GetBuffer().GetLines());
}

TEST(VX5LogDeferred, ShouldDropEverythingWithoutAnAddressForTheTarget)
{
    // Here the address itself is null, not the pointer it leads to, so both levels must be checked
    // before a write.
    VX5LogDeferred stream(nullptr, L"p: ");
    stream << L"nothing" << std::endl;
    EXPECT_TRUE(stream.good());
}

TEST(VX5LogDeferred, ShouldReadTheTargetAtEveryWrite)
{
    VX5LogConsole first(nullptr);
    VX5LogConsole second(nullptr);
    std::wostream* target = &first;
    VX5LogDeferred stream(&target, L"");
    stream << L"a" << std::endl;
    // Changing the pointer is all it takes to redirect the log, because the stream holds its
    // address and not the console's.
    target = &second;
    stream << L"b" << std::endl;
    EXPECT_EQ(std::deque<std::wstring>{L"a"}, first.GetBuffer().GetLines());
    EXPECT_EQ(std::deque<std::wstring>{L"b"}, second.GetBuffer().GetLines());
    EXPECT_EQ(L"", stream.GetBuffer().GetPrefix());
}

TEST_F(VX5LogBufConsoleTest, ShouldKeepAtMostTheScrollbackDroppingTheOldest)
{
    VX5ConsoleState::Instance().SetMaxOutputLines(200);
    VX5LogConsole console(nullptr);
    for (int i = 1; i <= 201; ++i)
        console << L"line " << i << std::endl;
    const std::deque<std::wstring>& lines = console.GetBuffer().GetLines();
    ASSERT_EQ(200u, lines.size());
    EXPECT_EQ(L"line 2", lines.front());
    EXPECT_EQ(L"line 201", lines.back());
}

TEST_F(VX5LogBufConsoleTest, ShouldApplyALoweredScrollbackAtTheNextLine)
{
    VX5LogConsole console(nullptr);
    for (int i = 1; i <= 10; ++i)
        console << i << std::endl;
    // Lowering the limit trims nothing by itself, so ten lines remain. The eleventh brings the
    // trimming, which removes as many as needed and not just one: 11 lines become 3.
    VX5ConsoleState::Instance().SetMaxOutputLines(3);
    EXPECT_EQ(10u, console.GetBuffer().GetLines().size());
    console << 11 << std::endl;
    EXPECT_EQ((std::deque<std::wstring>{L"9", L"10", L"11"}), console.GetBuffer().GetLines());
}

TEST_F(VX5LogBufConsoleTest, ShouldKeepNothingWithAScrollbackOfZeroButStillCountTheLines)
{
    VX5ConsoleState::Instance().SetMaxOutputLines(0);
    VX5LogConsole console(nullptr);
    console << L"gone" << std::endl;
    EXPECT_TRUE(console.GetBuffer().GetLines().empty());
    // The count goes up for a line written, not for a line kept, so it is 1 beside an empty list.
    EXPECT_EQ(1u, console.GetBuffer().GetNewLineCount());
}

TEST_F(VX5LogBufConsoleTest, ShouldCountNewLinesUntilAConsoleWindowTakesThem)
{
    VX5LogConsole console(nullptr);
    for (int i = 0; i < 250; ++i)
        console << L"x" << std::endl;
    EXPECT_EQ(200u, console.GetBuffer().GetLines().size());
    EXPECT_EQ(250u, console.GetBuffer().GetNewLineCount());
    console.GetBuffer().ClearNewLineCount();
    console << L"y" << std::endl;
    EXPECT_EQ(1u, console.GetBuffer().GetNewLineCount());
    EXPECT_EQ(nullptr, console.GetBuffer().GetApplication());
}

TEST(VX5ConsoleState, ShouldStartWithTwentyHistoryEntriesAndTwoHundredLines)
{
    EXPECT_EQ(20u, VX5ConsoleState::DefaultMaxHistoryEntries);
    EXPECT_EQ(200u, VX5ConsoleState::DefaultMaxOutputLines);
    EXPECT_EQ(&VX5ConsoleState::Instance(), &VX5ConsoleState::Instance());
    VX5ConsoleState& state = VX5ConsoleState::Instance();
    const uint32_t saved = state.GetMaxHistoryEntries();
    state.SetMaxHistoryEntries(5);
    EXPECT_EQ(5u, VX5ConsoleState::Instance().GetMaxHistoryEntries());
    // No fixture restores the history setting, so it is put back by hand; a failing EXPECT does
    // not leave the function, so this line is still reached.
    state.SetMaxHistoryEntries(saved);
}
