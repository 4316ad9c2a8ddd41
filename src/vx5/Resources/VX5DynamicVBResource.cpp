// VX5DynamicVBResource: making, discarding-locking and binding a dynamic vertex buffer.
#include "vx5/Resources/VX5DynamicVBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"

// Owns one dynamic vertex buffer that is created on demand and refilled from scratch. Lock and
// SetStreamSource go through Cache first, so either may be the first call after construction or
// Flush; Unlock does not, and fails when there is no buffer. After a Flush the vertices are gone
// and must be written again before drawing.
bool VX5DynamicVBResource::Cache()
{
    if (m_buffer != nullptr || GetSize() == 0)
        return true;
    const VX5ProfilerScope section("VX5DynamicVBResource::Cache", __LINE__);
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (!PlatformSucceeded(device->CreateVertexBuffer(
            GetSize(), PlatformUsageDynamic | PlatformUsageWriteOnly, GetFVF(), m_buffer)))
    {
        m_buffer = nullptr;
        return false;
    }
    return true;
}

bool VX5DynamicVBResource::Flush()
{
    m_buffer = nullptr;
    return true;
}

bool VX5DynamicVBResource::SetStreamSource(uint32_t stream, uint32_t stride)
{
    return Cache() && BindStream(m_buffer, 0, GetFVF(), GetId(), stream, stride);
}

bool VX5DynamicVBResource::Lock(void*& data)
{
    const VX5ProfilerScope section("VX5DynamicVBResource::Lock", __LINE__);
    VX5Profiler::Instance().AddSectionNote(GetName());
    // Cache also returns true for size 0, where no buffer exists, so m_buffer is tested again
    // before it is used.
    return Cache() && m_buffer != nullptr &&
           PlatformSucceeded(m_buffer->Lock(0, 0, data, PlatformLockDiscard));
}

bool VX5DynamicVBResource::Unlock()
{
    return m_buffer != nullptr && PlatformSucceeded(m_buffer->Unlock());
}
