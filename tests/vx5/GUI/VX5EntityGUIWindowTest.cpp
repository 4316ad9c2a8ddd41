// Tests of the window tree's frame passes over windows made by code: think, draw and texture passes over children, scenes and the GUI-hidden flag, and the root window's size and screen.
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include "support/HeadlessApplication.h"
#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;
} // namespace

// Builds root with the children first and second, and inner below first, then reads the order of
// the passes from the shared event list.
TEST(VX5EntityGUIWindow, ShouldPassEachFramePassToItsChildrenInTheOrderTheyWereAdded)
{
    FrameEvents events;
    VX5App app;
    {
        // The root lives in an inner block so that its destruction can be observed at the closing
        // brace. The events and the application are declared outside because they must outlive it.
        RecordingWindow root(&app, events, "root");
        auto first = std::make_unique<RecordingWindow>(&app, events, "first");
        // The inner window is added before its parent joins the root, so the parent and root links
        // checked below must also hold for a subtree that was built first and attached later.
        first->AddChild(std::make_unique<RecordingWindow>(&app, events, "inner"), "inner", 2.0f);
        root.AddChild(std::move(first), "first", 1.0f);
        root.AddChild(std::make_unique<RecordingWindow>(&app, events, "second"), "second", 0.5f);

        root.Think(10.0f);
        root.DrawTextures();
        root.Draw();
        // Each pass is depth first: a window handles itself, then each child with its whole
        // subtree. That is why inner comes before second.
        EXPECT_EQ((Texts{"think root", "think first", "think inner", "think second", "textures root",
                         "textures first", "textures inner", "textures second", "draw root", "draw first",
                         "draw inner", "draw second"}),
                  events.events);

        ASSERT_EQ(2u, root.GetChildCount());
        const VX5EntityGUIWindow* added = root.GetChildren().front();
        EXPECT_EQ("first", added->GetName());
        EXPECT_EQ(1.0f, added->GetDepth());
        EXPECT_EQ(&root, added->GetParent());
        EXPECT_EQ(&root, added->GetChildren().front()->GetParent()->GetParent());
        // GetRoot climbs through all the parents, two steps from inner, and a window without a
        // parent is its own root.
        EXPECT_EQ(&root, added->GetChildren().front()->GetRoot());
        EXPECT_EQ(&root, root.GetRoot());
        EXPECT_EQ(nullptr, root.GetScreenResource());
        EXPECT_EQ(&app, added->GetApplication());
        // The list is cleared so that it holds nothing but the destroy events once the block ends.
        events.events.clear();
    }
    // A window destroys its children with itself.
    EXPECT_EQ((Texts{"destroy root", "destroy first", "destroy inner", "destroy second"}), events.events);
}

// Hiding the GUI stops drawing but not updating, so windows keep their state current while they
// can't be seen.
TEST(VX5EntityGUIScene, ShouldSkipItsGUILayerWhileTheApplicationHidesTheGUI)
{
    FrameEvents events;
    VX5App app;
    VX5EntityGUIScene scene(&app);
    scene.AddChild(std::make_unique<RecordingWindow>(&app, events, "button"), "button", 0.0f);
    app.SetGUIHidden(true);
    scene.Draw();
    // Neither Draw nor DrawScreen may reach the button while the flag is set.
    scene.DrawScreen();
    EXPECT_TRUE(events.events.empty());
    // The flag is still set for these two calls, yet both reach the button. The single draw event
    // comes from the Draw after the flag is cleared.
    scene.Think(1.0f);
    scene.DrawTextures();
    app.SetGUIHidden(false);
    scene.Draw();
    EXPECT_EQ((Texts{"think button", "textures button", "draw button"}), events.events);
}

// GUI coordinates have a fixed height of 1 and a width equal to the aspect ratio, so 64 x 48
// pixels give a root of about 1.333 x 1.
TEST(VX5RootWindow, ShouldBeAsWideAsTheBackBuffersAspectRatioAndShowOnThePrimaryScreen)
{
    HeadlessApplication app(64, 48);
    // The root window is read right after this, so a failed Init must end the test here.
    ASSERT_EQ(1u, app.Init());
    const VX5RootWindow* root = app.GetRootWindow();
    EXPECT_FLOAT_EQ(64.0f / 48.0f, root->GetWidth());
    EXPECT_EQ(1.0f, root->GetHeight());
    EXPECT_EQ(app.GetDisplay()->GetPrimaryScreen(), app.GetRootWindow()->GetScreenResource());
    EXPECT_EQ(&app, root->GetApplication());
}

TEST(VX5RootWindow, ShouldBeASquareWithoutAScreenWithoutADisplay)
{
    // The base application has no display to take an aspect ratio from, so the root falls back to
    // 1 x 1 and has no screen.
    VX5App app;
    ASSERT_EQ(1u, app.Init());
    const VX5RootWindow* first = app.GetRootWindow();
    EXPECT_EQ(1.0f, first->GetWidth());
    EXPECT_EQ(1.0f, first->GetHeight());
    EXPECT_EQ(nullptr, app.GetRootWindow()->GetScreenResource());
    // Init again replaces the root.
    app.GetRootWindow()->SetSize(2.0f, 1.0f);
    // The changed width is checked first, so that the width of 1 after the second Init can only
    // come from a new root.
    EXPECT_EQ(2.0f, app.GetRootWindow()->GetWidth());
    ASSERT_EQ(1u, app.Init());
    // The root is fetched again because the pointer taken before the second Init refers to the
    // window that was replaced.
    EXPECT_EQ(1.0f, app.GetRootWindow()->GetWidth());
}
