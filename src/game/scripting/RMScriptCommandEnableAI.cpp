// RMScriptCommandEnableAI: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandEnableAI.h"

#include "game/app/RMApp.h"
#include "game/factions/RMAITargetManager.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"

// Passes the flag read from the line to the application's AI target manager, where it stays after
// the command is gone.
uint32_t RMScriptCommandEnableAI::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    // A null application also gives a null manager, so one test covers both cases.
    RMAITargetManager* manager = application != nullptr ? application->GetAITargetManager() : nullptr;
    if (manager == nullptr)
        return CannotAct;
    manager->SetEnabled(m_enabled);
    return Done;
}

void RMScriptCommandEnableAI::ReadParams(SerializerKeyList& list)
{
    // No default is passed, so a line without a value is a read error too.
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_enabled), "Syntax: enableai [true|false]");
}

void RMScriptCommandEnableAI::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_enabled);
}
