// VX5PtrListLinkTypes: the link nodes of the engine's pointer lists (plain, owning and tracked).
#pragma once

#include <cstdint>

namespace VX5PtrListIterTypes
{
class tracked_iterator_base;
}

namespace VX5PtrListLinkTypes
{
// A node of a circular doubly linked ring. A lone node points at itself both ways; destroying a
// node joins its neighbours and leaves it lone. Rings hold a list's element nodes (behind the
// list's head) and, separately, the tracked iterators registered with one element node.
// Nodes are never copied: their address is their identity.
class LinkBase
{
public:
    LinkBase() : m_previous(this), m_next(this) {}
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;
    // Inline, with the ring operations below: every list add, erase and tracked-iterator move runs
    // them, and out of line their calls cost more than their work.
    virtual ~LinkBase() { Unlink(); }

    // Registers a tracked iterator with this node. A plain node keeps no record: it only leaves
    // the iterator's own ring pointing at itself.
    virtual void Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator);
    // True for the nodes that carry an element; heads, tracker rings and iterators answer false.
    virtual bool IsElementNode() const { return false; }

    // Links this (lone) node in between position's previous node and position.
    void InsertBefore(LinkBase& position)
    {
        m_previous = position.m_previous;
        m_next = &position;
        position.m_previous->m_next = this;
        position.m_previous = this;
    }
    // Links this (lone) node in between position and position's next node.
    void InsertAfter(LinkBase& position) { InsertBefore(*position.m_next); }
    // Joins the neighbours and leaves this node lone; nothing happens to a lone node.
    void Unlink()
    {
        m_previous->m_next = m_next;
        m_next->m_previous = m_previous;
        m_previous = this;
        m_next = this;
    }
    bool IsLone() const { return m_next == this; }

    LinkBase* GetPrevious() const { return m_previous; }
    LinkBase* GetNext() const { return m_next; }

private:
    LinkBase* m_previous;
    LinkBase* m_next;
};

// The release function every owning list gives its links: deletes the element through its
// (virtual) destructor; a null element is ignored.
template <class T> void DeleteElement(T* element)
{
    delete element;
}

// Registers the iterator in a trackers ring, right after its head: the latest comes first.
// Defined inline beside the tracked iterator (VX5PtrListIterTypes.h, the header every user of
// these nodes includes), which must be complete for it.
inline void AttachTracker(LinkBase& trackers, VX5PtrListIterTypes::tracked_iterator_base& iterator);
// Clears every iterator of a trackers ring, in ring order, leaving the ring empty.
void InvalidateTrackers(LinkBase& trackers);
// Number of iterators in a trackers ring.
uint32_t CountTrackers(const LinkBase& trackers);

// An element node: the element and the function that releases it when the node dies (null:
// the element is kept). Iterators pointing at a plain Link are not registered anywhere, so they
// are not cleared when it dies and must not be used afterwards.
template <class T> class Link : public LinkBase
{
public:
    using ReleaseFunction = void (*)(T*);

    Link(T* element, ReleaseFunction release) : m_element(element), m_release(release) {}
    // Releases the element, then unlinks.
    ~Link() override
    {
        if (m_release != nullptr)
            m_release(m_element);
    }

    bool IsElementNode() const override { return true; }
    T* GetElement() const { return m_element; }

private:
    T* m_element;
    ReleaseFunction m_release;
};

// An element node that keeps the ring of tracked iterators pointing at it. When it dies it first
// clears every registered iterator (the one attached last first), then releases the element and
// unlinks, so the element's own destructor already sees its iterators cleared.
template <class T> class TrackedLink : public Link<T>
{
public:
    using Link<T>::Link;
    ~TrackedLink() override { InvalidateTrackers(m_trackers); }

    void Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator) override { AttachTracker(m_trackers, iterator); }
    // Number of tracked iterators registered with this node.
    uint32_t TrackerCount() const { return CountTrackers(m_trackers); }

private:
    LinkBase m_trackers;
};

// The head of a pointer list: the sentinel of its element ring (its next node is the first
// element). It carries no element. Iterators that moved past the last element rest on it; it
// clears them when the list dies, so none is left pointing at a list that no longer exists.
class ListHead : public LinkBase
{
public:
    ListHead() = default;
    ~ListHead() override;

    void Attach(VX5PtrListIterTypes::tracked_iterator_base& iterator) override;

private:
    LinkBase m_trackers;
};
} // namespace VX5PtrListLinkTypes
