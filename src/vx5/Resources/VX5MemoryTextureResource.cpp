// VX5MemoryTextureResource: caching from the attached bytes.
#include "vx5/Resources/VX5MemoryTextureResource.h"

bool VX5MemoryTextureResource::Cache()
{
    if (IsCached() || m_data == nullptr)
        return true;
    return LoadImage(m_data->data(), m_data->size(), "In-memory texture");
}
