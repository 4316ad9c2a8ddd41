// System tests of the engine's window script commands against the application's real window tree.
#include "vx5/GUI/VX5GUIScriptWindows.h"

#include "support/GUITestApplication.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5ScriptManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{
// Window commands are exercised at three levels: as script text run over several frames, as direct
// calls on the script windows interface, and through the handle returned for a message box. The
// fixture defines the window types first, since each test creates its windows from them by name.
// Time moves only when a test calls Frame or Think, so what happens at once can be told from what
// waits for the next think.
class VX5GUIScriptWindowsTest : public testing::Test
{
protected:
    VX5GUIScriptWindowsTest()
    {
        // With autoPlay off the banner stays still until the script plays it. The message box type
        // needs its page named "Buttons", which is where the answer link is clicked later.
        app.Define(EntityXML("guiwindow", "banner",
                             "<name>Banner</name><autoPlay>false</autoPlay><size type=\"stringlist\">0.5, 0.1</size>"
                             "<keyframePos><time>100</time><val type=\"stringlist\">0.25, 0.45</val></keyframePos>") +
                   EntityXML("guipage", "text") +
                   EntityXML("guimessagebox", "messagebox",
                             "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Buttons</name></guielement>"));
    }

    // One frame: the scripts, then the window tree.
    void Frame()
    {
        app.GetScriptManager().Think(16.0f, 16.0f);
        app.Think(16.0f);
    }
    std::deque<std::wstring> Console()
    {
        // Returned by value, so a caller holds a snapshot that later output does not change. The
        // cast is unchecked and relies on the console log being a VX5LogConsole.
        return static_cast<VX5LogConsole&>(app.GetScriptManager().GetConsoleLog()).GetBuffer().GetLines();
    }
    // Looked up afresh on each call, because the script destroys the window; a kept pointer would
    // dangle.
    VX5EntityGUIWindow* Banner() { return app.GetRootWindow()->FindChild("Banner", VX5EntityBaseType::ClassId, true); }

    GUITestApplication app{100, 100};
};
} // namespace

TEST_F(VX5GUIScriptWindowsTest, ShouldAddAnimateBlockOnAndRemoveAWindowFromAScript)
{
    // The delay leaves the banner several frames to move before it is removed, and blockonwindow
    // holds the echo back until it has gone.
    app.GetScriptManager().RunScriptText(L"addwindow banner\n"
                                         L"windowanimationplay Banner true\n"
                                         L"delay 80\n"
                                         L"removewindow Banner\n"
                                         L"blockonwindow Banner\n"
                                         L"echo \"The banner is gone.\"\n",
                                         L"banner script");
    Frame();
    ASSERT_NE(nullptr, Banner());
    EXPECT_TRUE(Banner()->IsPlaying());
    float lastX = Banner()->GetPosition().x;
    int frames = 1;
    // The limit of 50 frames turns a banner that is never removed into a failure instead of an
    // endless loop.
    while (Banner() != nullptr && frames < 50)
    {
        EXPECT_GE(Banner()->GetPosition().x, lastX);
        lastX = Banner()->GetPosition().x;
        Frame();
        ++frames;
    }
    EXPECT_EQ(nullptr, Banner());
    EXPECT_GT(lastX, 0.1f);
    // The blocked script needs further frames to notice the window has gone, print its line and
    // finish.
    Frame();
    Frame();
    EXPECT_EQ(0u, app.GetScriptManager().GetScripts().size());
    ASSERT_FALSE(Console().empty());
    EXPECT_EQ(L"scriptman: The banner is gone.", Console().back());
}

TEST_F(VX5GUIScriptWindowsTest, ShouldAnswerForMissingWindowsAndTypes)
{
    VX5ScriptWindows& windows = *app.GetScriptWindows();
    EXPECT_EQ(VX5ScriptWindows::AddWindowResult::NoWindowType, windows.AddWindow("nothing", "", false));
    EXPECT_EQ(VX5ScriptWindows::AddWindowResult::NoParent, windows.AddWindow("banner", "Nobody", false));
    // The later checks on Banner depend on this call; its last argument asks for the focus, tested
    // next.
    EXPECT_EQ(VX5ScriptWindows::AddWindowResult::Added, windows.AddWindow("banner", "", true));
    EXPECT_TRUE(Banner()->HasFocus());
    EXPECT_FALSE(windows.HasWindow("Nobody"));
    EXPECT_FALSE(windows.MarkWindowForDestruction("Nobody"));
    EXPECT_TRUE(windows.SetWindowVisible("Banner", false));
    // A hidden window stays in the tree, so the lookup still finds it.
    EXPECT_FALSE(Banner()->IsVisible());
    // The banner exists but is a plain window, not a page, so both page calls must refuse it.
    EXPECT_FALSE(windows.HasPageLayout("Banner"));
    EXPECT_FALSE(windows.SetPageText("Banner", L"<p/>"));
}

TEST_F(VX5GUIScriptWindowsTest, ShouldFollowAMessageBoxUntilItsParentDropsIt)
{
    VX5ScriptWindows& windows = *app.GetScriptWindows();
    std::unique_ptr<VX5ScriptMessageBox> box = windows.ShowMessageBox(L"Ready?", L"", MsgBox::Yes | MsgBox::No);
    ASSERT_NE(nullptr, box);
    int closed = 0;
    box->SetClosedCallback([&] { ++closed; });
    auto* shown = dynamic_cast<VX5EntityGUIMessageBox*>(app.GetRootWindow()->GetChildren().back());
    ASSERT_NE(nullptr, shown);
    // Clicking the link sets the result at once, before any think.
    shown->FindPageLayout("Buttons", true)->ClickLink(L"no");
    EXPECT_EQ(MsgBox::No, box->GetResult());
    // Marking alone removes nothing: the next Think drops the box and fires the callback once, and
    // the handle still gives the answer afterwards.
    box->MarkForDestruction();
    app.Think(16.0f);
    EXPECT_EQ(1, closed);
    EXPECT_EQ(MsgBox::No, box->GetResult());
    EXPECT_EQ(0u, app.GetRootWindow()->GetChildCount());
    // A handle dropped while its box is open takes the box with it.
    std::unique_ptr<VX5ScriptMessageBox> open = windows.ShowMessageBox(L"Again?", L"", MsgBox::OK);
    EXPECT_EQ(1u, app.GetRootWindow()->GetChildCount());
    // No Think follows, so dropping the handle must remove the window immediately.
    open.reset();
    EXPECT_EQ(0u, app.GetRootWindow()->GetChildCount());
}
