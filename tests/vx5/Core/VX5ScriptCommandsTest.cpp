// Tests of the engine's script commands, each run from a script text through the script manager.
#include "platform/PlatformOpenURL.h"
#include "support/ScopedEngineMessages.h"
#include "support/ScriptTestBench.h"
#include "support/TempFolder.h"
#include "vx5/Core/VX5ScriptCommandLaunchBrowser.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// "testcondition <flags>": sets the script's condition, as a message box answer would.
class TestConditionCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float, float, VX5Script& script) override
    {
        script.SetCondition(m_value);
        return Done;
    }
    void ReadParams(SerializerKeyList& list) { VX5ReadCommandParam(list, m_value); }

private:
    MsgBox m_value = MsgBox::None;
};

using Lines = std::vector<std::wstring>;

class VX5ScriptCommandTest : public testing::Test
{
protected:
    VX5ScriptCommandTest()
    {
        manager.RegisterCommand(L"testcondition", VX5Serializer<TestConditionCommand>());
    }

    // Starts a script of the text under the name.
    VX5Script* Start(const std::wstring& text, const std::wstring& name = L"s")
    {
        return manager.RunScriptText(text, name);
    }
    // Starts the script and runs one frame; answers the console lines without the manager's
    // prefix.
    Lines Run(const std::wstring& text)
    {
        // Output answers everything written since the bench was made, not just the lines of this
        // run. Tests that call Run twice therefore expect the earlier lines too, or look only at
        // back().
        Start(text);
        bench.Frame();
        return Output();
    }
    Lines Output()
    {
        Lines lines;
        // The prefix "scriptman: " has 11 characters and is cut only where a line begins with it;
        // a line sent straight to the console passes unchanged.
        for (const std::wstring& line : bench.ConsoleLines())
            lines.push_back(line.rfind(L"scriptman: ", 0) == 0 ? line.substr(11) : line);
        return lines;
    }
    std::wstring Text(const VX5Script& script)
    {
        std::wstring text;
        // Writes out the commands the script still has to run, with their current parameter
        // values, so a test can look at a half-finished script.
        manager.WriteScriptText(script, text);
        return text;
    }

    // The references below bind to parts of the bench, so it must be declared, and thus built,
    // before them.
    ScriptTestBench bench;
    VX5ScriptManager& manager = bench.manager;
    FakeScriptHost& host = bench.host;
    FakeScriptWindows& windows = bench.host.windows;
};
} // namespace

TEST_F(VX5ScriptCommandTest, EchoShouldWriteItsTextToTheScriptLog)
{
    EXPECT_EQ((Lines{L"hello world", L""}), Run(L"echo \"hello world\"; echo \"\""));
}

TEST_F(VX5ScriptCommandTest, CrashShouldSayItThrowsAndThrowPastTheScript)
{
    VX5Script* script = Start(L"crash; echo never");
    EXPECT_THROW(bench.Frame(), VX5Exception);
    // The announcement has no newline at its end, so it waits in the script's log until this flush
    // sends it on.
    script->GetLog() << std::flush;
    EXPECT_EQ(Lines{L"Throwing an exception. "}, Output());
}

TEST_F(VX5ScriptCommandTest, CommandsShouldListEveryRegisteredNameInOrder)
{
    const Lines lines = Run(L"commands");
    // The number includes the fixture's own testcondition. The ASSERT ends the test on a wrong
    // count, so front() and back() are not called on an empty list.
    ASSERT_EQ(29u, lines.size());
    EXPECT_EQ(L"addwindow", lines.front());
    EXPECT_EQ(L"windowanimationplay", lines.back());
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
}

TEST_F(VX5ScriptCommandTest, DebugShouldSetTheFlagAndSaySo)
{
    EXPECT_EQ((Lines{L"Debug mode is on."}), Run(L"debug on"));
    EXPECT_TRUE(host.debugMode);
    ScopedEngineMessages messages("%%NAME=ScriptDebugOff\n%%STRING=Debugging ends.\n");
    EXPECT_EQ((Lines{L"Debug mode is on.", L"Debugging ends."}), Run(L"debug false"));
    EXPECT_FALSE(host.debugMode);
}

TEST_F(VX5ScriptCommandTest, LoadShouldStartAFileAndNameItWhenAskedTo)
{
    TempFolder folder;
    folder.Write("a.gsc", "delay 10\necho loaded");
    const std::wstring path = VX5ToWide((folder.Path() / "a.gsc").string());
    // The delay in the file keeps the loaded scripts alive long enough to be counted. An empty
    // name and a missing one both mean the path, so two of the three are found under it.
    Start(L"load \"" + path + L"\" named; load \"" + path + L"\" \"\"; load \"" + path + L"\"");
    bench.Frame(1.0f);
    ASSERT_EQ(3u, bench.ScriptCount());
    EXPECT_NE(manager.ScriptsEnd(), manager.FindScript(L"named"));
    VX5ScriptManager::ScriptPosition first = manager.FindScript(path);
    ASSERT_NE(manager.ScriptsEnd(), first);
    // The search goes on from the position after the first hit, which shows that a second script
    // has the same name.
    EXPECT_NE(manager.ScriptsEnd(), manager.FindScript(path, ++first));
    bench.Frame(10.0f);
    // The log keeps the file's name whatever the script is called.
    EXPECT_EQ((Lines{path + L": loaded", path + L": loaded", path + L": loaded"}), Output());
    Start(L"load \"" + path + L"x\"");
    bench.Frame();
    EXPECT_EQ(L"Could not open the script file '" + path + L"x'.", Output().back());
}

TEST_F(VX5ScriptCommandTest, BlockOnScriptShouldWaitWhileAScriptOfTheNameRuns)
{
    Start(L"delay 30", L"worker");
    Start(L"blockonscript worker; echo after", L"waiter");
    // At 20 the worker has 10 left, so the waiter is still blocked. The worker ends at 40, and the
    // third frame lets the waiter notice it whichever of the two runs first.
    bench.Frame(20.0f);
    EXPECT_TRUE(Output().empty());
    bench.Frame(20.0f);
    bench.Frame(20.0f);
    EXPECT_EQ(Lines{L"after"}, Output());
}

TEST_F(VX5ScriptCommandTest, SetScrollbackAndSetHistoryShouldSetTheConsoleState)
{
    Run(L"setscrollback 3; sethistory 7");
    EXPECT_EQ(3u, VX5ConsoleState::Instance().GetMaxOutputLines());
    EXPECT_EQ(7u, VX5ConsoleState::Instance().GetMaxHistoryEntries());
    Run(L"echo 1; echo 2; echo 3; echo 4");
    EXPECT_EQ((Lines{L"2", L"3", L"4"}), Output());
}

namespace
{
struct ConditionCase
{
    const char* name;
    std::wstring text;
    Lines output;
};

// The parameter comes in through WithParamInterface, because TestWithParam would bring in
// testing::Test a second time beside the fixture's.
class VX5ScriptCommandIfTest : public VX5ScriptCommandTest, public testing::WithParamInterface<ConditionCase>
{
};

// A failed if jumps to the next else or endif without counting inner ifs. In NoNesting the jump
// passes the inner "if No" and "echo b", lands behind else and prints c; both endifs do nothing,
// so d and e follow. An else that is reached by running skips to the next endif. Conditions are
// compared as whole values, so Yes|No does not satisfy Yes, while the order of the flags makes no
// difference.
const ConditionCase ConditionCases[] = {
    {"TrueRunsUpToElse", L"testcondition Yes; if Yes; echo a; else; echo b; endif; echo c", {L"a", L"c"}},
    {"FalseRunsAfterElse", L"testcondition No; if Yes; echo a; else; echo b; endif; echo c", {L"b", L"c"}},
    {"WholeValueCompared", L"testcondition Yes|No; if Yes; echo a; endif; echo c", {L"c"}},
    {"BothFlags", L"testcondition No|Yes; if Yes|No; echo a; endif", {L"a"}},
    {"NoNesting",
     L"testcondition No; if Yes; echo a; if No; echo b; else; echo c; endif; echo d; endif; echo e",
     {L"c", L"d", L"e"}},
    {"ElseAloneSkips", L"else; echo a; endif; echo b", {L"b"}},
    {"EndIfAloneDoesNothing", L"endif; echo a", {L"a"}},
    {"NoEndSkipsTheRest", L"if OK; echo a; echo b", {}},
    {"ConditionStays", L"testcondition Cancel; if OK; endif; if Cancel; echo a; endif", {L"a"}},
};
} // namespace

TEST_P(VX5ScriptCommandIfTest, ShouldRunOneBranch)
{
    EXPECT_EQ(GetParam().output, Run(GetParam().text));
    EXPECT_EQ(0u, bench.ScriptCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5ScriptCommandIfTest, testing::ValuesIn(ConditionCases),
                         [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(VX5ScriptCommandTest, ResetDeviceReloadShadersAndQuitShouldAskTheApplication)
{
    Run(L"resetdevice; reloadshaders; reloadshaders");
    EXPECT_EQ(1, host.deviceResets);
    EXPECT_EQ(2, host.shaderReloads);
    EXPECT_FALSE(host.quit);
    Run(L"quit");
    EXPECT_TRUE(host.quit);
}

TEST_F(VX5ScriptCommandTest, DelayShouldEndInTheFrameTheGameTimeReachesIt)
{
    VX5Script* script = Start(L"delay 1000; echo done");
    bench.Frame(400.0f);
    // The remaining time is what gets written out: 1000 - 400 = 600. After 800 the script still
    // waits, and at 1200 the delay ends and echo runs in that same frame.
    EXPECT_EQ(L"delay 600\necho done\n", Text(*script));
    bench.Frame(400.0f);
    EXPECT_TRUE(Output().empty());
    bench.Frame(400.0f);
    EXPECT_EQ(Lines{L"done"}, Output());
    // Zero and negative delays end at once, so all four commands fit in the single frame of Run;
    // "done" is left from before.
    EXPECT_EQ((Lines{L"done", L"zero", L"negative"}), Run(L"delay 0; echo zero; delay -5; echo negative"));
}

TEST_F(VX5ScriptCommandTest, BindShouldStoreTheScriptUnderTheKeyStrokeReplacingAnEarlierOne)
{
    // The key stroke is compared after parsing, so the other quotes and the second space still
    // mean the same key. The second bind replaces the first, and with f2 that makes two bindings.
    Run(L"bind \"ctrl f1\" \"echo first\"; bind 'ctrl  f1' \"echo second\"; bind f2 quit");
    VX5ShortcutKey key;
    key.SetText(L"ctrl f1");
    ASSERT_EQ(2u, manager.GetBindings().size());
    EXPECT_EQ(L"echo second", manager.GetBindings().at(key));
    // A missing script, an empty key stroke and no parameters at all are refused while the line is
    // being parsed, before anything runs. ADD_FAILURE notes a missing exception and lets the loop
    // go on.
    for (const std::wstring line : {L"bind f3", L"bind \"\" quit", L"bind"})
    {
        try
        {
            manager.ParseCommand(line);
            ADD_FAILURE() << VX5ToNarrow(line);
        }
        catch (const VX5Exception& exception)
        {
            EXPECT_EQ(L"Usage: bind <key stroke> <script>", exception.GetMessage());
        }
    }
}

// The commands only ask for a change; NextFrame carries out the start. Stopping an idle profiler
// or starting a running one changes nothing, so the state stays Off in the first run and Running
// after the second "on".
TEST_F(VX5ScriptCommandTest, ProfilerShouldAskToStartOrStopAndTagTheFrame)
{
    Run(L"profiler off");
    EXPECT_EQ(uint32_t{VX5Profiler::StateOff}, bench.profiler.GetState());
    Run(L"profiler on");
    EXPECT_EQ(uint32_t{VX5Profiler::StateStartRequested}, bench.profiler.GetState());
    bench.profiler.NextFrame();
    Run(L"profiler on; tagprofilerframe \"big fight\"");
    EXPECT_EQ(uint32_t{VX5Profiler::StateRunning}, bench.profiler.GetState());
    EXPECT_EQ("big fight; ", bench.profiler.GetRoot().children.back().note);
    Run(L"profiler off");
    EXPECT_EQ(uint32_t{VX5Profiler::StateStopRequested}, bench.profiler.GetState());
}

TEST_F(VX5ScriptCommandTest, AddWindowShouldCreateAWindowUnderTheRootOrItsParent)
{
    windows.windowTypes = {"panel"};
    windows.windows["frame"];
    Run(L"addwindow panel; addwindow panel frame -setfocus; addwindow -setfocus panel");
    ASSERT_EQ(3u, windows.added.size());
    EXPECT_EQ("", windows.added[0].parent);
    EXPECT_FALSE(windows.added[0].setFocus);
    EXPECT_EQ("frame", windows.added[1].parent);
    EXPECT_TRUE(windows.added[1].setFocus);
    EXPECT_TRUE(windows.added[2].setFocus);
    // An unknown parent ends the script, so "never" is not printed.
    EXPECT_EQ(Lines{L"No window found named 'nowhere'"}, Run(L"addwindow panel nowhere; echo never"));
    EXPECT_EQ(L"No window entity found with type 'button'", Run(L"addwindow button frame").back());
    host.hasWindows = false;
    EXPECT_EQ(L"No window entity found with type 'panel'", Run(L"addwindow panel").back());
}

TEST_F(VX5ScriptCommandTest, RemoveWindowShouldMarkTheWindowOrSayOnTheConsoleThatThereIsNone)
{
    windows.windows["w"];
    // For removewindow a missing window is no reason to stop: the script reports it and goes on to
    // "after".
    EXPECT_EQ((Lines{L"No window found named 'x'.", L"after"}),
              Run(L"removewindow w; removewindow x; echo after"));
    EXPECT_TRUE(windows.windows["w"].markedForDestruction);
    // The message goes straight to the console, without the manager's prefix.
    EXPECT_EQ(L"No window found named 'x'.", bench.ConsoleLines().front());
}

TEST_F(VX5ScriptCommandTest, ShowWindowAndWindowAnimationPlayShouldChangeTheWindowOrEndTheScript)
{
    windows.windows["w"];
    Run(L"showwindow w false; windowanimationplay w true");
    EXPECT_FALSE(windows.windows["w"].visible);
    EXPECT_TRUE(windows.windows["w"].animationPlaying);
    // A missing last value reads as its default, true.
    Run(L"showwindow w; windowanimationplay w off");
    EXPECT_TRUE(windows.windows["w"].visible);
    EXPECT_FALSE(windows.windows["w"].animationPlaying);
    // Unlike with removewindow, a missing window ends the script here, so "never" is not printed
    // in either run.
    EXPECT_EQ(Lines{L"No window found named 'x'"}, Run(L"showwindow x true; echo never"));
    EXPECT_EQ((Lines{L"No window found named 'x'", L"No window found named 'y'"}),
              Run(L"windowanimationplay y false; echo never"));
}

TEST_F(VX5ScriptCommandTest, BlockOnWindowShouldWaitWhileTheWindowExists)
{
    windows.windows["w"];
    Start(L"blockonwindow w; echo gone");
    bench.Frame();
    bench.Frame();
    EXPECT_TRUE(Output().empty());
    // Marking alone leaves the window in place; Update takes it out, and the next frame finds the
    // name gone.
    windows.windows["w"].markedForDestruction = true;
    windows.Update();
    bench.Frame();
    EXPECT_EQ(Lines{L"gone"}, Output());
}

TEST_F(VX5ScriptCommandTest, KillScriptShouldRemoveTheOtherScriptsOfTheNameWithTheirMustRunCommands)
{
    Start(L"delay 100; !echo first cleanup", L"victim");
    Start(L"delay 100; !echo spared", L"bystander");
    // The killer has the name it kills, and spares itself: victims started before and after it go,
    // and their "!" commands run while killscript runs, hence ahead of "killer". echo prints one
    // parameter, so the unquoted "first cleanup" gives just "first".
    Start(L"killscript victim; echo killer", L"victim");
    Start(L"delay 100; !echo second cleanup", L"victim");
    bench.Frame(1.0f);
    EXPECT_EQ((Lines{L"first", L"second", L"killer"}), Output());
    ASSERT_EQ(1u, bench.ScriptCount());
    EXPECT_EQ(L"bystander", manager.GetScripts().front()->GetName());
}

TEST_F(VX5ScriptCommandTest, KillScriptShouldLetAScriptRemoveTheScriptThatRunsItsMustRunCommand)
{
    // The first script, removed by the second, removes the second from its must-run command while
    // the second is still running: the second goes after its run.
    Start(L"delay 100; !killscript b", L"a");
    Start(L"killscript a; echo \"b runs on\"", L"b");
    bench.Frame(1.0f);
    EXPECT_EQ(Lines{L"b runs on"}, Output());
    EXPECT_EQ(0u, bench.ScriptCount());
}

TEST_F(VX5ScriptCommandTest, LaunchBrowserShouldOpenOnlyWebAddresses)
{
    std::vector<std::string> opened;
    // The test opener holds a reference to the local list, so the earlier opener must be put back
    // before the function ends.
    PlatformURLOpener previous = PlatformSetURLOpener(
        [&opened](const std::string& address)
        {
            opened.push_back(address);
            return true;
        });
    Run(L"launchbrowser http://example.org/a?b=c; launchbrowser HTTPS://example.org/");
    EXPECT_EQ((std::vector<std::string>{"http://example.org/a?b=c", "HTTPS://example.org/"}), opened);
    EXPECT_FALSE(host.quit);
    // Each refused address comes with -quit, which must have no effect after a refusal. Quotation
    // marks keep an address with a space together as one parameter.
    for (const std::wstring address :
         {L"file:///etc/passwd", L"/usr/bin/xterm", L"ftp://example.org/", L"http://", L"javascript:alert(1)",
          L"\"http://example.org/a b\"", L"\"https://example.org/\\n--new\"", L"-quit"})
        Run(L"launchbrowser " + address + L" -quit");
    const Lines lines = Output();
    EXPECT_EQ(8,
              std::count_if(lines.begin(), lines.end(),
                            [](const std::wstring& line) {
                                return line.rfind(L"Only http:// and https:// addresses can be opened, not '",
                                                  0) == 0;
                            }));
    EXPECT_EQ(2u, opened.size());
    EXPECT_FALSE(host.quit);
    Run(L"launchbrowser https://example.org/bye -quit");
    EXPECT_TRUE(host.quit);
    EXPECT_EQ(3u, opened.size());
    PlatformSetURLOpener(previous);
}

TEST_F(VX5ScriptCommandTest, LaunchBrowserShouldReportAnOpenerThatCouldNotStart)
{
    PlatformURLOpener previous = PlatformSetURLOpener([](const std::string&) { return false; });
    EXPECT_EQ((Lines{L"Could not start the web browser for 'https://example.org/'."}),
              Run(L"launchbrowser https://example.org/"));
    PlatformSetURLOpener(previous);
}

TEST_F(VX5ScriptCommandTest, FileExistsShouldSetTheConditionFromTheFileSystem)
{
    TempFolder folder;
    folder.Write("Data/here.txt", "x");
    const std::wstring base = folder.WideText();
    // A folder counts as existing too, and backslashes or other letter case still find the file.
    const struct
    {
        std::wstring path;
        MsgBox condition;
    } cases[] = {
        {base + L"/Data/here.txt", MsgBox::Yes},
        {base + L"\\\\data\\\\HERE.txt", MsgBox::Yes},
        {base + L"/Data", MsgBox::Yes},
        {base + L"/Data/missing.txt", MsgBox::No},
    };
    for (const auto& c : cases)
    {
        // The delay keeps the script in the manager after the frame, so its pointer and its
        // condition can still be read; a frame of 0.0 lets no time pass.
        VX5Script* script = Start(L"fileexists \"" + c.path + L"\"; delay 1");
        bench.Frame(0.0f);
        EXPECT_EQ(c.condition, script->GetCondition()) << VX5ToNarrow(c.path);
    }
}

TEST_F(VX5ScriptCommandTest, SetTextShouldPutALanguageStringIntoThePage)
{
    // The string is given as UTF-8: the bytes C3 A9 are one letter and arrive in the page as the
    // wide character U+00E9.
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("test", "%%LANGUAGE=en\n%%NAME=Greeting\n%%STRING=<p>Hello \xc3\xa9</p>\n",
                             "en");
    windows.pages["intro"];
    Run(L"settext intro Greeting");
    EXPECT_EQ(L"<p>Hello \u00e9</p>", windows.pages["intro"]);
    EXPECT_EQ(Lines{L"No guipage found named 'outro'."}, Run(L"settext outro Greeting"));
    EXPECT_EQ(L"No string found named 'Farewell'.", Run(L"settext intro Farewell").back());
}

class VX5ScriptCommandDialogTest : public VX5ScriptCommandTest
{
protected:
    // Runs frames until the dialog's box is gone and the script ended; presses the button after
    // the first frame.
    Lines Answer(MsgBox button)
    {
        // The first frame opens the box, the second passes with no button pressed, the third takes
        // the result and marks the box, and the script stays until Update has removed it. Only
        // then does the last frame run the if.
        Start(L"dialog Yes|No Question \"Really?\"; if Yes; echo yes; else; echo no; endif");
        bench.Frame();
        EXPECT_EQ(1u, windows.boxes.size());
        bench.Frame();
        windows.boxes.back()->result = button;
        bench.Frame();
        EXPECT_TRUE(windows.boxes.back()->markedForDestruction);
        EXPECT_EQ(1u, bench.ScriptCount());
        windows.Update();
        bench.Frame();
        EXPECT_EQ(0u, bench.ScriptCount());
        return Output();
    }
};

TEST_F(VX5ScriptCommandDialogTest, ShouldOpenABoxAndGiveTheScriptThePressedButton)
{
    EXPECT_EQ(Lines{L"yes"}, Answer(MsgBox::Yes));
    const FakeMessageBoxState& box = *windows.boxes.back();
    EXPECT_EQ(L"Question", box.message);
    EXPECT_EQ(L"Really?", box.text);
    EXPECT_EQ(MsgBox::Yes | MsgBox::No, box.buttons);
    // The box was closed by marking it for destruction; deleted is for the case in which the
    // script goes while the box is open.
    EXPECT_FALSE(box.deleted);
}

TEST_F(VX5ScriptCommandDialogTest, ShouldTakeTheOtherBranchForNo)
{
    EXPECT_EQ(Lines{L"no"}, Answer(MsgBox::No));
}

TEST_F(VX5ScriptCommandDialogTest, ShouldResolveLanguageStringsAndRefuseMissingOnes)
{
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("test",
                             "%%LANGUAGE=en\n%%NAME=Title\n%%STRING=Leave?\n%%NAME=Empty\n%%STRING=\n", "en");
    Run(L"dialog OK string:Title \"string:Title\"");
    ASSERT_EQ(1u, windows.boxes.size());
    EXPECT_EQ(L"Leave?", windows.boxes.back()->message);
    EXPECT_EQ(L"Leave?", windows.boxes.back()->text);
    // A string that is missing and one that is empty are refused alike, and before a box is
    // opened, so the count stays 1.
    EXPECT_EQ(Lines{L"Could not find string named 'Nope'."}, Run(L"dialog OK string:Nope"));
    EXPECT_EQ(L"Could not find string named 'Empty'.", Run(L"dialog OK hello string:Empty").back());
    EXPECT_EQ(1u, windows.boxes.size());
}

TEST_F(VX5ScriptCommandDialogTest, ShouldNeedAGameAndABox)
{
    host.game = false;
    EXPECT_EQ(Lines{L"This script command needs a running game."}, Run(L"dialog OK hello"));
    host.game = true;
    windows.canOpenBoxes = false;
    EXPECT_EQ(L"The script could not open its message box.", Run(L"dialog OK hello").back());
    host.hasWindows = false;
    EXPECT_EQ(3u, Run(L"dialog OK hello").size());
}

// The script is killed while its box still waits for an answer. No script is left to take the
// result, so the box goes with it.
TEST_F(VX5ScriptCommandDialogTest, ShouldDeleteAnOpenBoxWhenItsScriptGoes)
{
    Start(L"dialog OK bye", L"asker");
    bench.Frame();
    ASSERT_EQ(1u, windows.boxes.size());
    Run(L"killscript asker");
    EXPECT_TRUE(windows.boxes.back()->deleted);
    EXPECT_EQ(0u, bench.ScriptCount());
}

// At least one character must follow the scheme, which may be in any letter case. Spaces and
// control characters, 0x7F among them, are refused, while bytes from 0x80 up, as in UTF-8 letters,
// are accepted.
TEST(VX5ScriptCommandLaunchBrowser, ShouldTellWebAddressesApart)
{
    const struct
    {
        const char* address;
        bool web;
    } cases[] = {
        {"http://a", true},    {"https://a/b?c#d", true}, {"HtTp://a", true},     {"http://", false},
        {"https://", false},   {"http:/a", false},        {"httpx://a", false},   {"file:///a", false},
        {"http://a b", false}, {"http://a\tb", false},    {"http://a\nb", false}, {"http://a\x7f", false},
        {"", false},           {" http://a", false},      {"mailto:a@b", false},  {"http://\xc3\xa9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.web, VX5ScriptCommandLaunchBrowser::IsWebAddress(c.address)) << c.address;
}
