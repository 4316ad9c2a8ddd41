// VX5PtrListLinkTypes: ring operations of the list nodes and the rings of tracked iterators.
#include "vx5/types/VX5PtrListLinkTypes.h"

#include "vx5/types/VX5PtrListIterTypes.h"

namespace VX5PtrListLinkTypes
{
void LinkBase::Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator)
{
    iterator.Unlink();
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
