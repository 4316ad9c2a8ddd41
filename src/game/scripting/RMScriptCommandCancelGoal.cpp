// RMScriptCommandCancelGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCancelGoal.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

#include <vector>

uint32_t RMScriptCommandCancelGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction& faction = RMScriptFindKnownFaction(*game, m_factionName);
    // Collected first: a goal's cancel may cancel its own children, which are goals of the list.
    std::vector<RMAIGoal::GoalLink> tagged;
    for (RMAIGoal* goal : faction.GetGoals())
        if (goal->GetScriptTag() == m_goalTag)
            tagged.push_back(goal->GetSelf());
    for (const RMAIGoal::GoalLink& goal : tagged)
        if (RMAIGoal* live = goal.Get())
            live->Cancel();
    return Done;
}

void RMScriptCommandCancelGoal::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
    VX5ReadCommandParam(list, m_goalTag);
}

void RMScriptCommandCancelGoal::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    VX5AppendCommandParam(line, m_goalTag);
}
