// VX5DisplayCaps: the adapter look-ups and the recording of a read.
#include "vx5/VX5DisplayCaps.h"

#include "platform/PlatformGraphicsHardware.h"

#include <algorithm>
#include <cstdint>
#include <utility>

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
    m_read = true;
    m_failed = true;
    m_adapters.clear();
}

void VX5DisplayCaps::Read(PlatformGraphicsHardware& hardware)
{
    PlatformGraphicsAdapterInfo info;
    if (!hardware.ReadPrimaryAdapter(info))
    {
        SetFailed();
        return;
    }
    Adapter adapter;
    adapter.vendorId = info.vendorId;
    adapter.deviceId = info.deviceId;
    for (const PlatformDisplayMode& mode : info.modes)
        adapter.modes.push_back({mode.width, mode.height});
    if (info.accelerated)
    {
        DeviceCaps device;
        device.deviceType = HALDeviceType;
        device.vertexShaderVersion = {info.vertexShader.major, info.vertexShader.minor};
        device.pixelShaderVersion = {info.pixelShader.major, info.pixelShader.minor};
        constexpr int64_t mebibyte = 1024 * 1024;
        device.videoMemory = info.videoMemoryBytes < 0
                                 ? UnknownVideoMemory
                                 : static_cast<uint32_t>(std::min<int64_t>(info.videoMemoryBytes / mebibyte,
                                                                           UnknownVideoMemory - 1));
        adapter.devices.push_back(device);
    }
    SetRead({std::move(adapter)});
}
