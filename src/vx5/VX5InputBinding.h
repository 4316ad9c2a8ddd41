// VX5InputBinding: the value types of input bindings: buttons, axes, their devices and whole bindings.
#pragma once

#include "vx5/types/VX5GUID.h"

#include <cstdint>
#include <set>
#include <string>

// GUID order: Data1, Data2, Data3, then the eight bytes.
bool VX5GuidLess(const VX5GUID& a, const VX5GUID& b);

// The device ids that stand for the chosen keyboard, mouse and controller: all bytes 0 but the
// last, which is 1, 2 and 3.
VX5GUID VX5InputKeyboardId();
VX5GUID VX5InputMouseId();
VX5GUID VX5InputControllerId();

// The axis type GUIDs of the axes by name ("GUID_XAxis" ... "GUID_Slider"); false for another
// name.
bool VX5InputAxisTypeFromName(const std::string& name, VX5GUID& out);
// The name of one of those axis types; empty for another GUID.
std::string VX5InputAxisTypeName(const VX5GUID& type);
VX5GUID VX5InputXAxis();
VX5GUID VX5InputYAxis();
VX5GUID VX5InputZAxis();
VX5GUID VX5InputRxAxis();

// A button or key of a device: a virtual-key code or the device's button number (mouse buttons
// are 0 left, 1 right, 2 middle, 3 and 4 the extra buttons).
struct VX5InputButton
{
    VX5GUID device;
    uint32_t code = 0;
    uint32_t codeIsVirtualKey = 0;
    bool isDouble = false; // pressed twice

    // Code, then codeIsVirtualKey, then device, then isDouble (false first).
    bool operator<(const VX5InputButton& other) const;
};

// One direction of an axis of a device, or a button that acts as an axis.
struct VX5InputAxis
{
    // How id names the axis.
    enum Kind : uint32_t
    {
        ByOffset = 0, // the axis's data offset
        ByType = 1,   // the axis type GUID
        ByKey = 2,    // a virtual key held down
        ByButton = 3, // a device button held down
    };

    VX5GUID device;
    // The offset, key or button in the first four bytes (Data1), or the axis type GUID.
    VX5GUID id;
    bool positive = true;
    float sensitivity = 1.0f;
    uint32_t kind = ByOffset;
    uint32_t axisId = 0; // for the callback's own use

    // The direction codes that the mouse wheel's axis entries carry as their axisId.
    static constexpr uint32_t WheelDown = 1;
    static constexpr uint32_t WheelUp = 2;

    // positive (false first), kind, device, then id (GUID order for ByType, else the number);
    // sensitivity and axisId take no part.
    bool operator<(const VX5InputAxis& other) const;
};

// What makes a named action fire: buttons, axes and how long they must be held.
struct VX5InputCallbackBinding
{
    std::set<VX5InputButton> buttons;
    std::set<VX5InputAxis> axes;
    uint32_t sustain = 0; // milliseconds

    // sustain, then the axes (fewer first, then element by element), then the buttons.
    bool operator<(const VX5InputCallbackBinding& other) const;
    // Neither orders before the other.
    bool operator==(const VX5InputCallbackBinding& other) const
    {
        return !(*this < other) && !(other < *this);
    }
};
