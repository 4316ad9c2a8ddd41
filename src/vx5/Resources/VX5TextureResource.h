// VX5TextureResource: a device resource that holds a texture.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "vx5/Resources/VX5Resource.h"

#include <memory>

// The base of the resources whose device object is a texture. It keeps the texture and lets it
// go on Flush; how the texture is made (Cache) is each kind's own. Textures loaded from image
// files are not here yet: the render-target texture is the only kind so far.
class VX5TextureResource : public VX5Resource
{
public:
    explicit VX5TextureResource(int32_t type = TypeTexture) : VX5Resource(type) {}

    bool IsCached() const override { return m_texture != nullptr; }
    bool Flush() override;

    // The device texture; null while the resource is flushed.
    const std::shared_ptr<PlatformGraphicsTexture>& GetTexture() const { return m_texture; }

protected:
    std::shared_ptr<PlatformGraphicsTexture> m_texture;
};
