// VX5SharedIBChunk: a range of a shared index buffer held by one user.
#pragma once

#include "vx5/Resources/VX5IBResource.h"

#include <cstddef>

class VX5SharedIBResource;

/*
 The indices of one mesh (or patch ...) in a shared index buffer: count indices from a first
 index, which GetBaseOffset gives for the start index of its draws. Cache places it (the resource
 manager offers it to the shared index buffers in creation order); binding, locking and unlocking
 go to its shared buffer, the lock handing out the chunk's first index. Unplaced again by its
 Flush or Uncache, or when its buffer is let go, and then written again after the next Cache. It
 must be flushed before it is deleted, since its buffer keeps a pointer to it.
*/
class VX5SharedIBChunk final : public VX5IBResource
{
public:
    VX5SharedIBChunk() : VX5IBResource(TypeIndexBuffer) {}

    bool IsCached() const override;
    // True when placed or when a shared buffer takes it now; may throw as CacheChunk does.
    bool Cache() override;
    bool Flush() override;
    uint32_t GetBaseOffset() const override { return m_offset; }
    bool SetIndices() override;
    bool Lock(void*& data) override;
    bool Unlock() override;
    // Gives the range back when placed.
    void Uncache();

    VX5SharedIBResource* GetOwner() const { return m_owner; }
    uint32_t GetOffset() const { return m_offset; }
    // Its size in its buffer's units: indices.
    uint32_t GetRangeSize() const { return GetCount(); }
    // Set by the shared buffer: where the chunk is placed (null and 0xFFFFFFFF: nowhere).
    void SetPlacement(VX5SharedIBResource* owner, uint32_t offset)
    {
        m_owner = owner;
        m_offset = offset;
    }
    // Its place in its shared buffer's chunk list, kept by the buffer.
    size_t GetListIndex() const { return m_listIndex; }
    void SetListIndex(size_t index) { m_listIndex = index; }

private:
    VX5SharedIBResource* m_owner = nullptr;
    uint32_t m_offset = 0xFFFFFFFFu;
    size_t m_listIndex = 0;
};
