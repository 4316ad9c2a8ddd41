// VX5VBResource: the base of the engine's vertex buffers (dynamic, shared and chunks of shared ones).
#pragma once

#include "vx5/Resources/VX5Resource.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformGraphicsVertexBuffer;

/*
 A vertex buffer resource: its vertex format (0 when a vertex declaration describes it instead),
 its size in bytes, and the lock count and locked bytes that shared buffers keep while their locks
 nest. Users fill it between Lock and Unlock (write only) and bind it with SetStreamSource; the
 binding is skipped when the shader manager's stream cache says the stream holds this resource
 already (keyed by the resource's id). The kinds say what each does.
*/
class VX5VBResource : public VX5Resource
{
public:
    explicit VX5VBResource(int32_t type) : VX5Resource(type) {}

    // ", Bytes: <size>".
    std::string GetDescription() const override;
    bool Flush() override { return true; }
    // The byte offset of the resource's range in its device buffer (0 for whole buffers).
    virtual uint32_t GetBaseOffset() const { return 0; }
    // Binds the vertices to a device stream, stride bytes apart (0: the vertex format's size).
    virtual bool SetStreamSource(uint32_t stream, uint32_t stride) = 0;
    // data: the first byte of the buffer (of a chunk's range) until Unlock.
    virtual bool Lock(void*& data) = 0;
    virtual bool Unlock() = 0;

    uint32_t GetFVF() const { return m_fvf; }
    void SetFVF(uint32_t fvf) { m_fvf = fvf; }
    uint32_t GetSize() const { return m_size; }
    void SetSize(uint32_t size) { m_size = size; }
    int32_t GetLockCount() const { return m_lockCount; }

protected:
    // Binds the device buffer to the stream at the byte offset under the cache id; stride 0 with a
    // vertex format becomes the format's vertex size. False without a device or when the device
    // refuses, the cache unchanged.
    static bool BindStream(const std::shared_ptr<PlatformGraphicsVertexBuffer>& buffer, uint32_t offset,
                           uint32_t fvf, uint32_t id, uint32_t stream, uint32_t stride);

    int32_t m_lockCount = 0;
    void* m_lockedData = nullptr;

private:
    uint32_t m_fvf = 0;
    uint32_t m_size = 0;
};
