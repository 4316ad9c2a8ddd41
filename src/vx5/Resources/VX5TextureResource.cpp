// VX5TextureResource: the hint's settings on Cache, and letting the texture go.
#include "vx5/Resources/VX5TextureResource.h"

bool VX5TextureResource::Cache()
{
    if (IsCached())
        return true;
    // A texture that its hint's settings switch off is not wanted: nothing to load.
    if (m_hint != nullptr && !m_hint->IsAllowed())
        return true;
    // Loading from the file is not built yet.
    return false;
}

bool VX5TextureResource::Flush()
{
    m_texture = nullptr;
    return true;
}
