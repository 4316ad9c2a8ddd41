// VX5GUIScriptMessageBox: following the box until it goes.
#include "vx5/GUI/VX5GUIScriptMessageBox.h"

#include "vx5/GUI/VX5EntityGUIMessageBox.h"

namespace
{
// Whether the window (which may be gone: only its address is compared) lies in the tree.
bool Contains(const VX5EntityGUIWindow& node, const VX5EntityGUIWindow* window)
{
    for (const VX5EntityGUIWindow* child : node.GetChildren())
        if (child == window || Contains(*child, window))
            return true;
    return false;
}
} // namespace

VX5GUIScriptMessageBox::VX5GUIScriptMessageBox(VX5EntityGUIWindow& root, VX5EntityGUIMessageBox& box)
    : m_root(root), m_box(&box)
{
    // The box keeps this handle's address as user data, so the handle must stay registered only
    // while it lives.
    box.AddListener(VX5GUIWindowListener{0, std::string(), this, &OnEvent});
}

VX5GUIScriptMessageBox::~VX5GUIScriptMessageBox()
{
    if (!IsOpen())
        return;
    // Taken off before the box is destroyed; otherwise event 0 could reach a handle already in its
    // destructor. The record must equal the one added in all four members.
    m_box->RemoveListener(VX5GUIWindowListener{0, std::string(), this, &OnEvent});
    if (VX5EntityGUIWindow* parent = m_box->GetParent())
        parent->DestroyChild(m_box);
}

bool VX5GUIScriptMessageBox::IsOpen() const
{
    // Each use of m_box goes through this search first, because a box that left the tree without
    // event 0 leaves the pointer behind.
    return m_box != nullptr && Contains(m_root, m_box);
}

MsgBox VX5GUIScriptMessageBox::GetResult() const
{
    return IsOpen() ? static_cast<MsgBox>(m_box->GetAnswer()) : m_lastResult;
}

void VX5GUIScriptMessageBox::MarkForDestruction()
{
    if (IsOpen())
        m_box->MarkForDestruction();
}

void VX5GUIScriptMessageBox::OnEvent(void* userData, VX5EntityGUIWindow*, int32_t, const std::string&)
{
    auto* handle = static_cast<VX5GUIScriptMessageBox*>(userData);
    // The answer is saved while the box still exists; GetResult returns it afterwards.
    handle->m_lastResult = static_cast<MsgBox>(handle->m_box->GetAnswer());
    const std::function<void()> closed = handle->m_closed;
    if (closed)
        closed();
    handle->m_box = nullptr;
}
