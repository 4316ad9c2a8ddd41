// VX5ScriptCommandSetScrollback: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandSetScrollback.h"

#include "vx5/GUI/VX5ConsoleState.h"

uint32_t VX5ScriptCommandSetScrollback::Execute(float, float, VX5Script&)
{
    VX5ConsoleState::Instance().SetMaxOutputLines(m_lines);
    return Done;
}

void VX5ScriptCommandSetScrollback::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_lines);
}

void VX5ScriptCommandSetScrollback::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_lines);
}
