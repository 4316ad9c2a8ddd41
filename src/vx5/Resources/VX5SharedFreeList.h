// VX5SharedFreeList: the free ranges of a shared buffer, handed out first fit.
#pragma once

#include "vx5/Resources/VX5SharedFreeBlock.h"

#include <cstdint>
#include <vector>

/*
 The free blocks of one shared buffer, sorted by offset. Take hands out the front of the first
 block that is large enough (first fit); Give takes a range back and joins it with the blocks it
 touches, so that no two touching blocks remain. Units are the buffer's own (bytes or indices).
 A new or emptied list holds no block at all: the buffer's first placement (TakeFirst) makes the
 rest of the buffer its one block, of size 0 when the first range fills the buffer.
*/
class VX5SharedFreeList
{
public:
    const std::vector<VX5SharedFreeBlock>& GetBlocks() const { return m_blocks; }
    bool IsEmpty() const { return m_blocks.empty(); }
    void Clear() { m_blocks.clear(); }

    // The first range of a buffer of total units: offset 0; the rest becomes the one free block.
    void TakeFirst(uint32_t size, uint32_t total);
    // The offset of size units taken from the first block that holds them; false, nothing
    // changed, when no block does.
    bool Take(uint32_t size, uint32_t& offset);
    // Gives a range back: inserted before the first block past its offset, then joined.
    void Give(uint32_t offset, uint32_t size);

    // The units of all blocks, and of the largest.
    uint32_t GetFreeTotal() const;
    uint32_t GetLargest() const;

private:
    std::vector<VX5SharedFreeBlock> m_blocks;
};
