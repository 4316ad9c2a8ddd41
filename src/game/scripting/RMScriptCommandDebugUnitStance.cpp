// RMScriptCommandDebugUnitStance: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugUnitStance.h"

#include "game/world/RMProcessWideObjects.h"

// Turns the word into a stance while the line is read, and a run only copies that number into a
// process-wide variable, where it outlasts the command.
uint32_t RMScriptCommandDebugUnitStance::Execute(float, float, VX5Script&)
{
    g_debugUnitStance = m_stance;
    return Done;
}

void RMScriptCommandDebugUnitStance::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_word);
    // Unknown words are no error: "Combat" with a capital gives Auto.
    m_stance = m_word == "combat" ? Combat : m_word == "normal" ? Normal : Auto;
}

void RMScriptCommandDebugUnitStance::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_word);
}
