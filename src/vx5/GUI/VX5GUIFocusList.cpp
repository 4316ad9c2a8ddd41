// VX5GUIFocusList: the sequence and its index kept in step.
#include "vx5/GUI/VX5GUIFocusList.h"

// Keeps a list of windows and a map of their list positions in step, so lookup and removal need no
// scan of the list.
bool VX5GUIFocusList::Contains(const VX5EntityGUIWindow* window) const
{
    return m_index.count(window) != 0;
}

void VX5GUIFocusList::MoveToFront(VX5EntityGUIWindow* window)
{
    // Without this a window already listed would appear twice.
    Remove(window);
    m_order.push_front(window);
    m_index[window] = m_order.begin();
}

bool VX5GUIFocusList::Remove(const VX5EntityGUIWindow* window)
{
    const auto found = m_index.find(window);
    if (found == m_index.end())
        return false;
    m_order.erase(found->second);
    m_index.erase(found);
    return true;
}

void VX5GUIFocusList::Clear()
{
    m_order.clear();
    m_index.clear();
}
