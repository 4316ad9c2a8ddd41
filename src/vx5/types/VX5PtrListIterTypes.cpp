// VX5PtrListIterTypes: registering, moving and clearing tracked iterators.
#include "vx5/types/VX5PtrListIterTypes.h"

#include "vx5/VX5Exception.h"

namespace VX5PtrListIterTypes
{
void tracked_iterator_base::Invalidate()
{
    m_node = nullptr;
    Unlink();
}

void tracked_iterator_base::AdvanceNode()
{
    if (m_node == nullptr)
        VX5_THROW(VX5Exception, L"A tracked iterator that points at no node cannot be advanced.");
    AttachNode(m_node->GetNext());
}

void RaiseInvalidTrackedIterator()
{
    VX5_THROW(VX5Exception, L"The tracked iterator does not point at a list element.");
}
void RaiseUnadvanceableTrackedIterator()
{
    VX5_THROW(VX5Exception, L"A tracked iterator converted to another element type cannot be advanced.");
}
} // namespace VX5PtrListIterTypes
