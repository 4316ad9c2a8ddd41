// Tests of the window's per-frame update: tracks and their interpolation, scheduled scripts, fades, destruction marks, raising, autoDestruct and loop.
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include "support/GUITestApplication.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionPair.h"
#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds one window type for each behaviour under test. Times in the definitions are on the same
// scale as the argument of Think, and the back buffer is square, so the root is 1 x 1 and
// fractions of its width are easy to follow.
class VX5EntityGUIWindowThink : public testing::Test
{
protected:
    VX5EntityGUIWindowThink()
    {
        app.Define(
            EntityXML("guiwindow", "plain") +
            EntityXML("guiwindow", "fading", "<autoPlay>true</autoPlay><keyframeAlpha><time>1000</time><val>0</val></keyframeAlpha>") +
            EntityXML("guiwindow", "zero", "<autoPlay>true</autoPlay><keyframeAlpha><time>0</time><val>0.25</val></keyframeAlpha>"
                                           "<keyframeAlpha><time>0</time><val>0.5</val></keyframeAlpha>") +
            EntityXML("guiwindow", "mover",
                      "<autoPlay>true</autoPlay><size type=\"stringlist\">0.5, 0.5</size>"
                      "<keyframePos><time>100</time><val type=\"stringlist\">parent.width 2 /, 0.2</val></keyframePos>") +
            EntityXML("guiwindow", "scripted",
                      "<autoPlay>true</autoPlay><scheduledScript time=\"0\">echo zero</scheduledScript>"
                      "<scheduledScript time=\"16\">echo sixteen</scheduledScript>"
                      "<scheduledScript time=\"40\">echo forty</scheduledScript>") +
            EntityXML("guiwindow", "stopped", "<autoPlay>false</autoPlay><scheduledScript time=\"0\">echo no</scheduledScript>"
                                              "<keyframeAlpha><time>100</time><val>0</val></keyframeAlpha>") +
            EntityXML("guiwindow", "once", "<autoDestruct>true</autoDestruct>") +
            EntityXML("guiwindow", "looping",
                      "<autoPlay>true</autoPlay><autoDestruct>true</autoDestruct><loop>true</loop>"
                      "<keyframeAlpha><time>20</time><val>0</val></keyframeAlpha>"
                      "<scheduledScript time=\"5\">echo again</scheduledScript>") +
            EntityXML("guiwindow", "bottom", "<bottommost>true</bottommost>"));
    }

    // Scheduled scripts are queued in the script manager and stay there in these tests, so the
    // count grows by one for each script that was started.
    size_t QueuedScripts() { return app.GetScriptManager().GetScripts().size(); }

    GUITestApplication app{100, 100};
};
} // namespace

TEST_F(VX5EntityGUIWindowThink, ShouldInterpolateAlphaFromTheDefaultTowardsTheFirstKeyAndHoldTheLast)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "fading");
    // The default alpha is 1 and the key asks for 0 at 1000, so at 500 the window is halfway, at
    // 0.5. At 1500 the clock is past the last key and its value is held.
    app.GetRootWindow()->Think(500.0f);
    EXPECT_FLOAT_EQ(0.5f, window->GetAlpha());
    app.GetRootWindow()->Think(500.0f);
    EXPECT_FLOAT_EQ(0.0f, window->GetAlpha());
    app.GetRootWindow()->Think(500.0f);
    EXPECT_FLOAT_EQ(0.0f, window->GetAlpha());
    // Keys of equal times: the later one wins; no division by zero at time 0.
    VX5EntityGUIWindow* zero = app.Add("guiwindow", "zero");
    // A step of 0 leaves the clock on the keys' own time, where the default alpha of 1 still
    // stands. The keys take effect once the clock has moved past them.
    zero->Think(0.0f);
    EXPECT_FLOAT_EQ(1.0f, zero->GetAlpha());
    zero->Think(10.0f);
    EXPECT_FLOAT_EQ(0.5f, zero->GetAlpha());
}

TEST_F(VX5EntityGUIWindowThink, ShouldMoveFromTheDefinedLayoutTowardsAPositionKeyEvaluatedEachFrame)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "mover");
    // The root is 1 wide, so the key's x is "parent.width 2 /" = 0.5. At 50 of 100 the window has
    // gone half the way from (0, 0) to (0.5, 0.2), which is (0.25, 0.1).
    window->Think(50.0f);
    EXPECT_FLOAT_EQ(0.25f, window->GetPosition().x);
    EXPECT_FLOAT_EQ(0.1f, window->GetPosition().y);
    float x = 0.0f;
    // A time after the variable's name asks for the value of the key at that time, so this reads
    // 0.5 while the window itself is still at 0.25.
    EXPECT_EQ(1u, window->ResolveVariableText("posx.100", &x, VX5ValueKindFloat, 0));
    EXPECT_FLOAT_EQ(0.5f, x);
    // The clock reaches 150, past the key at 100, so the position stays on the key and the
    // animation counts as finished.
    window->Think(100.0f);
    EXPECT_FLOAT_EQ(0.5f, window->GetPosition().x);
    EXPECT_TRUE(window->IsAnimationFinished());
}

// Calls the static interpolation directly, with a base of (1, 2) and one key of (3, 6) at time 10.
// Bit 1 of the mask selects x and bit 2 selects y.
TEST_F(VX5EntityGUIWindowThink, ShouldInterpolateVectorTracksOnlyInTheMaskedComponents)
{
    VX5ExpressionPair base;
    base.SetFirst(new VX5ExpressionConst(1.0f));
    base.SetSecond(new VX5ExpressionConst(2.0f));
    VX5ExpressionPair key;
    key.SetFirst(new VX5ExpressionConst(3.0f));
    key.SetSecond(new VX5ExpressionConst(6.0f));
    // The track holds a pointer to the key's expressions, so the pair must live as long as the
    // track is used.
    const VX5EntityGUIWindow::VectorTrack track{{10.0f, &key}};
    // The output starts at 9 in both components so that a component left alone can be told from
    // one that was written.
    VX5Vector out(9.0f, 9.0f);
    VX5EntityGUIWindow::InterpolateVectorTrack(out, 5.0f, track, base, 1, nullptr);
    // Halfway to the key, x is 1 + (3 - 1) * 0.5 = 2. Between keys the component outside the mask
    // is set to 0, not kept.
    EXPECT_EQ(VX5Vector(2.0f, 0.0f), out);
    out = VX5Vector(9.0f, 9.0f);
    VX5EntityGUIWindow::InterpolateVectorTrack(out, 20.0f, track, base, 2, nullptr);
    // Past the last key the masked component takes the key's value and the other one keeps what it
    // held, unlike in the interpolated case above.
    EXPECT_EQ(VX5Vector(9.0f, 6.0f), out);
    out = VX5Vector(9.0f, 9.0f);
    VX5EntityGUIWindow::InterpolateVectorTrack(out, 5.0f, {}, base, 3, nullptr);
    // An empty track writes nothing, not even the base, whatever the mask says.
    EXPECT_EQ(VX5Vector(9.0f, 9.0f), out);
}

TEST_F(VX5EntityGUIWindowThink, ShouldRunEachScheduledScriptOncePerPassOfTheClock)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "scripted");
    // A frame runs the scripts from after its old time up to and including its new time, and the
    // first frame also takes time 0. The three frames therefore cover 0 to 16, then up to 32, then
    // up to 48.
    window->Think(16.0f);
    EXPECT_EQ(2u, QueuedScripts()); // 0 and 16
    window->Think(16.0f);
    EXPECT_EQ(2u, QueuedScripts()); // 16 is not run a second time
    window->Think(16.0f);
    EXPECT_EQ(3u, QueuedScripts()); // 40
    for (const auto& script : app.GetScriptManager().GetScripts())
        EXPECT_EQ(L"Unnamed script", script->GetName());
}

TEST_F(VX5EntityGUIWindowThink, ShouldKeepAStoppedWindowAtItsStartingStateWithoutScripts)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "stopped");
    // Five frames of 50 add up to 250, well past the key at 100 and the script at 0. A running
    // clock would have brought alpha to 0 and queued the script.
    for (int frame = 0; frame < 5; ++frame)
        window->Think(50.0f);
    EXPECT_EQ(0u, QueuedScripts());
    EXPECT_FLOAT_EQ(1.0f, window->GetAlpha());
    // Setting the time by hand still moves a stopped window. The next Think applies the tracks at
    // 50 without advancing, so alpha is 0.5 and not the 0 of time 100.
    window->SetAnimationTime(50.0f);
    window->Think(50.0f);
    EXPECT_FLOAT_EQ(0.5f, window->GetAlpha());
    // Children of mode 0 take their parent's playing flag at Initialize.
    VX5EntityGUIWindow* child = app.Add("guiwindow", "plain", window);
    EXPECT_FALSE(child->IsPlaying());
    // The inherited flag is a copy taken once, so a later change has to be sent down the tree to
    // reach the child.
    window->SetPlayingTree(true);
    EXPECT_TRUE(child->IsPlaying());
}

TEST_F(VX5EntityGUIWindowThink, ShouldDestroyAnAutoDestructingWindowInTheFrameAfterItIsMarked)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "once", nullptr, "once");
    int closed = 0;
    // The listener is handed a pointer to the local counter, which must exist until the window is
    // gone.
    window->AddListener(VX5GUIWindowListener{0, "", &closed, [](void* data, VX5EntityGUIWindow*, int32_t, const std::string&) {
                                                 ++*static_cast<int*>(data);
                                             }});
    // The type has no keys and no scripts, so its animation is over in the first frame. Think only
    // marks the window, because destroying it inside its own update would pull it from under the
    // caller.
    window->Think(16.0f);
    EXPECT_TRUE(window->IsMarkedForDestruction());
    // The parent's Think removes the marked child and fires the event with id 0 and an empty name,
    // which the listener counts once.
    app.GetRootWindow()->Think(16.0f);
    EXPECT_EQ(1, closed);
    EXPECT_EQ(0u, app.GetRootWindow()->GetChildCount());
}

TEST_F(VX5EntityGUIWindowThink, ShouldRestartALoopingWindowAndRunItsScriptsInEveryPass)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "looping");
    // The clock runs for 90 in all while the last key is at 20, so the window restarts several
    // times. The script at 5 is queued once in each pass, three times here.
    for (int frame = 0; frame < 9; ++frame)
        app.GetRootWindow()->Think(10.0f);
    EXPECT_EQ(1u, app.GetRootWindow()->GetChildCount());
    // The type sets both autoDestruct and loop. Looping wins, so reaching the end restarts the
    // window and does not mark it.
    EXPECT_FALSE(window->IsMarkedForDestruction());
    EXPECT_EQ(3u, QueuedScripts());
}

TEST_F(VX5EntityGUIWindowThink, ShouldRaiseChildrenThatAskExceptTheBottommost)
{
    VX5EntityGUIWindow* bottom = app.Add("guiwindow", "bottom", nullptr, "bottom");
    VX5EntityGUIWindow* a = app.Add("guiwindow", "plain", nullptr, "a");
    app.Add("guiwindow", "plain", nullptr, "b");
    // A request only sets a flag. The order of the children changes later, in the parent's Think,
    // so the list is not reordered while a caller may be walking it.
    bottom->RequestRaise();
    a->RequestRaise();
    app.GetRootWindow()->Think(16.0f);
    std::vector<std::string> names;
    for (const VX5EntityGUIWindow* child : app.GetRootWindow()->GetChildren())
        names.push_back(child->GetName());
    // The last child is the topmost, so "a" moves behind "b" to the end. The bottommost window
    // stays first, and its request is dropped instead of waiting for a later frame.
    EXPECT_EQ((std::vector<std::string>{"bottom", "b", "a"}), names);
    EXPECT_FALSE(bottom->IsRaiseRequested());
}

TEST_F(VX5EntityGUIWindowThink, ShouldClampFadesAndKeepTheRate)
{
    VX5EntityGUIWindow* window = app.Add("guiwindow", "plain");
    window->FadeIn(100.0f);
    // The window is already at alpha 1, so there is nothing left to fade in and the rate is 0.
    EXPECT_FLOAT_EQ(0.0f, window->GetFadeRate());
    window->Think(16.0f);
    EXPECT_FLOAT_EQ(1.0f, window->GetAlpha());
    window->FadeOut(100.0f);
    // The rate is the change of alpha per unit of time: from 1 to 0 in 100 is -0.01.
    EXPECT_FLOAT_EQ(-0.01f, window->GetFadeRate());
    window->Think(50.0f);
    EXPECT_FLOAT_EQ(0.5f, window->GetAlpha());
    // From 0.5 this step would lead to -0.5, and alpha is clamped to 0. The rate is kept after the
    // fade ends, so a further Think keeps pressing against the clamp.
    window->Think(100.0f);
    EXPECT_FLOAT_EQ(0.0f, window->GetAlpha());
    EXPECT_FLOAT_EQ(-0.01f, window->GetFadeRate());
}
