// VX5Image: a decoded image in memory: its kind, texel format, size and the texels of every level of every face.
#pragma once

#include "vx5/Resources/VX5ImageTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 The texels a texture is made from. A 2-D image and a volume have one face, a cube six; every face
 has the same chain of levels, level 0 the largest, each next one half the size (at least 1) on
 every side. A level's texels lie row after row, slice after slice (volumes), in the image's
 format; compressed formats store rows of 4 x 4 blocks. Rows are tightly packed, so the pitch is
 the row's byte count; a level's slice pitch is its pitch times its rows.

 Holds texels only: decoding, converting, resizing and mip chains are other classes' work.
 The constructor allocates every level; its caller has bounded the size (VX5ImageMaxSide).
*/
class VX5Image
{
public:
    struct Level
    {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t depth = 1;
        // Bytes from one row of texels (of blocks, for compressed formats) to the next.
        uint32_t pitch = 0;
        // Rows of texels (of blocks) in one slice.
        uint32_t rows = 0;
        std::vector<uint8_t> bytes;

        // The first byte of row y (of blocks) in slice z.
        uint8_t* Row(uint32_t y, uint32_t z = 0)
        {
            return bytes.data() + (static_cast<size_t>(z) * rows + y) * pitch;
        }
        const uint8_t* Row(uint32_t y, uint32_t z = 0) const
        {
            return bytes.data() + (static_cast<size_t>(z) * rows + y) * pitch;
        }
    };

    // An empty image (no levels).
    VX5Image() = default;
    // Every level of every face allocated and zeroed. levels must lie in 1 ... the full chain's
    // length, the sides in 1 ... VX5ImageMaxSide; the format must not be Unknown (std::invalid_argument).
    VX5Image(VX5ImageKind kind, VX5ImageFormat format, uint32_t width, uint32_t height, uint32_t depth,
             uint32_t levels);

    VX5ImageKind GetKind() const { return m_info.kind; }
    VX5ImageFormat GetFormat() const { return m_info.format; }
    uint32_t GetWidth() const { return m_info.width; }
    uint32_t GetHeight() const { return m_info.height; }
    uint32_t GetDepth() const { return m_info.depth; }
    uint32_t GetLevelCount() const { return m_info.levels; }
    uint32_t GetFaceCount() const { return m_info.kind == VX5ImageKind::Cube ? 6 : 1; }
    const VX5ImageInfo& GetInfo() const { return m_info; }
    bool IsEmpty() const { return m_levels.empty(); }

    // The level of a face (face 0 for 2-D images and volumes); no bounds test beyond an assertion.
    Level& GetLevel(uint32_t face, uint32_t level);
    const Level& GetLevel(uint32_t face, uint32_t level) const;

private:
    VX5ImageInfo m_info;
    std::vector<Level> m_levels;
};
