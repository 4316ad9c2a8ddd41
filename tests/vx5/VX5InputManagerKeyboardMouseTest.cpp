// Tests of the keyboard and mouse read from the device source: scan codes, their virtual keys, buttons and motion.
#include "vx5/VX5InputManager.h"

#include "platform/PlatformInputDevices.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformSDLKeyMap.h"
#include "platform/PlatformScanCodes.h"
#include "platform/PlatformVirtualKeys.h"
#include "vx5/VX5InputCallbackHandle.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A keyboard and mouse whose state the test sets; the first read of the mouse takes its motion.
class FakeKeyboardMouse : public PlatformInputDevices
{
public:
    void Poll(std::vector<PlatformInputDeviceEvent>&) override {}
    void Disable(const std::array<uint8_t, 16>&) override {}
    // Can be switched during a test, to show what the manager does when the source stops supplying
    // the keyboard.
    bool ReadsKeyboardAndMouse() const override { return reads; }
    void ReadKeyboard(std::array<uint8_t, 256>& out) override { out = keys; }
    void ReadMouse(PlatformRawMouseState& out) override
    {
        out = mouse;
        // Motion is relative and is used up by a read, while the buttons are a state and stay as
        // set. Without this reset, each update would report the same movement again.
        mouse.dx = mouse.dy = mouse.wheel = 0;
    }

    bool reads = true;
    // Indexed by scan code, not by virtual key; the tests write 0x80 for a held key and 0 for a
    // free one.
    std::array<uint8_t, 256> keys{};
    PlatformRawMouseState mouse;
};

// A keyboard code can be a scan code or a virtual key, and the flag says which: 0xC8 without it
// and PlatformVK_UP with it name the same key.
VX5InputButton Button(const VX5GUID& device, uint32_t code, bool virtualKey)
{
    VX5InputButton button;
    button.device = device;
    button.code = code;
    button.codeIsVirtualKey = virtualKey ? 1 : 0;
    return button;
}

// An axis is chosen either by its type or by its offset in the mouse state, and the argument that
// does not apply is ignored. So the 4 and 8 passed along with ByType below have no effect.
VX5InputAxis MouseAxis(uint32_t kind, uint32_t offset, const VX5GUID& type, bool positive)
{
    VX5InputAxis axis;
    axis.device = VX5InputMouseId();
    axis.kind = kind;
    if (kind == VX5InputAxis::ByType)
        axis.id = type;
    else
        axis.id.Data1 = offset;
    axis.positive = positive;
    return axis;
}

using Calls = std::vector<std::string>;

// Gives a manager a fake keyboard and mouse to read. A test binds names to buttons or axes, sets
// the state in the source, runs an update, and compares the calls. No clock is set, as nothing
// here depends on a delay.
class VX5InputManagerKeyboardMouse : public testing::Test
{
protected:
    VX5InputManagerKeyboardMouse()
    {
        auto owned = std::make_unique<FakeKeyboardMouse>();
        // Ownership passes to the manager on the next line, so this pointer is kept for setting
        // keys and motion later.
        devices = owned.get();
        input.SetDevices(std::move(owned));
    }

    // Connects a callback that records "begin Name", "end Name" and "axis Name value".
    void Bind(const std::string& name, const VX5InputCallbackBinding& binding)
    {
        input.AddBinding(name, binding);
        VX5InputCallbackSpec spec(0);
        spec.onBegin = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            calls.push_back("begin " + name);
            return true;
        };
        spec.onEnd = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { calls.push_back("end " + name); };
        spec.onAxis = [this, name](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis&,
                                   float value) { calls.push_back("axis " + name + " " + std::to_string(int(value))); };
        // The handle keeps the name's text, which must outlive it.
        names.push_back(name);
        handles.emplace_back(std::make_unique<VX5InputCallbackHandle>());
        // Takes the pointer from the stored copy, since the parameter's text may be gone once this
        // function returns.
        handles.back()->Bind(input, names.back().c_str(), spec);
    }
    void BindButton(const std::string& name, const VX5InputButton& button)
    {
        VX5InputCallbackBinding binding;
        binding.buttons.insert(button);
        Bind(name, binding);
    }
    void BindAxis(const std::string& name, const VX5InputAxis& axis)
    {
        VX5InputCallbackBinding binding;
        binding.axes.insert(axis);
        Bind(name, binding);
    }

    VX5InputManager input{nullptr};
    FakeKeyboardMouse* devices = nullptr;
    Calls calls;
    // A list, because its strings stay where they are when more are added. In a vector, growth
    // could move a short string together with its characters and leave earlier handles with a
    // dangling pointer.
    std::list<std::string> names;
    // Destroyed first, while the names, the calls and the manager that the handles refer to still
    // exist.
    std::vector<std::unique_ptr<VX5InputCallbackHandle>> handles;
};

// One physical key gives two buttons, its scan code and then its virtual key, and both bindings
// fire. The release follows the same order. The state asked through IsKeyDown goes by the virtual
// key.
TEST_F(VX5InputManagerKeyboardMouse, ShouldReadKeysAsTheirScanCodeAndTheirVirtualKeyFromTheDevice)
{
    input.SetUseDirectInputKeyboard(true);
    BindButton("ByScanCode", Button(VX5InputKeyboardId(), 0xC8, false));
    BindButton("ByKey", Button(VX5InputKeyboardId(), PlatformVK_UP, true));
    devices->keys[0xC8] = 0x80;
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin ByScanCode", "begin ByKey"}), calls);
    EXPECT_TRUE(input.IsKeyDown(PlatformVK_UP));
    devices->keys[0xC8] = 0;
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin ByScanCode", "begin ByKey", "end ByScanCode", "end ByKey"}), calls);
    EXPECT_FALSE(input.IsKeyDown(PlatformVK_UP));
}

// The setting stays on throughout and only the source's answer changes. The same message is first
// left alone with -1 and then taken with 0, so the manager has to ask the source again and not
// remember its first answer. Otherwise the keyboard would be dead in both ways.
TEST_F(VX5InputManagerKeyboardMouse, ShouldLeaveKeyMessagesToTheDeviceOnlyWhileTheSourceReadsIt)
{
    BindButton("Pause", Button(VX5InputKeyboardId(), PlatformVK_PAUSE, true));
    const PlatformMessage down = PlatformMessage::Key(PlatformMessageKind::KeyDown, PlatformVK_PAUSE);
    const PlatformMessage up = PlatformMessage::Key(PlatformMessageKind::KeyUp, PlatformVK_PAUSE);
    input.SetUseDirectInputKeyboard(true);
    EXPECT_EQ(-1, input.HandleWindowMessage(down));
    EXPECT_EQ(Calls{}, calls);
    // A source that cannot read the keyboard leaves it to the messages: the setting silences nothing.
    devices->reads = false;
    EXPECT_EQ(0, input.HandleWindowMessage(down));
    EXPECT_EQ(0, input.HandleWindowMessage(up));
    EXPECT_EQ((Calls{"begin Pause", "end Pause"}), calls);
}

// The context is the vector given at registration and must outlive it.
bool TakeCharacter(uint16_t character, void* context)
{
    static_cast<std::vector<uint16_t>*>(context)->push_back(character);
    return true;
}

// The device supplies keys but no text, so character messages must still reach the receivers while
// key messages are ignored.
TEST_F(VX5InputManagerKeyboardMouse, ShouldGoOnTakingTypedCharactersFromTheWindowWhileKeysComeFromTheDevice)
{
    input.SetUseDirectInputKeyboard(true);
    std::vector<uint16_t> typed;
    VX5InputManager::CharacterReceiverHandle handle;
    input.RegisterCharacterReceiver({&TakeCharacter, &typed}, handle);
    EXPECT_EQ(1, input.HandleWindowMessage(PlatformMessage::Char(U'q')));
    EXPECT_EQ(std::vector<uint16_t>{u'q'}, typed);
}

// The fake key stays at 0x80, so no release will ever be read from it. Turning the reading off has
// to let go of the key at the next update, or Fire would stay held for good.
TEST_F(VX5InputManagerKeyboardMouse, ShouldLetGoOfTheDevicesKeysWhenItIsNoLongerRead)
{
    input.SetUseDirectInputKeyboard(true);
    BindButton("Fire", Button(VX5InputKeyboardId(), 'F', true));
    devices->keys[0x21] = 0x80;
    input.Update(0.0f);
    input.SetUseDirectInputKeyboard(false);
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin Fire", "end Fire"}), calls);
    EXPECT_FALSE(input.IsKeyDown('F'));
}

// Bit 1 of the buttons is button code 1. A dx of -7 reaches the negative X axis as 7, and a wheel
// of 240 comes as one value, not as two notches. In the second update the motion is used up and
// only the button's release is left. A right button message is then answered with -1, as the
// device already supplies the buttons.
TEST_F(VX5InputManagerKeyboardMouse, ShouldReadTheMouseButtonsAndMotionFromTheDevice)
{
    input.SetUseDirectInputMouse(true);
    BindButton("Select", Button(VX5InputMouseId(), 1, false));
    // Offset 0 names the X axis of the mouse state, so this binding receives the same motion that
    // a binding by type would.
    BindAxis("LeftByOffset", MouseAxis(VX5InputAxis::ByOffset, 0, VX5InputXAxis(), false));
    BindAxis("Down", MouseAxis(VX5InputAxis::ByType, 4, VX5InputYAxis(), true));
    BindAxis("Wheel", MouseAxis(VX5InputAxis::ByType, 8, VX5InputZAxis(), true));
    devices->mouse.buttons = 0b10;
    devices->mouse.dx = -7;
    devices->mouse.dy = 3;
    devices->mouse.wheel = 240;
    input.Update(0.0f);
    EXPECT_EQ((Calls{"begin Select", "begin LeftByOffset", "axis LeftByOffset 7", "end LeftByOffset",
                     "begin Down", "axis Down 3", "end Down", "begin Wheel", "axis Wheel 240", "end Wheel"}),
              calls);
    calls.clear();
    devices->mouse.buttons = 0;
    input.Update(0.0f);
    EXPECT_EQ((Calls{"end Select"}), calls);
    EXPECT_EQ(-1, input.HandleWindowMessage(PlatformMessage::Mouse(PlatformMessageKind::RightButtonDown, 0, 0)));
}

struct ScanCodeCase
{
    uint32_t scanCode;
    uint32_t virtualKey;
};

class VX5InputManagerScanCodes : public testing::TestWithParam<ScanCodeCase>
{
};

// The conversion is a static function and needs no manager or device.
TEST_P(VX5InputManagerScanCodes, ShouldGiveTheVirtualKeyOfTheScanCode)
{
    EXPECT_EQ(GetParam().virtualKey, VX5InputManager::ScanCodeToVirtualKey(GetParam().scanCode));
}

// The cases carry no names, so a failure shows an index from 0 to 15 in the order of this list,
// together with the two differing values.
INSTANTIATE_TEST_SUITE_P(Cases, VX5InputManagerScanCodes,
                         testing::Values(
                             // The keypad digits are digits, whatever the platform maps them to.
                             ScanCodeCase{0x52, PlatformVK_NUMPAD0}, ScanCodeCase{0x49, PlatformVK_NUMPAD0 + 9},
                             ScanCodeCase{0x4C, PlatformVK_NUMPAD0 + 5},
                             // The extended arrows and navigation keys, which the platform leaves out.
                             ScanCodeCase{0xC8, PlatformVK_UP}, ScanCodeCase{0xD1, PlatformVK_NEXT},
                             ScanCodeCase{0xD3, PlatformVK_DELETE},
                             // Sided modifiers fold into the plain ones.
                             ScanCodeCase{0x2A, PlatformVK_SHIFT}, ScanCodeCase{0x36, PlatformVK_SHIFT},
                             ScanCodeCase{0x9D, PlatformVK_CONTROL}, ScanCodeCase{0xB8, PlatformVK_MENU},
                             // Others through the platform; none for a code without a key.
                             ScanCodeCase{0x1E, 'A'}, ScanCodeCase{0x01, PlatformVK_ESCAPE},
                             ScanCodeCase{0x58, PlatformVK_F12}, ScanCodeCase{0, 0}, ScanCodeCase{0x7F, 0},
                             ScanCodeCase{0xFF, 0}));

// Compares two independent tables, so a key added to or changed in one of them but not the other
// is noticed here.
TEST(VX5InputManagerScanCodeKeys, ShouldGiveEveryKeyTheVirtualKeyItsWindowMessagesCarry)
{
    // Read from the device or from messages, a key is the same key: every key the real window
    // knows, with Num Lock on as the keypad digits are digits, except the keypad's decimal key,
    // which the device reads as Delete.
    constexpr uint32_t keypadDecimal = 99;
    // Runs over all 256 usage numbers; those without a scan code are skipped, as the device has
    // nothing to report for them.
    for (uint32_t usage = 0; usage < 256; ++usage)
    {
        const uint32_t scanCode = PlatformScanCodeForUsage(usage);
        if (scanCode == 0 || usage == keypadDecimal)
            continue;
        uint32_t fromMessages = PlatformVirtualKeyForScancode(usage, 0, true);
        // A mismatch does not stop the loop, so one run lists all the keys that differ, each with
        // its usage number.
        EXPECT_EQ(fromMessages, VX5InputManager::ScanCodeToVirtualKey(scanCode)) << "usage " << usage;
    }
}
} // namespace
