// VX5LooseQuadTree: node construction, insertion with splitting, removal and clearing.
#include "vx5/types/VX5LooseQuadTree.h"

#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

// Builds and maintains a tree of squares that files each object under one node by centre point and
// size. An insertion is checked once against the root, then handed down recursively, with nodes
// splitting as a second entry reaches them. Splitting in turn sends the entry already there back
// through the same insertion step. Removal has just the object pointer to go by, so it searches
// node by node, and nodes it empties stay in place.
VX5LooseQuadTree::Node::Node(float minX, float minY, float maxX, float maxY)
    : m_centreX((minX + maxX) * 0.5f),
      m_centreY((minY + maxY) * 0.5f),
      m_halfWidth((maxX - minX) * 0.5f),
      m_bounds{minX, minY, maxX, maxY},
      m_looseBounds{minX - m_halfWidth, minY - m_halfWidth, maxX + m_halfWidth, maxY + m_halfWidth}
{
}

uint32_t VX5LooseQuadTree::Node::SelectChild(float x, float y) const
{
    // The two tests set separate bits: right adds 1, upper adds 2. With the centre at (0, 0), the
    // point (5, -3) gives 1 | 0 = LowerRight and (5, 3) gives 1 | 2 = UpperRight.
    return (x >= m_centreX ? LowerRight : LowerLeft) | (y >= m_centreY ? UpperLeft : LowerLeft);
}

VX5LooseQuadTree::VX5LooseQuadTree(float minX, float minY, float maxX, float maxY)
{
    // An infinite square would split forever: its children would never reach the minimum size.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY) ||
        !std::isfinite((maxX - minX) * 0.5f))
        VX5_THROW(VX5Exception, L"Loose quad tree bounds must be finite numbers.");
    m_root = std::make_unique<Node>(minX, minY, maxX, maxY);
}

void VX5LooseQuadTree::Insert(const VX5Vector& point, float size, void* object)
{
    const Rect& square = m_root->m_bounds;
    // Written as a negated "inside" test so that a NaN coordinate, which fails every comparison,
    // is refused too.
    if (!(square.minX < point.x && point.x < square.maxX && square.minY < point.y && point.y < square.maxY))
        VX5_THROW(VX5Exception, L"Cannot insert object into loose quad tree. Point is not inside head node.");
    if (size > m_root->m_halfWidth)
        VX5_THROW(VX5Exception, L"Object is too big to be inserted into loose quad tree node.");
    InsertInto(*m_root, Entry{point.x, point.y, size, object});
}

void VX5LooseQuadTree::Insert(const Rect& box, void* object)
{
    const VX5Vector centre((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
    // A box from (0, 0) to (30, 10) gets centre (15, 5) and size max(30, 10) * 0.5 = 15.
    const float size = std::max(std::fabs(box.maxX - box.minX), std::fabs(box.maxY - box.minY)) * 0.5f;
    Insert(centre, size, object);
}

// With a half width of 100, a size of 49 goes down and a size of 50 stays.
bool VX5LooseQuadTree::PassesTo(const Node& node, const Node& child, float size)
{
    // The second test only matters when rounding left the child a hair smaller than half its
    // parent: the entry then stays here instead of being refused half-way down.
    return size < node.m_halfWidth * ChildFactor && size <= child.m_halfWidth;
}

void VX5LooseQuadTree::InsertInto(Node& node, const Entry& entry)
{
    // The caller has checked that the entry fits this node.
    if ((!node.HasChildren() && node.m_entries.empty()) || node.m_halfWidth <= MinimumHalfWidth)
    {
        node.m_entries.push_back(entry);
        return;
    }
    // Splitting comes before the child is chosen: it may move the older entry into the same child,
    // which then splits in its turn when this entry arrives.
    if (!node.HasChildren())
        Split(node);
    Node& child = *node.m_children[node.SelectChild(entry.x, entry.y)];
    if (!PassesTo(node, child, entry.size))
    {
        node.m_entries.push_back(entry);
        return;
    }
    InsertInto(child, entry);
}

void VX5LooseQuadTree::Split(Node& node)
{
    const Rect& b = node.m_bounds;
    const float cx = node.m_centreX;
    const float cy = node.m_centreY;
    node.m_children[LowerLeft] = std::make_unique<Node>(b.minX, b.minY, cx, cy);
    node.m_children[LowerRight] = std::make_unique<Node>(cx, b.minY, b.maxX, cy);
    node.m_children[UpperLeft] = std::make_unique<Node>(b.minX, cy, cx, b.maxY);
    node.m_children[UpperRight] = std::make_unique<Node>(cx, cy, b.maxX, b.maxY);

    // A leaf above the minimum size holds at most one entry, so only that one can move down.
    if (node.m_entries.empty())
        return;
    // Copied, because the erase below would leave a reference to the element invalid.
    const Entry first = node.m_entries.front();
    Node& child = *node.m_children[node.SelectChild(first.x, first.y)];
    if (!PassesTo(node, child, first.size))
        return;
    node.m_entries.erase(node.m_entries.begin());
    // The child is new and empty, so it takes the entry at once without splitting further.
    InsertInto(child, first);
}

bool VX5LooseQuadTree::Remove(const void* object)
{
    return RemoveFrom(*m_root, object);
}

bool VX5LooseQuadTree::RemoveFrom(Node& node, const void* object)
{
    // An object inserted twice has two entries, and each call takes out one.
    auto found = std::find_if(node.m_entries.begin(), node.m_entries.end(),
                              [object](const Entry& entry) { return entry.object == object; });
    if (found != node.m_entries.end())
    {
        node.m_entries.erase(found);
        return true;
    }
    for (std::unique_ptr<Node>& child : node.m_children)
        if (child && RemoveFrom(*child, object))
            return true;
    return false;
}

void VX5LooseQuadTree::Clear()
{
    m_root->m_entries.clear();
    // Freeing a child frees its whole subtree, so node pointers obtained earlier through GetChild
    // dangle after this.
    for (std::unique_ptr<Node>& child : m_root->m_children)
        child.reset();
}
