// PlatformGraphicsHardware: what the machine's graphics adapter and display can do, as the settings read it.
#pragma once

#include "platform/PlatformWindowFactory.h"

#include <cstdint>
#include <memory>
#include <vector>

// A display mode reduced to its size in pixels.
struct PlatformDisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const PlatformDisplayMode&) const = default;
};

// A shader model, major.minor, as the game's shader profiles number them (2.0, 3.0 ...).
struct PlatformShaderModel
{
    uint32_t major = 0;
    uint32_t minor = 0;

    bool operator==(const PlatformShaderModel&) const = default;
};

// The facts of one graphics adapter.
struct PlatformGraphicsAdapterInfo
{
    // The PCI vendor and device ids; 0 when the bus tells none.
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    // Whether a hardware-accelerated OpenGL context can be made on it. A software renderer does
    // not count; without acceleration the shader models below are 0.0.
    bool accelerated = false;
    // The highest shader models that its OpenGL version and extensions stand for.
    PlatformShaderModel pixelShader;
    PlatformShaderModel vertexShader;
    // Dedicated video memory in bytes; -1 when the driver does not tell.
    int64_t videoMemoryBytes = -1;
    // The display modes of the primary display, each size once, smallest width first (then
    // smallest height).
    std::vector<PlatformDisplayMode> modes;
};

/*
 * The hardware detection service: the primary graphics adapter with its display modes, and the
 * desktop's size. A backend answers from the machine (SDL, OpenGL and /sys) or from a fixed fake
 * adapter (headless). The real backend asks the machine once, on the first question, and answers
 * the same facts afterwards. There is no system assessment tool here: assessment scores are
 * never available. Main thread only.
 */
class PlatformGraphicsHardware
{
public:
    virtual ~PlatformGraphicsHardware() = default;
    PlatformGraphicsHardware(const PlatformGraphicsHardware&) = delete;
    PlatformGraphicsHardware& operator=(const PlatformGraphicsHardware&) = delete;

    // True for the backend that reports the fixed fake adapter.
    virtual bool IsHeadless() const = 0;
    // The primary adapter; false when the machine's adapters cannot be read at all (no display).
    virtual bool ReadPrimaryAdapter(PlatformGraphicsAdapterInfo& adapter) = 0;
    // The desktop's size on the primary display; false when there is none.
    virtual bool GetDesktopSize(uint32_t& width, uint32_t& height) = 0;
    // The primary adapter's dedicated video memory in bytes, -1 when the driver does not tell or
    // the adapter cannot be read.
    int64_t GetDedicatedVideoMemory();

protected:
    PlatformGraphicsHardware() = default;
};

// The service as chosen: the automatic choice takes the real one when the machine has a display
// and the headless one otherwise (the window service tells the user about that choice).
std::unique_ptr<PlatformGraphicsHardware>
PlatformCreateGraphicsHardwareService(PlatformBackendChoice choice = PlatformBackendChoice::Automatic);

// The modes with every size once, ordered by width, then height; sizes with a zero width or
// height are left out.
std::vector<PlatformDisplayMode> PlatformDistinctDisplayModes(const std::vector<PlatformDisplayMode>& modes);
