// VX5TextureResource: letting the texture go.
#include "vx5/Resources/VX5TextureResource.h"

bool VX5TextureResource::Flush()
{
    m_texture = nullptr;
    return true;
}
