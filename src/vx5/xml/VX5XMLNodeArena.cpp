// VX5XMLNodeArena: the blocks, growing from small (most trees are) to large (a saved game is not).
#include "vx5/xml/VX5XMLNodeArena.h"

#include <algorithm>

namespace
{
constexpr size_t FirstBlockSize = 1024;
constexpr size_t LargestBlockSize = 1024 * 1024;
} // namespace

void* VX5XMLNodeArena::AllocateInNewBlock(size_t size)
{
    // A request too large for blocks gets a block of its own; the current block stays in use.
    if (size > LargestBlockSize / 4)
        return m_blocks.emplace_back(new std::byte[size]).get();
    m_blockSize = m_blockSize == 0 ? FirstBlockSize : std::min(LargestBlockSize, 2 * m_blockSize);
    m_blockSize = std::max(m_blockSize, size);
    std::byte* block = m_blocks.emplace_back(new std::byte[m_blockSize]).get();
    m_next = block + size;
    m_end = block + m_blockSize;
    return block;
}
