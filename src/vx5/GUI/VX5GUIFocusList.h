// VX5GUIFocusList: a window's children in focus order, most recently focused first.
#pragma once

#include <list>
#include <map>

class VX5EntityGUIWindow;

// Each child is in the list at most once. The list is a sequence with an ordered index over the
// window pointers beside it, so finding a child costs log n, and moving it to the front or taking
// it out costs constant time after that. The front is the window's focused child. Windows are
// not owned.
class VX5GUIFocusList
{
public:
    // The focused child, or null.
    VX5EntityGUIWindow* Front() const { return m_order.empty() ? nullptr : m_order.front(); }
    bool IsEmpty() const { return m_order.empty(); }
    bool Contains(const VX5EntityGUIWindow* window) const;
    // Takes the window out where it is and puts it at the front.
    void MoveToFront(VX5EntityGUIWindow* window);
    // Takes the window out; false when it was not in the list.
    bool Remove(const VX5EntityGUIWindow* window);
    void Clear();

private:
    std::list<VX5EntityGUIWindow*> m_order;
    std::map<const VX5EntityGUIWindow*, std::list<VX5EntityGUIWindow*>::iterator> m_index;
};
