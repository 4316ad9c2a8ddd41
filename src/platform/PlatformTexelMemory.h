// PlatformTexelMemory: the texels of one surface or texture level in the program's memory, rows a pitch apart.
#pragma once

#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformImage.h"
#include "platform/PlatformWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 The texels of a level of width x height x depth in a texture format's own layout: each row (of
 4 x 4 blocks, for compressed formats) starts pitch bytes after the one before, and each slice of a
 volume slicePitch bytes after the one before. The pitch is the bytes a row's texels take raised to
 a multiple of the alignment, so that code which steps rows by the texel count instead of the pitch
 shows. A new level is all zero.

 A level is locked once at a time: Lock hands out the first byte of a rectangle (the whole level
 without one) with the pitch, LockBox the whole volume; Unlock ends the lock. Both backends keep
 the texels that the program locks in such a memory.
*/
class PlatformTexelMemory
{
public:
    // Sides above these are refused (std::length_error), as are 0 sides and formats that are no
    // texture format, and an alignment that is not a power of two.
    static constexpr uint32_t MaxSide = 16384;
    static constexpr uint32_t MaxDepth = 2048;

    PlatformTexelMemory(uint32_t width, uint32_t height, uint32_t depth, PlatformFormat format,
                        uint32_t pitchAlignment);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetDepth() const { return m_depth; }
    PlatformFormat GetFormat() const { return m_format; }
    uint32_t GetPitch() const { return m_pitch; }
    uint32_t GetSlicePitch() const { return m_pitch * m_rows; }
    // Rows of a slice: of texels, or of blocks for compressed formats.
    uint32_t GetRows() const { return m_rows; }
    // The bytes that one row's texels (or blocks) take, without the padding.
    uint32_t GetRowBytes() const { return m_rowBytes; }
    uint8_t* GetData() { return m_bytes.data(); }
    const uint8_t* GetData() const { return m_bytes.data(); }
    size_t GetSize() const { return m_bytes.size(); }

    bool IsLocked() const { return m_locked; }
    // Locks a rectangle of the first slice (the whole of it when rect is null). InvalidCall when
    // the level is locked already, or the rectangle is empty, reaches outside the level or, for a
    // compressed format, does not start and end on block edges (or the level's edge).
    PlatformResult Lock(const PlatformRect* rect, PlatformLockedRect& out);
    // Locks every slice; InvalidCall when the level is locked already.
    PlatformResult LockBox(PlatformLockedBox& out);
    // InvalidCall when the level is not locked.
    PlatformResult Unlock();

    // Copies the texels of a level of the same size and format, row by row (the pitches may
    // differ); false, nothing copied, otherwise.
    bool CopyFrom(const PlatformTexelMemory& source);
    // Copies every row of every slice (GetRows() x GetDepth() rows) from bytes whose rows lie
    // sourcePitch bytes apart; false, nothing copied, when sourcePitch is below GetRowBytes() or
    // size does not hold that many rows.
    bool Write(const uint8_t* source, size_t size, uint32_t sourcePitch);
    // The texel at (x, y) of slice z as 0xAARRGGBB (alpha 0xFF for formats without one); 0 for a
    // compressed format or a place outside the level.
    uint32_t ReadTexel(uint32_t x, uint32_t y, uint32_t z = 0) const;
    // The first slice as a top-down BGRA8 picture (see ReadTexel); false, out untouched, for a
    // compressed format.
    bool ToImage(PlatformImage& out) const;

private:
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_depth;
    PlatformFormat m_format;
    uint32_t m_rowBytes = 0;
    uint32_t m_rows = 0;
    uint32_t m_pitch = 0;
    bool m_locked = false;
    std::vector<uint8_t> m_bytes;
};
