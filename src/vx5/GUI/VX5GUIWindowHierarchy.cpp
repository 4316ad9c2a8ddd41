// VX5GUIWindowHierarchy: parent links and owned children.
#include "vx5/GUI/VX5GUIWindowHierarchy.h"

#include "vx5/GUI/VX5EntityGUIWindow.h"

VX5GUIWindowHierarchy::~VX5GUIWindowHierarchy() = default;

VX5GUIWindowHierarchy* VX5GUIWindowHierarchy::GetRoot()
{
    VX5GUIWindowHierarchy* node = this;
    while (node->m_parent != nullptr)
        node = node->m_parent;
    return node;
}

void VX5GUIWindowHierarchy::AppendChild(std::unique_ptr<VX5EntityGUIWindow> child)
{
    VX5GUIWindowHierarchy& node = *child;
    node.m_parent = this;
    m_children.push_back(std::move(child));
}
