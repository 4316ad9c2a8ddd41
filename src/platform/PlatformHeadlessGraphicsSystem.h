// PlatformHeadlessGraphicsSystem: graphics adapters that are fixed records, for headless runs and tests.
#pragma once

#include "platform/PlatformGraphicsSystem.h"

#include <map>
#include <vector>

/*
 Answers from the adapters it holds. By default one fixed adapter, the same on every machine, so
 that headless runs and tests detect the same settings and write the same report: the fake
 adapter below with its display modes in the 32-bit desktop format at 60 Hz, a 1920 by 1080
 desktop and the standard capabilities (PlatformStandardGraphicsCaps) as its hardware device; no
 reference device. A test may give adapters of its own (one whose identifier cannot be read,
 modes in 16-bit formats, device types whose capabilities cannot be read) and change them
 between questions.
*/
class PlatformHeadlessGraphicsSystem final : public PlatformGraphicsSystem
{
public:
    // The fake adapter's facts: PCI ids 0x1234:0x1111 (a virtual display adapter), 256 MiB of
    // video memory, and the modes 640x480, 800x600, 1024x768, 1280x720, 1280x1024, 1366x768,
    // 1600x900 and 1920x1080, the last one the desktop's.
    static constexpr uint32_t FakeVendorId = 0x1234;
    static constexpr uint32_t FakeDeviceId = 0x1111;
    static constexpr int64_t FakeVideoMemoryBytes = int64_t{256} * 1024 * 1024;
    static constexpr uint32_t FakeDesktopWidth = 1920;
    static constexpr uint32_t FakeDesktopHeight = 1080;

    struct Adapter
    {
        bool identifierReadable = true;
        PlatformAdapterIdentifier identifier;
        // In enumeration order; modes whose index cannot be enumerated are listed as refused.
        std::vector<PlatformAdapterMode> modes;
        std::vector<uint32_t> refusedModes; // indices within the format's modes
        // The desktop's mode.
        PlatformAdapterMode displayMode;
        std::map<int32_t, PlatformGraphicsCaps> deviceCaps;
    };

    static Adapter FixedAdapter();

    PlatformHeadlessGraphicsSystem() : m_adapters{FixedAdapter()} {}
    explicit PlatformHeadlessGraphicsSystem(std::vector<Adapter> adapters) : m_adapters(std::move(adapters))
    {
    }

    // The held records, for a test that changes them after the system was first asked.
    std::vector<Adapter>& GetAdapters() { return m_adapters; }

    uint32_t GetAdapterCount() const override { return static_cast<uint32_t>(m_adapters.size()); }
    PlatformResult GetAdapterIdentifier(uint32_t adapter, PlatformAdapterIdentifier& out) const override;
    uint32_t GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const override;
    PlatformResult EnumAdapterModes(uint32_t adapter, PlatformFormat format, uint32_t mode,
                                    PlatformAdapterMode& out) const override;
    PlatformResult GetAdapterDisplayMode(uint32_t adapter, PlatformAdapterMode& out) const override;
    PlatformResult GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                 PlatformGraphicsCaps& out) const override;

private:
    std::vector<Adapter> m_adapters;
};
