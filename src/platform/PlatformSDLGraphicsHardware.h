// PlatformSDLGraphicsHardware: the hardware detection of a run with a display: SDL, OpenGL and the kernel's
// DRM folder.
#pragma once

#include "platform/PlatformDRMAdapter.h"
#include "platform/PlatformGraphicsHardware.h"

#include <filesystem>
#include <string>

/*
 * Asks the machine on the first question and keeps the answers:
 * - the desktop's size and the display modes of the primary display, from SDL;
 * - the adapter's PCI ids and, where its driver tells it, its video memory, from the DRM folder;
 * - acceleration and shader models from a hidden probe window with an OpenGL context: a context
 *   that cannot be made, or one drawn by a software rasteriser, leaves the adapter without
 *   acceleration; the video memory falls back to what GL_NVX_gpu_memory_info tells.
 * The probe runs before the graphics device exists, and gives the current context back to
 * whoever held it. Without a display nothing can be read.
 */
class PlatformSDLGraphicsHardware final : public PlatformGraphicsHardware
{
public:
    explicit PlatformSDLGraphicsHardware(std::filesystem::path drmFolder = PlatformDRMFolder);

    bool IsHeadless() const override { return false; }
    bool ReadPrimaryAdapter(PlatformGraphicsAdapterInfo& adapter) override;
    bool GetDesktopSize(uint32_t& width, uint32_t& height) override;

    // Why the last read failed, or why the adapter counts as not accelerated; empty otherwise.
    const std::string& GetErrorText() const { return m_errorText; }
    // The OpenGL renderer the probe met; empty when no context could be made.
    const std::string& GetRendererName() const { return m_renderer; }

private:
    // Reads everything once; answers whether the display could be read.
    bool Probe();
    // Makes the probe context and fills acceleration, shader models and, when still unknown,
    // the video memory.
    void ProbeOpenGL();

    std::filesystem::path m_drmFolder;
    bool m_probed = false;
    bool m_readable = false;
    PlatformGraphicsAdapterInfo m_adapter;
    uint32_t m_desktopWidth = 0;
    uint32_t m_desktopHeight = 0;
    std::string m_errorText;
    std::string m_renderer;
};
