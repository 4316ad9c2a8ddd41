// Tests of focus lists and their notifications, modal blocking, the hit test and the four-phase input walk.
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include "support/GUITestApplication.h"
#include "support/NamedInputProbe.h"
#include "vx5/GUI/VX5GUIInputWalk.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Two scenes under the root, each with two children: a (a1, a2) and b (b1, b2); scene b lies on
// the right half of the screen, scene a on the left, each child fills its upper or lower half.
class VX5EntityGUIFocus : public testing::Test
{
protected:
    VX5EntityGUIFocus()
    {
        a = Add(Root(), "a", 0.0f, 0.0f, 0.5f, 1.0f);
        a1 = Add(*a, "a1", 0.0f, 0.0f, 0.5f, 0.5f);
        a2 = Add(*a, "a2", 0.0f, 0.5f, 0.5f, 0.5f);
        b = Add(Root(), "b", 0.5f, 0.0f, 0.5f, 1.0f);
        b1 = Add(*b, "b1", 0.0f, 0.0f, 0.5f, 0.5f);
        b2 = Add(*b, "b2", 0.0f, 0.5f, 0.5f, 0.5f);
    }

    VX5EntityGUIWindow& Root() { return *app.GetRootWindow(); }
    VX5EntityGUIWindow* Add(VX5EntityGUIWindow& parent, const std::string& name, float x, float y, float w, float h)
    {
        auto* window = new FocusRecordingWindow(&app, log, name);
        parent.AddChild(window, name, 0.0f);
        window->SetRect(x, y, w, h);
        return window;
    }
    // The screen point of a root point.
    VX5Vector At(float x, float y) { return Root().LocalToScreen(VX5Vector(x, y)); }
    // The walk's visits: "<phase>:<window>", "2:-" for the unclaimed phase.
    Log Walk(const VX5Vector& cursor, const std::string& taker = "(nobody)")
    {
        Log visits;
        VX5GUIInputWalk::Walk(Root(), cursor, [&](VX5EntityGUIWindow* window, VX5WindowIteratorPhase phase) {
            if (phase == VX5WindowIteratorPhase::End)
                return false;
            const std::string name = window != nullptr ? window->GetName() : "-";
            visits.push_back(std::to_string(static_cast<int>(phase)) + ":" + name);
            return name == taker;
        });
        return visits;
    }

    GUITestApplication app{100, 100};
    Log log;
    VX5EntityGUIWindow* a = nullptr;
    VX5EntityGUIWindow* a1 = nullptr;
    VX5EntityGUIWindow* a2 = nullptr;
    VX5EntityGUIWindow* b = nullptr;
    VX5EntityGUIWindow* b1 = nullptr;
    VX5EntityGUIWindow* b2 = nullptr;
};
} // namespace

TEST_F(VX5EntityGUIFocus, ShouldTellTheLosersBottomUpAndThenTheGainersTopDown)
{
    a1->Activate();
    EXPECT_EQ((Log{"+a", "+a1"}), log);
    EXPECT_TRUE(a1->HasFocus());
    log.clear();
    b1->Focus(); // b had no focused child: no one is told
    EXPECT_TRUE(log.empty());
    b2->Activate();
    EXPECT_EQ((Log{"-a1", "-a", "+b", "+b2"}), log);
    EXPECT_EQ(b2, Root().GetFocusLeaf());
    EXPECT_FALSE(a1->HasFocus());
    log.clear();
    b2->Activate();
    EXPECT_TRUE(log.empty());
}

TEST_F(VX5EntityGUIFocus, ShouldHandTheFocusOnWhenTheFocusedChildIsHiddenOrDisabled)
{
    a2->Focus();
    a1->Activate();
    log.clear();
    a1->SetVisible(false);
    EXPECT_EQ((Log{"+a2"}), log);
    EXPECT_EQ(a2, a->GetFocusedChild());
    a2->SetDisabled(true);
    EXPECT_EQ(nullptr, a->GetFocusedChild());
    log.clear();
    a->ClearChildFocus();
    EXPECT_TRUE(log.empty());
}

TEST_F(VX5EntityGUIFocus, ShouldFindTheFocusJoinAndTheModalBlock)
{
    a1->Activate();
    b2->Focus();
    EXPECT_EQ(&Root(), b2->FindFocusJoin());
    EXPECT_EQ(a, a2->FindFocusJoin());
    EXPECT_EQ(a1, a1->FindFocusJoin());
    EXPECT_FALSE(b2->IsBlockedByModal());
    a->SetModal(true);
    EXPECT_TRUE(b2->IsBlockedByModal());
    EXPECT_FALSE(a1->IsBlockedByModal());
}

TEST_F(VX5EntityGUIFocus, ShouldHitTheTopmostVisibleEnabledOpaqueWindow)
{
    EXPECT_EQ(a1, Root().FindWindowAt(At(0.1f, 0.1f)));
    EXPECT_EQ(b2, Root().FindWindowAt(At(0.7f, 0.7f)));
    // A later sibling overlapping an earlier one wins.
    VX5EntityGUIWindow* cover = Add(*a, "cover", 0.0f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(cover, Root().FindWindowAt(At(0.1f, 0.1f)));
    cover->SetAlpha(0.0f);
    EXPECT_EQ(a1, Root().FindWindowAt(At(0.1f, 0.1f)));
    a1->SetDisabled(true);
    EXPECT_EQ(a, Root().FindWindowAt(At(0.1f, 0.1f)));
    a->SetVisible(false);
    EXPECT_EQ(&Root(), Root().FindWindowAt(At(0.1f, 0.1f)));
}

TEST_F(VX5EntityGUIFocus, ShouldWalkUnderTheCursorToTheBranchThenAlongTheFocusChain)
{
    a1->Activate();
    // Over b2, off the focus chain: b2, b and the root, then the focus chain from a1 up.
    EXPECT_EQ((Log{"0:b2", "0:b", "0:", "1:a1", "1:a", "1:", "2:-"}), Walk(At(0.7f, 0.7f)));
    // Over a1 itself: the branch is a1.
    EXPECT_EQ((Log{"0:a1", "1:a1", "1:a", "1:", "2:-"}), Walk(At(0.1f, 0.1f)));
    // A taker ends the walk.
    EXPECT_EQ((Log{"0:b2", "0:b"}), Walk(At(0.7f, 0.7f), "b"));
}

TEST_F(VX5EntityGUIFocus, ShouldOfferAClickBehindAModalBoxOnlyAlongTheFocusChainUpToTheBox)
{
    VX5EntityGUIWindow* box = Add(*b, "box", 0.0f, 0.0f, 0.5f, 0.25f);
    VX5EntityGUIWindow* field = Add(*box, "field", 0.0f, 0.0f, 0.5f, 0.1f);
    box->SetModal(true);
    field->Activate();
    EXPECT_EQ((Log{"1:field", "1:box", "2:-"}), Walk(At(0.1f, 0.9f)));
}

TEST_F(VX5EntityGUIFocus, ShouldDispatchRegisteredSetsAndRefuseDuplicates)
{
    VX5InputManager& callbacks = app.GetInputManager();
    NamedInputProbe gui(app, "GUI");
    NamedInputProbe other(app, "Other", PlatformVK_F23);
    Log taken;
    VX5InputCallbackSpec set(VX5InputOwnerId(b));
    set.followsCursor = true;
    set.onBegin = [&](const auto&, auto&) {
        taken.push_back("b");
        return true;
    };
    VX5InputCallbackHandle handle;
    handle.Bind(callbacks, "GUI", set);
    VX5InputCallbackHandle again;
    try
    {
        again.Bind(callbacks, "GUI", set);
        ADD_FAILURE() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_STREQ("Callback named 'GUI' duplicates existing callback in input manager.", e.what());
    }
    VX5InputCallbackSpec loose;
    loose.onBegin = [&](const auto&, auto&) {
        taken.push_back("loose");
        return true;
    };
    VX5InputCallbackHandle looseHandle;
    looseHandle.Bind(callbacks, "GUI", loose);
    EXPECT_TRUE(gui.Stroke(At(0.7f, 0.1f)));
    EXPECT_TRUE(gui.Stroke(At(0.1f, 0.1f)));
    EXPECT_EQ((Log{"b", "loose"}), taken);
    handle.Release();
    EXPECT_EQ(1u, callbacks.GetCallbackCount("GUI"));
    EXPECT_FALSE(other.Stroke(At(0.7f, 0.1f)));
}
