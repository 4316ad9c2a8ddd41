// VX5SharedVBChunk: a range of a shared vertex buffer held by one user.
#pragma once

#include "vx5/Resources/VX5VBResource.h"

#include <cstddef>

class VX5SharedVBResource;

/*
 The vertices of one mesh (or patch, sprite ...) in a shared vertex buffer of its vertex format:
 size bytes from an offset. Cache places it (the resource manager offers it to the shared buffers
 in creation order); binding, locking and unlocking go to its shared buffer, the lock handing out
 the chunk's first byte and the binding starting the stream there (so draws use base vertex 0).
 It is unplaced again by its Flush or Uncache, or when its buffer is let go; its contents must
 then be written again after the next Cache, possibly at another offset. It must be flushed
 before it is deleted, since its buffer keeps a pointer to it.
*/
class VX5SharedVBChunk final : public VX5VBResource
{
public:
    VX5SharedVBChunk() : VX5VBResource(TypeVertexBuffer) {}

    bool IsCached() const override;
    // True when placed or when a shared buffer takes it now; may throw as CacheChunk does.
    bool Cache() override;
    bool Flush() override;
    uint32_t GetBaseOffset() const override { return m_offset; }
    bool SetStreamSource(uint32_t stream, uint32_t stride) override;
    bool Lock(void*& data) override;
    bool Unlock() override;
    // Gives the range back when placed.
    void Uncache();

    VX5SharedVBResource* GetOwner() const { return m_owner; }
    uint32_t GetOffset() const { return m_offset; }
    // Its size in its buffer's units: bytes.
    uint32_t GetRangeSize() const { return GetSize(); }
    // Set by the shared buffer: where the chunk is placed (null and 0xFFFFFFFF: nowhere).
    void SetPlacement(VX5SharedVBResource* owner, uint32_t offset)
    {
        m_owner = owner;
        m_offset = offset;
    }
    // Its place in its shared buffer's chunk list, kept by the buffer.
    size_t GetListIndex() const { return m_listIndex; }
    void SetListIndex(size_t index) { m_listIndex = index; }

private:
    VX5SharedVBResource* m_owner = nullptr;
    uint32_t m_offset = 0xFFFFFFFFu;
    size_t m_listIndex = 0;
};
