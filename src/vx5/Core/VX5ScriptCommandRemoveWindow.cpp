// VX5ScriptCommandRemoveWindow: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandRemoveWindow.h"

#include "vx5/GUI/VX5ScriptWindows.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"

// Asks the script windows to mark the named window and finishes with Done either way.
uint32_t VX5ScriptCommandRemoveWindow::Execute(float, float, VX5Script& script)
{
    VX5ScriptWindows* windows = WindowsOf(script);
    // The null test must come first: without a windows object the call is skipped, and the case is
    // reported just like an unknown name.
    if (windows == nullptr || !windows->MarkWindowForDestruction(m_name))
        ManagerOf(script).GetConsoleLog()
            << L"No window found named '" << VX5ToWide(m_name) << L"'." << std::endl;
    return Done;
}

void VX5ScriptCommandRemoveWindow::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void VX5ScriptCommandRemoveWindow::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
