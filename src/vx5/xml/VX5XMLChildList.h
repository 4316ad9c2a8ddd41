// VX5XMLChildList: an element's children in document order, linked through the nodes themselves.
#pragma once

#include "vx5/VX5XMLElement.h"

#include <cstddef>
#include <iterator>

/*
 * The children of one element, in order, as a doubly linked list whose links lie in the nodes
 * (VX5XMLElement's sibling links), so that a child costs no entry of its own. The list holds the
 * first node and the count; the first node's backward link closes the ring to the last, so the
 * last is found at once. A node is in at most one list at a time: the one of the element that
 * owns it.
 *
 * The list neither owns nor deletes its nodes (the element does). Positions stay valid while
 * nodes are added anywhere; insert puts a node before a position (the end appends). Iterators
 * are bidirectional and give each node by value; the end position of a list stays the end. The
 * names are the standard containers' so that callers read as they would over one.
 */
class VX5XMLChildList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = VX5XMLElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = VX5XMLElement* const*;
        using reference = VX5XMLElement*;

        const_iterator() noexcept = default;
        VX5XMLElement* operator*() const noexcept { return m_node; }
        const_iterator& operator++() noexcept
        {
            m_node = m_node->m_nextSibling;
            return *this;
        }
        const_iterator operator++(int) noexcept
        {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        // Before the first node's position the list has none; from the end it steps to the last.
        const_iterator& operator--() noexcept
        {
            m_node = m_node ? m_node->m_previousSibling : m_list->Last();
            return *this;
        }
        const_iterator operator--(int) noexcept
        {
            const const_iterator before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept
        {
            return a.m_node == b.m_node;
        }

    private:
        friend class VX5XMLChildList;
        const_iterator(VX5XMLElement* node, const VX5XMLChildList* list) noexcept : m_node(node), m_list(list)
        {
        }

        VX5XMLElement* m_node = nullptr;
        const VX5XMLChildList* m_list = nullptr;
    };
    // Nodes are handed out as pointers to change; the order is changed only through the list.
    using iterator = const_iterator;
    using value_type = VX5XMLElement*;
    using size_type = size_t;

    VX5XMLChildList() noexcept = default;
    VX5XMLChildList(const VX5XMLChildList&) = delete;
    VX5XMLChildList& operator=(const VX5XMLChildList&) = delete;

    const_iterator begin() const noexcept { return {m_first, this}; }
    const_iterator end() const noexcept { return {nullptr, this}; }
    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    VX5XMLElement* front() const noexcept { return m_first; }
    VX5XMLElement* back() const noexcept { return Last(); }

    // Links node, which is in no list, before position (the end appends); answers its position.
    const_iterator insert(const_iterator position, VX5XMLElement* node) noexcept
    {
        VX5XMLElement* const next = position.m_node;
        node->m_nextSibling = next;
        if (!m_first)
        {
            node->m_previousSibling = node;
            m_first = node;
        }
        else if (!next)
        {
            VX5XMLElement* const last = m_first->m_previousSibling;
            node->m_previousSibling = last;
            last->m_nextSibling = node;
            m_first->m_previousSibling = node;
        }
        else
        {
            node->m_previousSibling = next->m_previousSibling;
            if (next == m_first)
                m_first = node;
            else
                next->m_previousSibling->m_nextSibling = node;
            next->m_previousSibling = node;
        }
        ++m_size;
        return {node, this};
    }
    void push_back(VX5XMLElement* node) noexcept { insert(end(), node); }
    // Forgets every node without touching them (their owner deletes them or lets them go).
    void clear() noexcept
    {
        m_first = nullptr;
        m_size = 0;
    }

private:
    VX5XMLElement* Last() const noexcept { return m_first ? m_first->m_previousSibling : nullptr; }

    VX5XMLElement* m_first = nullptr;
    size_t m_size = 0;
};
