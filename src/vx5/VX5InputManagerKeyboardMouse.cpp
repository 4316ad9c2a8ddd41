// VX5InputManager: the keyboard and mouse read from the device source instead of window messages.
#include "vx5/VX5InputManager.h"

#include "platform/PlatformInputDevices.h"
#include "platform/PlatformScanCodes.h"
#include "platform/PlatformVirtualKeys.h"

#include <cstdlib>
#include <utility>

namespace
{
// The keys whose scan codes the platform's mapping reads as other keys or not at all.
constexpr std::pair<uint8_t, uint8_t> OwnScanCodeKeys[] = {
    {0x52, 0x60}, {0x4F, 0x61}, {0x50, 0x62}, {0x51, 0x63}, {0x4B, 0x64}, {0x4C, 0x65}, {0x4D, 0x66},
    {0x47, 0x67}, {0x48, 0x68}, {0x49, 0x69}, {0xC8, 0x26}, {0xD0, 0x28}, {0xCB, 0x25}, {0xCD, 0x27},
    {0xD2, 0x2D}, {0xD3, 0x2E}, {0xC7, 0x24}, {0xCF, 0x23}, {0xC9, 0x21}, {0xD1, 0x22},
};

// Describes one direction of one mouse axis. The device source names an axis either by type GUID
// or by offset; an offset goes into Data1 while the rest of id keeps its default. A motion of zero
// would count as positive, but ReadMouseDevice skips zero before calling.
VX5InputAxis MouseAxis(uint32_t offset, const VX5GUID& type, int32_t motion, bool byType)
{
    VX5InputAxis axis;
    axis.device = VX5InputMouseId();
    axis.positive = motion >= 0;
    if (byType)
    {
        axis.kind = VX5InputAxis::ByType;
        axis.id = type;
    }
    else
    {
        axis.kind = VX5InputAxis::ByOffset;
        axis.id.Data1 = offset;
    }
    return axis;
}
} // namespace

// The own table is searched first and wins over the platform's mapping: 0x4B gives 0x64 (numpad
// 4), while 0xCB gives 0x25 (left arrow). Left and right modifiers are folded into one key, so
// either shift key arrives as PlatformVK_SHIFT. ReadKeyboardDevice takes 0 as "no virtual key".
uint32_t VX5InputManager::ScanCodeToVirtualKey(uint32_t scanCode)
{
    for (const auto& [code, key] : OwnScanCodeKeys)
    {
        if (code == scanCode)
            return key;
    }
    const uint32_t key = PlatformVirtualKeyForScanCode(scanCode);
    switch (key)
    {
    case PlatformVK_LSHIFT:
    case PlatformVK_RSHIFT:
        return PlatformVK_SHIFT;
    case PlatformVK_LCONTROL:
    case PlatformVK_RCONTROL:
        return PlatformVK_CONTROL;
    case PlatformVK_LMENU:
    case PlatformVK_RMENU:
        return PlatformVK_MENU;
    default:
        return key;
    }
}

bool VX5InputManager::ReadsKeyboardDevice() const
{
    return m_useDirectInputKeyboard && m_devices != nullptr && m_devices->ReadsKeyboardAndMouse();
}

bool VX5InputManager::ReadsMouseDevice() const
{
    return m_useDirectInputMouse && m_devices != nullptr && m_devices->ReadsKeyboardAndMouse();
}

// Compares a fresh snapshot with m_deviceKeys and reports only the differences, so a key that
// stays down causes no further events.
void VX5InputManager::ReadKeyboardDevice()
{
    // Once the keyboard is no longer read from the device, what it held there is let go.
    std::array<uint8_t, 256> keys{};
    if (ReadsKeyboardDevice())
        m_devices->ReadKeyboard(keys);
    for (uint32_t scanCode = 1; scanCode < keys.size(); ++scanCode)
    {
        const bool pressed = keys[scanCode] != 0;
        if (pressed == (m_deviceKeys[scanCode] != 0))
            continue;
        // Stored before the events go out, so a handler that came back into this method would not
        // meet the same change again.
        m_deviceKeys[scanCode] = keys[scanCode];
        VX5InputButton button;
        button.device = VX5InputKeyboardId();
        button.code = scanCode;
        ButtonEvent(button, pressed);
        if (const uint32_t virtualKey = ScanCodeToVirtualKey(scanCode); virtualKey != 0)
            HandleKey(virtualKey, pressed, false);
    }
}

void VX5InputManager::ReadMouseDevice()
{
    PlatformRawMouseState state;
    const bool reading = ReadsMouseDevice();
    if (reading)
        m_devices->ReadMouse(state);
    for (uint32_t number = 0; number < 5; ++number)
    {
        const uint32_t bit = 1u << number;
        // The exclusive or leaves only changed buttons: with 0b00001 stored and 0b00011 read, just
        // bit 1 differs, and button 1 is reported as pressed.
        if (((state.buttons ^ m_deviceMouseButtons) & bit) == 0)
            continue;
        m_deviceMouseButtons ^= bit;
        VX5InputButton button;
        button.device = VX5InputMouseId();
        button.code = number;
        ButtonEvent(button, (state.buttons & bit) != 0);
    }
    if (!reading)
        return;
    const std::pair<int32_t, VX5GUID> motions[] = {
        {state.dx, VX5InputXAxis()}, {state.dy, VX5InputYAxis()}, {state.wheel, VX5InputZAxis()}};
    // The position in motions fixes the offset: 0 for x, 4 for y, 8 for the wheel. Reordering the
    // array would change the axis identities.
    for (uint32_t i = 0; i < 3; ++i)
    {
        const auto& [motion, type] = motions[i];
        if (motion == 0)
            continue;
        // Widened before taking the absolute value, because the lowest int32_t has no positive
        // counterpart in 32 bits.
        const float amount = static_cast<float>(std::llabs(static_cast<long long>(motion)));
        // Each motion is reported under both identities, by offset and by type. A dx of -7 gives
        // two events of amount 7 with positive false.
        AxisEvent(MouseAxis(i * 4, type, motion, false), amount, false);
        AxisEvent(MouseAxis(i * 4, type, motion, true), amount, false);
    }
}
