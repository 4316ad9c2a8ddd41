// PlatformGraphicsSystem: the machine's graphics adapters as the adapter report enumerates them.
#pragma once

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformWindowFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// What identifies an adapter and its driver. The driver version holds four 16-bit parts, the
// first in the highest bits.
struct PlatformAdapterIdentifier
{
    std::string driver;
    std::string description;
    uint64_t driverVersion = 0;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
    uint32_t revision = 0;
    // The device's identifier: a 32-bit part, two 16-bit parts and eight bytes.
    uint32_t guidData1 = 0;
    uint16_t guidData2 = 0;
    uint16_t guidData3 = 0;
    std::array<uint8_t, 8> guidData4{};
};

// One full-screen display mode of an adapter.
struct PlatformAdapterMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    PlatformFormat format = PlatformFormat::Unknown;
};

/*
 The adapters, numbered from 0, with their identifiers, their display modes per pixel format and
 the capabilities of each device type (PlatformDeviceTypeHAL, PlatformDeviceTypeRef). A backend
 answers from the machine (the OpenGL one: one adapter, the display's, read once through a hidden
 window's context) or from fixed adapters (the headless one). Failures answer InvalidCall (an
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
    virtual PlatformResult GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                         PlatformGraphicsCaps& out) const = 0;

protected:
    PlatformGraphicsSystem() = default;
};

// The system as chosen: the automatic choice takes the machine's when it has a display, the
// headless one otherwise. Null when the machine's cannot be started.
std::unique_ptr<PlatformGraphicsSystem>
PlatformCreateGraphicsSystem(PlatformBackendChoice choice = PlatformBackendChoice::Automatic);
