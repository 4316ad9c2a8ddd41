// VX5TextureImage: an image file decoded for a texture, and the texture made from it.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "vx5/Resources/VX5Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlatformGraphicsDevice;
class PlatformGraphicsTexture;

/*
 An image file read from memory (VX5ImageDecoder: DDS, PNG, JPEG, BMP, TGA) for a texture or a
 surface. Read refuses (false, with the reason) bytes of no known format and damaged files.

 MakeTexture fits the image to a wanted size and level count (VX5ImageFitter: the file's own
 levels and format when they fit, else resized and mip-mapped in A8R8G8B8), creates a texture of
 its kind in a pool and writes every level through its lock, row by row at the lock's pitch; a
 texture of the default pool, which is not locked, is filled from a system-memory copy through
 UpdateTexture. LoadLevel and GetTexels serve the surfaces and the images that textures start
 with.
*/
class VX5TextureImage
{
public:
    static bool Read(const uint8_t* data, size_t size, VX5TextureImage& out, std::string& reason);

    const VX5Image& GetImage() const { return m_image; }
    uint32_t GetWidth() const { return m_image.GetWidth(); }
    uint32_t GetHeight() const { return m_image.GetHeight(); }

    // Creates the texture (width and height as wanted; levels 0: the whole chain) and fills it as
    // said above. The device's answer when it refuses the texture or a lock.
    PlatformResult MakeTexture(PlatformGraphicsDevice& device, uint32_t width, uint32_t height, uint32_t levels,
                               PlatformPool pool, std::shared_ptr<PlatformGraphicsTexture>& out) const;

    // Level 0 (of the first face) as texels 0xAARRGGBB, row by row, at the size: resized to it when
    // scale is set, else cut to it, texels the file lacks being 0.
    std::vector<uint32_t> GetTexels(uint32_t width, uint32_t height, bool scale) const;
    // Writes texels into locked rows pitch bytes apart, in a 32-bit format (A8R8G8B8, X8R8G8B8);
    // false, nothing written, for another format.
    static bool WriteTexels(const std::vector<uint32_t>& texels, uint32_t width, PlatformFormat format, uint8_t* bits,
                            int32_t pitch);
    // Writes the file's level 0 into level 0 of a 2-D texture of this device without scaling (cut
    // to the level's size): through the level's lock when it has one, else through a
    // system-memory copy and UpdateTexture. NotAvailable for a texture of a format other than the
    // 32-bit ones; the device's answer when it refuses a step.
    PlatformResult LoadLevel(PlatformGraphicsDevice& device, const std::shared_ptr<PlatformGraphicsTexture>& texture) const;

private:
    VX5Image m_image;
};
