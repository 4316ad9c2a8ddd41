// PlatformInputDevices: the game controllers attached to the machine, as a source of change events.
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
};
