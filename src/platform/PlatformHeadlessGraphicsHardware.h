// PlatformHeadlessGraphicsHardware: the hardware detection of a run without a display: one fixed fake
// adapter.
#pragma once

#include "platform/PlatformGraphicsHardware.h"

#include <cstdint>

/*
 * Answers the same facts on every machine, so that headless runs and tests detect exactly the
 * same settings: by default the fake adapter below on a 1920 by 1080 desktop; a test may give
 * other facts, or make the adapter unreadable as on a machine whose adapters cannot be read.
 */
class PlatformHeadlessGraphicsHardware final : public PlatformGraphicsHardware
{
public:
    // The fake adapter's facts: PCI ids 0x1234:0x1111 (a virtual display adapter), accelerated,
    // shader models 3.0 and 3.0, 256 MiB of video memory, and the modes 640x480, 800x600,
    // 1024x768, 1280x720, 1280x1024, 1366x768, 1600x900 and 1920x1080.
    static constexpr uint32_t FakeVendorId = 0x1234;
    static constexpr uint32_t FakeDeviceId = 0x1111;
    static constexpr int64_t FakeVideoMemoryBytes = int64_t{256} * 1024 * 1024;
    static constexpr uint32_t FakeDesktopWidth = 1920;
    static constexpr uint32_t FakeDesktopHeight = 1080;
    static PlatformGraphicsAdapterInfo FakeAdapter();

    PlatformHeadlessGraphicsHardware();
    PlatformHeadlessGraphicsHardware(PlatformGraphicsAdapterInfo adapter, uint32_t desktopWidth,
                                     uint32_t desktopHeight);

    bool IsHeadless() const override { return true; }
    bool ReadPrimaryAdapter(PlatformGraphicsAdapterInfo& adapter) override;
    bool GetDesktopSize(uint32_t& width, uint32_t& height) override;

    // Whether the adapter can be read (true unless a test says otherwise); the desktop's size is
    // answered either way.
    void SetReadable(bool readable) { m_readable = readable; }

private:
    PlatformGraphicsAdapterInfo m_adapter;
    uint32_t m_desktopWidth;
    uint32_t m_desktopHeight;
    bool m_readable = true;
};
