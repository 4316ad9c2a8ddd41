// RMScriptCommandDebugAIGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugAIGoal.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

// Asks each faction in turn for the goal id read from the line and stores the first match in the
// shared RMDebuggedGoal.
uint32_t RMScriptCommandDebugAIGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Empty faction slots are skipped. If the second and fourth factions both have goal 7, the
    // second one's is taken and the search ends.
    for (const auto& faction : game->GetFactions())
        if (faction != nullptr)
            if (RMAIGoal* goal = faction->FindGoalById(static_cast<int32_t>(m_goalId)))
            {
                RMDebuggedGoal = goal->GetSelf();
                return Done;
            }
    // Reached only when no faction knew the id, with RMDebuggedGoal not yet touched.
    VX5_THROW(VX5ScriptException, "Goal not found.");
}

void RMScriptCommandDebugAIGoal::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_goalId);
}

void RMScriptCommandDebugAIGoal::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_goalId);
}
