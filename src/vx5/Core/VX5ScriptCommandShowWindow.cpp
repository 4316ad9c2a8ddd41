// VX5ScriptCommandShowWindow: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandShowWindow.h"

#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

// Applies the flag to the named window and throws when that fails, whether for want of a windows
// object or of the window.
uint32_t VX5ScriptCommandShowWindow::Execute(float, float, VX5Script& script)
{
    VX5ScriptWindows* windows = WindowsOf(script);
    if (windows == nullptr || !windows->SetWindowVisible(m_name, m_show))
        VX5_THROW(VX5Exception, L"No window found named '" + VX5ToWide(m_name) + L"'");
    return Done;
}

void VX5ScriptCommandShowWindow::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
    // With true as the default, a line that names just the window shows it; AppendParams must pass
    // the same default to stay in step.
    VX5ReadCommandParam(list, m_show, true);
}

void VX5ScriptCommandShowWindow::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
    VX5AppendCommandParam(line, m_show, true);
}
