// RMPathSearchNodes: the node blocks and the table from region to node.
#include "game/units/RMPathSearchNodes.h"

#include <algorithm>
#include <cstdint>

size_t RMPathSearchNodes::SlotOf(const RMPathRegion* region) const
{
    // Fibonacci hashing of the address; the low bits are alignment and carry nothing.
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(region) >> 3);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_table.size() - 1);
}

RMPathNode* RMPathSearchNodes::Find(const RMPathRegion* region) const
{
    if (m_table.empty())
        return nullptr;
    const size_t mask = m_table.size() - 1;
    for (size_t slot = SlotOf(region);; slot = (slot + 1) & mask)
    {
        RMPathNode* node = m_table[slot];
        if (node == nullptr || node->region == region)
            return node;
    }
}

void RMPathSearchNodes::Grow()
{
    std::vector<RMPathNode*> old = std::move(m_table);
    m_table.assign(old.empty() ? FirstTableSize : old.size() * 2, nullptr);
    const size_t mask = m_table.size() - 1;
    for (RMPathNode* node : old)
        if (node != nullptr)
        {
            size_t slot = SlotOf(node->region);
            while (m_table[slot] != nullptr)
                slot = (slot + 1) & mask;
            m_table[slot] = node;
        }
}

RMPathNode& RMPathSearchNodes::Make(RMPathRegion* region)
{
    if (m_blocksInUse == 0 || m_blocks[m_blocksInUse - 1].size() == m_blocks[m_blocksInUse - 1].capacity())
    {
        if (m_blocksInUse == m_blocks.size())
        {
            m_blocks.emplace_back();
            m_blocks.back().reserve(m_blocks.size() == 1 ? FirstBlockSize : BlockSize);
        }
        ++m_blocksInUse;
    }
    // Within its reserve a block never moves its nodes.
    RMPathNode& node = m_blocks[m_blocksInUse - 1].emplace_back();
    node.region = region;
    if (2 * (m_count + 1) > m_table.size())
        Grow();
    const size_t mask = m_table.size() - 1;
    size_t slot = SlotOf(region);
    while (m_table[slot] != nullptr)
        slot = (slot + 1) & mask;
    m_table[slot] = &node;
    ++m_count;
    return node;
}

void RMPathSearchNodes::Clear()
{
    // A table grown by one long search stays large, and most searches fill little of it: emptying
    // the slots their nodes hold then costs less than emptying the whole table.
    constexpr size_t SlotsPerNodeToSweep = 8;
    if (m_count * SlotsPerNodeToSweep < m_table.size())
    {
        const size_t mask = m_table.size() - 1;
        for (size_t k = 0; k < m_blocksInUse; ++k)
            for (const RMPathNode& node : m_blocks[k])
            {
                // The slots emptied already are passed over: the node sits further along.
                size_t slot = SlotOf(node.region);
                while (m_table[slot] != &node)
                    slot = (slot + 1) & mask;
                m_table[slot] = nullptr;
            }
    }
    else
        std::fill(m_table.begin(), m_table.end(), nullptr);
    for (size_t k = 0; k < m_blocksInUse; ++k)
        m_blocks[k].clear();
    m_blocksInUse = 0;
    m_count = 0;
}
