// PlatformGraphicsSystem: the machine's graphics adapters, as the adapter report and the settings' hardware
// detection read them.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformWindowFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// What identifies an adapter and its driver, and what its driver tells of its memory and its
// drawing. The driver version holds four 16-bit parts, the first in the highest bits.
struct PlatformAdapterIdentifier
{
    std::string driver;
    std::string description;
    uint64_t driverVersion = 0;
    // The PCI vendor and device ids; 0 when the bus tells none.
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
    uint32_t revision = 0;
    // The device's identifier: a 32-bit part, two 16-bit parts and eight bytes.
    uint32_t guidData1 = 0;
    uint16_t guidData2 = 0;
    uint16_t guidData3 = 0;
    std::array<uint8_t, 8> guidData4{};
    // Dedicated video memory in bytes; -1 when the driver does not tell.
    int64_t dedicatedVideoMemory = -1;
    // Whether a software rasteriser draws in its place: its hardware device then draws, but
    // without the adapter's acceleration.
    bool softwareRenderer = false;
};

// One full-screen display mode of an adapter.
struct PlatformAdapterMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    PlatformFormat format = PlatformFormat::Unknown;

    bool operator==(const PlatformAdapterMode&) const = default;
};

/*
 The adapters, numbered from 0, with their identifiers, their full-screen display modes per pixel
 format, their current display mode (the desktop's) and the capabilities of each device type
 (PlatformDeviceTypeHAL, PlatformDeviceTypeRef). A backend answers from the machine (the OpenGL
 one: one adapter, the display's, read once through a hidden window's context) or from fixed
 adapters (the headless one). The machine is read once, by this service alone: the adapter report
 and the settings' detection both take their facts from it. Failures answer InvalidCall (an
 adapter, mode or device type that is not there) or NotAvailable; nothing throws. Main thread only.
*/
class PlatformGraphicsSystem
{
public:
    virtual ~PlatformGraphicsSystem() = default;
    PlatformGraphicsSystem(const PlatformGraphicsSystem&) = delete;
    PlatformGraphicsSystem& operator=(const PlatformGraphicsSystem&) = delete;

    virtual uint32_t GetAdapterCount() const = 0;
    virtual PlatformResult GetAdapterIdentifier(uint32_t adapter, PlatformAdapterIdentifier& out) const = 0;
    // The modes of the adapter in the format (0 for an adapter that is not there).
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const = 0;
    virtual PlatformResult EnumAdapterModes(uint32_t adapter, PlatformFormat format, uint32_t mode,
                                            PlatformAdapterMode& out) const = 0;
    // The mode the adapter's display shows now: the desktop's size, refresh rate and format.
    virtual PlatformResult GetAdapterDisplayMode(uint32_t adapter, PlatformAdapterMode& out) const = 0;
    virtual PlatformResult GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                         PlatformGraphicsCaps& out) const = 0;

protected:
    PlatformGraphicsSystem() = default;
};

// The system as chosen: the automatic choice takes the machine's when it has a display, the
// headless one otherwise. Never null: a machine's system that finds no display has no adapters.
std::unique_ptr<PlatformGraphicsSystem>
PlatformCreateGraphicsSystem(PlatformBackendChoice choice = PlatformBackendChoice::Automatic);
