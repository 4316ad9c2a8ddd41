// VX5GUIWindowHierarchy: the links of a window in the window tree: its parent and the children it owns.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class VX5EntityGUIWindow;

// Every window is one node of the tree through this second base. A window owns its children and
// destroys them with itself; children keep the order in which they were added. The finer tree
// operations (insertion at a place, taking a child out without destroying it, the front-to-back
// order of scenes) come with the GUI framework.
class VX5GUIWindowHierarchy
{
public:
    VX5GUIWindowHierarchy() = default;
    VX5GUIWindowHierarchy(const VX5GUIWindowHierarchy&) = delete;
    VX5GUIWindowHierarchy& operator=(const VX5GUIWindowHierarchy&) = delete;
    virtual ~VX5GUIWindowHierarchy();

    VX5GUIWindowHierarchy* GetParent() const { return m_parent; }
    // The topmost ancestor: the window itself when it has no parent.
    VX5GUIWindowHierarchy* GetRoot();
    size_t GetChildCount() const { return m_children.size(); }
    VX5EntityGUIWindow* GetChild(size_t index) const { return m_children[index].get(); }

protected:
    // Appends the child, which must have no parent yet; the window owns it from now on.
    void AppendChild(std::unique_ptr<VX5EntityGUIWindow> child);
    const std::vector<std::unique_ptr<VX5EntityGUIWindow>>& GetChildren() const { return m_children; }

private:
    VX5GUIWindowHierarchy* m_parent = nullptr;
    std::vector<std::unique_ptr<VX5EntityGUIWindow>> m_children;
};
