// PlatformInputDevices: the game controllers attached to the machine, as a source of change events, and
// the keyboard and mouse read as devices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One thing that happened to a controller since the last poll.
struct PlatformInputDeviceEvent
{
    enum class Kind : uint32_t
    {
        Added,   // a controller is attached (also every controller there at the first poll)
        Removed, // it was unplugged
        Button,  // index: the button; value: 1 pressed, 0 released
        Axis,    // index: the axis; value: -32768 to 32767
        Hat,     // index: the hat; value: hundredths of a degree clockwise from up, 0xFFFFFFFF centred
        Failed,  // reading the device failed; text tells why
    };

    Kind kind = Kind::Added;
    // Unique for each attachment of a device: the model's id with the attachment's number in the
    // last four bytes.
    std::array<uint8_t, 16> device{};
    uint32_t index = 0;
    int32_t value = 0;
    std::string text;          // Added: the device's name; Failed: the reason
    uint32_t buttonCount = 0;  // Added
};

// The mouse read as a device: what moved since the last read and what is held now.
struct PlatformRawMouseState
{
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wheel = 0;    // 120 a notch, positive away from the user
    uint32_t buttons = 0; // bit 0 left, 1 right, 2 middle, 3 and 4 the extra buttons
};

// The hat value of a centred hat.
inline constexpr int32_t PlatformHatCentred = -1;

// A source of controller events. The real one reads the system's joysticks; tests give their own.
// Main thread only.
class PlatformInputDevices
{
public:
    virtual ~PlatformInputDevices() = default;
    // Appends what changed since the last poll, in the order it happened per device.
    virtual void Poll(std::vector<PlatformInputDeviceEvent>& events) = 0;
    // Stops reading the device (after it failed); its later changes are not reported.
    virtual void Disable(const std::array<uint8_t, 16>& device) = 0;

    // Whether the source reads the keyboard and the mouse as devices too. A source of controllers
    // only answers false, and its keyboard and mouse read as nothing held.
    virtual bool ReadsKeyboardAndMouse() const { return false; }
    // Every key by its scan code (PlatformScanCodes.h): non-zero while held.
    virtual void ReadKeyboard(std::array<uint8_t, 256>& keys) { keys.fill(0); }
    // The mouse's movement and wheel since the last read, and its buttons held now.
    virtual void ReadMouse(PlatformRawMouseState& state) { state = PlatformRawMouseState(); }
};
