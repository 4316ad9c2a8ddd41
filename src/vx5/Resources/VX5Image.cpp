// VX5Image: allocating the levels of an image.
#include "vx5/Resources/VX5Image.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

// Checks the requested shape, allocates zeroed storage for every level of every face, and finds a
// level again by its index. Levels are stored face after face, so the constructor's loop order and
// the formula in both GetLevel overloads have to agree: with 3 levels a face, level 1 of face 2 is
// entry 2 * 3 + 1 = 7.
VX5Image::VX5Image(VX5ImageKind kind, VX5ImageFormat format, uint32_t width, uint32_t height, uint32_t depth,
                   uint32_t levels)
{
    // The order of the tests matters: zero and oversized sides are refused before they reach
    // VX5ImageChainLength.
    if (format == VX5ImageFormat::Unknown || width == 0 || height == 0 || depth == 0 || width > VX5ImageMaxSide ||
        height > VX5ImageMaxSide || depth > VX5ImageMaxSide || levels == 0 ||
        levels > VX5ImageChainLength(width, height, depth) || (kind != VX5ImageKind::Volume && depth != 1))
        throw std::invalid_argument("image size, levels or format out of range");
    // Set before the loop because GetFaceCount reads the kind from it.
    m_info = VX5ImageInfo{kind, format, width, height, depth, levels};
    const bool compressed = VX5IsCompressedFormat(format);
    for (uint32_t face = 0; face < GetFaceCount(); ++face)
        for (uint32_t index = 0; index < levels; ++index)
        {
            Level level;
            level.width = std::max(1u, width >> index);
            level.height = std::max(1u, height >> index);
            level.depth = std::max(1u, depth >> index);
            // A partly filled block still takes a whole one: a compressed width of 5 gives (5 + 3)
            // / 4 = 2 columns, and a width of 1 gives 1.
            const uint32_t columns = compressed ? (level.width + 3) / 4 : level.width;
            level.rows = compressed ? (level.height + 3) / 4 : level.height;
            level.pitch = columns * VX5ImageUnitBytes(format);
            // Widened to size_t before multiplying, so the product is not cut to 32 bits where
            // size_t is larger.
            level.bytes.assign(static_cast<size_t>(level.pitch) * level.rows * level.depth, 0);
            m_levels.push_back(std::move(level));
        }
}

VX5Image::Level& VX5Image::GetLevel(uint32_t face, uint32_t level)
{
    assert(face < GetFaceCount() && level < m_info.levels);
    return m_levels[static_cast<size_t>(face) * m_info.levels + level];
}

const VX5Image::Level& VX5Image::GetLevel(uint32_t face, uint32_t level) const
{
    assert(face < GetFaceCount() && level < m_info.levels);
    return m_levels[static_cast<size_t>(face) * m_info.levels + level];
}
