// VX5TextureImage: the texel levels of an image file in memory, and the texture made from them.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PlatformGraphicsDevice;
class PlatformGraphicsTexture;

/*
 An image file read from memory for a texture: its kind (2-D, cube, volume), texel format, size
 and the levels it holds (per face for cubes). DDS files keep their own format and levels; PNG
 files become A8R8G8B8 with one level. Read refuses (false, with the reason) bytes it does not
 recognise and damaged files; nothing is allocated from a size field before it is checked.

 MakeTexture creates a texture of a wanted size and level count in a pool and writes every level
 through its lock, row by row at the lock's pitch: a level the file holds at that size is copied
 as it is; any other is made from the file's first level (a box filter to the size, each further
 level from the one before), which needs an uncompressed format (converted to A8R8G8B8). A
 compressed file without a level of the wanted size is made from the file's own largest level not
 above that size instead (its first level when none is). Cube and volume textures take the file's
 own size.
*/
class VX5TextureImage
{
public:
    // One level of one face: size, the first texel and the distance between rows (of blocks).
    struct Level
    {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t depth = 1;
        const uint8_t* bits = nullptr;
        uint32_t pitch = 0;
    };

    // Reads the file's bytes (which must outlive the image, whose levels may point into them).
    static bool Read(const uint8_t* data, size_t size, VX5TextureImage& out, std::string& reason);

    PlatformTextureKind GetKind() const { return m_kind; }
    PlatformFormat GetFormat() const { return m_format; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetDepth() const { return m_depth; }
    uint32_t GetLevelCount() const { return m_levelCount; }
    uint32_t GetFaceCount() const { return m_kind == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1; }
    const Level& GetLevel(uint32_t face, uint32_t level) const { return m_levels[face * m_levelCount + level]; }

    // Creates the texture (levels 0: the whole chain) and fills it as said above (a texture of the
    // default pool through a system-memory copy and UpdateTexture). The device's answer when it
    // refuses the texture or a lock; the size asked for in width and height.
    PlatformResult MakeTexture(PlatformGraphicsDevice& device, uint32_t width, uint32_t height, uint32_t levels,
                               PlatformPool pool, std::shared_ptr<PlatformGraphicsTexture>& out) const;

    // Level 0 (of the first face) as texels 0xAARRGGBB, row by row, at the size: box-filtered to it
    // when scale is set, else cut to it, texels the file lacks being 0. Empty for a compressed file.
    std::vector<uint32_t> GetTexels(uint32_t width, uint32_t height, bool scale) const;
    // Writes texels into locked rows pitch bytes apart, in a 32-bit format (A8R8G8B8, X8R8G8B8);
    // false, nothing written, for another format.
    static bool WriteTexels(const std::vector<uint32_t>& texels, uint32_t width, PlatformFormat format, uint8_t* bits,
                            int32_t pitch);
    // Writes the file's level 0 into level 0 of a 2-D texture of this device without scaling (cut
    // to the level's size): through the level's lock when it has one, else through a
    // system-memory copy and UpdateTexture. NotAvailable for a compressed file or a texture of a
    // format other than the 32-bit ones; the device's answer when it refuses a step.
    PlatformResult LoadLevel(PlatformGraphicsDevice& device, const std::shared_ptr<PlatformGraphicsTexture>& texture) const;

private:
    PlatformTextureKind m_kind = PlatformTextureKind::Texture2D;
    PlatformFormat m_format = PlatformFormat::A8R8G8B8;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_depth = 1;
    uint32_t m_levelCount = 0;
    std::vector<Level> m_levels;
    // Texels decoded from the file (PNG), which the levels point into.
    std::shared_ptr<std::vector<uint8_t>> m_decoded;
};
