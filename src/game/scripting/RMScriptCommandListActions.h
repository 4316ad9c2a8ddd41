// RMScriptCommandListActions: the script command "listactions", which lists the actions of a unit type's mode
// in the script's log.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "listactions <unit type> [foot|horseback|routing|footpack|footsword]" (default "foot", letter
 * case ignored): writes "Defined Actions:" and then, in action-type order and within a type in
 * the mode's order, one line per action of that mode: its type, its name and, for an action that
 * leads into another, "-> " with the next action's type and name. A line that does not read
 * fails with its error, a line feed and the usage line; "Unit type not found: <name>" and "Mode
 * not defined for unit." when the type or its mode is missing. Needs no game; without the
 * application's entity manager: CannotAct.
 */
class RMScriptCommandListActions : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    int32_t GetMode() const { return m_mode; }

private:
    std::string m_unitTypeName;
    int32_t m_mode = 0;
};
