// VX5ScriptCommandEcho: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandEcho.h"

#include "vx5/Core/VX5Script.h"

uint32_t VX5ScriptCommandEcho::Execute(float, float, VX5Script& script)
{
    script.GetLog() << m_text << std::endl;
    return Done;
}

void VX5ScriptCommandEcho::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_text);
}

void VX5ScriptCommandEcho::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_text);
}
