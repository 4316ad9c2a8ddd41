// VX5GUIWindowHierarchy: the links of a window in the window tree: its parent and the children it owns.
#pragma once

#include <cstddef>
#include <list>

class VX5EntityGUIWindow;

// Every window is one node of the tree through this second base. The children are kept in a
// list whose positions stay valid while the tree is walked and changed; the first child is drawn
// first (beneath its siblings). A window owns its children: DeleteChildAt destroys one,
// EraseChildAt only unlinks it. A node that goes while it still has a parent takes its own entry
// out of the parent's list; children still linked when the node goes are destroyed with it.
class VX5GUIWindowHierarchy
{
public:
    using ChildList = std::list<VX5EntityGUIWindow*>;
    using Position = ChildList::iterator;

    VX5GUIWindowHierarchy() = default;
    VX5GUIWindowHierarchy(const VX5GUIWindowHierarchy&) = delete;
    VX5GUIWindowHierarchy& operator=(const VX5GUIWindowHierarchy&) = delete;
    virtual ~VX5GUIWindowHierarchy();

    // Inserts the child before the position and answers the position of the new entry.
    virtual Position InsertChildAt(Position position, VX5EntityGUIWindow* child);
    // Takes the entry out and destroys the child; answers the position after it.
    virtual Position DeleteChildAt(Position position);
    // Takes the entry out without destroying the child; answers the position after it.
    virtual Position EraseChildAt(Position position);

    VX5EntityGUIWindow* GetParent() const { return m_parent; }
    void SetParent(VX5EntityGUIWindow* parent) { m_parent = parent; }
    // The topmost ancestor: the window itself when it has no parent.
    VX5EntityGUIWindow* GetRoot();
    ChildList& GetChildren() { return m_children; }
    const ChildList& GetChildren() const { return m_children; }
    size_t GetChildCount() const { return m_children.size(); }
    // The position of the child in the list, or the end.
    Position FindChildPosition(const VX5EntityGUIWindow* child);

    // The window this node belongs to.
    virtual VX5EntityGUIWindow* AsWindow() = 0;

private:
    VX5EntityGUIWindow* m_parent = nullptr;
    ChildList m_children;
};
