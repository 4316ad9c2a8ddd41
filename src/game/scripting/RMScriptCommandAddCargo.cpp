// RMScriptCommandAddCargo: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddCargo.h"

#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

// Finds one object by id or tag, adds a signed amount to one of its cargo records and then
// refreshes the object's observers. ReadParams admits only the two cargo types that have a record,
// and Execute relies on that when it indexes the cargo without a check.
uint32_t RMScriptCommandAddCargo::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMCmdObject* object = RMScriptFindObjectByDigitRule(*game, m_object);
    if (object == nullptr)
        return Done;
    // There is no floor: 50 with an amount of -80 leaves -30.
    object->cargo[m_cargoType].amount += m_amount;
    RMRefreshObservers(*object);
    return Done;
}

void RMScriptCommandAddCargo::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_object);
    VX5ReadCommandParam(list, m_amount);
    VX5ReadCommandParam(list, m_cargoType, RMCmdObject::CargoSupplies);
    // The cargo records are indexed by the type; "none" would index before the first.
    if (m_cargoType != RMCmdObject::CargoSupplies && m_cargoType != RMCmdObject::CargoOre)
        VX5_THROW(VX5ScriptException, "addcargo needs the cargo type supplies or ore.");
}

// Must keep the order of ReadParams, since these parameters have no names and are told apart by
// position alone.
void RMScriptCommandAddCargo::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_object);
    VX5AppendCommandParam(line, m_amount);
    VX5AppendCommandParam(line, m_cargoType, RMCmdObject::CargoSupplies);
}
