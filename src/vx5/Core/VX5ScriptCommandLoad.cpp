// VX5ScriptCommandLoad: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandLoad.h"

#include "vx5/VX5GamePath.h"
#include "vx5/VX5ScriptManager.h"

// Has the manager load the file, then renames the script it returns if a name was given.
uint32_t VX5ScriptCommandLoad::Execute(float, float, VX5Script& script)
{
    VX5Script* loaded = ManagerOf(script).LoadScriptFile(m_file);
    if (!m_name.empty())
        loaded->SetName(m_name);
    return Done;
}

void VX5ScriptCommandLoad::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_file);
    // The default stands for "no name given", which Execute tests with empty(); AppendParams
    // passes the same default.
    VX5ReadCommandParam(list, m_name, std::wstring());
}

void VX5ScriptCommandLoad::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_file);
    VX5AppendCommandParam(line, m_name, std::wstring());
}

bool VX5ScriptCommandLoad::IsAllowedInSavedGame() const
{
    // The path test narrows the base class's rule and looks at the file alone.
    return VX5ScriptCommand::IsAllowedInSavedGame() && VX5IsGamePath(m_file);
}
