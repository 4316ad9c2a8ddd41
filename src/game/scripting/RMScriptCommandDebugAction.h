// RMScriptCommandDebugAction: the script command "debugaction", which has units play one action for their debug view.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugaction [unit <id>|brigade <id>] [<action type> [<target type> [<target name>]]]": while the
 * engine's debug mode is on, the units that pass the filter (the unit with that id, the units of
 * the brigade with that id, or every unit) play the action of their mode of that type whose
 * transition leads to the target type (and, when named, the target action). Type names are the
 * unit action types, in any letter case; a name outside them raises "Unrecognized unit action:
 * <name>.". With no action type (or an empty one) the filter is off. Needs no game.
 */
class RMScriptCommandDebugAction : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    int32_t m_actionType = -1;
    int32_t m_targetType = -1;
    std::string m_targetName;
    int32_t m_unit = -1;
    int32_t m_brigade = -1;
};
