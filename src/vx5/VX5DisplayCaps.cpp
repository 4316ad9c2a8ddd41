// VX5DisplayCaps: the adapter look-ups, the recording of a read and the view taken from a report.
#include "vx5/VX5DisplayCaps.h"

#include "vx5/VX5Caps.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// Turns an adapter report into the small set of facts the settings need, and looks devices up in
// it. Read either builds one adapter record and hands it to SetRead, or ends in SetFailed. Both
// replace whatever an earlier read left, so a view can be filled again.
const VX5DisplayCaps::DeviceCaps* VX5DisplayCaps::Adapter::FindDevice(uint32_t deviceType) const
{
    for (const DeviceCaps& device : devices)
    {
        if (device.deviceType == deviceType)
            return &device;
    }
    return nullptr;
}

void VX5DisplayCaps::SetRead(std::vector<Adapter> adapters)
{
    m_read = true;
    m_failed = false;
    m_adapters = std::move(adapters);
}

void VX5DisplayCaps::SetFailed()
{
    // A failed read counts as read too, so IsRead alone does not tell that there are adapters.
    m_read = true;
    m_failed = true;
    m_adapters.clear();
}

void VX5DisplayCaps::Read(const VX5Caps& report)
{
    // The order matters: front() may only be called once the list is known not to be empty.
    if (!report.populated || report.adapters.empty() || report.adapters.front().failed)
    {
        SetFailed();
        return;
    }
    const VX5Caps::Adapter& primary = report.adapters.front();
    Adapter adapter;
    adapter.vendorId = primary.iVendorID;
    adapter.deviceId = primary.iDeviceID;
    // No field to match, only the size kept: each size once, in the report's order.
    std::vector<VX5Caps::DisplayMode> sizes;
    primary.GetDisplayModes(sizes, VX5Caps::DisplayMode{}, 0, 1);
    // Negative sizes become 0 first, since the cast would turn -1 into 4294967295.
    for (const VX5Caps::DisplayMode& size : sizes)
        adapter.modes.push_back({static_cast<uint32_t>(std::max(size.width, 0)),
                                 static_cast<uint32_t>(std::max(size.height, 0))});
    // Without a hardware device the read still succeeds with ids and modes, and FindDevice then
    // answers null.
    const auto hal = primary.deviceTypes.find(PlatformDeviceTypeHAL);
    if (hal != primary.deviceTypes.end() && !primary.softwareRenderer)
    {
        DeviceCaps device;
        device.deviceType = HALDeviceType;
        device.vertexShaderVersion = {hal->second.VertexShaderMajor, hal->second.VertexShaderMinor};
        device.pixelShaderVersion = {hal->second.PixelShaderMajor, hal->second.PixelShaderMinor};
        constexpr int64_t mebibyte = 1024 * 1024;
        // Whole MiB, rounded down: 4294967296 bytes give 4096. The cap keeps a huge figure from
        // being taken for UnknownVideoMemory.
        device.videoMemory = primary.videoMemoryBytes < 0
                                 ? UnknownVideoMemory
                                 : static_cast<uint32_t>(std::min<int64_t>(
                                       primary.videoMemoryBytes / mebibyte, UnknownVideoMemory - 1));
        adapter.devices.push_back(device);
    }
    SetRead({std::move(adapter)});
}
