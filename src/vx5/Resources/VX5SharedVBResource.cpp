// VX5SharedVBResource: the shared vertex buffer's placements, nested locks and chunk bindings.
#include "vx5/Resources/VX5SharedVBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/Resources/VX5NestedBufferLock.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

// Divides one device vertex buffer by byte ranges among chunks, with the placements in m_core and
// one nested lock shared through m_lockCount and m_lockedData. CacheChunk creates the buffer if
// needed and places the chunk; only then can that chunk be bound, locked or unlocked. Lock and
// LockChunk both go through LockForChunks and differ in the range they mark dirty and the address
// they hand out. Unlocks must match successful locks one for one, and Flush resets buffer,
// placements and locks together.
bool VX5SharedVBResource::Cache()
{
    if (m_buffer != nullptr || GetSize() == 0)
        return true;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (!PlatformSucceeded(device->CreateVertexBuffer(GetSize(), PlatformUsageWriteOnly, GetFVF(), m_buffer)))
    {
        // Keeps IsCached false after a refusal, and lets a later Cache try again instead of
        // returning early.
        m_buffer = nullptr;
        return false;
    }
    return true;
}

bool VX5SharedVBResource::Flush()
{
    // The chunks are not owned here, only told that they are unplaced; their users have to cache
    // and fill them again.
    m_core.ForgetAll();
    m_buffer = nullptr;
    // The locks end with the buffer: a later lock must lock the new one, not hand out the old bytes.
    m_lockCount = 0;
    m_lockedData = nullptr;
    return true;
}

bool VX5SharedVBResource::LockForChunks()
{
    if (m_buffer == nullptr)
        return false;
    const PlatformResult result = VX5LockNested(*m_buffer, m_lockCount, m_lockedData);
    // A missing buffer was answered with false above, so the exception stands for a refused device
    // lock alone.
    if (!PlatformSucceeded(result))
        VX5_THROW(VX5Exception, VX5FormatString("Could not lock vertex buffer. (Err: %d, Resource: %s",
                                                result, GetName().c_str()));
    return true;
}

bool VX5SharedVBResource::Lock(void*& data)
{
    const VX5ProfilerScope section("VX5SharedVBResource::Lock", __LINE__);
    if (!LockForChunks())
        return false;
    // Whoever locks the whole buffer may write anywhere in it.
    m_buffer->AddDirtyRange(0, m_buffer->GetLength());
    data = m_lockedData;
    return true;
}

bool VX5SharedVBResource::Unlock()
{
    return m_buffer != nullptr && VX5UnlockNested(*m_buffer, m_lockCount, m_lockedData);
}

bool VX5SharedVBResource::CacheChunk(VX5SharedVBChunk& chunk)
{
    const VX5ProfilerScope section("VX5SharedVBResource::CacheChunk", __LINE__);
    // Noted before anything can fail, so the profiler section names the chunk even when placing it
    // throws.
    VX5Profiler::Instance().AddSectionNote(VX5FormatString(
        "Bytes: %d, Name: %s", static_cast<int32_t>(chunk.GetSize()), chunk.GetName().c_str()));
    if (!Cache())
        return false;
    // Has to come before Place, which does not compare the chunk with the total when the pool is
    // fresh.
    if (chunk.GetSize() > GetSize())
        VX5_THROW(VX5Exception,
                  VX5FormatString("VB chunk size (%d) exceeds max size of shared resource (%d).",
                                  static_cast<int32_t>(chunk.GetSize()), static_cast<int32_t>(GetSize())));
    if (chunk.GetOwner() == this || m_core.Place(this, chunk, GetSize()))
        return true;
    // Reached even with enough bytes free in total when no single range holds the chunk: two
    // separate ranges of 512 bytes cannot take 1024. With a manager the figures are those it gives
    // for the chunk's vertex format, otherwise this buffer's own.
    VX5ResourceManager::SharedStats stats;
    if (const VX5ResourceManager* manager = VX5ResourceManager::GetInstance())
        stats = manager->GetSharedVBStats(chunk.GetFVF());
    else
        VX5ResourceManager::AddPoolStats(stats, GetSize(), m_core.GetChunks().size(), m_core.GetFreeList());
    VX5_THROW(VX5Exception,
              VX5FormatString("Insufficient free vertices to cache new chunk. (New: %d, Total: %d, Free: %d, "
                              "Total Chunks: %d, Free Chunks: %d, Largest Chunk: %d)",
                              static_cast<int32_t>(chunk.GetSize()), stats.total, stats.free, stats.chunks,
                              stats.freeBlocks, stats.largestFree));
}

bool VX5SharedVBResource::UncacheChunk(VX5SharedVBChunk& chunk)
{
    // Needs no test of the owner, since Release ignores a chunk that is not in this pool's list.
    m_core.Release(chunk);
    return true;
}

bool VX5SharedVBResource::Placed(const VX5SharedVBChunk& chunk) const
{
    return m_buffer != nullptr && chunk.GetOwner() == this;
}

bool VX5SharedVBResource::SetChunkStreamSource(const VX5SharedVBChunk& chunk, uint32_t stream,
                                               uint32_t stride)
{
    // The format passed is the buffer's, not the chunk's; the two can differ when the buffer takes
    // chunks of any layout.
    return Placed(chunk) && BindStream(m_buffer, chunk.GetOffset(), GetFVF(), chunk.GetId(), stream, stride);
}

bool VX5SharedVBResource::LockChunk(const VX5SharedVBChunk& chunk, void*& data)
{
    const VX5ProfilerScope section("VX5SharedVBResource::LockChunk", __LINE__);
    if (!Placed(chunk) || !LockForChunks())
        return false;
    m_buffer->AddDirtyRange(chunk.GetOffset(), chunk.GetSize());
    // m_lockedData is the start of the whole buffer, whichever chunk opened the lock. A chunk of
    // 512 bytes at offset 2048 gets that address plus 2048 and has marked bytes 2048 to 2559.
    data = static_cast<uint8_t*>(m_lockedData) + chunk.GetOffset();
    return true;
}

bool VX5SharedVBResource::UnlockChunk(const VX5SharedVBChunk& chunk)
{
    // Answers false once the chunk is unplaced, leaving the count as it is, so unlock a chunk
    // before uncaching it.
    return Placed(chunk) && Unlock();
}
