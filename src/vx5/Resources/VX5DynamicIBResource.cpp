// VX5DynamicIBResource: making, discarding-locking and binding a dynamic index buffer.
#include "vx5/Resources/VX5DynamicIBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"

bool VX5DynamicIBResource::Cache()
{
    if (m_buffer != nullptr || GetCount() == 0)
        return true;
    const VX5ProfilerScope section("VX5DynamicIBResource::Cache", __LINE__);
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    // Counts that do not fit the device's 32-bit lengths are refused like any buffer it cannot make.
    if (device == nullptr || GetCount() > UINT32_MAX / 2)
        return false;
    if (!PlatformSucceeded(device->CreateIndexBuffer(
            GetCount() * 2, PlatformUsageDynamic | PlatformUsageWriteOnly, PlatformFormatIndex16, m_buffer)))
    {
        m_buffer = nullptr;
        return false;
    }
    return true;
}

bool VX5DynamicIBResource::Flush()
{
    m_buffer = nullptr;
    return true;
}

bool VX5DynamicIBResource::SetIndices()
{
    return Cache() && BindIndices(m_buffer, GetId());
}

bool VX5DynamicIBResource::Lock(void*& data)
{
    const VX5ProfilerScope section("VX5DynamicIBResource::Lock", __LINE__);
    return Cache() && m_buffer != nullptr &&
           PlatformSucceeded(m_buffer->Lock(0, 0, data, PlatformLockDiscard));
}

bool VX5DynamicIBResource::Unlock()
{
    return m_buffer != nullptr && PlatformSucceeded(m_buffer->Unlock());
}
