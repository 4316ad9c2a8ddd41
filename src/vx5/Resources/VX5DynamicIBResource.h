// VX5DynamicIBResource: an index buffer of its own, rewritten whole at every lock.
#pragma once

#include "vx5/Resources/VX5IBResource.h"

#include <memory>

class PlatformGraphicsIndexBuffer;

/*
 One dynamic, write-only device buffer of count 16-bit indices, made by Cache (nothing for count
 0) and let go by Flush. Every Lock gives up the old contents (discard) and hands out the whole
 buffer to be filled completely. Its indices start at 0 (GetBaseOffset).
*/
class VX5DynamicIBResource final : public VX5IBResource
{
public:
    VX5DynamicIBResource() : VX5IBResource(TypeIndexBuffer) {}

    bool IsCached() const override { return m_buffer != nullptr; }
    // True when the buffer exists or the count is 0; false without a device or when the device
    // refuses the buffer.
    bool Cache() override;
    bool Flush() override;
    uint32_t GetBaseOffset() const override { return 0; }
    bool SetIndices() override;
    bool Lock(void*& data) override;
    // False without a buffer or when the device refuses.
    bool Unlock() override;

    const std::shared_ptr<PlatformGraphicsIndexBuffer>& GetBuffer() const { return m_buffer; }

private:
    std::shared_ptr<PlatformGraphicsIndexBuffer> m_buffer;
};
