// VX5TextureResource: a device resource that holds a texture, and the texture loaded from an image file.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "vx5/Resources/VX5Resource.h"
#include "vx5/Resources/VX5TextureHint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

/*
 The base of the resources whose device object is a texture, and the texture that the resource
 manager finds by its lower-cased file name (GetTexture). It keeps the texture and lets it go on
 Flush, and may own a copy of its texture hint record.

 Cache of a file texture: nothing to do when the texture exists or the name is empty; a texture
 whose hint requires a setting that is false succeeds without loading anything (it stays
 flushed). Otherwise the file is read whole through the file manager (every mounted file system
 in turn; "Texture file not found: <name>" when none has it), "Loading Texture: <name>" goes to
 the standard output, and LoadImage makes the texture.

 LoadImage reads DDS (2-D, cube, volume; DXT1/3/5 and uncompressed texels, with their levels) and
 PNG files from memory. The size is the file's, divided by the hint's level-of-detail divisor when
 the manager's texture quality is below 1, or else raised to powers of two when the device can
 only take those; 0 after the division takes the file's size. A texture with a hint that uses mip
 maps gets the whole chain (the file's levels, or made from its first), any other one level.
 GetWidth and GetHeight keep the file's size whatever size the texture was made at. Bytes that are
 no such file answer false; a texture the device refuses throws "Error creating texture from
 file. (File: <name>, Width: <w>, Height: <h>, Err: <device error>)".
*/
class VX5TextureResource : public VX5Resource
{
public:
    explicit VX5TextureResource(int32_t type = TypeTexture) : VX5Resource(type) {}

    bool IsCached() const override { return m_texture != nullptr; }
    bool Cache() override;
    bool Flush() override;

    // Makes the texture from an image file's bytes (see above); name is for messages. False
    // without a device and for bytes it does not read.
    bool LoadImage(const uint8_t* bytes, size_t size, const std::string& name);

    // The device texture; null while the resource is flushed.
    const std::shared_ptr<PlatformGraphicsTexture>& GetTexture() const { return m_texture; }
    // The image file's size as last read (0 before).
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }

    // The texture's own hint record; null when no hint names it.
    VX5TextureHint* GetHint() const { return m_hint.get(); }
    // Gives the texture a hint record of its own (a copy of hint).
    void SetHint(const VX5TextureHint& hint) { m_hint = std::make_unique<VX5TextureHint>(hint); }

protected:
    std::shared_ptr<PlatformGraphicsTexture> m_texture;
    uint32_t m_width = 0;
    uint32_t m_height = 0;

private:
    std::unique_ptr<VX5TextureHint> m_hint;
};
