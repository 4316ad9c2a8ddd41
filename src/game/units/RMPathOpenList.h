// RMPathOpenList: the nodes a region search has still to examine, the least total first.
#pragma once

#include "game/units/RMPathNode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 The order is that of a list kept sorted by total where every node joins behind the nodes of a
 total not greater than its own: the least total first and, of equal totals, the node that joined
 first. A node whose total drops joins again, behind the nodes of its new total. Held as a binary
 heap on (total, joining ticket), so that joining and taking the front cost a logarithm of the
 size instead of a walk. The nodes are not owned; a node is in one open list at a time.
*/
class RMPathOpenList
{
public:
    bool empty() const { return m_heap.empty(); }
    size_t size() const { return m_heap.size(); }
    // The node examined next; the list must not be empty.
    RMPathNode* front() const { return m_heap.front().node; }
    void Push(RMPathNode& node);
    // The node, already listed, has had its cost lowered: it joins again.
    void Requeue(RMPathNode& node);
    // Takes the front node off the list; the list must not be empty.
    RMPathNode& PopFront();
    // Empties the list and keeps its memory.
    void clear();

private:
    // A node with its key, copied so that the heap's comparisons stay within the heap.
    struct Entry
    {
        float total;
        uint32_t ticket;
        RMPathNode* node;
    };

    static bool Before(const Entry& a, const Entry& b)
    {
        return a.total < b.total || (a.total == b.total && a.ticket < b.ticket);
    }
    static Entry KeyOf(RMPathNode& node) { return Entry{node.GetTotal(), node.ticket, &node}; }
    void Place(size_t slot, const Entry& entry);
    void SiftUp(size_t slot);
    void SiftDown(size_t slot);

    std::vector<Entry> m_heap;
    uint32_t m_nextTicket = 0;
};
