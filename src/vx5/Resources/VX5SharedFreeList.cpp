// VX5SharedFreeList: first-fit taking and joining giving back of a shared buffer's free ranges.
#include "vx5/Resources/VX5SharedFreeList.h"

#include <algorithm>
#include <iterator>

// Keeps the free ranges in one vector sorted by offset, which Take shrinks from the front of a
// block and Give fills again. TakeFirst must come before any Take, since an empty list has nothing
// to hand out, and its size must not exceed total or the unsigned subtraction wraps.
void VX5SharedFreeList::TakeFirst(uint32_t size, uint32_t total)
{
    m_blocks.assign(1, VX5SharedFreeBlock{size, total - size});
}

bool VX5SharedFreeList::Take(uint32_t size, uint32_t& offset)
{
    const auto block = std::find_if(m_blocks.begin(), m_blocks.end(),
                                    [size](const VX5SharedFreeBlock& free) { return free.size >= size; });
    if (block == m_blocks.end())
        return false;
    offset = block->offset;
    if (block->size == size)
        m_blocks.erase(block);
    else
    {
        // Cutting from the front keeps the order: {10, 20} less 5 becomes {15, 15}.
        block->offset += size;
        block->size -= size;
    }
    return true;
}

void VX5SharedFreeList::Give(uint32_t offset, uint32_t size)
{
    const auto next =
        std::upper_bound(m_blocks.begin(), m_blocks.end(), offset,
                         [](uint32_t given, const VX5SharedFreeBlock& free) { return given < free.offset; });
    // The list held no touching blocks before, so only the new block's neighbours can join it.
    auto current = m_blocks.insert(next, VX5SharedFreeBlock{offset, size});
    // With {10, 20} and {50, 10} held, giving (30, 20) first joins the left block into {10, 40},
    // then the loop adds the right one for {10, 50}.
    if (current != m_blocks.begin() && std::prev(current)->End() >= current->offset)
    {
        std::prev(current)->size += current->size;
        // The erase invalidates current, so it is set again to the joined block.
        current = std::prev(m_blocks.erase(current));
    }
    while (std::next(current) != m_blocks.end() && current->End() >= std::next(current)->offset)
    {
        current->size += std::next(current)->size;
        m_blocks.erase(std::next(current));
    }
}

uint32_t VX5SharedFreeList::GetFreeTotal() const
{
    uint32_t total = 0;
    for (const VX5SharedFreeBlock& block : m_blocks)
        total += block.size;
    return total;
}

uint32_t VX5SharedFreeList::GetLargest() const
{
    uint32_t largest = 0;
    for (const VX5SharedFreeBlock& block : m_blocks)
        largest = std::max(largest, block.size);
    return largest;
}
