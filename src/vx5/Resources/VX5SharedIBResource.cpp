// VX5SharedIBResource: the shared index buffer's placements, nested locks and chunk bindings.
#include "vx5/Resources/VX5SharedIBResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/Resources/VX5NestedBufferLock.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

// Hands out ranges of one 16-bit index buffer to chunks, with the placements kept in m_core and
// the lock nesting in m_lockCount and m_lockedData. CacheChunk creates the buffer through Cache
// before it places anything; binding or locking a chunk then needs both the buffer and a placement
// here. Whole-buffer and chunk locks share one count, so each successful lock needs one unlock.
// Flush drops buffer, placements and lock state together.
bool VX5SharedIBResource::Cache()
{
    if (m_buffer != nullptr || GetCount() == 0)
        return true;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    // Counts that do not fit the device's 32-bit lengths are refused like any buffer it cannot make.
    if (device == nullptr || GetCount() > UINT32_MAX / 2)
        return false;
    // Each index takes two bytes, so 60000 indices ask for 120000 bytes. The limit above keeps the
    // doubling within 32 bits: 2147483648 indices would wrap to 0.
    if (!PlatformSucceeded(device->CreateIndexBuffer(GetCount() * 2, PlatformUsageWriteOnly,
                                                     PlatformFormatIndex16, m_buffer)))
    {
        // IsCached tests only this pointer, so it must be null whatever the failed call left in
        // it.
        m_buffer = nullptr;
        return false;
    }
    return true;
}

bool VX5SharedIBResource::Flush()
{
    // Leaves no chunk naming this resource as its owner and makes the core fresh, so the next
    // chunk placed starts at offset 0.
    m_core.ForgetAll();
    m_buffer = nullptr;
    // The locks end with the buffer: a later lock must lock the new one, not hand out the old bytes.
    m_lockCount = 0;
    m_lockedData = nullptr;
    return true;
}

bool VX5SharedIBResource::LockForChunks()
{
    return m_buffer != nullptr && PlatformSucceeded(VX5LockNested(*m_buffer, m_lockCount, m_lockedData));
}

bool VX5SharedIBResource::Lock(void*& data)
{
    const VX5ProfilerScope section("VX5SharedIBResource::Lock", __LINE__);
    if (!LockForChunks())
        return false;
    // Whoever locks the whole buffer may write anywhere in it.
    m_buffer->AddDirtyRange(0, m_buffer->GetLength());
    data = m_lockedData;
    return true;
}

bool VX5SharedIBResource::Unlock()
{
    return m_buffer != nullptr && VX5UnlockNested(*m_buffer, m_lockCount, m_lockedData);
}

bool VX5SharedIBResource::CacheChunk(VX5SharedIBChunk& chunk)
{
    const VX5ProfilerScope section("VX5SharedIBResource::CacheChunk", __LINE__);
    if (!Cache())
        return false;
    // Place relies on this check: in a fresh pool it takes the first range without testing that
    // the chunk fits.
    if (chunk.GetCount() > GetCount())
        VX5_THROW(VX5Exception,
                  VX5FormatString("IB chunk size (%d) exceeds max size of shared resource (%d).",
                                  static_cast<int32_t>(chunk.GetCount()), static_cast<int32_t>(GetCount())));
    // A chunk already placed here keeps its range. Placing it again would list it twice and
    // overwrite its list index, so Release could undo only one of the two.
    if (chunk.GetOwner() == this || m_core.Place(this, chunk, GetCount()))
        return true;
    VX5ResourceManager::SharedStats stats;
    if (const VX5ResourceManager* manager = VX5ResourceManager::GetInstance())
        stats = manager->GetSharedIBStats();
    else
        VX5ResourceManager::AddPoolStats(stats, GetCount(), m_core.GetChunks().size(), m_core.GetFreeList());
    VX5_THROW(VX5Exception,
              VX5FormatString("Insufficient free indices to cache new chunk. (New: %d, Total: %d, Free: %d, "
                              "Total Chunks: %d, Free Chunks: %d, Largest Chunk: %d)",
                              static_cast<int32_t>(chunk.GetCount()), stats.total, stats.free, stats.chunks,
                              stats.freeBlocks, stats.largestFree));
}

bool VX5SharedIBResource::UncacheChunk(VX5SharedIBChunk& chunk)
{
    m_core.Release(chunk);
    return true;
}

bool VX5SharedIBResource::Placed(const VX5SharedIBChunk& chunk) const
{
    return m_buffer != nullptr && chunk.GetOwner() == this;
}

bool VX5SharedIBResource::SetChunkIndices(const VX5SharedIBChunk& chunk)
{
    // The chunk's offset is not passed on: the whole buffer is bound, and a draw has to start at
    // the chunk's first index.
    return Placed(chunk) && BindIndices(m_buffer, chunk.GetId());
}

bool VX5SharedIBResource::LockChunk(const VX5SharedIBChunk& chunk, void*& data)
{
    const VX5ProfilerScope section("VX5SharedIBResource::LockChunk", __LINE__);
    // The placement is tested first, so a chunk placed elsewhere fails without opening a lock that
    // nobody would close.
    if (!Placed(chunk) || !LockForChunks())
        return false;
    // Offsets count indices, locks count bytes: a chunk of 36 indices at offset 300 marks 72 bytes
    // from byte 600.
    const uint32_t byteOffset = chunk.GetOffset() * 2;
    m_buffer->AddDirtyRange(byteOffset, chunk.GetCount() * 2);
    data = static_cast<uint8_t*>(m_lockedData) + byteOffset;
    return true;
}

bool VX5SharedIBResource::UnlockChunk(const VX5SharedIBChunk& chunk)
{
    return Placed(chunk) && Unlock();
}
