// VX5TextureResource: a device resource that holds a texture.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/Resources/VX5TextureHint.h"

#include <memory>

/*
 The base of the resources whose device object is a texture, and the texture that the resource
 manager finds by its lower-cased file name (GetTexture). It keeps the texture and lets it go on
 Flush, and may own a copy of its texture hint record.

 Cache of a file texture: a texture whose hint requires a setting that is false succeeds without
 loading anything (it stays flushed). Loading the file itself (DDS, PNG, JPEG, TGA, BMP through
 the file manager) is not built yet: Cache answers false for a texture it would have to load.
 The other kinds (render-target textures) make their texture in their own Cache.
*/
class VX5TextureResource : public VX5Resource
{
public:
    explicit VX5TextureResource(int32_t type = TypeTexture) : VX5Resource(type) {}

    bool IsCached() const override { return m_texture != nullptr; }
    bool Cache() override;
    bool Flush() override;

    // The device texture; null while the resource is flushed.
    const std::shared_ptr<PlatformGraphicsTexture>& GetTexture() const { return m_texture; }

    // The texture's own hint record; null when no hint names it.
    VX5TextureHint* GetHint() const { return m_hint.get(); }
    // Gives the texture a hint record of its own (a copy of hint).
    void SetHint(const VX5TextureHint& hint) { m_hint = std::make_unique<VX5TextureHint>(hint); }

protected:
    std::shared_ptr<PlatformGraphicsTexture> m_texture;

private:
    std::unique_ptr<VX5TextureHint> m_hint;
};
