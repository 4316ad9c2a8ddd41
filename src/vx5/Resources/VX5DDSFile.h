// VX5DDSFile: the texel levels of a DDS texture file (2-D, cube or volume), checked field by field.
#pragma once

#include "vx5/Resources/VX5ImageTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 A DDS file read from memory: its kind, texel format, size and levels, and where each level's
 texels lie in the file's bytes. Formats read: DXT1, DXT3 and DXT5 blocks and uncompressed 32-bit
 (A8R8G8B8, X8R8G8B8), 24-bit (R8G8B8) and 16-bit (R5G6B5) texels. A cube file holds six faces of
 the same level chain, one after another; a volume file holds each level's slices together.

 Parse refuses (VX5Exception with a text that says what is wrong) a file that is not DDS, a size
 of 0 or above MaxSide (MaxDepth for slices), more levels than the chain down to 1 x 1 has, a
 cube without all six faces, an unknown texel format, or texels running past the end of the
 file; nothing is allocated from a size field before it is checked against the file's length.
*/
class VX5DDSFile
{
public:
    using Kind = VX5ImageKind;
    // The texel formats read: every one of VX5ImageFormat but Unknown.
    using Format = VX5ImageFormat;
    static constexpr uint32_t MaxSide = VX5ImageMaxSide;
    static constexpr uint32_t MaxDepth = 2048;

    // One level of one face: its size and its texels' place in the file.
    struct Level
    {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t depth = 1;
        size_t offset = 0;
        size_t size = 0;
        // Bytes from one row of texels (of blocks, for compressed formats) to the next.
        uint32_t pitch = 0;
    };

    // Reads the file's bytes (which must outlive the levels' use); throws as above.
    static VX5DDSFile Parse(const uint8_t* data, size_t size);

    Kind GetKind() const { return m_kind; }
    Format GetFormat() const { return m_format; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetDepth() const { return m_depth; }
    uint32_t GetLevelCount() const { return m_levelCount; }
    uint32_t GetFaceCount() const { return m_kind == Kind::Cube ? 6 : 1; }
    // The level of a face (0 for 2-D and volume files).
    const Level& GetLevel(uint32_t face, uint32_t level) const
    {
        return m_levels[face * m_levelCount + level];
    }
    bool IsCompressed() const { return VX5IsCompressedFormat(m_format); }

private:
    Kind m_kind = Kind::Texture2D;
    Format m_format = Format::A8R8G8B8;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_depth = 1;
    uint32_t m_levelCount = 0;
    std::vector<Level> m_levels;
};
