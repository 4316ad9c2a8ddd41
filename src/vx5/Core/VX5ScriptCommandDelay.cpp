// VX5ScriptCommandDelay: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandDelay.h"

uint32_t VX5ScriptCommandDelay::Execute(float, float elapsedMs, VX5Script&)
{
    m_remaining -= elapsedMs;
    return m_remaining > 0.0f ? Blocked : Done;
}

void VX5ScriptCommandDelay::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_remaining);
}

void VX5ScriptCommandDelay::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_remaining);
}
