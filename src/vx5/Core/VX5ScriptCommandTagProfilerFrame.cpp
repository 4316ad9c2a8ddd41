// VX5ScriptCommandTagProfilerFrame: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandTagProfilerFrame.h"

#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptManager.h"

// Hands the text to the manager's profiler as a note. Execute does not check whether the profiler
// is running, so AppendNote decides what becomes of the text then.
uint32_t VX5ScriptCommandTagProfilerFrame::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetProfiler().AppendNote(m_text);
    return Done;
}

void VX5ScriptCommandTagProfilerFrame::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_text);
}

void VX5ScriptCommandTagProfilerFrame::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_text);
}
