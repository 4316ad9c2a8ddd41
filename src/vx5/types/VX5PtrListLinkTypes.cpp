// VX5PtrListLinkTypes: ring operations of the list nodes and the rings of tracked iterators.
#include "vx5/types/VX5PtrListLinkTypes.h"

#include "vx5/types/VX5PtrListIterTypes.h"

namespace VX5PtrListLinkTypes
{
LinkBase::~LinkBase()
{
    Unlink();
}

void LinkBase::Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator)
{
    iterator.Unlink();
}

void LinkBase::InsertBefore(LinkBase& position)
{
    m_previous = position.m_previous;
    m_next = &position;
    position.m_previous->m_next = this;
    position.m_previous = this;
}

void LinkBase::InsertAfter(LinkBase& position)
{
    InsertBefore(*position.m_next);
}

void LinkBase::Unlink()
{
    m_previous->m_next = m_next;
    m_next->m_previous = m_previous;
    m_previous = this;
    m_next = this;
}

void AttachTracker(LinkBase& trackers, VX5PtrListIterTypes::tracked_iterator_base& iterator)
{
    iterator.Unlink();
    iterator.InsertAfter(trackers);
}

void InvalidateTrackers(LinkBase& trackers)
{
    // Invalidate unlinks the iterator, so the head's next is always the next one to clear.
    while (!trackers.IsLone())
        static_cast<VX5PtrListIterTypes::tracked_iterator_base*>(trackers.GetNext())->Invalidate();
}

uint32_t CountTrackers(const LinkBase& trackers)
{
    uint32_t count = 0;
    for (const LinkBase* node = trackers.GetNext(); node != &trackers; node = node->GetNext())
        ++count;
    return count;
}

ListHead::~ListHead()
{
    InvalidateTrackers(m_trackers);
}

void ListHead::Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator)
{
    AttachTracker(m_trackers, iterator);
}
} // namespace VX5PtrListLinkTypes
