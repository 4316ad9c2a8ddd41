// VX5LooseQuadTree: the spatial index of objects on the 2-D map plane, with its rectangle query.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A loose quad tree over a square given at construction. Each object is stored once, by its
// centre point and its size (a radius), in the smallest node on its point's path whose half
// width still exceeds the size. Nodes are loose: their search bounds reach half a node width
// beyond their own square on every side, so an object stored by its centre never sticks out of
// its node's loose bounds.
//
// The tree does not own its objects and never follows the object pointers, except that a
// rectangle query with exclusion planes asks each candidate object its own plane test.
// A node with a half width of 10 or less never splits. There is no rebalancing: removing objects
// leaves the nodes as they are, and Clear empties the whole tree.
class VX5LooseQuadTree
{
public:
    // An axis-aligned rectangle of the map plane, bounds included.
    struct Rect
    {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    // One stored object: its centre, its size and the object itself.
    struct Entry
    {
        float x = 0.0f;
        float y = 0.0f;
        float size = 0.0f;
        void* object = nullptr;
    };

    // Child slots, chosen by the point against the node's centre; a coordinate equal to the
    // centre goes to the upper or right side.
    enum ChildIndex : uint32_t
    {
        LowerLeft = 0,
        LowerRight = 1,
        UpperLeft = 2,
        UpperRight = 3,
    };

    // No node with this half width or less splits.
    static constexpr float MinimumHalfWidth = 10.0f;
    // A child's half width is its parent's times this factor.
    static constexpr float ChildFactor = 0.5f;

    // One square of the tree. Only the tree changes nodes; users read them to walk the tree.
    class Node
    {
    public:
        // The rectangle is taken as a square: only its width sets the half width.
        Node(float minX, float minY, float maxX, float maxY);
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        float GetCentreX() const { return m_centreX; }
        float GetCentreY() const { return m_centreY; }
        float GetHalfWidth() const { return m_halfWidth; }
        const Rect& GetBounds() const { return m_bounds; }
        // The square grown by the half width on every side.
        const Rect& GetLooseBounds() const { return m_looseBounds; }
        const std::vector<Entry>& GetEntries() const { return m_entries; }
        bool HasChildren() const { return m_children[0] != nullptr; }
        // Null when the node has no children; either all four exist or none.
        const Node* GetChild(uint32_t index) const { return m_children[index].get(); }
        // The child slot that a point falls into.
        uint32_t SelectChild(float x, float y) const;

    private:
        friend class VX5LooseQuadTree;

        float m_centreX;
        float m_centreY;
        float m_halfWidth;
        Rect m_bounds;
        Rect m_looseBounds;
        std::vector<Entry> m_entries;
        std::array<std::unique_ptr<Node>, 4> m_children;
    };

    // Raises VX5Exception when a bound is not a finite number.
    VX5LooseQuadTree(float minX, float minY, float maxX, float maxY);
    VX5LooseQuadTree(const VX5LooseQuadTree&) = delete;
    VX5LooseQuadTree& operator=(const VX5LooseQuadTree&) = delete;
    // A tree that was moved from holds no root and may only be assigned or destroyed.
    VX5LooseQuadTree(VX5LooseQuadTree&&) noexcept = default;
    VX5LooseQuadTree& operator=(VX5LooseQuadTree&&) noexcept = default;

    const Node& GetRoot() const { return *m_root; }

    // Stores the object by its centre point and size. The point must lie strictly inside the
    // root's square and the size must not exceed the root's half width; otherwise raises
    // VX5Exception and leaves the tree unchanged.
    void Insert(const VX5Vector& point, float size, void* object);
    // Stores the object by a bounding box: its centre point and, as size, half its larger side
    // (an inverted box counts by its extent).
    void Insert(const Rect& box, void* object);
    // Removes the first entry of the object, searching a node's own entries before its children
    // in child order; false when the object is not stored.
    bool Remove(const void* object);
    // Drops every entry and every node below the root; the root keeps its square.
    void Clear();

    // Writes at out the objects of the node and of every node below it whose loose bounds
    // overlap rect, a node's own entries before its children in child order, and answers how
    // many it wrote. Entries of a visited node are not tested against rect: callers that need
    // exact containment test the results. With planes (and a plane count above 0) an object is
    // skipped when its own test T::IsOutsidePlanes(planes, planeCount) answers true. When
    // remaining reaches 0 the query stops silently. out and remaining are advanced past what
    // was written. T is the type of the stored objects.
    template <class T, class Plane>
    static uint32_t QueryRect(const Node& node, const Rect& rect, const Plane* planes, uint32_t planeCount,
                              T**& out, uint32_t& remaining);
    // The same without exclusion planes.
    template <class T> static uint32_t QueryRect(const Node& node, const Rect& rect, T**& out, uint32_t& remaining);

    // The query from the root.
    template <class T, class Plane>
    uint32_t QueryRect(const Rect& rect, const Plane* planes, uint32_t planeCount, T**& out, uint32_t& remaining) const
    {
        return QueryRect(*m_root, rect, planes, planeCount, out, remaining);
    }
    template <class T> uint32_t QueryRect(const Rect& rect, T**& out, uint32_t& remaining) const
    {
        return QueryRect(*m_root, rect, out, remaining);
    }

private:
    static void InsertInto(Node& node, const Entry& entry);
    static void Split(Node& node);
    static bool RemoveFrom(Node& node, const void* object);
    // Whether an entry of this size goes on from the node into the child.
    static bool PassesTo(const Node& node, const Node& child, float size);

    template <class T, class Excluded>
    static uint32_t Walk(const Node& node, const Rect& rect, const Excluded& excluded, T**& out, uint32_t& remaining);

    std::unique_ptr<Node> m_root;
};

template <class T, class Excluded>
uint32_t VX5LooseQuadTree::Walk(const Node& node, const Rect& rect, const Excluded& excluded, T**& out,
                                uint32_t& remaining)
{
    uint32_t count = 0;
    for (const Entry& entry : node.m_entries)
    {
        T* object = static_cast<T*>(entry.object);
        if (excluded(object))
            continue;
        if (remaining == 0)
            return count;
        *out++ = object;
        --remaining;
        ++count;
    }
    for (const std::unique_ptr<Node>& child : node.m_children)
    {
        // A full output ends the whole query: nothing below could be written.
        if (remaining == 0)
            break;
        if (!child)
            continue;
        const Rect& loose = child->m_looseBounds;
        if (rect.minX <= loose.maxX && rect.maxX >= loose.minX && rect.minY <= loose.maxY && rect.maxY >= loose.minY)
            count += Walk(*child, rect, excluded, out, remaining);
    }
    return count;
}

template <class T, class Plane>
uint32_t VX5LooseQuadTree::QueryRect(const Node& node, const Rect& rect, const Plane* planes, uint32_t planeCount,
                                     T**& out, uint32_t& remaining)
{
    if (planes == nullptr || planeCount == 0)
        return QueryRect(node, rect, out, remaining);
    auto excluded = [planes, planeCount](const T* object) { return object->IsOutsidePlanes(planes, planeCount); };
    return Walk(node, rect, excluded, out, remaining);
}

template <class T>
uint32_t VX5LooseQuadTree::QueryRect(const Node& node, const Rect& rect, T**& out, uint32_t& remaining)
{
    auto excluded = [](const T*) { return false; };
    return Walk(node, rect, excluded, out, remaining);
}
