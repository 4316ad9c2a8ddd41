// VX5DisplayCaps: the adapter look-ups and the recording of a read.
#include "vx5/VX5DisplayCaps.h"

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
