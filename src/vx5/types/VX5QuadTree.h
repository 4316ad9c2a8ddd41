// VX5QuadTree: the region quad tree of map rectangles that carry object pointers, with its area query.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// A rectangle of the map plane: u is the first map coordinate, v the second.
struct VX5QuadTreeRect
{
    float umin = 0.0f;
    float vmin = 0.0f;
    float umax = 0.0f;
    float vmax = 0.0f;

    bool operator==(const VX5QuadTreeRect&) const = default;
};

/*
 A region quad tree over a square. Each entry is an object's rectangle and the object; an entry
 lives at the deepest node whose quadrant holds its rectangle strictly (a rectangle that touches
 or crosses a centre line stays at that node), except that a leaf keeps its first entry until a
 second one makes it split. A node splits only while both its half-sizes exceed SplitLimit (whole
 units): with
 the limit 1 and a 2000-unit root the tree has at most eleven levels.

 Children come four at a time in a fixed order: 0 low u and low v, 1 high u and low v, 2 low u and
 high v, 3 high u and high v. Queries visit them in that order, so results come depth first: a
 node's entries in insertion order, then its children's results.

 A query is culled per node, not per entry: every entry of every node the area reaches is a
 candidate, and only the optional plane filter (T::IsOutsidePlanes) drops one. The tree does not
 own its objects; an object must be removed before it is destroyed. Main thread only.
*/
template <class T, int32_t SplitLimit> class VX5QuadTree
{
public:
    using Rect = VX5QuadTreeRect;

    struct Entry
    {
        Rect rect;
        T* object = nullptr;

        bool operator==(const Entry&) const = default;
    };

    class Node
    {
    public:
        explicit Node(const Rect& bounds)
            : m_cu((bounds.umin + bounds.umax) * 0.5f), m_cv((bounds.vmin + bounds.vmax) * 0.5f), m_bounds(bounds)
        {
        }
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        float GetCentreU() const { return m_cu; }
        float GetCentreV() const { return m_cv; }
        const Rect& GetBounds() const { return m_bounds; }
        const std::vector<Entry>& GetEntries() const { return m_entries; }
        bool HasChildren() const { return m_children[0] != nullptr; }
        // Null in a leaf; all four exist or none.
        const Node* GetChild(uint32_t index) const { return m_children[index].get(); }
        // Whether both half-sizes exceed the split limit.
        bool CanSplit() const
        {
            return (m_bounds.umax - m_bounds.umin) * 0.5f > SplitLimit &&
                   (m_bounds.vmax - m_bounds.vmin) * 0.5f > SplitLimit;
        }

    private:
        friend class VX5QuadTree;

        float m_cu;
        float m_cv;
        Rect m_bounds;
        std::vector<Entry> m_entries;
        std::array<std::unique_ptr<Node>, 4> m_children;
    };

    // Walks the entries of the nodes an area reaches, breadth first. The end iterator has no
    // pending nodes. Stepping from one entry to the next comes with the area walk's users.
    class iterator
    {
    public:
        iterator() = default;
        // Stands on the first entry of the first node, from the root, that has one.
        iterator(const Node& root, const Rect& area) : m_area(area), m_pending{&root}
        {
            if (root.m_entries.empty())
                NextNode();
        }

        // Leaves the first pending node, queueing its children that the area reaches, and stands
        // on the first entry of the next pending node that has entries (or becomes the end).
        void NextNode()
        {
            do
            {
                const Node* node = m_pending.front();
                ForEachChildInArea(*node, m_area, [this](const Node& child) { m_pending.push_back(&child); });
                m_pending.pop_front();
                m_entry = 0;
            } while (!m_pending.empty() && m_pending.front()->m_entries.empty());
        }

        bool AtEnd() const { return m_pending.empty(); }
        // The node and entry it stands on; only while not at the end.
        const Node& GetNode() const { return *m_pending.front(); }
        const Entry& GetEntry() const { return m_pending.front()->m_entries[m_entry]; }

        bool operator==(const iterator& other) const
        {
            if (m_pending.empty() || other.m_pending.empty())
                return m_pending.empty() && other.m_pending.empty();
            return m_pending == other.m_pending && m_entry == other.m_entry && m_area == other.m_area;
        }

    private:
        Rect m_area;
        std::deque<const Node*> m_pending;
        size_t m_entry = 0;
    };

    // A new tree over (-1000, -1000, 1000, 1000).
    VX5QuadTree() : VX5QuadTree(Rect{-1000.0f, -1000.0f, 1000.0f, 1000.0f}) {}
    explicit VX5QuadTree(const Rect& square) : m_root(std::make_unique<Node>(square)) {}
    VX5QuadTree(const VX5QuadTree&) = delete;
    VX5QuadTree& operator=(const VX5QuadTree&) = delete;
    VX5QuadTree(VX5QuadTree&&) noexcept = default;
    VX5QuadTree& operator=(VX5QuadTree&&) noexcept = default;

    const Node& GetRoot() const { return *m_root; }

    // Never fails: a rectangle outside the root square goes down the quadrant on its side.
    void Insert(const Rect& rect, T* object) { InsertInto(*m_root, Entry{rect, object}); }

    // Takes the object's entry out; rect is the rectangle it was inserted with, which leads to
    // its node (the whole tree is searched when it does not). False when the object is not here.
    bool Remove(const Rect& rect, const T* object)
    {
        for (Node* node = m_root.get(); node != nullptr; node = ChildFor(*node, rect))
        {
            if (EraseFrom(*node, object))
                return true;
        }
        return RemoveAnywhere(*m_root, object);
    }

    // Writes at out the candidates of the area (planes may be null when planeCount is 0) and
    // answers how many. Stops at capacity: full then tells whether a candidate was left out.
    template <class Plane>
    uint32_t Query(const Rect& area, const Plane* planes, uint32_t planeCount, T** out, uint32_t capacity,
                   bool& full) const
    {
        uint32_t count = 0;
        full = false;
        auto take = [&](T* object) {
            if (planeCount != 0 && object->IsOutsidePlanes(planes, planeCount))
                return true;
            if (count == capacity)
            {
                full = true;
                return false;
            }
            out[count++] = object;
            return true;
        };
        Visit(*m_root, area, take);
        return count;
    }

    // The same candidates appended to a growable array, for callers without a fixed capacity.
    template <class Plane>
    void Query(const Rect& area, const Plane* planes, uint32_t planeCount, std::vector<T*>& out) const
    {
        auto take = [&](T* object) {
            if (planeCount == 0 || !object->IsOutsidePlanes(planes, planeCount))
                out.push_back(object);
            return true;
        };
        Visit(*m_root, area, take);
    }

private:
    // Calls visit(child) for the existing children of node that the area reaches, in child order.
    template <class Visit> static void ForEachChildInArea(const Node& node, const Rect& area, Visit visit)
    {
        if (!node.HasChildren())
            return;
        if (area.vmin < node.m_cv)
        {
            if (area.umin < node.m_cu)
                visit(*node.m_children[0]);
            if (area.umax > node.m_cu)
                visit(*node.m_children[1]);
        }
        if (area.vmax > node.m_cv)
        {
            if (area.umin < node.m_cu)
                visit(*node.m_children[2]);
            if (area.umax > node.m_cu)
                visit(*node.m_children[3]);
        }
    }

    // Hands every entry's object of the reached nodes to take, depth first; take answers false to
    // end the walk. Answers false when the walk was ended.
    template <class Take> static bool Visit(const Node& node, const Rect& area, Take& take)
    {
        for (const Entry& entry : node.m_entries)
        {
            if (!take(entry.object))
                return false;
        }
        bool going = true;
        ForEachChildInArea(node, area, [&](const Node& child) { going = going && Visit(child, area, take); });
        return going;
    }

    // The child that holds the rectangle strictly, or null when it stays at node (or node is a
    // leaf).
    static Node* ChildFor(const Node& node, const Rect& rect)
    {
        if (!node.HasChildren())
            return nullptr;
        if (rect.vmax < node.m_cv)
        {
            if (rect.umax < node.m_cu)
                return node.m_children[0].get();
            if (rect.umin > node.m_cu)
                return node.m_children[1].get();
        }
        else if (rect.vmin > node.m_cv)
        {
            if (rect.umax < node.m_cu)
                return node.m_children[2].get();
            if (rect.umin > node.m_cu)
                return node.m_children[3].get();
        }
        return nullptr;
    }

    static void InsertInto(Node& node, const Entry& entry)
    {
        if ((!node.HasChildren() && node.m_entries.empty()) || !node.CanSplit())
        {
            node.m_entries.push_back(entry);
            return;
        }
        if (!node.HasChildren())
        {
            const Rect& b = node.m_bounds;
            const float cu = node.m_cu;
            const float cv = node.m_cv;
            node.m_children[0] = std::make_unique<Node>(Rect{b.umin, b.vmin, cu, cv});
            node.m_children[1] = std::make_unique<Node>(Rect{cu, b.vmin, b.umax, cv});
            node.m_children[2] = std::make_unique<Node>(Rect{b.umin, cv, cu, b.vmax});
            node.m_children[3] = std::make_unique<Node>(Rect{cu, cv, b.umax, b.vmax});
            // The node held one entry; it goes down when a quadrant holds it.
            if (Node* child = ChildFor(node, node.m_entries.front().rect))
            {
                InsertInto(*child, node.m_entries.front());
                node.m_entries.erase(node.m_entries.begin());
            }
        }
        if (Node* child = ChildFor(node, entry.rect))
            InsertInto(*child, entry);
        else
            node.m_entries.push_back(entry);
    }

    static bool EraseFrom(Node& node, const T* object)
    {
        for (auto entry = node.m_entries.begin(); entry != node.m_entries.end(); ++entry)
        {
            if (entry->object == object)
            {
                node.m_entries.erase(entry);
                return true;
            }
        }
        return false;
    }

    static bool RemoveAnywhere(Node& node, const T* object)
    {
        if (EraseFrom(node, object))
            return true;
        for (std::unique_ptr<Node>& child : node.m_children)
        {
            if (child && RemoveAnywhere(*child, object))
                return true;
        }
        return false;
    }

    std::unique_ptr<Node> m_root;
};
