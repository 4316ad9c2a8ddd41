// RMScriptCommandSetFaction: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetFaction.h"

#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMCmdObject.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/scripting/RMScriptUsage.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// The faction's holdings and books after an object came or went.
void Recount(RMEntityFaction* faction)
{
    if (faction == nullptr)
        return;
    faction->RecountRecruits();
    faction->UpdateIncome();
}
} // namespace

// Settles the object and the faction before it changes anything, so a throw leaves both as they
// were. Then the object is taken out of its old faction, given the new index and added to the new
// faction, with a recount on each side.
uint32_t RMScriptCommandSetFaction::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject* object = nullptr;
    // An ID of 0 stands for the first selected object.
    if (m_objectId != 0)
    {
        object = game->FindCmdObjectById(m_objectId).Get();
        if (object == nullptr)
            VX5_THROW(VX5ScriptException, "Object ID not found (" + std::to_string(m_objectId) + ")");
    }
    else
    {
        object = game->GetFirstSelectedOfKind(0);
        if (object == nullptr)
            VX5_THROW(VX5ScriptException, "No object selected.");
    }
    uint32_t index = 0;
    if (!game->FindFactionIndexByName(VX5ToNarrow(m_factionName), index))
        VX5_THROW(
            VX5ScriptException,
            RMScriptLanguageText("Strings::ScriptSwitchFactionExceptionFactionNotFound", m_factionName));
    // The factions' lists take links, not pointers. Looking it up by the object's own ID serves
    // both the named and the selected object.
    const RMCmdObject::Link link = game->FindCmdObjectById(object->GetID());
    // Must be asked before the two fields below change, or the object would not be taken out of
    // the faction that held it.
    if (RMEntityFaction* old = object->GetControllingFactionEntity())
    {
        old->RemoveObject(link);
        Recount(old);
    }
    object->faction = static_cast<int32_t>(index);
    // An object held by a captor is released from it, so the new faction does not share it with
    // the old captor.
    object->captorFaction = RMCmdObject::NoFaction;
    // Asked again now that both fields are set, so the answer reflects the change. With no such
    // faction entity, the object keeps its new index but joins no list.
    if (RMEntityFaction* joined = object->GetControllingFactionEntity())
    {
        joined->AddObject(link);
        Recount(joined);
    }
    return Done;
}

// The ID comes first and cannot be left out: to move the selected object, the line gives 0 and
// then the faction name.
void RMScriptCommandSetFaction::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(
        {
            VX5ReadCommandParam(list, m_objectId);
            VX5ReadCommandParam(list, m_factionName);
        },
        "Missing Parameters. setfaction [ID] [FactionName]");
}

void RMScriptCommandSetFaction::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_objectId);
    VX5AppendCommandParam(line, m_factionName);
}
