// VX5ScriptCommandKillScript: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandKillScript.h"

#include "vx5/VX5ScriptManager.h"

// Walks the manager's running scripts by name and erases each match but the executing one,
// resuming every search from the position reached.
uint32_t VX5ScriptCommandKillScript::Execute(float, float, VX5Script& script)
{
    VX5ScriptManager& manager = ManagerOf(script);
    VX5ScriptManager::ScriptPosition position = manager.FindScript(m_name);
    while (position != manager.ScriptsEnd())
    {
        // Stepping past the executing script also moves the search on; without the step the next
        // FindScript would find it again and the loop would not end.
        if (*position == &script)
            ++position;
        else
            position = manager.EraseScript(position);
        position = manager.FindScript(m_name, position);
    }
    return Done;
}

void VX5ScriptCommandKillScript::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void VX5ScriptCommandKillScript::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
