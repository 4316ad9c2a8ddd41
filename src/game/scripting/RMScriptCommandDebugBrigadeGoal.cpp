// RMScriptCommandDebugBrigadeGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugBrigadeGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Follows a chain from the named object to its brigade, task force and goal, and stores the goal
// in the shared RMDebuggedGoal. A chain that breaks off after the object is found still answers
// Done.
uint32_t RMScriptCommandDebugBrigadeGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject& object = RMScriptFindDebugObject(*game, m_object);
    // Must come before the static_cast below, which does not check the object's type.
    if (!object.IsKindOf(RMWorldObject::KindBrigade))
        return Done;
    const RMFactionTaskForce* taskForce = static_cast<RMBrigade&>(object).taskForce.Get();
    if (taskForce == nullptr)
        return Done;
    // Assigned only for a live goal, so a task force without one does not empty the watched goal.
    if (RMAIGoal* goal = taskForce->GetGoal().Get())
        RMDebuggedGoal = goal->GetSelf();
    return Done;
}

void RMScriptCommandDebugBrigadeGoal::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_object);
}

void RMScriptCommandDebugBrigadeGoal::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
}
