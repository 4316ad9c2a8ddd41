// VX5GUIWindowHierarchy: inserting, deleting and unlinking children, and the way up to the root.
#include "vx5/GUI/VX5GUIWindowHierarchy.h"

#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <algorithm>

// Links windows into a tree whose parents own their children. Inserting and erasing touch only the
// list, and the parent pointer is set separately through SetParent, so code that links or unlinks
// a child must keep both sides in agreement.
VX5GUIWindowHierarchy::~VX5GUIWindowHierarchy()
{
    // A window clears its children in its own destructor; whatever is left here is destroyed
    // rather than lost.
    while (!m_children.empty())
    {
        VX5EntityGUIWindow* child = m_children.front();
        m_children.pop_front();
        // With its entry gone and its parent cleared, the child's destructor does not reach back
        // into this list.
        child->SetParent(nullptr);
        delete child;
    }
    if (m_parent != nullptr)
    {
        ChildList& siblings = m_parent->GetChildren();
        // The derived window is already gone at this point and AsWindow is pure virtual here, so
        // each entry is converted to this base and compared with this.
        const auto own = std::find_if(siblings.begin(), siblings.end(),
                                      [this](VX5EntityGUIWindow* child) { return child == this; });
        if (own != siblings.end())
            m_parent->EraseChildAt(own);
        m_parent = nullptr;
    }
}

VX5GUIWindowHierarchy::Position VX5GUIWindowHierarchy::InsertChildAt(Position position, VX5EntityGUIWindow* child)
{
    return m_children.insert(position, child);
}

VX5GUIWindowHierarchy::Position VX5GUIWindowHierarchy::DeleteChildAt(Position position)
{
    VX5EntityGUIWindow* child = *position;
    // Unlinking first yields a position that stays valid after the delete, so a caller can go on
    // walking from it.
    const Position next = EraseChildAt(position);
    child->SetParent(nullptr);
    delete child;
    return next;
}

VX5GUIWindowHierarchy::Position VX5GUIWindowHierarchy::EraseChildAt(Position position)
{
    return m_children.erase(position);
}

VX5EntityGUIWindow* VX5GUIWindowHierarchy::GetRoot()
{
    VX5EntityGUIWindow* node = AsWindow();
    while (node->GetParent() != nullptr)
        node = node->GetParent();
    return node;
}

VX5GUIWindowHierarchy::Position VX5GUIWindowHierarchy::FindChildPosition(const VX5EntityGUIWindow* child)
{
    return std::find(m_children.begin(), m_children.end(), child);
}
