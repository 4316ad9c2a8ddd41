// RMPathSearchNodes: the nodes of one region search, kept in blocks and found by their region.
#pragma once

#include "game/units/RMPathNode.h"

#include <cstddef>
#include <vector>

class RMPathRegion;

/*
 A search makes at most one node per region. The nodes are made in blocks, so that they stay
 where they are (the open list and the parents point at them) without one allocation each, and an
 open-addressed table on the region's address finds a region's node without walking a list.
 Clear drops every node and keeps the blocks and the table for the next search.
*/
class RMPathSearchNodes
{
public:
    // A new node of the region, which has none yet.
    RMPathNode& Make(RMPathRegion* region);
    // The region's node, or null.
    RMPathNode* Find(const RMPathRegion* region) const;
    size_t size() const { return m_count; }
    void Clear();

private:
    // The first block and table are small, as a request's own space holds only its seed; a
    // space that searches grows them once and keeps them.
    static constexpr size_t FirstBlockSize = 4;
    static constexpr size_t BlockSize = 256;
    static constexpr size_t FirstTableSize = 8;

    size_t SlotOf(const RMPathRegion* region) const;
    void Grow();

    std::vector<std::vector<RMPathNode>> m_blocks;
    // The blocks in use: the last of them is being filled, those after it are empty spares.
    size_t m_blocksInUse = 0;
    // A power of two of slots, at most half of them used.
    std::vector<RMPathNode*> m_table;
    size_t m_count = 0;
};
