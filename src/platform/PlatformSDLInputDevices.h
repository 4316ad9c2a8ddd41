// PlatformSDLInputDevices: the machine's joysticks and game controllers through SDL, as change events, and
// SDL's keyboard state and relative mouse motion.
#pragma once

#include "platform/PlatformInputDevices.h"

#include <map>
#include <memory>

// Opens every joystick SDL reports (SDL's joystick subsystem is started with the source and
// stopped with it), follows joysticks plugged in and out at every poll, and reports the buttons,
// axes and hats whose state changed since the last poll. A joystick that cannot be opened is
// reported once as Failed and left alone. Without the subsystem (no SDL joystick support) the
// source reports nothing.
//
// The keyboard and mouse are read while SDL's video is running (a real window): the keyboard state
// SDL keeps from the events the window pumps, the mouse's relative motion since the last read, and
// the wheel turns SDL reported since then. A key or button pressed since the last read reads as
// held even when it was let go again before it, so that a short tap between two reads is seen.
class PlatformSDLInputDevices final : public PlatformInputDevices
{
public:
    PlatformSDLInputDevices();
    ~PlatformSDLInputDevices() override;
    PlatformSDLInputDevices(const PlatformSDLInputDevices&) = delete;
    PlatformSDLInputDevices& operator=(const PlatformSDLInputDevices&) = delete;

    void Poll(std::vector<PlatformInputDeviceEvent>& events) override;
    void Disable(const std::array<uint8_t, 16>& device) override;
    bool IsAvailable() const { return m_started; }

    bool ReadsKeyboardAndMouse() const override;
    void ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    void ReadMouse(PlatformRawMouseState& state) override;

private:
    struct Joystick;
    // Notes the wheel turns and the presses of the events SDL queues.
    static int WatchEvents(void* self, union SDL_Event* event);

    bool m_started = false;
    // By SDL's instance id.
    std::map<int32_t, std::unique_ptr<Joystick>> m_joysticks;
    std::map<int32_t, bool> m_failed;
    int32_t m_wheel = 0;
    std::array<uint8_t, 256> m_pressedKeys{};
    uint32_t m_pressedButtons = 0;
};
