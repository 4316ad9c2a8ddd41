// VX5ScriptCommandDebug: what the command does and how its line reads.
#include "vx5/Core/VX5ScriptCommandDebug.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

// Passes the flag to the application's host first and then logs the text for the new state, so a
// missing manager throws before anything is reported. The flag starts as false, so ReadParams must
// run first to switch debug mode on.
uint32_t VX5ScriptCommandDebug::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetHost().SetDebugMode(m_on);
    script.GetLog() << VX5ScriptText(m_on ? VX5EngineStrings::ScriptDebugOn
                                          : VX5EngineStrings::ScriptDebugOff)
                    << std::endl;
    return Done;
}

void VX5ScriptCommandDebug::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_on);
}

void VX5ScriptCommandDebug::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_on);
}
