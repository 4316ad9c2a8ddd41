// RMScriptCommandDebugFactionTargetGoal: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugFactionTargetGoal.h"

#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5UTF8Strings.h"

namespace
{
// Goes from an object and a faction to the goal recorded for that object: the faction's defense
// manager gives the point, the point gives the target record, and the record's goal goes into the
// shared RMDebuggedGoal. Each step throws when it finds nothing, so the assignment comes last.
constexpr const char* Syntax = "Syntax: DebugFactionTargetGoal [faction] [objectid|tag]";
} // namespace

uint32_t RMScriptCommandDebugFactionTargetGoal::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The object is looked up before the faction, so a line with both wrong reports the object.
    const RMCmdObject& object = RMScriptFindDebugObject(*game, m_object);
    const RMAIGoal& manager = RMScriptFindDefenseManager(*game, m_factionName);
    const RMAIPointOfInterest* poi = manager.FindObjectPOI(static_cast<int32_t>(object.GetID())).Get();
    if (poi == nullptr)
        VX5_THROW(VX5ScriptException, "Object not found in goal.");
    // The cast gives null both for a missing record and for user data of another type, so one test
    // covers the two.
    const auto* target =
        dynamic_cast<const RMAIFactionTarget*>(poi->FindUserData(RMAIPointOfInterest::DataTypeTarget));
    if (target == nullptr)
        VX5_THROW(VX5ScriptException, "Object does not have target data.");
    // Copied without a test for a live goal, so an empty one replaces the watched goal.
    RMDebuggedGoal = target->goal;
    return Done;
}

void RMScriptCommandDebugFactionTargetGoal::ReadParams(SerializerKeyList& list)
{
    try
    {
        VX5ReadCommandParam(list, m_factionName);
        VX5ReadCommandParam(list, m_object);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, error.GetMessage() + L"\n" + VX5ToWide(Syntax));
    }
}

void RMScriptCommandDebugFactionTargetGoal::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_factionName);
    VX5AppendCommandParam(line, m_object);
}
