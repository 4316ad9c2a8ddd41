// VX5SharedVBResource: one large vertex buffer handed out in chunks.
#pragma once

#include "vx5/Resources/VX5SharedPoolCore.h"
#include "vx5/Resources/VX5VBResource.h"

#include <memory>

class PlatformGraphicsVertexBuffer;
class VX5SharedVBChunk;

/*
 A write-only device vertex buffer of the resource's size (for one vertex format, or 0 for chunks
 of any layout) whose ranges are handed to chunks first fit (CacheChunk) and given back
 (UncacheChunk). Its own binding answers false: chunks bind it at their offset. Locks nest: the
 device buffer is locked by the first and unlocked by the last, so that many chunks are filled
 inside one device lock; only the ranges of the chunks locked are sent to the device (a lock of
 the whole buffer through Lock counts all of it as written). Flush lets the buffer go and unplaces
 every chunk, whose users fill them again after their next Cache.
*/
class VX5SharedVBResource final : public VX5VBResource
{
public:
    using Core = VX5SharedPoolCore<VX5SharedVBResource, VX5SharedVBChunk>;

    VX5SharedVBResource() : VX5VBResource(TypeSharedVertexBuffer) {}

    bool IsCached() const override { return m_buffer != nullptr; }
    // True when the buffer exists or the size is 0; false without a device or when the device
    // refuses the buffer.
    bool Cache() override;
    bool Flush() override;
    bool SetStreamSource(uint32_t, uint32_t) override { return false; }
    // Throws VX5Exception when the device refuses the first lock.
    bool Lock(void*& data) override;
    bool Unlock() override;

    // Places the chunk (first fit). False when the buffer cannot be made; throws VX5Exception for
    // a chunk larger than the buffer or when no free range holds it, nothing changed.
    bool CacheChunk(VX5SharedVBChunk& chunk);
    // Gives the chunk's range back when it is placed here; answers true.
    bool UncacheChunk(VX5SharedVBChunk& chunk);
    // A chunk's own binding, lock and unlock; false without a buffer or for a chunk placed elsewhere.
    bool SetChunkStreamSource(const VX5SharedVBChunk& chunk, uint32_t stream, uint32_t stride);
    bool LockChunk(const VX5SharedVBChunk& chunk, void*& data);
    bool UnlockChunk(const VX5SharedVBChunk& chunk);
    // Opens one nested lock for chunks to be filled inside (nothing counted as written); false
    // without a buffer; throws as Lock does.
    bool LockForChunks();

    const Core& GetCore() const { return m_core; }
    const std::shared_ptr<PlatformGraphicsVertexBuffer>& GetBuffer() const { return m_buffer; }

private:
    bool Placed(const VX5SharedVBChunk& chunk) const;

    std::shared_ptr<PlatformGraphicsVertexBuffer> m_buffer;
    Core m_core;
};
