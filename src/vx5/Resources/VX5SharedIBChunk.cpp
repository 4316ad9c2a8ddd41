// VX5SharedIBChunk: placing an index chunk and forwarding its binding and locks to its shared buffer.
#include "vx5/Resources/VX5SharedIBChunk.h"

#include "vx5/Resources/VX5SharedIBResource.h"
#include "vx5/VX5ResourceManager.h"

// Treats a chunk as placed only while it has both an owner and a real offset, and passes its work
// on to that owner. Lock and Unlock place the chunk first when needed.
bool VX5SharedIBChunk::IsCached() const
{
    return m_owner != nullptr && m_offset != 0xFFFFFFFFu;
}

bool VX5SharedIBChunk::Cache()
{
    if (IsCached())
        return true;
    VX5ResourceManager* manager = VX5ResourceManager::GetInstance();
    return manager != nullptr && manager->FindPoolForIBChunk(*this);
}

bool VX5SharedIBChunk::Flush()
{
    Uncache();
    return true;
}

void VX5SharedIBChunk::Uncache()
{
    // An unplaced chunk has no owner, so flushing it again does nothing.
    if (m_owner != nullptr)
        m_owner->UncacheChunk(*this);
}

bool VX5SharedIBChunk::SetIndices()
{
    // Unlike Lock, binding never places the chunk; it answers false instead.
    return IsCached() && m_owner->SetChunkIndices(*this);
}

bool VX5SharedIBChunk::Lock(void*& data)
{
    return Cache() && m_owner->LockChunk(*this, data);
}

bool VX5SharedIBChunk::Unlock()
{
    return Cache() && m_owner->UnlockChunk(*this);
}
