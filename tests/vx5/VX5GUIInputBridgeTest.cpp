// Tests of the bridge from the input manager's bindings to the window tree's registered callbacks.
#include "vx5/VX5GUIInputBridge.h"

#include "platform/PlatformMessage.h"
#include "vx5/GUI/VX5GUICallbackRegistry.h"
#include "vx5/GUI/VX5RootWindow.h"

#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VX5GUIInputBridgeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        VX5InputButton enter;
        enter.device = VX5InputKeyboardId();
        enter.code = 0x0D;
        enter.codeIsVirtualKey = 1;
        VX5InputCallbackBinding binding;
        binding.buttons.insert(enter);
        app.GetInputManager().AddBinding("DefaultButton", binding);
        VX5GUICallbackSet set;
        set.press = [this](const VX5GUIInputEvent&)
        {
            calls += "press ";
            return true;
        };
        set.release = [this](const VX5GUIInputEvent&) { calls += "release"; };
        handle.Bind(app.GetRootWindow()->GetCallbacks(), "DefaultButton", set);
    }
    void Key(PlatformMessageKind kind) { app.GetInputManager().HandleWindowMessage(PlatformMessage::Key(kind, 0x0D)); }

    HeadlessApplication app;
    VX5GUICallbackHandle handle;
    std::string calls;
};

TEST_F(VX5GUIInputBridgeTest, ShouldHandAPressAndItsReleaseToTheWindowTreesCallbacksOfTheBindingsName)
{
    app.Think(16.0f);
    Key(PlatformMessageKind::KeyDown);
    Key(PlatformMessageKind::KeyUp);
    EXPECT_EQ("press release", calls);
}

TEST_F(VX5GUIInputBridgeTest, ShouldLetGoOfANameOnceTheWindowTreeHasNoCallbackUnderIt)
{
    app.Think(16.0f);
    handle.Release();
    app.Think(16.0f);
    EXPECT_EQ(0u, app.GetInputManager().GetCallbackCount("DefaultButton"));
    Key(PlatformMessageKind::KeyDown);
    EXPECT_EQ("", calls);
}
} // namespace
