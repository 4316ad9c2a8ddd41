// VX5PtrListIterTypes: positions in the engine's pointer lists, plain and tracked.
#pragma once

#include "vx5/types/VX5PtrListLinkTypes.h"

#include <cassert>
#include <concepts>
#include <cstddef>
#include <iterator>

namespace VX5PtrListIterTypes
{
// A plain position in a list of elements of type T: a node. Dereferencing gives the element
// pointer. It is not told when its node dies; dereferencing the end position is not allowed.
template <class T> class iterator
{
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    iterator() = default;
    explicit iterator(VX5PtrListLinkTypes::LinkBase* node) : m_node(node) {}

    T* operator*() const
    {
        assert(m_node != nullptr && m_node->IsElementNode());
        return static_cast<VX5PtrListLinkTypes::Link<T>*>(m_node)->GetElement();
    }
    T* operator->() const { return **this; }

    iterator& operator++()
    {
        m_node = m_node->GetNext();
        return *this;
    }
    iterator operator++(int)
    {
        iterator old = *this;
        ++*this;
        return old;
    }
    iterator& operator--()
    {
        m_node = m_node->GetPrevious();
        return *this;
    }
    iterator operator--(int)
    {
        iterator old = *this;
        --*this;
        return old;
    }

    bool operator==(const iterator& other) const { return m_node == other.m_node; }

    VX5PtrListLinkTypes::LinkBase* GetNode() const { return m_node; }

private:
    VX5PtrListLinkTypes::LinkBase* m_node = nullptr;
};

// What every tracked iterator shares, whatever its element type: the node it points at (or
// null), and its own ring pointers, which link it into the trackers ring of that node. A tracked
// iterator is registered with exactly one node at a time, or with none when null.
class tracked_iterator_base : public VX5PtrListLinkTypes::LinkBase
{
public:
    // Leaves the trackers ring (the base destructor unlinks).
    ~tracked_iterator_base() override = default;

    // Called by the node when it dies: the iterator becomes null and leaves the ring.
    virtual void Invalidate();

    // True when the iterator points at an element node: false when null (its node died) and
    // when it rests on a list's head (it moved past the last element).
    bool IsValid() const { return m_node != nullptr && m_node->IsElementNode(); }
    bool IsNull() const { return m_node == nullptr; }
    VX5PtrListLinkTypes::LinkBase* GetNode() const { return m_node; }

protected:
    tracked_iterator_base() = default;
    tracked_iterator_base(const tracked_iterator_base&) = delete;
    tracked_iterator_base& operator=(const tracked_iterator_base&) = delete;

    // Leaves the current trackers ring, takes the node and registers with it (node may be null).
    // Inline: every tracked iterator's copy and move runs it.
    void AttachNode(VX5PtrListLinkTypes::LinkBase* node)
    {
        Unlink();
        m_node = node;
        if (node != nullptr)
            node->Attach(*this);
    }
    // Moves onto the node's next node. Raises VX5Exception when the iterator is null.
    void AdvanceNode();

private:
    VX5PtrListLinkTypes::LinkBase* m_node = nullptr;
};

} // namespace VX5PtrListIterTypes

inline void VX5PtrListLinkTypes::AttachTracker(LinkBase& trackers, VX5PtrListIterTypes::tracked_iterator_base& iterator)
{
    iterator.Unlink();
    iterator.InsertAfter(trackers);
}

namespace VX5PtrListIterTypes
{
inline bool operator==(const tracked_iterator_base& a, const tracked_iterator_base& b)
{
    return a.GetNode() == b.GetNode();
}

template <class T> bool operator==(const tracked_iterator_base& a, const iterator<T>& b)
{
    return a.GetNode() == b.GetNode();
}

// Raises the error of dereferencing a tracked iterator that points at no element.
[[noreturn]] void RaiseInvalidTrackedIterator();
// Raises the error of advancing a converted iterator that cannot read the next element.
[[noreturn]] void RaiseUnadvanceableTrackedIterator();

// A remembered position in a list of T that survives the death of its element: when the element
// node is a TrackedLink, the iterator registers with it and is cleared when the node dies, so it
// is then null and not valid instead of dangling. It may stand for a base class of the list's
// element type (an iterator of buildings used as one of world objects); such a converted
// iterator can be advanced only when it was converted from the list's own element type.
template <class T> class tracked_iterator : public tracked_iterator_base
{
    template <class U> friend class tracked_iterator;

public:
    // Null: no node.
    tracked_iterator() = default;

    template <class U>
        requires std::convertible_to<U*, T*>
    tracked_iterator(const iterator<U>& position) : m_extract(&ExtractElement<U>)
    {
        MoveTo(position.GetNode());
    }

    tracked_iterator(const tracked_iterator& other) : tracked_iterator_base() { AssignFrom(other); }

    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    tracked_iterator(const tracked_iterator<U>& other)
    {
        AssignFrom(other);
    }

    tracked_iterator& operator=(const tracked_iterator& other)
    {
        AssignFrom(other);
        return *this;
    }

    // Leaves the current node, takes the other's node and registers with it.
    template <class U>
        requires std::convertible_to<U*, T*>
    void AssignFrom(const tracked_iterator<U>& other)
    {
        // Read before attaching: other may be this iterator.
        T* element = other.m_element;
        auto extract = ConvertedExtractor(other);
        AttachNode(other.GetNode());
        m_extract = extract;
        m_element = tracked_iterator_base::IsValid() ? element : nullptr;
    }

    // Makes the iterator null.
    void Reset() { Invalidate(); }

    void Invalidate() override
    {
        m_element = nullptr;
        tracked_iterator_base::Invalidate();
    }

    // Moves to the next node, registering with it; past the last element it rests on the head,
    // and from the head it moves to the first element again. Raises VX5Exception when null.
    tracked_iterator& operator++()
    {
        if (m_extract == nullptr && !IsNull())
            RaiseUnadvanceableTrackedIterator();
        AdvanceNode();
        m_element = tracked_iterator_base::IsValid() ? m_extract(GetNode()) : nullptr;
        return *this;
    }

    // The element, or null when the iterator is not valid. Every move of the iterator and the
    // death of its node keep the element null unless the node is an element node, and a node
    // never stops being one while it lives, so the element alone answers: no look at the node.
    T* Get() const { return m_element; }
    // The same answer as the base's, without asking the node while an element is held.
    bool IsValid() const { return m_element != nullptr || tracked_iterator_base::IsValid(); }
    // The element; raises VX5Exception when the iterator is not valid.
    T* operator*() const
    {
        if (!IsValid())
            RaiseInvalidTrackedIterator();
        return m_element;
    }
    T* operator->() const { return **this; }

private:
    using Extractor = T* (*)(const VX5PtrListLinkTypes::LinkBase*);

    template <class U> static T* ExtractElement(const VX5PtrListLinkTypes::LinkBase* node)
    {
        return static_cast<const VX5PtrListLinkTypes::Link<U>*>(node)->GetElement();
    }

    // The way to reach elements of the other's list as T: known when the other reads them as
    // the list's own element type U.
    template <class U> static Extractor ConvertedExtractor(const tracked_iterator<U>& other)
    {
        if constexpr (std::same_as<U, T>)
            return other.m_extract;
        else
            return other.m_extract == &tracked_iterator<U>::template ExtractElement<U> ? &ExtractElement<U> : nullptr;
    }

    void MoveTo(VX5PtrListLinkTypes::LinkBase* node)
    {
        AttachNode(node);
        m_element = tracked_iterator_base::IsValid() ? m_extract(node) : nullptr;
    }

    T* m_element = nullptr;
    Extractor m_extract = nullptr;
};
} // namespace VX5PtrListIterTypes
