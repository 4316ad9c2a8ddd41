// Tests of VX5ConsoleWindow and of the console log buffer's flush into it: the greeting, output kept before
// the console opens, entering commands, errors, history keys and the limit of 200 lines.
#include "vx5/GUI/VX5ConsoleWindow.h"

#include "support/GUIFontTestApplication.h"
#include "support/NamedInputProbe.h"
#include "vx5/GUI/VX5ConsoleState.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> ConsoleTypes = {
    EntityXML("console", "console",
              "<guielement><ent type=\"stringlist\">guipage, consoleoutput</ent><name>Output</name>"
              "<pos type=\"stringlist\">0, 0, parent.width, 0.4</pos></guielement>"
              "<guielement><ent type=\"stringlist\">guiinput, consoleinput</ent><name>Input</name>"
              "<pos type=\"stringlist\">0, 0.4, parent.width, 0.05</pos></guielement>"),
    EntityXML("guipage", "consoleoutput", SansFont), EntityXML("guiinput", "consoleinput", SansFont),
    EntityXML("console", "broken")};

class VX5ConsoleWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VX5ConsoleState::Instance().Reset();
        for (const std::string& type : ConsoleTypes)
            app.Define(type);
    }
    void TearDown() override { VX5ConsoleState::Instance().Reset(); }

    VX5ConsoleWindow* Open(const std::string& type = "console")
    {
        return dynamic_cast<VX5ConsoleWindow*>(
            app.GetRootWindow()->OpenDialog(VX5EntitySpec{.className = "console", .typeName = type}));
    }
    std::wostream& Console() { return app.GetScriptManager().GetConsoleLog(); }
    // The lines the console's page shows, oldest first.
    static std::vector<std::wstring> Shown(const VX5ConsoleWindow& console)
    {
        std::vector<std::wstring> lines;
        for (const VX5XMLElement* child : console.GetOutput()->GetDocument().GetChildren())
        {
            auto* paragraph = const_cast<VX5XMLElement*>(child)->AsTree();
            EXPECT_NE(nullptr, paragraph);
            EXPECT_EQ(L"p", paragraph->GetName());
            lines.push_back(paragraph->GetChildren().front()->AsCData()->text.Copy());
        }
        return lines;
    }
    void Enter(VX5ConsoleWindow& console, const std::wstring& text)
    {
        console.GetInput()->SetText(text);
        console.OnEnter();
    }

    FontTestFolder fonts;
    GUIFontTestApplication app{fonts, 800, 600};
};

TEST_F(VX5ConsoleWindowTest, ShouldShowTheLinesWrittenBeforeItOpenedThenItsGreeting)
{
    Console() << L"first" << std::endl << L"second" << std::endl;
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    const std::vector<std::wstring> shown = Shown(*console);
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(L"first", shown[0]);
    EXPECT_EQ(L"second", shown[1]);
    EXPECT_TRUE(console->GetInput()->HasFocus());
}

TEST_F(VX5ConsoleWindowTest, ShouldEchoACommandAndShowWhatItWritesAfterTheScriptsRun)
{
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    Enter(*console, L"echo \"hello there\"");
    EXPECT_EQ(L"", console->GetInput()->GetText());
    EXPECT_EQ(L"> echo \"hello there\"", Shown(*console).back());
    app.GetScriptManager().Think(16.0f, 16.0f);
    EXPECT_EQ(L"hello there", Shown(*console).back());
    EXPECT_EQ(L"echo \"hello there\"", VX5ConsoleState::Instance().GetHistory().back());
}

TEST_F(VX5ConsoleWindowTest, ShouldAnswerAnUnknownCommandWithTheEchoAndThenTheError)
{
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    Enter(*console, L"nosuchcommand 1");
    const std::vector<std::wstring> shown = Shown(*console);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(L"> nosuchcommand 1", shown[shown.size() - 2]);
    EXPECT_EQ(0u, shown.back().rfind(L"Could not run that command: ", 0)) << shown.back();
    EXPECT_NE(std::wstring::npos, shown.back().find(L"nosuchcommand"));
}

TEST_F(VX5ConsoleWindowTest, ShouldBrowseTheHistoryWithPrevAndNext)
{
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    Enter(*console, L"echo 1");
    Enter(*console, L"echo 2");
    console->GetInput()->SetText(L"echo draft");
    EXPECT_TRUE(console->OnPrev());
    EXPECT_EQ(L"echo 2", console->GetInput()->GetText());
    EXPECT_EQ(6u, console->GetInput()->GetCaret());
    EXPECT_TRUE(console->OnNext());
    EXPECT_EQ(L"echo draft", console->GetInput()->GetText());
    EXPECT_TRUE(console->OnNext());
    EXPECT_EQ(L"", console->GetInput()->GetText());
}

TEST_F(VX5ConsoleWindowTest, ShouldKeepTheHistoryForTheNextConsole)
{
    VX5ConsoleWindow* first = Open();
    ASSERT_NE(nullptr, first);
    Enter(*first, L"echo kept");
    app.GetRootWindow()->DestroyChild(first);
    VX5ConsoleWindow* second = Open();
    ASSERT_NE(nullptr, second);
    second->OnPrev();
    EXPECT_EQ(L"echo kept", second->GetInput()->GetText());
}

TEST_F(VX5ConsoleWindowTest, ShouldDropTheOldestLinesBeyondTwoHundredFromTheWindow)
{
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    for (int i = 1; i <= 250; ++i)
        Console() << L"line " << i << std::endl;
    const std::vector<std::wstring> shown = Shown(*console);
    ASSERT_EQ(200u, shown.size());
    EXPECT_EQ(L"line 51", shown.front());
    EXPECT_EQ(L"line 250", shown.back());
    EXPECT_EQ(0u, app.GetScriptManager().GetConsoleScript().GetCommands().size());
}

TEST_F(VX5ConsoleWindowTest, ShouldShowTheNewestTwoHundredLinesKeptWhileNoConsoleWasOpen)
{
    for (int i = 1; i <= 230; ++i)
        Console() << L"early " << i << std::endl;
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    const std::vector<std::wstring> shown = Shown(*console);
    ASSERT_EQ(200u, shown.size());
    EXPECT_EQ(L"early 32", shown.front());
}

TEST_F(VX5ConsoleWindowTest, ShouldShowTheGUIWhenItOpens)
{
    app.SetGUIHidden(true);
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(app.IsGUIHidden());
}

TEST_F(VX5ConsoleWindowTest, ShouldRefuseADefinitionWithoutInputOrOutput)
{
    EXPECT_THROW(Open("broken"), VX5Exception);
}

TEST_F(VX5ConsoleWindowTest, ShouldTakeEnterOnlyWhileItHasTheFocus)
{
    VX5ConsoleWindow* console = Open();
    ASSERT_NE(nullptr, console);
    console->GetInput()->SetText(L"echo keyed");
    NamedInputProbe enter(app, "ConsoleEnter");
    EXPECT_TRUE(enter.Stroke(VX5Vector(-2.0f, -2.0f)));
    EXPECT_EQ(L"echo keyed", VX5ConsoleState::Instance().GetHistory().back());
}
} // namespace
