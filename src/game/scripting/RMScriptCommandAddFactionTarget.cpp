// RMScriptCommandAddFactionTarget: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddFactionTarget.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
// Looks up a faction and an object and hands the object to the faction's defense manager. The
// names are kept as text and resolved on each run, so the same line can reach a different object
// when the selection has changed.
constexpr const wchar_t* RemoveOption = L"-remove";
} // namespace

uint32_t RMScriptCommandAddFactionTarget::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityFaction& faction = RMScriptFindKnownFaction(*game, m_factionName);
    RMCmdObject* object =
        m_target.empty() ? game->GetFirstSelectedOfKind(0) : RMScriptFindObjectByLetterRule(*game, m_target);
    // Checked before the manager is looked for, so a missing target is an error even for a faction
    // that has no defense manager.
    if (object == nullptr)
        VX5_THROW(VX5ScriptException, L"Could not find target object.");
    // The cast gives null both when the faction has no such goal and when the goal is of another
    // class; either way the command ends as Done.
    auto* manager =
        dynamic_cast<RMAIGoalDefenseManager*>(faction.FindGoalByType(RMAIGoal::GoalDefenseManager));
    if (manager != nullptr)
        manager->AddFactionTarget(game->FindCmdObjectById(object->GetID()));
    return Done;
}

// The target defaults to the empty text, which Execute takes as the selection.
void RMScriptCommandAddFactionTarget::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_factionName);
    VX5ReadCommandParam(list, m_target, std::wstring());
    VX5ReadCommandOption(list, RemoveOption, m_remove, false);
}

void RMScriptCommandAddFactionTarget::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    VX5AppendCommandParam(line, m_target, std::wstring());
    VX5AppendCommandOption(line, RemoveOption, m_remove, false);
}
