// PlatformHeadlessGraphicsSystem: the fixed adapter and the look-ups in the held records.
#include "platform/PlatformHeadlessGraphicsSystem.h"

#include <algorithm>

PlatformHeadlessGraphicsSystem::Adapter PlatformHeadlessGraphicsSystem::FixedAdapter()
{
    Adapter adapter;
    adapter.identifier.driver = "quendral-headless";
    adapter.identifier.description = "Quendral Headless Display Adapter";
    adapter.identifier.driverVersion = (uint64_t{1} << 48) | (uint64_t{0} << 32) | (uint64_t{0} << 16) | 1;
    adapter.identifier.vendorId = FakeVendorId;
    adapter.identifier.deviceId = FakeDeviceId;
    adapter.identifier.subSysId = 0x11001AF4;
    adapter.identifier.revision = 2;
    adapter.identifier.guidData1 = 0x51E3D2A0;
    adapter.identifier.guidData2 = 0x7C41;
    adapter.identifier.guidData3 = 0x4B19;
    adapter.identifier.guidData4 = {0x9D, 0x62, 0x0C, 0x5E, 0x88, 0x31, 0xF4, 0x07};
    adapter.identifier.dedicatedVideoMemory = FakeVideoMemoryBytes;
    const uint32_t sizes[][2] = {
        {640, 480},   {800, 600},  {1024, 768}, {1280, 720},
        {1280, 1024}, {1366, 768}, {1600, 900}, {FakeDesktopWidth, FakeDesktopHeight}};
    for (const auto& [width, height] : sizes)
        adapter.modes.push_back(PlatformAdapterMode{width, height, 60, PlatformFormat::X8R8G8B8});
    adapter.displayMode =
        PlatformAdapterMode{FakeDesktopWidth, FakeDesktopHeight, 60, PlatformFormat::X8R8G8B8};
    adapter.deviceCaps[PlatformDeviceTypeHAL] = PlatformStandardGraphicsCaps();
    return adapter;
}

PlatformResult PlatformHeadlessGraphicsSystem::GetAdapterIdentifier(uint32_t adapter,
                                                                    PlatformAdapterIdentifier& out) const
{
    if (adapter >= m_adapters.size() || !m_adapters[adapter].identifierReadable)
        return PlatformResultInvalidCall;
    out = m_adapters[adapter].identifier;
    return PlatformResultOk;
}

uint32_t PlatformHeadlessGraphicsSystem::GetAdapterModeCount(uint32_t adapter, PlatformFormat format) const
{
    if (adapter >= m_adapters.size())
        return 0;
    return static_cast<uint32_t>(
        std::count_if(m_adapters[adapter].modes.begin(), m_adapters[adapter].modes.end(),
                      [format](const PlatformAdapterMode& mode) { return mode.format == format; }));
}

PlatformResult PlatformHeadlessGraphicsSystem::EnumAdapterModes(uint32_t adapter, PlatformFormat format,
                                                                uint32_t mode, PlatformAdapterMode& out) const
{
    if (adapter >= m_adapters.size())
        return PlatformResultInvalidCall;
    const Adapter& held = m_adapters[adapter];
    if (std::find(held.refusedModes.begin(), held.refusedModes.end(), mode) != held.refusedModes.end())
        return PlatformResultInvalidCall;
    uint32_t index = 0;
    for (const PlatformAdapterMode& candidate : held.modes)
    {
        if (candidate.format != format)
            continue;
        if (index++ == mode)
        {
            out = candidate;
            return PlatformResultOk;
        }
    }
    return PlatformResultInvalidCall;
}

PlatformResult PlatformHeadlessGraphicsSystem::GetAdapterDisplayMode(uint32_t adapter,
                                                                     PlatformAdapterMode& out) const
{
    if (adapter >= m_adapters.size())
        return PlatformResultInvalidCall;
    out = m_adapters[adapter].displayMode;
    return PlatformResultOk;
}

PlatformResult PlatformHeadlessGraphicsSystem::GetDeviceCaps(uint32_t adapter, int32_t deviceType,
                                                             PlatformGraphicsCaps& out) const
{
    if (adapter >= m_adapters.size())
        return PlatformResultInvalidCall;
    const auto found = m_adapters[adapter].deviceCaps.find(deviceType);
    if (found == m_adapters[adapter].deviceCaps.end())
        return PlatformResultNotAvailable;
    out = found->second;
    out.deviceType = deviceType;
    out.adapterOrdinal = adapter;
    return PlatformResultOk;
}
