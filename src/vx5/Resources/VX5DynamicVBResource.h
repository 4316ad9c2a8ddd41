// VX5DynamicVBResource: a vertex buffer of its own, rewritten whole at every lock.
#pragma once

#include "vx5/Resources/VX5VBResource.h"

#include <memory>

class PlatformGraphicsVertexBuffer;

/*
 One dynamic, write-only device vertex buffer of the resource's size, made by Cache (nothing for
 size 0) and let go by Flush. Every Lock gives up the old contents (discard) and hands out the
 whole buffer to be filled completely; there is no partial lock. Binds at offset 0.
*/
class VX5DynamicVBResource final : public VX5VBResource
{
public:
    VX5DynamicVBResource() : VX5VBResource(TypeVertexBuffer) {}

    bool IsCached() const override { return m_buffer != nullptr; }
    // True when the buffer exists or the size is 0; false without a device or when the device
    // refuses the buffer.
    bool Cache() override;
    bool Flush() override;
    bool SetStreamSource(uint32_t stream, uint32_t stride) override;
    bool Lock(void*& data) override;
    // False without a buffer or when the device refuses.
    bool Unlock() override;

    const std::shared_ptr<PlatformGraphicsVertexBuffer>& GetBuffer() const { return m_buffer; }

private:
    std::shared_ptr<PlatformGraphicsVertexBuffer> m_buffer;
};
