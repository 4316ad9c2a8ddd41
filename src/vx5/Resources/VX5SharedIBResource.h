// VX5SharedIBResource: one large index buffer handed out in chunks.
#pragma once

#include "vx5/Resources/VX5IBResource.h"
#include "vx5/Resources/VX5SharedPoolCore.h"

#include <memory>

class PlatformGraphicsIndexBuffer;
class VX5SharedIBChunk;

/*
 A write-only device buffer of count 16-bit indices whose ranges (counted in indices) are handed to
 chunks first fit (CacheChunk) and given back (UncacheChunk). Its own binding answers false:
 chunks bind it and start their draws at their first index. Locks nest as in the shared vertex
 buffer (VX5SharedVBResource), and Flush lets the buffer go and unplaces every chunk.
*/
class VX5SharedIBResource final : public VX5IBResource
{
public:
    using Core = VX5SharedPoolCore<VX5SharedIBResource, VX5SharedIBChunk>;

    VX5SharedIBResource() : VX5IBResource(TypeSharedIndexBuffer) {}

    bool IsCached() const override { return m_buffer != nullptr; }
    // True when the buffer exists or the count is 0; false without a device or when the device
    // refuses the buffer.
    bool Cache() override;
    bool Flush() override;
    uint32_t GetBaseOffset() const override { return 0; }
    bool SetIndices() override { return false; }
    // False without a buffer or when the device refuses the first lock.
    bool Lock(void*& data) override;
    bool Unlock() override;

    // Places the chunk (first fit). False when the buffer cannot be made; throws VX5Exception for
    // a chunk larger than the buffer or when no free range holds it, nothing changed.
    bool CacheChunk(VX5SharedIBChunk& chunk);
    // Gives the chunk's range back when it is placed here; answers true.
    bool UncacheChunk(VX5SharedIBChunk& chunk);
    // A chunk's own binding, lock and unlock; false without a buffer or for a chunk placed elsewhere.
    bool SetChunkIndices(const VX5SharedIBChunk& chunk);
    bool LockChunk(const VX5SharedIBChunk& chunk, void*& data);
    bool UnlockChunk(const VX5SharedIBChunk& chunk);
    // Opens one nested lock for chunks to be filled inside (nothing counted as written); false
    // without a buffer or when the device refuses the first lock.
    bool LockForChunks();

    const Core& GetCore() const { return m_core; }
    const std::shared_ptr<PlatformGraphicsIndexBuffer>& GetBuffer() const { return m_buffer; }

private:
    bool Placed(const VX5SharedIBChunk& chunk) const;

    std::shared_ptr<PlatformGraphicsIndexBuffer> m_buffer;
    Core m_core;
};
