// VX5ScriptCommandBlockOnWindow: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandBlockOnWindow.h"

#include "vx5/GUI/VX5ScriptWindows.h"

// Waits by polling: each execution asks the window tree again for the name. With no window tree
// there is nothing to wait for, so the command is done at once.
uint32_t VX5ScriptCommandBlockOnWindow::Execute(float, float, VX5Script& script)
{
    VX5ScriptWindows* windows = WindowsOf(script);
    return windows != nullptr && windows->HasWindow(m_name) ? Blocked : Done;
}

void VX5ScriptCommandBlockOnWindow::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void VX5ScriptCommandBlockOnWindow::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
