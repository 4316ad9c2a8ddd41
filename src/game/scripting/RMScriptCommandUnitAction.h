// RMScriptCommandUnitAction: the script command "unitaction", which makes every unit of a brigade play an
// action.
#pragma once

#include "game/units/RMUnitAction.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "unitaction <tag> <action type> [action name]": every unit of the tagged brigade gets a new
 * scripted action (time 0): the first action of that type in its type's first mode that leads to
 * no other action and, when a name is given, whose name is that (letter case ignored); none when
 * the unit type has no such mode. A missing brigade, one without unit entities or without units
 * changes nothing. Without a game scene it raises the no-scene text. No game: CannotAct.
 */
class RMScriptCommandUnitAction : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_brigade;
    RMUnitAction::ActionType m_actionType = RMUnitAction::Idle;
    std::string m_actionName;
};
