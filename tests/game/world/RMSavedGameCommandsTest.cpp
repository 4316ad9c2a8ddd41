// Tests of what scripts restored from a saved game may run: the refused commands, the game paths, the dropped
// scripts and bindings.
#include "game/RMLoadingTestSupport.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5ShortcutKey.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace
{
// Gives each test the application's script manager, reached through the loading fixture, and
// leaves that manager without scripts afterwards.
class RMSavedGameCommandsTest : public RMLoadingFixture
{
protected:
    // Runs before the base fixture's destructor, so Manager() can still reach the application.
    // Each script is emptied of its commands before it is erased.
    ~RMSavedGameCommandsTest() override
    {
        for (auto position = Manager().ScriptsBegin(); position != Manager().ScriptsEnd();)
        {
            (*position)->ClearCommands();
            // The returned position takes the place of an increment in the loop header, because
            // the erased one can no longer be advanced.
            position = Manager().EraseScript(position);
        }
    }

    VX5ScriptManager& Manager() const { return App()->GetScriptManager(); }

    // The script manager's element of a saved game holding one script of that text.
    static std::unique_ptr<VX5XMLTree> SavedScript(const std::wstring& text)
    {
        // Builds a script element inside a scriptmanager element, with the text as character data,
        // so that Restore can be fed without a whole saved game.
        return std::make_unique<VX5XMLTree>(L"scriptmanager",
                                            new VX5XMLTree(L"script", new VX5XMLCData(text)));
    }
    // Looks for the text within single console lines, so a text that spans two lines is never
    // found. The cast is unchecked and relies on the console log being a VX5LogConsole.
    bool ConsoleHas(const std::wstring& text) const
    {
        const std::deque<std::wstring>& lines =
            static_cast<VX5LogConsole&>(Manager().GetConsoleLog()).GetBuffer().GetLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    }
};

struct CommandCase
{
    // Commands on one line are separated by "; ", as they are for RunScriptText and for bindings.
    const wchar_t* line;
    // The refused command's name; empty when the line may run from a saved game.
    const wchar_t* refused;
};

class RMSavedGameCommandSetTest : public RMSavedGameCommandsTest,
                                  public testing::WithParamInterface<CommandCase>
{
};

// The name has to match as well as the verdict: an allowed line must yield an empty name, and a
// refused one the name of the command at fault.
TEST_P(RMSavedGameCommandSetTest, ShouldRefuseExactlyTheCommandsThatReachBeyondTheGame)
{
    EXPECT_EQ(GetParam().refused, Manager().FindRefusedCommand(GetParam().line)) << GetParam().line;
}

TEST_P(RMSavedGameCommandSetTest, ShouldRestoreAScriptOnlyWhenNoneOfItsCommandsIsRefused)
{
    // Reads the first character, so a case must give an empty string and never null for an allowed
    // line.
    const bool refused = *GetParam().refused != L'\0';
    // A saved script holds one command a line.
    std::wstring text = GetParam().line;
    // Turns "echo first; quit" into two lines, "echo first" and "quit". The replacement contains
    // no separator, so each pass leaves one fewer and the loop ends.
    for (size_t separator = text.find(L"; "); separator != std::wstring::npos; separator = text.find(L"; "))
        text.replace(separator, 2, L"\n");
    Manager().Restore(*SavedScript(text + L"\n"));
    EXPECT_EQ(refused ? 0u : 1u, Manager().GetScripts().size()) << GetParam().line;
    if (refused)
    {
        EXPECT_TRUE(ConsoleHas(VX5ScriptManager::RefusedCommandText(GetParam().refused)));
    }
}

// The same command can appear on both sides: load and fileexists are judged by their path, not by
// name alone. In the last case an allowed command comes first, yet the line is refused under the
// name of the second.
INSTANTIATE_TEST_SUITE_P(
    Commands, RMSavedGameCommandSetTest,
    testing::Values(
        // The engine's commands that a saved game may not run.
        CommandCase{L"crash", L"crash"}, CommandCase{L"quit", L"quit"},
        CommandCase{L"launchbrowser https://example.org/", L"launchbrowser"},
        CommandCase{L"bind f3 \"echo hi\"", L"bind"}, CommandCase{L"debug on", L"debug"},
        CommandCase{L"profiler on", L"profiler"}, CommandCase{L"tagprofilerframe frame", L"tagprofilerframe"},
        CommandCase{L"reloadshaders", L"reloadshaders"}, CommandCase{L"resetdevice", L"resetdevice"},
        CommandCase{L"commands", L"commands"}, CommandCase{L"setscrollback 3", L"setscrollback"},
        CommandCase{L"sethistory 7", L"sethistory"},
        // The game's rules are the game folder's, never a saved game's.
        CommandCase{L"loadglobals", L"loadglobals"},
        // Files named by a saved game stay inside the game folder.
        CommandCase{L"load scripts/intro.txt", L""}, CommandCase{L"fileexists scripts\\\\intro.txt", L""},
        CommandCase{L"load ../x", L"load"}, CommandCase{L"load /x", L"load"},
        CommandCase{L"load C:\\\\x", L"load"}, CommandCase{L"fileexists ../x", L"fileexists"},
        CommandCase{L"fileexists /x", L"fileexists"}, CommandCase{L"fileexists C:\\\\x", L"fileexists"},
        // Flow, messages and the campaign's own commands.
        CommandCase{L"echo hello", L""}, CommandCase{L"wait 2", L""}, CommandCase{L"pause on", L""},
        CommandCase{L"echo first; quit", L"quit"}));

// The echo stands before the refused command, so its text would reach the console if commands ran
// while the script was being checked or dropped. The refusal message does not contain the searched
// words, so it cannot upset the negative check.
TEST_F(RMSavedGameCommandsTest, ShouldDropTheWholeScriptWithoutRunningItsMustRunCommands)
{
    Manager().Restore(*SavedScript(L"!echo before the refusal\nquit\n"));
    EXPECT_TRUE(Manager().GetScripts().empty());
    EXPECT_FALSE(ConsoleHas(L"before the refusal"));
    EXPECT_TRUE(ConsoleHas(L"Command 'quit' may not run from a saved game."));
}

// Both debug and quit are refused in the cases above, yet here the script is accepted with its two
// commands. It is the fixture's destructor that clears them away.
TEST_F(RMSavedGameCommandsTest, ShouldKeepTheFullCommandSetForScriptsThatDoNotComeFromASavedGame)
{
    EXPECT_NE(nullptr, Manager().RunScriptText(L"debug on; quit", L"console"));
    ASSERT_EQ(1u, Manager().GetScripts().size());
    EXPECT_EQ(2u, (*Manager().ScriptsBegin())->GetCommands().size());
}

// SetBinding takes both bindings because the refusal applies on restoring. Since f3 is still bound
// when Restore runs, a count of one also requires Restore to replace the current bindings, not add
// to them.
TEST_F(RMSavedGameCommandsTest, ShouldDropARestoredBindingWhoseScriptIsRefusedAndKeepTheOthers)
{
    VX5ShortcutKey refused;
    refused.SetText(L"f3");
    VX5ShortcutKey kept;
    kept.SetText(L"f4");
    Manager().SetBinding(refused, L"echo bye; quit");
    Manager().SetBinding(kept, L"echo hello");
    VX5XMLTree saved(L"scriptmanager");
    Manager().Save(saved);
    Manager().Restore(saved);
    // Stops the test on a wrong count, since the next check dereferences the first binding.
    ASSERT_EQ(1u, Manager().GetBindings().size());
    EXPECT_EQ(L"echo hello", Manager().GetBindings().begin()->second);
    EXPECT_TRUE(ConsoleHas(L"Command 'quit' may not run from a saved game."));
}

struct PathCase
{
    const wchar_t* path;
    bool inside;
};

class RMGamePathTest : public RMSavedGameCommandsTest, public testing::WithParamInterface<PathCase>
{
};

TEST_P(RMGamePathTest, ShouldTellPathsInsideTheGameFolder)
{
    EXPECT_EQ(GetParam().inside, VX5IsGamePath(GetParam().path)) << GetParam().path;
}

// A parent step is refused even where the path would end inside: "a\..\b" comes back to b and is
// still false, while the "." in "a/./b" is accepted. "c:x" shows that a drive letter is enough
// without a separator after it. The empty path and paths with a newline or tab are refused too.
INSTANTIATE_TEST_SUITE_P(Paths, RMGamePathTest,
                         testing::Values(PathCase{L"resources\\data\\globals.xnt", true},
                                         PathCase{L"scripts/intro.txt", true}, PathCase{L"a/./b", true},
                                         PathCase{L"", false}, PathCase{L"..", false},
                                         PathCase{L"a/../../x", false}, PathCase{L"a\\..\\b", false},
                                         PathCase{L"/etc/passwd", false}, PathCase{L"\\x", false},
                                         PathCase{L"C:\\x", false}, PathCase{L"c:x", false},
                                         PathCase{L"a\nb", false}, PathCase{L"a\tb", false}));

// Creating the link throws if the system does not permit it, which fails the test before the path
// is checked.
TEST_F(RMSavedGameCommandsTest, ShouldRefuseALinkThatLeavesTheGameFolder)
{
    // A link inside the folder that points outside it.
    std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(),
                                              m_folder.Path() / "outside");
    // The text of this path has no parent step, root or drive, so only following the link on disk
    // can tell that it leaves the folder. The test creates no x.txt, so the answer must not depend
    // on the file existing.
    EXPECT_FALSE(VX5IsGamePath(L"outside/x.txt"));
}
} // namespace
