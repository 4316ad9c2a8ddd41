// RMScriptCommandDebugFactionGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugFactionGoal.h"

#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Looks up the defense manager of the faction named on the line and stores it in the shared
// RMDebuggedGoal.
uint32_t RMScriptCommandDebugFactionGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The lookup throws before the assignment takes place, which is why a failure keeps the
    // earlier goal.
    RMDebuggedGoal = RMScriptFindDefenseManager(*game, m_factionName).GetSelf();
    return Done;
}

void RMScriptCommandDebugFactionGoal::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
}

void RMScriptCommandDebugFactionGoal::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
}
