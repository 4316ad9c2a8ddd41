// VX5IBResource: the base of the engine's index buffers (dynamic, shared and chunks of shared ones).
#pragma once

#include "vx5/Resources/VX5Resource.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformGraphicsIndexBuffer;

/*
 An index buffer resource of count 16-bit indices, with the lock count and locked bytes that shared
 buffers keep while their locks nest. Users fill it between Lock and Unlock (write only) and make
 it the device's index buffer with SetIndices, skipped when the shader manager's cache says the
 device holds this resource already (keyed by its id). GetBaseOffset is the first index of the
 resource's range, to add to the start index of indexed draws.
*/
class VX5IBResource : public VX5Resource
{
public:
    explicit VX5IBResource(int32_t type) : VX5Resource(type) {}

    // ", Indices: <count>".
    std::string GetDescription() const override;
    bool Flush() override { return true; }
    virtual uint32_t GetBaseOffset() const = 0;
    virtual bool SetIndices() = 0;
    // data: the first byte of the buffer (of a chunk's range) until Unlock.
    virtual bool Lock(void*& data) = 0;
    virtual bool Unlock() = 0;

    uint32_t GetCount() const { return m_count; }
    void SetCount(uint32_t count) { m_count = count; }
    int32_t GetLockCount() const { return m_lockCount; }

protected:
    // Makes the device buffer the device's index buffer under the cache id. False without a device
    // or when the device refuses, the cache unchanged.
    static bool BindIndices(const std::shared_ptr<PlatformGraphicsIndexBuffer>& buffer, uint32_t id);

    int32_t m_lockCount = 0;
    void* m_lockedData = nullptr;

private:
    uint32_t m_count = 0;
};
