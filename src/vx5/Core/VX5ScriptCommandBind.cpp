// VX5ScriptCommandBind: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandBind.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"

#include <exception>

// Hands the key stroke and script text to the manager's bindings; the text is only stored here,
// not run. ReadParams must have filled both first.
uint32_t VX5ScriptCommandBind::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).SetBinding(m_key, m_script);
    return Done;
}

void VX5ScriptCommandBind::ReadParams(SerializerKeyList& list)
{
    try
    {
        VX5ReadCommandParam(list, m_key);
        VX5ReadCommandParam(list, m_script);
    }
    catch (const std::exception&)
    {
        // Replaces whatever error either parameter raised, so the log shows how to write the line.
        VX5_THROW(VX5Exception, L"Usage: bind <key stroke> <script>");
    }
}

void VX5ScriptCommandBind::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_key);
    VX5AppendCommandParam(line, m_script);
}
