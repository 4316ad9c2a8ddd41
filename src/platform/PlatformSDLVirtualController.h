// PlatformSDLVirtualController: a controller made in software that SDL reports as plugged in, for tests.
#pragma once

#include <cstdint>
#include <string>

// Attached on construction (IsAttached tells whether SDL made it; GetErrorText why not), set by
// the program, unplugged by Detach or destruction. Hat values are hundredths of a degree from
// up, or -1 for centred. Needs SDL's joystick subsystem to be started (PlatformSDLInputDevices
// starts it).
class PlatformSDLVirtualController
{
public:
    PlatformSDLVirtualController(uint32_t axes, uint32_t buttons, uint32_t hats);
    ~PlatformSDLVirtualController() { Detach(); }
    PlatformSDLVirtualController(const PlatformSDLVirtualController&) = delete;
    PlatformSDLVirtualController& operator=(const PlatformSDLVirtualController&) = delete;

    bool IsAttached() const { return m_joystick != nullptr; }
    const std::string& GetErrorText() const { return m_error; }
    void SetButton(uint32_t button, bool pressed);
    void SetAxis(uint32_t axis, int16_t value);
    void SetHat(uint32_t hat, int32_t hundredthsOfDegree);
    void Detach();

private:
    int m_index = -1;
    void* m_joystick = nullptr;
    std::string m_error;
};
