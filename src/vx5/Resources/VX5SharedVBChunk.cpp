// VX5SharedVBChunk: placing a vertex chunk and forwarding its binding and locks to its shared buffer.
#include "vx5/Resources/VX5SharedVBChunk.h"

#include "vx5/Resources/VX5SharedVBResource.h"
#include "vx5/VX5ResourceManager.h"

// Forwards a vertex chunk's binding and locks to m_owner, the shared buffer that sets and clears
// the placement through SetPlacement. Lock places an unplaced chunk on demand, while
// SetStreamSource answers false for one.
bool VX5SharedVBChunk::IsCached() const
{
    return m_owner != nullptr && m_offset != 0xFFFFFFFFu;
}

bool VX5SharedVBChunk::Cache()
{
    if (IsCached())
        return true;
    VX5ResourceManager* manager = VX5ResourceManager::GetInstance();
    return manager != nullptr && manager->FindPoolForVBChunk(*this);
}

bool VX5SharedVBChunk::Flush()
{
    Uncache();
    return true;
}

void VX5SharedVBChunk::Uncache()
{
    // Releasing the chunk sets m_owner back to null, so a second Flush or Uncache does nothing.
    if (m_owner != nullptr)
        m_owner->UncacheChunk(*this);
}

bool VX5SharedVBChunk::SetStreamSource(uint32_t stream, uint32_t stride)
{
    return IsCached() && m_owner->SetChunkStreamSource(*this, stream, stride);
}

bool VX5SharedVBChunk::Lock(void*& data)
{
    // Cache comes first because m_owner is null until the chunk is placed.
    return Cache() && m_owner->LockChunk(*this, data);
}

bool VX5SharedVBChunk::Unlock()
{
    return Cache() && m_owner->UnlockChunk(*this);
}
