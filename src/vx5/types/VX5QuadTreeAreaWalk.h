// VX5QuadTreeAreaWalk: the entries of the quad-tree nodes an area reaches, one at a time, breadth first.
#pragma once

#include "vx5/types/VX5QuadTree.h"

#include <cstddef>

/*
 Walks a VX5QuadTree's entries node by node over the nodes whose quadrants the area reaches, in
 the tree's breadth-first node order and each node's entry order. The entries themselves are not
 tested against the area: a caller that wants only those inside tests them. A walk over an empty
 tree, or one whose area reaches no entry, is at its end at once. It holds no entry copies; the
 tree must outlive it and stay unchanged while it walks.
*/
template <class Tree> class VX5QuadTreeAreaWalk
{
public:
    using Entry = typename Tree::Entry;

    // Stands on the first entry of the first reached node that has one.
    VX5QuadTreeAreaWalk(const Tree& tree, const VX5QuadTreeRect& area) : m_nodes(tree.GetRoot(), area) {}

    bool AtEnd() const { return m_nodes.AtEnd(); }
    // The entry it stands on; only while not at the end.
    const Entry& GetEntry() const { return m_nodes.GetNode().GetEntries()[m_entry]; }
    // The entry after this one in its node, or the first entry of the next reached node with
    // entries; nothing at the end.
    VX5QuadTreeAreaWalk& Next()
    {
        if (AtEnd())
            return *this;
        if (++m_entry >= m_nodes.GetNode().GetEntries().size())
        {
            m_nodes.NextNode();
            m_entry = 0;
        }
        return *this;
    }

private:
    typename Tree::iterator m_nodes;
    size_t m_entry = 0;
};

// The walk of the tree's entries over the area, from its first entry.
template <class Tree> VX5QuadTreeAreaWalk<Tree> VX5BeginArea(const Tree& tree, const VX5QuadTreeRect& area)
{
    return VX5QuadTreeAreaWalk<Tree>(tree, area);
}
