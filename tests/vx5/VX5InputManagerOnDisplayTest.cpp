// Tests of the input manager on a real window: key and mouse events sent to it by xdotool under a display,
// read from the window's messages and from the devices.
#include "vx5/VX5InputManager.h"

#include "platform/PlatformMessage.h"
#include "platform/PlatformSDLInputDevices.h"
#include "platform/PlatformSDLWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/VX5ShortcutKey.h"

#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
class VX5InputManagerOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is needed (scripts/install-deps.sh)";
        ASSERT_TRUE(window.ReachesDisplay()) << window.GetErrorText();
        PlatformWindowParams params;
        params.title = "Quendral input";
        params.x = 0;
        params.y = 0;
        params.width = 320;
        params.height = 200;
        ASSERT_TRUE(window.Create(params)) << window.GetErrorText();
        window.Show(PlatformShowCommand::ShowNormal);
        Pump([] { return false; }, 300);
    }

    // Hands the window's messages to the input manager until done answers true or the time is up.
    bool Pump(const std::function<bool()>& done, int milliseconds = 5000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            PlatformMessage message;
            while (window.HasMessage() && window.NextMessage(message))
                app.GetInputManager().HandleWindowMessage(message);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static void Send(const std::string& arguments)
    {
        ASSERT_EQ(0, std::system(("xdotool search --name 'Quendral input' " + arguments).c_str())) << arguments;
    }

    // Binds one button of that device under the name; its begin and end are written to calls.
    void BindBeginAndEnd(const char* name, const VX5GUID& device, uint32_t code)
    {
        VX5InputButton button;
        button.device = device;
        button.code = code;
        VX5InputCallbackBinding binding;
        binding.buttons.insert(button);
        app.GetInputManager().AddBinding(name, binding);
        VX5InputCallbackSpec spec;
        spec.onBegin = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            calls += "begin ";
            return true;
        };
        spec.onEnd = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&) { calls += "end"; };
        handle.Bind(app.GetInputManager(), name, spec);
    }

    // Sends the events, then pumps until the binding has begun and ended; with the devices, they
    // are read at every turn, as the game's frame reads them.
    void ExpectBeginAndEndAfter(const std::string& events, bool readDevices)
    {
        Send(events);
        EXPECT_TRUE(Pump([&] {
            if (readDevices)
                app.GetInputManager().Update(0.0f);
            return calls == "begin end";
        })) << calls;
    }

    PlatformSDLWindow window;
    VX5App app;
    std::string calls;
    // After the application, so that it lets go of the binding while the input manager is there.
    VX5InputCallbackHandle handle;
};

TEST_F(VX5InputManagerOnDisplay, ShouldRunTheScriptBoundToAKeyPressedOnTheWindow)
{
    VX5ShortcutKey key;
    key.SetText(L"VK_F5");
    app.GetScriptManager().SetBinding(key, L"echo pressed");
    Send("mousemove --window %1 20 20 key --window %1 F5");
    const bool ran = Pump([this] { return !app.GetScriptManager().GetScripts().empty(); });
    ASSERT_TRUE(ran);
    EXPECT_EQ(L"Bound command", app.GetScriptManager().GetScripts().front()->GetName());
}

TEST_F(VX5InputManagerOnDisplay, ShouldBeginAndEndTheBindingOfAMouseButtonClickedOnTheWindow)
{
    BindBeginAndEnd("Select", VX5InputMouseId(), 0);
    ExpectBeginAndEndAfter("mousemove --window %1 30 30 click --window %1 1", false);
}

TEST_F(VX5InputManagerOnDisplay, ShouldReadAKeyTappedOnTheWindowFromTheKeyboardDeviceByItsScanCode)
{
    VX5InputManager& input = app.GetInputManager();
    input.SetDevices(std::make_unique<PlatformSDLInputDevices>());
    input.SetUseDirectInputKeyboard(true);
    ASSERT_TRUE(input.ReadsKeyboardDevice());
    BindBeginAndEnd("Follow", VX5InputKeyboardId(), 0x21);
    // A tap that starts and ends between two reads is still seen.
    ExpectBeginAndEndAfter("mousemove --window %1 20 20 key --window %1 f", true);
}

TEST_F(VX5InputManagerOnDisplay, ShouldReadAClickOnTheWindowFromTheMouseDevice)
{
    VX5InputManager& input = app.GetInputManager();
    input.SetDevices(std::make_unique<PlatformSDLInputDevices>());
    input.SetUseDirectInputMouse(true);
    ASSERT_TRUE(input.ReadsMouseDevice());
    BindBeginAndEnd("Order", VX5InputMouseId(), 1);
    ExpectBeginAndEndAfter("mousemove --window %1 30 30 click --window %1 3", true);
}

TEST(VX5InputManagerOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Xvfb is needed (scripts/install-deps.sh)";
    // The system libraries' leaks are only known by them when the whole stack is walked.
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS",
                    std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5InputManagerOnDisplay.*", "1024x768x24"));
}
} // namespace
