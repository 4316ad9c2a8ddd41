// PlatformGLGraphicsSystem: the machine's graphics adapter as its display and OpenGL context tell it.
#pragma once

#include "platform/PlatformDRMAdapter.h"
#include "platform/PlatformGraphicsSystem.h"

#include <filesystem>
#include <vector>

/*
 One adapter, the display's, read on construction: its display modes and the desktop's from SDL
 (32-bit modes as the desktop format, 16-bit ones by their layout; smallest first), the PCI ids
 and, where its driver tells it, the video memory from the kernel's DRM folder, and from a hidden
 window's OpenGL 3.3 core context the renderer (the description, and whether it is a software
 rasteriser), the vendor (the driver), the version (the driver version: OpenGL major and minor,
 then the first two numbers of the driver's own version), the video memory that
 GL_NVX_gpu_memory_info tells when the DRM folder did not, and the hardware device's
 capabilities (those of the OpenGL device). There is no reference device. Without a display
 there are no adapters; a context that cannot be made leaves the adapter without a hardware
 device.
*/
class PlatformGLGraphicsSystem final : public PlatformGraphicsSystem
{
public:
    explicit PlatformGLGraphicsSystem(const std::filesystem::path& drmFolder = PlatformDRMFolder);

    uint32_t GetAdapterCount() const override { return m_present ? 1 : 0; }
    PlatformResult GetAdapterIdentifier(uint32_t adapter, PlatformAdapterIdentifier& out) const override;
    uint32_t GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const override;
    PlatformResult EnumAdapterModes(uint32_t adapter, PlatformFormat format, uint32_t mode,
                                    PlatformAdapterMode& out) const override;
    PlatformResult GetAdapterDisplayMode(uint32_t adapter, PlatformAdapterMode& out) const override;
    PlatformResult GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                 PlatformGraphicsCaps& out) const override;

    // The driver version of an OpenGL version text ("4.5 (Core Profile) Mesa 22.3.6": 4, 5, 22, 3).
    static uint64_t DriverVersionFromGL(const std::string& version);
    // The modes in the order the adapter lists them: smallest width first, then smallest height,
    // the modes of one size in the order given; modes with a zero width or height left out.
    static std::vector<PlatformAdapterMode> SmallestFirst(std::vector<PlatformAdapterMode> modes);

private:
    bool m_present = false;
    bool m_hasDevice = false;
    bool m_hasDesktop = false;
    PlatformAdapterIdentifier m_identifier;
    std::vector<PlatformAdapterMode> m_modes;
    PlatformAdapterMode m_desktop;
    PlatformGraphicsCaps m_caps;
};
