// RMScriptCommandAddFactionTarget: the script command "addfactiontarget", which points a faction's defense
// manager at a target.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addfactiontarget <faction> [<target>] [-remove]": no target (or the empty text) is the first
 * selected object of any kind, any other text follows the letter rule (a first letter names a
 * tag, anything else an id, so "_camp" fails as a number). The object becomes a target of the
 * faction's defense manager; a faction without one is left as it is. "-remove" is read and
 * written back but changes nothing: there is no way yet to take a target away. No game:
 * CannotAct.
 */
class RMScriptCommandAddFactionTarget : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    bool m_remove = false;
    std::string m_factionName;
    std::wstring m_target;
};
