// VX5PtrList: the engine's intrusive list of heap-allocated link nodes that own their elements.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5PtrListLinkTypes.h"

#include <cstdint>

// Raises the error of erasing, or inserting at, a position that is not one of the list's nodes.
[[noreturn]] void VX5PtrListRaiseBadPosition();

// A doubly linked list of element pointers, one heap-allocated link node per element, behind a
// head node. Each node releases its element when it dies, with the list's release function
// (by default: delete through the virtual destructor), so the list owns its elements; a null
// release function makes a list that only refers to them. With TrackedLink nodes, tracked
// iterators to an element are cleared when its node is erased or the list dies.
// Positions given to insert and erase must belong to this list. Not copyable: nodes and
// iterators refer to the head by address.
template <class T, class LinkType = VX5PtrListLinkTypes::Link<T>> class VX5PtrList
{
public:
    using ReleaseFunction = typename VX5PtrListLinkTypes::Link<T>::ReleaseFunction;
    using iterator = VX5PtrListIterTypes::iterator<T>;
    using tracked_iterator = VX5PtrListIterTypes::tracked_iterator<T>;

    explicit VX5PtrList(ReleaseFunction release = &VX5PtrListLinkTypes::DeleteElement<T>) : m_release(release) {}
    VX5PtrList(const VX5PtrList&) = delete;
    VX5PtrList& operator=(const VX5PtrList&) = delete;
    // Erases every node, releasing every element.
    ~VX5PtrList() { clear(); }

    // Appends a node for the element at the end and answers its position.
    iterator push_back(T* element) { return insert(end(), element); }
    // Links a node for the element in before the position and answers its position. The list
    // takes the element even when it fails: then it releases it before raising.
    iterator insert(iterator position, T* element)
    {
        if (position.GetNode() == nullptr)
        {
            Release(element);
            VX5PtrListRaiseBadPosition();
        }
        LinkType* node = nullptr;
        try
        {
            node = new LinkType(element, m_release);
        }
        catch (...)
        {
            Release(element);
            throw;
        }
        node->InsertBefore(*position.GetNode());
        ++m_count;
        return iterator(node);
    }

    // Deletes the node at the position (clearing its tracked iterators, releasing the element,
    // unlinking) and answers the position after it. Raises VX5Exception for the end position.
    // The position's iterators are cleared before the element is released.
    iterator erase(iterator position)
    {
        VX5PtrListLinkTypes::LinkBase* node = position.GetNode();
        if (node == nullptr || !node->IsElementNode())
            VX5PtrListRaiseBadPosition();
        iterator next(node->GetNext());
        --m_count;
        delete node;
        return next;
    }
    // Erases the node a tracked iterator points at; raises VX5Exception when it is not valid.
    iterator erase(const tracked_iterator& position)
    {
        if (!position.IsValid())
            VX5PtrListRaiseBadPosition();
        return erase(iterator(position.GetNode()));
    }
    // Erases every node from first up to, not including, last; answers last.
    iterator erase(iterator first, iterator last)
    {
        while (first != last)
            first = erase(first);
        return last;
    }
    void clear() { erase(begin(), end()); }

    uint32_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    iterator begin() const { return iterator(m_head.GetNext()); }
    iterator end() const { return iterator(&m_head); }
    T* front() const { return *begin(); }
    T* back() const { return *iterator(m_head.GetPrevious()); }

    // A tracked iterator to the first element, in list order, for which the predicate holds,
    // or a null tracked iterator.
    template <class Predicate> tracked_iterator FindIf(Predicate predicate) const
    {
        for (iterator it = begin(); it != end(); ++it)
            if (predicate(*it))
                return tracked_iterator(it);
        return tracked_iterator();
    }

private:
    void Release(T* element) const
    {
        if (m_release != nullptr)
            m_release(element);
    }

    // Mutable: tracked iterators register with the head even through a const list.
    mutable VX5PtrListLinkTypes::ListHead m_head;
    uint32_t m_count = 0;
    ReleaseFunction m_release;
};
