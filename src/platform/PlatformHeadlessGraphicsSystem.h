// PlatformHeadlessGraphicsSystem: graphics adapters that are fixed records, for headless runs and tests.
#pragma once

#include "platform/PlatformGraphicsSystem.h"

#include <map>
#include <vector>

/*
 Answers from the adapters it holds. By default one fixed adapter, the same on every machine, so
 that its report is always the same text: the fake adapter of the headless hardware detection
 (PCI ids 0x1234:0x1111) with its display modes in the 32-bit desktop format at 60 Hz and the
 standard capabilities (PlatformStandardGraphicsCaps) as its hardware device; no reference
 device. A test may give adapters of its own: one whose identifier cannot be read, modes in
 16-bit formats, device types whose capabilities cannot be read.
*/
class PlatformHeadlessGraphicsSystem final : public PlatformGraphicsSystem
{
public:
    struct Adapter
    {
        bool identifierReadable = true;
        PlatformAdapterIdentifier identifier;
        // In enumeration order; modes whose index cannot be enumerated are listed as refused.
        std::vector<PlatformAdapterMode> modes;
        std::vector<uint32_t> refusedModes; // indices within the format's modes
        std::map<int32_t, PlatformGraphicsCaps> deviceCaps;
    };

    static Adapter FixedAdapter();

    PlatformHeadlessGraphicsSystem() : m_adapters{FixedAdapter()} {}
    explicit PlatformHeadlessGraphicsSystem(std::vector<Adapter> adapters) : m_adapters(std::move(adapters))
    {
    }

    uint32_t GetAdapterCount() const override { return static_cast<uint32_t>(m_adapters.size()); }
    PlatformResult GetAdapterIdentifier(uint32_t adapter, PlatformAdapterIdentifier& out) const override;
    uint32_t GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const override;
    PlatformResult EnumAdapterModes(uint32_t adapter, PlatformFormat format, uint32_t mode,
                                    PlatformAdapterMode& out) const override;
    PlatformResult GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                 PlatformGraphicsCaps& out) const override;

private:
    std::vector<Adapter> m_adapters;
};
