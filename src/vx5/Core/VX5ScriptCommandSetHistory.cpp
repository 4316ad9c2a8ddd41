// VX5ScriptCommandSetHistory: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandSetHistory.h"

#include "vx5/GUI/VX5ConsoleState.h"

uint32_t VX5ScriptCommandSetHistory::Execute(float, float, VX5Script&)
{
    VX5ConsoleState::Instance().SetMaxHistoryEntries(m_entries);
    return Done;
}

void VX5ScriptCommandSetHistory::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_entries);
}

void VX5ScriptCommandSetHistory::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_entries);
}
