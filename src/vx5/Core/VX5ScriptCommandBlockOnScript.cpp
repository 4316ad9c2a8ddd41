// VX5ScriptCommandBlockOnScript: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandBlockOnScript.h"

#include "vx5/VX5ScriptManager.h"

// Waits by polling: each execution looks the name up again in the manager and blocks while it is
// found. If no such script exists at the first execution, the command is done at once.
uint32_t VX5ScriptCommandBlockOnScript::Execute(float, float, VX5Script& script)
{
    VX5ScriptManager& manager = ManagerOf(script);
    return manager.FindScript(m_name) != manager.ScriptsEnd() ? Blocked : Done;
}

void VX5ScriptCommandBlockOnScript::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void VX5ScriptCommandBlockOnScript::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
