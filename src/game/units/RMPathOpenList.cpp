// RMPathOpenList: the binary heap of the open nodes on (total, joining ticket).
#include "game/units/RMPathOpenList.h"

// Each move of an entry goes through here, as Requeue finds a node by its openSlot: a slot written
// without it would leave the node pointing at another's place.
void RMPathOpenList::Place(size_t slot, const Entry& entry)
{
    m_heap[slot] = entry;
    entry.node->openSlot = static_cast<uint32_t>(slot);
}

void RMPathOpenList::SiftUp(size_t slot)
{
    // A copy, since the first Place below overwrites this slot; the entry itself is written once,
    // where the walk ends.
    const Entry entry = m_heap[slot];
    while (slot > 0)
    {
        const size_t parent = (slot - 1) / 2;
        if (!Before(entry, m_heap[parent]))
            break;
        Place(slot, m_heap[parent]);
        slot = parent;
    }
    Place(slot, entry);
}

void RMPathOpenList::SiftDown(size_t slot)
{
    const Entry entry = m_heap[slot];
    const size_t count = m_heap.size();
    for (;;)
    {
        size_t child = 2 * slot + 1;
        if (child >= count)
            break;
        // The lesser child goes up, as it must also stand before its sibling.
        if (child + 1 < count && Before(m_heap[child + 1], m_heap[child]))
            ++child;
        if (!Before(m_heap[child], entry))
            break;
        Place(slot, m_heap[child]);
        slot = child;
    }
    Place(slot, entry);
}

void RMPathOpenList::Push(RMPathNode& node)
{
    node.ticket = m_nextTicket++;
    m_heap.push_back(KeyOf(node));
    SiftUp(m_heap.size() - 1);
}

void RMPathOpenList::Requeue(RMPathNode& node)
{
    // A lower total moves the node up; an equal one, with its later ticket, moves it down.
    node.ticket = m_nextTicket++;
    // Only valid for a listed node: PopFront and clear leave openSlot as it was.
    const size_t slot = node.openSlot;
    m_heap[slot] = KeyOf(node);
    SiftUp(slot);
    // SiftUp may have moved the node, so its slot is read again.
    SiftDown(node.openSlot);
}

RMPathNode& RMPathOpenList::PopFront()
{
    RMPathNode& front = *m_heap.front().node;
    const Entry last = m_heap.back();
    m_heap.pop_back();
    if (!m_heap.empty())
    {
        Place(0, last);
        SiftDown(0);
    }
    return front;
}

void RMPathOpenList::clear()
{
    m_heap.clear();
    // Tickets are compared only between listed nodes, so an empty list may count from 0 again.
    m_nextTicket = 0;
}
