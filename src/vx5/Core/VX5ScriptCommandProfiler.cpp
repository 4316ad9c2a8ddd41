// VX5ScriptCommandProfiler: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandProfiler.h"

#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptManager.h"

uint32_t VX5ScriptCommandProfiler::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetProfiler().SetEnabled(m_on);
    return Done;
}

void VX5ScriptCommandProfiler::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_on);
}

void VX5ScriptCommandProfiler::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_on);
}
