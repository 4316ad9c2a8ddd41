// VX5ScriptCommandAddWindow: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandAddWindow.h"

#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

// Opens the window through the window tree and turns every outcome but Added into a VX5Exception,
// which Run logs before it answers Failed. ReadParams and AppendParams must keep the same
// parameter order.
uint32_t VX5ScriptCommandAddWindow::Execute(float, float, VX5Script& script)
{
    VX5ScriptWindows* windows = WindowsOf(script);
    // Without a window tree, a named parent is reported as not found; an empty parent means the
    // root, so the type is reported instead.
    VX5ScriptWindows::AddWindowResult result = VX5ScriptWindows::AddWindowResult::NoParent;
    if (windows != nullptr)
        result = windows->AddWindow(m_type, m_parent, m_setFocus);
    else if (m_parent.empty())
        result = VX5ScriptWindows::AddWindowResult::NoWindowType;
    switch (result)
    {
    case VX5ScriptWindows::AddWindowResult::Added:
        return Done;
    case VX5ScriptWindows::AddWindowResult::NoParent:
        VX5_THROW(VX5Exception, L"No window found named '" + VX5ToWide(m_parent) + L"'");
    case VX5ScriptWindows::AddWindowResult::NoWindowType:
        break;
    }
    VX5_THROW(VX5Exception, L"No window entity found with type '" + VX5ToWide(m_type) + L"'");
}

void VX5ScriptCommandAddWindow::ReadParams(SerializerKeyList& list)
{
    // Positional parameters take the next available word, so a leading flag read later could be
    // taken for the type.
    VX5ReadCommandOption(list, L"-setfocus", m_setFocus, false);
    VX5ReadCommandParam(list, m_type);
    VX5ReadCommandParam(list, m_parent, std::string());
}

void VX5ScriptCommandAddWindow::AppendParams(std::wstring& line)
{
    VX5AppendCommandOption(line, L"-setfocus", m_setFocus, false);
    VX5AppendCommandParam(line, m_type);
    VX5AppendCommandParam(line, m_parent, std::string());
}
